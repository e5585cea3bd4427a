/*
 * Shows a picture, got from a builder callback, inside a scroll area, and turns pointer and key
 * input into picks among the match areas that picture carries. Each change of selection, hover or
 * zoom goes through Rebuild, which asks the builder for a new picture. That makes picture_ the one
 * state that hit-testing, painting, tooltips and arrow moves all read. Picture coordinates reach
 * the viewport through offset(), which adds the margin, takes away the picture's top-left bound
 * and subtracts the scroll position; toPicture reverses it. SetSelectedMatch emits nothing; only
 * select(), the input path, emits MatchSelected.
 */
#include "ui/DrawView.h"

#include "painter/PicturePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace mw {

namespace {

// White space around the picture, so its outer lines do not touch the frame.
constexpr int Margin = 12;
// Percent added or taken per wheel notch or Ctrl+plus/minus: 100 becomes 110. SetZoom keeps the
// result within 25..400.
constexpr int ZoomStep = 10;
// The pale fill under the match the pointer is on.
const QColor HoverFill(222, 234, 252);

// Rect's Right and Bottom are taken as one past the edge, while QRect(QPoint, QPoint) takes
// inclusive corners, hence the minus one: Left 0, Right 10 gives a QRect 10 wide.
QRect toQRect(const Rect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// Integer midpoint, rounded toward zero: Left 0, Right 5 gives X 2.
Point centre(const Rect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Linear search of the picture's areas; the first with the ID is returned, and nullptr means the
// match is not in the picture.
const MatchArea* areaOf(const DrawPicture& picture, int32_t matchID) {
    for (const MatchArea& area : picture.MatchAreas) {
        if (area.MatchID == matchID)
            return &area;
    }
    return nullptr;
}

} // namespace

// Mouse tracking makes mouseMoveEvent arrive with no button held, which drives the hover fill;
// strong focus lets arrows and Enter reach keyPressEvent.
DrawView::DrawView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("pbDraw");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(colours);
}

// Rebuilt at once, so the view shows what the new builder draws.
void DrawView::SetBuilder(Builder build) {
    build_ = std::move(build);
    Rebuild();
}

void DrawView::SetPlaceholder(const QString& text) {
    placeholder_ = text;
    viewport()->update();
}

// If the selected match is no longer among the areas, for example after the draw changed, the
// selection drops to 0 and the picture is built a second time so nothing is drawn as selected. No
// signal is emitted for that drop.
void DrawView::Rebuild() {
    picture_ = build_ ? build_(selected_, hovered_, zoom_) : DrawPicture();
    if (selected_ != 0 && !areaOf(picture_, selected_)) {
        selected_ = 0;
        picture_ = build_ ? build_(selected_, hovered_, zoom_) : DrawPicture();
    }
    updateScrollBars();
    viewport()->update();
}

// Rebuild runs before ensureVisible because the area to scroll to comes from the new picture; an
// ID the picture lacks ends as 0, and ensureVisible then leaves the scroll bars alone.
void DrawView::SetSelectedMatch(int32_t matchID) {
    if (matchID == selected_)
        return;
    selected_ = matchID;
    Rebuild();
    ensureVisible(selected_);
}

// Clamped first, so 430 becomes 400. The early return on an unchanged value ends a loop with a
// listener that sets the zoom back when ZoomChanged fires.
void DrawView::SetZoom(int percent) {
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    if (percent == zoom_)
        return;
    zoom_ = percent;
    Rebuild();
    ensureVisible(selected_);
    emit ZoomChanged(zoom_);
}

// Shifted by offset(), so the rectangle is in the same viewport coordinates as mouse positions.
QRect DrawView::MatchRect(int32_t matchID) const {
    const MatchArea* area = areaOf(picture_, matchID);
    return area ? toQRect(area->Area).translated(offset()) : QRect();
}

// Example: bounds Left 40, scroll 0 gives x offset 12 - 40 = -28, so picture x 40 lands at
// viewport x 12, just inside the margin.
QPoint DrawView::offset() const {
    return QPoint(Margin - picture_.Bounds.Left - horizontalScrollBar()->value(),
                  Margin - picture_.Bounds.Top - verticalScrollBar()->value());
}

Point DrawView::toPicture(QPoint viewportPoint) const {
    const QPoint p = viewportPoint - offset();
    return {p.x(), p.y()};
}

// Content size is the picture bounds plus a margin on each side; the range maximum is how far that
// exceeds the viewport, 0 when it fits. Width 800 + 24 = 824 in a 600-wide viewport gives 0..224.
void DrawView::updateScrollBars() {
    const Rect& b = picture_.Bounds;
    const QSize page = viewport()->size();
    const int width = b.Right - b.Left + 2 * Margin;
    const int height = b.Bottom - b.Top + 2 * Margin;
    horizontalScrollBar()->setRange(0, std::max(0, width - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, height - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(20);
}

// No primitives means no picture, so the placeholder is drawn unscrolled within the margin. The
// hover fill goes down before the picture so its lines and text lie on top.
void DrawView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (picture_.Primitives.empty()) {
        painter.drawText(viewport()->rect().adjusted(Margin, Margin, -Margin, -Margin),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, placeholder_);
        return;
    }
    painter.translate(offset());
    if (const MatchArea* area = areaOf(picture_, hovered_))
        painter.fillRect(toQRect(area->Area), HoverFill);
    PicturePainter(painter).Paint(picture_);
}

// A new viewport size changes how far the content can scroll.
void DrawView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Focus is taken first, so keys work after any click. The right button selects too, so a context
// menu acts on the clicked match; a click on empty space keeps the current selection.
void DrawView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const int32_t matchID = picture_.MatchAt(toPicture(event->position().toPoint()));
    if (matchID != 0)
        select(matchID);
}

// MatchAt gives 0 off every match, which clears the hover.
void DrawView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(picture_.MatchAt(toPicture(event->position().toPoint())));
}

