#pragma once

// moc cannot read the standard headers the core includes, and needs none of them.
#ifndef Q_MOC_RUN
#include "commands/CourtBoard.h"
#endif

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// The courts of one venue as boxes, row by row: what is on each court, for how long, and who. A click
// chooses a court; a match is put on a court by dropping it there from the match list or from another
// court's box.
class CourtBoxesView : public QWidget {
    Q_OBJECT
public:
    struct Box {
        int32_t CourtID = 0;
        CourtBox Content;
        // The match the queue proposes for a free court, as a line of text (empty: none).
        std::string Proposal;
    };

    static constexpr const char* CourtMimeType = "application/x-matchwright-court";

    explicit CourtBoxesView(QWidget* parent = nullptr);

    void SetBoxes(std::vector<Box> boxes);
    void SetArrangement(int courtsPerRow, int scalePercent);
    void SetSelectedCourt(int32_t courtID);
    int32_t SelectedCourt() const { return selected_; }
    // The hint shown over a court (empty: none).
    void SetHint(std::function<std::string(int32_t courtID)> hint) { hint_ = std::move(hint); }
    // Where the court's box is drawn; empty when the court is not shown.
    QRect CourtRect(int32_t courtID) const;
    int32_t CourtAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    void CourtChosen(int32_t courtID);
    // A match dropped on a court: from the match list, or from the court it was on.
    void MatchDropped(int32_t courtID, int32_t matchID, int32_t fromCourtID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect boxRect(size_t index) const;
    QSize boxSize() const;
    void paintBox(QPainter& painter, const Box& box, const QRect& frame) const;

    std::vector<Box> boxes_;
    int perRow_ = 4;
    int scale_ = 70;
    int32_t selected_ = 0;
    int32_t hovered_ = 0;
    std::optional<QPoint> pressedAt_;
    std::function<std::string(int32_t)> hint_;
};

} // namespace mw
