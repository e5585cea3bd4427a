/*
 * Implements the command-line commands. Each builds a CommandSession over the output streams,
 * opens the tournament file through it, and then either prints a view of the tournament or changes
 * it and saves. Guards run before anything is changed: existing targets, tournament targets, lost
 * work, winner choices and lone teams. A refusal therefore returns ExitFailure with its reason on
 * err and saves nothing. Result and reset read the event's draw exception records before and after
 * the change, to list the results that no longer stand.
 */
#include "cli/CliCommands.h"

#include "cli/CommandSession.h"
#include "cli/DrawsText.h"
#include "cli/JsonDump.h"
#include "cli/MatchesJson.h"
#include "cli/MatchesText.h"
#include "cli/RecordLookup.h"
#include "cli/SummaryText.h"
#include "cli/TerminalSafeOutput.h"
#include "commands/ResultCommands.h"
#include "model/Tournament.h"
#include "persistence/AtomicFile.h"
#include "publishing/Reports.h"
#include "results/ScoreText.h"
#include "scheduling/MatchList.h"
#include "scheduling/ScheduleLookups.h"
#include "session/TournamentSession.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <ostream>

namespace mw {

namespace {

// Creating a file over an existing one (or over a link, even a broken one) needs --force.
bool refuseExisting(const std::string& fileName, std::ostream& err) {
    // With the error code, symlink_status does not throw. A failure gives a status that exists()
    // reads as absent, so the file is then treated as missing.
    std::error_code error;
    // symlink_status looks at a link itself rather than its target, so a broken link still counts
    // as existing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(fileName, error)))
        return false;
    err << "The file " << fileName << " already exists; give --force to replace it.\n";
    return true;
}

} // namespace

// A target is refused either by its extension, in any case, or by being the tournament file
// itself. Example: "Site.KVT/" becomes Site.KVT, whose lowercased extension .kvt refuses it, while
// "out.html" is refused only when it resolves to the tournament file.
bool RefuseTournamentTarget(const std::string& target, const std::string& tournamentFile, std::ostream& err) {
    std::filesystem::path path(target);
    // "site.kvt/" names the folder site.kvt.
    if (!path.has_filename())
        path = path.parent_path();
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code error;
    // A target that does not exist yet never compares as equivalent, whether the call reports an
    // error or not, so a new file passes.
    if (extension != ".kvt" && !std::filesystem::equivalent(path, tournamentFile, error))
        return false;
    err << target << " is a tournament file; give another name to write to.\n";
    return true;
}

// The existence check runs before any session is made, so a refusal touches nothing. A given name
// replaces the default before the single save.
int NewCommand(const std::string& fileName, const std::optional<std::string>& name, bool force,
               std::ostream& out, std::ostream& err) {
    if (!force && refuseExisting(fileName, err))
        return ExitFailure;
    CommandSession run(out, err);
    run.Session().NewTournament();
    if (name)
        run.Current().Name = *name;
    return run.Session().SaveAs(fileName) ? ExitSuccess : ExitFailure;
}

int ConvertCommand(const std::string& inFile, const std::string& outFile, bool force, std::ostream& out,
                   std::ostream& err) {
    // The output is checked before the input is read. Converting is just opening the file and
    // saving it under the new name.
    if (!force && refuseExisting(outFile, err))
        return ExitFailure;
    CommandSession run(out, err);
    if (!run.Open(inFile))
        return ExitFailure;
    return run.Session().SaveAs(outFile) ? ExitSuccess : ExitFailure;
}

int DumpCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    // Text from damaged files is shown with replacement characters rather than refused.
    WriteTournamentJson(run.Current(), out);
    return ExitSuccess;
}

int SummaryCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    out << SummaryText(run.Current());
    return ExitSuccess;
}

