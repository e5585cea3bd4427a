/*
 * Turns matches into umpire score cards and lays them out as pages of drawing primitives.
 * ScoreCardsFor collects each card's text from the tournament. PlaceScoreCards decides each card's
 * page and top. LayoutScoreCards makes one DrawPicture per page and has a CardWriter draw each
 * card's frame, top row, participant column and game columns. All text uses one bold 8-point Arial
 * style, measured through FontMetrics so that text is wrapped or elided to fit its box.
 */
#include "publishing/ScoreCards.h"

#include "model/Tournament.h"
#include "presentation/FontMetrics.h"
#include "scheduling/MatchList.h"

#include <algorithm>

namespace mw {

namespace {

// Every line height and text width on a card is measured in this one style, so changing it changes
// every card's layout.
TextStyle cardStyle() {
    TextStyle style;
    style.Face = "Arial";
    style.Size = 8;
    style.Bold = true;
    return style;
}

std::string courtName(const Tournament& tournament, const Match& match) {
    // The court name is empty when the match has no venue or court (ID 0) or when either lookup
    // finds nothing.
    const Venue* venue = match.VenueID != 0 ? tournament.FindVenue(match.VenueID) : nullptr;
    const Court* court = venue && match.CourtID != 0 ? venue->FindCourt(match.CourtID) : nullptr;
    return court ? court->Name : std::string();
}

class CardWriter {
public:
    // Holds references only; LayoutScoreCards builds a temporary writer per card, so it never
    // outlives the page or the metrics.
    CardWriter(DrawPicture& page, const FontMetrics& metrics) : page_(page), metrics_(metrics) {}

    void Write(const ScoreCard& card, Rect box, int32_t games) {
        page_.AddRectangle(box, BlackColour);
        const int32_t width = box.Right - box.Left;
        const int32_t height = box.Bottom - box.Top;
        // Worked example, box 1000 wide and 300 high: the top row ends 42 down, labels ends at 150
        // and sides at 550, and middle is halfway between the top row and the bottom.
        const int32_t topRow = box.Top + height * 14 / 100;
        const int32_t labels = box.Left + width * 15 / 100;
        const int32_t sides = labels + width * 40 / 100;
        const int32_t middle = (topRow + box.Bottom) / 2;

        // The top row: event, match number and court side by side.
        page_.AddLine({box.Left, topRow}, {box.Right, topRow});
        const int32_t third = width / 3;
        field({box.Left, box.Top, box.Left + third, topRow}, "Event", card.Event);
        field({box.Left + third, box.Top, box.Left + 2 * third, topRow}, "Match#", card.MatchNumber);
        field({box.Left + 2 * third, box.Top, box.Right, topRow}, "Court", card.Court);

        page_.AddLine({labels, topRow}, {labels, box.Bottom});
        page_.AddLine({sides, topRow}, {sides, box.Bottom});
        page_.AddLine({labels, middle}, {box.Right, middle});
        wrapped({box.Left, topRow, labels, box.Bottom}, "Participant (Circle Winner)");
        wrapped({labels, topRow, sides, middle}, card.Participant1);
        wrapped({labels, middle, sides, box.Bottom}, card.Participant2);
        // Must follow the middle line drawn above, because its white rectangle is what hides that
        // line under the text.
        separator({labels, middle}, sides);

        // The games share what is right of the participants equally.
        const int32_t across = box.Right - sides;
        for (int32_t game = 0; game < games; ++game) {
            // Scaling before dividing makes the last game's right edge land exactly on box.Right.
            // With across 450 and 3 games, the left edges are at sides, +150 and +300.
            const int32_t left = sides + across * game / games;
            const int32_t right = sides + across * (game + 1) / games;
            if (game > 0)
                page_.AddLine({left, topRow}, {left, box.Bottom});
            text({left, topRow + 2, right, topRow + 2 + lineHeight()}, "Game " + std::to_string(game + 1),
                 TextAlignment::Centre);
        }
    }

private:
    int32_t lineHeight() const { return metrics_.TextHeight(cardStyle()); }

    void field(Rect box, const std::string& label, const std::string& value) {
        // An empty value leaves just the label, such as "Court:", as room to write by hand.
        const std::string shown = value.empty() ? label + ":" : label + ": " + value;
        text({box.Left + 6, box.Top, box.Right - 6, box.Bottom}, shown, TextAlignment::Left);
    }

    // The text broken into lines that fit, centred in its box; lines beyond its height are left out.
    void wrapped(Rect box, const std::string& value) {
        const int32_t height = lineHeight();
        // Four pixels are kept off the width, and each drawn line is later inset 2 more on each
        // side by text().
        std::vector<std::string> lines = WrapText(metrics_, cardStyle(), value, box.Right - box.Left - 4);
        lines.resize(
            std::min(lines.size(), static_cast<size_t>(std::max(1, (box.Bottom - box.Top) / height))));
        int32_t top =
            box.Top + std::max(0, (box.Bottom - box.Top - height * static_cast<int32_t>(lines.size())) / 2);
        for (const std::string& line : lines) {
            text({box.Left, top, box.Right, top + height}, line, TextAlignment::Centre);
            top += height;
        }
    }

