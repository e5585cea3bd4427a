#pragma once

#ifndef Q_MOC_RUN
#include "painter/PagePrinting.h"
#include "publishing/ScoreCards.h"
#include "ui/PageView.h"
#endif

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace mw {

class Tournament;
class WindowDialogs;

// "Print Score Cards": a card for each ticked match of those the court board shows, several to a page,
// or a page of blank cards.
class ScoreCardDialog : public QDialog {
    Q_OBJECT
public:
    ScoreCardDialog(const Tournament& tournament, const std::vector<int32_t>& matchIDs,
                    WindowDialogs& dialogs, QWidget* parent);
    ~ScoreCardDialog() override;

    QListWidget* lstMatches;
    QPushButton* btnSelectAll;
    QPushButton* btnUnselectAll;
    QSpinBox* edtGamesPerMatch;
    QCheckBox* chkBlankCards;
    QComboBox* cboZoom;
    // The page label and the previous, next, printer set-up and print buttons.
    PageButtons Turn;
    PageView* pbPage;

    const std::vector<PrintedPage>& Pages() const { return pages_; }
    // The games per match and the preview's zoom (percent), which the court board keeps per file.
    void SetChoices(int gamesPerMatch, int zoom);
    int GamesPerMatch() const;
    int Zoom() const;

private:
    QWidget* newControls();
    void tickAll(bool ticked);
    void rebuild();
    void showPage(int index);
    void applyZoom();
    void print();

    const Tournament& tournament_;
    std::vector<int32_t> matchIDs_;
    WindowDialogs& dialogs_;
    std::vector<PrintedPage> pages_;
    int current_ = 0;
};

} // namespace mw
