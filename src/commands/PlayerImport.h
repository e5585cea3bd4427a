#pragma once

#include "model/EditPrompts.h"
#include "persistence/PlayerCsvFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// Bringing players in from a CSV file: a preview of what the records will give, then the import.
namespace PlayerImport {

inline constexpr const char* CsvUndoLabel = "Import Players CSV File";
inline constexpr const char* CsvErrorText = "Error importing players files:\r\n";

// What the file will give, looked at before anything changes: each record's columns as they will be
// stored (sex and birth date as read), the players that will be imported and the first record that
// will stop the import.
struct CsvPreview {
    struct Row {
        int32_t Line = 0;
        std::array<std::string, PlayerCsvFile::ColumnNames.size()> Columns;
    };
    std::vector<Row> Rows;
    // The records before the failure, or all of them.
    int32_t Count = 0;
    std::optional<std::string> Failure;
    // Texts that will be cut to what a player keeps, one line each.
    std::vector<std::string> Cuts;
};
CsvPreview PreviewCsv(const std::vector<PlayerCsvFile::Record>& records, DateOrder order);

// Adds one player per record, in order, each told to the session with its contents and given the costs
// every player takes. The first record that cannot be read stops the import with CsvErrorText + the
// reason as the message; the players imported before it stay. The number imported; nothing when the
// right to add players was refused.
struct CsvResult {
    int32_t Imported = 0;
    std::optional<std::string> Failure;
    // Texts cut to what a player keeps, one line each.
    std::vector<std::string> Cuts;
};
std::optional<CsvResult> ImportCsv(Tournament& tournament, const std::vector<PlayerCsvFile::Record>& records,
                                   DateOrder order, EditPrompts& prompts);

} // namespace PlayerImport
} // namespace mw
