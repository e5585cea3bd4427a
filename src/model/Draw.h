#pragma once

#include "model/DateRange.h"
#include "model/Match.h"
#include "model/OwningList.h"
#include "model/RecordVersions.h"

#include <array>
#include <cstdint>
#include <string>

namespace mw {

class Event;

// One bracket or group of an event: the main draw, or a sub draw fed by the losers of a round of
// its parent draw.
// How the draw is printed: spread over pages across and down, from a start point, at a scale or scaled
// to fit. Saved with the draw, in the seven numbers and the flag that older files keep for it.
struct DrawPrintSettings {
    static constexpr int32_t Portrait = 0;
    static constexpr int32_t Landscape = 1;
    // Any value but Portrait prints landscape.
    int32_t Orientation = Landscape;
    int32_t PagesAcross = 1;
    int32_t PagesDown = 1;
    // Where the first page starts in the draw's picture, in its pixels.
    int32_t StartX = 0;
    int32_t StartY = 0;
    // In percent; with AutoScale they are worked out to fill the pages.
    int32_t ScaleX = 100;
    int32_t ScaleY = 100;
    bool AutoScale = true;

    bool IsLandscape() const { return Orientation != Portrait; }
    bool operator==(const DrawPrintSettings&) const = default;
};

class Draw {
public:
    static constexpr int32_t RoundRobin = 0;
    static constexpr int32_t KnockOut = 1;

    // A new draw gets one date range from the later of the event's and the tournament's start to the
    // forever date, at the tournament's first venue with all its usable courts.
    explicit Draw(Event& owner);
    Draw(Event& owner, int32_t drawID, int32_t roundDrop, int32_t parentDrawID, int32_t drawType);
    Draw(const Draw& source, Event& owner);
    Draw(const Draw&) = delete;
    Draw& operator=(const Draw&) = delete;
    virtual ~Draw() = default;

    Event* Owner;
    int32_t Version = DrawRecordVersion;
    std::string Name;
    MatchVector Matches;
    DateRangeVector DateRanges;
    int32_t DrawID = 0;
    int32_t RoundDrop = 0;
    int32_t ParentDrawID = 0;
    int32_t DrawType = KnockOut;
    int32_t NumberOfRounds = 0;
    int32_t WinnerTeamID = 0;
    // Picture geometry of the draw view and the draw pages; not saved.
    int32_t BoxWidth = 200;
    int32_t RowHeight = 70;
    int32_t ViewValue1 = 0;
    int32_t ViewValue2 = 0;
    int32_t OriginX = 20;
    int32_t OriginY = 15;
    Match* SelectedMatch = nullptr;
    Match* MarkedMatch = nullptr;
    int32_t ScaleX = 100;
    int32_t ScaleY = 100;
    DrawPrintSettings PrintSettings;

    Match* FindMatch(int32_t matchID) const;
    // The match that names this one as a feeder: where its winner goes next.
    Match* FindNextMatch(int32_t matchID) const;
    Match* FindMatchAt(int32_t round, int32_t position) const;
    void AddDefaultDateRange();
};

using DrawVector = OwningList<Draw>;

} // namespace mw
