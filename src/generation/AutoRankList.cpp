/*
 * Keeps working copies of an event's complete teams, sorted by seed. AutoRank is the seed, and a
 * positive Rank marks an official rank. Open loads and seeds the copies. Each change edits Rank
 * and AutoRank on the copies and keeps them sorted, with seeds 1 to N in list order, then rebuilds
 * the first-round preview on a fresh throw-away event. The dialog's list indexes map to positions
 * in teams_ through indexesWhere. Apart from Open clearing the ranks of incomplete teams, only
 * Accept writes back to the event.
 */
#include "generation/AutoRankList.h"

#include "generation/EventGenerator.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Tournament.h"

#include <algorithm>
#include <limits>
#include <random>

namespace mw {

namespace {

// The preview is generated without a person: it asks nothing, and a draw too small to build is simply
// left empty instead of warning about it.
class PreviewPrompts : public GenerationPrompts {
public:
    bool Confirm(const std::string&) override { return false; }
    bool AskWithCheck(const std::string&, bool&) override { return false; }
    // Setting the flag turns off the generator's one-team warning after its first call.
    void WarnWithCheck(const std::string&, bool& dontShowAgain) override { dontShowAgain = true; }
    void ShowMessage(const std::string&) override {}
    // Never reached by the preview, which calls GenerateDraw directly and so never reaches the
    // ranking step of GenerateEvent.
    bool RankTeams(Event&) override { return false; }
};

// A positive Rank is an official rank; a team with 0 is seeded by AutoRank alone.
bool isRanked(const Team& team) {
    return team.Rank > 0;
}

AutoRankList::RandomSource clockSeededSource() {
    // Seeded from the clock's milliseconds. The engine is captured by value in a mutable lambda,
    // so the source owns its state and advances on each call.
    const auto seed = static_cast<std::mt19937::result_type>(Clock::Current().Now().Ms());
    return [engine = std::mt19937(seed)]() mutable { return static_cast<uint32_t>(engine()); };
}

// TeamID is not copied, because Accept finds the target team by it.
void copyTeamFields(const Team& from, Team& to) {
    to.Version = from.Version;
    to.Rank = from.Rank;
    to.AutoRank = from.AutoRank;
    to.Player1ID = from.Player1ID;
    to.Player2ID = from.Player2ID;
    to.EntryRound = from.EntryRound;
    to.SavedEntryRound = from.SavedEntryRound;
}

// Round-0 byes are emptied once their team has moved on, so the team is read from the slot of the
// round-1 match that the bye feeds.
int32_t teamGivenBye(const Draw& draw, const Match& emptied) {
    if (draw.DrawType != Draw::KnockOut)
        return 0;
    // A round-0 match at position p feeds round-1 match p/2, even positions into its first slot
    // and odd positions into its second. For example, position 5 feeds match 2 in slot Team2ID.
    const Match* next = draw.FindMatchAt(1, emptied.Position / 2);
    if (!next || next->ThirdPlaceMatch)
        return 0;
    return emptied.Position % 2 == 0 ? next->Team1ID : next->Team2ID;
}

} // namespace

// An empty std::function is replaced by the clock-seeded source, so random_ can always be called.
AutoRankList::AutoRankList(Event& event, RandomSource random)
    : event_(event), random_(random ? std::move(random) : clockSeededSource()) {}

AutoRankList::~AutoRankList() = default;

void AutoRankList::Open() {
    teams_.Clear();
    for (Team& team : event_.Teams) {
        // Incomplete teams stay out of the list, and they lose their ranks on the event itself,
        // without waiting for Accept.
        if (!event_.IsTeamComplete(&team)) {
            team.Rank = 0;
            team.AutoRank = 0;
            continue;
        }
        teams_.Add(std::make_unique<Team>(team, event_));
    }
    // Unranked teams seeded by an earlier use come back in that order; teams without a seed join
    // after them.
    sortBySeed();
    rebuild();
}

void AutoRankList::Randomize() {
    shuffleUnranked();
    sortAndRenumber();
    refreshPreview();
}

bool AutoRankList::MoveUp(size_t index) {
    const std::vector<size_t> unranked = indexesWhere(false);
    // index counts unranked teams only, so the first of them cannot move up.
    if (index == 0 || index >= unranked.size())
        return false;
    // The two teams need not be neighbours in teams_. Exchanging their seeds together with their
    // places keeps the list sorted by seed.
    exchange(unranked[index - 1], unranked[index]);
    refreshPreview();
    return true;
}

bool AutoRankList::MoveDown(size_t index) {
    const std::vector<size_t> unranked = indexesWhere(false);
    if (index + 1 >= unranked.size())
        return false;
    exchange(unranked[index], unranked[index + 1]);
    refreshPreview();
    return true;
}

bool AutoRankList::RankedMoveUp(size_t index) {
    if (index == 0)
        return false;
    // Moving a team up is the same as moving the team above it down.
    return RankedMoveDown(index - 1);
}

bool AutoRankList::RankedMoveDown(size_t index) {
    const std::vector<size_t> ranked = indexesWhere(true);
    if (index + 1 >= ranked.size())
        return false;
    Team& upper = teams_[ranked[index]];
    Team& lower = teams_[ranked[index + 1]];
    // The official ranks change hands, and the seeds follow the ranks.
    std::swap(upper.Rank, lower.Rank);
    upper.AutoRank = upper.Rank;
    lower.AutoRank = lower.Rank;
    teams_.Exchange(ranked[index], ranked[index + 1]);
    // With gaps in the official ranks, seeds taken from ranks can collide with the others.
    sortAndRenumber();
    refreshPreview();
    return true;
}

bool AutoRankList::MoveToRanked(size_t index) {
    const std::vector<size_t> unranked = indexesWhere(false);
    if (index >= unranked.size())
        return false;
    Team& team = teams_[unranked[index]];
    // The count is taken before this team's Rank is set, so with 3 ranked teams this team becomes
    // rank 4.
    team.Rank = static_cast<int32_t>(RankedCount()) + 1;
    team.AutoRank = team.Rank;
    // rebuild clears the unranked seeds and renumbers the remaining unranked teams by list
    // position, so they keep their order.
    rebuild();
    return true;
}

bool AutoRankList::MoveToAutoRank(size_t index) {
    const std::vector<size_t> ranked = indexesWhere(true);
    if (index >= ranked.size())
        return false;
    // Ranks are given out again in list order, skipping the demoted team: ranks 1, 2, 3 with index
    // 1 demoted become 1, 0, 2.
    int32_t rank = 1;
    for (size_t i = 0; i < ranked.size(); ++i) {
        Team& team = teams_[ranked[i]];
        team.Rank = i == index ? 0 : rank++;
        team.AutoRank = team.Rank;
    }
    // The demoted team still sits among the ranked ones, so in rebuild it gets the lowest count +
    // i + 1 and heads the unranked list. With 5 teams and ranked at indexes 0 to 2, demoting index
    // 1 gives it 7, against 9 and 10 for indexes 3 and 4.
    rebuild();
    return true;
}

void AutoRankList::Accept() {
    // Working teams whose TeamID is no longer in the event are skipped.
    for (const Team& team : teams_) {
        if (Team* target = event_.FindTeam(team.TeamID))
            copyTeamFields(team, *target);
    }
}

size_t AutoRankList::RankedCount() const {
    return indexesWhere(true).size();
}

std::vector<std::string> AutoRankList::RankedTexts() const {
    return textsWhere(true);
}

std::vector<std::string> AutoRankList::UnrankedTexts() const {
    return textsWhere(false);
}

// Returns the positions in teams_, in list order, of the ranked or the unranked teams; the
// dialog's indexes count into this vector.
std::vector<size_t> AutoRankList::indexesWhere(bool ranked) const {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < teams_.size(); ++i) {
        if (isRanked(teams_[i]) == ranked)
            indexes.push_back(i);
    }
    return indexes;
}

