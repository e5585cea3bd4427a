/*
 * Writes a sample tournament file in memory for any file version from 1 to 9, shaped by options
 * that set the record versions, the password, the times lists, canonical or non-canonical values
 * and the decimal separator. SampleWriter goes through the file in order: the header, then, unless
 * Deep is 0, one event with a main and a generated draw, two players, two venues and two costs.
 * Each field is written only when the file or record version in force holds it. VersionsFor gives
 * per file version the record versions written into the headers.
 */
#include "support/SampleFile.h"

#include <array>
#include <stdexcept>

namespace mw::test {

namespace {

// The security record holds 36 rights in a fixed order; the 19th (AvailabilityTab) came with record
// version 3 and the 20th (TeamsTab) with version 2.
constexpr int32_t rightCount = 36;
// Zero-based indices into the rights: 18 and 19 are the 19th and 20th.
constexpr int32_t availabilityTab = 18;
constexpr int32_t teamsTab = 19;

class SampleWriter {
public:
    explicit SampleWriter(const SampleFileOptions& options) : o_(options), v_(options.Versions.File) {}

    ByteBuilder Build() {
        header();
        // With Deep 0 the file ends after the header.
        if (o_.Deep == 0)
            return b_;
        b_.Mark("events.count").Int32(1);
        event();
        b_.Mark("players.count").Int32(2);
        firstPlayer();
        b_.Mark("player.2");
        secondPlayer();
        b_.Mark("venues.count").Int32(2);
        venues();
        b_.Mark("costs.count").Int32(2);
        costs();
        return b_;
    }

private:
    // Headers of files older than version 5 are ignored: the player then counts as version 1 and
    // every other record as its current version.
    int32_t applied(int32_t written, int32_t current) const { return v_ >= 5 ? written : current; }
    // Canonical samples write 0 here; e.g. seconds(30) gives 0 when Canonical, 30 otherwise.
    int32_t seconds(int32_t value) const { return o_.Canonical ? 0 : value; }
    // E.g. "52,5" instead of "52.5" when DecimalComma is set.
    std::string_view amount(std::string_view dotted, std::string_view comma) const {
        return o_.DecimalComma ? comma : dotted;
    }

    // The file version and Deep come first, then the tournament fields in file order; each v_ test
    // adds fields that only files at or past that version hold.
    void header() {
        b_.Int32(v_).Int32(o_.Deep);
        b_.Mark("name").Text("Spring Open").Text("Club championship\r\nSecond line");
        b_.Int32(3).Int32(2).Int32(5).Int32(12); // LastEventID, LastVenueID, LastCostID, LastPlayerID
        b_.Int32(600000);                        // AutoSaveInterval
        if (v_ >= 8)
            b_.Int32(1);                                     // IncrementFilename
        b_.Int32(7).Int32(12);                               // UndoLevels, RestPeriod
        b_.Text("/srv/web").Int32(120000).Int32(0);          // WebSaveDirectory, interval, RoundAtATime
        b_.Text("ftp.example.org").Int32(2121).Text("club"); // FTPAddress, FTPPort, FTPUsername
        b_.Text("ftp-pass").Text("/htdocs").Int32(1);        // FTPPassword, FTPDirectory, FTPPassive
        if (v_ >= 6)
            b_.Int32(0);                        // WebDeleteOldFiles
        b_.Int32(0).Int32(0).Int32(0).Int32(0); // WebShowOnlineRegistration, Costs, Venues, Draws
        // Only version 6 has these two values; versions 7 and 8 lack them again.
        if (v_ == 6)
            b_.Int32(77).Int32(88); // two values only version 6 has
        if (v_ >= 7)
            b_.Int32List({2, 5, 7}); // WebReports
        b_.Text("entries@example.org").Text("reserved text");
        b_.Int32(1).Int32(0).Int32(0); // ShowAutoRank, ShowClub, ShowVenue
        if (v_ >= 8)
            b_.Int32(0);                 // ShowMatchTimesOnDraws
        b_.Int32(o_.Canonical ? 1 : -1); // Generate34Match: any non-zero value is true
        b_.Mark("start").Date(5, 3, 2005, 9, 0, 0, 0);
        b_.Date(1, 3, 2005, 18, 30, 45, 125); // EntryDeadline keeps its seconds
        if (v_ >= 3)
            b_.Int32(0); // OverrideManual
        if (v_ >= 4)
            b_.Int32(1).Int32(0); // IncludeRestInScheduling, ShowFullNames
        if (v_ >= 3)
            b_.Mark("times").Int32List(o_.TournamentTimes);
        // From file version 5 the header holds a security record.
        if (v_ >= 5)
            security();
        if (v_ >= 9)
            b_.Text("club.TDT").Text("Plain");
    }

