/*
 * Draws the courts of one venue as a grid of scaled boxes, with each court's name and type
 * beneath, and turns the pointer into court choices and match drops. Painting, hit testing
 * (CourtAt), CourtRect and sizeHint all derive positions from boxRect, so what is drawn and what
 * is hit always agree. selected_ and hovered_ hold court IDs, and 0 means none. A left press
 * records pressedAt_; mouseMoveEvent turns it into a drag that carries the match ID and the source
 * court; dropEvent reads both back and emits MatchDropped unless the match lands where it started.
 */
#include "ui/CourtBoxesView.h"

#include "ui/MatchListModel.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace mw {

namespace {

// A box at 100 %, the space under it for the court's name and type (two lines of the label font,
// which does not shrink with the boxes), and the gap between boxes.
constexpr int BoxWidth = 320;
constexpr int BoxHeight = 180;
constexpr int LabelHeight = 44;
constexpr int Gap = 14;

// Integer percentage scaling with a floor of one pixel: 320 at 70 % gives 224 and 180 gives 126,
// and a tiny percent still leaves a box at least 1 px wide.
int scaled(int value, int percent) {
    return std::max(1, value * percent / 100);
}

} // namespace

CourtBoxesView::CourtBoxesView(QWidget* parent) : QWidget(parent) {
    setObjectName("pbCourts");
    // Mouse tracking delivers moves without a button held, which the hover outline needs.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
}

void CourtBoxesView::SetBoxes(std::vector<Box> boxes) {
    boxes_ = std::move(boxes);
    // The selection survives only if its court is among the new boxes; otherwise it falls back to
    // 0 (none).
    const bool stillThere =
        std::any_of(boxes_.begin(), boxes_.end(), [this](const Box& b) { return b.CourtID == selected_; });
    if (!stillThere)
        selected_ = 0;
    updateGeometry();
    // Pinning the minimum size to sizeHint makes an enclosing scroll area scroll rather than
    // squeeze the boxes.
    setMinimumSize(sizeHint());
    update();
}

void CourtBoxesView::SetArrangement(int courtsPerRow, int scalePercent) {
    // A count below 1 becomes 1, so the modulo and division in boxRect never divide by zero; the
    // scale is held to 10–100 %.
    perRow_ = std::max(1, courtsPerRow);
    scale_ = std::clamp(scalePercent, 10, 100);
    updateGeometry();
    setMinimumSize(sizeHint());
    update();
}

void CourtBoxesView::SetSelectedCourt(int32_t courtID) {
    selected_ = courtID;
    update();
}

QSize CourtBoxesView::boxSize() const {
    return {scaled(BoxWidth, scale_), scaled(BoxHeight, scale_)};
}

// Boxes fill row by row, and each row step also adds the label strip, which keeps its full height
// at any scale. Example at 70 % with 4 per row: index 5 is column 1, row 1, so left = 14 +
// 1·(224+14) = 252 and top = 14 + 1·(126+44+14) = 198. The rect covers the box only, not its
// label.
QRect CourtBoxesView::boxRect(size_t index) const {
    const QSize size = boxSize();
    const int labels = LabelHeight;
    const int column = static_cast<int>(index) % perRow_;
    const int row = static_cast<int>(index) / perRow_;
    return QRect(Gap + column * (size.width() + Gap), Gap + row * (size.height() + labels + Gap),
                 size.width(), size.height());
}

// Width counts only the columns in use, up to perRow_. Height is the last box's bottom plus its
// label strip and a gap. With no boxes, a fixed size leaves room for the empty-venue message.
QSize CourtBoxesView::sizeHint() const {
    if (boxes_.empty())
        return {200, 80};
    const QRect last = boxRect(boxes_.size() - 1);
    const int columns = std::min<int>(perRow_, static_cast<int>(boxes_.size()));
    const QSize size = boxSize();
    return {Gap + columns * (size.width() + Gap), last.bottom() + LabelHeight + Gap};
}

// Linear search; a court not shown gives an empty rect, just as CourtAt below gives 0 for no
// court.
QRect CourtBoxesView::CourtRect(int32_t courtID) const {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].CourtID == courtID)
            return boxRect(i);
    }
    return {};
}

int32_t CourtBoxesView::CourtAt(QPoint point) const {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        // Only the box itself is hit; the label strip and the gaps give 0.
        if (boxRect(i).contains(point))
            return boxes_[i].CourtID;
    }
    return 0;
}

void CourtBoxesView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (boxes_.empty()) {
        painter.drawText(rect().adjusted(Gap, Gap, -Gap, -Gap), Qt::AlignLeft | Qt::TextWordWrap,
                         "This venue has no courts.");
        return;
    }
    for (size_t i = 0; i < boxes_.size(); ++i)
        paintBox(painter, boxes_[i], boxRect(i));
}

