/*
 * Drives the main window's update-check wiring through scripted dialogs, the stored settings and a
 * local HTTP server, checking the Help menu items, the start-up check and the update tool's start.
 * init clears the settings and puts a list of version 2.0 on the server and one of 1.0 beside the
 * program, so a test sees a newer list unless it changes them. window() builds the window lazily,
 * so a test can store settings before the window reads them. The tool starter is replaced by a
 * counter that also records its thread. cleanup fails the test if any dialog call had no scripted
 * answer, then destroys the window.
 */
#include "GuiTestMain.h"
#include "ScriptedWindowDialogs.h"

#include "model/ApplicationDirectory.h"
#include "publishing/UpdateList.h"
#include "support/FileBytes.h"
#include "support/HttpServer.h"
#include "support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/UpdateChecker.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QThread>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mw::test {

namespace {

// Path under the server root where the served list lies; tests also expect it, with a leading
// slash, as the fetched request path.
constexpr const char* ServedList = "KVTAutoUpdates/UpdateFile.udt";

// Only the first entry's version varies between calls, so two lists differ just by that version,
// for example "2.0" against "1.0".
std::string ListBytes(const std::string& version) {
    UpdateList list;
    list.Files = {{"matchwright", version, "", ""}, {"kvt.TDT", "3", "", ""}};
    return list.Bytes();
}

// Every setting is kept under the "Settings/" group, so SettingsValue("AutoUpdateCheck") reads
// "Settings/AutoUpdateCheck".
QString SettingsValue(const char* name) {
    return QSettings("Galewood", "kvt").value(QString("Settings/") + name).toString();
}

void SetSetting(const char* name, const QString& value) {
    QSettings("Galewood", "kvt").setValue(QString("Settings/") + name, value);
}

} // namespace

// The update check's wiring in the window: the Help menu's items and their settings, the start-up
// check against a real HTTP server, the question and the update tool's start.
class UpdateCheckerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HttpServer> server_;
    TempFolder program_;
    // Points into the dialogs the window owns, so it is valid only while window_ lives and is
    // cleared with it.
    ScriptedWindowDialogs* dialogs_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    int started_ = 0;
    bool startedOnWindowThread_ = false;

    std::filesystem::path localList() const { return program_.Path() / "UpdateFile.udt"; }

    // The window reads the settings as they are when it is first asked for.
    MainWindow& window() {
        // A window that already exists is returned as it is, so settings stored after this point
        // are not seen until window_ is reset.
        if (window_)
            return *window_;
        auto dialogs = std::make_unique<ScriptedWindowDialogs>();
        // The pointer is taken before the move hands ownership to the window.
        dialogs_ = dialogs.get();
        window_ = std::make_unique<MainWindow>(std::move(dialogs));
        window_->Updates().SetLocalListFile(localList());
        // Counts starts and notes whether the start ran on this test object's thread, the one the
        // window lives on.
        window_->Updates().SetToolStarter([this] {
            ++started_;
            startedOnWindowThread_ = QThread::currentThread() == thread();
        });
        return *window_;
    }

    // The server's list and the one beside the program, each left out when empty.
    void lists(const std::string& remote, const std::string& local) const {
        // remove does not fail on a missing file, and both files go first so an empty argument
        // leaves no list from an earlier test.
        std::filesystem::remove(server_->Root() / ServedList);
        std::filesystem::remove(localList());
        if (!remote.empty())
            WriteFile(server_->Root() / ServedList, remote);
        if (!local.empty())
            WriteFile(localList(), local);
    }

    QAction* action(const char* name) {
        QAction* found = window().Action(name);
        // Returns null unless the action exists and is one of the Help menu's items.
        return found && window().findChild<QMenu*>("mnuHelp")->actions().contains(found) ? found : nullptr;
    }

