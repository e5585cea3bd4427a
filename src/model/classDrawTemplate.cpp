#include "model/classDrawTemplate.h"

namespace mw {

classDrawTemplate::classDrawTemplate() {
    AddObject(classDrawTemplateObject::TypeDrawArea, Rect{120, 200, 720, 445});
}

classDrawTemplate::classDrawTemplate(const classDrawTemplate& source) {
    for (size_t i = 0; i < source.Objects.size(); ++i) {
        const classDrawTemplateObject& object = source.Objects[i];
        classDrawTemplateObject& copy = Objects.Add(std::make_unique<classDrawTemplateObject>(object, *this));
        if (&object == source.Current)
            Current = &copy;
        if (&object == source.Selected)
            Selected = &copy;
    }
}

classDrawTemplateObject& classDrawTemplate::AddObject(int32_t objectType, Rect design) {
    return Objects.Add(std::make_unique<classDrawTemplateObject>(*this, objectType, design));
}

} // namespace mw
