#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mw {

// Exit statuses of matchwright-cli.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Each command runs on a tournament session: it writes its result to out, reports a failure with the
// system's own message on err and returns the exit status. A protected file's password comes from
// PasswordVariable (see CommandLinePrompts). Running a command is the confirmation of what it does,
// except where it would destroy work: then it refuses unless told so (--force, --yes), and leaves every
// file as it was. A command that saves reports its success only once the file is saved.

// What a command writes besides the tournament never replaces one: neither the file it was given nor
// any other .kvt file. True (with the reason on err) when the target is one.
bool RefuseTournamentTarget(const std::string& target, const std::string& tournamentFile, std::ostream& err);

// Saves a new tournament with every default, named as given; an existing file only with force.
int NewCommand(const std::string& fileName, const std::optional<std::string>& name, bool force,
               std::ostream& out, std::ostream& err);
// Reads a file of any version and writes it in the current one; an existing OUT only with force.
int ConvertCommand(const std::string& inFile, const std::string& outFile, bool force, std::ostream& out,
                   std::ostream& err);
int DumpCommand(const std::string& fileName, std::ostream& out, std::ostream& err);
int SummaryCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

struct GenerateOptions {
    std::optional<int32_t> EventID;
    // Answers Yes to the missing-partner question and regenerates events that have results or a
    // schedule; without it the answer is No and such events are refused.
    bool Yes = false;
    // Fixes the random order of unranked teams.
    std::optional<uint32_t> RandomSeed;
    // The draw generation template to use instead of the tournament's.
    std::optional<std::string> Template;
};
// Generates all events (or one), accepting each knock-out event's seeding as the ranking dialog
// opens it, and saves the file.
int GenerateCommand(const std::string& fileName, const GenerateOptions& options, std::ostream& out,
                    std::ostream& err);
int DrawsCommand(const std::string& fileName, std::optional<int32_t> eventID, std::ostream& out,
                 std::ostream& err);

struct ResultRequest {
    int32_t MatchID = 0;
    int32_t WinnerTeamID = 0;
    std::optional<std::string> Score;
    // The loser retired after the sets of Score, or gave a walkover.
    bool Retired = false;
    bool Walkover = false;
    // Makes the only team of a match its winner.
    bool Yes = false;
};
// Sets the winner of a match (a team playing in it), or changes it when the match already has one,
// with the optional score text, and saves the file.
int ResultCommand(const std::string& fileName, const ResultRequest& request, std::ostream& out,
                  std::ostream& err);
// Resets a match and every result that followed from it, and saves the file.
int ResetCommand(const std::string& fileName, int32_t matchID, std::ostream& out, std::ostream& err);

// Gives every match of the generated draws a start, a venue and a court, and saves the file; a run
// that fails saves nothing. Clearing the places of matches that have results needs yes (--yes).
int ScheduleCommand(const std::string& fileName, bool yes, std::ostream& out, std::ostream& err);

// The court board's filters; an identifier that is given must name a record of the tournament.
struct MatchesOptions {
    std::optional<int32_t> VenueID;
    std::optional<int32_t> EventID;
    std::optional<int32_t> PlayerID;
    // Also lists the matches that have a winner.
    bool Completed = false;
    bool BothTeams = false;
    bool Json = false;
};
// The order of play: the matches to be played by start time, with their venue and court, as a table
// or as JSON.
int MatchesCommand(const std::string& fileName, const MatchesOptions& options, std::ostream& out,
                   std::ostream& err);

// Writes one report (numbered as the web site numbers them, 0 to 12) as an HTML page or as CSV.
int ReportCommand(const std::string& fileName, int32_t report, const std::optional<std::string>& htmlFile,
                  const std::optional<std::string>& csvFile, std::ostream& out, std::ostream& err);
// Writes the tournament's web site into a folder.
int SiteCommand(const std::string& fileName, const std::string& folder, std::ostream& out, std::ostream& err);
// Writes the web site and uploads it with the tournament's FTP settings.
int UploadCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

} // namespace mw
