/*
 * Tests the session that owns the open tournament: opening protected, damaged or missing files,
 * saving, auto save, read-only opens, undo, scheduling and edit commands. Each test uses a fixture
 * holding a temporary folder, scripted prompts fed from queues, and a RecordingObserver attached
 * when the session is built. It then checks the files on disk, what the prompts recorded and what
 * the observer was told. The session is declared last, so it is built after the prompts it takes
 * by reference and is destroyed before them.
 */
#include "session/TournamentSession.h"

#include "commands/PlayerEditing.h"
#include "commands/ResultCommands.h"
#include "model/ChangeNotice.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleLookups.h"
#include "support/FileBytes.h"
#include "support/NoticePrinting.h"
#include "support/TempFolder.h"
#include "unit/session/ScriptedSessionPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace mw::test {
namespace {

namespace fs = std::filesystem;
using Result = TournamentSession::OpenResult;

// The exact text shown for each wrong password; tests expect it repeated once per refusal.
const char* const Refused = "Sorry that password is incorrect";

// Counts TournamentChanging calls and keeps every notice and replace reason in order, so a test
// can compare the whole sequence.
class RecordingObserver : public SessionObserver {
public:
    void TournamentChanging() override { ++Changing; }
    void TournamentChanged(const ChangeNotice& notice) override { Notices.push_back(notice); }
    void TournamentReplaced(ReplaceReason reason) override { Replaced.push_back(reason); }

    int Changing = 0;
    std::vector<ChangeNotice> Notices;
    std::vector<ReplaceReason> Replaced;
};

// Writes a tournament with only its name set, the smallest valid file a test can start from.
void WriteTournament(const std::string& file, const std::string& name) {
    Tournament t;
    t.Name = name;
    SaveToFile(t, file);
}

// Serialises through the real save path into a scratch file and deletes it afterwards, so two
// states can be compared byte for byte without adding a file to the folder.
std::string SavedBytes(Tournament& tournament, const TempFolder& folder) {
    const std::string file = folder.File("compare.kvt");
    SaveToFile(tournament, file);
    const std::string bytes = ReadFile(file);
    fs::remove(file);
    return bytes;
}

class TournamentSessionTest : public ::testing::Test {
protected:
    // Attached before any test code runs, so the Replace from openSample is recorded as well;
    // tests that expect ReplaceReason::Opened first rely on this.
    TournamentSessionTest() { session.AddObserver(observer); }

    // A copy of the sample tournament (events with entries, venues, date ranges), opened.
    std::string openSample() {
        const std::string file = folder.File("sample.kvt");
        // Works on a copy, so tests can save over it without changing the shared sample.
        WriteFile(file, ReadFile(MW_SAMPLE_FILE));
        EXPECT_EQ(session.Open(file), Result::Opened);
        return file;
    }

