#include "cli/CliCommands.h"

#include "cli/DrawsText.h"
#include "cli/JsonDump.h"
#include "cli/MatchesText.h"
#include "cli/SummaryText.h"
#include "commands/ResultCommands.h"
#include "generation/AutoRankList.h"
#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "model/EditPrompts.h"
#include "model/LockDown.h"
#include "model/Progress.h"
#include "model/Prompts.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "publishing/Reports.h"
#include "publishing/WebSite.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleLookups.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>

namespace mw {

namespace {

// What the load logged says more than the final failure, which only repeats its last line; the
// failure's own text is all there is when the file could not even be opened.
void reportLoadFailure(const Tournament& tournament, const std::exception& failure, std::ostream& err) {
    if (tournament.LoadErrors.empty()) {
        err << failure.what() << '\n';
        return;
    }
    for (const std::string& line : tournament.LoadErrors)
        err << line << '\n';
}

// Scripts cannot answer a dialog: the password of a protected file comes from the environment.
class EnvironmentPrompts : public Prompts {
public:
    explicit EnvironmentPrompts(std::ostream& err) : err_(err) {}
    std::optional<std::string> AskPassword(const std::string&, const std::string&) override {
        const char* password = std::getenv(PasswordVariable);
        return password ? std::optional<std::string>(password) : std::nullopt;
    }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowMessage(const std::string& text) override { err_ << text << '\n'; }

private:
    std::ostream& err_;
};

// The rights of a protected tournament hold for scripts too: the password comes from the environment.
bool checkRight(Tournament& tournament, int32_t Security::*right, std::ostream& err) {
    EnvironmentPrompts prompts(err);
    return tournament.Security.CheckRight(right, LockDown(), prompts);
}

bool loadTournament(Tournament& tournament, const std::string& fileName, std::ostream& err) {
    try {
        LoadFromFile(tournament, fileName);
    } catch (const std::exception& failure) {
        reportLoadFailure(tournament, failure, err);
        return false;
    }
    // A file that asks for its password when it is opened is not shown or converted without it.
    if (tournament.Security.PassOnLoad == 0)
        return true;
    EnvironmentPrompts prompts(err);
    return tournament.Security.CheckPassword(LockDown(), prompts);
}

int saveTournament(Tournament& tournament, const std::string& fileName, std::ostream& err) {
    try {
        SaveToFile(tournament, fileName);
        return ExitSuccess;
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
}

} // namespace

int NewCommand(const std::string& fileName, const std::optional<std::string>& name, std::ostream& err) {
    Tournament tournament;
    if (name)
        tournament.Name = *name;
    return saveTournament(tournament, fileName, err);
}

int ConvertCommand(const std::string& inFile, const std::string& outFile, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, inFile, err))
        return ExitFailure;
    return saveTournament(tournament, outFile, err);
}

int DumpCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    // Text from damaged files is shown with replacement characters rather than refused.
    out << TournamentToJson(tournament).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return ExitSuccess;
}

int SummaryCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    out << SummaryText(tournament);
    return ExitSuccess;
}

namespace {

// Generation from a script: every confirmation is Yes (running the command is the confirmation), the
// missing-partner question takes the --yes answer, warnings and failures go to standard error, and
// each knock-out event's seeding is accepted as the ranking dialog opens it.
class CommandLineGenerationPrompts : public GenerationPrompts {
public:
    CommandLineGenerationPrompts(const GenerateOptions& options, std::ostream& err)
        : partnerAnswer_(options.Yes), err_(err) {
        if (options.RandomSeed) {
            auto engine = std::make_shared<std::mt19937>(*options.RandomSeed);
            random_ = [engine] { return static_cast<uint32_t>((*engine)()); };
        }
    }

    bool Confirm(const std::string&) override { return true; }
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override {
        err_ << question << (partnerAnswer_ ? " Yes\n" : " No\n");
        dontShowAgain = false;
        return partnerAnswer_;
    }
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override {
        err_ << text << '\n';
        dontShowAgain = false;
    }
    void ShowMessage(const std::string& text) override { err_ << text << '\n'; }
    bool RankTeams(Event& event) override {
        AutoRankList ranking(event, random_);
        ranking.Open();
        ranking.Accept();
        return true;
    }

private:
    bool partnerAnswer_;
    std::ostream& err_;
    AutoRankList::RandomSource random_;
};

Event* findEvent(Tournament& tournament, int32_t eventID, std::ostream& err) {
    Event* event = tournament.FindEvent(eventID);
    if (!event)
        err << "There is no event with the identifier " << eventID << ".\n";
    return event;
}

} // namespace

