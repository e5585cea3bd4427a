/*
 * Builds the editor's picture of a draw template layout in design coordinates.
 * DrawTemplateDesignPicture walks the objects from last to first through one DesignPainter, which
 * appends frame, caption, image, rankings and text primitives to its own DrawPicture, so the first
 * object in the list is painted last and lies in front. The current and selected markers are added
 * only after every object is painted. Take then moves the picture out, and the caller sets its
 * Bounds. Every text goes through ElideText or WrapText with the painter's one FontMetrics, so
 * lines are cut to their box widths.
 */
#include "presentation/DrawTemplateDesignPicture.h"

#include "model/classDrawTemplate.h"
#include "presentation/DrawTemplateFitting.h"
#include "presentation/FontMetrics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mw {

namespace {

using Object = classDrawTemplateObject;

constexpr Colour FrameColour{128, 128, 128};
constexpr Colour DrawAreaFill{232, 232, 232};
constexpr Colour CaptionColour{96, 96, 96};
// Side of the filled square drawn at each corner of the selected object; halved by integer
// division, 6 gives squares from corner - 3 to corner + 3.
constexpr int32_t HandleSize = 6;
// The rankings' gaps and underline as the draw picture draws them at 100 percent.
constexpr int32_t RankingsGap = 3;
constexpr int32_t RankingsLine = 200;
// However tall a damaged file makes the rankings, the editor shows no more than these.
constexpr int MaxRanks = 100;

class DesignPainter {
public:
    // lineHeight_ is measured from font_, which is declared before it and so is initialised first;
    // reordering those members would measure an unconstructed style.
    explicit DesignPainter(const FontMetrics& metrics)
        : metrics_(metrics), lineHeight_(metrics.TextHeight(font_)) {
        caption_.TextColour = CaptionColour;
    }

    // Objects are opaque here, so the list order shows: one in front hides what lies behind it.
    void Paint(const Object& object) {
        const Rect& box = object.Design;
        const bool drawArea = object.ObjectType == Object::TypeDrawArea;
        // A draw area gets the grey fill and every other type white; the frame is always a
        // one-pixel grey line.
        picture_.Primitives.emplace_back(
            RectanglePrimitive{box, FrameColour, drawArea ? DrawAreaFill : WhiteColour, 1});
        switch (object.ObjectType) {
        case Object::TypeDrawArea:
            centred(box, "Draw Area");
            break;
        case Object::TypeRankings:
            paintRankings(box);
            break;
        case Object::TypeTitle:
            // The title takes a single line at the top of the box, elided to the box width,
            // whatever the box's height.
            text({box.Left, box.Top, box.Right, box.Top + lineHeight_}, "Title of the draw", font_);
            break;
        case Object::TypeImage:
            if (object.ImageData.empty())
                centred(box, "No Image");
            else
                picture_.AddImage(box, object.ImageData);
            break;
        case Object::TypeText:
            paintText(object);
            break;
        default:
            break;
        }
    }

    void MarkCurrent(const Object& object) {
        picture_.Primitives.emplace_back(RectanglePrimitive{object.Design, BlueColour, std::nullopt, 2});
    }

    void MarkSelected(const Object& object) {
        const Rect& box = object.Design;
        picture_.Primitives.emplace_back(RectanglePrimitive{box, RedColour, std::nullopt, 2});
        for (const int32_t x : {box.Left, box.Right})
            for (const int32_t y : {box.Top, box.Bottom})
                picture_.Primitives.emplace_back(RectanglePrimitive{
                    {x - HandleSize / 2, y - HandleSize / 2, x + HandleSize / 2, y + HandleSize / 2},
                    RedColour,
                    RedColour,
                    1});
    }

    // Moves the picture out, so it is called once, after all painting and marking.
    DrawPicture Take() { return std::move(picture_); }

private:
    void text(const Rect& box, const std::string& content, const TextStyle& style,
              TextAlignment alignment = TextAlignment::Left) {
        // The primitive keeps both the full content and its elided form, which fits the box width.
        picture_.AddText(
            {box, style, alignment, content, ElideText(metrics_, style, content, box.Right - box.Left)});
    }

    void centred(const Rect& box, const std::string& content) {
        // Centres one line vertically: for a box from 0 to 100 and a line height of 20, top is (0
        // + 100 - 20) / 2 = 40, so the line spans 40 to 60; the Centre alignment handles the
        // horizontal centring.
        const int32_t top = (box.Top + box.Bottom - lineHeight_) / 2;
        text({box.Left, top, box.Right, top + lineHeight_}, content, caption_, TextAlignment::Centre);
    }

    // As many ranks as fit, each written and underlined as the ranked entries are, and at least one so
    // that a small object still tells what it is.
    void paintRankings(const Rect& box) {
        const int32_t underline = std::min(RankingsLine, box.Right - box.Left);
        int32_t y = box.Top;
        // Each rank takes lineHeight_ + 2 x RankingsGap. With a line height of 16 and a box from 0
        // to 100, ranks start at 0, 22, 44 and 66; rank 5 at 88 stops because 88 + 16 + 3 = 107 is
        // not below 100.
        for (int rank = 1; rank == 1 || (rank <= MaxRanks && y + lineHeight_ + RankingsGap < box.Bottom);
             ++rank) {
            text({box.Left, y, box.Right, y + lineHeight_}, "Player Rank " + std::to_string(rank), font_);
            y += lineHeight_ + RankingsGap;
            picture_.AddLine({box.Left, y}, {box.Left + underline, y});
            y += RankingsGap;
        }
    }

    // The lines that fit inside the margin, and the first one always.
    void paintText(const Object& object) {
        const Rect& box = object.Design;
        // The margin is capped at half the width and height so the inner box never turns inside
        // out: a margin of 10 on a box 12 wide gives dx 6 and an inner width of 0.
        const int32_t dx = std::min(object.Margin, (box.Right - box.Left) / 2);
        const int32_t dy = std::min(object.Margin, (box.Bottom - box.Top) / 2);
        const Rect inner{box.Left + dx, box.Top + dy, box.Right - dx, box.Bottom - dy};
        int32_t y = inner.Top;
        for (const std::string& line : WrapText(metrics_, font_, object.Text, inner.Right - inner.Left)) {
            // Only a line after the first is dropped when it would pass the inner bottom.
            if (y != inner.Top && y + lineHeight_ > inner.Bottom)
                break;
            text({inner.Left, y, inner.Right, y + lineHeight_}, line, font_);
            y += lineHeight_;
        }
    }

    const FontMetrics& metrics_;
    // The font the draw picture writes in at 100 percent.
    const TextStyle font_;
    TextStyle caption_;
    const int32_t lineHeight_;
    DrawPicture picture_;
};

// True only for a non-null pointer into the layout's own objects, so a Current or Selected that is
// not in the list gets no marker.
bool holds(const classDrawTemplate& layout, const Object* object) {
    return object && layout.Objects.IndexOf(object) >= 0;
}

} // namespace

DrawPicture DrawTemplateDesignPicture(const classDrawTemplate& layout, const FontMetrics& metrics) {
    DesignPainter painter(metrics);
    for (size_t i = layout.Objects.size(); i-- > 0;)
        painter.Paint(layout.Objects[i]);
    // When Current is also Selected, only the red marker is drawn.
    if (holds(layout, layout.Current) && layout.Current != layout.Selected)
        painter.MarkCurrent(*layout.Current);
    if (holds(layout, layout.Selected))
        painter.MarkSelected(*layout.Selected);
    DrawPicture picture = painter.Take();
    picture.Bounds = DesignBounds(layout);
    return picture;
}

} // namespace mw
