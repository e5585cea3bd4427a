#include "cli/MatchesJson.h"

#include "model/Event.h"
#include "model/Tournament.h"
#include "scheduling/MatchList.h"

namespace mw {

namespace {

using Json = nlohmann::ordered_json;

// "2027-06-05T09:30:00": the list shows whole minutes, so milliseconds would only be noise. A start
// nobody scheduled is no time at all.
Json startJson(const Match& match) {
    if (!match.HasScheduledStart())
        return nullptr;
    return match.StartTime.ToIso().substr(0, 19);
}

} // namespace

// The match number and the start replace the ID and Start Date Time columns, whose text they are.
Json MatchJson(const MatchList& list, const Match& match) {
    const Draw& draw = *match.Owner;
    const auto text = [&](MatchColumn column) { return list.Text(match, column); };
    Json object = Json::object();
    object["MatchID"] = match.MatchID;
    object["EventID"] = draw.Owner->EventID;
    object["Event"] = text(MatchColumn::Event);
    object["DrawID"] = draw.DrawID;
    object["Draw"] = text(MatchColumn::Draw);
    object["Round"] = text(MatchColumn::Round);
    object["Team1ID"] = match.Team1ID;
    object["Team1"] = text(MatchColumn::Team1);
    object["Team2ID"] = match.Team2ID;
    object["Team2"] = text(MatchColumn::Team2);
    object["WinnerTeamID"] = match.WinnerTeamID;
    object["Scores"] = match.Scores;
    object["StartDateTime"] = startJson(match);
    object["BoardVenueID"] = match.BoardVenueID;
    object["Venue"] = text(MatchColumn::Venue);
    object["BoardCourtID"] = match.BoardCourtID;
    object["Court"] = text(MatchColumn::Court);
    object["VenueID"] = match.VenueID;
    object["ScheduledVenue"] = text(MatchColumn::ScheduledVenue);
    object["CourtID"] = match.CourtID;
    object["ScheduledCourt"] = text(MatchColumn::ScheduledCourt);
    object["Notes"] = text(MatchColumn::Notes);
    return object;
}

nlohmann::ordered_json MatchesJson(const Tournament& tournament, const MatchListFilter& filter) {
    MatchList list(tournament);
    list.Filter = filter;
    Json matches = Json::array();
    for (const Match* match : list.Build())
        matches.push_back(MatchJson(list, *match));
    return matches;
}

} // namespace mw
