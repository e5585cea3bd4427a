#pragma once

// moc cannot read the standard headers the core includes, and needs none of them.
#ifndef Q_MOC_RUN
#include "scheduling/MatchList.h"
#endif

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <cstdint>
#include <vector>

namespace mw {

class Tournament;

// The colour a board colour is painted in.
QColor BoardQColor(BoardColour colour);

// The court board's match list as a table: the rows the list's filter keeps, every column, each team
// cell in its colour and each row on its background. Rows carry their match numbers, and a row can be
// dragged onto a court.
class MatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int MatchIDRole = Qt::UserRole;
    static constexpr const char* MimeType = "application/x-matchwright-match";
    // Fixed starting widths of the columns: measuring every row of a big tournament would stall a page.
    static constexpr std::array<int, 12> DefaultColumnWidths = {50,  120, 100, 100, 170, 170,
                                                                150, 130, 90,  130, 100, 120};

    explicit MatchListModel(const Tournament& tournament, QObject* parent = nullptr);

    MatchList& List() { return list_; }
    // Builds the rows again from the tournament (a filter changed, a court action, the minute timer).
    void Refresh();
    int32_t MatchAt(int row) const;
    // The row of the match, -1 when it is not listed.
    int RowOf(int32_t matchID) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    MatchList list_;
    std::vector<const Match*> rows_;
};

} // namespace mw
