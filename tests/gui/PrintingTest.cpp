/*
 * Drives the main window's report menus, the draws' print preview, the schedule display and the
 * score card dialog from Qt Test slots, each slot on a fresh SampleWindow that init builds and
 * cleanup closes. File-save prompts are answered from the scripted FilesToSave queue, which each
 * test fills, in the order the actions will ask, before triggering them. Modal dialogs are
 * inspected through withModal, which queues a zero-delay timer before opening, so the check runs
 * while the dialog is up and then accepts it. Output is judged by the leading bytes of the written
 * files and by the dialogs' labels and widget states.
 */
#include "SampleWindow.h"
#include "WidgetLookup.h"

#include "model/Tournament.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/Printing.h"
#include "ui/ScheduleDisplayDialog.h"
#include "ui/SchedulePage.h"
#include "ui/ScoreCardDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace mw::test {

// The Reports menu writes each report as HTML, CSV and PDF, and the draws' print preview keeps every
// setting on its draw.
class PrintingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;

    // Both accessors dereference the sample, so they are usable only between init and cleanup.
    MainWindow& window() { return *sample_->Window; }
    ScriptedWindowDialogs& dialogs() { return *sample_->Dialogs; }

    // Looks the menu up by object name and the action by its exact displayed text, and returns
    // nullptr when either is absent; the first action with that caption wins.
    QAction* reportAction(const char* menuName, const QString& caption) {
        auto* menu = window().findChild<QMenu*>(menuName);
        if (!menu)
            return nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }

    // Runs the check on the modal dialog that `open` shows, then closes it.
    template <typename Dialog>
    bool withModal(const std::function<void()>& open, const std::function<void(Dialog&)>& check) {
        bool seen = false;
        // Queued before open() so that it fires from the event loop the modal dialog runs while it
        // is showing; the lambda captures locals by reference, which holds because withModal does
        // not return until open() has.
        QTimer::singleShot(0, this, [&] {
            // qobject_cast gives null when there is no modal widget or it is another type, and
            // then seen stays false for the caller to check.
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            check(*dialog);
            // A failed QVERIFY or QCOMPARE inside check only returns from check, so accept still
            // runs and closes the dialog; Qt Test still records the failure.
            dialog->accept();
        });
        open();
        return seen;
    }

