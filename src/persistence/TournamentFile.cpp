/*
 * Writes a tournament as binary data and reads it back. The layout is a header holding the file
 * version, a deep flag and the settings, then, when deep, counted lists of events, players, venues
 * and costs, each record going through the RecordIO functions. Loading hands the file version to
 * the reader before anything version-dependent is read. When reading throws, the per-list tallies
 * and the reader's position become lines in LoadErrors. Player costs are cleaned whether or not
 * reading finished, and progress goes to an optional Progress.
 */
#include "persistence/TournamentFile.h"
#include "persistence/AtomicFile.h"

#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "persistence/LoadedValues.h"
#include "persistence/RecordIO.h"
#include "persistence/WholeFile.h"

#include <string>
#include <vector>

namespace mw {

namespace {

// Smallest size in bytes of one list record, handed to ReadCount along with each list's count.
constexpr size_t minRecordBytes = 8;

// Stands in for the progress window when the caller has none.
Progress& orNone(Progress* progress) {
    // One default Progress shared by every call that passes null.
    static Progress none;
    return progress ? *progress : none;
}

// Field order must mirror readHeaderFields at the current version: every version-gated field is
// written, since the version written is always CurrentFileVersion. The deep flag goes out as 1 or
// 0.
void writeHeaderFields(const Tournament& t, BinaryWriter& w, bool deep) {
    w.WriteInt32(CurrentFileVersion);
    w.WriteInt32(deep ? 1 : 0);
    w.WriteString(t.Name);
    w.WriteString(t.Description);
    for (const int32_t v : {t.LastEventID, t.LastVenueID, t.LastCostID, t.LastPlayerID, t.AutoSaveInterval})
        w.WriteInt32(v);
    w.WriteBool(t.IncrementFilename);
    w.WriteInt32(t.UndoLevels);
    w.WriteInt32(t.RestPeriod);
    w.WriteString(t.WebSaveDirectory);
    w.WriteInt32(t.WebUpdateInterval);
    w.WriteBool(t.RoundAtATime);
    w.WriteString(t.FTPAddress);
    w.WriteInt32(t.FTPPort);
    w.WriteString(t.FTPUsername);
    w.WriteString(t.FTPPassword);
    w.WriteString(t.FTPDirectory);
    for (const bool b : {t.FTPPassive, t.WebDeleteOldFiles, t.WebShowOnlineRegistration, t.WebShowCosts,
                         t.WebShowVenues, t.WebShowDraws})
        w.WriteBool(b);
    w.WriteInt32List(t.WebReports);
    w.WriteString(t.RegistrationEmail);
    w.WriteString(t.SharingVerifier);
    for (const bool b : {t.ShowAutoRank, t.ShowClub, t.ShowVenue, t.ShowMatchTimesOnDraws, t.Generate34Match})
        w.WriteBool(b);
    w.WriteDateTime(t.StartDate);
    w.WriteDateTime(t.EntryDeadline);
    for (const bool b : {t.OverrideManual, t.IncludeRestInScheduling, t.ShowFullNames})
        w.WriteBool(b);
    // TimePerMatch is written as a list of 32-bit values; reading copies back only as many entries
    // as both sides hold.
    w.WriteInt32List({t.TimePerMatch.begin(), t.TimePerMatch.end()});
    Save(w, t.Security, true);
    w.WriteString(t.DrawPlacementTemplate);
    w.WriteString(t.WebTemplate);
}

// The version comes from t.FileVersion, which readAll sets first. A field absent from an older
// version is not read and keeps the value the tournament already held, so the later fields still
// line up.
void readHeaderFields(Tournament& t, BinaryReader& r) {
    const int32_t version = t.FileVersion;
    t.Name = r.ReadString();
    t.Description = r.ReadString();
    t.LastEventID = r.ReadInt32();
    t.LastVenueID = r.ReadInt32();
    t.LastCostID = r.ReadInt32();
    t.LastPlayerID = r.ReadInt32();
    t.AutoSaveInterval = r.ReadInt32();
    if (version >= 8)
        t.IncrementFilename = r.ReadBool();
    t.UndoLevels = r.ReadInt32();
    t.RestPeriod = r.ReadInt32();
    t.WebSaveDirectory = r.ReadString();
    t.WebUpdateInterval = r.ReadInt32();
    t.RoundAtATime = r.ReadBool();
    t.FTPAddress = r.ReadString();
    t.FTPPort = r.ReadInt32();
    t.FTPUsername = r.ReadString();
    t.FTPPassword = r.ReadString();
    t.FTPDirectory = r.ReadString();
    t.FTPPassive = r.ReadBool();
    if (version >= 6)
        t.WebDeleteOldFiles = r.ReadBool();
    t.WebShowOnlineRegistration = r.ReadBool();
    t.WebShowCosts = r.ReadBool();
    t.WebShowVenues = r.ReadBool();
    t.WebShowDraws = r.ReadBool();
    // Eight bytes found only in version 6 files sit here and are passed over unread.
    if (version == 6)
        r.Skip(2 * 4);
    if (version >= 7)
        t.WebReports = r.ReadInt32List();
    t.RegistrationEmail = r.ReadString();
    t.SharingVerifier = r.ReadString();
    t.ShowAutoRank = r.ReadBool();
    t.ShowClub = r.ReadBool();
    t.ShowVenue = r.ReadBool();
    if (version >= 8)
        t.ShowMatchTimesOnDraws = r.ReadBool();
    t.Generate34Match = r.ReadBool();
    t.StartDate = r.ReadDateTime();
    t.EntryDeadline = r.ReadDateTime();
    if (version >= 3)
        t.OverrideManual = r.ReadBool();
    if (version >= 4) {
        t.IncludeRestInScheduling = r.ReadBool();
        t.ShowFullNames = r.ReadBool();
    }
    if (version >= 3) {
        const std::vector<int32_t> times = r.ReadInt32List();
        // Example: three times in the file and five slots in TimePerMatch replace the first three
        // slots and leave the last two; extra times in the file are dropped.
        for (size_t i = 0; i < times.size() && i < t.TimePerMatch.size(); ++i)
            t.TimePerMatch[i] = times[i];
    }
    if (version >= 5)
        Load(r, t.Security);
    if (version >= 9) {
        t.DrawPlacementTemplate = r.ReadString();
        t.WebTemplate = r.ReadString();
    }
}

template <typename Record>
void saveList(BinaryWriter& w, const OwningList<Record>& list, bool deep, Progress& progress,
              const char* status) {
    // One progress step for the list and one per record; the count goes out before the records so
    // loadList knows how many follow.
    progress.Step();
    progress.SetStatus(status);
    progress.ProcessEvents();
    w.WriteInt32(static_cast<int32_t>(list.size()));
    for (const Record& record : list) {
        progress.Step();
        Save(w, record, deep);
    }
}

// How far each of the tournament's lists got, for the message of a load that stopped.
struct ListTally {
    const char* Kind;
    // -1 while the list was not reached.
    int32_t Count = -1;
    size_t Read = 0;
};

struct LoadTally {
    ListTally Events{"event"};
    ListTally Players{"player"};
    ListTally Venues{"venue"};
    ListTally Costs{"cost"};
};

std::string plural(const char* kind, size_t count) {
    return std::string(kind) + (count == 1 ? "" : "s");
}

// "a, b and c"
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

// "Read before the damage: 1 of 5 events, 0 of 40 players; venues and costs not reached."
std::string recovered(const LoadTally& tally) {
    std::vector<std::string> read;
    std::vector<std::string> missed;
    for (const ListTally* list : {&tally.Events, &tally.Players, &tally.Venues, &tally.Costs}) {
        // A Count of -1 means the list was never reached; a list reached with no records still
        // reads "0 of 0 events".
        if (list->Count < 0)
            missed.push_back(plural(list->Kind, 2));
        else
            read.push_back(std::to_string(list->Read) + " of " + std::to_string(list->Count) + " " +
                           plural(list->Kind, static_cast<size_t>(list->Count)));
    }
    std::string text = "Read before the damage: ";
    text += read.empty() ? "the tournament's own details only" : listed(read);
    if (!missed.empty())
        text += "; " + listed(missed) + " not reached";
    return text + ".";
}

// "Reading stopped at byte 1234, in event 2 of 5, draw 1 of 2, match 7 of 15."
std::string placeOf(const BinaryReader& reader) {
    std::string text = "Reading stopped at byte " + std::to_string(reader.Position());
    // Each Place on the reader adds its kind, its number and its count, in the order they stand in
    // reader.Places.
    for (size_t i = 0; i < reader.Places.size(); ++i) {
        const BinaryReader::Place& place = reader.Places[i];
        text += (i == 0 ? ", in " : ", ") + std::string(place.Kind) + " " + std::to_string(place.Number) +
                " of " + std::to_string(place.Count);
    }
    return text + ".";
}

template <typename Record>
void loadList(BinaryReader& r, OwningList<Record>& list, Tournament& owner, Progress& progress,
              const char* status, ListTally& tally) {
    progress.Step();
    progress.SetStatus(status);
    progress.ProcessEvents();
    // Count and tally are set before any record is read, so a failure in the first record still
    // reports the count; if ReadCount itself throws, the list shows as not reached.
    const int32_t count = r.ReadCount(minRecordBytes);
    tally.Count = count;
    list.Clear();
    ReadingPlace place(r, tally.Kind, count);
    for (int32_t i = 0; i < count; ++i) {
        place.Next(i + 1);
        auto record = std::make_unique<Record>(owner);
        Load(r, *record);
        // A record whose Load throws is never added and is freed with its unique_ptr, so Read
        // counts only whole records.
        list.Add(std::move(record));
        tally.Read = list.size();
    }
}

void readAll(Tournament& tournament, BinaryReader& reader, Progress& progress, LoadTally& tally) {
    tournament.FileVersion = reader.ReadInt32();
    // The reader carries the version so that each record's Load can honour it as well.
    reader.FileVersion = tournament.FileVersion;
    const int32_t deep = reader.ReadInt32();
    // Deep flags 1 and 2 both go on to the lists; above 2 the file is rejected, with the message
    // recorded in LoadErrors first.
    if (deep > 2) {
        tournament.LoadErrors.push_back("Invalid tournament file.");
        throw Error("Invalid tournament file.");
    }
    readHeaderFields(tournament, reader);
    // A shallow file holds only the header; the lists keep whatever the tournament already had.
    if (deep == 0)
        return;
    loadList(reader, tournament.Events, tournament, progress, "Loading Events", tally.Events);
    loadList(reader, tournament.Players, tournament, progress, "Loading Players", tally.Players);
    loadList(reader, tournament.Venues, tournament, progress, "Loading Venues", tally.Venues);
    loadList(reader, tournament.Costs, tournament, progress, "Loading Costs", tally.Costs);
}

// A player's costs name only costs the tournament holds, also when reading stopped before the costs were
// reached: the tournament then saves as it will load again.
void cleanPlayerCosts(Tournament& tournament) {
    for (Player& player : tournament.Players)
        player.CleanCosts();
}

} // namespace

void Save(Tournament& tournament, BinaryWriter& writer, bool deep, Progress* progress) {
    Progress& p = orNone(progress);
    try {
        // A plain password from an older file never reaches a file or a peer again.
        tournament.Security.UpgradeLegacyPassword();
        p.SetMaximum(static_cast<int>(tournament.Events.size() + tournament.Players.size() +
                                      tournament.Venues.size() + tournament.Costs.size() + 6));
        p.SetStatus("Saving Tournament Data");
        writeHeaderFields(tournament, writer, deep);
        if (deep) {
            saveList(writer, tournament.Events, deep, p, "Saving Events");
            saveList(writer, tournament.Players, deep, p, "Saving Players");
            saveList(writer, tournament.Venues, deep, p, "Saving Venues");
            saveList(writer, tournament.Costs, deep, p, "Saving Costs");
        }
        p.Step();
        p.SetStatus("Done Saving");
        p.ProcessEvents();
    } catch (const std::exception&) {
        throw Error("Error saving the tournament");
    }
}

void Load(Tournament& tournament, BinaryReader& reader, Progress* progress) {
    Progress& p = orNone(progress);
    tournament.LoadErrors.clear();
    p.SetStatus("Loading Tournament Data");
    // Values outside their sound range are corrected in what was read, also when reading stopped early;
    // the corrections are told but do not make the file damaged.
    const auto correct = [&tournament] {
        for (std::string& line : CorrectLoadedValues(tournament))
            tournament.LoadErrors.push_back(std::move(line));
    };
    LoadTally tally;
    try {
        readAll(tournament, reader, p, tally);
    } catch (const std::exception& e) {
        // Where reading stopped and what it kept, so the organiser knows what the damage cost.
        const std::string message = std::string("Error loading the tournament: ") + e.what();
        tournament.LoadErrors.push_back(message);
        // Three lines for the organiser: the reason, the byte and nesting where reading stopped,
        // and what each list had read.
        tournament.LoadErrors.push_back(placeOf(reader));
        tournament.LoadErrors.push_back(recovered(tally));
        // What was kept is cleaned and corrected before the error goes up, so the partial
        // tournament can be saved and will load again.
        cleanPlayerCosts(tournament);
        correct();
        throw Error(message);
    }
    cleanPlayerCosts(tournament);
    // Anything in LoadErrors here was added during a read that finished without an exception; the
    // load then fails with a bare message and the corrections are not applied.
    if (!tournament.LoadErrors.empty())
        throw Error("Error");
    correct();
}

// The whole file is built in memory first; an error from Save propagates before
// WriteFileAtomically is reached, and only failures of the write carry their reason.
void SaveToFile(Tournament& tournament, const std::string& fileName, Progress* progress) {
    BinaryWriter writer;
    Save(tournament, writer, true, progress);
    try {
        WriteFileAtomically(fileName, writer.Data());
    } catch (const std::exception& failure) {
        // The reason (a full disk, a read-only file, a missing folder) is what the organiser can act on.
        throw Error(std::string("Error saving the tournament: ") + failure.what());
    }
}

// Errors from ReadWholeFile pass through unchanged; bytes stays alive for as long as reader is
// used.
void LoadFromFile(Tournament& tournament, const std::string& fileName, Progress* progress) {
    const std::string bytes = ReadWholeFile(fileName);
    BinaryReader reader(bytes);
    Load(tournament, reader, progress);
}

} // namespace mw
