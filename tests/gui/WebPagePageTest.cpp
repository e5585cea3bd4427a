/*
 * Checks the Web Page tab of a sample window: typed and ticked settings must land in the
 * tournament and survive a save and reload, and Update Now must ask for a folder only when none is
 * set, then write the site and log it. init opens a fresh sample window on this tab for each test
 * and cleanup closes it.
 */
#include "SampleWindow.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "ui/WebPagePage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

namespace mw::test {

// The Web Page tab: every setting reaches the tournament, and Update Now writes the site with its log.
class WebPagePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;

    // Valid only while the current page is the Web Page tab, which init makes sure of.
    WebPagePage& page() { return *qobject_cast<WebPagePage*>(sample_->Window->CurrentPage()); }
    Tournament& tournament() { return sample_->Window->CurrentTournament(); }

private slots:
    void init() {
        sample_ = std::make_unique<SampleWindow>();
        QVERIFY(sample_->Window->ShowPageNamed("Web Page"));
    }

    void cleanup() { CloseSampleWindow(sample_); }

    void everySettingReachesTheTournament() {
        // The sample may already hold values, so the fields are emptied before keyClicks types
        // into them.
        for (QLineEdit* line : {page().edtFTPAddress, page().edtUsername, page().edtPassword})
            line->clear();
        QTest::keyClicks(page().edtFTPAddress, "ftp.example.org");
        page().edtFTPPort->setValue(2121);
        QTest::keyClicks(page().edtUsername, "club");
        QTest::keyClicks(page().edtPassword, "s3cret");
        QCOMPARE(page().edtPassword->echoMode(), QLineEdit::Password);
        // Setting the opposite of the current value makes the change visible whichever way the
        // sample started.
        page().chkPassive->setChecked(!tournament().FTPPassive);
        page().edtUpdateInterval->setValue(5);
        page().chkCosts->setChecked(false);
        // Row numbers match report numbers: ticking row 7 adds 7 to WebReports and unticking row 0
        // removes 0.
        page().lstReports->item(7)->setCheckState(Qt::Checked);
        page().lstReports->item(0)->setCheckState(Qt::Unchecked);

        const Tournament& t = tournament();
        QCOMPARE(t.FTPAddress, std::string("ftp.example.org"));
        QCOMPARE(t.FTPPort, 2121);
        QCOMPARE(t.FTPUsername, std::string("club"));
        QCOMPARE(t.FTPPassword, std::string("s3cret"));
        // The page takes minutes and the tournament keeps milliseconds: 5 becomes 300000.
        QCOMPARE(t.WebUpdateInterval, 5 * 60000);
        QVERIFY(!t.WebShowCosts);
        QVERIFY(std::find(t.WebReports.begin(), t.WebReports.end(), 7) != t.WebReports.end());
        QVERIFY(std::find(t.WebReports.begin(), t.WebReports.end(), 0) == t.WebReports.end());
        QCOMPARE(page().lstReports->item(7)->text(), QString("Player - Check In-Paid"));

        // Saved with the tournament file.
        const std::string file = sample_->Folder.File("saved.kvt");
        QVERIFY(sample_->Window->SaveTo(file));
        Tournament saved;
        LoadFromFile(saved, file);
        QCOMPARE(saved.FTPAddress, std::string("ftp.example.org"));
        QCOMPARE(saved.FTPPort, 2121);
        QCOMPARE(saved.WebUpdateInterval, 5 * 60000);
        QCOMPARE(saved.WebReports, t.WebReports);
    }

    void updateNowAsksForTheFolderOnceAndWritesTheSite() {
        // With no folder stored, Update Now has to ask; RefreshView shows the cleared value first.
        tournament().WebSaveDirectory.clear();
        page().RefreshView();
        const std::string folder = sample_->Folder.File("site");
        std::filesystem::create_directories(folder);
        // Only one folder is scripted, so a second question would find no answer.
        sample_->Dialogs->Directories = {folder};
        page().btnUpdateNow->click();
        QCOMPARE(tournament().WebSaveDirectory, folder);
        QVERIFY(std::filesystem::exists(std::filesystem::path(folder) / "index.html"));
        QVERIFY(std::filesystem::exists(std::filesystem::path(folder) / "orderofplay.html"));
        QVERIFY(page().memLog->toPlainText().contains("Saving index.html file"));
        // The folder is known now: no second question.
        page().btnUpdateNow->click();
        QVERIFY(sample_->Dialogs->Messages.empty());
    }
};

} // namespace mw::test

QTEST_MAIN(mw::test::WebPagePageTest)
#include "WebPagePageTest.moc"
