/*
 * Lays out the scheduled-match timeline as a picture: the hour ruler first, then one row per court
 * in venue order with a header text and a bar for each of its scheduled matches, each bar also
 * recorded as a match area. Matches are grouped by venue and court ID in one pass before the rows
 * are drawn. Hint builds the multi-line pointer text for one match.
 */
#include "presentation/ScheduleTimeline.h"

#include "model/Court.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "presentation/FontMetrics.h"
#include "scheduling/MatchList.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace mw {

namespace {

// Milliseconds in one hour.
constexpr int64_t MsPerHourSpan = 3'600'000;
const Colour GridColour{210, 210, 210};
const char* const DateTimePattern = "mmm dd, yyyy hh:nn";

// Left-aligned text in the default face, elided to the box's width.
TextPrimitive text(Rect box, const std::string& content, int32_t size, const FontMetrics& metrics) {
    TextStyle style;
    style.Size = size;
    return {box, style, TextAlignment::Left, content,
            ElideText(metrics, style, content, box.Right - box.Left)};
}

// Pixels from the timeline's start to the moment, at the settings' scale (may be negative).
int64_t xOf(DateTime moment, const TimelineSettings& settings) {
    // Multiplying before dividing keeps sub-hour precision: at 60 pixels per hour, a moment 90
    // minutes after the start gives 5,400,000 * 60 / 3,600,000 = 90.
    return (moment.Ms() - settings.Start.Ms()) * settings.PixelsPerHour / MsPerHourSpan;
}

void addRuler(DrawPicture& picture, const TimelineSettings& settings, int32_t bottom,
              const FontMetrics& metrics) {
    const int32_t hours = settings.Days * 24;
    // Running to hour == hours draws the closing line at the right edge; the break skips its
    // label, which would lie outside the timeline.
    for (int32_t hour = 0; hour <= hours; ++hour) {
        const int32_t x = ScheduleTimeline::HeaderWidth + hour * settings.PixelsPerHour;
        // Hour lines start 6 pixels above the ruler's bottom and run down through every court row.
        picture.AddLine({x, ScheduleTimeline::RulerHeight - 6}, {x, bottom}, GridColour);
        if (hour == hours)
            break;
        const DateTime at = settings.Start.AddHours(hour);
        // Each day's first hour is labelled with its date, which the hours after it make plain.
        const std::string label = hour % 24 == 0 ? at.Format("mmm dd") : at.Format("hh:nn");
        // Each label fits its hour's width, less 2 pixels on each side.
        picture.AddText(text({x + 2, 2, x + settings.PixelsPerHour - 2, 20}, label, 8, metrics));
    }
}

void addMatch(DrawPicture& picture, const Match& match, int32_t top, const TimelineSettings& settings,
              const FontMetrics& metrics) {
    const int32_t length = MatchLength(match);
    const int64_t end = xOf(match.StartTime.AddMinutes(length), settings);
    const int64_t width = static_cast<int64_t>(settings.Days) * 24 * settings.PixelsPerHour;
    const int64_t start = xOf(match.StartTime, settings);
    // A match that ends at or before the timeline's start, or starts at or after its end, is left
    // out; one that overlaps an edge is clipped below.
    if (end <= 0 || start >= width)
        return;
    const int32_t left = ScheduleTimeline::HeaderWidth + static_cast<int32_t>(std::max<int64_t>(start, 0));
    const int32_t right = ScheduleTimeline::HeaderWidth + static_cast<int32_t>(std::min(end, width));
    // At least 2 pixels wide, so a very short match stays visible; the bar spans the row less 16
    // pixels above and below, where the number and length texts sit.
    const Rect bar{left, top + 16, std::max(right, left + 2), top + ScheduleTimeline::RowHeight - 16};
    RectanglePrimitive box{bar, BlackColour, settings.LevelColours[static_cast<size_t>(RoundLevel(match))],
                           1};
    picture.Primitives.emplace_back(box);
    picture.AddText(text({left + 1, top + 2, right, top + 15}, std::to_string(match.MatchID),
                         ScheduleTimeline::MatchTextSize, metrics));
    picture.AddText(text({left + 1, bar.Bottom + 1, right, top + ScheduleTimeline::RowHeight},
                         std::to_string(length) + " mins", ScheduleTimeline::MatchTextSize, metrics));
    // The clipped bar is the area that finds this match under the pointer.
    picture.MatchAreas.push_back({match.MatchID, bar});
}

} // namespace

