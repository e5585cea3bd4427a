/*
 * Drives dialogs directly, without the main window: security options, seeding (auto rank),
 * progress, load errors, template selection, the cost wizard, and the date and time fields.
 * Widgets are found by object name with child<>. Questions and messages go to ScriptedPrompts or
 * ScriptedWindowDialogs, which record them and supply scripted answers, so the tests can compare
 * the exact text shown. The auto rank tests share AutoRankFixture and a scripted random source, so
 * the order of the unranked teams is fixed.
 */
#include "DialogsTest.h"
#include "GuiTestMain.h"

#include "ScriptedWindowDialogs.h"
#include "WidgetLookup.h"

#include "commands/CostEditing.h"
#include "generation/GenerateTemplateLibrary.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/ScriptedPrompts.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/CostWizardDialog.h"
#include "ui/LoadErrorDialog.h"
#include "ui/PageWidgets.h"
#include "ui/ProgressDialog.h"
#include "ui/SecurityDialog.h"
#include "ui/SeedingDialog.h"
#include "ui/TemplateSelectorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace mw;
using namespace mw::test;

namespace {

// Finds the named push button under the parent and clicks it with QTest, so the button's clicked
// signal runs as it does for a real click.
void click(const QWidget& parent, const QString& button) {
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
}

// Hands out the given numbers over and over, so the random order of the unranked teams is known.
AutoRankList::RandomSource scripted(std::vector<uint32_t> values) {
    // next lives inside the mutable lambda and wraps with modulo. For {40, 10, 30, 20}, the fifth
    // call returns 40 again. A copy of the source carries its own copy of next.
    return
        [values = std::move(values), next = size_t{0}]() mutable { return values[next++ % values.size()]; };
}

using TeamRanks = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Triples of TeamID, Rank and AutoRank in event order, so a before and after comparison catches
// any change in either rank.
TeamRanks ranksOf(const Event& event) {
    TeamRanks ranks;
    for (const Team& team : event.Teams)
        ranks.emplace_back(team.TeamID, team.Rank, team.AutoRank);
    return ranks;
}

} // namespace

// The stored password is set only so the dialog shows its "has a password" note.
void DialogsTest::securityRefusesMismatchedPasswordsAndBringsSetupToTheFront() {
    Tournament t;
    t.Security.SetPassword("secret");
    ScriptedPrompts prompts;
    SecurityDialog dialog(t.Security, prompts);
    dialog.show();
    // The stored password is a hash, so nothing is shown in the fields.
    QVERIFY(child<QLineEdit>(dialog, "edtPassword")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(dialog, "edtPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(child<QLineEdit>(dialog, "edtConfirmPassword")->text().isEmpty());
    QVERIFY(child<QLabel>(dialog, "lblPasswordNote")->text().contains("has a password"));

    auto* tabs = child<QTabWidget>(dialog, "tabs");
    QTest::keyClicks(child<QLineEdit>(dialog, "edtPassword"), "court1");
    QTest::keyClicks(child<QLineEdit>(dialog, "edtConfirmPassword"), "court2");
    // Another page is shown before OK, so the check that the dialog returns to Setup means
    // something.
    tabs->setCurrentIndex(5);
    click(dialog, "btnOK");

    QCOMPARE(prompts.Messages,
             std::vector<std::string>{
                 "Please make sure that the password you enter matches the conformation password"});
    // The mismatch leaves the dialog open and not accepted, with the Setup tab and the first page
    // row current.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Setup"));
    QCOMPARE(child<QListWidget>(dialog, "lstPages")->currentRow(), 0);

    // With matching fields, OK accepts and closes, and no second message is added.
    child<QLineEdit>(dialog, "edtConfirmPassword")->setText("court1");
    click(dialog, "btnOK");
    QCOMPARE(prompts.Messages.size(), size_t{1});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

// stored is the password before the dialog opens, typed goes into both password fields, clearFirst
// presses Clear Password first, expected is the password afterwards, and stillEntered says whether
// EnteredPassword is kept.
void DialogsTest::securityApplyToWritesThePassword_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stillEntered");

    QTest::newRow("empty fields keep the password") << "old"
                                                    << "" << false << "old" << true;
    QTest::newRow("a typed password replaces it") << "old"
                                                  << "new" << false << "new" << false;
    QTest::newRow("a first password") << ""
                                      << "new" << false << "new" << false;
    QTest::newRow("Clear Password removes it") << "old"
                                               << "" << true << "" << false;
    QTest::newRow("typed after Clear Password wins") << "old"
                                                     << "new" << true << "new" << false;
}

void DialogsTest::securityApplyToWritesThePassword() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, clearFirst);
    QFETCH(QString, expected);
    QFETCH(bool, stillEntered);

    Tournament t;
    Security& security = t.Security;
    security.SetPassword(stored.toStdString());
    // Marks the stored password as already entered, so the test can see whether ApplyTo clears
    // that state.
    security.EnteredPassword = security.Password;
    const std::string storedHash = security.Password;
    ScriptedPrompts prompts;
    SecurityDialog dialog(security, prompts);
    dialog.show();
    if (clearFirst)
        click(dialog, "btnClearPassword");
    child<QLineEdit>(dialog, "edtPassword")->setText(typed);
    child<QLineEdit>(dialog, "edtConfirmPassword")->setText(typed);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.ApplyTo(security);

    // An empty expected password means no password at all. Otherwise it must match and be kept as
    // a hash.
    QCOMPARE(security.HasPassword(), !expected.isEmpty());
    QVERIFY(security.PasswordMatches(expected.toStdString()));
    if (!expected.isEmpty())
        QVERIFY(Security::IsPasswordHash(security.Password));
    // When the fields are left empty, the stored hash is kept exactly as it was rather than set
    // again.
    if (stillEntered)
        QCOMPARE(security.Password, storedHash);
    QCOMPARE(security.EnteredPassword.empty(), !stillEntered);
    QVERIFY(prompts.Messages.empty());
}