    // The record's own version comes from Versions.Security, not the file version.
    void security() {
        const int32_t version = o_.Versions.Security;
        b_.Int32(version).Int32(1).Text(o_.Password);
        b_.Int32(0).Int32(15).Int32(1).Int32(0); // SecurityOn, TimeOut, PassRequiredOnTimeOut, PassOnLoad
        for (int32_t i = 0; i < rightCount; ++i) {
            // Rights the record version lacks are skipped: version 1 writes 34 values, version 2
            // writes 35, version 3 or more all 36; 100 + i keeps each right's value tied to its
            // index.
            if ((i == availabilityTab && version < 3) || (i == teamsTab && version < 2))
                continue;
            b_.Int32(100 + i);
        }
    }

    // Files before version 3 hold four extra values after the name, and only from version 3 does
    // the times list follow the date.
    void event() {
        b_.Int32(1).Int32(1).Int32(3).Text("Mixed Doubles A");
        if (v_ < 3)
            b_.Int32(9).Int32(9).Int32(9).Int32(9);
        b_.Int32(16).Int32(45).Int32(5).Int32(2).Int32(2).Int32(2); // ages, type, priority, counters
        b_.Date(6, 3, 2005, 10, 0);
        if (v_ >= 3)
            b_.Int32List(o_.EventTimes);
        b_.Int32(1).Int32(1).Int32(2).Int32(1); // Draws, GeneratedDraws, Teams, Exceptions
        mainDraw();
        generatedDraw();
        b_.Int32(1).Int32(1).Int32(1).Int32(1).Int32(1).Int32(7).Int32(8).Int32(0).Int32(0);
        b_.Int32(1).Int32(1).Int32(2).Int32(0).Int32(3).Int32(9).Int32(10).Int32(1).Int32(1);
        b_.Int32(41).Int32(2).Text("w/o");
    }

    // Version 1 writes six settings after DrawType, later versions eight; before version 3 the
    // draw's own two times and four values precede the match.
    void mainDraw() {
        b_.Int32(1).Int32(1).Int32(1).Text("Main Draw");
        b_.Int32(2).Int32(0).Int32(0).Int32(0); // WinnerTeamID, RoundDrop, ParentDrawID, DrawType
        if (v_ == 1)
            b_.Int32(91).Int32(2).Int32(3).Int32(94).Int32(95).Int32(4);
        else
            b_.Int32(5).Int32(6).Int32(7).Int32(8).Int32(9).Int32(10).Int32(11).Int32(0);
        b_.Mark("draw.rounds").Int32(2);
        if (v_ < 3) {
            b_.Date(6, 3, 2005, 9, 0).Date(6, 3, 2005, 13, 0);
            b_.Int32(30).Int32(45).Int32(1).Int32(2);
        }
        // One match in the draw.
        b_.Int32(1);
        match();
        // Files before version 3 end the draw after its match; later ones add two date ranges,
        // each with a list from version 4.
        if (v_ < 3)
            return;
        b_.Int32(2);
        b_.Date(6, 3, 2005, 9, 0, seconds(30)).Date(6, 3, 2005, 18, 0).Int32(1).Int32(0);
        if (v_ >= 4)
            b_.Int32List({1, 3});
        b_.Date(7, 3, 2005, 9, 0).Date(1, 1, 2150).Int32(2).Int32(4);
        if (v_ >= 4)
            b_.Int32List({1});
    }

