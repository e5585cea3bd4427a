/*
 * Turns a tournament and each record it owns into nlohmann ordered JSON, with one toJson overload
 * per record type. Each object's keys are inserted in a fixed order that ordered_json keeps when
 * dumped. TournamentToJson builds the whole tree at once. WriteTournamentJson prints the same text
 * piece by piece: it dumps the tournament's own fields, cuts off their closing brace, then writes
 * each owned array one record at a time, re-indenting every record to the depth it has in the
 * whole. Secrets pass through maskedSecret or HasPassword, so their text never reaches the output.
 */
#include "cli/JsonDump.h"

#include "model/Tournament.h"

#include <ostream>
#include <string>

namespace mw {

namespace {

using Json = nlohmann::ordered_json;

// Each record's own fields come in declaration order; the records it owns follow at the end.
template <typename Vector, typename ToJson> Json array(const Vector& records, ToJson toJson) {
    // Started as an empty array rather than a default Json, so a record with no children shows []
    // and not null.
    Json list = Json::array();
    for (const auto& record : records)
        list.push_back(toJson(record));
    return list;
}

// A braced list of key-value pairs becomes an object whose keys keep this order, and each key is
// the field's own name.
Json toJson(const Team& team) {
    return {{"Version", team.Version},       {"Rank", team.Rank},
            {"AutoRank", team.AutoRank},     {"TeamID", team.TeamID},
            {"Player1ID", team.Player1ID},   {"Player2ID", team.Player2ID},
            {"EntryRound", team.EntryRound}, {"SavedEntryRound", team.SavedEntryRound}};
}

Json toJson(const Match& match) {
    // Times are written as ToIso text, since JSON has no date type.
    return {{"Version", match.Version},
            {"MatchID", match.MatchID},
            {"Team1ID", match.Team1ID},
            {"Team2ID", match.Team2ID},
            {"StartTime", match.StartTime.ToIso()},
            {"CourtStartTime", match.CourtStartTime.ToIso()},
            {"Scores", match.Scores},
            {"PlayedMinutes", match.PlayedMinutes},
            {"WinnerTeamID", match.WinnerTeamID},
            {"FeederMatch1ID", match.FeederMatch1ID},
            {"FeederMatch2ID", match.FeederMatch2ID},
            {"FeedRank", match.FeedRank},
            {"SlotEntryRound", match.SlotEntryRound},
            {"BoardVenueID", match.BoardVenueID},
            {"VenueID", match.VenueID},
            {"BoardCourtID", match.BoardCourtID},
            {"CourtID", match.CourtID},
            {"Round", match.Round},
            {"Position", match.Position},
            {"Scheduled", match.Scheduled},
            {"ManuallyScheduled", match.ManuallyScheduled},
            {"WaitingForScore", match.WaitingForScore},
            {"ThirdPlaceMatch", match.ThirdPlaceMatch},
            {"SchedulerNotes", match.SchedulerNotes},
            {"Notes", match.Notes}};
}

Json toJson(const DateRange& range) {
    return {{"Start", range.Start.ToIso()},
            {"End", range.End.ToIso()},
            {"VenueID", range.VenueID},
            {"RoundLevel", range.RoundLevel},
            {"Courts", range.Courts}};
}

Json toJson(const DrawPrintSettings& print) {
    return {{"Orientation", print.Orientation}, {"PagesAcross", print.PagesAcross},
            {"PagesDown", print.PagesDown},     {"StartX", print.StartX},
            {"StartY", print.StartY},           {"ScaleX", print.ScaleX},
            {"ScaleY", print.ScaleY},           {"AutoScale", print.AutoScale}};
}

// Matches and DateRanges come after the draw's own fields, each record built by the matching
// toJson above. PrintSettings is one nested object rather than an array.
Json toJson(const Draw& draw) {
    return {{"Version", draw.Version},
            {"Name", draw.Name},
            {"DrawID", draw.DrawID},
            {"RoundDrop", draw.RoundDrop},
            {"ParentDrawID", draw.ParentDrawID},
            {"DrawType", draw.DrawType},
            {"NumberOfRounds", draw.NumberOfRounds},
            {"WinnerTeamID", draw.WinnerTeamID},
            {"PrintSettings", toJson(draw.PrintSettings)},
            {"Matches", array(draw.Matches, [](const Match& m) { return toJson(m); })},
            {"DateRanges", array(draw.DateRanges, [](const DateRange& r) { return toJson(r); })}};
}

Json toJson(const DrawException& exception) {
    return {{"MatchID", exception.MatchID}, {"TeamID", exception.TeamID}, {"Score", exception.Score}};
}

Json toJson(const Event& event) {
    // Draws and GeneratedDraws hold the same record type, so one lambda serves both arrays.
    const auto draw = [](const Draw& d) { return toJson(d); };
    return {{"Version", event.Version},
            {"Name", event.Name},
            {"StartDate", event.StartDate.ToIso()},
            {"EventID", event.EventID},
            {"MinAge", event.MinAge},
            {"MaxAge", event.MaxAge},
            {"EventType", event.EventType},
            {"Priority", event.Priority},
            {"LastTeamID", event.LastTeamID},
            {"LastDrawID", event.LastDrawID},
            {"TimePerMatch", event.TimePerMatch},
            {"Teams", array(event.Teams, [](const Team& t) { return toJson(t); })},
            {"Draws", array(event.Draws, draw)},
            {"GeneratedDraws", array(event.GeneratedDraws, draw)},
            {"Exceptions", array(event.Exceptions, [](const DrawException& e) { return toJson(e); })}};
}

Json toJson(const PlayerCost& cost) {
    return {{"Version", cost.Version}, {"CostID", cost.CostID}, {"Quantity", cost.Quantity}};
}

Json toJson(const PlayerDateRange& range) {
    return {{"Version", range.Version},
            {"Start", range.Start.ToIso()},
            {"End", range.End.ToIso()},
            {"Available", range.Available}};
}

Json toJson(const Player& player) {
    return {{"Version", player.Version},
            {"PlayerID", player.PlayerID},
            {"FirstName", player.FirstName},
            {"LastName", player.LastName},
            {"Club", player.Club},
            {"MemberNumber", player.MemberNumber},
            {"Address", player.Address},
            {"City", player.City},
            {"Province", player.Province},
            {"Country", player.Country},
            {"Postal", player.Postal},
            {"Email", player.Email},
            {"Notes", player.Notes},
            {"Phone", player.Phone},
            {"RegistrationIP", player.RegistrationIP},
            {"BirthDate", player.BirthDate.ToIso()},
            {"Sex", player.Sex},
            {"CheckedIn", player.CheckedIn},
            {"Paid", player.Paid},
            {"ReceivedPrize", player.ReceivedPrize},
            {"PaymentType", player.PaymentType},
            {"AmountPaid", player.AmountPaid},
            {"RestStart", player.RestStart.ToIso()},
            {"PaidDate", player.PaidDate.ToIso()},
            {"RestMinutes", player.RestMinutes},
            {"Costs", array(player.Costs, [](const PlayerCost& c) { return toJson(c); })},
            {"Availability", array(player.Availability, [](const PlayerDateRange& r) { return toJson(r); })}};
}

Json toJson(const Court& court) {
    return {{"Version", court.Version},
            {"CourtID", court.CourtID},
            {"Name", court.Name},
            {"CourtType", court.CourtType}};
}

Json toJson(const Venue& venue) {
    return {{"Version", venue.Version},
            {"VenueID", venue.VenueID},
            {"Name", venue.Name},
            {"Information", venue.Information},
            {"LastCourtID", venue.LastCourtID},
            {"Courts", array(venue.Courts, [](const Court& c) { return toJson(c); })}};
}

Json toJson(const Cost& cost) {
    return {{"Version", cost.Version},   {"CostID", cost.CostID},
            {"Amount", cost.Amount},     {"EventNumber", cost.EventNumber},
            {"Multiple", cost.Multiple}, {"Required", cost.Required},
            {"Name", cost.Name}};
}

Json toJson(const Security& security) {
    // Password is the bool from HasPassword, never the stored text.
    Json json = {{"Version", security.Version},
                 {"Password", security.HasPassword()},
                 {"SecurityOn", security.SecurityOn},
                 {"TimeOut", security.TimeOut},
                 {"PassRequiredOnTimeOut", security.PassRequiredOnTimeOut},
                 {"PassOnLoad", security.PassOnLoad}};
    // operator[] appends one key per entry of Security::Rights after the fixed keys, each read
    // through the right's pointer to member. A right whose name matched a key above would replace
    // that value where it stands.
    for (const Security::Right& right : Security::Rights())
        json[right.Name] = security.*right.Field;
    return json;
}

// Any nonempty secret becomes the same three asterisks, so the output shows whether it is set but
// not its length.
std::string maskedSecret(const std::string& secret) {
    return secret.empty() ? "" : "***";
}

} // namespace

namespace {

// The tournament's own fields, without the records it owns.
Json headOf(const Tournament& t) {
    // This key order is the order the head prints in both TournamentToJson and
    // WriteTournamentJson, and each appends the four owned arrays after it.
    return {{"FileVersion", t.FileVersion},
            {"Name", t.Name},
            {"Description", t.Description},
            {"StartDate", t.StartDate.ToIso()},
            {"EntryDeadline", t.EntryDeadline.ToIso()},
            {"LastEventID", t.LastEventID},
            {"LastPlayerID", t.LastPlayerID},
            {"LastVenueID", t.LastVenueID},
            {"LastCostID", t.LastCostID},
            {"AutoSaveInterval", t.AutoSaveInterval},
            {"IncrementFilename", t.IncrementFilename},
            {"ShowClub", t.ShowClub},
            {"ShowVenue", t.ShowVenue},
            {"ShowAutoRank", t.ShowAutoRank},
            {"ShowMatchTimesOnDraws", t.ShowMatchTimesOnDraws},
            {"Generate34Match", t.Generate34Match},
            {"UndoLevels", t.UndoLevels},
            {"RestPeriod", t.RestPeriod},
            {"WebSaveDirectory", t.WebSaveDirectory},
            {"WebUpdateInterval", t.WebUpdateInterval},
            {"RoundAtATime", t.RoundAtATime},
            {"TimePerMatch", t.TimePerMatch},
            {"FTPAddress", t.FTPAddress},
            {"FTPPort", t.FTPPort},
            {"FTPUsername", t.FTPUsername},
            {"FTPPassword", maskedSecret(t.FTPPassword)},
            {"FTPDirectory", t.FTPDirectory},
            {"FTPPassive", t.FTPPassive},
            {"WebDeleteOldFiles", t.WebDeleteOldFiles},
            {"WebShowOnlineRegistration", t.WebShowOnlineRegistration},
            {"WebShowCosts", t.WebShowCosts},
            {"WebShowVenues", t.WebShowVenues},
            {"WebShowDraws", t.WebShowDraws},
            {"WebReports", t.WebReports},
            {"RegistrationEmail", t.RegistrationEmail},
            {"SharingVerifier", maskedSecret(t.SharingVerifier)},
            {"IncludeRestInScheduling", t.IncludeRestInScheduling},
            {"ShowFullNames", t.ShowFullNames},
            {"OverrideManual", t.OverrideManual},
            {"DrawPlacementTemplate", t.DrawPlacementTemplate},
            {"WebTemplate", t.WebTemplate},
            {"Security", toJson(t.Security)}};
}

std::string dumped(const Json& json) {
    // Indents by two spaces and does not escape non-ASCII. Text that is not valid UTF-8 is
    // replaced with U+FFFD instead of making dump throw. The result ends at the closing bracket,
    // with no line break.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

// The JSON text of a value nested `depth` levels down, as the dump of the whole indents it.
std::string nested(const Json& json, int depth) {
    // With depth 2, a record dumped as "{", a line indented two spaces and "}" gets four spaces
    // after each line break, giving six and four. The first line gets no indent here because
    // writeArray writes the break and indent before it.
    const std::string text = dumped(json);
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    std::string result;
    // A guess at the room the added spaces need; it only saves reallocations and sets no limit.
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        result += c;
        if (c == '\n')
            result += indent;
    }
    return result;
}

// One array member of the tournament, written record by record.
template <typename Vector, typename ToJson>
void writeArray(std::ostream& out, const char* key, const Vector& records, ToJson toJson, bool last) {
    // The key is written without escaping, which works because every caller passes a fixed plain
    // name.
    out << "  \"" << key << "\": ";
    // An empty array prints as [] on the key's line, as nlohmann prints it, so the two outputs
    // stay equal.
    if (records.empty()) {
        out << "[]";
    } else {
        out << '[';
        bool first = true;
        for (const auto& record : records) {
            // Records sit two levels down: inside the array, inside the top object.
            out << (first ? "\n    " : ",\n    ") << nested(toJson(record), 2);
            first = false;
        }
        out << "\n  ]";
    }
    // Only the last array omits the comma, and the caller writes the tournament's closing brace.
    out << (last ? "\n" : ",\n");
}

} // namespace

// Built as one value in memory. Its dump with dumped's settings plus a line break is the text
// WriteTournamentJson writes.
Json TournamentToJson(const Tournament& t) {
    Json json = headOf(t);
    json["Events"] = array(t.Events, [](const Event& e) { return toJson(e); });
    json["Players"] = array(t.Players, [](const Player& p) { return toJson(p); });
    json["Venues"] = array(t.Venues, [](const Venue& v) { return toJson(v); });
    json["Costs"] = array(t.Costs, [](const Cost& c) { return toJson(c); });
    return json;
}

void WriteTournamentJson(const Tournament& t, std::ostream& out) {
    // The head as the whole would print it, left open for the records that follow.
    std::string head = dumped(headOf(t));
    // dumped ends the object with a line break and its closing brace. Dropping those two
    // characters leaves the last head field open, so the comma and the arrays continue the same
    // object.
    head.resize(head.size() - 2);
    out << head << ",\n";
    // The arrays use the same order and keys as TournamentToJson, or the two texts would differ.
    writeArray(
        out, "Events", t.Events, [](const Event& e) { return toJson(e); }, false);
    writeArray(
        out, "Players", t.Players, [](const Player& p) { return toJson(p); }, false);
    writeArray(
        out, "Venues", t.Venues, [](const Venue& v) { return toJson(v); }, false);
    writeArray(
        out, "Costs", t.Costs, [](const Cost& c) { return toJson(c); }, true);
    // Closes the top object and adds the final line break that follows TournamentToJson's dump.
    out << "}\n";
}

// Public wrappers over the private toJson overloads. Match, DateRange and the other owned types
// are reached only through their owners.
Json RecordToJson(const Team& team) {
    return toJson(team);
}

Json RecordToJson(const Draw& draw) {
    return toJson(draw);
}

Json RecordToJson(const Event& event) {
    return toJson(event);
}

Json RecordToJson(const Player& player) {
    return toJson(player);
}

Json RecordToJson(const Venue& venue) {
    return toJson(venue);
}

Json RecordToJson(const Cost& cost) {
    return toJson(cost);
}

} // namespace mw
