/*
 * Lists the given matches with a tick box each, lays the ticked ones out as score cards on A4
 * portrait pages, and shows one page at a time in a zoomable view that can be printed or saved as
 * PDF. matchIDs_ is kept row-aligned with the list, so row n's tick stands for matchIDs_[n]. Any
 * change to the ticks, the games per match or the blank-cards box calls rebuild, which redoes
 * every page and goes back to the first. Zoom only resizes the view and needs no rebuild.
 */
#include "ui/ScoreCardDialog.h"

#include "model/Tournament.h"
#include "ui/PageView.h"
#include "ui/PageWidgets.h"
#include "ui/Printing.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mw {

ScoreCardDialog::ScoreCardDialog(const Tournament& tournament, const std::vector<int32_t>& matchIDs,
                                 WindowDialogs& dialogs, QWidget* parent)
    : QDialog(parent), tournament_(tournament), matchIDs_(matchIDs), dialogs_(dialogs) {
    setObjectName("frmPrintScoreCard");
    setWindowTitle("Print Score Cards");

    lstMatches = new QListWidget(this);
    lstMatches->setObjectName("lstMatches");
    lstMatches->setMinimumWidth(380);
    // One row per match that is there, so that a row's number is its match's place in the list.
    std::erase_if(matchIDs_, [this](int32_t id) { return !tournament_.FindMatch(id); });
    // Each card gives its row's label, and the match at the same index gives its starting tick.
    const std::vector<ScoreCard> cards = ScoreCardsFor(tournament_, matchIDs_);
    for (size_t i = 0; i < cards.size(); ++i) {
        const ScoreCard& card = cards[i];
        auto* item =
            new QListWidgetItem(QString::fromStdString("(" + card.MatchNumber + ") " + card.Event + ": " +
                                                       card.Participant1 + " VS. " + card.Participant2),
                                lstMatches);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An umpire needs a card only for a match whose two teams are known.
        const Match& match = *tournament_.FindMatch(matchIDs_[i]);
        item->setCheckState(match.Team1ID != 0 && match.Team2ID != 0 ? Qt::Checked : Qt::Unchecked);
    }
    pbPage = new PageView(this);
    pbPage->setObjectName("pbPage");
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(pbPage);
    scroll->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel("Matches", this));
    left->addWidget(lstMatches, 1);
    left->addWidget(newControls());
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addWidget(scroll, 1);

    // These defaults are set before the signals are connected, so they trigger no rebuild. The
    // explicit applyZoom and rebuild calls below then run once on the finished controls. The last
    // zoom entry is 100%.
    edtGamesPerMatch->setValue(3);
    cboZoom->setCurrentIndex(cboZoom->count() - 1);
    connect(lstMatches, &QListWidget::itemChanged, this, [this] { rebuild(); });
    connect(edtGamesPerMatch, &QSpinBox::valueChanged, this, [this] { rebuild(); });
    connect(chkBlankCards, &QCheckBox::toggled, this, [this] { rebuild(); });
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    applyZoom();
    rebuild();
    SizeToScreen(*this, 0.8, 0.9);
}

ScoreCardDialog::~ScoreCardDialog() = default;

// The games value is clamped to the spin box's 1..99 range. The zoom is matched by its percent
// data, so a value with no entry, such as 25, keeps the current zoom. Both setters fire the
// connected signals, so the pages are rebuilt or resized.
void ScoreCardDialog::SetChoices(int gamesPerMatch, int zoom) {
    edtGamesPerMatch->setValue(std::clamp(gamesPerMatch, 1, 99));
    const int index = cboZoom->findData(zoom);
    if (index >= 0)
        cboZoom->setCurrentIndex(index);
}

int ScoreCardDialog::GamesPerMatch() const {
    return edtGamesPerMatch->value();
}

// This is the integer percent stored as the entry's data, from 10 to 100, not the entry's index.
int ScoreCardDialog::Zoom() const {
    return cboZoom->currentData().toInt();
}

