/*
 * Builds the order of play as text: the court board's match list under the filter, one line per
 * match, seven fixed columns padded to their widest cell, then the teams and any result. A first
 * pass reads every cell once to size the columns, and a second pass writes the heading and the
 * rows. The stored rows and the matches vector are indexed together, so both must keep the list's
 * order.
 */
#include "cli/MatchesText.h"

#include "cli/TerminalSafeOutput.h"
#include "cli/TextTable.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "scheduling/MatchList.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace mw {

namespace {

constexpr std::array<MatchColumn, 7> Columns = {
    MatchColumn::StartDateTime, MatchColumn::ScheduledVenue, MatchColumn::ScheduledCourt, MatchColumn::ID,
    MatchColumn::Event,         MatchColumn::Draw,           MatchColumn::Round};

// Pads by display width, not bytes, so names with wide or multi-byte characters still line up. A
// text already at or over the width gets no padding and is never cut.
std::string padded(const std::string& text, size_t to) {
    return text + std::string(to > DisplayWidth(text) ? to - DisplayWidth(text) : 0, ' ');
}

} // namespace

std::string MatchesText(const Tournament& tournament, const MatchListFilter& filter) {
    MatchList list(tournament);
    list.Filter = filter;
    const std::vector<const Match*> matches = list.Build();
    std::vector<std::array<std::string, Columns.size()>> rows;
    // Each width starts at its caption's width, so a column is never narrower than its heading,
    // even when no match is listed.
    std::array<size_t, Columns.size()> widths{};
    for (size_t c = 0; c < Columns.size(); ++c)
        widths[c] = DisplayWidth(MatchList::Caption(Columns[c]));
    for (const Match* match : matches) {
        auto& row = rows.emplace_back();
        for (size_t c = 0; c < Columns.size(); ++c) {
            row[c] = OneLine(list.Text(*match, Columns[c]));
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    std::ostringstream out;
    for (size_t c = 0; c < Columns.size(); ++c)
        out << padded(MatchList::Caption(Columns[c]), widths[c] + 2);
    out << "Teams\n";
    // Rows are written in the same order they were read, so rows[r] and matches[r] are the same
    // match.
    for (size_t r = 0; r < rows.size(); ++r) {
        const Match& match = *matches[r];
        for (size_t c = 0; c < Columns.size(); ++c)
            out << padded(rows[r][c], widths[c] + 2);
        out << OneLine(list.Text(match, MatchColumn::Team1)) << " vs. "
            << OneLine(list.Text(match, MatchColumn::Team2));
        // A WinnerTeamID of 0 is taken as no result, so only decided matches get the winner and
        // the score.
        if (match.WinnerTeamID != 0)
            out << "  winner: " << OneLine(match.Owner->Owner->TeamDisplayNameByID(match.WinnerTeamID, false))
                << ' ' << OneLine(match.Scores);
        out << '\n';
    }
    return out.str();
}

} // namespace mw
