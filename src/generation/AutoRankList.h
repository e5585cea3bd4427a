#pragma once

#include "model/Team.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Draw;
class Event;

// The seeding of a knock-out event before it is generated, as the ranking dialog works it: officially
// ranked teams keep their rank as seed, the others follow in random order the first time and in their
// previous order afterwards. Nothing reaches the event until Accept; the first-round preview is
// generated on a throw-away copy of the event numbered from 1.
class AutoRankList {
public:
    // Draws a uniformly distributed number; tests pass a seeded generator.
    using RandomSource = std::function<uint32_t()>;

    // Without a random source, a generator seeded from the current time is used.
    explicit AutoRankList(Event& event, RandomSource random = {});
    ~AutoRankList();
    AutoRankList(const AutoRankList&) = delete;
    AutoRankList& operator=(const AutoRankList&) = delete;

    // Loads the complete teams from the event (incomplete ones lose their ranks on the event itself),
    // seeds them and computes the preview.
    void Open();
    // Gives the unranked teams a new random order after the ranked ones.
    void Randomize();

    // Moves within the unranked list (index into UnrankedTexts); false when nothing moved.
    bool MoveUp(size_t index);
    bool MoveDown(size_t index);
    // Moves within the ranked list (index into RankedTexts), exchanging official ranks.
    bool RankedMoveUp(size_t index);
    bool RankedMoveDown(size_t index);
    // The unranked team becomes the last ranked team.
    bool MoveToRanked(size_t index);
    // The ranked team loses its official rank; the remaining ranked teams are renumbered from 1.
    bool MoveToAutoRank(size_t index);

    // Copies ranks, seeds and the other team fields back onto the event's teams (the dialog's OK).
    void Accept();

    // The working teams sorted by seed.
    const TeamVector& Teams() const { return teams_; }
    size_t RankedCount() const;
    std::vector<std::string> RankedTexts() const;
    std::vector<std::string> UnrankedTexts() const;
    // One line per first-round match, or the single error line when the preview could not be built.
    const std::vector<std::string>& PreviewLines() const { return previewLines_; }
    // The throw-away event and its generated main draw for the draw view; null when generation failed.
    const Event* PreviewEvent() const { return previewEvent_.get(); }
    const Draw* PreviewDraw() const { return previewDraw_; }
    // The same draw to paint: the picture keeps its box sizes and match positions on it.
    Draw* PreviewDrawToPaint();

private:
    std::vector<size_t> indexesWhere(bool ranked) const;
    std::vector<std::string> textsWhere(bool ranked) const;
    void rebuild();
    void shuffleUnranked();
    void sortBySeed();
    void sortAndRenumber();
    void exchange(size_t a, size_t b);
    void refreshPreview();
    std::vector<std::string> firstRoundLines(const Event& event, const Draw& draw) const;

    Event& event_;
    RandomSource random_;
    // Owned copies whose owner is the real event, so they display exactly as its teams do.
    TeamVector teams_;
    std::unique_ptr<Event> previewEvent_;
    const Draw* previewDraw_ = nullptr;
    std::vector<std::string> previewLines_;
};

} // namespace mw
