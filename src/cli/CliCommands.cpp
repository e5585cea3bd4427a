#include "cli/CliCommands.h"

#include "cli/JsonDump.h"
#include "cli/SummaryText.h"
#include "model/LockDown.h"
#include "model/Prompts.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <ostream>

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

struct Arguments {
    std::string File;
    std::string InFile;
    std::string OutFile;
    std::optional<std::string> Name;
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
