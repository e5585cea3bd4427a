/*
 * Wraps a DateRangeChart in a scroll area and turns the pointer into selection, hover and
 * hour-by-hour moves of ranges. Every change of rows, display period, size, scroll position, hover
 * or selection goes through Rebuild. Rebuild copies the scroll offsets and viewport size into
 * settings_, has DateRangeChart build a ChartPicture from the row-count and row callbacks, and
 * schedules a repaint. paintEvent only replays that picture, and hit tests use the areas of the
 * same picture, so the drawing and the hits match. Drags are handed to the mover callback one
 * whole-hour step at a time.
 */
#include "ui/DateRangeChartView.h"

#include "painter/PicturePainter.h"
#include "painter/QtFontMetrics.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace mw {

namespace {

// Each action gets an object name so it can be found by name; the parent widget owns it.
QAction* newAction(const char* name, const QString& caption, QWidget* parent) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

} // namespace

DateRangeChartView::DateRangeChartView(QWidget* parent)
    : QAbstractScrollArea(parent), actSplit(newAction("actSplitRange", "Split Date/Time Range", this)),
      actDelete(newAction("actDeleteRange", "Delete Date/Time Range", this)),
      actCopyRow(newAction("actCopyRow", "Copy Row", this)),
      actPasteRow(newAction("actPasteRow", "Paste Row", this)) {
    setObjectName("pbChart");
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking on the viewport delivers moves without a button held, which hover
    // highlighting needs.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Base);
}

void DateRangeChartView::SetRows(RowCount count, RowAt rowAt) {
    count_ = std::move(count);
    rowAt_ = std::move(rowAt);
    Rebuild();
}

void DateRangeChartView::SetDisplay(DateTime start, int32_t days) {
    settings_.DisplayStart = start;
    // At least one day is always shown.
    settings_.Days = std::max(1, days);
    Rebuild();
}

void DateRangeChartView::Rebuild() {
    const int32_t rows = count_ ? count_() : 0;
    // Rows removed from under the selection clear both the row and the range selection.
    if (settings_.SelectedRow >= rows)
        settings_.SelectedRow = settings_.SelectedRange = -1;
    // The scroll bars are updated first, so the values read back are already clamped to the new
    // content size.
    updateScrollBars();
    settings_.ScrollX = horizontalScrollBar()->value();
    settings_.ScrollY = verticalScrollBar()->value();
    settings_.ViewWidth = viewport()->width();
    settings_.ViewHeight = viewport()->height();
    const QtFontMetrics metrics(*viewport());
    chart_ = rowAt_ ? DateRangeChart(settings_).Build(rows, rowAt_, metrics) : ChartPicture();
    viewport()->update();
}

void DateRangeChartView::Select(int32_t row, int32_t range) {
    // An unchanged selection returns early, with no rebuild and no signal. A negative row forces
    // the range to -1. The signal is emitted after the rebuild, so handlers see the new picture.
    if (row == settings_.SelectedRow && range == settings_.SelectedRange)
        return;
    settings_.SelectedRow = row;
    settings_.SelectedRange = row < 0 ? -1 : range;
    Rebuild();
    emit SelectionChanged(settings_.SelectedRow, settings_.SelectedRange);
}

void DateRangeChartView::EnsureRowVisible(int32_t row) {
    // Row offsets are in content coordinates, the same units as the vertical scroll value, and the
    // time header is taken off the visible height.
    const int32_t top = row * DateRangeChart::RowHeight;
    const int32_t visible = viewport()->height() - DateRangeChart::TimeHeaderHeight;
    QScrollBar& bar = *verticalScrollBar();
    // A row above the view scrolls to the top. A row below it scrolls just enough to bring its
    // bottom edge to the viewport bottom. A row already fully visible leaves the bar alone.
    if (top < bar.value())
        bar.setValue(top);
    else if (top + DateRangeChart::RowHeight > bar.value() + visible)
        bar.setValue(top + DateRangeChart::RowHeight - visible);
}

QRect DateRangeChartView::RangeRect(int32_t row, int32_t range, RangePart part) const {
    for (const RangeArea& area : chart_.Areas) {
        if (area.Row != row || area.Range != range)
            continue;
        const Rect& r = part == RangePart::LeftHandle    ? area.LeftHandle
                        : part == RangePart::RightHandle ? area.RightHandle
                                                         : area.Body;
        // Right and Bottom are taken as exclusive, so 1 is subtracted for QRect's inclusive
        // corners. The result is clipped to the viewport, and a range with no area gives an empty
        // rect.
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1))
            .intersected(viewport()->rect());
    }
    return {};
}