    // A draw with no rounds, no matches and, from version 3, an empty date-range count.
    void generatedDraw() {
        b_.Int32(1).Int32(1).Int32(1).Text("Main Draw (as generated)");
        b_.Int32(0).Int32(1).Int32(3).Int32(1);
        if (v_ == 1)
            b_.Int32(0).Int32(1).Int32(1).Int32(0).Int32(0).Int32(1);
        else
            b_.Int32(1).Int32(1).Int32(1).Int32(0).Int32(0).Int32(100).Int32(100).Int32(1);
        b_.Int32(0); // NumberOfRounds
        b_.Int32(0); // no matches
        if (v_ >= 3)
            b_.Int32(0); // no date ranges
    }

    void match() {
        // Below file version 5 the match counts as version 3 whatever its header says, so both
        // note texts are written.
        const int32_t version = applied(o_.Versions.Match, 3);
        // The header keeps Versions.Match as given, so below file version 5 it can disagree with
        // the fields that follow.
        b_.Mark("match").Int32(o_.Versions.Match).Int32(1);
        b_.Int32(41).Int32(1).Int32(2);                              // MatchID, Team1ID, Team2ID
        b_.Int32(47).Int32(2).Int32(38).Int32(39).Int32(3).Int32(1); // PlayedMinutes .. SlotEntryRound
        b_.Int32(1).Int32(2).Int32(1).Int32(3);                      // board venue/court, venue, court
        b_.Int32(1).Int32(4);                                        // Round, Position
        b_.Int32(1).Int32(0).Int32(1).Int32(1);                      // the four flags
        b_.Date(6, 3, 2005, 14, 30, seconds(15), seconds(250));      // StartTime
        b_.Date(6, 3, 2005, 14, 32, seconds(40));                    // CourtStartTime
        b_.Text("6-4 3-6 7-5");
        if (version >= 2)
            b_.Text("Court 3 free at 14:30\r\nRest period kept\r\n");
        if (version >= 3)
            b_.Text("Umpire: Kim\r\nBalls: new");
    }

    // Four values per cost: two 1s, the cost ID and the quantity.
    void playerCost(int32_t costID, int32_t quantity) { b_.Int32(1).Int32(1).Int32(costID).Int32(quantity); }

    // Below file version 5 the player counts as version 1, so the phone, availability and payment
    // fields are left out even if Versions.Player is higher.
    void firstPlayer() {
        const int32_t version = applied(o_.Versions.Player, 1);
        b_.Int32(o_.Versions.Player).Int32(1).Int32(7);
        // From version 9 the name's last letter is a two-byte UTF-8 sequence; before that it is a
        // single byte.
        b_.Text(v_ >= 9 ? "Ren\xC3\xA9" : "Ren\xE9").Text("Dupont").Text("North").Text("M-17");
        b_.Text("1 Main St").Text("Lyon").Text("RH").Text("France").Text("69001").Text("rene@example.org");
        b_.Int32(0).Int32(1);                         // Sex, CheckedIn
        b_.Date(6, 3, 2005, 15, 0, 20);               // RestStart keeps its seconds
        b_.Int32(10).Int32(1).Int32(1);               // RestMinutes, Paid, ReceivedPrize
        b_.Date(1, 3, 2005, 12, 0).Date(12, 7, 1980); // PaidDate, BirthDate
        if (v_ >= 4)
            b_.Text("Left-handed\r\nPrefers mornings");
        if (version >= 2)
            b_.Text("555-0100").Text("192.0.2.7");
        // Canonical files hold only the two costs the load would keep, in the order it would keep
        // them.
        if (o_.Canonical) {
            b_.Int32(2);
            playerCost(1, 2);
            playerCost(2, 1);
        } else {
            // A duplicate, a deleted cost and cost 0, which the load cleans away.
            b_.Int32(5);
            playerCost(1, 2);
            playerCost(1, 5);
            playerCost(99, 1);
            playerCost(0, 1);
            playerCost(2, 1);
        }
        // Two ranges; the first's seconds go through seconds(), so canonical files hold 0.
        if (version >= 3) {
            b_.Int32(2);
            b_.Int32(1).Date(6, 3, 2005, 8, 0, seconds(30)).Date(6, 3, 2005, 12, 0).Int32(0);
            b_.Int32(1).Date(6, 3, 2005, 12, 0).Date(1, 1, 2150).Int32(1);
        }
        // The payment amount follows DecimalComma, like the cost amount.
        if (version >= 4)
            b_.Text("Cheque").Text(amount("52.5", "52,5"));
    }

