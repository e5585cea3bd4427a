/*
 * Brings players in from a CSV file or a registration file. The CSV is read and split before
 * anything else. A dry run only previews it and never opens the tournament. A real import runs
 * inside CommandSession::Change under the Players tab's security, and prints the importer's notes
 * and count only on success. A registration is built from the open tournament, given the command
 * line's partners in their order, and finished; its corrections and the new player's entries are
 * printed after the change succeeded.
 */
#include "cli/ImportCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/TerminalSafeOutput.h"
#include "cli/TextTable.h"
#include "commands/PlayerImport.h"
#include "commands/PlayerRegistration.h"
#include "model/Error.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"

#include <algorithm>
#include <locale>
#include <ostream>

namespace mw {

DateOrder LocaleDateOrder() {
    try {
        // The empty name is the locale of the user's environment; a name the system lacks throws
        // std::runtime_error, which the catch below turns into the default.
        const std::locale locale("");
        switch (std::use_facet<std::time_get<char>>(locale).date_order()) {
        case std::time_base::mdy:
            return DateOrder::MonthDayYear;
        // Both year-first orders give YearMonthDay.
        case std::time_base::ymd:
        case std::time_base::ydm:
            return DateOrder::YearMonthDay;
        // dmy and no_order both land here.
        default:
            return DateOrder::DayMonthYear;
        }
    } catch (const std::exception&) {
        // A locale the system does not have: the day comes first in most of the world.
        return DateOrder::DayMonthYear;
    }
}

namespace {

// The records, once the whole file could be split; a sheet saved with another separator says so.
std::optional<std::vector<PlayerCsvFile::Record>> readCsv(const std::string& csvFile, std::ostream& out,
                                                          std::ostream& err) {
    try {
        PlayerCsvFile::Contents contents = PlayerCsvFile::ReadContents(csvFile);
        // The note goes on out, not err, because the file was still read.
        if (contents.Separator != ',')
            out << "Fields separated by " << PlayerCsvFile::SeparatorName(contents.Separator) << ".\n";
        return std::move(contents.Records);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return std::nullopt;
    }
}

void printPreview(const PlayerImport::CsvPreview& preview, std::ostream& out) {
    TextTable table;
    // The first column is the line in the file, followed by the importer's columns in their order.
    std::vector<std::string> captions{"Line"};
    captions.insert(captions.end(), PlayerCsvFile::ColumnNames.begin(), PlayerCsvFile::ColumnNames.end());
    table.Add(captions);
    for (const PlayerImport::CsvPreview::Row& row : preview.Rows) {
        std::vector<std::string> cells{std::to_string(row.Line)};
        // Line breaks inside a field would break the table's lines.
        for (std::string column : row.Columns) {
            std::replace(column.begin(), column.end(), '\r', ' ');
            std::replace(column.begin(), column.end(), '\n', ' ');
            cells.push_back(std::move(column));
        }
        table.Add(std::move(cells));
    }
    table.Write(out);
    // The notes on cut values follow the table.
    for (const std::string& cut : preview.Cuts)
        out << cut << '\n';
    // A count of 1 gives "player", any other count "players".
    out << preview.Count << (preview.Count == 1 ? " player" : " players") << " would be imported.\n";
}

} // namespace

int ImportPlayersCommand(const std::string& fileName, const std::string& csvFile, DateOrder order,
                         bool dryRun, std::ostream& out, std::ostream& err) {
    const auto records = readCsv(csvFile, out, err);
    if (!records)
        return ExitFailure;
    // A dry run uses only the CSV records and the date order, never the tournament file.
    if (dryRun) {
        const PlayerImport::CsvPreview preview = PlayerImport::PreviewCsv(*records, order);
        printPreview(preview, out);
        // A preview that would stop still shows its table and count before exit 1.
        if (!preview.Failure)
            return ExitSuccess;
        err << "The import would stop at " << *preview.Failure << '\n';
        return ExitFailure;
    }
    CommandSession run(out, err, EditingAnswers(false));
    int32_t imported = 0;
    std::vector<std::string> cuts;
    const int status = run.Change(fileName, &Security::PlayersTab, [&] {
        const auto result = PlayerImport::ImportCsv(run.Current(), *records, order, run.Edits());
        imported = result ? result->Imported : 0;
        if (result)
            cuts = result->Cuts;
        // A result that reached a Failure returns false, so the change fails as a whole.
        return result && !result->Failure;
    });
    if (status == ExitSuccess) {
        for (const std::string& cut : cuts)
            out << cut << '\n';
    }
    // The "Nothing was imported" message is shown only when the importer had imported some players
    // before the failure, so that count is not read as saved.
    if (status == ExitSuccess)
        out << "Imported " << imported << (imported == 1 ? " player" : " players") << ".\n";
    else if (imported > 0)
        err << "Nothing was imported; the file is as it was.\n";
    return status;
}

namespace {

// The partner named on the command line must be one the wizard would offer.
bool choosePartner(PlayerRegistration& registration, const Tournament& tournament, int32_t eventID,
                   int32_t playerID, std::ostream& err) {
    const Event* event = tournament.FindEvent(eventID);
    const auto& events = registration.Events();
    // The event must exist and be one the registration asks for.
    if (!event || std::find(events.begin(), events.end(), eventID) == events.end()) {
        err << "The registration does not ask for event " << eventID << ".\n";
        return false;
    }
    const auto choices = registration.PartnerChoices(eventID);
    const bool offered =
        std::any_of(choices.begin(), choices.end(),
                    [&](const PlayerRegistration::PartnerChoice& c) { return c.PlayerID == playerID; });
    // A partner of 0 sets no partner and needs no choice; any other player must be among the
    // choices.
    if (playerID != 0 && !offered) {
        err << "Player " << playerID << " cannot partner this player in " << OneLine(event->Name) << ".\n";
        return false;
    }
    registration.SetPartner(eventID, playerID);
    return true;
}

void printEntries(const PlayerRegistration& registration, const Tournament& tournament, int32_t playerID,
                  std::ostream& out) {
    // Runs only after Finish succeeded, so the player exists.
    const Player& player = *tournament.FindPlayer(playerID);
    out << "Player " << playerID << " (" << OneLine(tournament.PlayerDisplayName(player)) << ") added.\n";
    for (const int32_t eventID : registration.Events()) {
        const Event& event = *tournament.FindEvent(eventID);
        out << "  " << OneLine(event.Name);
        if (!event.IsSingles()) {
            // When FindPlayer finds no partner, the line says there is no partner yet.
            const Player* partner = tournament.FindPlayer(registration.Partner(eventID));
            out << (partner ? " with " + OneLine(tournament.PlayerDisplayName(*partner))
                            : std::string(", no partner yet"));
        }
        out << '\n';
    }
}

} // namespace

int ImportRegistrationCommand(const std::string& fileName, const std::string& registrationFile,
                              const std::vector<std::pair<int32_t, int32_t>>& partners, std::ostream& out,
                              std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(false));
    std::optional<PlayerRegistration> registration;
    int32_t playerID = 0;
    const int status = run.Change(fileName, &Security::PlayersTab, [&] {
        try {
            // Built inside the change, so a file the registration cannot read is told on err and
            // the change is refused.
            registration.emplace(run.Current(), registrationFile);
        } catch (const Error& e) {
            err << e.what() << '\n';
            return false;
        }
        if (const std::string refusal = registration->Refusal(); !refusal.empty()) {
            err << refusal << '\n';
            return false;
        }
        // Each pair is an event and the partner for it, applied in the order given; the first
        // refusal stops the registration.
        for (const auto& [eventID, partnerID] : partners) {
            if (!choosePartner(*registration, run.Current(), eventID, partnerID, err))
                return false;
        }
        playerID = registration->Finish(run.Edits());
        // A Finish that returns 0 added no player and fails the change.
        return playerID != 0;
    });
    if (status != ExitSuccess)
        return status;
    // The corrections come first, then the player and its entries.
    for (const std::string& line : registration->Corrections())
        out << line << '\n';
    printEntries(*registration, run.Current(), playerID, out);
    return status;
}

} // namespace mw