// Every third right starts on and then every second right is written, so the pattern read in and
// the pattern written out differ. For example, right 3 goes from on to off and right 2 goes from
// off to on.
void DialogsTest::securityShowsAndWritesEveryFlag() {
    Tournament t;
    Security& security = t.Security;
    security.SecurityOn = 1;
    security.TimeOut = 15;
    security.PassRequiredOnTimeOut = 0;
    security.PassOnLoad = 1;
    const auto& rights = Security::Rights();
    for (size_t i = 0; i < rights.size(); ++i)
        security.*rights[i].Field = i % 3 == 0 ? 1 : 0;

    ScriptedPrompts prompts;
    SecurityDialog dialog(security, prompts);
    auto* securityEnabled = child<QCheckBox>(dialog, "chkSecurityEnabled");
    auto* timeOut = child<QSpinBox>(dialog, "edtTimeOut");
    auto* always = child<QCheckBox>(dialog, "chkPassRequiredOnTimeOut");
    auto* onLoad = child<QCheckBox>(dialog, "chkPassOnLoad");
    QVERIFY(securityEnabled->isChecked());
    QCOMPARE(timeOut->value(), 15);
    QVERIFY(!always->isChecked());
    QVERIFY(onLoad->isChecked());
    for (size_t i = 0; i < rights.size(); ++i)
        QCOMPARE(child<QCheckBox>(dialog, rights[i].Name)->isChecked(), i % 3 == 0);

    securityEnabled->setChecked(false);
    timeOut->setValue(1440);
    always->setChecked(true);
    onLoad->setChecked(false);
    for (size_t i = 0; i < rights.size(); ++i)
        child<QCheckBox>(dialog, rights[i].Name)->setChecked(i % 2 == 0);
    dialog.ApplyTo(security);

    QCOMPARE(security.SecurityOn, 0);
    QCOMPARE(security.TimeOut, 1440);
    QCOMPARE(security.PassRequiredOnTimeOut, 1);
    QCOMPARE(security.PassOnLoad, 0);
    for (size_t i = 0; i < rights.size(); ++i)
        QCOMPARE(security.*rights[i].Field, i % 2 == 0 ? 1 : 0);
}