namespace {

// What generating an event would throw away: "results", "schedule", both, or nothing.
std::string workLostByGenerating(const Event& event) {
    bool results = false;
    bool schedule = false;
    // A nonzero winner counts as a result. A court, a board court or the manual flag counts as
    // schedule. Example: one match with a winner and another with a court give "results,
    // schedule".
    event.ForEachMatch([&](const Match& match) {
        results = results || match.WinnerTeamID != 0;
        schedule = schedule || match.CourtID != 0 || match.BoardCourtID != 0 || match.ManuallyScheduled;
    });
    if (results && schedule)
        return "results, schedule";
    return results ? "results" : schedule ? "schedule" : "";
}

// Generating starts events from scratch; one whose results or schedule would go is regenerated only
// when the command says so. Events of fewer than two teams are left as they are by generation.
bool refuseLostWork(const Tournament& tournament, const Event* only, std::ostream& err) {
    std::string named;
    for (const Event& event : tournament.Events) {
        // With only set, events are compared by address, so only must point into
        // tournament.Events. Every event at risk is gathered into one message, such as "Singles
        // (results), Doubles (schedule)".
        if ((only && &event != only) || event.Teams.size() < 2)
            continue;
        const std::string lost = workLostByGenerating(event);
        if (!lost.empty())
            named += (named.empty() ? "" : ", ") + OneLine(event.Name) + " (" + lost + ")";
    }
    if (named.empty())
        return false;
    err << "Generating would delete the results or schedule of " << named
        << ".\nGive --yes to generate anyway.\n";
    return true;
}

} // namespace

int GenerateCommand(const std::string& fileName, const GenerateOptions& options, std::ostream& out,
                    std::ostream& err) {
    // Yes and the seed become the session's answers, so the prompts asked during generation, such
    // as ranking, use them.
    CommandSession run(out, err, {options.Yes, options.RandomSeed});
    if (!run.Open(fileName))
        return ExitFailure;
    Tournament& tournament = run.Current();
    Event* only = nullptr;
    // A number that names no event stops here after LookUpEvent reports it. When no event is asked
    // for, only stays null and every event is generated.
    if (options.EventID && !(only = LookUpEvent(tournament, *options.EventID, err)))
        return ExitFailure;
    if (!options.Yes && refuseLostWork(tournament, only, err))
        return ExitFailure;
    // The replaced template is stored in the tournament, so it is saved along with the generated
    // draws.
    if (options.Template)
        tournament.DrawGenerateTemplate = *options.Template;
    const bool generated = only ? run.Session().GenerateEvent(*only) : run.Session().GenerateAllDraws();
    // The file is saved only when generation succeeds, and the save's own result decides the exit
    // status.
    return generated && run.Save() ? ExitSuccess : ExitFailure;
}

int DrawsCommand(const std::string& fileName, std::optional<int32_t> eventID, std::ostream& out,
                 std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    Event* only = nullptr;
    if (eventID && !(only = LookUpEvent(run.Current(), *eventID, err)))
        return ExitFailure;
    out << DrawsText(run.Current(), only);
    return ExitSuccess;
}

