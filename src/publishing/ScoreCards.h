#pragma once

#include "presentation/DrawPicture.h"
#include "presentation/PageGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class FontMetrics;
class Tournament;

// What one umpire's card names; a blank card names nothing.
struct ScoreCard {
    std::string Event;
    std::string MatchNumber;
    std::string Court;
    std::string Participant1;
    std::string Participant2;
};

struct ScoreCardOptions {
    // 1 to 99: one box per game.
    int32_t GamesPerMatch = 3;
    // Cards without match data, as many as fill the first page (at most 100).
    bool Blank = false;
};

inline constexpr int32_t ScoreCardHeight = 300;
inline constexpr int32_t ScoreCardGap = 20;
inline constexpr int32_t MostBlankScoreCards = 100;

// The cards of the matches, in the order given: event, number, the court it is scheduled on, and the
// two sides ("From (n)" while a side is still to be decided). Unknown numbers are left out.
std::vector<ScoreCard> ScoreCardsFor(const Tournament& tournament, const std::vector<int32_t>& matchIDs);

// Where each card goes: the page it is on and its top. Cards are 300 pixels high, 20 from the top of a
// page and 20 apart; a card whose bottom, with a gap and another card, would pass the page's height is
// the page's last. With Blank, the first page is filled (at most 100 cards) and nothing else.
struct CardPlace {
    size_t Page = 0;
    int32_t Top = 0;
};
std::vector<CardPlace> PlaceScoreCards(size_t cards, const ScoreCardOptions& options,
                                       const PageGeometry& page);

// The pages of cards, ready to print.
std::vector<DrawPicture> LayoutScoreCards(const std::vector<ScoreCard>& cards,
                                          const ScoreCardOptions& options, const PageGeometry& page,
                                          const FontMetrics& metrics);

} // namespace mw
