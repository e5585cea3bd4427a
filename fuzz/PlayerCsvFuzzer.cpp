#include "commands/PlayerImport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveAndReload.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "persistence/PlayerCsvFile.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;

constexpr mw::DateOrder Orders[] = {mw::DateOrder::DayMonthYear, mw::DateOrder::MonthDayYear,
                                    mw::DateOrder::YearMonthDay};

// The file's records, as the import dialog reads them; nothing when the file is refused.
std::vector<mw::PlayerCsvFile::Record> ReadRecords(std::string_view text) {
    try {
        return mw::PlayerCsvFile::Parse(text);
    } catch (const mw::Error&) {
        // A refused file is told to the organiser.
        return {};
    }
}

void RequireRecordsRead(const std::vector<mw::PlayerCsvFile::Record>& records) {
    int32_t line = 0;
    for (const mw::PlayerCsvFile::Record& record : records) {
        Require(record.Line > line, "records come in the order of their lines");
        line = record.Line;
        Require(!record.Fields.empty(), "a record has a field");
        for (const std::string& field : record.Fields)
            Require(mw::fuzz::IsUtf8(field), "a field is read as UTF-8 text");
    }
}

// A tournament as players are imported into it: one player already, and a fee every player pays.
void MakeTournament(mw::Tournament& t) {
    t.AddCost("Entry", 10, 0, false, true);
    t.AddPlayer("Eve", "Old");
}

// The preview tells what the import will do: as many players, stopped by the same record.
void PreviewAndImport(const std::vector<mw::PlayerCsvFile::Record>& records, mw::DateOrder order) {
    const mw::PlayerImport::CsvPreview preview = mw::PlayerImport::PreviewCsv(records, order);
    Require(preview.Rows.size() == records.size(), "the preview shows every record");
    mw::Tournament t;
    MakeTournament(t);
    mw::ScriptedEditPrompts prompts;
    const auto result = mw::PlayerImport::ImportCsv(t, records, order, prompts);
    Require(result.has_value(), "the import runs with the right to add players");
    Require(result->Imported == preview.Count, "the import adds the players the preview counted");
    Require(result->Failure == preview.Failure, "the import stops where the preview said");
    Require(t.Players.size() == static_cast<size_t>(1 + result->Imported), "every player imported is added");
    std::set<int32_t> numbers;
    for (const mw::Player& player : t.Players)
        Require(player.PlayerID > 0 && numbers.insert(player.PlayerID).second,
                "every player has a number of its own");
    mw::fuzz::RequireSaveAndReload(t);
}

} // namespace

// Any bytes are a CSV file of players: its records, the preview of the import and the import into a
// small tournament in each order of day, month and year, which then saves and loads back as it was.
// Only mw::Error may be raised; another exception, a crash, a sanitizer report, a preview that tells
// another outcome than the import's or a tournament that does not reload as it was saved is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2026, 12, 13, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    const std::vector<mw::PlayerCsvFile::Record> records =
        ReadRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    RequireRecordsRead(records);
    for (const mw::DateOrder order : Orders)
        PreviewAndImport(records, order);
    return 0;
}