void DialogsTest::securityPutsEachRightOnItsPage() {
    // The page each right's check box must sit on, keyed by the right's Name. at() below throws
    // for any right left out of this map.
    const std::map<std::string, QString> expectedPage = {
        {"TournamentTab", "Tournament"},
        {"CostsTab", "Costs"},
        {"CostAdd", "Costs"},
        {"CostDelete", "Costs"},
        {"CostWizard", "Costs"},
        {"VenueTab", "Venues"},
        {"VenueNew", "Venues"},
        {"VenueDelete", "Venues"},
        {"CourtNew", "Venues"},
        {"CourtDelete", "Venues"},
        {"EventsTab", "Events"},
        {"EventNew", "Events"},
        {"EventDelete", "Events"},
        {"DrawNew", "Events"},
        {"DrawDelete", "Events"},
        {"PlayersTab", "Players"},
        {"PlayerNew", "Players"},
        {"PlayerDelete", "Players"},
        {"AvailabilityTab", "Availability"},
        {"TeamsTab", "Teams"},
        {"DrawTab", "Draws"},
        {"GenerateDraws", "Draws"},
        {"DrawSetWinner", "Draws"},
        {"AutoScheduleTab", "Auto Scheduler"},
        {"GenerateSchedule", "Auto Scheduler"},
        {"SchedulerTab", "Scheduler"},
        {"SchedulerSetWinner", "Scheduler"},
        {"SchedulerAssignMatch", "Scheduler"},
        {"SchedulerRemoveMatch", "Scheduler"},
        {"CheckInTab", "Check In"},
        {"CheckInCheckedIn", "Check In"},
        {"CheckInPaid", "Check In"},
        {"CheckInPrize", "Check In"},
        {"WebPageTab", "Web Page"},
        {"WebPageLocal", "Web Page"},
        {"WebPageRemote", "Web Page"},
    };
    Tournament t;
    ScriptedPrompts prompts;
    SecurityDialog dialog(t.Security, prompts);
    auto* tabs = child<QTabWidget>(dialog, "tabs");

    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->tabText(i);
    QCOMPARE(pages,
             QStringList({"Setup", "Tournament", "Costs", "Venues", "Events", "Players", "Availability",
                          "Teams", "Draws", "Auto Scheduler", "Scheduler", "Check In", "Web Page"}));
    QCOMPARE(texts(*child<QListWidget>(dialog, "lstPages")), pages);

    for (const Security::Right& right : Security::Rights()) {
        auto* box = child<QCheckBox>(dialog, right.Name);
        QCOMPARE(box->text(), QString(right.Caption));
        int page = -1;
        // The page is the first tab whose widget contains the box, and -1 fails the check with the
        // right's name.
        for (int i = 0; i < tabs->count() && page < 0; ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                page = i;
        }
        QVERIFY2(page >= 0, right.Name);
        QCOMPARE(tabs->tabText(page), expectedPage.at(right.Name));
    }

    dialog.resize(dialog.sizeHint());
    shoot(dialog, "security-setup");
    // Index 3 is the Venues page in the order checked above.
    tabs->setCurrentIndex(3);
    shoot(dialog, "security-venues");
}

class AutoRankFixture {
public:
    // The template table holds placements for 4 and 8 teams. Of the six teams, R1 and R2 are
    // ranked 1 and 2, and Ua to Ud are unranked with rank 0. ids maps each name to the TeamID it
    // was given.
    AutoRankFixture() {
        t.TemplateTable = {{4, {1, 4, 3, 2}}, {8, {1, 8, 5, 4, 3, 6, 7, 2}}};
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        for (const auto& [name, rank] : std::vector<std::pair<std::string, int32_t>>{
                 {"Ua", 0}, {"R2", 2}, {"Ub", 0}, {"R1", 1}, {"Uc", 0}, {"Ud", 0}})
            ids[name] = event.AddTeam(rank, t.AddPlayer(name, "Lee").PlayerID, 0).TeamID;
    }

    // The unranked teams draw 40, 10, 30, 20 in event order: Ub Ud Uc Ua.
    static AutoRankList::RandomSource random() { return scripted({40, 10, 30, 20}); }

    const Team& team(const std::string& name) const { return *event.FindTeam(ids.at(name)); }

    // t is declared before event, so it is constructed first and AddEvent in event's initializer
    // runs on a finished tournament.
    Tournament t;
    Event& event = t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
    std::map<std::string, int32_t> ids;
};