// Selects before emitting, so the match that is activated is also the selected one.
void DrawView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int32_t matchID = picture_.MatchAt(toPicture(event->position().toPoint()));
    if (matchID == 0)
        return;
    select(matchID);
    emit MatchActivated(matchID);
}

// Leaving the viewport drops the hover fill.
void DrawView::leaveEvent(QEvent* event) {
    setHovered(0);
    QAbstractScrollArea::leaveEvent(event);
}

// Without Ctrl the base class scrolls. A notch is 120 units and the division truncates: 240 zooms
// two steps (20%), while 60 does nothing but is still accepted, so the view does not scroll.
void DrawView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        SetZoom(zoom_ + steps * ZoomStep);
    event->accept();
}

// Home and End pick the first and last area in the picture's list order. Plus and Equal both zoom
// in with Ctrl. Keys not handled here go to the base class, which scrolls.
void DrawView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (const int32_t next = neighbour(event->key()))
            select(next);
        return;
    case Qt::Key_Home:
        if (!picture_.MatchAreas.empty())
            select(picture_.MatchAreas.front().MatchID);
        return;
    case Qt::Key_End:
        if (!picture_.MatchAreas.empty())
            select(picture_.MatchAreas.back().MatchID);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected_ != 0)
            emit MatchActivated(selected_);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (event->modifiers() & Qt::ControlModifier) {
            SetZoom(zoom_ + ZoomStep);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::ControlModifier) {
            SetZoom(zoom_ - ZoomStep);
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// A name cut to its box is shown whole where the pointer rests.
bool DrawView::viewportEvent(QEvent* event) {
    // Only tooltip events are handled here. A cut-off text under the pointer wins over the match
    // hint; the hint is used only when one was set, with "\r\n" turned into "\n". When neither
    // applies, any shown tooltip is hidden and true is returned, so the base class shows nothing.
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Point at = toPicture(help->pos());
    for (const TextPrimitive& text : picture_.All<TextPrimitive>()) {
        const Rect& box = text.Box;
        if (text.Elided() && at.X >= box.Left && at.X < box.Right && at.Y >= box.Top && at.Y < box.Bottom) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(text.Text), viewport());
            return true;
        }
    }
    const int32_t matchID = hint_ ? picture_.MatchAt(at) : 0;
    if (matchID != 0) {
        QString hint = QString::fromStdString(hint_(matchID));
        QToolTip::showText(help->globalPos(), hint.replace("\r\n", "\n"), viewport());
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

// Rebuilds because the builder draws the hovered match as the marked one; the early return avoids
// a rebuild on each move within one match.
void DrawView::setHovered(int32_t matchID) {
    if (matchID == hovered_)
        return;
    hovered_ = matchID;
    Rebuild();
}

// Compared before SetSelectedMatch changes selected_, so MatchSelected fires only on a real
// change.
void DrawView::select(int32_t matchID) {
    const bool changed = matchID != selected_;
    SetSelectedMatch(matchID);
    if (changed)
        emit MatchSelected(matchID);
}

// With nothing selected, the first area is returned. Scoring, for Right from centre (100,100):
// (200,100) has along 100, across 0, score 100; (150,160) has along 50, across 60, score 170, so
// the first wins. Areas level or behind are skipped, and on a tie the earlier area in the list
// stays.
int32_t DrawView::neighbour(int key) const {
    const MatchArea* from = areaOf(picture_, selected_);
    if (!from)
        return picture_.MatchAreas.empty() ? 0 : picture_.MatchAreas.front().MatchID;
    const Point c = centre(from->Area);
    int32_t best = 0;
    int64_t bestScore = std::numeric_limits<int64_t>::max();
    for (const MatchArea& area : picture_.MatchAreas) {
        if (area.MatchID == selected_)
            continue;
        const Point p = centre(area.Area);
        const int64_t dx = p.X - c.X;
        const int64_t dy = p.Y - c.Y;
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        const int64_t along = key == Qt::Key_Left    ? -dx
                              : key == Qt::Key_Right ? dx
                              : key == Qt::Key_Up    ? -dy
                                                     : dy;
        const int64_t across = horizontal ? std::llabs(dy) : std::llabs(dx);
        if (along <= 0)
            continue;
        // Straight on counts more than sideways, so Right from a match goes to the one it leads to.
        const int64_t score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = area.MatchID;
        }
    }
    return best;
}

// inPicture is the area in content coordinates, where scroll value 0 shows its top-left. The
// scroll moves only as far as needed to show the area plus a margin: an area left of 30 while
// scrolled to 100 scrolls to 18. The scroll bar keeps the value within its range.
void DrawView::ensureVisible(int32_t matchID) {
    const MatchArea* area = areaOf(picture_, matchID);
    if (!area)
        return;
    const QRect inPicture =
        toQRect(area->Area).translated(Margin - picture_.Bounds.Left, Margin - picture_.Bounds.Top);
    const QSize page = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (inPicture.left() < h->value())
        h->setValue(inPicture.left() - Margin);
    else if (inPicture.right() > h->value() + page.width())
        h->setValue(inPicture.right() - page.width() + Margin);
    if (inPicture.top() < v->value())
        v->setValue(inPicture.top() - Margin);
    else if (inPicture.bottom() > v->value() + page.height())
        v->setValue(inPicture.bottom() - page.height() + Margin);
}

} // namespace mw
