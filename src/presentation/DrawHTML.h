#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mw {

class Draw;
class Event;
class Match;
class Tournament;

// The HTML fragments of the published draws: absolutely positioned blocks that picture the bracket
// (or the round-robin grid) in pixels. Every tournament text in them is HTML-escaped.

// The text without single-quote and double-quote characters.
std::string RemoveQuotes(std::string_view text);

// The file a draw's page is written to: tournament name, "-", event name, "-", draw name and ".html",
// without quotes, and made safe as a file name (SafeFileName).
std::string DrawPageFileName(const Tournament& tournament, const Event& event, const Draw& draw);

// The index of all draws with links to their pages.
std::string EventsIndexHTML(const Tournament& tournament);

// One draw's page fragment; sets the draw's OriginX and OriginY as the page places it.
std::string DrawHTML(Draw& draw);

// One knock-out box (knockOut set) or round-robin cell at the origin (x0, y0).
std::string MatchHTML(const Match& match, int32_t x0, int32_t y0, bool knockOut, int32_t rowHeight,
                      int32_t boxWidth);

} // namespace mw