void DateRangeChartView::updateScrollBars() {
    const DateRangeChart chart(settings_);
    const QSize page = viewport()->size();
    const int32_t rows = count_ ? count_() : 0;
    // The maximum is the content size minus one page, never negative. One arrow step is one hour
    // across, or one row down.
    horizontalScrollBar()->setRange(0, std::max(0, chart.ContentWidth() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(settings_.PixelsPerHour);
    verticalScrollBar()->setRange(0, std::max(0, DateRangeChart::ContentHeight(rows) - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(DateRangeChart::RowHeight);
}

void DateRangeChartView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    PicturePainter(painter).Paint(chart_.Picture);
}

void DateRangeChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Rebuild();
}

void DateRangeChartView::scrollContentsBy(int, int) {
    // The deltas are ignored because Rebuild reads the scroll bar values directly.
    Rebuild();
}

void DateRangeChartView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // Left and right presses both select, so the pop-up menu acts on what was clicked; only a left
    // press on a range starts a drag.
    selectAt(event->position().toPoint());
    const std::optional<RangeHit> hit =
        chart_.HitAt({event->position().toPoint().x(), event->position().toPoint().y()});
    dragging_ = event->button() == Qt::LeftButton && hit.has_value();
    dragPart_ = hit ? hit->Part : RangePart::Body;
    dragOrigin_ = event->position().toPoint().x();
    draggedHours_ = 0;
}

void DateRangeChartView::selectAt(QPoint point) {
    const DateRangeChart chart(settings_);
    const int32_t row = chart.RowAt(point.y(), count_ ? count_() : 0);
    // A press below the last row or in the header changes nothing. A press on a row but not on one
    // of its ranges selects the row alone.
    if (row < 0)
        return;
    const std::optional<RangeHit> hit = chart_.HitAt({point.x(), point.y()});
    Select(row, hit && hit->Row == row ? hit->Range : -1);
}

void DateRangeChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        drag(point.x());
        return;
    }
    const std::optional<RangeHit> hit = chart_.HitAt({point.x(), point.y()});
    setHovered(hit ? hit->Row : -1, hit ? hit->Range : -1);
}

// Each whole hour the pointer has travelled since the press is one step; a step the range refuses is
// not counted, so moving on tries it again.
void DateRangeChartView::drag(int x) {
    if (!move_ || settings_.SelectedRange < 0)
        return;
    // Integer division truncates toward zero. With 20 px per hour, a move of 45 px gives 2 hours
    // and a move of -45 px gives -2; if 1 hour is already applied, the step is 1.
    const int32_t hours = (x - dragOrigin_) / settings_.PixelsPerHour;
    const int32_t step = hours - draggedHours_;
    if (step == 0)
        return;
    if (!move_(settings_.SelectedRow, settings_.SelectedRange, dragPart_, step))
        return;
    draggedHours_ = hours;
    Rebuild();
    emit RangeMoved();
}

void DateRangeChartView::mouseReleaseEvent(QMouseEvent* event) {
    // A release only ends the drag; the selection stays.
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void DateRangeChartView::leaveEvent(QEvent* event) {
    setHovered(-1, -1);
    QAbstractScrollArea::leaveEvent(event);
}

void DateRangeChartView::setHovered(int32_t row, int32_t range) {
    // Repeated moves over the same range return early here, so hovering does not rebuild the
    // picture on every mouse event.
    if (row == settings_.HoveredRow && range == settings_.HoveredRange)
        return;
    settings_.HoveredRow = row;
    settings_.HoveredRange = range;
    Rebuild();
}

void DateRangeChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The time is taken at the pointer before the menu opens, so MenuTime is valid while a chosen
    // action runs.
    menuTime_ = DateRangeChart(settings_).TimeAt(event->pos().x());
    QMenu menu(this);
    menu.addAction(actSplit);
    menu.addAction(actDelete);
    menu.addSeparator();
    menu.addAction(actCopyRow);
    menu.addAction(actPasteRow);
    menu.exec(event->globalPos());
}

} // namespace mw