    TempFolder folder;
    ScriptedSessionPrompts prompts;
    RecordingObserver observer;
    TournamentSession session{prompts};
};

TEST_F(TournamentSessionTest, ADamagedFileOpensAndItsOriginalIsKeptBeforeTheFirstSave) {
    const std::string cup = folder.File("cup.kvt");
    WriteTournament(cup, "Damaged Cup");
    std::string damaged = ReadFile(cup);
    // Cutting the file to half its bytes makes the load report errors, but the name is still read,
    // as the checks below expect.
    damaged.resize(damaged.size() / 2);
    WriteFile(cup, damaged);
    // This backup name is already taken, so the session has to pick cup.damaged2.kvt and leave
    // this file untouched.
    WriteFile(folder.File("cup.damaged.kvt"), "an earlier copy");

    EXPECT_EQ(session.Open(cup), Result::Damaged);
    ASSERT_EQ(prompts.LoadErrors.size(), 1u);
    EXPECT_FALSE(prompts.LoadErrors[0].empty());
    EXPECT_EQ(prompts.LoadErrorNotes[0],
              "The original file will be kept as cup.damaged2.kvt before it is first saved over.");
    // What could be read stays open under the file's name.
    EXPECT_EQ(session.FileName(), cup);
    EXPECT_EQ(session.Current().Name, "Damaged Cup");
    EXPECT_EQ(observer.Replaced, std::vector{ReplaceReason::Opened});

    // The first save over the damaged file first keeps its truncated bytes as the backup, then
    // writes the whole tournament.
    ASSERT_TRUE(session.SaveTo(cup));
    EXPECT_EQ(ReadFile(folder.File("cup.damaged2.kvt")), damaged);
    EXPECT_EQ(ReadFile(folder.File("cup.damaged.kvt")), "an earlier copy");
    Tournament saved;
    LoadFromFile(saved, cup);
    EXPECT_EQ(saved.Name, "Damaged Cup");
    // Only the first save keeps a copy.
    ASSERT_TRUE(session.SaveTo(cup));
    // The second save adds no third backup; the only entries are the earlier copy, the one backup
    // and the file.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"cup.damaged.kvt", "cup.damaged2.kvt", "cup.kvt"}));
}

TEST_F(TournamentSessionTest, AProtectedFileGivesThreeTriesAndIsNeverShownWithoutItsPassword) {
    struct Case {
        const char* Name;
        std::deque<std::optional<std::string>> Passwords;
        int32_t SecurityOn;
        Result Expected;
        size_t Asked;
        size_t Sorry;
    };
    // Each case lists the queued passwords, the security switch, the expected result, the number
    // of prompts and the number of Refused messages. "Umpire" failing shows the comparison is
    // case-sensitive. In the third case a fourth, correct password stays unused because only three
    // tries are given. In the cancel case the nullopt ends the open at the first prompt with no
    // message, even though the right password is queued next.
    const std::vector<Case> cases = {
        {"right at once", {"umpire"}, 1, Result::Opened, 1, 0},
        {"right at the third try", {"wrong", "Umpire", "umpire"}, 1, Result::Opened, 3, 2},
        {"wrong three times", {"wrong", "guess", "nope", "umpire"}, 1, Result::Refused, 3, 3},
        {"cancelled", {std::nullopt, "umpire"}, 1, Result::Refused, 1, 0},
        {"security switched off", {}, 0, Result::Opened, 0, 0},
    };
    const std::string file = folder.File("locked.kvt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            Tournament t;
            t.Name = "Protected";
            t.Security.SetPassword("umpire");
            t.Security.SecurityOn = c.SecurityOn;
            SaveToFile(t, file);
        }
        // Each case gets its own prompts, observer and session, and the file is rewritten above,
        // so no count or state carries over from an earlier case.
        ScriptedSessionPrompts script;
        script.Passwords = c.Passwords;
        RecordingObserver seen;
        TournamentSession opened(script);
        opened.AddObserver(seen);

        EXPECT_EQ(opened.Open(file), c.Expected);
        EXPECT_EQ(script.PasswordsAsked.size(), c.Asked);
        EXPECT_EQ(script.Messages, std::vector<std::string>(c.Sorry, Refused));
        if (c.Expected == Result::Opened) {
            EXPECT_EQ(opened.Current().Name, "Protected");
            EXPECT_EQ(opened.FileName(), file);
            // Given once, it is not asked again for a guarded operation.
            opened.Current().Security.GenerateDraws = 1;
            // The right has just been guarded, yet CheckRight passes without a prompt; the
            // unchanged PasswordsAsked count proves it.
            EXPECT_TRUE(opened.CheckRight(&Security::GenerateDraws));
            EXPECT_EQ(script.PasswordsAsked.size(), c.Asked);
            continue;
        }
        // The refused tournament never reached a view, and nothing can save over its file.
        EXPECT_EQ(seen.Replaced, std::vector{ReplaceReason::New});
        EXPECT_EQ(opened.Current().Name, "New Tournament");
        EXPECT_TRUE(opened.FileName().empty());
    }
}

TEST_F(TournamentSessionTest, AFileWhosePasswordHashSetsItsOwnCostIsRefusedWithoutAsking) {
    const std::string file = folder.File("costly.kvt");
    {
        Tournament t;
        t.Security.SetPassword("umpire");
        // The stored hash text carries its own cost field; the test swaps "m=65536" (7 characters)
        // for a much larger value. The session must refuse such a file before prompting and show
        // UnusableHashMessage.
        const size_t cost = t.Security.Password.find("m=65536");
        t.Security.Password.replace(cost, 7, "m=4194304");
        SaveToFile(t, file);
    }
    prompts.Passwords = {"umpire"};
    EXPECT_EQ(session.Open(file), Result::Refused);
    EXPECT_TRUE(prompts.PasswordsAsked.empty());
    EXPECT_EQ(prompts.Messages, std::vector<std::string>{Security::UnusableHashMessage});
}

