/*
 * Builds a preview window for a list of draws, with the draw list and the settings panel on the
 * left and one printed page on the right. Changing the row calls selectDraw, which loads that
 * draw's print settings into the controls and builds its pages again. Any change to a control goes
 * through settingsChanged, which reads every control into new settings, hands them to store_ and
 * builds the pages again. While showSettings fills the controls, loading_ is true, so the signals
 * those fills fire store nothing.
 */
#include "ui/PrintPreviewDialog.h"

#include "model/Tournament.h"
#include "ui/PageWidgets.h"
#include "ui/Printing.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mw {

PrintPreviewDialog::PrintPreviewDialog(Tournament& tournament, std::vector<DrawKey> draws, Store store,
                                       WindowDialogs& dialogs, QWidget* parent)
    : QDialog(parent), tournament_(tournament), draws_(std::move(draws)), store_(std::move(store)),
      dialogs_(dialogs) {
    setObjectName("frmPrintPreview");
    setWindowTitle("Print Preview");

    lstDraws = new QListWidget(this);
    lstDraws->setObjectName("lstDraws");
    // A key whose event or draw is not found still gets a row, with empty text, so each row number
    // stays equal to its index in draws_.
    for (const auto& [eventID, drawID] : draws_) {
        const Event* event = tournament_.FindEvent(eventID);
        const Draw* draw = event ? event->FindDraw(drawID) : nullptr;
        lstDraws->addItem(draw ? QString::fromStdString(event->Name + " - " + draw->Name) : QString());
    }
    pbPage = new PageView(this);
    pbPage->setObjectName("pbPage");
    pbPage->setMinimumSize(400, 400);

    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel("Draw(s)", this));
    left->addWidget(lstDraws, 1);
    left->addWidget(newSettings());
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addWidget(pbPage, 1);

    // The signal is connected before row 0 is set, so setting the row already calls selectDraw and
    // the first draw's pages are built before the dialog is shown.
    connect(lstDraws, &QListWidget::currentRowChanged, this, [this] { selectDraw(); });
    lstDraws->setCurrentRow(draws_.empty() ? -1 : 0);
    SizeToScreen(*this, 0.8, 0.9);
}

QWidget* PrintPreviewDialog::newSettings() {
    auto* panel = new QWidget(this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* orientation = new QGroupBox("Orientation", panel);
    auto* turns = new QHBoxLayout(orientation);
    rbPortrait = new QRadioButton("Portrait", orientation);
    rbPortrait->setObjectName("rbPortrait");
    rbLandscape = new QRadioButton("Landscape", orientation);
    rbLandscape->setObjectName("rbLandscape");
    turns->addWidget(rbPortrait);
    turns->addWidget(rbLandscape);
    rows->addWidget(orientation);

    chkAutoScale = new QCheckBox("Auto Scale", panel);
    chkAutoScale->setObjectName("chkAutoScale");
    rows->addWidget(chkAutoScale);

    auto* form = new QFormLayout();
    edtPagesAcross = NewSpin("edtPagesAcross", 1, 50, {}, panel);
    edtPagesDown = NewSpin("edtPagesDown", 1, 50, {}, panel);
    auto* pages = new QHBoxLayout();
    pages->addWidget(edtPagesAcross);
    pages->addWidget(new QLabel("X", panel));
    pages->addWidget(edtPagesDown);
    form->addRow("Number of Pages", pages);
    edtStartX = NewSpin("edtStartX", 0, 1000000, {}, panel);
    edtStartY = NewSpin("edtStartY", 0, 1000000, {}, panel);
    edtScaleX = NewSpin("edtScaleX", 1, 1000, " %", panel);
    edtScaleY = NewSpin("edtScaleY", 1, 1000, " %", panel);
    form->addRow("Start X", edtStartX);
    form->addRow("Start Y", edtStartY);
    form->addRow("Scale X", edtScaleX);
    form->addRow("Scale Y", edtScaleY);
    rows->addLayout(form);

    // The turn callback moves relative to the page shown, so showPage gets current_ plus the step
    // the button passes. The PDF is named from the current row's text, or gets an empty name when
    // no row is current.
    Turn = AddPageButtons(panel, *rows,
                          {[this](int pages) { showPage(current_ + pages); }, [this] { print(); },
                           [this] {
                               const QListWidgetItem* draw = lstDraws->currentItem();
                               SavePagesAsPdf(draw ? draw->text() : QString(), pages_, dialogs_);
                           }});
    btnClose = NewButton("btnClose", "Close", panel);
    btnHelp = NewButton("btnHelp", "&Help", panel);
    rows->addWidget(btnClose);
    rows->addWidget(btnHelp);

    // Picking one radio button fires toggled on both buttons, once off and once on; only the "on"
    // call goes on, so a switch stores the settings once.
    for (QRadioButton* turn : {rbPortrait, rbLandscape})
        connect(turn, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                settingsChanged();
        });
    connect(chkAutoScale, &QCheckBox::toggled, this, [this] { settingsChanged(); });
    for (QSpinBox* spin : {edtPagesAcross, edtPagesDown, edtStartX, edtStartY, edtScaleX, edtScaleY})
        connect(spin, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [this] { dialogs_.OpenHelp("Print_Preview"); });
    return panel;
}

