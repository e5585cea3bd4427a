#pragma once

#include "presentation/DrawPicture.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <string>

namespace mw {

// Shows a draw's picture and turns pointer and keys into matches: a click selects the match under the
// pointer, a double-click or Enter opens it, the arrows move to the nearest match that way, the match
// under the pointer is highlighted and Ctrl+wheel zooms. The view holds no pointer into the tournament:
// the picture is asked for again, through `Build`, whenever the selection, the hover or the zoom changes.
class DrawView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The picture for the selected match (red), the marked match (blue) and the zoom in percent.
    using Builder = std::function<DrawPicture(int32_t selected, int32_t marked, int zoom)>;

    static constexpr int MinimumZoom = 25;
    static constexpr int MaximumZoom = 400;

    explicit DrawView(QWidget* parent = nullptr);

    void SetBuilder(Builder build);
    // The details shown when the pointer rests on a match (empty: none).
    void SetMatchHint(std::function<std::string(int32_t matchID)> hint) { hint_ = std::move(hint); }
    // What the view says while it has no picture.
    void SetPlaceholder(const QString& text);
    // Builds the picture again (the draw changed) and keeps the selection when the match is still there.
    void Rebuild();

    int32_t SelectedMatch() const { return selected_; }
    void SetSelectedMatch(int32_t matchID);
    int32_t HoveredMatch() const { return hovered_; }
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    const DrawPicture& Picture() const { return picture_; }
    // Where the match's area lies in the view's viewport; empty when it is not in the picture.
    QRect MatchRect(int32_t matchID) const;

signals:
    void MatchSelected(int32_t matchID);
    void MatchActivated(int32_t matchID);
    void ZoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPoint offset() const;
    Point toPicture(QPoint viewportPoint) const;
    void updateScrollBars();
    void setHovered(int32_t matchID);
    void select(int32_t matchID);
    // The match nearest to the selected one in the direction of the arrow key; 0 when there is none.
    int32_t neighbour(int key) const;
    void ensureVisible(int32_t matchID);

    Builder build_;
    std::function<std::string(int32_t)> hint_;
    QString placeholder_;
    DrawPicture picture_;
    int32_t selected_ = 0;
    int32_t hovered_ = 0;
    int zoom_ = 100;
};

} // namespace mw