QWidget* ScoreCardDialog::newControls() {
    auto* panel = new QWidget(this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* selection = new QHBoxLayout();
    btnSelectAll = NewButton("btnSelectAll", "Select All", panel);
    btnUnselectAll = NewButton("btnUnselectAll", "Unselect All", panel);
    selection->addWidget(btnSelectAll);
    selection->addWidget(btnUnselectAll);
    rows->addLayout(selection);

    auto* form = new QFormLayout();
    edtGamesPerMatch = NewSpin("edtGamesPerMatch", 1, 99, {}, panel);
    form->addRow("Games per match:", edtGamesPerMatch);
    cboZoom = new QComboBox(panel);
    cboZoom->setObjectName("cboZoom");
    // This adds ten entries, 10% through 100%, each carrying its percent as item data.
    for (int percent = 10; percent <= 100; percent += 10)
        cboZoom->addItem(QString("%1%").arg(percent), percent);
    form->addRow("Zoom", cboZoom);
    rows->addLayout(form);
    chkBlankCards = new QCheckBox("Print Blank Cards", panel);
    chkBlankCards->setObjectName("chkBlankCards");
    rows->addWidget(chkBlankCards);

    // The first callback receives a relative page count and adds it to current_. Both the printing
    // and the PDF saving use pages_ as last built.
    Turn = AddPageButtons(panel, *rows,
                          {[this](int pages) { showPage(current_ + pages); }, [this] { print(); },
                           [this] { SavePagesAsPdf("Score Cards", pages_, dialogs_); }});
    auto* close = NewButton("btnClose", "Close", panel);
    rows->addWidget(close);

    connect(btnSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(btnUnselectAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    return panel;
}

void ScoreCardDialog::tickAll(bool ticked) {
    // Without the blocker, each row's setCheckState would emit itemChanged and rebuild all pages
    // once per row. Here a single rebuild runs after the loop.
    const QSignalBlocker quiet(lstMatches);
    for (int row = 0; row < lstMatches->count(); ++row)
        lstMatches->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    rebuild();
}

void ScoreCardDialog::rebuild() {
    std::vector<int32_t> ticked;
    // The loop is bounded by both the row count and matchIDs_, so it never indexes past either.
    for (int row = 0; row < lstMatches->count() && static_cast<size_t>(row) < matchIDs_.size(); ++row) {
        if (lstMatches->item(row)->checkState() == Qt::Checked)
            ticked.push_back(matchIDs_[static_cast<size_t>(row)]);
    }
    const ScoreCardOptions options{edtGamesPerMatch->value(), chkBlankCards->isChecked()};
    const PageGeometry page = PageGeometry::A4Portrait();
    // pages_ is replaced wholly. Every page gets the same A4 portrait geometry used by applyZoom.
    pages_.clear();
    for (DrawPicture& picture :
         LayoutScoreCards(ScoreCardsFor(tournament_, ticked), options, page, PageFontMetrics()))
        pages_.push_back({std::move(picture), page, {}});
    // The view returns to the first page because the old page count may no longer hold.
    showPage(0);
}

void ScoreCardDialog::showPage(int index) {
    // current_ takes the index that ShowPrintedPage returns, and later relative turns start from
    // it.
    current_ = ShowPrintedPage(pages_, index, *pbPage, Turn, "Page %1 of %2");
}

// The page is shown at the zoom of its printed size, scrolled when larger than the window.
void ScoreCardDialog::applyZoom() {
    // For example, at 50% the zoom is 0.5, so the view is fixed at half the page's width and
    // height plus 20 on each side.
    const double zoom = cboZoom->currentData().toInt() / 100.0;
    const PageGeometry page = PageGeometry::A4Portrait();
    pbPage->setFixedSize(static_cast<int>(page.Width * zoom) + 20, static_cast<int>(page.Height * zoom) + 20);
}

void ScoreCardDialog::print() {
    PrintPagesOrSay("Printing Report", pages_, dialogs_);
}

} // namespace mw