private slots:
    // Runs before every test slot, so each one starts from cleared settings, its own copy of the
    // sample and a new window.
    void init() { sample_ = std::make_unique<SampleWindow>(); }

    // Runs after every slot and fails it when a scripted question or dialog went unanswered.
    void cleanup() { CloseSampleWindow(sample_); }

    void reportsAreSavedAsHtmlCsvAndPdf() {
        const std::string csv = sample_->Folder.File("checkin.csv");
        const std::string pdf = sample_->Folder.File("checkin.pdf");
        const std::string order = sample_->Folder.File("order.pdf");
        // Four prompts are answered in trigger order: the CSV and PDF of the check-in report, a
        // cancel (nullopt) for its HTML, then the order-of-play PDF.
        dialogs().FilesToSave = {csv, pdf, std::nullopt, order};
        reportAction("mnuReport7", "Save As CSV...")->trigger();
        reportAction("mnuReport7", "Save As PDF...")->trigger();
        // Cancelled: nothing is written.
        reportAction("mnuReport7", "Save As HTML...")->trigger();
        reportAction("mnuOrderOfPlay", "Save As PDF...")->trigger();

        // rfind with position 0 only matches at the start, so this is a prefix test on the CSV's
        // header row, which ends in CRLF.
        QVERIFY(ReadFile(csv).rfind("Name,CheckedIn,Paid,PaidDate,PaymentType,TotalPaid,TotalOwing,Prize\r\n",
                                    0) == 0);
        // A PDF begins with the bytes "%PDF-"; a shorter file yields a shorter substring and the
        // compare fails.
        QCOMPARE(ReadFile(pdf).substr(0, 5), std::string("%PDF-"));
        QCOMPARE(ReadFile(order).substr(0, 5), std::string("%PDF-"));
        // The sample, the window's hidden lock on it and the three files written.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(sample_->Folder.Path()), {}), 5);
        // No message box was raised by any of the saves, including the cancelled one.
        QVERIFY(dialogs().Messages.empty());
    }

    // Preview shows the report's pages in the print preview window.
    void aReportIsPreviewed() {
        const bool opened =
            withModal<QPrintPreviewDialog>([&] { reportAction("mnuReport0", "Preview")->trigger(); },
                                           [](QPrintPreviewDialog& preview) {
                                               // The preview window is titled with the report's
                                               // name.
                                               QCOMPARE(preview.windowTitle(), QString("Venue Details"));
                                               shoot(preview, "report-preview");
                                               QVERIFY(fitsItsScreen(preview));
                                           });
        QVERIFY(opened);
    }

    void thePrintPreviewKeepsItsSettingsOnTheDraw() {
        // Kept as a reference to the model's draw so that, after each edit in the preview, the
        // settings written back onto the draw can be read.
        const Draw& draw = window().CurrentTournament().Events[0].Draws[0];
        QVERIFY(!draw.Matches.empty());
        const std::string printed = sample_->Folder.File("printed.pdf");
        // The application's own PrintPreviewDialog, not Qt's, is expected as the modal here.
        const bool opened = withModal<PrintPreviewDialog>(
            [&] { window().findChild<QAction*>("actPrintAllDraws")->trigger(); },
            [&](PrintPreviewDialog& preview) {
                // The first draw in the list is chosen on opening, which is the draw held above.
                QCOMPARE(preview.lstDraws->currentRow(), 0);
                shoot(preview, "draw-preview");
                QVERIFY(fitsItsScreen(preview));
                QVERIFY(preview.rbLandscape->isChecked());
                QCOMPARE(preview.Turn.Label->text(), QString("Page: 1 of 1"));
                // Auto scale works the scales out and keeps them; they are not typed.
                QVERIFY(!preview.edtScaleX->isEnabled());
                QCOMPARE(draw.PrintSettings.ScaleX, preview.edtScaleX->value());

                // Portrait with two pages across turns one page into two: "Page: 1 of 2".
                preview.rbPortrait->setChecked(true);
                preview.edtPagesAcross->setValue(2);
                QCOMPARE(preview.Turn.Label->text(), QString("Page: 1 of 2"));
                preview.Turn.Next->click();
                QCOMPARE(preview.Turn.Label->text(), QString("Page: 2 of 2"));
                // Next is disabled once the last page is shown.
                QVERIFY(!preview.Turn.Next->isEnabled());

                // Turning auto scale off and typing 55 writes through to the draw at once; ScaleY
                // is taken from the draw itself because only ScaleX was typed.
                preview.chkAutoScale->setChecked(false);
                preview.edtScaleX->setValue(55);
                QCOMPARE(draw.PrintSettings, (DrawPrintSettings{DrawPrintSettings::Portrait, 2, 1, 0, 0, 55,
                                                                draw.PrintSettings.ScaleY, false}));

                // The Save PDF prompt takes its file name from this one-entry queue.
                dialogs().FilesToSave = {sample_->Folder.File("draw.pdf")};
                preview.Turn.SavePdf->click();

                // Print goes to the shared printer; with an output file name ending in .pdf,
                // QPrinter writes a PDF file instead of using a device, and the name is cleared
                // afterwards so later prints in the same process go to the device again.
                SharedPrinter().setOutputFileName(QString::fromStdString(printed));
                preview.Turn.Print->click();
                SharedPrinter().setOutputFileName(QString());
            });
        QVERIFY(opened);
        // Both files are checked after withModal returns, once the dialog has closed.
        QCOMPARE(ReadFile(printed).substr(0, 5), std::string("%PDF-"));
        QCOMPARE(ReadFile(sample_->Folder.File("draw.pdf")).substr(0, 5), std::string("%PDF-"));
        QVERIFY(dialogs().Messages.empty());
    }

    // The timeline of the scheduled matches opens at a size its screen holds.
    void theScheduleDisplayFitsItsScreen() {
        // ShowPageNamed reports whether the page was shown; the cast is null when the current page
        // is not a SchedulePage.
        QVERIFY(window().ShowPageNamed("Schedule"));
        auto* board = qobject_cast<SchedulePage*>(window().CurrentPage());
        QVERIFY(board);
        const bool opened = withModal<ScheduleDisplayDialog>([&] { board->btnScheduleDisplay->click(); },
                                                             [](ScheduleDisplayDialog& display) {
                                                                 shoot(display, "schedule-display");
                                                                 QVERIFY(fitsItsScreen(display));
                                                             });
        QVERIFY(opened);
    }

    // The court board's list gives the cards; the page count follows the ticks, the games and blank cards.
    void scoreCardsAreMadeForTheListedMatches() {
        QVERIFY(window().ShowPageNamed("Schedule"));
        auto* board = qobject_cast<SchedulePage*>(window().CurrentPage());
        QVERIFY(board);
        const bool opened = withModal<ScoreCardDialog>(
            [&] { board->btnPrintScoreCards->click(); },
            [&](ScoreCardDialog& cards) {
                shoot(cards, "score-cards");
                QVERIFY(fitsItsScreen(cards));
                // More than three rows is required, as the list is expected to hold more than one
                // page's worth of matches.
                const int listed = cards.lstMatches->count();
                QVERIFY(listed > 3);
                // Ticked are the matches whose two teams are known; three cards to an A4 page.
                int ticked = 0;
                for (int row = 0; row < listed; ++row) {
                    const QListWidgetItem& item = *cards.lstMatches->item(row);
                    // The id sits between the first character and the first ')': "(12) ..." gives
                    // mid(1, 2) = "12", so id 12.
                    const int id = item.text().mid(1, item.text().indexOf(')') - 1).toInt();
                    const Match* match = window().CurrentTournament().FindMatch(id);
                    QVERIFY(match);
                    // A row must be ticked exactly when both of its match's teams are set; every
                    // row is checked both ways.
                    const bool known = match->Team1ID != 0 && match->Team2ID != 0;
                    QCOMPARE(item.checkState() == Qt::Checked, known);
                    ticked += known ? 1 : 0;
                }
                QVERIFY(ticked > 0);
                // (ticked + 2) / 3 rounds up to whole pages of three cards: 7 ticked gives 9 / 3 =
                // 3 pages, 6 gives 8 / 3 = 2.
                QCOMPARE(cards.Turn.Label->text(), QString("Page 1 of %1").arg((ticked + 2) / 3));
                cards.btnUnselectAll->click();
                // With nothing ticked there are no pages and Print is disabled.
                QCOMPARE(cards.Turn.Label->text(), QString("Page 0 of 0"));
                QVERIFY(!cards.Turn.Print->isEnabled());
                // One ticked match gives one page, and adding blank cards still leaves one page.
                cards.lstMatches->item(0)->setCheckState(Qt::Checked);
                QCOMPARE(cards.Pages().size(), size_t{1});
                cards.chkBlankCards->setChecked(true);
                QCOMPARE(cards.Pages().size(), size_t{1});
                dialogs().FilesToSave = {sample_->Folder.File("cards.pdf")};
                cards.Turn.SavePdf->click();
                QCOMPARE(ReadFile(sample_->Folder.File("cards.pdf")).substr(0, 5), std::string("%PDF-"));
                cards.edtGamesPerMatch->setValue(5);
                // findData picks the zoom entry whose item data is 50, not the one at index 50.
                cards.cboZoom->setCurrentIndex(cards.cboZoom->findData(50));
            });
        QVERIFY(opened);
        // The games and the zoom are kept for next time.
        const bool reopened =
            withModal<ScoreCardDialog>([&] { board->btnPrintScoreCards->click(); },
                                       [&](ScoreCardDialog& cards) {
                                           // A new dialog opened from the same button shows the
                                           // games and zoom set in the first one.
                                           QCOMPARE(cards.edtGamesPerMatch->value(), 5);
                                           QCOMPARE(cards.cboZoom->currentData().toInt(), 50);
                                       });
        QVERIFY(reopened);
    }
};

} // namespace mw::test

// QTEST_MAIN creates the application object and runs every private slot, with init before and
// cleanup after each.
QTEST_MAIN(mw::test::PrintingTest)
#include "PrintingTest.moc"
