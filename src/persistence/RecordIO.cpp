/*
 * Writes each model record to a BinaryWriter and reads it back from a BinaryReader, with one Save
 * and Load pair per record type. Every record except the date ranges starts with a header holding
 * its record version and a deep flag. Only a deep record goes on to write its child lists, each
 * with a count in front. Load has to read the fields in exactly the order Save writes them. Fields
 * that older files lack are skipped or left at their defaults, depending on reader.FileVersion or
 * on the record's version. Each list is filled through readList, which replaces what the list
 * held.
 */
#include "persistence/RecordIO.h"

#include "model/Cost.h"
#include "model/Court.h"
#include "model/DateRange.h"
#include "model/Draw.h"
#include "model/Error.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/PlayerCost.h"
#include "model/PlayerDateRange.h"
#include "model/Security.h"
#include "model/Team.h"
#include "model/Venue.h"

#include <memory>

namespace mw {

namespace {

// The smallest number of bytes any record of a list can take: its two header int32. Date ranges
// have no header but take more than that.
constexpr size_t minRecordBytes = 8;
// The bytes of one date-time as written in full, seven int32. The skip of old per-round tables and
// the fewest bytes claimed for date-range records are counted from it.
constexpr size_t dateTimeBytes = 7 * 4;

// The deep flag is stored as 1 or 0. readHeader takes any value other than 0 as deep.
void writeHeader(BinaryWriter& writer, int32_t version, bool deep) {
    writer.WriteInt32(version);
    writer.WriteInt32(deep ? 1 : 0);
}

// Reads the record version and the deep flag. Files before version 5 hold a record version that is
// not to be trusted: the record keeps the version its constructor gave it.
bool readHeader(BinaryReader& reader, int32_t& version) {
    // Both int32 are read every time, even when the stored version is dropped, so the fields after
    // the header stay in place.
    const int32_t stored = reader.ReadInt32();
    const int32_t deep = reader.ReadInt32();
    if (reader.FileVersion >= 5)
        version = stored;
    return deep != 0;
}

// Clears the list first, so a load replaces its records instead of adding to them. Each record is
// built with its owner before Load fills it, and ReadingPlace is given the kind, the count and
// each index from 1.
template <typename Record, typename Owner>
void readList(BinaryReader& reader, OwningList<Record>& list, Owner& owner, int32_t count, const char* kind) {
    list.Clear();
    ReadingPlace place(reader, kind, count);
    for (int32_t i = 0; i < count; ++i) {
        place.Next(i + 1);
        auto record = std::make_unique<Record>(owner);
        Load(reader, *record);
        list.Add(std::move(record));
    }
}

// The counterpart of readList: the count, then each record, saved deep or shallow as asked.
template <typename Record> void writeList(BinaryWriter& writer, const OwningList<Record>& list, bool deep) {
    writer.WriteInt32(static_cast<int32_t>(list.size()));
    for (const Record& record : list)
        Save(writer, record, deep);
}

// Every line ends with CR LF, the last one included, so {"a", "b"} becomes "a\r\nb\r\n".
// splitLines turns that back into {"a", "b"}, and an empty last line survives the round trip too:
// {"a", ""} gives "a\r\n\r\n" and back.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A line ends at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With "x\ry\r\n", the lone CR ends "x" and the CR LF ends "y", which gives two lines.
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

// ---- Event ----

void Save(BinaryWriter& writer, const Event& event, bool deep) {
    // A shallow event holds only its own fields. A deep one writes all four counts before any
    // list, not a count in front of each list, so Load reads the four counts first.
    writeHeader(writer, EventRecordVersion, deep);
    writer.WriteInt32(event.EventID);
    writer.WriteString(event.Name);
    for (const int32_t v :
         {event.MinAge, event.MaxAge, event.EventType, event.Priority, event.LastTeamID, event.LastDrawID})
        writer.WriteInt32(v);
    writer.WriteDateTime(event.StartDate);
    writer.WriteInt32List({event.TimePerMatch.begin(), event.TimePerMatch.end()});
    if (!deep)
        return;
    for (const size_t count :
         {event.Draws.size(), event.GeneratedDraws.size(), event.Teams.size(), event.Exceptions.size()})
        writer.WriteInt32(static_cast<int32_t>(count));
    for (const Draw& draw : event.Draws)
        Save(writer, draw, deep);
    for (const Draw& draw : event.GeneratedDraws)
        Save(writer, draw, deep);
    for (const Team& team : event.Teams)
        Save(writer, team, deep);
    for (const DrawException& exception : event.Exceptions) {
        writer.WriteInt32(exception.MatchID);
        writer.WriteInt32(exception.TeamID);
        writer.WriteString(exception.Score);
    }
}

void Load(BinaryReader& reader, Event& event) {
    const bool deep = readHeader(reader, event.Version);
    event.EventID = reader.ReadInt32();
    event.Name = reader.ReadString();
    // Files before version 3 hold four more int32 after the name, which are skipped, and no list
    // of match times.
    if (reader.FileVersion < 3)
        reader.Skip(4 * 4);
    event.MinAge = reader.ReadInt32();
    event.MaxAge = reader.ReadInt32();
    event.EventType = reader.ReadInt32();
    event.Priority = reader.ReadInt32();
    event.LastTeamID = reader.ReadInt32();
    event.LastDrawID = reader.ReadInt32();
    event.StartDate = reader.ReadDateTime();
    if (reader.FileVersion >= 3) {
        const std::vector<int32_t> times = reader.ReadInt32List();
        // Only as many times as both the stored list and TimePerMatch hold are copied. Extra
        // stored values are dropped, and missing ones keep the event's defaults.
        for (size_t i = 0; i < times.size() && i < event.TimePerMatch.size(); ++i)
            event.TimePerMatch[i] = times[i];
    }
    if (!deep)
        return;
    // Each count is checked against the fewest bytes one of its records can take. An exception is
    // two int32 and a string, counted as 12 bytes.
    const int32_t draws = reader.ReadCount(minRecordBytes);
    const int32_t generated = reader.ReadCount(minRecordBytes);
    const int32_t teams = reader.ReadCount(minRecordBytes);
    const int32_t exceptions = reader.ReadCount(minRecordBytes + 4);
    readList(reader, event.Draws, event, draws, "draw");
    readList(reader, event.GeneratedDraws, event, generated, "draw as generated");
    readList(reader, event.Teams, event, teams, "team");
    // Exceptions are built from their values instead of loaded into a new record, so they are read
    // here rather than through readList. They are still cleared first, as readList clears its
    // lists.
    event.Exceptions.Clear();
    ReadingPlace place(reader, "result", exceptions);
    for (int32_t i = 0; i < exceptions; ++i) {
        place.Next(i + 1);
        const int32_t matchID = reader.ReadInt32();
        const int32_t teamID = reader.ReadInt32();
        std::string score = reader.ReadString();
        event.Exceptions.Add(std::make_unique<DrawException>(event, matchID, teamID, std::move(score)));
    }
}

// ---- Draw ----

void Save(BinaryWriter& writer, const Draw& draw, bool deep) {
    // The print settings go out as seven int32 and a bool. Load reads the same layout for files
    // from version 2 on.
    writeHeader(writer, DrawRecordVersion, deep);
    writer.WriteInt32(draw.DrawID);
    writer.WriteString(draw.Name);
    for (const int32_t v : {draw.WinnerTeamID, draw.RoundDrop, draw.ParentDrawID, draw.DrawType})
        writer.WriteInt32(v);
    const DrawPrintSettings& print = draw.PrintSettings;
    for (const int32_t v : {print.Orientation, print.PagesAcross, print.PagesDown, print.StartX, print.StartY,
                            print.ScaleX, print.ScaleY})
        writer.WriteInt32(v);
    writer.WriteBool(print.AutoScale);
    writer.WriteInt32(draw.NumberOfRounds);
    if (!deep)
        return;
    writeList(writer, draw.Matches, deep);
    writer.WriteInt32(static_cast<int32_t>(draw.DateRanges.size()));
    for (const DateRange& range : draw.DateRanges)
        Save(writer, range);
}

void Load(BinaryReader& reader, Draw& draw) {
    const bool deep = readHeader(reader, draw.Version);
    draw.DrawID = reader.ReadInt32();
    draw.Name = reader.ReadString();
    draw.WinnerTeamID = reader.ReadInt32();
    draw.RoundDrop = reader.ReadInt32();
    draw.ParentDrawID = reader.ReadInt32();
    draw.DrawType = reader.ReadInt32();
    // Files up to version 1 held six int32 here. Only the pages across, the pages down and the
    // orientation are kept, StartX, StartY, the scales and AutoScale keep their defaults, and the
    // values are read in the old order.
    if (reader.FileVersion <= 1) {
        // The first files held six values, of which three are kept.
        reader.ReadInt32();
        draw.PrintSettings.PagesAcross = reader.ReadInt32();
        draw.PrintSettings.PagesDown = reader.ReadInt32();
        reader.ReadInt32();
        reader.ReadInt32();
        draw.PrintSettings.Orientation = reader.ReadInt32();
    } else {
        DrawPrintSettings& print = draw.PrintSettings;
        for (int32_t* v : {&print.Orientation, &print.PagesAcross, &print.PagesDown, &print.StartX,
                           &print.StartY, &print.ScaleX, &print.ScaleY})
            *v = reader.ReadInt32();
        print.AutoScale = reader.ReadBool();
    }
    draw.NumberOfRounds = reader.ReadInt32();
    // The round count is checked before it is multiplied. A negative count, or one whose tables
    // could not fit in the bytes left, is refused, so the product can neither overflow nor run
    // past the end. For example, 10 rounds skip 10 × (28 + 8) = 360 bytes.
    if (reader.FileVersion < 3) {
        // Per-round tables of an old format: date-times and two int32 per round, all ignored.
        if (draw.NumberOfRounds < 0 ||
            static_cast<size_t>(draw.NumberOfRounds) > reader.Remaining() / (dateTimeBytes + 8))
            throw Error("Stream read error");
        reader.Skip(static_cast<size_t>(draw.NumberOfRounds) * (dateTimeBytes + 8));
    }
    if (!deep)
        return;
    readList(reader, draw.Matches, draw, reader.ReadCount(minRecordBytes), "match");
    // Date ranges are stored from file version 3 on. Older draws keep whatever DateRanges already
    // held, because only readList clears it.
    if (reader.FileVersion >= 3)
        readList(reader, draw.DateRanges, draw, reader.ReadCount(2 * dateTimeBytes + 8), "date range");
}

// ---- Match ----

void Save(BinaryWriter& writer, const Match& match, bool deep) {
    // A match has no child records, so its deep flag is written but has no effect, and Load
    // discards it.
    writeHeader(writer, MatchRecordVersion, deep);
    for (const int32_t v :
         {match.MatchID, match.Team1ID, match.Team2ID, match.PlayedMinutes, match.WinnerTeamID,
          match.FeederMatch1ID, match.FeederMatch2ID, match.FeedRank, match.SlotEntryRound,
          match.BoardVenueID, match.BoardCourtID, match.VenueID, match.CourtID, match.Round, match.Position})
        writer.WriteInt32(v);
    for (const bool b :
         {match.Scheduled, match.ManuallyScheduled, match.WaitingForScore, match.ThirdPlaceMatch})
        writer.WriteBool(b);
    // Both times are stored only to the minute, so any seconds are lost on a round trip.
    writer.WriteDateTimeToMinute(match.StartTime);
    writer.WriteDateTimeToMinute(match.CourtStartTime);
    writer.WriteString(match.Scores);
    writer.WriteString(joinLines(match.SchedulerNotes));
    writer.WriteString(match.Notes);
}

void Load(BinaryReader& reader, Match& match) {
    readHeader(reader, match.Version);
    for (int32_t* field : {&match.MatchID, &match.Team1ID, &match.Team2ID, &match.PlayedMinutes,
                           &match.WinnerTeamID, &match.FeederMatch1ID, &match.FeederMatch2ID, &match.FeedRank,
                           &match.SlotEntryRound, &match.BoardVenueID, &match.BoardCourtID, &match.VenueID,
                           &match.CourtID, &match.Round, &match.Position})
        *field = reader.ReadInt32();
    for (bool* flag :
         {&match.Scheduled, &match.ManuallyScheduled, &match.WaitingForScore, &match.ThirdPlaceMatch})
        *flag = reader.ReadBool();
    match.StartTime = reader.ReadDateTimeToMinute();
    match.CourtStartTime = reader.ReadDateTimeToMinute();
    match.Scores = reader.ReadString();
    // The version here comes from the header for files from version 5 on, and from the constructor
    // before that. Scheduler notes are read from record version 2 and notes from version 3.
    if (match.Version >= 2)
        match.SchedulerNotes = splitLines(reader.ReadString());
    if (match.Version >= 3)
        match.Notes = reader.ReadString();
}

// ---- Team ----

void Save(BinaryWriter& writer, const Team& team, bool deep) {
    // A team has no child records either; its deep flag is written only to keep the header alike.
    writeHeader(writer, TeamRecordVersion, deep);
    for (const int32_t v : {team.TeamID, team.Rank, team.AutoRank, team.Player1ID, team.Player2ID,
                            team.EntryRound, team.SavedEntryRound})
        writer.WriteInt32(v);
}

void Load(BinaryReader& reader, Team& team) {
    readHeader(reader, team.Version);
    for (int32_t* field : {&team.TeamID, &team.Rank, &team.AutoRank, &team.Player1ID, &team.Player2ID,
                           &team.EntryRound, &team.SavedEntryRound})
        *field = reader.ReadInt32();
}

// ---- Player ----

void Save(BinaryWriter& writer, const Player& player, bool deep) {
    writeHeader(writer, PlayerRecordVersion, deep);
    writer.WriteInt32(player.PlayerID);
    for (const std::string* text :
         {&player.FirstName, &player.LastName, &player.Club, &player.MemberNumber, &player.Address,
          &player.City, &player.Province, &player.Country, &player.Postal, &player.Email})
        writer.WriteString(*text);
    writer.WriteInt32(player.Sex);
    writer.WriteBool(player.CheckedIn);
    writer.WriteDateTime(player.RestStart);
    writer.WriteInt32(player.RestMinutes);
    writer.WriteBool(player.Paid);
    writer.WriteBool(player.ReceivedPrize);
    writer.WriteDateTime(player.PaidDate);
    writer.WriteDateTime(player.BirthDate);
    writer.WriteString(player.Notes);
    writer.WriteString(player.Phone);
    writer.WriteString(player.RegistrationIP);
    // The payment fields follow the deep lists, so Load has to read them after the lists as well.
    if (deep) {
        writeList(writer, player.Costs, deep);
        writer.WriteInt32(static_cast<int32_t>(player.Availability.size()));
        for (const PlayerDateRange& range : player.Availability)
            Save(writer, range);
    }
    writer.WriteString(player.PaymentType);
    writer.WriteReal(player.AmountPaid);
}

void Load(BinaryReader& reader, Player& player) {
    // The header is read by hand instead of through readHeader. Before file version 5 the record
    // version is set to 1, not left at the constructor's value, so such files never read the
    // phone, registration, availability or payment fields.
    const int32_t stored = reader.ReadInt32();
    const bool deep = reader.ReadInt32() != 0;
    player.Version = reader.FileVersion >= 5 ? stored : 1;
    player.PlayerID = reader.ReadInt32();
    for (std::string* text :
         {&player.FirstName, &player.LastName, &player.Club, &player.MemberNumber, &player.Address,
          &player.City, &player.Province, &player.Country, &player.Postal, &player.Email})
        *text = reader.ReadString();
    player.Sex = reader.ReadInt32();
    player.CheckedIn = reader.ReadBool();
    player.RestStart = reader.ReadDateTime();
    player.RestMinutes = reader.ReadInt32();
    player.Paid = reader.ReadBool();
    player.ReceivedPrize = reader.ReadBool();
    player.PaidDate = reader.ReadDateTime();
    player.BirthDate = reader.ReadDateTime();
    // Notes depend on the file version, not the record version, unlike the fields after them.
    if (reader.FileVersion >= 4)
        player.Notes = reader.ReadString();
    if (player.Version >= 2) {
        player.Phone = reader.ReadString();
        player.RegistrationIP = reader.ReadString();
    }
    if (deep) {
        // Costs are read whenever the record is deep. Availability ranges are read only from
        // record version 3, and each is counted as at least its version int32, two date-times and
        // four more bytes.
        readList(reader, player.Costs, player, reader.ReadCount(minRecordBytes), "cost of the player");
        if (player.Version >= 3)
            readList(reader, player.Availability, player, reader.ReadCount(4 + 2 * dateTimeBytes + 4),
                     "availability range");
    }
    if (player.Version >= 4) {
        player.PaymentType = reader.ReadString();
        player.AmountPaid = reader.ReadReal();
    }
}

// ---- PlayerCost ----

void Save(BinaryWriter& writer, const PlayerCost& cost, bool deep) {
    writeHeader(writer, PlayerCostRecordVersion, deep);
    writer.WriteInt32(cost.CostID);
    writer.WriteInt32(cost.Quantity);
}

// The stored deep flag is ignored here as well; a player's cost has no child records.
void Load(BinaryReader& reader, PlayerCost& cost) {
    readHeader(reader, cost.Version);
    cost.CostID = reader.ReadInt32();
    cost.Quantity = reader.ReadInt32();
}

// ---- Venue and Court ----

void Save(BinaryWriter& writer, const Venue& venue, bool deep) {
    writeHeader(writer, VenueRecordVersion, deep);
    writer.WriteInt32(venue.VenueID);
    writer.WriteString(venue.Name);
    writer.WriteString(venue.Information);
    writer.WriteInt32(venue.LastCourtID);
    if (deep)
        writeList(writer, venue.Courts, deep);
}

void Load(BinaryReader& reader, Venue& venue) {
    const bool deep = readHeader(reader, venue.Version);
    venue.VenueID = reader.ReadInt32();
    venue.Name = reader.ReadString();
    // Venue information is stored from file version 4 on; older venues keep the default.
    if (reader.FileVersion >= 4)
        venue.Information = reader.ReadString();
    venue.LastCourtID = reader.ReadInt32();
    // Courts are read only for a deep venue, and readList replaces any courts already held.
    if (deep)
        readList(reader, venue.Courts, venue, reader.ReadCount(minRecordBytes), "court");
}

void Save(BinaryWriter& writer, const Court& court, bool deep) {
    writeHeader(writer, CourtRecordVersion, deep);
    writer.WriteInt32(court.CourtID);
    writer.WriteString(court.Name);
    writer.WriteInt32(court.CourtType);
}

void Load(BinaryReader& reader, Court& court) {
    readHeader(reader, court.Version);
    court.CourtID = reader.ReadInt32();
    court.Name = reader.ReadString();
    court.CourtType = reader.ReadInt32();
}

// ---- Cost ----

void Save(BinaryWriter& writer, const Cost& cost, bool deep) {
    writeHeader(writer, CostRecordVersion, deep);
    writer.WriteInt32(cost.CostID);
    writer.WriteString(cost.Name);
    writer.WriteReal(cost.Amount);
    writer.WriteInt32(cost.EventNumber);
    writer.WriteBool(cost.Multiple);
    writer.WriteBool(cost.Required);
}

void Load(BinaryReader& reader, Cost& cost) {
    readHeader(reader, cost.Version);
    cost.CostID = reader.ReadInt32();
    cost.Name = reader.ReadString();
    // The first cost records held whole currency units.
    cost.Amount = cost.Version >= 2 ? reader.ReadReal() : reader.ReadInt32();
    cost.EventNumber = reader.ReadInt32();
    cost.Multiple = reader.ReadBool();
    cost.Required = reader.ReadBool();
}

// ---- Security ----

void Save(BinaryWriter& writer, const Security& security, bool deep) {
    writeHeader(writer, SecurityRecordVersion, deep);
    writer.WriteString(security.Password);
    for (const int32_t v :
         {security.SecurityOn, security.TimeOut, security.PassRequiredOnTimeOut, security.PassOnLoad})
        writer.WriteInt32(v);
    // One int32 per right, in the order Security::Rights() gives. Load walks the same table, so
    // the two stay in step as long as that order is kept.
    for (const Security::Right& right : Security::Rights())
        writer.WriteInt32(security.*right.Field);
}

void Load(BinaryReader& reader, Security& security) {
    readHeader(reader, security.Version);
    security.Password = reader.ReadString();
    for (int32_t* field :
         {&security.SecurityOn, &security.TimeOut, &security.PassRequiredOnTimeOut, &security.PassOnLoad})
        *field = reader.ReadInt32();
    // AvailabilityTab is skipped for records before version 3, and TeamsTab for those before
    // version 2. Every other right is read in table order.
    for (const Security::Right& right : Security::Rights()) {
        // Rights added later are absent from older records and keep their defaults.
        if (right.Field == &Security::AvailabilityTab && security.Version < 3)
            continue;
        if (right.Field == &Security::TeamsTab && security.Version < 2)
            continue;
        security.*right.Field = reader.ReadInt32();
    }
}

// ---- Date ranges ----

void Save(BinaryWriter& writer, const DateRange& range) {
    // Date ranges have no header and no deep flag. The courts list is read back only from file
    // version 4 on.
    writer.WriteDateTimeToMinute(range.Start);
    writer.WriteDateTimeToMinute(range.End);
    writer.WriteInt32(range.VenueID);
    writer.WriteInt32(range.RoundLevel);
    writer.WriteInt32List(range.Courts);
}

void Load(BinaryReader& reader, DateRange& range) {
    range.Start = reader.ReadDateTimeToMinute();
    range.End = reader.ReadDateTimeToMinute();
    range.VenueID = reader.ReadInt32();
    range.RoundLevel = reader.ReadInt32();
    if (reader.FileVersion >= 4)
        range.Courts = reader.ReadInt32List();
}

void Save(BinaryWriter& writer, const PlayerDateRange& range) {
    // The range's own version is written as its first int32, with no deep flag. Load trusts it
    // whatever the file version, unlike the headed records.
    writer.WriteInt32(range.Version);
    writer.WriteDateTimeToMinute(range.Start);
    writer.WriteDateTimeToMinute(range.End);
    writer.WriteBool(range.Available);
}

void Load(BinaryReader& reader, PlayerDateRange& range) {
    range.Version = reader.ReadInt32();
    range.Start = reader.ReadDateTimeToMinute();
    range.End = reader.ReadDateTimeToMinute();
    range.Available = reader.ReadBool();
}

} // namespace mw
