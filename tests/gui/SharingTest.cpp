#include "SampleWindow.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "sharing/SharingKey.h"
#include "sharing/SharingNode.h"
#include "support/ServerProcess.h"
#include "ui/PlayersPage.h"
#include "ui/TournamentPage.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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
        return QTest::qWaitFor([&] { return client().Sharing().OnServer(); }, 10000);
    }

    static PlayersPage& playersPage(MainWindow& desk) {
        if (!dynamic_cast<PlayersPage*>(desk.CurrentPage()))
            desk.ShowPageNamed("Players");
        return *dynamic_cast<PlayersPage*>(desk.CurrentPage());
    }

    static QLineEdit& field(MainWindow& desk, const char* name) {
        return *playersPage(desk).findChild<QLineEdit*>(name);
    }

    // A walk-in registered at the desk's Players page as an organiser does it: New, the names, Enter.
    static void addWalkIn(MainWindow& desk, const QString& first, const QString& last) {
        playersPage(desk).findChild<QPushButton*>("btnNewPlayer")->click();
        QTest::keyClicks(&field(desk, "edtFirstName"), first);
        QTest::keyClicks(&field(desk, "edtLastName"), last);
        QTest::keyClick(&field(desk, "edtLastName"), Qt::Key_Return);
    }

    static int countNamed(const Tournament& t, const std::string& first, const std::string& last) {
        return static_cast<int>(std::count_if(t.Players.begin(), t.Players.end(), [&](const Player& p) {
            return p.FirstName == first && p.LastName == last;
        }));
    }

    static bool numbersUnique(const Tournament& t) {
        std::set<int32_t> numbers;
        return std::all_of(t.Players.begin(), t.Players.end(),
                           [&](const Player& p) { return numbers.insert(p.PlayerID).second; });
    }

    static QString mark(MainWindow& desk) { return desk.findChild<QLabel*>("sbarSharing")->text(); }