private slots:
    // One server serves the whole run, so its request log builds up across tests and tests compare
    // against a count taken first.
    void initTestCase() { server_ = std::make_unique<HttpServer>(); }
    void cleanupTestCase() { server_.reset(); }

    void init() {
        QSettings("Galewood", "kvt").clear();
        lists(ListBytes("2.0"), ListBytes("1.0"));
        started_ = 0;
        startedOnWindowThread_ = false;
    }

    void cleanup() {
        // Unexpected holds dialog calls that found no scripted answer; it is read before the reset
        // destroys the dialogs.
        if (dialogs_ && !dialogs_->Unexpected.empty())
            QFAIL(("unanswered: " + dialogs_->Unexpected.front()).c_str());
        window_.reset();
        dialogs_ = nullptr;
    }

    // The tick starts checked, each trigger flips it, and the setting is stored as "0" or "1".
    void theAutomaticCheckIsTickedAndStoredAsOneOrZero() {
        QAction* tick = action("actAutoUpdateCheck");
        QVERIFY(tick && tick->isCheckable());
        QVERIFY(tick->isChecked());
        tick->trigger();
        QVERIFY(!tick->isChecked());
        QCOMPARE(SettingsValue("AutoUpdateCheck"), QString("0"));
        tick->trigger();
        QCOMPARE(SettingsValue("AutoUpdateCheck"), QString("1"));

        SetSetting("AutoUpdateCheck", "0");
        // Dropping the window makes the next action() build a fresh one that reads the stored "0".
        window_.reset();
        QVERIFY(!action("actAutoUpdateCheck")->isChecked());
    }

    // First with the check on but no address, then with an address but the check off; neither run
    // may start a check, ask or fetch.
    void nothingIsContactedWithoutAnAddressOrWithTheCheckOff() {
        SetSetting("AutoUpdateCheck", "1");
        window().OpenAtStart();
        QVERIFY(!window().Updates().CheckStarted());
        QVERIFY(!window().Updates().CheckInBackground());
        window().Updates().CheckAndOffer();
        window_.reset();

        SetSetting("UpdateAddress", QString::fromStdString(server_->Url("")));
        SetSetting("AutoUpdateCheck", "0");
        window().OpenAtStart();
        QVERIFY(!window().Updates().CheckStarted());
        QVERIFY(!window().Updates().CheckInBackground());
        // The log covers the whole run, so this holds only because Qt Test runs slots in
        // declaration order and no earlier test fetched.
        QVERIFY(server_->Requests().empty());
        QVERIFY(dialogs_->Questions.empty());
        QCOMPARE(started_, 0);
    }

    // The address names the folder above KVTAutoUpdates; the list is fetched off the window's thread
    // and the question comes back to it.
    void theStartUpCheckAsksAndYesStartsTheTool() {
        SetSetting("UpdateAddress", QString::fromStdString(server_->Url("")));
        const size_t before = server_->Requests().size();
        // The window is built first so that dialogs_ exists and the Yes answer can be queued
        // before the check runs.
        window();
        dialogs_->YesNo.push_back(true);
        window().OpenAtStart();
        QVERIFY(window().Updates().CheckStarted());
        // QTRY_COMPARE keeps the event loop running until the background fetch's result reaches
        // the window and the tool starts, or the timeout passes.
        QTRY_COMPARE(started_, 1);
        QVERIFY(startedOnWindowThread_);
        QCOMPARE(dialogs_->Questions, std::vector<std::string>{UpdateChecker::Question});
        const std::vector<std::string> requests = server_->Requests();
        // Exactly one new request, for the list under the folder the address names.
        QCOMPARE(requests.size(), before + 1);
        QCOMPARE(requests.back(), "/" + std::string(ServedList));
    }

    // Only a newer server list with both lists present leads to the question; yes matters only
    // when asked.
    void theListsDecideWhetherToAsk_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("started");
        QTest::newRow("a newer list, Yes") << "2.0"
                                           << "1.0" << true << true << true;
        QTest::newRow("a newer list, No") << "2.0"
                                          << "1.0" << false << true << false;
        QTest::newRow("the same lists") << "1.0"
                                        << "1.0" << false << false << false;
        QTest::newRow("no list on the server") << ""
                                               << "1.0" << false << false << false;
        QTest::newRow("no list beside the program") << "2.0"
                                                    << "" << false << false << false;
    }

    // The comparison and the question run on the calling thread here.
    void theListsDecideWhetherToAsk() {
        QFETCH(QString, remote);
        QFETCH(QString, local);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(bool, started);
        const auto bytes = [](const QString& version) {
            // An empty version gives empty bytes, which lists() turns into a missing file.
            return version.isEmpty() ? std::string() : ListBytes(version.toStdString());
        };
        lists(bytes(remote), bytes(local));
        // Here the address is the list's own URL rather than the folder above it.
        SetSetting("UpdateAddress", QString::fromStdString(server_->Url(ServedList)));
        window();
        // An answer is queued only when a question is expected; an unexpected question stays
        // unanswered and cleanup fails it.
        if (asked)
            dialogs_->YesNo.push_back(yes);
        window().Updates().CheckAndOffer();
        QCOMPARE(dialogs_->Questions.size(), size_t(asked ? 1 : 0));
        QCOMPARE(started_, started ? 1 : 0);
    }

    // The menu item starts the tool at once, with no question and no request to the server.
    void checkForUpdatesNowStartsTheToolWithoutFetching() {
        SetSetting("UpdateAddress", QString::fromStdString(server_->Url("")));
        const size_t before = server_->Requests().size();
        action("actCheckForUpdates")->trigger();
        QCOMPARE(started_, 1);
        QVERIFY(dialogs_->Questions.empty());
        QCOMPARE(server_->Requests().size(), before);
    }

    // Without the tool beside the program nothing starts, and nothing is said.
    void aMissingToolFailsWithoutAMessage() {
        // Built directly rather than through window(), so the tool starter is left as the window
        // set it.
        auto dialogs = std::make_unique<ScriptedWindowDialogs>();
        dialogs_ = dialogs.get();
        window_ = std::make_unique<MainWindow>(std::move(dialogs));
        // The empty temporary folder becomes the program's folder, so no tool lies beside it; the
        // empty path set afterwards keeps it from reaching later tests.
        SetApplicationDirectory(program_.Path());
        window_->Action("actCheckForUpdates")->trigger();
        SetApplicationDirectory({});
        QVERIFY(dialogs_->Messages.empty());
        QVERIFY(dialogs_->Questions.empty());
    }

    void theUpdateAddressIsAskedForAndCheckedBeforeItIsStored() {
        QAction* edit = action("actUpdateAddress");
        QVERIFY(edit);
        // Answers are used in order: a padded https address is stored trimmed, an ftp address is
        // refused with one message, a cancel keeps the old value and an empty answer clears it.
        dialogs_->Texts = {" https://example.org/updates/ ", "ftp://example.org/", std::nullopt, ""};
        edit->trigger();
        QCOMPARE(SettingsValue("UpdateAddress"), QString("https://example.org/updates/"));
        edit->trigger();
        QCOMPARE(dialogs_->Messages.size(), size_t(1));
        QCOMPARE(SettingsValue("UpdateAddress"), QString("https://example.org/updates/"));
        edit->trigger();
        QCOMPARE(SettingsValue("UpdateAddress"), QString("https://example.org/updates/"));
        edit->trigger();
        QCOMPARE(SettingsValue("UpdateAddress"), QString());
        QCOMPARE(UpdateChecker::Address(), std::string());
    }
};

} // namespace mw::test

MW_GUI_TEST_MAIN(mw::test::UpdateCheckerTest)
#include "UpdateCheckerTest.moc"