void DialogsTest::autoRankMovesShowInTheListsAndOkWritesTheRanks() {
    AutoRankFixture f;
    SeedingDialog dialog(f.event, nullptr, AutoRankFixture::random());
    auto* ranked = child<QListWidget>(dialog, "lstRanked");
    auto* teams = child<QListWidget>(dialog, "lstTeams");
    auto* preview = child<QListWidget>(dialog, "lstPlayerMatchUps");
    QCOMPARE(dialog.windowTitle(), QString("Rankings - Open Singles"));
    // Ranked teams show their rank in brackets, and the unranked list is in the scripted random
    // order.
    QCOMPARE(texts(*ranked), QStringList({"R1 Lee (1)", "R2 Lee (2)"}));
    QCOMPARE(texts(*teams), QStringList({"Ub Lee", "Ud Lee", "Uc Lee", "Ua Lee"}));
    const QStringList previewBefore = texts(*preview);
    QCOMPARE(previewBefore.size(), 4);
    shoot(dialog, "autorank");

    // Row 2 of the unranked list is Uc. Moving it to the ranked list gives it the next rank, 3,
    // and makes it current there.
    teams->setCurrentRow(2);
    click(dialog, "btnMoveToRanked");
    QCOMPARE(texts(*ranked), QStringList({"R1 Lee (1)", "R2 Lee (2)", "Uc Lee (3)"}));
    QCOMPARE(ranked->currentItem()->text(), QString("Uc Lee (3)"));
    QCOMPARE(texts(*teams), QStringList({"Ub Lee", "Ud Lee", "Ua Lee"}));
    QVERIFY(texts(*preview) != previewBefore);

    // Moving Uc up swaps it with R2, and the ranks are renumbered by position: Uc becomes 2 and R2
    // becomes 3.
    click(dialog, "btnRankedMoveUp");
    QCOMPARE(texts(*ranked), QStringList({"R1 Lee (1)", "Uc Lee (2)", "R2 Lee (3)"}));
    QCOMPARE(ranked->currentItem()->text(), QString("Uc Lee (2)"));

    ranked->setCurrentRow(0);
    // Sending R1 back leaves Uc and R2 ranked 1 and 2, and R1 becomes current in the unranked
    // list.
    click(dialog, "btnMoveToAutoRank");
    QCOMPARE(texts(*ranked), QStringList({"Uc Lee (1)", "R2 Lee (2)"}));
    QCOMPARE(teams->currentItem()->text(), QString("R1 Lee"));

    teams->setCurrentRow(teams->count() - 1);
    const QString last = teams->currentItem()->text();
    click(dialog, "btnMoveDown"); // already last: nothing moves
    QCOMPARE(teams->currentItem()->text(), last);
    // Move Up on the last row moves that team one row up and keeps it current.
    click(dialog, "btnMoveUp");
    QCOMPARE(teams->currentRow(), teams->count() - 2);
    QCOMPARE(teams->currentItem()->text(), last);
    QStringList previewLines;
    for (const std::string& line : dialog.List().PreviewLines())
        previewLines << QString::fromStdString(line);
    // The preview list shows exactly the lines the dialog's list object produces.
    QCOMPARE(texts(*preview), previewLines);

    click(dialog, "btnOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // OK writes Rank from the ranked list only, so R1 is back to 0. AutoRank gives each of the six
    // teams a distinct value from 1 to 6.
    QCOMPARE(f.team("Uc").Rank, 1);
    QCOMPARE(f.team("Uc").AutoRank, 1);
    QCOMPARE(f.team("R2").Rank, 2);
    QCOMPARE(f.team("R2").AutoRank, 2);
    QCOMPARE(f.team("R1").Rank, 0);
    std::vector<int32_t> seeds;
    for (const Team& team : f.event.Teams)
        seeds.push_back(team.AutoRank);
    std::sort(seeds.begin(), seeds.end());
    QCOMPARE(seeds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

void DialogsTest::autoRankCancelWritesNothing() {
    AutoRankFixture f;
    // The triples are taken before the dialog, then a move and a randomize are made, and all of it
    // must be dropped by Cancel.
    const TeamRanks before = ranksOf(f.event);
    SeedingDialog dialog(f.event, nullptr, AutoRankFixture::random());
    child<QListWidget>(dialog, "lstTeams")->setCurrentRow(0);
    click(dialog, "btnMoveToRanked");
    click(dialog, "btnRandomize");
    click(dialog, "btnCancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ranksOf(f.event), before);
}

// "View Draw" paints the preview's main draw, and the tournament's own numbering is left alone.
void DialogsTest::autoRankViewDrawPaintsThePreview() {
    AutoRankFixture f;
    SeedingDialog dialog(f.event, nullptr, AutoRankFixture::random());
    click(dialog, "btnViewDraw");
    // View Draw opens a child dialog named frmViewDraw, whose picture label must hold a drawn
    // image more than 200 pixels each way.
    auto* view = child<QDialog>(dialog, "frmViewDraw");
    shoot(*view, "view-draw");
    QVERIFY(fitsItsScreen(*view));
    const QPixmap picture = child<QLabel>(*view, "pbDraw")->pixmap();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 200 && picture.height() > 200);
    // The event's draw still has no matches, so the preview was built apart from the event.
    QVERIFY(f.event.Draws[0].Matches.empty());
}

// A doubles pair with long names reads whole in both lists, and the dialog stays on its screen.
void DialogsTest::autoRankShowsDoublesNamesWhole() {
    Tournament t;
    Event& event = t.AddEvent("Mixed Doubles", t.StartDate, 0, 0, Event::MixedDoubles);
    // Six pairs with long names, of which the first two are ranked 1 and 2 and the other four are
    // unranked.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        const int32_t first = t.AddPlayer("Maximiliana" + n, "Oberhauser-Wittgenstein").PlayerID;
        const int32_t second = t.AddPlayer("Bartholomew" + n, "Featherstonehaugh").PlayerID;
        event.AddTeam(i < 2 ? i + 1 : 0, first, second);
    }
    SeedingDialog dialog(event, nullptr, AutoRankFixture::random());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    shoot(dialog, "autorank-doubles");
    const QRect screen = dialog.screen()->availableGeometry();
    QVERIFY(dialog.width() <= screen.width() && dialog.height() <= screen.height());
    for (const char* name : {"lstRanked", "lstTeams"}) {
        const auto* list = child<QListWidget>(dialog, name);
        for (int row = 0; row < list->count(); ++row) {
            // The whole text fits its line, wrapped onto a second one where the list is narrower.
            const QRect line = list->visualItemRect(list->item(row));
            // The text is measured word-wrapped to a few pixels less than the row's width. A
            // height no taller than the row means no line is cut off.
            const QRect text = list->fontMetrics().boundingRect(QRect(0, 0, line.width() - 8, 10000),
                                                                Qt::TextWordWrap, list->item(row)->text());
            QVERIFY2(text.height() <= line.height(), qPrintable(list->item(row)->text()));
        }
    }
}

void DialogsTest::progressCountsStepsAndCancelOnlySetsTheFlag() {
    ProgressDialog progress(nullptr, true, 3, "Loading");
    progress.show();
    auto* bar = child<QProgressBar>(progress, "pbarLoad");
    QCOMPARE(progress.windowTitle(), QString("Loading"));
    QCOMPARE(child<QLabel>(progress, "lblStatus")->text(), QString("Loading"));
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 0);
    // Four steps on a maximum of 3 leave the bar at 3.
    for (int i = 0; i < 4; ++i)
        progress.Step();
    QCOMPARE(bar->value(), 3);
    progress.SetMaximum(6);
    QCOMPARE(bar->maximum(), 6);
    // SetStatus changes both the window title and the status label.
    progress.SetStatus("Loading draw placement template");
    QCOMPARE(progress.windowTitle(), QString("Loading draw placement template"));
    QCOMPARE(child<QLabel>(progress, "lblStatus")->text(), QString("Loading draw placement template"));

    QVERIFY(!progress.Cancelled());
    click(progress, "btnCancel");
    // Cancel only sets the flag, and the dialog stays open for the caller to notice.
    QVERIFY(progress.Cancelled());
    QVERIFY(progress.isVisible());

    // Without a cancel button there is none to find, and Escape neither closes the dialog nor sets
    // the flag.
    ProgressDialog noCancel(nullptr, false, 2, "Saving");
    noCancel.show();
    QVERIFY(!noCancel.findChild<QPushButton*>("btnCancel"));
    QTest::keyClick(&noCancel, Qt::Key_Escape);
    QVERIFY(noCancel.isVisible());
    QVERIFY(!noCancel.Cancelled());
}

void DialogsTest::loadErrorsShowTheMessagesAndTheNote() {
    LoadErrorDialog withNote({"Bad event record", "Bad draw record"}, "The original was kept as a copy.");
    QCOMPARE(withNote.windowTitle(), QString("Load Errors"));
    QCOMPARE(texts(*child<QListWidget>(withNote, "lstErrors")),
             QStringList({"Bad event record", "Bad draw record"}));
    QCOMPARE(child<QLabel>(withNote, "lblNote")->text(), QString("The original was kept as a copy."));
    QCOMPARE(child<QPushButton>(withNote, "btnOK")->text(), QString("&OK"));
    QStringList labels;
    for (const QLabel* label : withNote.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains("The following errors occured while loading your file."));
    QVERIFY(
        labels.contains("You may be able to continue using the program with this file but you will probably "
                        "need to regenerate and reschedule."));

    const LoadErrorDialog withoutNote({"Bad event record"}, "");
    // With an empty note, no note label is created at all.
    QVERIFY(!withoutNote.findChild<QLabel*>("lblNote"));
}

MW_GUI_TEST_MAIN(DialogsTest)

void DialogsTest::templateSelectionSavesInTheUsersFolderAndTakesOnlyAGoodTemplate() {
    // shipped stands for the program's template folder holding Default.kvd, and the library's own
    // folder is matchwright under home.
    test::TempFolder shipped;
    test::TempFolder home;
    test::WriteFile(shipped.Path() / "Default.kvd", "4:1,4,3,2\n");
    const std::filesystem::path user = home.Path() / "matchwright";
    const GenerateTemplateLibrary library(user, {shipped.Path()});
    Tournament t;
    t.DrawGenerateTemplate = "Default.kvd";
    test::ScriptedWindowDialogs dialogs;
    TemplateSelectorDialog dialog(library, t, dialogs);
    QCOMPARE(dialog.cboTemplate->currentText(), QString("Default.kvd"));
    QCOMPARE(dialog.mmTemplate->toPlainText(), QString("4:1,4,3,2\n"));

    // "Save As" writes into the user's folder; a broken template is told and never taken.
    dialogs.Texts.push_back("Club");
    // Save As takes its name from the scripted text "Club" and adds the .kvd extension.
    dialog.btnSaveAs->click();
    QCOMPARE(dialog.cboTemplate->currentText(), QString("Club.kvd"));
    // This 8-team template lacks 8. Check still writes the file, reports the error, and accept is
    // then refused with the same message.
    dialog.mmTemplate->setPlainText("8:1,2,3,4,5,6,7\n");
    dialog.btnCheck->click();
    QCOMPARE(test::ReadFile(user / "Club.kvd"), std::string("8:1,2,3,4,5,6,7\n"));
    const std::string missing =
        "There is a error in the template file.\r\nThe template for 8 players does not "
        "contain all rankings, 8 is missing";
    QCOMPARE(dialogs.Messages.back(), missing);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialogs.Messages.back(), missing);

    dialog.mmTemplate->setPlainText("8:1,8,5,4,3,6,7,2\n");
    dialog.btnCheck->click();
    QCOMPARE(dialogs.Messages.back(), std::string("Your template is correct"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // An accepted template is stored as the full path of the user's file.
    QCOMPARE(t.DrawGenerateTemplate, (user / "Club.kvd").string());

    // The user's template can go; the shipped one stays.
    dialogs.YesNo = {true, true};
    // Both scripted yes answers go to the first delete, which removes the user's file and falls
    // back to Default.kvd. The second delete is refused because Default.kvd is shipped.
    dialog.btnDelete->click();
    QVERIFY(!std::filesystem::exists(user / "Club.kvd"));
    QCOMPARE(dialog.cboTemplate->currentText(), QString("Default.kvd"));
    dialog.btnDelete->click();
    QCOMPARE(dialogs.Messages.back(), std::string("A template shipped with the program cannot be deleted."));
    QVERIFY(std::filesystem::exists(shipped.Path() / "Default.kvd"));
    QVERIFY(dialogs.Unexpected.empty());
}

// Cents typed as the locale writes them, or with a point: "12.50" is twelve and a half, never 1250.
void DialogsTest::costWizardTakesCentsTyped() {
    struct Case {
        QLocale Locale;
        const char* Dinner;
        const char* Required;
    };
    // Each comma locale gets one amount typed with a comma and one with a point, so both
    // separators are tried where the comma is the locale's own.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12.50", "5.25"},
        {QLocale(QLocale::German, QLocale::Germany), "12,50", "5.25"},
        {QLocale(QLocale::French, QLocale::France), "12.50", "5,25"},
    };
    for (const Case& c : cases) {
        // A fresh wizard and dialog for each locale, so one case cannot affect the next.
        CostEditing::CostWizard wizard;
        CostWizardDialog dialog(wizard);
        child<QCheckBox>(dialog, "chkDinner")->setChecked(true);
        child<QCheckBox>(dialog, "chkRequired")->setChecked(true);
        for (const auto& [name, typed] :
             {std::pair{"edtDinnerCost", c.Dinner}, std::pair{"edtRequiredCost", c.Required}}) {
            auto* edit = child<QDoubleSpinBox>(dialog, name);
            edit->setLocale(c.Locale);
            // Selecting all lets the typed text replace the old value, and interpretText commits
            // it without waiting for focus to leave.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            edit->interpretText();
        }
        // Exact equality holds because 12.5 and 5.25 are exact in binary floating point.
        QCOMPARE(wizard.Dinner()->Amount, 12.5);
        QCOMPARE(wizard.RequiredCost()->Amount, 5.25);
    }
}

// A date is typed in digits in the locale's order, or typed or pasted as YYYY-MM-DD.
void DialogsTest::dateFieldsTakeDigitsInEverySectionAndIsoDates() {
    // Locale formats map to all-digit ones: years become four digits, single d and M become dd and
    // MM, month names become MM, and day names are dropped. For example, "dddd, MMMM d, yyyy"
    // becomes "MM dd, yyyy".
    const std::pair<QString, QString> formats[] = {
        {"M/d/yy", "MM/dd/yyyy"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"d MMM yyyy", "dd MM yyyy"},
        {"dddd, MMMM d, yyyy", "MM dd, yyyy"},
    };
    for (const auto& [locale, numeric] : formats)
        QCOMPARE(NumericDateFormat(locale), numeric);

    const QLocale before;
    // The German default applies only while the field is made, and the field keeps its dd.MM.yyyy
    // format after the default is restored.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::unique_ptr<QDateEdit> date(NewDate("edtDate", nullptr));
    QLocale::setDefault(before);
    QCOMPARE(date->displayFormat(), QString("dd.MM.yyyy"));
    date->setDate(QDate(2000, 1, 1));
    date->show();
    QVERIFY(QTest::qWaitForWindowExposed(date.get()));
    date->setSelectedSection(QDateTimeEdit::DaySection);
    // Each section moves on to the next once its digits are typed.
    QTest::keyClicks(date.get(), "05062027");
    QCOMPARE(date->date(), QDate(2027, 6, 5));

    // A pasted ISO date is taken even though the field shows the German order.
    QApplication::clipboard()->setText("2026-12-13");
    date->selectAll();
    QTest::keyClick(date.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(date->date(), QDate(2026, 12, 13));

    // A time: hours then minutes, in digits.
    const std::unique_ptr<QTimeEdit> time(NewTime("edtTime", nullptr));
    time->setTime(QTime(0, 0));
    time->show();
    QVERIFY(QTest::qWaitForWindowExposed(time.get()));
    // Hours and minutes may be typed as four digits or with a colon or point between them. "7.5"
    // reads as 7:05.
    for (const auto& [typed, expected] : {std::pair{"0930", QTime(9, 30)}, std::pair{"1745", QTime(17, 45)},
                                          std::pair{"9:05", QTime(9, 5)}, std::pair{"7.5", QTime(7, 5)}}) {
        time->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(time.get(), typed);
        time->interpretText();
        QCOMPARE(time->time(), expected);
    }
    // A pasted hours and minutes time replaces the whole value.
    QApplication::clipboard()->setText("14:20");
    time->selectAll();
    QTest::keyClick(time.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(time->time(), QTime(14, 20));
}