TEST_F(TournamentSessionTest, AMissingFileStartsANewTournament) {
    // A file name is set first, which shows that a Missing open clears it.
    session.SetFileName(folder.File("gone.kvt"));
    // A missing file is no error: the session switches to a new tournament and shows no message.
    EXPECT_EQ(session.Open(folder.File("gone.kvt")), Result::Missing);
    EXPECT_TRUE(session.FileName().empty());
    EXPECT_EQ(observer.Replaced, std::vector{ReplaceReason::New});
    EXPECT_TRUE(prompts.Messages.empty());
}

TEST_F(TournamentSessionTest, AFailedSaveSaysWhyAndKeepsTheFile) {
    const std::string readOnly = folder.File("final.kvt");
    WriteTournament(readOnly, "Final day");
    // Only read permissions are left, so writing the file fails.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    const std::string before = ReadFile(readOnly);
    struct Case {
        const char* Name;
        std::string File;
        std::string Reason;
    };
    // Every failure message begins with the same prefix; the reason is either the read-only file
    // named in full or the system's "No such file or directory".
    const std::vector<Case> cases = {
        {"a read-only file", readOnly, "The file " + readOnly + " is read-only"},
        {"a folder that does not exist", folder.File("missing/cup.kvt"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        prompts.Messages.clear();
        EXPECT_FALSE(session.SaveAs(c.File));
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_EQ(prompts.Messages[0].rfind("Error: Error saving the tournament: ", 0), 0u)
            << prompts.Messages[0];
        EXPECT_NE(prompts.Messages[0].find(c.Reason), std::string::npos) << prompts.Messages[0];
        // A failed Save As leaves the tournament where it was.
        EXPECT_TRUE(session.FileName().empty());
    }
    // Neither the read-only file nor the folder changed: no partial or stray file is left behind.
    EXPECT_EQ(ReadFile(readOnly), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"final.kvt"});
}

// Whether there is work to lose follows every flow: changes, undo, schedules and peers make it, a save to
// the tournament's own file (by hand or automatic), opening and a new tournament end it; a copy saved
// elsewhere or a failed save does not.
TEST_F(TournamentSessionTest, TheTournamentIsModifiedFromAChangeUntilItsFileIsSaved) {
    // The steps run in order against one session, so each check reads the state every earlier step
    // left.
    const std::string file = openSample();
    const auto change = [this] { session.Notify(ChangeNotice::TournamentChanged(false)); };
    struct Step {
        const char* Name;
        std::function<void()> Do;
        bool Modified;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, false},
        {"a change told", change, true},
        {"a copy saved elsewhere", [&] { EXPECT_TRUE(session.SaveTo(folder.File("copy.kvt"))); }, true},
        {"a failed save", [&] { EXPECT_FALSE(session.SaveTo(folder.File("missing/cup.kvt"))); }, true},
        {"saved to its file", [&] { EXPECT_TRUE(session.SaveTo(file)); }, false},
        {"an undo point taken", [this] { session.PushUndo("Edit"); }, true},
        {"saved automatically", [this] { session.AutoSave(); }, false},
        {"undone", [this] { EXPECT_TRUE(session.UndoLastAction()); }, true},
        {"saved as", [&] { EXPECT_TRUE(session.SaveAs(folder.File("renamed.kvt"))); }, false},
        {"generated",
         [this] {
             // A Yes is queued so that a confirmation during generation goes ahead; an empty queue
             // would answer No.
             prompts.Answers = {true};
             EXPECT_TRUE(session.GenerateAllDraws());
         },
         true},
        {"saved again", [this] { EXPECT_TRUE(session.SaveTo(session.FileName())); }, false},
        {"scheduled", [this] { EXPECT_TRUE(session.GenerateSchedule()); }, true},
        {"opened again", [&] { EXPECT_EQ(session.Open(file), Result::Opened); }, false},
        {"a peer's change",
         [this] {
             // The peer's change carries only a whole-tournament notice, and it still marks the
             // tournament modified.
             session.ApplyPeerChange([](Tournament&) {
                 return TournamentSession::PeerChange{nullptr, ChangeNotice::TournamentChanged(false)};
             });
         },
         true},
        {"a new tournament", [this] { session.NewTournament(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        EXPECT_EQ(session.Modified(), step.Modified);
    }
}

TEST_F(TournamentSessionTest, AutoSaveWritesTheNextFreeNumberedCopyAndTheFile) {
    const std::string cup = folder.File("cup.kvt");
    WriteTournament(cup, "Cup");
    // cup1 and cup2 already exist, so with the counter at 1 auto save must skip both.
    WriteFile(folder.File("cup1.kvt"), "first");
    WriteFile(folder.File("cup2.kvt"), "second");
    ASSERT_EQ(session.Open(cup), Result::Opened);
    session.Current().IncrementFilename = true;
    session.Current().SaveCounter = 1;
    session.Current().Name = "Cup, later";

    // Counter 1 finds cup1 taken and 2 taken, 3 is free: auto save writes cup3.kvt and cup.kvt,
    // then leaves the counter at 4, the next number to try.
    session.AutoSave();

    EXPECT_EQ(session.Current().SaveCounter, 4);
    EXPECT_EQ(ReadFile(folder.File("cup1.kvt")), "first");
    EXPECT_EQ(ReadFile(folder.File("cup2.kvt")), "second");
    EXPECT_EQ(ReadFile(cup), ReadFile(folder.File("cup3.kvt")));
    Tournament saved;
    LoadFromFile(saved, cup);
    EXPECT_EQ(saved.Name, "Cup, later");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"cup.kvt", "cup1.kvt", "cup2.kvt", "cup3.kvt"}));

    // A tournament without a file has nowhere to go.
    session.NewTournament();
    session.AutoSave();
    EXPECT_EQ(folder.Entries().size(), 4u);
}

