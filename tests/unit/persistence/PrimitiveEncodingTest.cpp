/*
 * Pins down the byte encodings that BinaryWriter produces and BinaryReader accepts, then checks
 * two whole records built on them. Writer cases pair a lambda with the exact bytes it must emit,
 * and reader cases feed ByteBuilder output back, expecting either the values in turn or a load
 * error. Integers are four bytes little-endian, booleans are whole int32 values, strings and lists
 * carry an int32 count first, and reals travel as length-prefixed text. Failing reads also run
 * under an AllocationProbe, so a bad length in the stream must be refused before memory is sized
 * from it.
 */
#include "model/DateRange.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/PlayerDateRange.h"
#include "persistence/RecordIO.h"
#include "support/ByteBuilder.h"
#include "unit/persistence/AllocationProbe.h"
#include "unit/persistence/PersistenceTest.h"

#include <functional>
#include <string>
#include <vector>

namespace mw::test {
namespace {

using namespace std::string_literals;

// One writer case: Write is applied to a fresh BinaryWriter and everything it emitted must equal
// Expected byte for byte, so a case that writes extra bytes fails too.
struct WriterCase {
    const char* Name;
    std::function<void(BinaryWriter&)> Write;
    std::string Expected;
};

TEST(BinaryWriterTest, WritesThePrimitiveEncodings) {
    // The s suffix makes each expected value a std::string that keeps its embedded zero bytes; a
    // plain literal would stop at the first zero. ByteBuilder().Date takes day, month and year
    // first, the reverse of At(year, month, day, ...).
    const std::vector<WriterCase> cases = {
        {"int32 little-endian", [](BinaryWriter& w) { w.WriteInt32(0x01020304); }, "\x04\x03\x02\x01"s},
        {"negative int32", [](BinaryWriter& w) { w.WriteInt32(-2); }, "\xFE\xFF\xFF\xFF"s},
        {"bool", [](BinaryWriter& w) { w.WriteBool(true); }, "\x01\x00\x00\x00"s},
        {"empty string", [](BinaryWriter& w) { w.WriteString(""); }, "\x00\x00\x00\x00"s},
        {"three characters", [](BinaryWriter& w) { w.WriteString("abc"); },
         "\x03\x00\x00\x00"
         "abc"s},
        {"UTF-8 as it is", [](BinaryWriter& w) { w.WriteString("Ren\xC3\xA9"); },
         "\x05\x00\x00\x00Ren\xC3\xA9"s},
        {"list of int32",
         [](BinaryWriter& w) {
             // Two elements give 12 bytes: the count 2, then 7 and -1, each as a little-endian
             // int32.
             w.WriteInt32List({7, -1});
         },
         "\x02\x00\x00\x00\x07\x00\x00\x00\xFF\xFF\xFF\xFF"s},
        {"date-time", [](BinaryWriter& w) { w.WriteDateTime(At(2005, 3, 5, 14, 30, 15, 250)); },
         ByteBuilder().Date(5, 3, 2005, 14, 30, 15, 250).Bytes()},
        {"date-time to the minute",
         [](BinaryWriter& w) { w.WriteDateTimeToMinute(At(2005, 3, 5, 14, 30, 15, 250)); },
         ByteBuilder().Date(5, 3, 2005, 14, 30, 0, 0).Bytes()},
        {"date-time 0", [](BinaryWriter& w) { w.WriteDateTime(DateTime()); },
         ByteBuilder().Date(30, 12, 1899, 0, 0, 0, 0).Bytes()},
        {"before the epoch", [](BinaryWriter& w) { w.WriteDateTime(At(1899, 12, 29, 6, 0)); },
         ByteBuilder().Date(29, 12, 1899, 6, 0, 0, 0).Bytes()},
        {"real number", [](BinaryWriter& w) { w.WriteReal(12.5); },
         "\x04\x00\x00\x00"
         "12.5"s},
    };
    for (const WriterCase& c : cases) {
        // Names the case in any failure, since every case shares one test body.
        SCOPED_TRACE(c.Name);
        BinaryWriter writer;
        c.Write(writer);
        EXPECT_TRUE(SameBytes(writer.Data(), c.Expected));
    }
}

TEST(BinaryWriterTest, WritesRealsAsTheShortestTextWithAPoint) {
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet the text must be "0.3", and whole values such
    // as 40 and 0 are written with no point at all.
    const std::vector<std::pair<double, std::string>> cases = {
        {12.5, "12.5"},   {40, "40"}, {0.1 + 0.2, "0.3"},
        {-7.25, "-7.25"}, {0, "0"},   {1234567.89, "1234567.89"},
        {0.05, "0.05"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BinaryWriter::RealToText(value), text);
    }
}

TEST(BinaryReaderTest, ReadsThePrimitiveEncodings) {
    ByteBuilder bytes;
    // One buffer holds every value in read order, so a read that takes too many or too few bytes
    // shifts everything after it. The int32 values 2, -1 and 0 are read back below as booleans.
    bytes.Int32(-2).Int32(2).Int32(-1).Int32(0).Text("").Text("abc").Int32List({7, -1});
    bytes.Date(5, 3, 2005, 14, 30, 15, 250).Date(30, 12, 1899).Date(29, 2, 2004, 23, 59, 59, 999);
    // This date-time holds seconds and milliseconds but is read with ReadDateTimeToMinute, which
    // must still consume all of its fields while dropping the seconds and milliseconds.
    bytes.Date(5, 3, 2005, 14, 30, 15, 250).Text("12.5");
    BinaryReader reader(bytes.Bytes());

    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_TRUE(reader.ReadBool()) << "any non-zero value is true";
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "abc");
    EXPECT_EQ(reader.ReadInt32List(), (std::vector<int32_t>{7, -1}));
    EXPECT_EQ(reader.ReadDateTime(), At(2005, 3, 5, 14, 30, 15, 250));
    // Midnight on 30 December 1899 reads back as a default-constructed DateTime.
    EXPECT_EQ(reader.ReadDateTime(), DateTime());
    EXPECT_EQ(reader.ReadDateTime(), At(2004, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(reader.ReadDateTimeToMinute(), At(2005, 3, 5, 14, 30));
    EXPECT_DOUBLE_EQ(reader.ReadReal(), 12.5);
    // Nothing may be left over, which shows that each read took exactly its own bytes.
    EXPECT_EQ(reader.Remaining(), 0u);
}

// One read that must throw Error; when Message is set, what() must equal it exactly.
struct ReadFailureCase {
    const char* Name;
    std::string Bytes;
    std::function<void(BinaryReader&)> Read;
    // Empty when any load error will do.
    std::string Message;
};

TEST(BinaryReaderTest, RefusesWhatCannotBeRead) {
    const auto readInt = [](BinaryReader& r) { r.ReadInt32(); };
    const auto readString = [](BinaryReader& r) { r.ReadString(); };
    const auto readDate = [](BinaryReader& r) { r.ReadDateTime(); };
    const auto readList = [](BinaryReader& r) { r.ReadInt32List(); };
    // Calendar faults and clock faults carry different messages, so the day, month and year are
    // checked apart from the time of day.
    const std::string dateError = "Invalid argument to date encode";
    const std::string timeError = "Invalid argument to time encode";
    // The last cases give lengths and counts the stream cannot back. One asks for 0x7FFFFFFF
    // string bytes where 4 remain. Another asks for 0x40000000 int32 values, which would need 4
    // GiB, where 4 bytes remain.
    const std::vector<ReadFailureCase> cases = {
        {"int32 past the end", "\x01\x02\x03"s, readInt, "Stream read error"},
        {"nothing left", "", readInt, "Stream read error"},
        {"date-time past the end", ByteBuilder().Int32(5).Int32(3).Int32(2005).Bytes(), readDate,
         "Stream read error"},
        {"31 February", ByteBuilder().Date(31, 2, 2005).Bytes(), readDate, dateError},
        {"29 February of a common year", ByteBuilder().Date(29, 2, 2005).Bytes(), readDate, dateError},
        {"month 13", ByteBuilder().Date(1, 13, 2005).Bytes(), readDate, dateError},
        {"day 0", ByteBuilder().Date(0, 1, 2005).Bytes(), readDate, dateError},
        {"hour 24", ByteBuilder().Date(1, 1, 2005, 24, 0).Bytes(), readDate, timeError},
        {"minute 60", ByteBuilder().Date(1, 1, 2005, 10, 60).Bytes(), readDate, timeError},
        {"millisecond 1000", ByteBuilder().Date(1, 1, 2005, 10, 0, 0, 1000).Bytes(), readDate, timeError},
        {"string cut short", ByteBuilder().Int32(5).Raw("abc").Bytes(), readString, ""},
        {"negative string length", ByteBuilder().Int32(-1).Raw("abcd").Bytes(), readString, ""},
        {"huge string length", ByteBuilder().Int32(0x7FFFFFFF).Raw("abcd").Bytes(), readString, ""},
        {"negative list count", ByteBuilder().Int32(-1).Int32(1).Bytes(), readList, ""},
        {"list longer than the stream", ByteBuilder().Int32(1000).Int32(1).Int32(2).Bytes(), readList, ""},
        {"huge list count", ByteBuilder().Int32(0x40000000).Int32(1).Bytes(), readList, ""},
    };
    for (const ReadFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BinaryReader reader(c.Bytes);
        const AllocationProbe probe;
        try {
            c.Read(reader);
            ADD_FAILURE() << "read without an error";
        } catch (const Error& error) {
            if (!c.Message.empty()) {
                EXPECT_EQ(std::string(error.what()), c.Message);
            }
        }
        // Largest is the biggest allocation the probe saw. 4096 bytes is far below what any of the
        // bad lengths above would reserve.
        EXPECT_LT(probe.Largest(), 4096u) << "memory was reserved for a length the stream cannot hold";
    }
}

TEST(BinaryReaderTest, KeepsUtf8AndDecodesAnythingElseAsWindows1252) {
    // A stored text is kept unchanged when it is well-formed UTF-8. Otherwise every byte of it is
    // taken as a Windows-1252 character and re-encoded as UTF-8, so one stray byte converts the
    // whole string, including bytes that on their own look like UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ren\xE9", "Ren\xC3\xA9"},
        {"Ren\xC3\xA9", "Ren\xC3\xA9"},
        {"Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xBE",
         "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xBE"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\x93"
         "Ace\x94",
         "\xE2\x80\x9C"
         "Ace\xE2\x80\x9D"},
        {"M\xFCller \x96 \x8Aoda", "M\xC3\xBCller \xE2\x80\x93 \xC5\xA0oda"},
        // A sequence cut short, an overlong form, a surrogate and a lead byte above U+10FFFF are no UTF-8.
        {"caf\xC3", "caf\xC3\x83"},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"\xF5\x80\x80\x80", "\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {"plain", "plain"},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // Text wraps the stored bytes in the int32 length prefix that ReadString expects.
        const std::string bytes = ByteBuilder().Text(stored).Bytes();
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), expected);
    }
}

