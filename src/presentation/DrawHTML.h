#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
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

// The name a draw's page is meant to have: tournament name, "-", event name, "-", draw name and
// ".html", without quotes, and made safe as a file name (SafeFileName).
std::string DrawPageFileName(const Tournament& tournament, const Event& event, const Draw& draw);

// The file of every draw's page, by draw. Each is DrawPageFileName, cut at a character boundary to at
// most MaxPageNameBytes, and made unique, also when case is ignored, among the draws and the names
// already taken (the site's other files) by "~2", "~3"... before ".html"; the first draw in tournament
// order keeps the plain name.
using DrawPageNames = std::map<const Draw*, std::string>;
DrawPageNames DrawPageFileNames(const Tournament& tournament, const std::set<std::string>& taken = {});
// Well under the 255 bytes a file name may have, so a publisher's temporary name for the page fits too.
constexpr size_t MaxPageNameBytes = 200;

// The index of all draws with links to their pages; pageNames holds every draw's (DrawPageFileNames).
std::string EventsIndexHTML(const Tournament& tournament, const DrawPageNames& pageNames);

// One draw's page fragment; sets the draw's OriginX and OriginY as the page places it.
std::string DrawHTML(Draw& draw);

// One knock-out box (knockOut set) or round-robin cell at the origin (x0, y0).
std::string MatchHTML(const Match& match, int32_t x0, int32_t y0, bool knockOut, int32_t rowHeight,
                      int32_t boxWidth);

} // namespace mw
