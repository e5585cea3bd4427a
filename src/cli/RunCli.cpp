/*
 * Parses the command line with CLI11 and runs the one command it names. Every option of every
 * command writes into one Arguments value held by CommandLine. A command's callback does not do
 * the work: it stores a closure in Chosen, which RunCli calls only after parsing has returned
 * without a ParseError. An unknown command word is caught before CLI11 parses, so the user gets
 * the list of commands instead of a bare complaint.
 */
#include "cli/RunCli.h"

#include "cli/CliCommands.h"
#include "cli/EditingCommandLine.h"
#include "cli/EmailCommand.h"
#include "cli/FieldValues.h"
#include "cli/ImagesCommand.h"
#include "cli/ImportCommands.h"
#include "cli/NextCommand.h"
#include "cli/PdfCommand.h"
#include "cli/RescheduleCommand.h"
#include "cli/ServeCommand.h"
#include "cli/StandingsCommand.h"
#include "cli/TerminalSafeOutput.h"
#include "publishing/Reports.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mw {

namespace {

// Holds one field for each value the parser fills. Some fields are shared by several commands
// (File, Force, EventID, Folder), which is sound because require_subcommand(0, 1) lets only one
// command be chosen and only its closure reads them.
struct Arguments {
    // Filled by the required FILE positional that command() adds to every command built through
    // it; convert fills InFile and OutFile instead.
    std::string File;
    std::string InFile;
    std::string OutFile;
    // Optional, so a --name that was not given stays distinct from one given empty.
    std::optional<std::string> Name;
    bool Force = false;
    bool Yes = false;
    // Required by reschedule, but an empty value still gets through here; RescheduleCommand
    // rejects it as a usage error.
    std::string From;
    GenerateOptions Generate;
    std::optional<int32_t> EventID;
    bool Json = false;
    ResultRequest Result;
    int32_t MatchID = 0;
    MatchesOptions Matches;
    NextOptions Next;
    // CLI11 checks this against 0 to ReportCount - 1 before the report command can be chosen.
    int32_t Report = 0;
    // HtmlFile and CsvFile are optional so the report callback can tell which of --html and --csv
    // was given, or that neither was.
    std::optional<std::string> HtmlFile;
    std::optional<std::string> CsvFile;
    std::string Folder;
    ImagesOptions Images;
    PdfOptions Pdf;
    std::string PdfFile;
    EmailOptions Email;
    std::string ImportFile;
    bool DryRun = false;
    // Only the three names allowed by the --date-order check can reach dateOrderOf; empty means
    // the option was absent.
    std::optional<std::string> DateOrderName;
    // Raw EVENT=PLAYER texts, turned into identifier pairs by eventPartners only when
    // import-registration runs.
    std::vector<std::string> EventPartners;
    ServeOptions Serve;
};

// "DMY", "MDY" or "YMD" as given, else the order of the user's locale.
DateOrder dateOrderOf(const std::optional<std::string>& name) {
    if (!name)
        return LocaleDateOrder();
    // The option's check admits only DMY, MDY and YMD, so any name that is neither MDY nor YMD can
    // only be DMY here.
    return *name == "MDY"   ? DateOrder::MonthDayYear
           : *name == "YMD" ? DateOrder::YearMonthDay
                            : DateOrder::DayMonthYear;
}

// EVENT=PLAYER pairs of identifiers; nothing (with the reason on err) when one is not such a pair.
std::optional<std::vector<std::pair<int32_t, int32_t>>> eventPartners(const std::vector<std::string>& texts,
                                                                      std::ostream& err) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const std::string& text : texts) {
        // With no '=', equals is npos and substr(0, npos) is the whole text. The event part is
        // then read from all of it and the player is left empty, so the pair fails.
        const size_t equals = text.find('=');
        const auto eventID = ParseWholeNumber(text.substr(0, equals));
        const auto playerID =
            equals == std::string::npos ? std::nullopt : ParseWholeNumber(text.substr(equals + 1));
        if (!eventID || !playerID) {
            err << "--event-partner wants EVENT=PLAYER, two identifiers (PLAYER 0 for no partner), not \""
                << text << "\".\n";
            // One bad text rejects the whole list, so the import never runs on a list that was
            // partly wrong.
            return std::nullopt;
        }
        pairs.emplace_back(*eventID, *playerID);
    }
    return pairs;
}