namespace {

Event* findEventOfMatch(Tournament& tournament, int32_t matchID, std::ostream& err) {
    // Match numbers are looked for across all events, and the first event holding the number is
    // returned. Callers then rely on FindMatch finding it there.
    for (Event& event : tournament.Events) {
        if (event.FindMatch(matchID))
            return &event;
    }
    err << "There is no match numbered " << matchID << ".\n";
    return nullptr;
}

std::string teamText(const Event& event, int32_t teamID) {
    return "team " + std::to_string(teamID) + " (" + OneLine(event.TeamDisplayNameByID(teamID, false)) + ")";
}

// The window only offers the teams of the match; a script naming another one is told which it can name.
bool checkWinner(const Event& event, const Match& match, int32_t winnerTeamID, std::ostream& err) {
    // The winner must be one of WinnerChoices. With no choices the match has no teams yet;
    // otherwise the message names the first choice, and the second when there is one.
    const std::vector<int32_t> choices = ResultCommands::WinnerChoices(match);
    if (std::find(choices.begin(), choices.end(), winnerTeamID) != choices.end())
        return true;
    if (choices.empty()) {
        err << "Match " << match.MatchID << " has no teams yet.\n";
        return false;
    }
    err << "Team " << winnerTeamID << " is not playing in match " << match.MatchID << "; choose "
        << teamText(event, choices[0]);
    if (choices.size() > 1)
        err << " or " << teamText(event, choices[1]);
    err << ".\n";
    return false;
}

// The window asks before a match that holds one team gets a winner; a script says so with --yes.
bool loneTeamAllowed(const Match& match, bool yes, std::ostream& err) {
    // Only a match with exactly one choice needs yes. A match with no teams has already been
    // refused by checkWinner, which ResultCommand calls first.
    if (yes || ResultCommands::WinnerChoices(match).size() != 1)
        return true;
    err << "There is currently only 1 team in match " << match.MatchID
        << "; give --yes to assign it the win.\n";
    return false;
}

std::vector<int32_t> loggedMatches(const Event& event) {
    // The event's draw exception records, taken before a change, so that reportDroppedResults can
    // tell which of them the change removed.
    std::vector<int32_t> numbers;
    for (const DrawException& record : event.Exceptions)
        numbers.push_back(record.MatchID);
    return numbers;
}

// The log records that a change took away: the results that no longer stand.
void reportDroppedResults(const std::vector<int32_t>& before, const Event& event, std::ostream& out) {
    std::vector<int32_t> dropped;
    // Only the numbers that were in before and have no record left are printed, and new records
    // are ignored. Example: records 3 and 5 before, 5 and 7 after, print " #3".
    for (const int32_t number : before) {
        if (!event.Exceptions.FindFirst([&](const DrawException& e) { return e.MatchID == number; }))
            dropped.push_back(number);
    }
    if (dropped.empty())
        return;
    out << "Results that no longer stand:";
    for (const int32_t number : dropped)
        out << " #" << number;
    out << '\n';
}

} // namespace

int ResultCommand(const std::string& fileName, const ResultRequest& request, std::ostream& out,
                  std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    Event* event = findEventOfMatch(run.Current(), request.MatchID, err);
    if (!event)
        return ExitFailure;
    // findEventOfMatch has just found this match in the event, so FindMatch does not return null
    // here.
    const Match& match = *event->FindMatch(request.MatchID);
    if (!checkWinner(*event, match, request.WinnerTeamID, err) || !loneTeamAllowed(match, request.Yes, err))
        return ExitFailure;
    // Example: "6-4 2-1" with --retired becomes "6-4 2-1 ret.", which ReadScoreText must accept; a
    // missing score leaves " ret." alone. Without either flag the text is not checked here before
    // NormalScoreText.
    std::string score = request.Score.value_or("");
    if (request.Retired || request.Walkover) {
        score += request.Retired ? " ret." : " w/o";
        if (!ReadScoreText(score)) {
            // The message quotes the score as the user gave it, without the added suffix.
            err << "\"" << request.Score.value_or("") << "\" is no score to end with "
                << (request.Retired ? "--retired" : "--walkover")
                << ": write the sets with the winner's games first, such as \"6-4 3-6 10-8\".\n";
            return ExitFailure;
        }
    }
    // The records are read before SetWinner, so that the ones the change removes can be listed
    // after it.
    const std::vector<int32_t> before = loggedMatches(*event);
    // Nothing is printed on out unless both the change and the save succeed. A failure leaves only
    // the messages on err.
    if (!ResultCommands::SetWinner(*event, request.MatchID, request.WinnerTeamID, NormalScoreText(score),
                                   &Security::DrawSetWinner, run.Session().Edits()) ||
        !run.Save())
        return ExitFailure;
    out << "Match " << request.MatchID << " won by " << teamText(*event, request.WinnerTeamID) << ".\n";
    reportDroppedResults(before, *event, out);
    return ExitSuccess;
}

int ResetCommand(const std::string& fileName, int32_t matchID, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    Event* event = findEventOfMatch(run.Current(), matchID, err);
    if (!event)
        return ExitFailure;
    // Reset lists the dropped results the same way ResultCommand does, comparing the records
    // before and after.
    const std::vector<int32_t> before = loggedMatches(*event);
    if (!ResultCommands::ResetMatch(*event, matchID, &Security::DrawSetWinner, run.Session().Edits()) ||
        !run.Save())
        return ExitFailure;
    out << "Match " << matchID << " reset.\n";
    reportDroppedResults(before, *event, out);
    return ExitSuccess;
}

