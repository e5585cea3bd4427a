/*
 * Computes where each layout object is shown for one draw picture, working on Display while Design
 * keeps the edited positions. FitDrawTemplate copies every Design into Display, moved so the
 * design bounds start at the content origin. It then sizes the draw area and rankings to the draw
 * and shifts the objects after the draw area by its growth. sizeToContent resizes image and text
 * objects, and pushAlong recursively moves objects they now overlap, using a set of moved objects
 * to stop cycles. Each TextRect is derived last from Display and Margin. List order matters:
 * objects before the draw area are not shifted by its growth.
 */
#include "presentation/DrawTemplateFitting.h"

#include "model/classDrawTemplate.h"
#include "presentation/FontMetrics.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace mw {

namespace {

using Object = classDrawTemplateObject;

Rect enclosing(const Rect& a, const Rect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Starts from the first object's rectangle rather than an empty one, so the bounds are not pulled
// toward (0, 0); enclosing the first object again in the loop changes nothing.
template <typename Field> Rect bounds(const classDrawTemplate& layout, Field field) {
    if (layout.Objects.empty())
        return {};
    Rect result = layout.Objects[0].*field;
    for (const Object& object : layout.Objects)
        result = enclosing(result, object.*field);
    return result;
}

// Comparisons are strict, so rectangles that only share an edge do not overlap; an object pushed
// until it touches its pusher ends that branch of the chain.
bool overlap(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Little-endian, as bitmap headers store numbers; there is no bounds check, since BitmapSize's
// 26-byte minimum covers reads up to offset 22 plus 4.
int32_t readInt32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

int32_t readUint16(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

// The draw area only gives way to nothing: it is where the push stops, like an anchored object.
bool stopsHorizontalPush(const Object& object) {
    return object.ObjectType == Object::TypeDrawArea || object.AnchorLeft != 0;
}

bool stopsVerticalPush(const Object& object) {
    return object.ObjectType == Object::TypeDrawArea || object.AnchorTop != 0;
}

// `pusher` has grown (or moved) from `before`. Objects that lay wholly below its former bottom, or
// wholly right of its former right edge, and that it now overlaps, move out of its way; each moved
// object pushes in its turn. `moved` keeps a chain from going round in circles.
void pushAlong(classDrawTemplate& layout, const Object& pusher, const Rect& before,
               std::set<const Object*>& moved) {
    for (Object& other : layout.Objects) {
        if (&other == &pusher || moved.contains(&other) || !overlap(pusher.Display, other.Display))
            continue;
        const Rect otherBefore = other.Display;
        // The downward push is tried first: an object that lay at or below the pusher's old bottom
        // moves until its top meets the new bottom, so if the bottom grew from 100 to 140, an
        // object at top 110 moves down by 30. An object that stops the push in one direction is
        // tried in the other, and otherwise it is left overlapping.
        if (other.Display.Top >= before.Bottom && !stopsVerticalPush(other))
            Shift(other, 0, pusher.Display.Bottom - other.Display.Top);
        else if (other.Display.Left >= before.Right && !stopsHorizontalPush(other))
            Shift(other, pusher.Display.Right - other.Display.Left, 0);
        else
            continue;
        // Marked before recursing, so nothing further down the chain can push it back; its old
        // rectangle tells the next level what lay below it or to its right.
        moved.insert(&other);
        pushAlong(layout, other, otherBefore, moved);
    }
}

void sizeImage(Object& object) {
    // Bytes that are no bitmap leave the rectangle as it is.
    if (const std::optional<Size> size = BitmapSize(object.ImageData))
        Resize(object, size->Width, size->Height);
}

// A text keeps its width and takes the height of its wrapped lines inside the margin.
void sizeText(Object& object, const LayoutContent& content, const FontMetrics& metrics) {
    // Unlike inside(), the margin is not capped here; a margin wider than half the object gives a
    // width of zero or less, and WrapText then puts each word on its own line.
    const int32_t width = object.Display.Right - object.Display.Left - 2 * object.Margin;
    const auto lines = static_cast<int32_t>(WrapText(metrics, content.Font, object.Text, width).size());
    // The height is lines x text height plus both margins: 3 lines of 16 with a margin of 4 give
    // 56.
    object.Display.Bottom = object.Display.Top + lines * metrics.TextHeight(content.Font) + 2 * object.Margin;
}

void sizeToContent(classDrawTemplate& layout, const LayoutContent& content, const FontMetrics& metrics) {
    for (Object& object : layout.Objects) {
        const Rect before = object.Display;
        if (object.ObjectType == Object::TypeImage)
            sizeImage(object);
        else if (object.ObjectType == Object::TypeText)
            sizeText(object, content, metrics);
        else
            continue;
        // The resized object starts in the set, so nothing it pushes can push it back.
        std::set<const Object*> moved{&object};
        pushAlong(layout, object, before, moved);
    }
}

Rect inside(const Rect& rect, int32_t margin) {
    const int32_t dx = std::min(margin, (rect.Right - rect.Left) / 2);
    const int32_t dy = std::min(margin, (rect.Bottom - rect.Top) / 2);
    return {rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

} // namespace

Rect DesignBounds(const classDrawTemplate& layout) {
    return bounds(layout, &Object::Design);
}

Rect DisplayBounds(const classDrawTemplate& layout) {
    return bounds(layout, &Object::Display);
}

void Resize(classDrawTemplateObject& object, int32_t width, int32_t height) {
    if (width != 0)
        object.Display.Right = object.Display.Left + width;
    if (height != 0)
        object.Display.Bottom = object.Display.Top + height;
}

void ShiftUnlessAnchored(classDrawTemplateObject& object, int32_t dx, int32_t dy) {
    Shift(object, object.AnchorLeft ? 0 : dx, object.AnchorTop ? 0 : dy);
}

void Shift(classDrawTemplateObject& object, int32_t dx, int32_t dy) {
    object.Display.Left += dx;
    object.Display.Right += dx;
    object.Display.Top += dy;
    object.Display.Bottom += dy;
}

std::optional<Size> BitmapSize(const std::vector<uint8_t>& bytes) {
    constexpr size_t fileHeader = 14;
    constexpr int32_t coreHeaderSize = 12;
    // At least the 14-byte file header plus the 12 bytes of the smallest (core) info header, so
    // every read below stays in bounds.
    if (bytes.size() < fileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const int32_t headerSize = readInt32(bytes, fileHeader);
    // A 12-byte core header holds 16-bit width and height at offsets 4 and 6; larger headers hold
    // 32-bit values at 4 and 8.
    if (headerSize == coreHeaderSize)
        return Size{readUint16(bytes, fileHeader + 4), readUint16(bytes, fileHeader + 6)};
    // A negative height marks a bitmap stored top-down.
    const int32_t width = readInt32(bytes, fileHeader + 4);
    const int32_t height = readInt32(bytes, fileHeader + 8);
    // INT32_MIN is refused because negating it would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return std::nullopt;
    return Size{width, height < 0 ? -height : height};
}

void FitDrawTemplate(classDrawTemplate& layout, const LayoutContent& content, const FontMetrics& metrics) {
    // Taken from Design before any Display changes, so fitting the same layout again starts from
    // the same place.
    const Rect design = DesignBounds(layout);
    for (Object& object : layout.Objects) {
        object.Display = object.Design;
        // Moves the design bounds' top-left to the origin: with a design left of 50 and an origin
        // X of 10, every object shifts by -40.
        Shift(object, content.Origin.X - design.Left, content.Origin.Y - design.Top);
    }

    int32_t growX = 0;
    int32_t growY = 0;
    for (Object& object : layout.Objects) {
        switch (object.ObjectType) {
        case Object::TypeDrawArea:
            Resize(object, content.DrawArea.Width, content.DrawArea.Height);
            // Growth is the display size minus the design size; a 0 in DrawArea keeps that edge,
            // which gives a growth of 0.
            growX = (object.Display.Right - object.Display.Left) - (object.Design.Right - object.Design.Left);
            growY = (object.Display.Bottom - object.Display.Top) - (object.Design.Bottom - object.Design.Top);
            break;
        case Object::TypeRankings:
            Resize(object, content.Rankings.Width, content.Rankings.Height);
            ShiftUnlessAnchored(object, growX, growY);
            break;
        default:
            ShiftUnlessAnchored(object, growX, growY);
            break;
        }
    }

    // Content sizing runs only after every object is placed, so the pushes see the final positions
    // of the others.
    sizeToContent(layout, content, metrics);
    for (Object& object : layout.Objects)
        object.TextRect = inside(object.Display, object.Margin);
}

} // namespace mw