TEST_F(TournamentSessionTest, AReadOnlyTournamentNeverWritesItsFileUntilSavedAs) {
    const std::string cup = folder.File("cup.kvt");
    WriteTournament(cup, "Cup");
    const std::string before = ReadFile(cup);
    // The second argument opens the file read-only.
    ASSERT_EQ(session.Open(cup, true), Result::Opened);
    EXPECT_TRUE(session.ReadOnly());
    session.Current().Name = "Changed in the second window";

    // Saving to its own file is refused with ReadOnlySaveText, and the file keeps its bytes.
    EXPECT_FALSE(session.SaveTo(cup));
    EXPECT_EQ(prompts.Messages, std::vector<std::string>{ReadOnlySaveText});
    EXPECT_FALSE(session.AutoSave());
    // Auto save also refuses, and says why in the status line.
    EXPECT_EQ(prompts.ProgressTexts.back(), "Auto save is off: the tournament was opened read-only.");
    EXPECT_EQ(ReadFile(cup), before);
    // A copy elsewhere is written and leaves the tournament read-only; Save As makes the new file its own.
    EXPECT_TRUE(session.SaveTo(folder.File("copy.kvt")));
    EXPECT_TRUE(session.ReadOnly());
    // Save As makes mine.kvt the tournament's own file, which ends read-only, so auto save now
    // writes mine.kvt while cup.kvt stays unchanged.
    ASSERT_TRUE(session.SaveAs(folder.File("mine.kvt")));
    EXPECT_FALSE(session.ReadOnly());
    EXPECT_TRUE(session.AutoSave());
    EXPECT_EQ(ReadFile(cup), before);

    // Opening normally, or a new tournament, ends read-only.
    ASSERT_EQ(session.Open(cup, true), Result::Opened);
    session.NewTournament();
    EXPECT_FALSE(session.ReadOnly());
    ASSERT_EQ(session.Open(cup, true), Result::Opened);
    ASSERT_EQ(session.Open(cup), Result::Opened);
    EXPECT_FALSE(session.ReadOnly());
    EXPECT_TRUE(session.SaveTo(cup));
}

