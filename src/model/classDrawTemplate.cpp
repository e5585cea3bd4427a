/*
 * Keeps the layout's object list together with the Current and Selected pointers into it, and
 * remaps or clears those pointers whenever objects are copied or removed.
 */
#include "model/classDrawTemplate.h"

#include <cstddef>

namespace mw {

classDrawTemplate::classDrawTemplate() {
    AddObject(classDrawTemplateObject::TypeDrawArea, Rect{120, 200, 720, 445});
}

classDrawTemplate::classDrawTemplate(const classDrawTemplate& source) {
    for (size_t i = 0; i < source.Objects.size(); ++i) {
        const classDrawTemplateObject& object = source.Objects[i];
        classDrawTemplateObject& copy = Objects.Add(std::make_unique<classDrawTemplateObject>(object, *this));
        // Current and Selected are remapped by address to the copies. They stay null unless the
        // source's pointed at one of its own objects.
        if (&object == source.Current)
            Current = &copy;
        if (&object == source.Selected)
            Selected = &copy;
    }
}

classDrawTemplateObject& classDrawTemplate::AddObject(int32_t objectType, Rect design) {
    return Objects.Add(std::make_unique<classDrawTemplateObject>(*this, objectType, design));
}

bool classDrawTemplate::RemoveObject(const classDrawTemplateObject& object) {
    if (object.ObjectType == classDrawTemplateObject::TypeDrawArea)
        return false;
    const std::ptrdiff_t index = Objects.IndexOf(&object);
    if (index < 0)
        return false;
    // Both pointers are cleared before the delete, so neither is left pointing at a destroyed
    // object.
    if (Current == &object)
        Current = nullptr;
    if (Selected == &object)
        Selected = nullptr;
    Objects.Delete(static_cast<size_t>(index));
    return true;
}

classDrawTemplateObject* classDrawTemplate::ObjectAt(int32_t x, int32_t y) {
    // Current is overwritten even on a miss, so a click on empty space leaves it null.
    Current =
        Objects.FindFirst([x, y](const classDrawTemplateObject& object) { return object.Contains(x, y); });
    return Current;
}

void classDrawTemplate::MoveObject(classDrawTemplateObject& object, int32_t dx, int32_t dy) {
    object.Design.Left += dx;
    object.Design.Right += dx;
    object.Design.Top += dy;
    object.Design.Bottom += dy;
}

void classDrawTemplate::SendToBack(const classDrawTemplateObject& object) {
    const std::ptrdiff_t index = Objects.IndexOf(&object);
    // The object moves to the last index; an object not in the list is ignored.
    if (index >= 0)
        Objects.Move(static_cast<size_t>(index), Objects.size() - 1);
}

} // namespace mw
