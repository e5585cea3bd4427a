/*
 * Turns parsed CSV records into players in two ways: PreviewCsv fills throwaway players on a
 * scratch tournament to show what each record would become, and ImportCsv fills real players and
 * adds them to the tournament. Both read each record through PlayerCsvFile::Fill with the same
 * date order and today's date, and both collect the texts it reports as cut. At the first Error
 * the preview stops counting, while the import breaks out of its loop.
 */
#include "commands/PlayerImport.h"

#include "model/ChangeNotice.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Security.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"

#include <memory>

namespace mw::PlayerImport {

namespace {

std::string sexText(int32_t sex) {
    // Any value other than Female or Unisex shows as Male.
    return sex == Player::Female ? "Female" : sex == Player::Unisex ? "UniSex" : "Male";
}

CsvPreview::Row previewRow(const PlayerCsvFile::Record& record, const Player* player) {
    CsvPreview::Row row;
    row.Line = record.Line;
    // Fields beyond the preview's columns are dropped, and missing ones stay empty.
    const size_t count = std::min(record.Fields.size(), row.Columns.size());
    for (size_t column = 0; column < count; ++column) {
        row.Columns[column] = record.Fields[column];
        // As the player will keep it.
        CutToCharacters(row.Columns[column],
                        column + 1 == row.Columns.size() ? MaxTextCharacters : MaxNameCharacters);
    }
    // The two columns that are converted show what they became, so a wrong order of day and month or
    // a misspelt sex is seen before the import.
    if (!player)
        return row;
    if (count > 2)
        row.Columns[2] = sexText(player->Sex);
    // An empty birth date column stays empty rather than showing the date the player holds by
    // default.
    if (count > 10 && !row.Columns[10].empty())
        row.Columns[10] = player->BirthDate.Format("yyyy-mm-dd");
    return row;
}

} // namespace

CsvPreview PreviewCsv(const std::vector<PlayerCsvFile::Record>& records, DateOrder order) {
    CsvPreview preview;
    // The preview players belong to a scratch tournament, so the real one is never touched.
    Tournament scratch;
    const DateTime today = Clock::Current().Now();
    for (const PlayerCsvFile::Record& record : records) {
        Player player(scratch);
        bool read = true;
        try {
            for (std::string& cut : PlayerCsvFile::Fill(record, player, order, today))
                preview.Cuts.push_back(std::move(cut));
        } catch (const Error& e) {
            read = false;
            // Only the first failure's message is kept.
            if (!preview.Failure)
                preview.Failure = e.what();
        }
        // A record that threw still gets a row, with its raw columns and no converted sex or date.
        preview.Rows.push_back(previewRow(record, read ? &player : nullptr));
        // Count stops at the first failure: with records good, bad, good it ends at 1.
        if (!preview.Failure)
            ++preview.Count;
    }
    return preview;
}

std::optional<CsvResult> ImportCsv(Tournament& tournament, const std::vector<PlayerCsvFile::Record>& records,
                                   DateOrder order, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::PlayerNew))
        return std::nullopt;
    // One undo step covers the whole import and is pushed before the first player is added.
    prompts.PushUndo(CsvUndoLabel);
    CsvResult result;
    const DateTime today = Clock::Current().Now();
    for (const PlayerCsvFile::Record& record : records) {
        // The player is built apart and added only after Fill succeeds, so a failing record adds
        // nothing.
        auto read = std::make_unique<Player>(tournament);
        try {
            for (std::string& cut : PlayerCsvFile::Fill(record, *read, order, today))
                result.Cuts.push_back(std::move(cut));
        } catch (const Error& e) {
            result.Failure = e.what();
            prompts.ShowMessage(CsvErrorText + *result.Failure);
            break;
        }
        Player& player = tournament.Players.Add(std::move(read));
        player.PlayerID = tournament.NextPlayerID();
        player.RefreshCosts();
        ++result.Imported;
        prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, player.PlayerID, true));
    }
    return result;
}

} // namespace mw::PlayerImport