TEST_F(TournamentSessionTest, AutoSaveWaitsForARunningOperationAndSavesAsItEnds) {
    const std::string file = openSample();
    const std::string before = ReadFile(file);
    // The timer fires while the seeding dialog of the second event is open: the half-generated
    // tournament is not written, the generated one is, the moment generation ends.
    int opened = 0;
    std::string duringDialog;
    // The dialog runs once per event. Renaming inside it makes the tournament differ from the
    // file, so any write during the dialog would show in duringDialog.
    prompts.OnRankTeams = [&](Event&) {
        session.Current().Name = "Renamed while generating";
        if (++opened == 2) {
            // The second dialog falls in the middle of generation: auto save returns false and the
            // file still has its opening bytes.
            EXPECT_FALSE(session.AutoSave());
            duringDialog = ReadFile(file);
        }
        return true;
    };
    prompts.Answers = {true};
    ASSERT_TRUE(session.GenerateAllDraws());
    EXPECT_EQ(duringDialog, before);
    Tournament saved;
    LoadFromFile(saved, file);
    EXPECT_EQ(saved.Name, "Renamed while generating");
    EXPECT_EQ(CountMatches(saved), CountMatches(session.Current()));
    EXPECT_FALSE(session.Modified());
    // Each step said in the status line; the operation's own outcome comes last.
    EXPECT_EQ(
        prompts.ProgressTexts,
        (std::vector<std::string>{"Auto save waits until generating the draws is finished.",
                                  "Auto saved after generating the draws.",
                                  "Draws generated: " + std::to_string(CountMatches(saved)) + " matches."}));

    // A tick that found nothing running saves at once and leaves the status line to the organiser's
    // last step; a later operation does not save again for it.
    prompts.ProgressTexts.clear();
    // With nothing running, auto save writes at once and leaves the status line alone. The
    // GenerateSchedule that follows does not save again, so the file keeps "Renamed later".
    session.Current().Name = "Renamed later";
    EXPECT_TRUE(session.AutoSave());
    EXPECT_TRUE(prompts.ProgressTexts.empty());
    session.Current().Name = "Renamed after the save";
    ASSERT_TRUE(session.GenerateSchedule());
    LoadFromFile(saved, file);
    EXPECT_EQ(saved.Name, "Renamed later");
}

TEST_F(TournamentSessionTest, GenerateScheduleAndUndoAreToldAndUndoRestoresEveryByte) {
    openSample();
    const std::string before = SavedBytes(session.Current(), folder);
    const Tournament* opened = &session.Current();

    prompts.Answers = {true};
    ASSERT_TRUE(session.GenerateAllDraws());
    // Generation edits the tournament in place, while scheduling swaps in a copy: the address test
    // tells them apart.
    EXPECT_EQ(&session.Current(), opened) << "generation changes the tournament in place";
    EXPECT_EQ(session.Undo().Labels(), std::vector<std::string>{"Generate Tournament"});
    const int32_t matches = CountMatches(session.Current());
    ASSERT_GT(matches, 0);

    ASSERT_TRUE(session.GenerateSchedule());
    EXPECT_NE(&session.Current(), opened) << "the scheduled copy became the tournament";
    EXPECT_GT(CountScheduledMatches(session.Current()), matches / 2);
    EXPECT_EQ(session.Undo().Labels(), (std::vector<std::string>{"Generate Tournament", "Auto Schedule"}));
    // The sample's rest is not included in scheduling: the players left without a break are named.
    EXPECT_EQ(prompts.ProgressTexts,
              (std::vector<std::string>{
                  "Draws generated: " + std::to_string(matches) + " matches.",
                  "Schedule generated: " + std::to_string(CountScheduledMatches(session.Current())) +
                      " matches on courts. " + BackToBackText(session.Current())}));
    EXPECT_FALSE(BackToBackText(session.Current()).empty());

    // The first undo removes the schedule and the second the draws. The bytes then match the
    // opening state exactly, and a third undo finds nothing to undo.
    ASSERT_TRUE(session.UndoLastAction());
    EXPECT_EQ(CountScheduledMatches(session.Current()), 0);
    ASSERT_TRUE(session.UndoLastAction());
    EXPECT_EQ(SavedBytes(session.Current(), folder), before);
    EXPECT_FALSE(session.UndoLastAction());

    const auto whole = ChangeNotice::TournamentChanged(true);
    // Four operations follow the open (generate, schedule and two undos), and four
    // whole-tournament notices and four Changing calls are counted. Replaced has no entry for
    // generation because it changed the tournament in place.
    EXPECT_EQ(observer.Notices, std::vector(4, whole));
    EXPECT_EQ(observer.Replaced, (std::vector{ReplaceReason::Opened, ReplaceReason::Scheduled,
                                              ReplaceReason::Undone, ReplaceReason::Undone}));
    EXPECT_EQ(observer.Changing, 4);
}