DrawPicture ScheduleTimeline::Build(const Tournament& tournament, const TimelineSettings& settings,
                                    const FontMetrics& metrics) {
    DrawPicture picture;
    // Even with Days at 0 or below, the picture is one day wide: with Days 2 and 60 pixels per
    // hour it is 220 + 2880 = 3100.
    const int32_t width = HeaderWidth + std::max(1, settings.Days) * 24 * settings.PixelsPerHour;
    size_t courts = 0;
    for (const Venue& venue : tournament.Venues)
        courts += venue.Courts.size();
    // Hour lines reach the bottom of the last court's row.
    const int32_t bottom = RulerHeight + static_cast<int32_t>(courts) * RowHeight;
    // The hour lines go first, so that the matches' bars and texts lie over them.
    addRuler(picture, settings, bottom, metrics);
    // Each court's matches in the tournament's order, gathered in one walk rather than one per court.
    std::map<std::pair<int32_t, int32_t>, std::vector<const Match*>> byCourt;
    tournament.ForEachMatch([&byCourt](const Match& match) {
        // Matches without a scheduled start get no bar.
        if (match.HasScheduledStart())
            byCourt[{match.VenueID, match.CourtID}].push_back(&match);
    });
    int32_t top = RulerHeight;
    for (const Venue& venue : tournament.Venues) {
        for (const Court& court : venue.Courts) {
            picture.AddText(text({4, top + RowHeight / 2 - 8, HeaderWidth - 4, top + RowHeight / 2 + 10},
                                 venue.Name + " - " + court.Name, 9, metrics));
            // A court with no matches still gets its header and an empty row.
            if (const auto found = byCourt.find({venue.VenueID, court.CourtID}); found != byCourt.end()) {
                for (const Match* match : found->second)
                    addMatch(picture, *match, top, settings, metrics);
            }
            top += RowHeight;
            // Row separator across the header and the time area.
            picture.AddLine({0, top}, {width, top}, GridColour);
        }
    }
    // Separates the court headers from the time area, in the default line colour.
    picture.AddLine({HeaderWidth, 0}, {HeaderWidth, top});
    picture.Bounds = {0, 0, width, top};
    return picture;
}

std::string ScheduleTimeline::Hint(const Tournament& tournament, const Match& match) {
    const Event& event = *match.Owner->Owner;
    const MatchList names(tournament);
    // Lines are joined by "\r\n"; the estimated end is the start plus the match's expected length.
    std::string hint =
        "Match ID: " + std::to_string(match.MatchID) + "\r\nEvent: " + event.Name +
        "\r\nDraw: " + match.Owner->Name + "\r\nTeam1: " + names.SlotText(match, MatchColumn::Team1) +
        "\r\nTeam2: " + names.SlotText(match, MatchColumn::Team2) +
        "\r\nStart Date/Time: " + match.StartTime.Format(DateTimePattern) +
        "\r\nEstimated End/Time: " + match.StartTime.AddMinutes(MatchLength(match)).Format(DateTimePattern);
    // Winner, scores and played length appear only once the match is decided.
    if (match.WinnerTeamID != 0)
        hint += "\r\nWinner: " + names.TeamText(event, match.WinnerTeamID) + "\r\nScores: " + match.Scores +
                "\r\nMatch Length: " + std::to_string(match.PlayedMinutes) + " mins";
    if (match.ManuallyScheduled)
        hint += "\r\nThis match was manually scheduled";
    hint += "\r\n\r\nAuto Scheduler Info:\r\n";
    // Scheduler notes follow one per line, with no break after the last.
    for (size_t i = 0; i < match.SchedulerNotes.size(); ++i)
        hint += (i == 0 ? "" : "\r\n") + match.SchedulerNotes[i];
    return hint;
}

} // namespace mw