    // " VS. " on the line between the two participants, on white so the line does not cross it.
    void separator(Point centreLeft, int32_t right) {
        const std::string vs = " VS. ";
        const int32_t width = metrics_.TextWidth(cardStyle(), vs) + 4;
        const int32_t height = lineHeight();
        const int32_t left = (centreLeft.X + right - width) / 2;
        const Rect box{left, centreLeft.Y - height / 2, left + width, centreLeft.Y + height / 2 + 1};
        // Added straight to Primitives with no outline (std::nullopt), so only the white fill
        // covers the line. The extra pixel on the bottom covers the line's own row.
        page_.Primitives.emplace_back(RectanglePrimitive{box, std::nullopt, WhiteColour});
        text(box, vs, TextAlignment::Centre);
    }

    // One line, centred from top to bottom in its box and cut to its width.
    void text(Rect box, const std::string& value, TextAlignment alignment) {
        if (value.empty())
            return;
        const int32_t height = lineHeight();
        const int32_t top = box.Top + std::max(0, (box.Bottom - box.Top - height) / 2);
        TextPrimitive line;
        line.Box = {box.Left + 2, top, box.Right - 2, top + height};
        line.Style = cardStyle();
        line.Alignment = alignment;
        line.Text = value;
        // Text keeps the full value while Shown is cut to the inner box width.
        line.Shown = ElideText(metrics_, line.Style, value, line.Box.Right - line.Box.Left);
        page_.AddText(std::move(line));
    }

    DrawPicture& page_;
    const FontMetrics& metrics_;
};

} // namespace

std::vector<ScoreCard> ScoreCardsFor(const Tournament& tournament, const std::vector<int32_t>& matchIDs) {
    // Built once and used for both sides of every card.
    const MatchList list(tournament);
    std::vector<ScoreCard> cards;
    for (const int32_t id : matchIDs) {
        const Match* match = tournament.FindMatch(id);
        if (!match)
            continue;
        // The event text is the Name reached through two Owner links from the match. Unknown IDs
        // were skipped above, so there can be fewer cards than IDs.
        cards.push_back({match->Owner->Owner->Name, std::to_string(match->MatchID),
                         courtName(tournament, *match), list.SlotText(*match, MatchColumn::Team1),
                         list.SlotText(*match, MatchColumn::Team2)});
    }
    return cards;
}

std::vector<CardPlace> PlaceScoreCards(size_t cards, const ScoreCardOptions& options,
                                       const PageGeometry& page) {
    std::vector<CardPlace> places;
    const auto next = [&]() -> CardPlace {
        // The first card on any page sits one gap below the top.
        if (places.empty())
            return {0, ScoreCardGap};
        const CardPlace& last = places.back();
        const int32_t bottom = last.Top + ScoreCardHeight;
        // With a page 1000 high, the tops are 20, 340 and 660, and the card after that starts page
        // 1. A page too short for one card still gets one card per page.
        if (bottom + ScoreCardGap + ScoreCardHeight > page.Height)
            return {last.Page + 1, ScoreCardGap};
        return {last.Page, bottom + ScoreCardGap};
    };
    if (!options.Blank) {
        for (size_t card = 0; card < cards; ++card)
            places.push_back(next());
        return places;
    }
    // Blank cards ignore the count passed in: they fill the first page, stopping at 100.
    while (places.size() < static_cast<size_t>(MostBlankScoreCards)) {
        const CardPlace place = next();
        if (place.Page > 0)
            break;
        places.push_back(place);
    }
    return places;
}

std::vector<DrawPicture> LayoutScoreCards(const std::vector<ScoreCard>& cards,
                                          const ScoreCardOptions& options, const PageGeometry& page,
                                          const FontMetrics& metrics) {
    // Out-of-range game counts are clamped to 1 to 99 rather than refused.
    const int32_t games = std::clamp(options.GamesPerMatch, 1, 99);
    const std::vector<CardPlace> places = PlaceScoreCards(cards.size(), options, page);
    // There are as many pages as the last card's page number plus one; no cards means no pages.
    std::vector<DrawPicture> pages(places.empty() ? 0 : places.back().Page + 1);
    for (size_t i = 0; i < places.size(); ++i) {
        // Without Blank, places has one entry per card, so cards[i] is in range. Blank cards are
        // empty, so only labels and game headings are drawn.
        const ScoreCard card = options.Blank ? ScoreCard{} : cards[i];
        const Rect box{ScoreCardGap, places[i].Top, page.Width - ScoreCardGap,
                       places[i].Top + ScoreCardHeight};
        CardWriter(pages[places[i].Page], metrics).Write(card, box, games);
    }
    return pages;
}

} // namespace mw