int GenerateCommand(const std::string& fileName, const GenerateOptions& options, std::ostream& out,
                    std::ostream& err) {
    static_cast<void>(out);
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    if (!checkRight(tournament, &Security::GenerateDraws, err))
        return ExitFailure;
    Event* only = nullptr;
    if (options.EventID && !(only = findEvent(tournament, *options.EventID, err)))
        return ExitFailure;
    if (options.Template)
        tournament.DrawGenerateTemplate = *options.Template;
    try {
        LoadGenerateTemplate(tournament);
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
    CommandLineGenerationPrompts prompts(options, err);
    MissingPartnerMemory memory;
    EventGenerator generator(tournament, prompts, memory);
    const bool generated = only ? generator.GenerateOneEvent(*only) : generator.GenerateAllEvents();
    if (!generated)
        return ExitFailure;
    return saveTournament(tournament, fileName, err);
}

int DrawsCommand(const std::string& fileName, std::optional<int32_t> eventID, std::ostream& out,
                 std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    Event* only = nullptr;
    if (eventID && !(only = findEvent(tournament, *eventID, err)))
        return ExitFailure;
    out << DrawsText(tournament, only);
    return ExitSuccess;
}

namespace {

// Editing from a script: running the command is the confirmation, rights are checked with the
// password from the environment, and messages go to standard error.
class CommandLineEditPrompts : public EditPrompts {
public:
    CommandLineEditPrompts(Tournament& tournament, std::ostream& err) : tournament_(tournament), err_(err) {}
    bool CheckRight(int32_t Security::*right) override { return checkRight(tournament_, right, err_); }
    bool AskYesNo(const std::string&) override { return true; }
    void ShowMessage(const std::string& text) override { err_ << text << '\n'; }
    void PushUndo(const std::string&) override {}
    void Notify(const ChangeNotice&) override {}

private:
    Tournament& tournament_;
    std::ostream& err_;
};

Event* findEventOfMatch(Tournament& tournament, int32_t matchID, std::ostream& err) {
    for (Event& event : tournament.Events) {
        if (event.FindMatch(matchID))
            return &event;
    }
    err << "There is no match numbered " << matchID << ".\n";
    return nullptr;
}

std::string teamText(const Event& event, int32_t teamID) {
    return "team " + std::to_string(teamID) + " (" + event.TeamDisplayNameByID(teamID, false) + ")";
}

// The window only offers the teams of the match; a script naming another one is told which it can name.
bool checkWinner(const Event& event, const Match& match, int32_t winnerTeamID, std::ostream& err) {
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

// The log records that a change took away: the results that no longer stand.
void reportDroppedResults(const std::vector<int32_t>& before, const Event& event, std::ostream& out) {
    std::vector<int32_t> dropped;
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

std::vector<int32_t> loggedMatches(const Event& event) {
    std::vector<int32_t> numbers;
    for (const DrawException& record : event.Exceptions)
        numbers.push_back(record.MatchID);
    return numbers;
}

} // namespace

int ResultCommand(const std::string& fileName, int32_t matchID, int32_t winnerTeamID,
                  const std::optional<std::string>& score, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    Event* event = findEventOfMatch(tournament, matchID, err);
    if (!event || !checkWinner(*event, *event->FindMatch(matchID), winnerTeamID, err))
        return ExitFailure;
    const std::vector<int32_t> before = loggedMatches(*event);
    CommandLineEditPrompts prompts(tournament, err);
    if (!ResultCommands::SetWinner(*event, matchID, winnerTeamID, score.value_or(""),
                                   &Security::DrawSetWinner, prompts))
        return ExitFailure;
    out << "Match " << matchID << " won by " << teamText(*event, winnerTeamID) << ".\n";
    reportDroppedResults(before, *event, out);
    return saveTournament(tournament, fileName, err);
}

int ResetCommand(const std::string& fileName, int32_t matchID, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    Event* event = findEventOfMatch(tournament, matchID, err);
    if (!event)
        return ExitFailure;
    const std::vector<int32_t> before = loggedMatches(*event);
    CommandLineEditPrompts prompts(tournament, err);
    if (!ResultCommands::ResetMatch(*event, matchID, &Security::DrawSetWinner, prompts))
        return ExitFailure;
    out << "Match " << matchID << " reset.\n";
    reportDroppedResults(before, *event, out);
    return saveTournament(tournament, fileName, err);
}

int ScheduleCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err) ||
        !checkRight(tournament, &Security::GenerateSchedule, err))
        return ExitFailure;
    std::unique_ptr<Tournament> scheduled;
    try {
        Progress progress;
        scheduled = AutoScheduleCopy(tournament, progress);
    } catch (const std::exception& failure) {
        err << "Could not generate schedule:\n" << failure.what() << '\n';
        return ExitFailure;
    }
    int32_t placed = 0;
    for (const Event& event : scheduled->Events) {
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches)
                placed += match.CourtID != 0 ? 1 : 0;
        }
    }
    out << "Scheduled " << placed << " matches.\n";
    return saveTournament(*scheduled, fileName, err);
}

int MatchesCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    out << MatchesText(tournament);
    return ExitSuccess;
}

namespace {

bool writeTextFile(const std::string& fileName, const std::string& text, std::ostream& err) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (file)
        return true;
    err << "Cannot write the file " << fileName << '\n';
    return false;
}

} // namespace

int ReportCommand(const std::string& fileName, int32_t report, const std::optional<std::string>& htmlFile,
                  const std::optional<std::string>& csvFile, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err))
        return ExitFailure;
    const ReportKind kind = ReportByNumber(report).Kind;
    const std::string& target = htmlFile ? *htmlFile : *csvFile;
    const std::string text = htmlFile ? ReportHTML(tournament, kind) : ReportCSV(tournament, kind);
    if (!writeTextFile(target, text, err))
        return ExitFailure;
    out << "Wrote " << ReportByNumber(report).Title << " to " << target << ".\n";
    return ExitSuccess;
}

int SiteCommand(const std::string& fileName, const std::string& folder, std::ostream& out,
                std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err) || !checkRight(tournament, &Security::WebPageLocal, err))
        return ExitFailure;
    Progress progress;
    WebSite site(tournament, progress, [&out](const std::string& line) { out << line << '\n'; });
    try {
        site.SaveSiteToDirectory(folder);
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
    return ExitSuccess;
}

int UploadCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
    Tournament tournament;
    if (!loadTournament(tournament, fileName, err) || !checkRight(tournament, &Security::WebPageRemote, err))
        return ExitFailure;
    if (tournament.FTPAddress.empty()) {
        err << "The tournament has no FTP address to upload to.\n";
        return ExitFailure;
    }
    Progress progress;
    WebSite site(tournament, progress, [&out](const std::string& line) { out << line << '\n'; });
    try {
        site.SendSiteByFTP([&err](const std::string& warning) { err << warning << '\n'; });
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
    return ExitSuccess;
}