std::vector<std::string> AutoRankList::textsWhere(bool ranked) const {
    std::vector<std::string> texts;
    for (const size_t i : indexesWhere(ranked))
        texts.push_back(event_.TeamDisplayName(&teams_[i], false));
    return texts;
}

void AutoRankList::rebuild() {
    // True when no unranked team carries a seed, as on a first use; only then is their order drawn
    // at random.
    const bool needsRandomOrder = std::none_of(teams_.begin(), teams_.end(),
                                               [](const Team& t) { return !isRanked(t) && t.AutoRank > 0; });
    // Ranked teams are seeded by their rank. Unranked seeds are cleared so that the shuffle or the
    // loop below sets them afresh.
    for (Team& team : teams_)
        team.AutoRank = isRanked(team) ? team.Rank : 0;
    if (needsRandomOrder)
        shuffleUnranked();
    // Above every rank a team can hold, so the unranked teams follow the ranked ones in list order.
    const auto count = static_cast<int32_t>(teams_.size());
    // This loop only changes teams the shuffle did not seed, giving count + index + 1 in the
    // current order. With 5 teams, unranked teams at indexes 3 and 4 get 9 and 10.
    for (size_t i = 0; i < teams_.size(); ++i) {
        if (teams_[i].AutoRank == 0)
            teams_[i].AutoRank = count + static_cast<int32_t>(i) + 1;
    }
    sortAndRenumber();
    refreshPreview();
}