// The commands on the parser: each, when chosen, leaves the work to run in Chosen.
class CommandLine {
public:
    // The define calls run in this order, and it sets where each group of commands appears in help
    // and in listCommands.
    CommandLine(CLI::App& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {
        defineFileCommands();
        defineDrawCommands();
        defineScheduleCommands();
        definePublishCommands();
        defineImportCommands();
        defineServeCommand();
        defineEmailCommand();
        // The editing commands come after the others in the lists of commands.
        editing_.emplace(app, Chosen, out, err);
    }

    // Empty until a chosen command's callback fills it, and RunCli takes an empty one to mean no
    // command was given. The closures capture this, so Chosen must be called while the CommandLine
    // still exists.
    std::function<int()> Chosen;

private:
    // Adds a command whose required FILE positional fills the shared args_.File. convert is built
    // without this helper because it takes IN and OUT.
    CLI::App* command(const char* name, const char* description, const char* fileHelp) {
        CLI::App* sub = app_.add_subcommand(name, description);
        sub->add_option("FILE", args_.File, fileHelp)->required();
        return sub;
    }

    // The callback only stores run, so the work starts after app.parse has finished checking the
    // whole line, never partway through it.
    void choose(CLI::App* sub, std::function<int()> run) {
        sub->callback([this, run = std::move(run)] { Chosen = run; });
    }

    void defineFileCommands() {
        CLI::App* create =
            command("new", "Create a new tournament file with default settings", "Tournament file to create");
        create->add_option("--name", args_.Name, "Name of the tournament");
        create->add_flag("--force", args_.Force, "Replace an existing file");
        // The lambda reads args_ when Chosen is called, after parsing, so it sees the values the
        // options stored, not their defaults.
        choose(create, [this] { return NewCommand(args_.File, args_.Name, args_.Force, out_, err_); });

        CLI::App* convert =
            app_.add_subcommand("convert", "Read a tournament file of any version, write the current one");
        convert->add_option("IN", args_.InFile, "Tournament file to read")->required();
        convert->add_option("OUT", args_.OutFile, "Tournament file to write")->required();
        convert->add_flag("--force", args_.Force, "Replace an existing OUT");
        choose(convert,
               [this] { return ConvertCommand(args_.InFile, args_.OutFile, args_.Force, out_, err_); });

        CLI::App* dump = command("dump", "Print the whole tournament as JSON (passwords are not shown)",
                                 "Tournament file to read");
        choose(dump, [this] { return DumpCommand(args_.File, out_, err_); });

        CLI::App* summary =
            command("summary", "Print a short text summary of the tournament", "Tournament file to read");
        choose(summary, [this] { return SummaryCommand(args_.File, out_, err_); });
    }

    void defineDrawCommands() {
        // These options fill args_.Generate, which is handed to GenerateCommand whole; its --yes
        // is separate from Arguments::Yes.
        GenerateOptions& options = args_.Generate;
        CLI::App* generate =
            command("generate", "Generate the draws of all events (or one) and save", "Tournament file");
        generate->add_option("--event", options.EventID, "Identifier of the one event to generate");
        generate->add_flag("--yes", options.Yes,
                           "Continue when a doubles player is missing a partner, and regenerate events that "
                           "have results or a schedule");
        generate->add_option("--random-seed", options.RandomSeed, "Fixes the random order of unranked teams");
        generate->add_option("--template", options.Template, "Draw generation template to use");
        choose(generate, [this] { return GenerateCommand(args_.File, args_.Generate, out_, err_); });

        CLI::App* draws = command("draws", "Print the draws as text", "Tournament file to read");
        draws->add_option("--event", args_.EventID, "Identifier of the one event to show");
        choose(draws, [this] { return DrawsCommand(args_.File, args_.EventID, out_, err_); });

        CLI::App* standings =
            command("standings", "Print the standings of the round-robin draws", "Tournament file to read");
        standings->add_option("--event", args_.EventID, "Identifier of the one event to show");
        standings->add_flag("--json", args_.Json, "Print the standings as a JSON array");
        choose(standings,
               [this] { return StandingsCommand(args_.File, args_.EventID, args_.Json, out_, err_); });

        CLI::App* result =
            command("result", "Set or change the winner of a match and save", "Tournament file");
        // --match and --winner are both required, so a result line without either fails at parse
        // time with ExitUsage.
        result->add_option("--match", args_.Result.MatchID, "Number of the match")->required();
        result->add_option("--winner", args_.Result.WinnerTeamID, "Identifier of the winning team")
            ->required();
        result->add_option("--score", args_.Result.Score, "Score text");
        CLI::Option* retired = result->add_flag("--retired", args_.Result.Retired,
                                                "The loser retired after the sets of --score");
        // A loss cannot be both a retirement and a walkover. CLI11 rejects the two together as a
        // parse error, which RunCli turns into ExitUsage.
        result->add_flag("--walkover", args_.Result.Walkover, "The loser gave a walkover")->excludes(retired);
        result->add_flag("--yes", args_.Result.Yes, "Give the win to the only team of a match");
        choose(result, [this] { return ResultCommand(args_.File, args_.Result, out_, err_); });

        CLI::App* reset = command("reset", "Reset a match and every result that followed from it, and save",
                                  "Tournament file");
        reset->add_option("--match", args_.MatchID, "Number of the match")->required();
        choose(reset, [this] { return ResetCommand(args_.File, args_.MatchID, out_, err_); });
    }

    void defineScheduleCommands() {
        CLI::App* schedule =
            command("schedule", "Give every match of the generated draws a time, venue and court, and save",
                    "Tournament file");
        // Uses Arguments::Yes; generate and result keep their own Yes inside their option structs.
        schedule->add_flag("--yes", args_.Yes,
                           "Clear the times, venues and courts of matches that have results");
        choose(schedule, [this] { return ScheduleCommand(args_.File, args_.Yes, out_, err_); });

        CLI::App* reschedule = command(
            "reschedule",
            "Keep the matches played, on court or waiting for their score, schedule the others again from "
            "a time, and save",
            "Tournament file");
        // Required only that it be given; whether the text is a time is checked by
        // RescheduleCommand.
        reschedule->add_option("--from", args_.From, "The earliest start, YYYY-MM-DD HH:MM")->required();
        choose(reschedule, [this] { return RescheduleCommand(args_.File, args_.From, out_, err_); });

        MatchesOptions& options = args_.Matches;
        CLI::App* matches =
            command("matches", "Print the order of play: the matches to be played by start time",
                    "Tournament file to read");
        matches->add_option("--venue", options.VenueID, "Only matches at the venue with this identifier");
        matches->add_option("--event", options.EventID, "Only matches of the event with this identifier");
        matches->add_option("--player", options.PlayerID, "Only matches of the player with this identifier");
        matches->add_flag("--completed", options.Completed, "Also list matches that have a winner");
        matches->add_flag("--both-teams", options.BothTeams, "Only matches whose two teams are known");
        matches->add_flag("--json", options.Json, "Print the matches as a JSON array");
        choose(matches, [this] { return MatchesCommand(args_.File, args_.Matches, out_, err_); });

        NextOptions& next = args_.Next;
        CLI::App* queue =
            command("next", "Print the match proposed for each free court: the next one ready to play now",
                    "Tournament file to read");
        // Kept as an Option so --court can require it with needs. A --court without --venue is a
        // parse error, since a court is named within a venue.
        CLI::Option* venue =
            queue->add_option("--venue", next.VenueID, "Only the courts of the venue with this identifier");
        queue->add_option("--court", next.CourtID, "Only the court with this identifier at the --venue")
            ->needs(venue);
        queue->add_flag("--json", next.Json, "Print the courts and their matches as a JSON array");
        choose(queue, [this] { return NextCommand(args_.File, args_.Next, out_, err_); });
    }

    void definePublishCommands() {
        CLI::App* report = command("report", "Write one report as an HTML page or as CSV", "Tournament file");
        // The check admits 0 up to ReportCount - 1, so a number past the last report fails at
        // parse time with ExitUsage.
        report->add_option("--report", args_.Report, "Report number, 0 to 12 (as the web site lists them)")
            ->required()
            ->check(CLI::Range(0, ReportCount - 1));
        CLI::Option* html = report->add_option("--html", args_.HtmlFile, "Write the report as an HTML page");
        CLI::Option* csv = report->add_option("--csv", args_.CsvFile, "Write the report as CSV");
        // excludes allows at most one of --html and --csv; the callback below demands at least
        // one.
        html->excludes(csv);
        choose(report, [this] {
            // CLI11 states the exclusion; that one of the two is given is checked here.
            if (!args_.HtmlFile && !args_.CsvFile) {
                err_ << "Either --html OUT or --csv OUT is needed.\n";
                return ExitUsage;
            }
            return ReportCommand(args_.File, args_.Report, args_.HtmlFile, args_.CsvFile, out_, err_);
        });

        CLI::App* site = command("site", "Write the tournament's web site into a folder", "Tournament file");
        // site and images both write their DIR into args_.Folder; only the chosen command reads
        // it.
        site->add_option("DIR", args_.Folder, "Folder to write the site into")->required();
        choose(site, [this] { return SiteCommand(args_.File, args_.Folder, out_, err_); });

        CLI::App* upload =
            command("upload", "Write the web site and upload it with the tournament's FTP settings",
                    "Tournament file");
        choose(upload, [this] { return UploadCommand(args_.File, out_, err_); });

        CLI::App* images = command("images", "Write a picture of every draw that has matches into a folder",
                                   "Tournament file to read");
        images->add_option("DIR", args_.Folder, "Folder to write the pictures into")->required();
        images->add_option("--format", args_.Images.Format, "Image format: png (the default) or bmp")
            ->check(CLI::IsMember(std::vector<std::string>{"png", "bmp"}));
        images->add_option("--zoom", args_.Images.Zoom, "Size in percent, 10 to 400 (100 by default)")
            ->check(CLI::Range(10, 400));
        choose(images, [this] { return ImagesCommand(args_.File, args_.Folder, args_.Images, out_, err_); });
        // Defined from here so the pdf command follows images among the publishing commands.
        definePdfCommand();
    }

    void definePdfCommand() {
        PdfOptions& options = args_.Pdf;
        CLI::App* pdf =
            command("pdf", "Write the draws, a report, the order of play or score cards as a PDF (A4)",
                    "Tournament file to read");
        pdf->add_option("OUT", args_.PdfFile, "PDF file to write")->required();
        // draws, report, order and cards are kept as Options so the options that belong to one
        // mode can need it, and the four can exclude each other below.
        CLI::Option* draws =
            pdf->add_flag("--draws", options.Draws, "Every draw that has matches, a page each");
        pdf->add_option("--event", options.EventID, "With --draws: only the draws of this event")
            ->needs(draws);
        CLI::Option* report = pdf->add_option("--report", options.Report,
                                              "Report number, 0 to 12 (as the web "
                                              "site lists them)")
                                  ->check(CLI::Range(0, ReportCount - 1));
        CLI::Option* order = pdf->add_flag("--order-of-play", options.OrderOfPlay,
                                           "The order of play by day, venue and court");
        pdf->add_option("--day", options.Day, "With --order-of-play: only this day, YYYY-MM-DD")
            ->needs(order);
        CLI::Option* cards = pdf->add_flag("--score-cards", options.ScoreCards,
                                           "Score cards of the matches the court board lists, or of --match");
        pdf->add_option("--match", options.Matches,
                        "With --score-cards: a card for each of these match numbers")
            ->needs(cards);
        pdf->add_option("--games", options.Games,
                        "With --score-cards: games per match, 1 to 99 (3 by default)")
            ->check(CLI::Range(1, 99))
            ->needs(cards);
        pdf->add_flag("--blank", options.Blank, "With --score-cards: a page of cards without match data")
            ->needs(cards);
        // These three calls cover all six pairs of the four modes, so at most one mode can be
        // given.
        draws->excludes(report, order, cards);
        report->excludes(order, cards);
        order->excludes(cards);
        choose(pdf, [this] {
            // excludes leaves at most one mode, and this check makes it exactly one. With none,
            // the message goes to err and ExitUsage is returned before PdfCommand reads any file.
            if (!args_.Pdf.Draws && !args_.Pdf.Report && !args_.Pdf.OrderOfPlay && !args_.Pdf.ScoreCards) {
                err_ << "One of --draws, --report N, --order-of-play or --score-cards is needed.\n";
                return ExitUsage;
            }
            return PdfCommand(args_.File, args_.PdfFile, args_.Pdf, out_, err_);
        });
    }

    void defineServeCommand() {
        ServeOptions& options = args_.Serve;
        CLI::App* serve =
            command("serve", "Share the tournament with the workstations that connect, saving each change",
                    "Tournament file");
        // Ports outside 1 to 65535 fail at parse time; without --port, the value already in
        // ServeOptions stays.
        serve->add_option("--port", options.Port, "Port to listen on (4001 by default)")
            ->check(CLI::Range(1, 65535));
        serve->add_option(
            "--listen", options.Listen,
            "Address to listen on (by default every address of this machine with a passphrase in " +
                std::string(SharingPassphraseVariable) + ", the loopback without one)");
        serve
            ->add_option("--max-connections", options.MaxConnections,
                         "How many workstations may be connected at once (64 by default)")
            ->check(CLI::Range(1, 100000));
        choose(serve, [this] { return ServeCommand(args_.File, args_.Serve, out_, err_); });
    }

    void defineImportCommands() {
        CLI::App* players = command("import-players", "Add the players of a CSV file (one per line) and save",
                                    "Tournament file");
        players->add_option("CSV", args_.ImportFile, "CSV file: LastName,FirstName,Sex,Club,...,Notes")
            ->required();
        players->add_flag("--dry-run", args_.DryRun,
                          "Print the players as they will be read and change nothing");
        // An absent --date-order leaves DateOrderName empty, and dateOrderOf then falls back to
        // the locale.
        players
            ->add_option("--date-order", args_.DateOrderName,
                         "Order of day, month and year in birth dates such as 03/04/1990: DMY, MDY or YMD "
                         "(the locale's by default; YYYY-MM-DD is always read)")
            ->check(CLI::IsMember(std::vector<std::string>{"DMY", "MDY", "YMD"}));
        // dateOrderOf is called only when the command runs, so the locale is consulted only when
        // import-players runs without --date-order.
        choose(players, [this] {
            return ImportPlayersCommand(args_.File, args_.ImportFile, dateOrderOf(args_.DateOrderName),
                                        args_.DryRun, out_, err_);
        });

        CLI::App* registration =
            command("import-registration",
                    "Add a player registered on the web site, enter the events asked for, and save",
                    "Tournament file");
        registration->add_option("KVI", args_.ImportFile, "Registration file (.kvi)")->required();
        registration->add_option(
            "--event-partner", args_.EventPartners,
            "EVENT=PLAYER: the partner in that doubles event (0: none) instead of the one "
            "found from the name given");
        choose(registration, [this] {
            // Bad pairs are reported by eventPartners and end the run with ExitUsage before
            // ImportRegistrationCommand opens any file.
            const auto partners = eventPartners(args_.EventPartners, err_);
            if (!partners)
                return ExitUsage;
            return ImportRegistrationCommand(args_.File, args_.ImportFile, *partners, out_, err_);
        });
    }

    void defineEmailCommand() {
        EmailOptions& options = args_.Email;
        CLI::App* email = command(
            "email",
            "Send an e-mail to the players (or those given), one message each, through an SMTP server",
            "Tournament file to read");
        email->add_option("--smtp", options.Smtp, "SMTP server, HOST or HOST:PORT (port 25 by default)")
            ->required();
        email->add_option("--from", options.From, "Sender's e-mail address")->required();
        email->add_option("--subject", options.Subject, "Subject of the message")->required();
        CLI::Option* body = email->add_option("--body", options.Body, "Text of the message");
        // --body and --body-file exclude each other. Giving neither is not refused here and is
        // left to EmailCommand.
        email->add_option("--body-file", options.BodyFile, "File holding the text of the message")
            ->excludes(body);
        // --player and --attach may be repeated, and each use appends to the vector.
        email->add_option("--player", options.PlayerIDs, "Identifier of a player to write to (repeatable)");
        email->add_option("--attach", options.Attachments, "File to attach (repeatable)");
        choose(email, [this] { return EmailCommand(args_.File, args_.Email, out_, err_); });
    }

    CLI::App& app_;
    std::ostream& out_;
    std::ostream& err_;
    Arguments args_;
    // Optional so it can be built at the end of the constructor, after every other command is on
    // app, and be given Chosen too.
    std::optional<EditingCommandLine> editing_;
};

// The first word that is not an option names the command; CLI11 would only call it unexpected.
bool isUnknownCommand(const CLI::App& app, int argc, const char* const* argv) {
    // argv[1] is the first word after the program name. A leading '-' marks an option such as
    // --help or --version, which CLI11 handles. Only argv[1] is tested, so a command word after an
    // option is left to CLI11.
    if (argc < 2 || argv[1][0] == '-')
        return false;
    const std::string name = argv[1];
    // The empty std::function filter makes CLI11 return every subcommand, the editing commands
    // included.
    const auto commands = app.get_subcommands(std::function<bool(const CLI::App*)>());
    return std::none_of(commands.begin(), commands.end(),
                        [&name](const CLI::App* command) { return command->get_name() == name; });
}

void listCommands(const CLI::App& app, std::ostream& err) {
    const auto commands = app.get_subcommands(std::function<bool(const CLI::App*)>());
    // width becomes the longest command name. If that name had 10 letters, "new" would be followed
    // by 9 spaces, so every description starts at column 14.
    size_t width = 0;
    for (const CLI::App* command : commands)
        width = std::max(width, command->get_name().size());
    err << "Commands:\n";
    for (const CLI::App* command : commands)
        err << "  " << command->get_name() << std::string(width + 2 - command->get_name().size(), ' ')
            << command->get_description() << '\n';
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Names come from tournament files, which anyone can write: nothing printed may drive the terminal.
    const TerminalSafeOutput safeOut(out);
    const TerminalSafeOutput safeErr(err);
    CLI::App app{"Creates, converts, shows and runs Matchwright tournament files (.kvt).", "matchwright-cli"};
    // --version prints this text and ends parsing with CLI11's success exit, which becomes
    // ExitSuccess below.
    app.set_version_flag("--version", std::string("matchwright-cli ") + MW_VERSION);
    // At most one command; a missing one is reported after parsing.
    app.require_subcommand(0, 1);
    // The closures stored in Chosen capture commands, so Chosen must be called inside this
    // function while commands still exists.
    CommandLine commands(app, out, err);

    // Checked before parsing, so an unknown word gets the full list of commands and ExitUsage
    // without CLI11 ever parsing the line.
    if (isUnknownCommand(app, argc, argv)) {
        err << "Unknown command " << argv[1] << '\n';
        listCommands(app, err);
        return ExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the error. It gives 0 for --help and --version,
        // which become ExitSuccess; every other parse error becomes ExitUsage.
        return app.exit(e, out, err) == 0 ? ExitSuccess : ExitUsage;
    }
    // require_subcommand(0, 1) lets parsing succeed with no command, which leaves Chosen empty.
    // This case is reported in the form CLI11 uses for a missing required item.
    if (!commands.Chosen) {
        app.exit(CLI::RequiredError("A command"), out, err);
        return ExitUsage;
    }
    // Runs the one command whose callback fired, and its result is returned as RunCli's own.
    return commands.Chosen();
}

} // namespace mw