namespace {

struct Arguments {
    std::string File;
    std::string InFile;
    std::string OutFile;
    std::optional<std::string> Name;
    GenerateOptions Generate;
    std::optional<int32_t> EventID;
    int32_t MatchID = 0;
    int32_t WinnerTeamID = 0;
    std::optional<std::string> Score;
    int32_t Report = 0;
    std::optional<std::string> HtmlFile;
    std::optional<std::string> CsvFile;
    std::string Folder;
};

// Each command, when chosen on the command line, leaves the work to run in `chosen`.
void defineCommands(CLI::App& app, Arguments& args, std::function<int()>& chosen, std::ostream& out,
                    std::ostream& err) {
    CLI::App* create = app.add_subcommand("new", "Create a new tournament file with default settings");
    create->add_option("FILE", args.File, "Tournament file to create")->required();
    create->add_option("--name", args.Name, "Name of the tournament");
    create->callback([&] { chosen = [&] { return NewCommand(args.File, args.Name, err); }; });

    CLI::App* convert =
        app.add_subcommand("convert", "Read a tournament file of any version, write the current one");
    convert->add_option("IN", args.InFile, "Tournament file to read")->required();
    convert->add_option("OUT", args.OutFile, "Tournament file to write")->required();
    convert->callback([&] { chosen = [&] { return ConvertCommand(args.InFile, args.OutFile, err); }; });

    CLI::App* dump =
        app.add_subcommand("dump", "Print the whole tournament as JSON (passwords are not shown)");
    dump->add_option("FILE", args.File, "Tournament file to read")->required();
    dump->callback([&] { chosen = [&] { return DumpCommand(args.File, out, err); }; });

    CLI::App* summary = app.add_subcommand("summary", "Print a short text summary of the tournament");
    summary->add_option("FILE", args.File, "Tournament file to read")->required();
    summary->callback([&] { chosen = [&] { return SummaryCommand(args.File, out, err); }; });

    CLI::App* generate = app.add_subcommand("generate", "Generate the draws of all events (or one) and save");
    generate->add_option("FILE", args.File, "Tournament file")->required();
    generate->add_option("--event", args.Generate.EventID, "Identifier of the one event to generate");
    generate->add_flag("--yes", args.Generate.Yes, "Continue when a doubles player is missing a partner");
    generate->add_option("--random-seed", args.Generate.RandomSeed,
                         "Fixes the random order of unranked teams");
    generate->add_option("--template", args.Generate.Template, "Draw generation template to use");
    generate->callback([&] { chosen = [&] { return GenerateCommand(args.File, args.Generate, out, err); }; });

    CLI::App* draws = app.add_subcommand("draws", "Print the draws as text");
    draws->add_option("FILE", args.File, "Tournament file to read")->required();
    draws->add_option("--event", args.EventID, "Identifier of the one event to show");
    draws->callback([&] { chosen = [&] { return DrawsCommand(args.File, args.EventID, out, err); }; });

    CLI::App* result = app.add_subcommand("result", "Set or change the winner of a match and save");
    result->add_option("FILE", args.File, "Tournament file")->required();
    result->add_option("--match", args.MatchID, "Number of the match")->required();
    result->add_option("--winner", args.WinnerTeamID, "Identifier of the winning team")->required();
    result->add_option("--score", args.Score, "Score text");
    result->callback([&] {
        chosen = [&] {
            return ResultCommand(args.File, args.MatchID, args.WinnerTeamID, args.Score, out, err);
        };
    });

    CLI::App* matches = app.add_subcommand("matches", "Print the order of play: every match by start time");
    matches->add_option("FILE", args.File, "Tournament file to read")->required();
    matches->callback([&] { chosen = [&] { return MatchesCommand(args.File, out, err); }; });

    CLI::App* schedule = app.add_subcommand(
        "schedule", "Give every match of the generated draws a time, venue and court, and save");
    schedule->add_option("FILE", args.File, "Tournament file")->required();
    schedule->callback([&] { chosen = [&] { return ScheduleCommand(args.File, out, err); }; });

    CLI::App* reset =
        app.add_subcommand("reset", "Reset a match and every result that followed from it, and save");
    reset->add_option("FILE", args.File, "Tournament file")->required();
    reset->add_option("--match", args.MatchID, "Number of the match")->required();
    reset->callback([&] { chosen = [&] { return ResetCommand(args.File, args.MatchID, out, err); }; });

    CLI::App* report = app.add_subcommand("report", "Write one report as an HTML page or as CSV");
    report->add_option("FILE", args.File, "Tournament file")->required();
    report->add_option("--report", args.Report, "Report number, 0 to 12 (as the web site lists them)")
        ->required()
        ->check(CLI::Range(0, ReportCount - 1));
    CLI::Option* html = report->add_option("--html", args.HtmlFile, "Write the report as an HTML page");
    CLI::Option* csv = report->add_option("--csv", args.CsvFile, "Write the report as CSV");
    html->excludes(csv);
    report->callback([&] {
        chosen = [&] {
            // CLI11 states the exclusion; that one of the two is given is checked here.
            if (!args.HtmlFile && !args.CsvFile) {
                err << "Either --html OUT or --csv OUT is needed.\n";
                return ExitUsage;
            }
            return ReportCommand(args.File, args.Report, args.HtmlFile, args.CsvFile, out, err);
        };
    });

    CLI::App* site = app.add_subcommand("site", "Write the tournament's web site into a folder");
    site->add_option("FILE", args.File, "Tournament file")->required();
    site->add_option("DIR", args.Folder, "Folder to write the site into")->required();
    site->callback([&] { chosen = [&] { return SiteCommand(args.File, args.Folder, out, err); }; });

    CLI::App* upload =
        app.add_subcommand("upload", "Write the web site and upload it with the tournament's FTP settings");
    upload->add_option("FILE", args.File, "Tournament file")->required();
    upload->callback([&] { chosen = [&] { return UploadCommand(args.File, out, err); }; });
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Creates, converts and shows Matchwright tournament files (.kvt).", "matchwright-cli"};
    // At most one command; a missing one is reported after parsing, so that an unknown word is
    // named as such rather than taken for a missing command.
    app.require_subcommand(0, 1);
    Arguments args;
    std::function<int()> chosen;
    defineCommands(app, args, chosen, out, err);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err) == 0 ? ExitSuccess : ExitUsage;
    }
    if (!chosen) {
        app.exit(CLI::RequiredError("A command"), out, err);
        return ExitUsage;
    }
    return chosen();
}

} // namespace mw