void AutoRankList::shuffleUnranked() {
    int32_t highest = 0;
    for (const Team& team : teams_)
        highest = std::max(highest, team.Rank);
    // Uniform above the highest official rank, which is what drawing until the number exceeds it gives.
    const auto span = static_cast<uint32_t>(std::numeric_limits<int32_t>::max() - highest);
    for (Team& team : teams_) {
        if (isRanked(team)) {
            team.AutoRank = team.Rank;
            continue;
        }
        team.Rank = 0;
        // With highest 4 the draw lies between 5 and INT32_MAX. A span of 0 would make the modulo
        // divide by zero, so in that case each team gets highest itself.
        team.AutoRank = span == 0 ? highest : highest + 1 + static_cast<int32_t>(random_() % span);
    }
    // The random seeds only decide the order among unranked teams; after sorting, they are
    // replaced by list positions.
    sortBySeed();
    for (size_t i = 0; i < teams_.size(); ++i) {
        if (!isRanked(teams_[i]))
            teams_[i].AutoRank = static_cast<int32_t>(i) + 1;
    }
}

void AutoRankList::sortBySeed() {
    const auto key = [](const Team& t) {
        // Teams without a seed sort after every seeded team. 64-bit keys keep them apart from a
        // real AutoRank of INT32_MAX.
        return t.AutoRank > 0 ? static_cast<int64_t>(t.AutoRank) : std::numeric_limits<int64_t>::max();
    };
    teams_.Sort([&](const Team& a, const Team& b) { return key(a) < key(b); });
}

void AutoRankList::sortAndRenumber() {
    sortBySeed();
    for (size_t i = 0; i < teams_.size(); ++i)
        teams_[i].AutoRank = static_cast<int32_t>(i) + 1;
}

void AutoRankList::exchange(size_t a, size_t b) {
    // Seeds are swapped together with the positions, so each place keeps its seed.
    std::swap(teams_[a].AutoRank, teams_[b].AutoRank);
    teams_.Exchange(a, b);
}

void AutoRankList::refreshPreview() {
    // Cleared first, so nothing points into the preview event that is about to be replaced.
    previewDraw_ = nullptr;
    previewLines_.clear();
    // The copy belongs to the real tournament, which the generator below is built on too.
    previewEvent_ = std::make_unique<Event>(event_, *event_.Owner);
    Event& preview = *previewEvent_;
    // The copy's teams are replaced by the working teams, so the preview shows the current
    // seeding.
    preview.Teams.Clear();
    for (const Team& team : teams_)
        preview.Teams.Add(std::make_unique<Team>(team, preview));
    preview.GeneratedDraws.Clear();
    preview.Exceptions.Clear();
    // Old snapshots, exceptions and matches are cleared, as GenerateEvent does before generating.
    for (Draw& draw : preview.Draws)
        draw.Matches.Clear();
    // Numbered from its own counter, the preview leaves the tournament's match numbers alone.
    preview.MatchNumberCounter = 1;
    preview.UseMatchNumberCounter = true;
    try {
        PreviewPrompts prompts;
        MissingPartnerMemory memory;
        EventGenerator generator(*event_.Owner, prompts, memory);
        // With ask false, no team is removed and nothing is asked; the call only finds the main
        // draw and checks the template size.
        Draw& main = generator.ValidateEvent(preview, false);
        generator.GenerateDraw(preview, main);
        previewDraw_ = &main;
        previewLines_ = firstRoundLines(preview, main);
    } catch (const Error& e) {
        previewEvent_.reset();
        previewDraw_ = nullptr;
        previewLines_ = {std::string("Error generating temp draw:") + e.what()};
    }
}

std::vector<std::string> AutoRankList::firstRoundLines(const Event& event, const Draw& draw) const {
    const auto name = [&](int32_t teamID) { return event.TeamDisplayNameByID(teamID, false); };
    std::vector<std::string> lines;
    for (const Match& match : draw.Matches) {
        // Only first-round matches give lines, and the lines follow draw.Matches order.
        if (match.Round != 0)
            continue;
        if (match.Team1ID != 0 && match.Team2ID != 0)
            lines.push_back(name(match.Team1ID) + " vs. " + name(match.Team2ID));
        else if (match.Team1ID != 0 || match.Team2ID != 0)
            lines.push_back(name(match.Team1ID != 0 ? match.Team1ID : match.Team2ID) + " gets a BYE");
        else if (const int32_t bye = teamGivenBye(draw, match); bye != 0)
            lines.push_back(name(bye) + " gets a BYE");
    }
    return lines;
}

Draw* AutoRankList::PreviewDrawToPaint() {
    // previewDraw_ is const, so the same draw is looked up again by ID in the owned preview event
    // to hand out a mutable one.
    return previewEvent_ && previewDraw_ ? previewEvent_->FindDraw(previewDraw_->DrawID) : nullptr;
}

} // namespace mw
