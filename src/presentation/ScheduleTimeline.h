#pragma once

#include "model/DateTime.h"
#include "presentation/DrawPicture.h"

#include <array>
#include <cstdint>
#include <string>

namespace mw {

class FontMetrics;
class Match;
class Tournament;

// What the scheduled-match timeline shows: from when, for how many days, how wide an hour is, and the
// colour of each round level (0: round of 64 and above ... 5: finals).
struct TimelineSettings {
    DateTime Start;
    int32_t Days = 1;
    int32_t PixelsPerHour = 60;
    std::array<Colour, 6> LevelColours = {Colour{200, 200, 200}, Colour{170, 210, 255},
                                          Colour{160, 230, 170}, Colour{255, 230, 140},
                                          Colour{255, 180, 120}, Colour{240, 130, 130}};
};

// The scheduled-match timeline ("Schedule Display"): one row per court, headed by its venue and name, time
// running to the right from the start, and every match scheduled on the court as a bar from its start for
// its length, in its round level's colour, with its number above and its length in minutes below. The
// bars are the picture's match areas, so a point finds its match.
class ScheduleTimeline {
public:
    static constexpr int32_t HeaderWidth = 220;
    static constexpr int32_t RulerHeight = 24;
    static constexpr int32_t RowHeight = 46;
    // The match texts are small, so that short matches keep their number legible.
    static constexpr int32_t MatchTextSize = 7;

    static DrawPicture Build(const Tournament& tournament, const TimelineSettings& settings,
                             const FontMetrics& metrics);
    // The details shown when the pointer rests on a match.
    static std::string Hint(const Tournament& tournament, const Match& match);
};

} // namespace mw