void CourtBoxesView::paintBox(QPainter& painter, const Box& box, const QRect& frame) const {
    const CourtBox& c = box.Content;
    // Default paints white. The outline is 4 px dark blue when selected, 2 px light blue when
    // hovered, and otherwise 1 px black.
    const QColor fill = c.Fill == BoardColour::Default ? QColor(Qt::white) : BoardQColor(c.Fill);
    painter.fillRect(frame, fill);
    const bool selected = box.CourtID == selected_;
    const bool hovered = box.CourtID == hovered_;
    painter.setPen(QPen(selected  ? QColor(0, 70, 200)
                        : hovered ? QColor(90, 140, 230)
                                  : QColor(Qt::black),
                        selected  ? 4
                        : hovered ? 2
                                  : 1));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    QFont font = painter.font();
    // The content font follows the scale, with 10 pt at 70 %: 100 % gives about 14.3 pt, and 10 %
    // would give 1.4 pt, so it is raised to the 4 pt floor.
    font.setPointSizeF(std::max(4.0, 10.0 * scale_ / 70.0));
    painter.setFont(font);
    const QRect inside = frame.adjusted(6, 4, -6, -4);
    painter.setPen(c.Fill == BoardColour::Green ? Qt::white : Qt::black);
    // A court with a match lists both teams, the match line, the elapsed time and any notes. A
    // free court with a proposal shows it in grey italics. Otherwise only the label is drawn.
    if (c.MatchID != 0) {
        const QString text = QString::fromStdString(c.Team1) + "\nVS\n" + QString::fromStdString(c.Team2) +
                             "\n" + QString::fromStdString(c.MatchLine) + "\n" +
                             QString::fromStdString(c.Elapsed) +
                             (c.Notes.empty() ? QString() : "\n" + QString::fromStdString(c.Notes));
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    } else if (!box.Proposal.empty()) {
        QFont proposal = font;
        proposal.setItalic(true);
        painter.setFont(proposal);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                         "Next:\n" + QString::fromStdString(box.Proposal));
    }
    // The label sits on the window background, not the box fill, so it uses the window text colour
    // and a fixed 9 pt.
    painter.setPen(palette().windowText().color());
    QFont label = font;
    label.setPointSizeF(9);
    painter.setFont(label);
    const QRect under(frame.left(), frame.bottom() + 2, frame.width(), LabelHeight);
    painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(c.Name) + "\n" + QString::fromStdString(c.TypeLabel));
}

// Every press on a box emits CourtChosen, even when the court was already selected, but only the
// left button arms a drag. A press outside the boxes clears any armed drag.
void CourtBoxesView::mousePressEvent(QMouseEvent* event) {
    const int32_t court = CourtAt(event->position().toPoint());
    pressedAt_.reset();
    if (court == 0)
        return;
    if (court != selected_) {
        selected_ = court;
        update();
    }
    emit CourtChosen(court);
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position().toPoint();
}

// A match is dragged from its court once the pointer has moved far enough with the button held.
void CourtBoxesView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int32_t court = CourtAt(at);
    if (court != hovered_) {
        hovered_ = court;
        update();
    }
    // A drag starts only while a left press is armed and the pointer has moved at least the
    // platform's start-drag distance (Manhattan length) from it.
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton) ||
        (at - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    const int32_t from = CourtAt(*pressedAt_);
    // Clearing the press first means one press starts at most one drag; a court without a match
    // starts none.
    pressedAt_.reset();
    const auto box =
        std::find_if(boxes_.begin(), boxes_.end(), [from](const Box& b) { return b.CourtID == from; });
    if (box == boxes_.end() || box->Content.MatchID == 0)
        return;
    auto* mime = new QMimeData();
    // The match ID uses the match list's MIME type, so drags from the list and from a court share
    // one drop path; the court format lets dropEvent tell a move from a placement.
    mime->setData(MatchListModel::MimeType, QByteArray::number(box->Content.MatchID));
    mime->setData(CourtMimeType, QByteArray::number(from));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void CourtBoxesView::leaveEvent(QEvent*) {
    hovered_ = 0;
    update();
}

void CourtBoxesView::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry a match are accepted on entry; dragMoveEvent then narrows this to
    // points over a box.
    if (event->mimeData()->hasFormat(MatchListModel::MimeType))
        event->acceptProposedAction();
}

void CourtBoxesView::dragMoveEvent(QDragMoveEvent* event) {
    const int32_t court = CourtAt(event->position().toPoint());
    if (court != hovered_) {
        hovered_ = court;
        update();
    }
    if (court != 0 && event->mimeData()->hasFormat(MatchListModel::MimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CourtBoxesView::dropEvent(QDropEvent* event) {
    const int32_t court = CourtAt(event->position().toPoint());
    const QMimeData* mime = event->mimeData();
    if (court == 0 || !mime->hasFormat(MatchListModel::MimeType))
        return;
    const int32_t matchID = mime->data(MatchListModel::MimeType).toInt();
    // from is 0 for a drag from the match list.
    const int32_t from = mime->hasFormat(CourtMimeType) ? mime->data(CourtMimeType).toInt() : 0;
    event->acceptProposedAction();
    // A drop back on its own court is accepted but emits nothing and leaves the selection
    // unchanged.
    if (from == court)
        return;
    selected_ = court;
    update();
    emit MatchDropped(court, matchID, from);
}

bool CourtBoxesView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int32_t court = CourtAt(help->pos());
    // With no hint callback, no court under the pointer, or an empty hint, any visible tip is
    // hidden.
    const std::string hint = court != 0 && hint_ ? hint_(court) : std::string();
    if (hint.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QString text = QString::fromStdString(hint);
        // CRLF pairs become plain newlines before the tip is shown.
        text.replace("\r\n", "\n");
        QToolTip::showText(help->globalPos(), text, this);
    }
    // The tool tip event is reported as handled in both branches, so the base class never shows
    // its own tip.
    return true;
}

} // namespace mw