    // A second player with empty texts and zero values where the first has data; its cost count is
    // 0.
    void secondPlayer() {
        const int32_t version = applied(o_.Versions.Player, 1);
        b_.Int32(o_.Versions.Player).Int32(1).Int32(8).Text("Ann").Text("Lee");
        for (int i = 0; i < 8; ++i)
            b_.Text("");
        b_.Int32(1)
            .Int32(0)
            .Date(30, 12, 1899)
            .Int32(0)
            .Int32(0)
            .Int32(0)
            .Date(30, 12, 1899)
            .Date(2, 2, 1990);
        if (v_ >= 4)
            b_.Text("");
        if (version >= 2)
            b_.Text("").Text("");
        b_.Int32(0);
        // One range, with the first two values both 1.
        if (version >= 3)
            b_.Int32(1).Int32(1).Date(5, 3, 2005, 9, 0).Date(1, 1, 2150).Int32(1);
        if (version >= 4)
            b_.Text("").Text("0");
    }

    void court(int32_t courtID, std::string_view name, int32_t type) {
        b_.Int32(1).Int32(1).Int32(courtID).Text(name).Int32(type);
    }

    // Venue 1 has courts with IDs 1 and 3, so its court IDs have a gap; venue 2 has one court with
    // ID 1.
    void venues() {
        b_.Int32(1).Int32(1).Int32(1).Text("City Hall");
        if (v_ >= 4)
            b_.Text("Entrance B\r\nParking behind");
        b_.Int32(3).Int32(2);
        court(1, "Centre", 1);
        court(3, "3", 3);
        b_.Int32(1).Int32(1).Int32(2).Text("School");
        if (v_ >= 4)
            b_.Text("");
        b_.Int32(1).Int32(1);
        court(1, "1", 2);
    }

    // Below file version 5 the cost counts as version 2, so its amount is text; only an applied
    // version 1 writes whole units.
    void costs() {
        const int32_t version = applied(o_.Versions.Cost, 2);
        b_.Int32(o_.Versions.Cost).Int32(1).Int32(1).Text("Entry fee");
        if (version == 1)
            b_.Int32(12); // whole units
        else
            b_.Text(amount("12.5", "12,5"));
        b_.Int32(1).Int32(0).Int32(0); // EventNumber, Multiple, Required
        b_.Int32(2).Int32(1).Int32(2).Text("Dinner").Text("40").Int32(0).Int32(1).Int32(1);
    }

    const SampleFileOptions& o_;
    const int32_t v_;
    ByteBuilder b_;
};

} // namespace

// The first value of each row is its file version; e.g. fileVersion 6 gives index 5, {6, 2, 2, 2,
// 2}.
SampleVersions SampleFile::VersionsFor(int32_t fileVersion) {
    // Below version 5 the headers hold values that differ from the versions that apply, so a reader
    // that honours them is caught.
    static constexpr std::array<SampleVersions, 9> table = {{
        {1, 4, 1, 1, 3},
        {2, 3, 2, 1, 3},
        {3, 2, 1, 1, 3},
        {4, 4, 2, 1, 3},
        {5, 1, 1, 1, 1},
        {6, 2, 2, 2, 2},
        {7, 3, 3, 1, 3},
        {8, 4, 2, 2, 2},
        {9, 4, 3, 2, 3},
    }};
    // Only 1 to 9 have rows; 0, negatives and 10 or more throw std::out_of_range.
    if (fileVersion < 1 || fileVersion > 9)
        throw std::out_of_range("no sample for file version " + std::to_string(fileVersion));
    return table[static_cast<size_t>(fileVersion - 1)];
}

// Each call makes a new writer, so the bytes depend only on the options.
ByteBuilder SampleFile::Build(const SampleFileOptions& options) {
    return SampleWriter(options).Build();
}

} // namespace mw::test
