/*
 * A Qt Test suite that drives a sample main window through its player-import and player-email
 * features. Before each test a fresh window is built, and it is closed afterwards. Each test
 * queues answers into the scripted dialogs: files to open, date orders, or a registration to hand
 * back. It then fires a menu action or clicks widgets by object name. Finally it checks the
 * tournament's players and what the scripted dialogs recorded: messages, previews and e-mailed
 * player IDs. Mail goes to a local SMTP server whose received messages are read back.
 */
#include "SampleWindow.h"
#include "WidgetLookup.h"

#include "commands/PlayerRegistration.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "persistence/RegistrationFile.h"
#include "support/SmtpServer.h"
#include "ui/EmailPlayerDialog.h"
#include "ui/PlayerCsvImportDialog.h"
#include "ui/PlayerImportWizardDialog.h"
#include "ui/PlayersPage.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace mw::test {

namespace {

// Collects the text of every checked item in row order, so a test can compare who is ticked as a
// plain string list.
QStringList ticked(const QListWidget& list) {
    QStringList result;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->checkState() == Qt::Checked)
            result << list.item(i)->text();
    }
    return result;
}

// A header row plus two players; the second row carries only last and first name. Dee's birth date
// 03/04/1990 is ambiguous, so the date order chosen decides whether it reads as March 4 or April
// 3.
const char* const Csv =
    "LastName,FirstName,Sex,Club,Membership,Address,City,Province,Country,Postal,Birthdate,"
    "Email,Phone,Notes\n"
    "Kim,Dee,female,North,,12 High Street,New York,,,,03/04/1990\n"
    "Ode,Carl\n";

} // namespace

// Players brought in from a CSV file and from the web site's registrations, and e-mail to players: the
// window's commands reach the session, and the three dialogs show and do what they say.
class PlayerImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;

    // Returns a live reference, so sizes and players read after an action reflect what that action
    // did.
    Tournament& tournament() { return sample_->Window->CurrentTournament(); }
    ScriptedWindowDialogs& dialogs() { return *sample_->Dialogs; }

    // The player is built in a separate throwaway Tournament so the sample tournament is untouched
    // until an import runs. The file is named after the first name, so two calls with the same
    // first name write the same path.
    std::string writeRegistration(const std::string& first, const std::string& last, int32_t sex,
                                  const std::vector<RegistrationFile::Entry>& entries) {
        Tournament web;
        Player player(web);
        player.FirstName = first;
        player.LastName = last;
        player.Sex = sex;
        const std::string file = sample_->Folder.File(first + ".kvi");
        WriteFile(file, RegistrationFile::Bytes(player, entries));
        return file;
    }