int ScheduleCommand(const std::string& fileName, bool yes, std::ostream& out, std::ostream& err) {
    // The answers built from yes settle the session's questions while scheduling. Open, schedule
    // and save stop at the first failure, so a failed run saves nothing.
    CommandSession run(out, err, EditingAnswers(yes));
    if (!run.Open(fileName) || !run.Session().GenerateSchedule() || !run.Save())
        return ExitFailure;
    out << "Scheduled " << CountScheduledMatches(run.Current()) << " matches.\n";
    // The back-to-back note is printed only when it is not empty, folded onto one line.
    if (const std::string backToBack = BackToBackText(run.Current()); !backToBack.empty())
        out << OneLine(backToBack) << '\n';
    return ExitSuccess;
}

namespace {

// The filter names records by their identifiers; one that names nothing is a mistake, not "All".
bool filterNamesExist(const Tournament& tournament, const MatchesOptions& options, std::ostream& err) {
    // Each given identifier is looked up, and the first one that names nothing stops the check
    // with the lookup's message on err. Later identifiers are then not checked.
    return (!options.VenueID || LookUpVenue(tournament, *options.VenueID, err)) &&
           (!options.EventID || LookUpEvent(tournament, *options.EventID, err)) &&
           (!options.PlayerID || LookUpPlayer(tournament, *options.PlayerID, err));
}

MatchListFilter filterOf(const MatchesOptions& options) {
    MatchListFilter filter;
    filter.ShowCompleted = options.Completed;
    // A missing identifier becomes 0 in the filter. A given one has already been checked by
    // filterNamesExist.
    filter.VenueID = options.VenueID.value_or(0);
    filter.EventID = options.EventID.value_or(0);
    filter.PlayerID = options.PlayerID.value_or(0);
    filter.BothTeamsOnly = options.BothTeams;
    return filter;
}

} // namespace

int MatchesCommand(const std::string& fileName, const MatchesOptions& options, std::ostream& out,
                   std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    const Tournament& tournament = run.Current();
    if (!filterNamesExist(tournament, options, err))
        return ExitFailure;
    const MatchListFilter filter = filterOf(options);
    // The JSON is indented by two spaces and keeps non-ASCII text as it is. Invalid UTF-8 is
    // replaced instead of making the dump throw.
    if (options.Json)
        out << MatchesJson(tournament, filter)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
    else
        out << MatchesText(tournament, filter);
    return ExitSuccess;
}

int ReportCommand(const std::string& fileName, int32_t report, const std::optional<std::string>& htmlFile,
                  const std::optional<std::string>& csvFile, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    // The target is the HTML file when one is given, otherwise the CSV file. It is checked before
    // anything is written.
    const std::string& target = htmlFile ? *htmlFile : *csvFile;
    if (RefuseTournamentTarget(target, fileName, err))
        return ExitFailure;
    // ReportByNumber supplies the kind here and the title for the message after writing.
    const ReportKind kind = ReportByNumber(report).Kind;
    try {
        // WriteFileAtomically's exceptions are turned into a message on err and a failure status,
        // instead of escaping the command.
        WriteFileAtomically(target,
                            htmlFile ? ReportHTML(run.Current(), kind) : ReportCSV(run.Current(), kind));
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
    out << "Wrote " << ReportByNumber(report).Title << " to " << target << ".\n";
    return ExitSuccess;
}

int SiteCommand(const std::string& fileName, const std::string& folder, std::ostream& out,
                std::ostream& err) {
    CommandSession run(out, err);
    // The folder is checked like any other target, so a folder named *.kvt, or the tournament file
    // itself, is refused.
    if (!run.Open(fileName) || RefuseTournamentTarget(folder, fileName, err))
        return ExitFailure;
    return run.Session().PublishSite(folder) ? ExitSuccess : ExitFailure;
}

int UploadCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    // The result of the session's UploadSite is the exit status.
    return run.Session().UploadSite() ? ExitSuccess : ExitFailure;
}

} // namespace mw
