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

// The environment variable that gives the password of a file that asks for it when it is opened.
inline constexpr const char* PasswordVariable = "MATCHWRIGHT_PASSWORD";

// Each command writes its result to out, reports a failure with the system's own message on err and
// returns the exit status. A file protected at opening needs its password in PasswordVariable.

// Saves a new tournament with every default, named as given, in place of any file of that name.
int NewCommand(const std::string& fileName, const std::optional<std::string>& name, std::ostream& err);
// Reads a file of any version and writes it in the current one.
int ConvertCommand(const std::string& inFile, const std::string& outFile, std::ostream& err);
int DumpCommand(const std::string& fileName, std::ostream& out, std::ostream& err);
int SummaryCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

struct GenerateOptions {
    std::optional<int32_t> EventID;
    // Answers Yes to the missing-partner question; without it the answer is No.
    bool Yes = false;
    // Fixes the random order of unranked teams.
    std::optional<uint32_t> RandomSeed;
    // The draw generation template to use instead of Default.kvd.
    std::optional<std::string> Template;
};
// Generates all events (or one), accepting each knock-out event's seeding as the ranking dialog
// opens it, and saves the file.
int GenerateCommand(const std::string& fileName, const GenerateOptions& options, std::ostream& out,
                    std::ostream& err);
int DrawsCommand(const std::string& fileName, std::optional<int32_t> eventID, std::ostream& out,
                 std::ostream& err);

// Sets the winner of a match (a team playing in it), or changes it when the match already has one,
// with the optional score text, and saves the file.
int ResultCommand(const std::string& fileName, int32_t matchID, int32_t winnerTeamID,
                  const std::optional<std::string>& score, std::ostream& out, std::ostream& err);
// Resets a match and every result that followed from it, and saves the file.
int ResetCommand(const std::string& fileName, int32_t matchID, std::ostream& out, std::ostream& err);

// Gives every match of the generated draws a start, a venue and a court, and saves the file; a run
// that fails saves nothing.
int ScheduleCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

// The order of play: every match to be played by start time, with its venue and court.
int MatchesCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

// Writes one report (numbered as the web site numbers them, 0 to 12) as an HTML page or as CSV.
int ReportCommand(const std::string& fileName, int32_t report, const std::optional<std::string>& htmlFile,
                  const std::optional<std::string>& csvFile, std::ostream& out, std::ostream& err);
// Writes the tournament's web site into a folder.
int SiteCommand(const std::string& fileName, const std::string& folder, std::ostream& out, std::ostream& err);
// Writes the web site and uploads it with the tournament's FTP settings.
int UploadCommand(const std::string& fileName, std::ostream& out, std::ostream& err);

// Parses the command line and runs the chosen command; usage errors end with ExitUsage.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace mw