private slots:
    // QtTest runs init before and cleanup after every test slot, so state such as cleared e-mails
    // or imported players never leaks between tests.
    void init() { sample_ = std::make_unique<SampleWindow>(); }
    void cleanup() { CloseSampleWindow(sample_); }

    // Each trigger takes one queued file and one queued date order, so two of each are lined up
    // for the two imports below.
    void theCsvImportShowsThePreviewThenAddsThePlayers() {
        const std::string file = sample_->Folder.File("players.csv");
        WriteFile(file, Csv);
        const size_t before = tournament().Players.size();
        // Cancelled at the preview: nothing changes.
        dialogs().FilesToOpen = {file, file};
        // An empty order stands for cancelling at the preview. The second, month-day-year, makes
        // 03/04/1990 read as March 4, as checked below.
        dialogs().CsvImportOrders = {std::nullopt, DateOrder::MonthDayYear};
        sample_->Window->Action("mnuiImportPlayerCSVFile")->trigger();
        QCOMPARE(tournament().Players.size(), before);
        // The cancelled run still recorded its preview of both data rows.
        QCOMPARE(dialogs().CsvPreviews.size(), size_t{1});
        QCOMPARE(dialogs().CsvPreviews[0].size(), size_t{2});

        sample_->Window->Action("mnuiImportPlayerCSVFile")->trigger();
        QCOMPARE(tournament().Players.size(), before + 2);
        // Imported players are appended, so the first new index is Dee, the first CSV row.
        const Player& dee = tournament().Players[before];
        QCOMPARE(dee.City, std::string("New York"));
        QCOMPARE(dee.BirthDate, DateTime::FromCalendar(1990, 3, 4));
        QCOMPARE(sample_->Window->Action("actUndoLastAction")->text(),
                 QString("Undo (Import Players CSV File)"));
    }

    void thePreviewShowsTheColumnsAsTheyWillBeRead() {
        PlayerCsvImportDialog dialog(PlayerCsvFile::ParseContents(Csv), DateOrder::DayMonthYear);
        const auto* grid = child<QTableWidget>(dialog, "grdPreview");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(6)->text(), QString("City"));
        QCOMPARE(grid->item(0, 6)->text(), QString("New York"));
        QCOMPARE(grid->item(0, 2)->text(), QString("Female"));
        QCOMPARE(grid->item(0, 10)->text(), QString("1990-04-03"));
        QCOMPARE(grid->verticalHeaderItem(1)->text(), QString("3"));
        QCOMPARE(child<QLabel>(dialog, "lblCount")->text(), QString("2 of 2 players will be imported."));
        shoot(dialog, "csv-import");
        // Another order of day and month reads the date again.
        auto* order = child<QComboBox>(dialog, "cboDateOrder");
        order->setCurrentIndex(order->findData(static_cast<int>(DateOrder::YearMonthDay)));
        QCOMPARE(dialog.Order(), DateOrder::YearMonthDay);
        QVERIFY(child<QLabel>(dialog, "lblCount")
                    ->text()
                    .startsWith("0 of 2 players will be imported.\nThe import "
                                "will stop at Line 2: the birth date"));
        QVERIFY(!child<QPushButton>(dialog, "btnImport")->isEnabled());
    }

    // A sheet split at semicolons says so; a text too long is told before the import cuts it.
    void thePreviewTellsTheSeparatorAndTheCuts() {
        const std::string longName(250, 'x');
        PlayerCsvImportDialog dialog(PlayerCsvFile::ParseContents("Kim;Dee\n" + longName + ";Carl\n"),
                                     DateOrder::DayMonthYear);
        QCOMPARE(child<QLabel>(dialog, "lblSeparator")->text(), QString("Fields separated by semicolons"));
        QCOMPARE(child<QTableWidget>(dialog, "grdPreview")->item(1, 0)->text().size(), 200);
        QCOMPARE(
            child<QLabel>(dialog, "lblCount")->text(),
            QString("2 of 2 players will be imported.\nLine 2, the player's last name: 250 characters long, "
                    "cut to 200."));
        shoot(dialog, "csv-import-semicolons");
    }

    // A file that cannot be split whole is refused before the preview: nothing changes.
    void aQuoteNeverClosedImportsNothing() {
        const std::string file = sample_->Folder.File("open-quote.csv");
        WriteFile(file, "Kim,Dee\nOde,\"Carl\nRay,Bo\n");
        const size_t before = tournament().Players.size();
        dialogs().FilesToOpen = {file};
        sample_->Window->Action("mnuiImportPlayerCSVFile")->trigger();
        QCOMPARE(tournament().Players.size(), before);
        QVERIFY(dialogs().CsvPreviews.empty());
        QCOMPARE(
            dialogs().Messages.back(),
            std::string("Error importing players files:\r\nLine 2: a quoted field starts here and is never "
                        "closed (a quote is missing)."));
    }

    // Player 1 is expected to be Daniel. His file has no entries and must be rejected as already
    // present. Zoe's file enters the mixed doubles, naming her partner in lower case, and also
    // enters event 1 with no partner.
    void theWizardReadsTheFileAndOffersThePartners() {
        Tournament& t = tournament();
        const Event& mixed =
            *t.Events.FindFirst([](const Event& e) { return e.EventType == Event::MixedDoubles; });
        const Player& daniel = *t.FindPlayer(1);
        const std::string known = writeRegistration("Daniel", "Okafor", Player::Male, {});
        const std::string zoe =
            writeRegistration("Zoe", "New", Player::Female, {{mixed.EventID, "daniel okafor"}, {1, ""}});

        PlayerImportWizardDialog wizard(t, dialogs());
        auto* next = child<QPushButton>(wizard, "btnNext");
        // Pressing Next with an empty file box only warns; a rejected file leaves the button as
        // Next so another file can be tried.
        next->click();
        QCOMPARE(dialogs().Messages.back(), std::string("Please choose the player registration file."));
        child<QLineEdit>(wizard, "edtFile")->setText(QString::fromStdString(known));
        next->click();
        QCOMPARE(dialogs().Messages.back(), std::string("Player (Daniel Okafor) is already in the system."));
        QCOMPARE(next->text(), QString("&Next >>"));

        child<QLineEdit>(wizard, "edtFile")->setText(QString::fromStdString(zoe));
        next->click();
        QCOMPARE(next->text(), QString("&Finish"));
        auto* events = child<QListWidget>(wizard, "lstEvents");
        auto* partners = child<QListWidget>(wizard, "lstPartners");
        QCOMPARE(texts(*events), QStringList({"Mens Singles", "Mixed Doubles"}));
        QVERIFY(!partners->isEnabled());
        // The partner list is enabled only once a doubles event is selected, and row 0 is always
        // the no-partner choice.
        events->setCurrentRow(1);
        QVERIFY(partners->isEnabled());
        QCOMPARE(partners->item(0)->text(), QString("No Partner"));
        // Found from the name given; a woman is offered the men.
        QCOMPARE(partners->currentItem()->text().remove('*'),
                 QString::fromStdString(t.PlayerDisplayName(daniel)));
        // Every offered partner after row 0 is looked up by the ID stored in UserRole and must be
        // male, since Zoe is female.
        for (int row = 1; row < partners->count(); ++row)
            QCOMPARE(t.FindPlayer(partners->item(row)->data(Qt::UserRole).toInt())->Sex, Player::Male);
        shoot(wizard, "registration-wizard");
        partners->setCurrentRow(0);
        next->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const auto registration = wizard.TakeRegistration();
        QVERIFY(registration);
        // Choosing "No Partner" before Finish yields partner ID 0 for the mixed event.
        QCOMPARE(registration->Partner(mixed.EventID), 0);
    }

    void theRegistrationCommandFinishesWhatTheWizardGives() {
        Tournament& t = tournament();
        const size_t before = t.Players.size();
        const std::string zoe = writeRegistration("Zoe", "New", Player::Female, {{1, ""}});
        // Replaces the wizard with a registration read straight from Zoe's file, so the command's
        // own work is tested without clicking through.
        dialogs().OnTakePlayerRegistration = [&](Tournament& tournament) {
            return std::make_unique<PlayerRegistration>(tournament, zoe);
        };
        sample_->Window->Action("actImportRegistration")->trigger();
        QCOMPARE(t.Players.size(), before + 1);
        // The new player is appended, and event 1 must now hold a team containing her.
        QVERIFY(t.FindEvent(1)->FindTeamWithPlayer(t.Players[before].PlayerID));
    }

    // Sending to all players records ID 0. The page button records the shown player's ID. After
    // that player's e-mail is cleared, a second click only warns and records nothing, leaving
    // exactly {0, shown}.
    void theEmailCommandsOpenTheWindowForAllOrOnePlayer() {
        sample_->Window->Action("actEmailAllPlayers")->trigger();
        QVERIFY(sample_->Window->ShowPageNamed("Players"));
        auto& page = *qobject_cast<PlayersPage*>(sample_->Window->CurrentPage());
        auto* email = child<QPushButton>(page, "btnEmail");
        const int32_t shown = page.ShownPlayerID();
        email->click();
        tournament().FindPlayer(shown)->Email.clear();
        email->click();
        QCOMPARE(dialogs().EmailedPlayers, std::vector<int32_t>({0, shown}));
        QCOMPARE(dialogs().Messages.back(), std::string("The players email address has not been entered"));
    }

    void theEmailWindowSendsToTheTickedPlayersAndRemembersTheServer() {
        Tournament& t = tournament();
        // A player without an e-mail is left out of the send list, hence one entry fewer than the
        // player count.
        t.FindPlayer(2)->Email.clear();
        const int32_t playerCount = static_cast<int32_t>(t.Players.size());
        SmtpServer server;
        {
            // Opened for player 3, only that player starts ticked.
            EmailPlayerDialog one(t, 3, dialogs());
            const auto* list = child<QListWidget>(one, "lstSendTo");
            QCOMPARE(list->count(), playerCount - 1);
            QCOMPARE(ticked(*list),
                     QStringList({QString::fromStdString(t.PlayerDisplayName(*t.FindPlayer(3)))}));
            child<QPushButton>(one, "btnUnselectAll")->click();
            child<QPushButton>(one, "btnSend")->click();
            QCOMPARE(dialogs().Messages.back(),
                     std::string("Please select at least one player to send this email too"));
            child<QPushButton>(one, "btnSelectAll")->click();
            QCOMPARE(ticked(*list).size(), list->count());
            // Unticking every row from 2 on leaves rows 0 and 1, so exactly two e-mails are sent.
            for (int row = 2; row < list->count(); ++row)
                list->item(row)->setCheckState(Qt::Unchecked);
            child<QLineEdit>(one, "edtSMTPServer")->setText("127.0.0.1");
            child<QSpinBox>(one, "spnPort")->setValue(server.Port());
            child<QLineEdit>(one, "edtFrom")->setText("desk@club.example.org");
            child<QLineEdit>(one, "edtSubject")->setText("Order of play");
            child<QPlainTextEdit>(one, "memBody")->setPlainText("Courts open at 9.\nBring water.");
            shoot(one, "email-players");
            child<QPushButton>(one, "btnSend")->click();
            QCOMPARE(dialogs().Messages.back(), std::string("2 emails were sent."));
            child<QPushButton>(one, "btnClose")->click();
        }
        // Read after the dialog is destroyed, once both sends have reached the local server.
        const auto messages = server.Messages();
        QCOMPARE(messages.size(), size_t{2});
        QCOMPARE(messages[0]["headers"]["Subject"].get<std::string>(), std::string("Order of play"));

        // The server, the port and the sender are kept for the tournament file.
        EmailPlayerDialog again(t, 0, dialogs());
        QCOMPARE(child<QLineEdit>(again, "edtSMTPServer")->text(), QString("127.0.0.1"));
        QCOMPARE(child<QSpinBox>(again, "spnPort")->value(), server.Port());
        QCOMPARE(child<QLineEdit>(again, "edtFrom")->text(), QString("desk@club.example.org"));
        QCOMPARE(ticked(*child<QListWidget>(again, "lstSendTo")).size(), playerCount - 1);
    }
};

} // namespace mw::test

// QTEST_MAIN generates main() to run each private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(mw::test::PlayerImportTest)
#include "PlayerImportTest.moc"
