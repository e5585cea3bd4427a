#include "SampleWindow.h"

#include "model/Tournament.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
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

    MainWindow& window() { return *sample_->Window; }
    ScriptedWindowDialogs& dialogs() { return *sample_->Dialogs; }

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

    // Runs the check on the modal dialog the action opens, then closes it.
    void withModal(QAction* action, const std::function<void(PrintPreviewDialog&)>& check) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            check(*dialog);
            dialog->accept();
        });
        action->trigger();
        QVERIFY(seen);
    }

private slots:
    void init() { sample_ = std::make_unique<SampleWindow>(); }

    void cleanup() {
        const std::string unanswered = sample_->Unanswered();
        sample_.reset();
        if (!unanswered.empty())
            QFAIL(("unanswered: " + unanswered).c_str());
    }

    void reportsAreSavedAsHtmlCsvAndPdf() {
        const std::string csv = sample_->Folder.File("checkin.csv");
        const std::string pdf = sample_->Folder.File("checkin.pdf");
        const std::string order = sample_->Folder.File("order.pdf");
        dialogs().FilesToSave = {csv, pdf, std::nullopt, order};
        reportAction("mnuReport7", "Save As CSV...")->trigger();
        reportAction("mnuReport7", "Save As PDF...")->trigger();
        // Cancelled: nothing is written.
        reportAction("mnuReport7", "Save As HTML...")->trigger();
        reportAction("mnuOrderOfPlay", "Save As PDF...")->trigger();

        QVERIFY(ReadFile(csv).rfind("Name,CheckedIn,Paid,PaidDate,PaymentType,TotalPaid,TotalOwing,Prize\r\n",
                                    0) == 0);
        QCOMPARE(ReadFile(pdf).substr(0, 5), std::string("%PDF-"));
        QCOMPARE(ReadFile(order).substr(0, 5), std::string("%PDF-"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(sample_->Folder.Path()), {}), 4);
        QVERIFY(dialogs().Messages.empty());
    }

    void thePrintPreviewKeepsItsSettingsOnTheDraw() {
        const Draw& draw = window().CurrentTournament().Events[0].Draws[0];
        QVERIFY(!draw.Matches.empty());
        const std::string printed = sample_->Folder.File("printed.pdf");
        withModal(window().findChild<QAction*>("actPrintAllDraws"), [&](PrintPreviewDialog& preview) {
            QCOMPARE(preview.lstDraws->currentRow(), 0);
            QVERIFY(preview.rbLandscape->isChecked());
            QCOMPARE(preview.lblPage->text(), QString("Page: 1 of 1"));
            // Auto scale works the scales out and keeps them; they are not typed.
            QVERIFY(!preview.edtScaleX->isEnabled());
            QCOMPARE(draw.PrintSettings.ScaleX, preview.edtScaleX->value());

            preview.rbPortrait->setChecked(true);
            preview.edtPagesAcross->setValue(2);
            QCOMPARE(preview.lblPage->text(), QString("Page: 1 of 2"));
            preview.btnNext->click();
            QCOMPARE(preview.lblPage->text(), QString("Page: 2 of 2"));
            QVERIFY(!preview.btnNext->isEnabled());

            preview.chkAutoScale->setChecked(false);
            preview.edtScaleX->setValue(55);
            QCOMPARE(draw.PrintSettings, (DrawPrintSettings{DrawPrintSettings::Portrait, 2, 1, 0, 0, 55,
                                                            draw.PrintSettings.ScaleY, false}));

            SharedPrinter().setOutputFileName(QString::fromStdString(printed));
            preview.btnPrint->click();
            SharedPrinter().setOutputFileName(QString());
        });
        QCOMPARE(ReadFile(printed).substr(0, 5), std::string("%PDF-"));
        QVERIFY(dialogs().Messages.empty());
    }
};

} // namespace mw::test

QTEST_MAIN(mw::test::PrintingTest)
#include "PrintingTest.moc"
