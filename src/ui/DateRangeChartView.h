#pragma once

#ifndef Q_MOC_RUN
#include "presentation/DateRangeChart.h"
#endif

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>

class QAction;

namespace mw {

// Shows a date range chart and turns the pointer into edits: a press selects the row and the range
// under the pointer, dragging a handle or the body moves it by whole hours, the range under the pointer
// is highlighted and the pop-up menu offers split, delete, copy and paste. The view holds no pointer
// into the tournament: it asks for the rows in view, and hands moves to the page, which applies them.
class DateRangeChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using RowCount = std::function<int32_t()>;
    using RowAt = std::function<ChartRow(int32_t row)>;
    // Moves the range by whole hours (negative: to the left); true when the range changed.
    using Mover = std::function<bool(int32_t row, int32_t range, RangePart part, int32_t hours)>;

    explicit DateRangeChartView(QWidget* parent = nullptr);

    void SetRows(RowCount count, RowAt rowAt);
    void SetMover(Mover move) { move_ = std::move(move); }
    void SetDisplay(DateTime start, int32_t days);
    DateTime DisplayStart() const { return settings_.DisplayStart; }
    int32_t PixelsPerHour() const { return settings_.PixelsPerHour; }
    // Asks for the rows again (the tournament changed).
    void Rebuild();

    int32_t SelectedRow() const { return settings_.SelectedRow; }
    int32_t SelectedRange() const { return settings_.SelectedRange; }
    // A range of -1 selects the row alone.
    void Select(int32_t row, int32_t range);
    void EnsureRowVisible(int32_t row);
    // The time under the pointer when the pop-up menu was opened.
    DateTime MenuTime() const { return menuTime_; }
    // Where a range lies in the viewport; empty when it is not in view.
    QRect RangeRect(int32_t row, int32_t range, RangePart part) const;
    const ChartPicture& Chart() const { return chart_; }

    QAction* actSplit;
    QAction* actDelete;
    QAction* actCopyRow;
    QAction* actPasteRow;

signals:
    void SelectionChanged(int32_t row, int32_t range);
    // A drag moved the selected range.
    void RangeMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateScrollBars();
    void selectAt(QPoint point);
    void drag(int x);
    void setHovered(int32_t row, int32_t range);

    RowCount count_;
    RowAt rowAt_;
    Mover move_;
    ChartSettings settings_;
    ChartPicture chart_;
    DateTime menuTime_;
    // The drag under way: the part pressed, where the press was and how many hours are applied.
    bool dragging_ = false;
    RangePart dragPart_ = RangePart::Body;
    int dragOrigin_ = 0;
    int32_t draggedHours_ = 0;
};

} // namespace mw
