#include "SampleWindow.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "sharing/SharingKey.h"
#include "sharing/SharingNode.h"
#include "support/ServerProcess.h"
#include "ui/TournamentPage.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

namespace mw::test {

// Two windows of this machine share one tournament: the one serving and a client of it.
class SharingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> server_;
    std::unique_ptr<SampleWindow> client_;

    MainWindow& server() { return *server_->Window; }
    MainWindow& client() { return *client_->Window; }

    // The client connects to the server's port; true once it holds the server's tournament.
    bool connectClient(const std::string& passphrase = "") {
        client_->Dialogs->ConnectTargets = {
            ConnectTarget{"127.0.0.1", server().Sharing().Port(), passphrase}};
        client().Action("actConnect")->trigger();
        return QTest::qWaitFor([&] { return client().CurrentTournament().FileName == "Server"; }, 10000);
    }

private slots:
    void init() {
        server_ = std::make_unique<SampleWindow>();
        server().SetSharingListenAddress("127.0.0.1");
        server().SetServerPort(ServerProcess::FreePort());
        client_ = std::make_unique<SampleWindow>();
    }

    void cleanup() {
        CloseSampleWindow(client_);
        CloseSampleWindow(server_);
    }

    void aChangeInOneWindowAppearsInTheOther() {
        QCOMPARE(server().Sharing().CurrentState(), SharingNode::State::Serving);
        server().CurrentTournament().Name = "Galewood Open";
        QVERIFY(connectClient());
        QCOMPARE(client().CurrentTournament().Name, std::string("Galewood Open"));
        QCOMPARE(client().CurrentFileName(), std::string());
        QVERIFY(QTest::qWaitFor([&] { return server().Sharing().ClientCount() == 1; }, 5000));
        // Undo would take back the other window's work too.
        QVERIFY(!client().Action("actUndoLastAction")->isEnabled());
        QVERIFY(client().Action("actDisconnect")->isEnabled());

        QVERIFY(client().ShowPageNamed("Tournament"));
        auto* name = client().CurrentPage()->findChild<QLineEdit*>("edtName");
        QVERIFY(name);
        name->clear();
        QTest::keyClicks(name, "Riverside Open");
        QTest::keyClick(name, Qt::Key_Tab);
        QVERIFY(QTest::qWaitFor([&] { return server().CurrentTournament().Name == "Riverside Open"; }, 5000));

        // Force refresh sends the whole tournament back.
        server().CurrentTournament().Name = "Forced";
        server().Action("actForceUpdate")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return client().CurrentTournament().Name == "Forced"; }, 5000));

        client().Action("actDisconnect")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return server().Sharing().ClientCount() == 0; }, 5000));
        QCOMPARE(client().Sharing().CurrentState(), SharingNode::State::Serving);
    }

    void aPassphraseSetOnTheTournamentPageGuardsTheServer() {
        QVERIFY(server().ShowPageNamed("Tournament"));
        QWidget& page = *server().CurrentPage();
        auto* passphrase = page.findChild<QLineEdit*>("edtSharingPassphrase");
        QVERIFY(passphrase);
        QTest::keyClicks(passphrase, "net posts");
        page.findChild<QPushButton*>("btnSetSharingPassphrase")->click();
        QVERIFY(passphrase->text().isEmpty());
        const std::string verifier = server().CurrentTournament().SharingVerifier;
        QVERIFY(SharingKey::FromVerifier(verifier).has_value());
        QVERIFY(verifier.find("net posts") == std::string::npos);
        QCOMPARE(page.findChild<QLabel*>("lblSharing")->text(),
                 QString("Other machines may connect with the passphrase set."));

        client_->Dialogs->ConnectTargets = {ConnectTarget{"127.0.0.1", server().Sharing().Port(), "wrong"}};
        client().Action("actConnect")->trigger();
        QVERIFY(QTest::qWaitFor(
            [&] { return client().Sharing().CurrentState() == SharingNode::State::Serving; }, 10000));
        QVERIFY(client().CurrentTournament().FileName != "Server");
        QVERIFY(connectClient("net posts"));
    }

    void whatArrivesUnderAnOpenDialogWaitsForIt() {
        QVERIFY(connectClient());
        QDialog dialog(&client());
        bool heldBack = false;
        QTimer::singleShot(0, &dialog, [&] {
            server().CurrentTournament().Name = "Changed Meanwhile";
            server().Action("actForceUpdate")->trigger();
            QTest::qWait(500);
            heldBack = client().CurrentTournament().Name != "Changed Meanwhile";
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(heldBack);
        QVERIFY(
            QTest::qWaitFor([&] { return client().CurrentTournament().Name == "Changed Meanwhile"; }, 5000));
    }

    // Walk-ins registered at two windows at the same moment, through a server on its own: each window numbers
    // its new player with the same next number, and every workstation ends with both players, once each.
    void twoWindowsAddingAPlayerAtOnceThroughAServerKeepBoth() {
        TempFolder folder;
        const std::string file = folder.File("shared.kvt");
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        const int port = ServerProcess::FreePort();
        auto serve = std::make_unique<ServerProcess>(
            std::vector<std::string>{MW_CLI_PROGRAM, "serve", file, "--port", std::to_string(port)},
            folder.Path() / "serve.log", port);
        for (SampleWindow* desk : {server_.get(), client_.get()}) {
            desk->Dialogs->ConnectTargets = {ConnectTarget{"127.0.0.1", port, ""}};
            desk->Window->Action("actConnect")->trigger();
            QVERIFY(QTest::qWaitFor([&] { return desk->Window->CurrentTournament().FileName == "Server"; },
                                    10000));
            QVERIFY(desk->Window->ShowPageNamed("Players"));
        }
        const size_t before = server().CurrentTournament().Players.size();
        // Both new players are made and named before either window hears of the other's.
        const std::pair<SampleWindow*, const char*> walkIns[] = {{server_.get(), "Dora"},
                                                                 {client_.get(), "Evan"}};
        for (const auto& [desk, name] : walkIns) {
            QWidget& page = *desk->Window->CurrentPage();
            page.findChild<QPushButton*>("btnNewPlayer")->click();
            QTest::keyClicks(page.findChild<QLineEdit*>("edtFirstName"), name);
            QTest::keyClicks(page.findChild<QLineEdit*>("edtLastName"), "Walk-in");
        }
        const auto holdsBoth = [&](const Tournament& t) {
            const auto once = [&](const std::string& first) {
                return std::count_if(t.Players.begin(), t.Players.end(), [&](const Player& p) {
                           return p.FirstName == first && p.LastName == "Walk-in";
                       }) == 1;
            };
            return t.Players.size() == before + 2 && once("Dora") && once("Evan");
        };
        QVERIFY(QTest::qWaitFor(
            [&] {
                return holdsBoth(server().CurrentTournament()) && holdsBoth(client().CurrentTournament());
            },
            10000));
        // Both windows took the same next number: the server gave the second player another.
        QVERIFY(serve->Log().find("Numbered the player") != std::string::npos);
        serve.reset();
        Tournament saved;
        LoadFromFile(saved, file);
        QVERIFY(holdsBoth(saved));
        std::set<int32_t> numbers;
        for (const Player& player : saved.Players)
            QVERIFY(numbers.insert(player.PlayerID).second);
    }

    void connectingWhileServingClientsIsRefused() {
        QVERIFY(connectClient());
        QVERIFY(QTest::qWaitFor([&] { return server().Sharing().ClientCount() == 1; }, 5000));
        server().Action("actConnect")->trigger();
        QCOMPARE(
            server_->Dialogs->Messages.back(),
            std::string("Clients already connected to you, please disconnect them before trying to connect"));
    }
};

} // namespace mw::test

QTEST_MAIN(mw::test::SharingTest)
#include "SharingTest.moc"
