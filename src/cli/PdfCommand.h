#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// What goes into the PDF: exactly one of the draws, a report, the order of play or score cards.
struct PdfOptions {
    bool Draws = false;
    // With Draws: only this event's draws (0 for all).
    int32_t EventID = 0;
    // A report by its number, 0 to 12 as the web site lists them.
    std::optional<int32_t> Report;
    bool OrderOfPlay = false;
    // With OrderOfPlay: only this day, "YYYY-MM-DD".
    std::string Day;
    // Score cards for these matches (by number), or for every match the court board lists when none is
    // named; blank cards fill one page.
    bool ScoreCards = false;
    std::vector<int32_t> Matches;
    int32_t Games = 3;
    bool Blank = false;
};

// Writes the PDF (A4, text kept as text) and says where. Painted on Qt's offscreen platform, so no
// display is needed; a build without Qt refuses.
int PdfCommand(const std::string& fileName, const std::string& pdfFile, const PdfOptions& options,
               std::ostream& out, std::ostream& err);

} // namespace mw
