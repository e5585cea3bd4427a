#pragma once

#include "model/OwningList.h"
#include "model/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class classDrawTemplate;

// One element of the draw placement layout: the draw area, the rankings, the title, an image or a text.
class classDrawTemplateObject {
public:
    static constexpr int32_t TypeDrawArea = 1;
    static constexpr int32_t TypeRankings = 2;
    static constexpr int32_t TypeTitle = 3;
    static constexpr int32_t TypeImage = 4;
    static constexpr int32_t TypeText = 5;

    classDrawTemplateObject(classDrawTemplate& owner, int32_t objectType, Rect design)
        : Owner(&owner), Design(design), ObjectType(objectType) {}
    classDrawTemplateObject(const classDrawTemplateObject& source, classDrawTemplate& owner)
        : Owner(&owner), Design(source.Design), Display(source.Display), TextRect(source.TextRect),
          ImageData(source.ImageData), Text(source.Text), ObjectType(source.ObjectType),
          Margin(source.Margin), AnchorLeft(source.AnchorLeft), AnchorTop(source.AnchorTop) {}
    classDrawTemplateObject(const classDrawTemplateObject&) = delete;
    classDrawTemplateObject& operator=(const classDrawTemplateObject&) = delete;
    virtual ~classDrawTemplateObject() = default;

    classDrawTemplate* Owner;
    Rect Design;
    Rect Display;
    Rect TextRect;
    // The picture of an image object as a Windows bitmap stream; decoded where it is painted.
    std::vector<uint8_t> ImageData;
    std::string Text;
    int32_t ObjectType = TypeDrawArea;
    int32_t Margin = 6;
    int32_t AnchorLeft = 0;
    int32_t AnchorTop = 0;

    bool Contains(int32_t x, int32_t y) const { return Design.Contains(x, y); }
};

// The draw placement layout as data. Its file, editor and painting live with the draw presentation.
class classDrawTemplate {
public:
    // A new layout holds the draw area alone.
    classDrawTemplate();
    classDrawTemplate(const classDrawTemplate& source);
    classDrawTemplate& operator=(const classDrawTemplate&) = delete;
    virtual ~classDrawTemplate() = default;

    classDrawTemplateObject* Current = nullptr;
    classDrawTemplateObject* Selected = nullptr;
    OwningList<classDrawTemplateObject> Objects;

    // New objects go to the end of the list, behind those already there.
    classDrawTemplateObject& AddObject(int32_t objectType, Rect design);
    // Removes and destroys the object, and Current or Selected with it. The draw area stays: false.
    bool RemoveObject(const classDrawTemplateObject& object);
    // The front-most object whose design holds the point (the first in the list), or null; it becomes
    // Current.
    classDrawTemplateObject* ObjectAt(int32_t x, int32_t y);
    void MoveObject(classDrawTemplateObject& object, int32_t dx, int32_t dy);
    // Puts the object behind all others: the list is painted from its end.
    void SendToBack(const classDrawTemplateObject& object);
};

} // namespace mw