TEST_F(TournamentSessionTest, SchedulingAsksFirstAboutDrawsOutsideTheTournamentsDays) {
    openSample();
    prompts.Answers = {true};
    ASSERT_TRUE(session.GenerateAllDraws());
    // With its date ranges cleared, the first draw falls outside the tournament's days, so
    // scheduling asks about it first.
    session.Current().Events[0].Draws[0].DateRanges.Clear();
    // The count is taken after generation, so only the scheduling question is counted.
    const size_t asked = prompts.Questions.size();
    prompts.Answers = {false};

    // Answering No cancels scheduling: no match gets a court, and only the generation undo point
    // remains.
    EXPECT_FALSE(session.GenerateSchedule());

    ASSERT_EQ(prompts.Questions.size(), asked + 1);
    EXPECT_EQ(prompts.Questions.back(), DrawsOutsideTheTournamentQuestion(session.Current()));
    EXPECT_EQ(CountScheduledMatches(session.Current()), 0);
    EXPECT_EQ(session.Undo().Labels(), std::vector<std::string>{"Generate Tournament"});
}

TEST_F(TournamentSessionTest, AFailedScheduleIsShownAndChangesNothing) {
    struct Case {
        std::function<bool(TournamentSession&)> Run;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {[](TournamentSession& s) { return s.GenerateSchedule(); }, "Could not generate schedule:\r\n"},
        {[](TournamentSession& s) { return s.RescheduleFrom(s.Current().StartDate); },
         "Could not reschedule:\r\n"},
    };
    Tournament& t = session.Current();
    // The fixture's new tournament gets one event but no venue, so there are no courts to schedule
    // on.
    t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Says);
        prompts.Messages.clear();

        EXPECT_FALSE(c.Run(session));

        ASSERT_EQ(prompts.Messages.size(), 1u);
        // Each failure names its operation, gives the reason and ends with the support line, all
        // separated by \r\n.
        EXPECT_EQ(prompts.Messages[0].rfind(c.Says + "Please add at least one venue", 0), 0u);
        EXPECT_NE(prompts.Messages[0].find("\r\n\r\nIf the problem persist please contact support."),
                  std::string::npos);
        // A failed run leaves no undo point, keeps the same tournament object and tells observers
        // nothing.
        EXPECT_TRUE(session.Undo().empty());
        EXPECT_EQ(&session.Current(), &t);
        EXPECT_TRUE(observer.Notices.empty());
        EXPECT_TRUE(observer.Replaced.empty());
    }
}

// The sample has played its first morning: ten matches have results, none is scheduled yet.
TEST_F(TournamentSessionTest, GeneratingOverResultsAsksAndReschedulingKeepsThem) {
    openSample();
    const Tournament* opened = &session.Current();
    prompts.Answers = {false};
    // Answering No to the question about cleared results leaves everything as opened: same object,
    // no undo point, no notice.
    EXPECT_FALSE(session.GenerateSchedule());
    EXPECT_EQ(prompts.Questions, std::vector<std::string>{"10 matches have results; their times, venues and "
                                                          "courts will be cleared. Use Reschedule From to "
                                                          "keep them."});
    EXPECT_EQ(&session.Current(), opened);
    EXPECT_TRUE(session.Undo().empty());
    EXPECT_TRUE(observer.Notices.empty());

    prompts.Answers = {true};
    ASSERT_TRUE(session.GenerateSchedule());
    // A match is put on its court; the rest of the day is made again from the next morning.
    Match* onCourt = nullptr;
    // The first ready match with no winner and a court.
    session.Current().ForEachMatch([&](Match& m) {
        if (!onCourt && m.IsReady() && m.WinnerTeamID == 0 && m.CourtID != 0)
            onCourt = &m;
    });
    ASSERT_NE(onCourt, nullptr);
    // Copying its venue and court into the Board fields puts it on its court, as a desk would.
    onCourt->BoardVenueID = onCourt->VenueID;
    onCourt->BoardCourtID = onCourt->CourtID;
    const std::string scheduledBytes = SavedBytes(session.Current(), folder);
    std::map<int32_t, DateTime> kept;
    // Records the start of every match KeepsItsPlace selects, to check that rescheduling keeps it.
    session.Current().ForEachMatch([&](const Match& m) {
        if (KeepsItsPlace(m))
            kept[m.MatchID] = m.StartTime;
    });
    // 33 hours after midnight of the first day: 09:00 on the second day.
    const DateTime from = session.Current().StartDate.Date().AddHours(33);

    ASSERT_TRUE(session.RescheduleFrom(from));

    EXPECT_EQ(session.Undo().Labels(), (std::vector<std::string>{"Auto Schedule", "Reschedule From"}));
    EXPECT_EQ(observer.Replaced,
              (std::vector{ReplaceReason::Opened, ReplaceReason::Scheduled, ReplaceReason::Scheduled}));
    // Kept matches must keep their start times; every other match with a court must start at or
    // after the new time.
    session.Current().ForEachMatch([&](const Match& m) {
        if (KeepsItsPlace(m)) {
            EXPECT_EQ(m.StartTime, kept.at(m.MatchID)) << m.MatchID;
        } else if (m.CourtID != 0) {
            EXPECT_GE(m.StartTime, from) << m.MatchID;
        }
    });
    // Undo returns the scheduled state byte for byte, Board fields set by hand included.
    ASSERT_TRUE(session.UndoLastAction());
    EXPECT_EQ(SavedBytes(session.Current(), folder), scheduledBytes);
}