TEST(BinaryReaderTest, ReadsRealsWithAPointOrACommaAndAnythingElseAsZero) {
    // A comma is taken as the decimal point. Text that is empty, has trailing characters, is not
    // finite or overflows a double reads as 0 rather than throwing.
    const std::vector<std::pair<std::string, double>> cases = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"40", 40}, {"-7,25", -7.25}, {"0.3", 0.3}, {"abc", 0},
        {"", 0},        {"12.5abc", 0}, {"nan", 0}, {"inf", 0},       {"1E400", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const std::string bytes = ByteBuilder().Text(text).Bytes();
        BinaryReader reader(bytes);
        EXPECT_DOUBLE_EQ(reader.ReadReal(), value);
        // Even text that reads as 0 is consumed whole, so the next field starts in the right
        // place.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// Members are initialised in declaration order, so tournament_ exists before AddEvent is called on
// it, and event_ exists before AddDraw.
class RecordBytesTest : public PersistenceTest {
protected:
    Tournament tournament_;
    Event& event_ = tournament_.AddEvent("Open", TestNow(), 0, 0, Event::MensSingles);
    Draw& draw_ = event_.AddDraw("Main", 0, 0, Draw::KnockOut);
};

TEST_F(RecordBytesTest, AMatchIsWrittenFieldByFieldWithItsTimesToTheMinute) {
    // The match is added to draw_, and the loaded copy below is also built on draw_.
    Match& match = draw_.Matches.Add(std::make_unique<Match>(draw_, 41, 1, 4));
    match.Team1ID = 1;
    match.Team2ID = 2;
    match.PlayedMinutes = 47;
    match.WinnerTeamID = 2;
    match.FeederMatch1ID = 38;
    match.FeederMatch2ID = 39;
    match.FeedRank = 3;
    match.SlotEntryRound = 1;
    match.BoardVenueID = 5;
    match.BoardCourtID = 6;
    match.VenueID = 7;
    match.CourtID = 8;
    match.Scheduled = true;
    match.WaitingForScore = true;
    match.StartTime = At(2005, 3, 5, 14, 30, 15, 250);
    match.CourtStartTime = At(2005, 3, 5, 14, 32, 59, 999);
    match.Scores = "6-4";
    match.SchedulerNotes = {"first", "second"};
    match.Notes = "note";

    BinaryWriter writer;
    Save(writer, match, false);

    // The expected record holds the integer fields as int32 values. The two times follow with
    // their seconds and milliseconds zeroed, then the three texts. SchedulerNotes are joined into
    // one text with each line ended by CRLF.
    ByteBuilder expected;
    expected.Int32(3).Int32(0).Int32(41).Int32(1).Int32(2);
    expected.Int32(47).Int32(2).Int32(38).Int32(39).Int32(3).Int32(1);
    expected.Int32(5).Int32(6).Int32(7).Int32(8).Int32(1).Int32(4);
    expected.Int32(1).Int32(0).Int32(1).Int32(0);
    expected.Date(5, 3, 2005, 14, 30, 0, 0).Date(5, 3, 2005, 14, 32, 0, 0);
    expected.Text("6-4").Text("first\r\nsecond\r\n").Text("note");
    EXPECT_TRUE(SameBytes(writer.Data(), expected.Bytes()));

    Match back(draw_);
    BinaryReader reader(writer.Data());
    // Loading must split the note text back into its two lines and end exactly at the buffer's
    // end. The court start comes back as 14:32, not 14:33, so 59.999 seconds are dropped rather
    // than rounded up.
    Load(reader, back);
    EXPECT_EQ(back.StartTime, At(2005, 3, 5, 14, 30));
    EXPECT_EQ(back.CourtStartTime, At(2005, 3, 5, 14, 32));
    EXPECT_EQ(back.SchedulerNotes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(back.BoardVenueID, 5);
    EXPECT_EQ(back.BoardCourtID, 6);
    EXPECT_EQ(back.VenueID, 7);
    EXPECT_EQ(back.CourtID, 8);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(RecordBytesTest, RangesAreWrittenToTheMinute) {
    // Both bounds carry seconds, 9:00:30.005 and 18:00:59, and the file drops them.
    DateRange range(draw_, At(2005, 3, 5, 9, 0, 30, 5), At(2005, 3, 5, 18, 0, 59), nullptr);
    range.VenueID = 2;
    range.RoundLevel = 4;
    range.Courts = {3, 1};
    Player& player = tournament_.AddPlayer("Ann", "Lee");
    const PlayerDateRange availability(player, At(2005, 3, 5, 8, 15, 10), At(2005, 3, 5, 12, 0, 1, 1), false);

    BinaryWriter writer;
    Save(writer, range);
    Save(writer, availability);

    ByteBuilder expected;
    // The range is written as start, end, VenueID, RoundLevel and the court list in the order
    // given, unsorted. The availability record follows straight after, with its times likewise cut
    // to the minute.
    expected.Date(5, 3, 2005, 9, 0).Date(5, 3, 2005, 18, 0).Int32(2).Int32(4).Int32List({3, 1});
    expected.Int32(1).Date(5, 3, 2005, 8, 15).Date(5, 3, 2005, 12, 0).Int32(0);
    EXPECT_TRUE(SameBytes(writer.Data(), expected.Bytes()));
}

} // namespace
} // namespace mw::test
