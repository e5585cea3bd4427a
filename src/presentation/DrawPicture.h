#pragma once

#include "model/Rect.h"
#include "presentation/TextStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mw {

struct Point {
    int32_t X = 0, Y = 0;

    bool operator==(const Point&) const = default;
};

enum class TextAlignment { Left, Centre, Right };

struct LinePrimitive {
    Point From;
    Point To;
    Colour Pen = BlackColour;
    int32_t PenWidth = 1;

    bool operator==(const LinePrimitive&) const = default;
};

// One line of text written from the top-left of its box. `Shown` is what fits in the box (elided with
// an ellipsis when the text is wider); `Text` stays whole for a tooltip.
struct TextPrimitive {
    Rect Box;
    TextStyle Style;
    TextAlignment Alignment = TextAlignment::Left;
    std::string Text;
    std::string Shown;

    bool Elided() const { return Shown != Text; }
};

struct RectanglePrimitive {
    Rect Box;
    std::optional<Colour> Outline = BlackColour;
    std::optional<Colour> Fill;
    int32_t PenWidth = 1;
};

// A picture stretched to fill its target; the bytes are a Windows bitmap stream.
struct ImagePrimitive {
    Rect Target;
    std::vector<uint8_t> Bytes;
};

using Primitive = std::variant<LinePrimitive, TextPrimitive, RectanglePrimitive, ImagePrimitive>;

// Where a match lies in the picture, so a point can be turned back into the match under it.
struct MatchArea {
    int32_t MatchID = 0;
    Rect Area;
};

// A draw fitted into the placement layout, as primitives in painting order (later ones over earlier
// ones). A painter turns it into pixels for the screen, an image, the printer or a PDF.
class DrawPicture {
public:
    std::vector<Primitive> Primitives;
    std::vector<MatchArea> MatchAreas;
    // The smallest rectangle enclosing the layout objects as fitted.
    Rect Bounds;

    // The number of the match whose area holds the point; 0 when none does.
    int32_t MatchAt(Point point) const;

    void AddLine(Point from, Point to, Colour pen = BlackColour);
    void AddText(TextPrimitive text);
    void AddRectangle(Rect box, Colour outline);
    void AddImage(Rect target, std::vector<uint8_t> bytes);

    // Every primitive of one kind, in painting order.
    template <typename Kind> std::vector<Kind> All() const {
        std::vector<Kind> found;
        for (const Primitive& primitive : Primitives) {
            if (const Kind* item = std::get_if<Kind>(&primitive))
                found.push_back(*item);
        }
        return found;
    }
};

} // namespace mw