Draw* PrintPreviewDialog::selectedDraw() const {
    const int row = lstDraws->currentRow();
    // Covers row -1 (no current row) and any row past the end of draws_.
    if (row < 0 || static_cast<size_t>(row) >= draws_.size())
        return nullptr;
    const Event* event = tournament_.FindEvent(draws_[static_cast<size_t>(row)].first);
    return event ? event->FindDraw(draws_[static_cast<size_t>(row)].second) : nullptr;
}

void PrintPreviewDialog::selectDraw() {
    const Draw* draw = selectedDraw();
    if (draw)
        showSettings(draw->PrintSettings);
    rebuild();
}

void PrintPreviewDialog::showSettings(const DrawPrintSettings& settings) {
    // QScopedValueRollback sets loading_ to true and puts back its earlier value on return. Every
    // signal that the sets below fire then reaches settingsChanged and returns at once.
    const QScopedValueRollback quiet(loading_, true);
    (settings.IsLandscape() ? rbLandscape : rbPortrait)->setChecked(true);
    chkAutoScale->setChecked(settings.AutoScale);
    edtPagesAcross->setValue(settings.PagesAcross);
    edtPagesDown->setValue(settings.PagesDown);
    edtStartX->setValue(settings.StartX);
    edtStartY->setValue(settings.StartY);
    edtScaleX->setValue(settings.ScaleX);
    edtScaleY->setValue(settings.ScaleY);
    // Auto scale works the scales out; they are shown, not typed.
    edtScaleX->setEnabled(!settings.AutoScale);
    edtScaleY->setEnabled(!settings.AutoScale);
}

void PrintPreviewDialog::settingsChanged() {
    // Returns early while the controls are being filled, and also when the row does not resolve to
    // a draw. In either case store_ is not called.
    if (loading_ || !selectedDraw())
        return;
    DrawPrintSettings settings;
    settings.Orientation =
        rbPortrait->isChecked() ? DrawPrintSettings::Portrait : DrawPrintSettings::Landscape;
    settings.AutoScale = chkAutoScale->isChecked();
    settings.PagesAcross = edtPagesAcross->value();
    settings.PagesDown = edtPagesDown->value();
    settings.StartX = edtStartX->value();
    settings.StartY = edtStartY->value();
    settings.ScaleX = edtScaleX->value();
    settings.ScaleY = edtScaleY->value();
    // The row is in range here, because selectedDraw returned non-null for this same row.
    store_(draws_[static_cast<size_t>(lstDraws->currentRow())], settings);
    rebuild();
}

// The pages are made again; the scales auto scale works out are kept on the draw like a typed change.
void PrintPreviewDialog::rebuild() {
    // The pages are cleared first, so a draw with no matches, or no draw at all, shows an empty
    // preview.
    pages_.clear();
    Draw* draw = selectedDraw();
    if (draw && !draw->Matches.empty()) {
        // DrawPrintPages is called with true and can change the draw's settings, for example by
        // writing the scales it works out. That result is read, then the draw's settings are put
        // back, and the result goes through store_ like a typed change. showSettings then shows
        // the worked-out scales without storing them again.
        const DrawPrintSettings before = draw->PrintSettings;
        pages_ = DrawPrintPages(*draw, tournament_.DrawTemplate, true);
        const DrawPrintSettings worked = draw->PrintSettings;
        draw->PrintSettings = before;
        store_(draws_[static_cast<size_t>(lstDraws->currentRow())], worked);
        showSettings(worked);
    }
    showPage(0);
}

void PrintPreviewDialog::showPage(int index) {
    // current_ takes the index that ShowPrintedPage returns, not the index that was asked for, so
    // later turns start from the page actually shown.
    current_ = ShowPrintedPage(pages_, index, *pbPage, Turn, "Page: %1 of %2");
}

void PrintPreviewDialog::print() {
    // Prints the pages already built for the current draw; nothing is built again here.
    PrintPagesOrSay("Printing Draws", pages_, dialogs_);
}

} // namespace mw