private slots:
    void init() {
        server_ = std::make_unique<SampleWindow>();
        server().SetSharingListenAddress("127.0.0.1");
        server().SetServerPort(ServerProcess::FreePort());
        client_ = std::make_unique<SampleWindow>();
        // Each window serves on a port of its own, as two machines would.
        client().SetServerPort(ServerProcess::FreePort());
    }

    void cleanup() {
        CloseSampleWindow(client_);
        if (server_)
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
        // Nothing goes out letter by letter: the name goes when its edit ends.
        QTest::qWait(300);
        QVERIFY(server().CurrentTournament().Name != "Riverside Open");
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return server().CurrentTournament().Name == "Riverside Open"; }, 5000));
        // The desk shows which server it works on.
        const std::string where = "127.0.0.1 port " + std::to_string(server().Sharing().Port());
        QVERIFY(client().windowTitle().contains(QString::fromStdString(where)));
        QCOMPARE(mark(client()), QString::fromStdString("Connected to " + where));

        // Only the serving desk may force a refresh: a client's copy would stand for every desk's work.
        QVERIFY(!client().Action("actForceUpdate")->isEnabled());
        QVERIFY(server().Action("actForceUpdate")->isEnabled());
        server().CurrentTournament().Name = "Forced";
        server().Action("actForceUpdate")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return client().CurrentTournament().Name == "Forced"; }, 5000));

        // After Disconnect the desk holds a copy: it says so, offers to save it, and shares it with nobody.
        client_->Dialogs->YesNo = {false};
        client().Action("actDisconnect")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return server().Sharing().ClientCount() == 0; }, 5000));
        QCOMPARE(client().Sharing().CurrentState(), SharingNode::State::Serving);
        QVERIFY(client().Sharing().LoopbackOnly());
        QVERIFY(client_->Dialogs->Questions.back().find("a copy of the shared tournament") !=
                std::string::npos);
        QVERIFY(mark(client()).startsWith("Not connected: a copy of the tournament on"));
        QVERIFY(client().windowTitle().contains("not shared"));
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
        QVERIFY(QTest::qWaitFor([&] { return !client_->Dialogs->Messages.empty(); }, 10000));
        QVERIFY(client_->Dialogs->Messages.back().find("The server refused the sharing passphrase") !=
                std::string::npos);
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
        for (const auto& [desk, name] : walkIns)
            addWalkIn(*desk->Window, name, "Walk-in");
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

    // Walk-ins at both windows, seconds apart and then at the same moment: every player ends on both desks
    // once, under numbers of their own, and each desk's page shows its own new player.
    void newPlayersAtTwoDesksEndOnBothWithNumbersOfTheirOwn() {
        QVERIFY(connectClient());
        const size_t before = server().CurrentTournament().Players.size();
        const auto everywhere = [&](const char* first, const char* last) {
            return QTest::qWaitFor(
                [&] {
                    return countNamed(server().CurrentTournament(), first, last) == 1 &&
                           countNamed(client().CurrentTournament(), first, last) == 1;
                },
                10000);
        };
        addWalkIn(server(), "Dora", "First");
        QVERIFY(everywhere("Dora", "First"));
        QTest::qWait(1000);
        addWalkIn(client(), "Evan", "Later");
        QVERIFY(everywhere("Evan", "Later"));

        // Both take the same next number before either hears of the other.
        addWalkIn(server(), "Gina", "AtOnce");
        addWalkIn(client(), "Hugo", "AtOnce");
        QVERIFY(everywhere("Gina", "AtOnce"));
        QVERIFY(everywhere("Hugo", "AtOnce"));
        for (MainWindow* desk : {&server(), &client()}) {
            const Tournament& t = desk->CurrentTournament();
            QCOMPARE(t.Players.size(), before + 4);
            QVERIFY(numbersUnique(t));
            QCOMPARE(playersPage(*desk).findChild<QListView*>("lstPlayers")->model()->rowCount(),
                     static_cast<int>(t.Players.size()));
        }
        // The client's page followed its player to the number the server gave it.
        const Player* shown = client().CurrentTournament().FindPlayer(playersPage(client()).ShownPlayerID());
        QVERIFY(shown && shown->FirstName == "Hugo");
        QCOMPARE(field(client(), "edtFirstName").text(), QString("Hugo"));
        QCOMPARE(server().CurrentTournament().FindPlayer(shown->PlayerID)->FirstName, std::string("Hugo"));
    }

    // Letters typed at one desk never mix with another desk's: a field being typed in keeps what is typed
    // until it is left; then another desk's earlier change of it stands and the desk is told.
    void aFieldBeingTypedInIsNotOverwritten() {
        QVERIFY(connectClient());
        const int32_t id = server().CurrentTournament().Players[0].PlayerID;
        playersPage(server()).ShowPlayer(id);
        playersPage(client()).ShowPlayer(id);
        QLineEdit& clientLast = field(client(), "edtLastName");
        clientLast.selectAll();
        QTest::keyClicks(&clientLast, "Rillpon");
        QLineEdit& serverLast = field(server(), "edtLastName");
        serverLast.selectAll();
        QTest::keyClicks(&serverLast, "Hullpon");
        QTest::keyClick(&serverLast, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor(
            [&] { return client().CurrentTournament().FindPlayer(id)->LastName == "Hullpon"; }, 5000));
        QCOMPARE(clientLast.text(), QString("Rillpon"));
        QTest::keyClick(&clientLast, Qt::Key_Return);
        QCOMPARE(clientLast.text(), QString("Hullpon"));
        QVERIFY(client().findChild<QLabel*>("sbarPanel1")->text().contains("\"Rillpon\" was not kept"));

        // Another field of the same player, typed meanwhile, is kept beside the other desk's change.
        QLineEdit& clientCity = field(client(), "edtCity");
        clientCity.selectAll();
        QTest::keyClicks(&clientCity, "Dunedin");
        QLineEdit& serverClub = field(server(), "edtClub");
        serverClub.selectAll();
        QTest::keyClicks(&serverClub, "Harbour");
        QTest::keyClick(&serverClub, Qt::Key_Return);
        QTest::keyClick(&clientCity, Qt::Key_Return);
        for (MainWindow* desk : {&server(), &client()}) {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const Player& p = *desk->CurrentTournament().FindPlayer(id);
                    return p.LastName == "Hullpon" && p.City == "Dunedin" && p.Club == "Harbour";
                },
                5000));
        }

        // The player typed in is deleted at the other desk: the typing is dropped, never stored into the
        // player the page shows instead.
        addWalkIn(server(), "Zed", "Gone");
        QVERIFY(QTest::qWaitFor([&] { return countNamed(client().CurrentTournament(), "Zed", "Gone") == 1; },
                                5000));
        const auto zed = std::find_if(client().CurrentTournament().Players.begin(),
                                      client().CurrentTournament().Players.end(),
                                      [](const Player& p) { return p.FirstName == "Zed"; });
        playersPage(client()).ShowPlayer(zed->PlayerID);
        clientCity.selectAll();
        QTest::keyClicks(&clientCity, "Nowhere");
        server_->Dialogs->YesNo = {true};
        playersPage(server()).findChild<QPushButton*>("btnDeletePlayer")->click();
        QVERIFY(QTest::qWaitFor([&] { return countNamed(client().CurrentTournament(), "Zed", "Gone") == 0; },
                                5000));
        QTest::keyClick(&clientCity, Qt::Key_Return);
        QTest::qWait(300);
        for (MainWindow* desk : {&server(), &client()}) {
            const Tournament& t = desk->CurrentTournament();
            QVERIFY(std::none_of(t.Players.begin(), t.Players.end(),
                                 [](const Player& p) { return p.City == "Nowhere"; }));
        }
        QVERIFY(client()
                    .findChild<QLabel*>("sbarPanel1")
                    ->text()
                    .contains("\"Nowhere\" typed in City was not kept"));
    }

    // Every failed connect says why and leaves the desk as it was; a lost connection cannot be missed.
    void failedAndLostConnectionsAreShownWithTheirReasons() {
        QVERIFY(server().ShowPageNamed("Tournament"));
        const std::string file = client().CurrentFileName();
        const QString title = client().windowTitle();
        const struct {
            int Port;
            std::string Passphrase;
            const char* Reason;
        } failures[] = {
            {ServerProcess::FreePort(), "", "Nothing is listening on that port"},
            {server().Sharing().Port(), "wrong", "The server does not share with a passphrase"},
        };
        for (const auto& failure : failures) {
            client_->Dialogs->ConnectTargets = {ConnectTarget{"127.0.0.1", failure.Port, failure.Passphrase}};
            client().Action("actConnect")->trigger();
            const size_t shown = client_->Dialogs->Messages.size();
            QVERIFY(QTest::qWaitFor([&] { return client_->Dialogs->Messages.size() > shown; }, 10000));
            const std::string& message = client_->Dialogs->Messages.back();
            QVERIFY2(message.find("Could not connect to 127.0.0.1 port " + std::to_string(failure.Port)) == 0,
                     message.c_str());
            QVERIFY2(message.find(failure.Reason) != std::string::npos, message.c_str());
            // Nothing of the desk changed: its file, its title, its own server.
            QCOMPARE(client().CurrentFileName(), file);
            QCOMPARE(client().windowTitle(), title);
            QCOMPARE(client().Sharing().CurrentState(), SharingNode::State::Serving);
        }

        // A passphrase set at the server drops every desk; each is told, and holds a copy from then on.
        QVERIFY(connectClient());
        client_->Dialogs->YesNo = {false};
        auto* passphrase = server().CurrentPage()->findChild<QLineEdit*>("edtSharingPassphrase");
        QTest::keyClicks(passphrase, "net posts");
        server().CurrentPage()->findChild<QPushButton*>("btnSetSharingPassphrase")->click();
        QVERIFY(QTest::qWaitFor([&] { return !client().Sharing().OnServer(); }, 5000));
        QVERIFY(client_->Dialogs->Questions.back().find("The connection to the server 127.0.0.1 port") == 0);
        QVERIFY(mark(client()).startsWith("Not connected"));
        QVERIFY(client().Sharing().LoopbackOnly());

        // A wrong passphrase is named as such.
        client_->Dialogs->ConnectTargets = {
            ConnectTarget{"127.0.0.1", server().Sharing().Port(), "net post"}};
        client().Action("actConnect")->trigger();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return client_->Dialogs->Messages.back().find("The server refused the sharing passphrase") !=
                       std::string::npos;
            },
            10000));

        // Reconnecting would replace what was changed offline: the desk offers to save it first.
        QVERIFY(client().ShowPageNamed("Tournament"));
        auto* name = client().CurrentPage()->findChild<QLineEdit*>("edtName");
        name->selectAll();
        QTest::keyClicks(name, "Offline Open");
        QTest::keyClick(name, Qt::Key_Return);
        const std::string copy = client_->Folder.File("offline.kvt");
        client_->Dialogs->YesNoCancel = {WindowDialogs::Answer::Yes};
        client_->Dialogs->FilesToSave = {copy};
        QVERIFY(connectClient("net posts"));
        QVERIFY(client_->Dialogs->Questions.back().find("changes made here since the desk left the server") !=
                std::string::npos);
        Tournament saved;
        LoadFromFile(saved, copy);
        QCOMPARE(saved.Name, std::string("Offline Open"));

        // The server quitting is shown too.
        client_->Dialogs->YesNo = {false};
        CloseSampleWindow(server_);
        QVERIFY(QTest::qWaitFor([&] { return !client().Sharing().OnServer(); }, 5000));
        QVERIFY(client_->Dialogs->Questions.back().find("was lost") != std::string::npos);
        QVERIFY(mark(client()).startsWith("Not connected"));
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