TEST_F(TournamentSessionTest, EditCommandsRunWithTheSessionsRightsUndoAndObservers) {
    openSample();
    prompts.Answers = {true};
    ASSERT_TRUE(session.GenerateAllDraws());
    Event& event = session.Current().Events[0];
    const Match& first = *event.Draws[0].Matches.FindFirst([](const Match& m) { return m.IsReady(); });
    const int32_t number = first.MatchID;
    const int32_t winner = first.Team1ID;
    // Cleared so that only the notices from SetWinner below are compared.
    observer.Notices.clear();

    // A guarded right asks for the tournament's password; a wrong one changes nothing.
    Security& security = session.Current().Security;
    // DrawSetWinner is now guarded by a password, so SetWinner asks for it through the session's
    // prompts.
    security.SetPassword("referee");
    security.DrawSetWinner = 1;
    prompts.Passwords = {"guess"};
    // A wrong password refuses the command: it returns false, shows Refused once and notifies no
    // one.
    EXPECT_FALSE(
        ResultCommands::SetWinner(event, number, winner, "6-3", &Security::DrawSetWinner, session.Edits()));
    EXPECT_EQ(prompts.Messages, std::vector<std::string>{Refused});
    EXPECT_TRUE(observer.Notices.empty());

    prompts.Passwords = {"referee"};
    ASSERT_TRUE(
        ResultCommands::SetWinner(event, number, winner, "6-3", &Security::DrawSetWinner, session.Edits()));
    // Success sends one Update notice for the event and leaves an undo point named after the
    // match.
    EXPECT_EQ(observer.Notices,
              std::vector{ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true)});
    EXPECT_EQ(session.Undo().Labels().back(), "Set Winner Match #" + std::to_string(number));
}

// Look-ups by number follow players added and deleted through the session and its undo, which puts
// an earlier copy of the tournament in place.
TEST_F(TournamentSessionTest, PlayerLookUpsFollowEditsAndUndo) {
    openSample();
    // For every id from 0 to one past LastPlayerID, FindPlayer must agree with a walk over
    // Players; id 0 must give null and the id past the last finds nothing either way.
    const auto check = [this] {
        const Tournament& t = session.Current();
        for (int32_t id = 0; id <= t.LastPlayerID + 1; ++id) {
            const Player* walked = t.Players.FindFirst([id](const Player& p) { return p.PlayerID == id; });
            ASSERT_EQ(t.FindPlayer(id), id < 1 ? nullptr : walked) << id;
        }
    };
    check();
    const Player* added = PlayerEditing::NewPlayer(session.Current(), session.Edits());
    ASSERT_NE(added, nullptr);
    const int32_t addedID = added->PlayerID;
    check();
    // A Yes is queued so the delete's confirmation goes ahead.
    prompts.Answers = {true};
    ASSERT_TRUE(PlayerEditing::DeletePlayer(session.Current(), session.Current().Players[0].PlayerID,
                                            session.Edits()));
    check();
    // The two undos restore first the deleted player and then the state before the add, so the
    // added id finds nobody.
    ASSERT_TRUE(session.UndoLastAction());
    check();
    ASSERT_TRUE(session.UndoLastAction());
    check();
    EXPECT_EQ(session.Current().FindPlayer(addedID), nullptr);
}

TEST_F(TournamentSessionTest, RenumberingIsToldAsAChangeOfTheWholeTournament) {
    // Even on the fixture's empty new tournament, renumbering sends one Changing call and one
    // whole-tournament notice.
    session.RenumberMatches();
    EXPECT_EQ(observer.Changing, 1);
    EXPECT_EQ(observer.Notices, std::vector{ChangeNotice::TournamentChanged(true)});
}

} // namespace
} // namespace mw::test
