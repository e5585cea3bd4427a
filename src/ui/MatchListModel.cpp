/*
 * Shows the match list's rows as a Qt table. Refresh asks the MatchList for its current rows
 * inside a model reset, and data answers each role from the row's match and the column taken from
 * AllMatchColumns in order. Cell text and text colours come from the list, and row backgrounds
 * come from MatchList::RowColour; a Default colour gives no value, so the view keeps its own
 * palette. Dragging a row carries that row's match number as decimal text under MimeType.
 */
#include "ui/MatchListModel.h"

#include "model/Match.h"

#include <QMimeData>

namespace mw {

// Default, and any value not listed here, falls through to an invalid QColor; data avoids painting
// with it by checking for Default first.
QColor BoardQColor(BoardColour colour) {
    switch (colour) {
    case BoardColour::Teal:
        return QColor(0, 128, 128);
    case BoardColour::Fuchsia:
        return QColor(255, 0, 255);
    case BoardColour::Blue:
        return QColor(0, 0, 255);
    case BoardColour::Red:
        return QColor(255, 0, 0);
    case BoardColour::White:
        return QColor(255, 255, 255);
    case BoardColour::Green:
        return QColor(0, 128, 0);
    case BoardColour::LightGreen:
        return QColor(144, 238, 144);
    case BoardColour::Aqua:
        return QColor(0, 255, 255);
    case BoardColour::Default:
        break;
    }
    return {};
}

MatchListModel::MatchListModel(const Tournament& tournament, QObject* parent)
    : QAbstractTableModel(parent), list_(tournament) {}

void MatchListModel::Refresh() {
    // The reset tells attached views to drop every index and selection, because every row pointer
    // may change.
    beginResetModel();
    rows_ = list_.Build();
    endResetModel();
}

int32_t MatchListModel::MatchAt(int row) const {
    // Any row out of range, -1 included, gives 0 rather than a match number.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)]->MatchID : 0;
}

int MatchListModel::RowOf(int32_t matchID) const {
    // A linear scan; if a match were listed twice, its first row is returned.
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row]->MatchID == matchID)
            return static_cast<int>(row);
    }
    return -1;
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, and columnCount below follows the same rule.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MatchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(AllMatchColumns.size());
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    // Only the row is checked against the current rows; the column is taken as lying within
    // columnCount.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    const Match& match = *rows_[static_cast<size_t>(index.row())];
    const MatchColumn column = AllMatchColumns[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(list_.Text(match, column));
    case Qt::ForegroundRole: {
        const BoardColour colour = list_.TextColour(match, column);
        // An empty QVariant leaves the view's own text colour in place.
        return colour == BoardColour::Default ? QVariant() : QVariant(BoardQColor(colour));
    }
    case Qt::BackgroundRole: {
        const BoardColour colour = MatchList::RowColour(match);
        return colour == BoardColour::Default ? QVariant() : QVariant(BoardQColor(colour));
    }
    case MatchIDRole:
        // Lets a view read the match number straight from an index, without going through MatchAt.
        return match.MatchID;
    default:
        return {};
    }
}

QVariant MatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(AllMatchColumns.size()))
        return {};
    return QString::fromStdString(MatchList::Caption(AllMatchColumns[static_cast<size_t>(section)]));
}

Qt::ItemFlags MatchListModel::flags(const QModelIndex& index) const {
    // Only real cells can be dragged; the invalid root index keeps the base flags.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList MatchListModel::mimeTypes() const {
    return {MimeType};
}

QMimeData* MatchListModel::mimeData(const QModelIndexList& indexes) const {
    // The drag data carries one match number, taken from the first index's row; for example, row 3
    // holding match 57 gives the bytes "57".
    if (indexes.isEmpty())
        return nullptr;
    auto* mime = new QMimeData();
    mime->setData(MimeType, QByteArray::number(MatchAt(indexes.front().row())));
    return mime;
}

} // namespace mw
