/*
 * Builds the seed inputs of every fuzz target and writes each as a file into its target's
 * subfolder of the one folder named on the command line. Seeds come from the test builders
 * (SampleFile, ByteBuilder, LargeTournament), from files shipped in the source tree, and from the
 * program's own writers and encoders, so they have the layout the readers expect. The sharing
 * seeds start from the peer tournament, copy it through save and load, change the copy at a desk
 * and encode messages about that copy. Fixed clocks are scoped around every builder that stamps
 * records, so each run writes the same bytes.
 */
#include "fuzz/PeerTournament.h"
#include "fuzz/WebTemplateInput.h"
#include "model/ChangeNotice.h"
#include "model/Clock.h"
#include "model/Cost.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "model/classDrawTemplate.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/CompressionStream.h"
#include "persistence/PlayerCsvFile.h"
#include "persistence/RegistrationFile.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawTemplateFile.h"
#include "sharing/SharedObjects.h"
#include "sharing/TransferHeader.h"
#include "sharing/WireMessage.h"
#include "support/LargeTournament.h"
#include "support/SampleFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using mw::test::ByteBuilder;
using mw::test::SampleFile;
using mw::test::SampleFileOptions;

// Every shipped file is read relative to this folder; a file that cannot be opened reads as an
// empty string and so becomes an empty seed.
const fs::path Source = MW_SOURCE_DIR;

// Creates the folder and any parents on each call, so callers never prepare subfolders; the binary
// stream writes CR LF and NUL bytes unchanged, and an existing file is truncated.
void write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
}

// Reads the whole file byte for byte, with no newline translation.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Options with only the file version chosen; every other option keeps its default.
SampleFileOptions version(int32_t fileVersion) {
    return {.Versions = SampleFile::VersionsFor(fileVersion)};
}

// A default sample file with one 32-bit value overwritten at the place its builder recorded under
// mark and index.
ByteBuilder patched(const char* mark, size_t index, int32_t value) {
    ByteBuilder file = SampleFile::Build({});
    file.PatchInt32(mark, index, value);
    return file;
}

// Tournament files of every version, a header-only file, real tournaments and damaged files.
void writeTournamentFiles(const fs::path& folder) {
    // One file per file version, named version-1.kvt to version-9.kvt.
    for (int32_t v = 1; v <= 9; ++v)
        write(folder, "version-" + std::to_string(v) + ".kvt", SampleFile::Build(version(v)).Bytes());
    write(folder, "header-only.kvt", SampleFile::Build({.Deep = 0, .Canonical = true}).Bytes());
    write(folder, "comma-amounts.kvt",
          SampleFile::Build({.DecimalComma = true, .Password = "secret"}).Bytes());

    // The clock stays fixed until the function returns, covering LargeTournament and the sample
    // files below, so their record times never depend on when the corpus is made.
    const mw::FixedClock clock(mw::test::LargeTournament::BuildTime());
    const mw::ScopedClock scopedClock(clock);
    const auto small =
        mw::test::LargeTournament::Build({.Players = 12, .Events = 3, .Matches = 18, .CourtsPerVenue = 3});
    mw::BinaryWriter writer;
    mw::Save(*small, writer, true);
    write(folder, "small-tournament.kvt", writer.Data());

    const ByteBuilder whole = SampleFile::Build({});
    // The cut ends 10 bytes after the offset marked player.2, so the reader runs out of input
    // inside that record.
    write(folder, "broken-cut-in-player.kvt", whole.Bytes().substr(0, whole.MarkAt("player.2") + 10));
    write(folder, "broken-deep-flag-3.kvt", SampleFile::Build({.Deep = 3}).Bytes());
    // A value just below the int32 maximum, far more than the whole file holds.
    write(folder, "broken-huge-name.kvt", patched("name", 0, 0x7FFFFFF0).Bytes());
    write(folder, "broken-negative-events.kvt", patched("events.count", 0, -1).Bytes());
    write(folder, "broken-31-february.kvt", patched("start", 0, 31).Bytes());
    ByteBuilder rounds = SampleFile::Build(version(2));
    rounds.PatchInt32("draw.rounds", 0, 0x7FFFFFFF);
    write(folder, "broken-old-draw-rounds.kvt", rounds.Bytes());
}

// The shipped template, one of a few familiar sizes, and the forms a hand-edited file takes.
void writeGenerateTemplates(const fs::path& folder) {
    // The shipped template, copied byte for byte.
    write(folder, "Default.kvd", read(Source / "data/Default.kvd"));
    // One line per draw size: the size, a colon and that many comma-separated seed numbers.
    write(folder, "small.kvd", "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n");
    // CR LF endings, blanks and a tab around numbers and commas, a trailing comma and an empty
    // line between sizes.
    write(folder, "crlf-blanks.kvd", "\r\n 4 :1 , 4,\t3 ,2 , \r\n\r\n8:1,8,5,4,3,6,7,2\r\n");
    // The 4 line carries three values past its four, among them a negative one and a zero.
    write(folder, "extra-values.kvd",
          "4:1,4,3,2,9,-1,0\n8:8,7,6,5,4,3,2,1\n16:1,16,9,8,5,12,13,4,3,14,11,6,7,10,15,2\n");
    // A repeated number in the 4 line and an empty value in a short 8 line.
    write(folder, "refused.kvd", "4:1,2,2,3\n8:1,,2\n");
}

// A 1 x 1 Windows bitmap stream: the file header, the information header and one padded pixel row.
std::vector<uint8_t> smallBitmap() {
    ByteBuilder bytes;
    // 58 is the whole stream, 14 + 40 + 4 bytes; 54 = 14 + 40 is where the pixel row starts.
    bytes.Raw("BM").Int32(58).Int32(0).Int32(54);
    bytes.Int32(40).Int32(1).Int32(1).Raw(std::string("\x01\x00\x18\x00", 4)).Int32(0).Int32(4);
    bytes.Int32(2835).Int32(2835).Int32(0).Int32(0).Raw(std::string("\x20\x40\x80\x00", 4));
    const std::string text = bytes.Bytes();
    // ImageData takes the bytes as a vector, so the built text is copied into one.
    return {text.begin(), text.end()};
}

// Decompresses a whole compressed stream; the result is what the fuzzer's path for non-zlib input
// receives.
std::string inflate(const std::string& compressed) {
    std::istringstream input(compressed);
    std::ostringstream output;
    mw::CompressionStream().Decompress(input, output);
    return std::move(output).str();
}

// The shipped layout and one with every object type, each as the file and as the stream's content (the
// fuzzer compresses an input that is no zlib stream).
void writePlacementLayouts(const fs::path& folder) {
    const std::string shipped = read(Source / "data/kvt.TDT");
    write(folder, "kvt.TDT", shipped);
    write(folder, "kvt.inflated", inflate(shipped));
    // Objects of different types, overlapping rectangles, an image rectangle starting left of zero
    // and a text with non-ASCII UTF-8 and a CR LF.
    mw::classDrawTemplate layout;
    layout.AddObject(mw::classDrawTemplateObject::TypeRankings, mw::Rect{10, 10, 210, 100}).AnchorLeft = 1;
    layout.AddObject(mw::classDrawTemplateObject::TypeTitle, mw::Rect{10, 10, 400, 30}).AnchorTop = 1;
    layout.AddObject(mw::classDrawTemplateObject::TypeImage, mw::Rect{-5, 450, 7, 462}).ImageData =
        smallBitmap();
    layout.AddObject(mw::classDrawTemplateObject::TypeText, mw::Rect{300, 20, 500, 60}).Text =
        "Finale – Ürün 決勝\r\nline two";
    const std::string file = mw::LayoutFileBytes(layout);
    write(folder, "every-object.TDT", file);
    write(folder, "every-object.inflated", inflate(file));
}

// The shipped template set with no text, with a text for the names, and with a template missing.
void writeWebTemplates(const fs::path& folder) {
    // Each template is followed by the separator, so the set ends with one.
    std::string set;
    for (const char* name : mw::fuzz::WebTemplateNames)
        set += read(Source / "data/HTML/VadiriZuda" / name) + mw::fuzz::WebPartSeparator;
    // Drops the set's last byte; the -with-text seed instead keeps it and adds a text with markup,
    // quotes, a parent path and a line break.
    write(folder, "VadiriZuda", set.substr(0, set.size() - 1));
    write(folder, "VadiriZuda-with-text", set + "Ünïcode <b>bold</b> \"quoted\" ../up\r\nline");
    // Half the bytes, so the set usually stops inside a template.
    write(folder, "VadiriZuda-cut", set.substr(0, set.size() / 2));
}

// ---- what a sharing peer sends ----

using Action = mw::ChangeNotice::Action;
using Object = mw::ChangeNotice::Object;

// The events of the peer tournament: the generated knock-out and the doubles round robin.
constexpr int32_t SinglesID = 1;
// FindEvent results for these IDs are dereferenced without a check, so the peer tournament must
// hold events with both IDs.
constexpr int32_t DoublesID = 2;

// Fields not set here keep their defaults; message() fills DataSize for plain messages. draw and
// match stay 0 for objects above a draw.
mw::TransferHeader header(Action action, Object type, int32_t id, bool deep, int32_t draw = 0,
                          int32_t match = 0) {
    mw::TransferHeader h;
    h.Action = static_cast<int32_t>(action);
    h.ObjectType = static_cast<int32_t>(type);
    h.ObjectID = id;
    h.DrawID = draw;
    h.MatchID = match;
    h.Deep = deep ? 1 : 0;
    return h;
}

// The peer tournament as the fuzzer starts from it, and a copy that a desk changed: a record of every
// kind added, one of every kind edited, a result entered.
struct PeerTournaments {
    // The fuzzer's starting state; never changed after it is built.
    mw::Tournament Start;
    // A save and load copy of Start, so IDs read from Start name the same records here.
    mw::Tournament Changed;
    int32_t MainDraw = 0;
    int32_t Consolation = 0;
    // NewDraw and NewMatch exist only in Changed.
    int32_t NewDraw = 0;
    int32_t FirstMatch = 0;
    int32_t NewMatch = 0;
};

// Copying through the file writer and reader gives Changed the records and IDs of Start.
void loadCopy(mw::Tournament& from, mw::Tournament& to) {
    mw::BinaryWriter writer;
    mw::Save(from, writer, true);
    mw::BinaryReader reader(writer.Data());
    mw::Load(to, reader);
}

// Needs MainDraw, Consolation and FirstMatch set first; cost 1, venue 1 with a second court,
// players 1 and 2 and both events must exist, as they are dereferenced directly.
void changeAtDesk(PeerTournaments& p) {
    mw::Tournament& t = p.Changed;
    t.AddCost("Late entry", 5, 0, false, false);
    t.FindCost(1)->Name = "Entry fee";
    mw::Venue& annex = t.AddVenue("Annex", "");
    annex.AddCourt().Name = "Annex 1";
    t.FindVenue(1)->Courts[1].Name = "Centre court";
    mw::Player& walkIn = t.AddPlayer("Walk", "In");
    t.FindPlayer(1)->City = "Galewood";
    t.FindPlayer(2)->Club = "Riverside";
    mw::Event& veterans = t.AddEvent("Veterans", t.StartDate, 50, 0, mw::Event::MensDoubles);
    veterans.AddTeam(0, walkIn.PlayerID, 1);
    mw::Event& doubles = *t.FindEvent(DoublesID);
    doubles.Name = "Mixed Doubles A";
    p.NewDraw = doubles.AddDraw("Plate", 0, 0, mw::Draw::KnockOut).DrawID;
    mw::Event& singles = *t.FindEvent(SinglesID);
    singles.Name = "Open Singles 2027";
    singles.FindDraw(p.MainDraw)->Name = "Main draw";
    mw::Draw& consolation = *singles.FindDraw(p.Consolation);
    // Taken before the match is added, so the match-add header names the match created here.
    p.NewMatch = t.NextMatchID();
    consolation.Matches.Add(std::make_unique<mw::Match>(consolation, p.NewMatch, 0, 9));
    singles.FindMatch(p.FirstMatch)->CourtID = 2;
}

// Reads the draw and match IDs from Start before copying, then changes only the copy.
void makePeerTournaments(PeerTournaments& p) {
    mw::fuzz::BuildPeerTournament(p.Start);
    const mw::Event& singles = *p.Start.FindEvent(SinglesID);
    p.MainDraw = singles.Draws[0].DrawID;
    p.Consolation = singles.Draws[1].DrawID;
    p.FirstMatch = singles.Draws[0].Matches[0].MatchID;
    loadCopy(p.Start, p.Changed);
    changeAtDesk(p);
}

// A message of the changed copy, encoded as a desk sends it; with plain, its record uncompressed, which
// the fuzzer takes as the inflated body.
std::string message(PeerTournaments& p, mw::TransferHeader h, bool plain = false) {
    // A delete carries no body; every other action serialises the record the header names from
    // Changed, so the header's IDs must exist there.
    const std::string body = h.Action == static_cast<int32_t>(Action::Delete)
                                 ? std::string()
                                 : mw::SerializeSharedObject(p.Changed, h);
    if (!plain)
        return mw::EncodeMessage(h, body);
    // The plain form is the header with DataSize set, a 4-byte big-endian length, then the record;
    // a 300-byte record gets the length bytes 00 00 01 2C.
    h.DataSize = static_cast<int32_t>(body.size());
    const auto head = h.Bytes();
    const auto size = static_cast<uint32_t>(body.size());
    std::string bytes(head.begin(), head.end());
    for (const int shift : {24, 16, 8, 0})
        bytes += static_cast<char>((size >> shift) & 0xFF);
    return bytes + body;
}

// The count of the server's messages a desk has applied, which it sends before its changes.
std::string appliedCount(int32_t count) {
    // The count travels in ObjectID of a header with no object type and an empty body.
    return mw::EncodeMessage(header(Action::Update, Object::None, count, true), "");
}

// Every object type with every action, as the program sends them.
std::map<std::string, std::string> peerMessages(PeerTournaments& p) {
    // Added records are named by the IDs they are expected to take in Changed: cost and venue 2,
    // event 3, and LastPlayerID for the walk-in player.
    return {
        {"tournament-own-fields", message(p, header(Action::Update, Object::Tournament, 0, false))},
        {"tournament-whole", message(p, header(Action::Update, Object::Tournament, 0, true))},
        {"tournament-add", message(p, header(Action::Add, Object::Tournament, 0, true))},
        {"tournament-delete", message(p, header(Action::Delete, Object::Tournament, 0, true))},
        {"cost-add", message(p, header(Action::Add, Object::Cost, 2, true))},
        {"cost-update", message(p, header(Action::Update, Object::Cost, 1, true))},
        {"cost-delete", message(p, header(Action::Delete, Object::Cost, 1, true))},
        {"venue-add", message(p, header(Action::Add, Object::Venue, 2, true))},
        {"venue-update", message(p, header(Action::Update, Object::Venue, 1, true))},
        {"venue-delete", message(p, header(Action::Delete, Object::Venue, 1, true))},
        {"player-add", message(p, header(Action::Add, Object::Player, p.Changed.LastPlayerID, true))},
        {"player-update", message(p, header(Action::Update, Object::Player, 1, true))},
        {"player-update-own-fields", message(p, header(Action::Update, Object::Player, 2, false))},
        {"player-delete", message(p, header(Action::Delete, Object::Player, 1, true))},
        {"event-add", message(p, header(Action::Add, Object::Event, 3, true))},
        {"event-update", message(p, header(Action::Update, Object::Event, DoublesID, true))},
        {"event-update-own-fields", message(p, header(Action::Update, Object::Event, SinglesID, false))},
        {"event-delete", message(p, header(Action::Delete, Object::Event, DoublesID, true))},
        {"draw-add", message(p, header(Action::Add, Object::Draw, DoublesID, true, p.NewDraw))},
        {"draw-update", message(p, header(Action::Update, Object::Draw, SinglesID, true, p.MainDraw))},
        {"draw-delete", message(p, header(Action::Delete, Object::Draw, SinglesID, true, p.Consolation))},
        {"match-add",
         message(p, header(Action::Add, Object::Match, SinglesID, true, p.Consolation, p.NewMatch))},
        {"match-update",
         message(p, header(Action::Update, Object::Match, SinglesID, true, p.MainDraw, p.FirstMatch))},
        {"match-delete",
         message(p, header(Action::Delete, Object::Match, SinglesID, true, p.MainDraw, p.FirstMatch))},
        {"applied-count", appliedCount(1)},
    };
}

// The same records uncompressed, so that the search starts inside them.
std::map<std::string, std::string> plainMessages(PeerTournaments& p) {
    return {
        {"plain-tournament-own-fields",
         message(p, header(Action::Update, Object::Tournament, 0, false), true)},
        {"plain-cost-update", message(p, header(Action::Update, Object::Cost, 1, true), true)},
        {"plain-venue-update", message(p, header(Action::Update, Object::Venue, 1, true), true)},
        {"plain-player-update", message(p, header(Action::Update, Object::Player, 1, true), true)},
        {"plain-event-update", message(p, header(Action::Update, Object::Event, DoublesID, true), true)},
        {"plain-draw-update",
         message(p, header(Action::Update, Object::Draw, SinglesID, true, p.Consolation), true)},
        {"plain-match-update",
         message(p, header(Action::Update, Object::Match, SinglesID, true, p.MainDraw, p.FirstMatch), true)},
    };
}

// The message with the bytes at offset overwritten.
std::string damaged(std::string bytes, size_t offset, const std::string& with) {
    // Overwrites with.size() bytes in place, keeping the length; bytes is a copy, so the caller's
    // message is unchanged, and an offset past the end throws std::out_of_range.
    return bytes.replace(offset, with.size(), with);
}

// Little-endian; 0xFFFFFFFF gives four 0xFF bytes, which an int32 reader takes as -1.
std::string int32le(uint32_t value) {
    std::string bytes;
    for (const int shift : {0, 8, 16, 24})
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// Desks' sessions in a row, and messages a careless or hostile peer sends.
void writePeerMessages(const fs::path& folder) {
    // Fixed so every record the desk changes carries the same time on each run.
    const mw::FixedClock clock(mw::DateTime::FromCalendar(2027, 6, 5, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    PeerTournaments p;
    makePeerTournaments(p);
    const auto messages = peerMessages(p);
    for (const auto& [name, bytes] : messages)
        write(folder, name, bytes);
    const auto plain = plainMessages(p);
    for (const auto& [name, bytes] : plain)
        write(folder, name, bytes);

    // Whole messages back to back, so one input replays a session, with applied counts between a
    // desk's changes.
    write(folder, "sequence-desk",
          appliedCount(1) + messages.at("player-add") + messages.at("player-update") + appliedCount(2) +
              messages.at("event-add") + messages.at("match-update"));
    write(folder, "sequence-counts",
          appliedCount(1) + messages.at("tournament-own-fields") + appliedCount(3) + messages.at("cost-add") +
              appliedCount(2) + messages.at("venue-delete") + messages.at("draw-update"));
    write(folder, "sequence-whole-then-parts",
          messages.at("tournament-whole") + messages.at("draw-add") + messages.at("match-add") +
              messages.at("draw-delete") + messages.at("event-delete"));
    write(folder, "sequence-plain",
          appliedCount(1) + plain.at("plain-player-update") + plain.at("plain-match-update") +
              appliedCount(2) + plain.at("plain-event-update"));

    // A whole tournament that would leave almost nothing: the server asks for a copy to be kept first.
    mw::Tournament empty;
    // A tournament with no records, saved and sent as a whole-tournament update.
    mw::BinaryWriter nearlyNothing;
    mw::Save(empty, nearlyNothing, true);
    write(folder, "tournament-whole-empty",
          mw::EncodeMessage(header(Action::Update, Object::Tournament, 0, true), nearlyNothing.Data()));

    const std::string player = messages.at("player-update");
    // These seeds take the header's DataSize field at offset 24 and the count after the header at
    // TransferHeader::Size.
    const size_t dataSize = 24;
    const size_t count = mw::TransferHeader::Size;
    write(folder, "damaged-cut-in-body", player.substr(0, player.size() / 2));
    write(folder, "damaged-huge-announcement", damaged(player, dataSize, int32le(0x7FFFFFF0)));
    write(folder, "damaged-negative-count", damaged(player, count, int32le(0xFFFFFFFF)));
    // The player record's uncompressed size; announcing one byte less leaves the body larger than
    // announced, and a good cost update follows to show whether reading recovers.
    const uint32_t announced = static_cast<uint32_t>(
        mw::SerializeSharedObject(p.Changed, header(Action::Update, Object::Player, 1, true)).size());
    write(folder, "damaged-outgrows-announcement",
          damaged(player, dataSize, int32le(announced - 1)) + messages.at("cost-update"));
    // Three bytes overwritten 10 bytes past the header, inside the compressed body, followed by a
    // good venue update.
    write(folder, "damaged-body-then-good",
          damaged(player, count + 4 + 6, std::string("\xff\x00\xff", 3)) + messages.at("venue-update"));
    // The 32-bit value at offset 8 of the player message becomes 3.
    write(folder, "damaged-mislabelled-player", damaged(player, 8, int32le(3)));
}

// ---- what players and the web site send ----

// CSV files of players as spreadsheets and older tools write them.
void writePlayerCsvFiles(const fs::path& folder) {
    // Rows below follow the program's own header line.
    const std::string header = std::string(mw::PlayerCsvFile::Header) + "\r\n";
    // Rows with only two columns, a quoted address and a date with month 31.
    write(folder, "import.csv",
          header + "Lee,Ann,Female,North,,\"12 High Street\",New York,,,,15/03/1990\r\nRay,Bob\r\n"
                   "Ode,Carl,male,,,,,,,,31/31/1990\r\nKim,Dee\r\n");
    write(folder, "every-column.csv",
          header +
              "Sol,Uma,UniSex,Riverside,M-17,\"1 Quay, Flat 2\",Galewood,North,Nowhere,N1 2AB,1988-07-04,"
              "uma@example.com,555 0101,\"Left-handed\r\nprefers \"\"late\"\" matches\"\r\n");
    // No header line, LF endings, a two-digit year and a date with dots.
    write(folder, "month-first.csv", "Fry,Dan,male,,,,,,,,12/31/95\nOde,Carl,,,,,,,,,02.29.2000\n");
    // A UTF-8 byte order mark before the header, and UTF-8 letters in the row.
    write(folder, "byte-order-mark.csv", "\xEF\xBB\xBF" + header + "M\xC3\xBCller,J\xC3\xBCrgen\r\n");
    // Bytes that are not UTF-8, then an empty line and a line of blanks and a comma.
    write(folder, "windows-1252.csv", "M\xFCller,J\xFCrgen,Male,Caf\xE9 \x80 Club\r\n\r\n  , \r\n");
    write(folder, "semicolons.csv", "LastName;FirstName;Sex\r\nLee;Ann;Female\r\nRay;Bob;Male\r\n");
    // A quote that is never closed, so the rest of the file falls inside it.
    write(folder, "open-quote.csv", header + "\"Lee,Ann\r\nRay,Bob\r\n");
}

// Registrations for the tournament the fuzzer builds (see RegistrationFileFuzzer.cpp): its events are 1
// to 4 and its players Bob Ray, Carl Ode, Dan Fry, Ann Lee, Eve Kim and Uma Sol.
void writeRegistrations(const fs::path& folder) {
    mw::Tournament web;
    // Only the fields set below differ from a new player's; blanks around the first name test
    // trimming.
    mw::Player player(web);
    player.PlayerID = 3;
    player.FirstName = "  Ivo ";
    player.LastName = "Nel";
    player.Email = "ivo@example.com";
    player.Notes = "Vegetarian";
    player.BirthDate = mw::DateTime::FromCalendar(1990, 3, 15);
    write(folder, "singles.kvi", mw::RegistrationFile::Bytes(player, {{1, ""}}));
    // Each pair is an event ID and the partner's name as typed; here the partner is in lower case.
    write(folder, "partner-waiting.kvi", mw::RegistrationFile::Bytes(player, {{2, "dan fry"}, {1, ""}}));
    // The partner written last name first, with a comma.
    write(folder, "partner-taken.kvi", mw::RegistrationFile::Bytes(player, {{2, "Ray, Bob"}}));
    // An event outside 1 to 4, and event 2 twice.
    write(folder, "unknown-events.kvi",
          mw::RegistrationFile::Bytes(player, {{9, "Uma Sol"}, {2, ""}, {2, "x"}}));
    player.Sex = mw::Player::Female;
    write(
        folder, "every-event.kvi",
        mw::RegistrationFile::Bytes(player, {{1, ""}, {2, "Uma Sol"}, {3, " Ann Lee "}, {4, "Bob\r\nRay"}}));
    // A player the fuzzer's tournament already holds.
    player.FirstName = "Ann";
    player.LastName = "Lee";
    write(folder, "already-there.kvi", mw::RegistrationFile::Bytes(player, {{3, ""}}));
}

// The parts of a player e-mail a NUL byte apart (see MailTextFuzzer.cpp): the recipient's name and
// address, the subject, an attachment, the sender, the server, the body and the recipient's last name.
std::string mailParts(const std::vector<std::string>& parts) {
    // For these seeds, whose first part is never empty, a NUL byte goes between parts and none
    // after the last.
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : std::string(1, '\0')) + part;
    return joined;
}

void writeMailTexts(const fs::path& folder) {
    write(folder, "plain",
          mailParts({"Ann Lee", "ann@example.com", "Order of play", "/tmp/order.pdf", "desk@club.example",
                     "mail.example.com:587", "Dear players,\nsee you on court.\n", "Lee"}));
    // Non-ASCII UTF-8 in the name, sender, subject and path, a literal IP address, an IPv6 server,
    // a lookalike encoded-word in a subject long enough to fold, and a body with a lone CR.
    write(
        folder, "encoded",
        mailParts({"J\xC3\xBCrgen M\xC3\xBCller \xE6\xB1\xBA\xE5\x8B\x9D \xF0\x9F\x8E\xBE", "jm@[127.0.0.1]",
                   "Finale \xE2\x80\x93 \xC3\x9Cr\xC3\xBCn =?x?= and a subject long enough to be folded",
                   "C:\\scores\\R\xC3\xA9sultats \"final\".xlsx", "d\xC3\xA9sk@example.com", "[::1]:25",
                   "\xC3\xA9t\xC3\xA9\r\n<b>bold</b>\r", "M\xC3\xBCller"}));
    // Each text tries to add a line: header lines after CR LF, a stray > after the sender, a path
    // in the host and an SMTP end-of-data dot in the body.
    write(folder, "injection",
          mailParts({"Eve\r\nBcc: all@example.com", "eve@example.com\r\nBcc: x@example.com",
                     "Hi\r\nBcc: all@example.com", "a\r\nb.txt", "desk@example.com>", "host/path:25",
                     "line\r\n.\r\nQUIT", "Kim\n"}));
    // A comma, quotes, a backslash and parentheses in the name; the last three parts are left out
    // and read as empty.
    write(folder, "quoted-name",
          mailParts({"Lee, \"Ann\" \\ (captain)", "ann@example.com", "", "", "desk@example.com"}));
}

} // namespace

// Writes the seed corpus of every fuzz target into FOLDER/<target>/, from the test builders and the
// shipped files. The corpora in fuzz/corpus/ are these seeds and what fuzzing added, minimised; see
// the README for merging new seeds in:
// `cmake --build BUILD --target mw_make_fuzz_corpus && BUILD/bin/mw_make_fuzz_corpus SEEDS`.
int main(int argc, char** argv) {
    // Exit code 2 for a wrong call, before anything is written.
    if (argc != 2) {
        std::cerr << "usage: mw_make_fuzz_corpus FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    // The same tournament files seed both targets; the readers' target also gets the example
    // tournament.
    writeTournamentFiles(folder / "load");
    writeTournamentFiles(folder / "tournament_readers");
    write(folder / "tournament_readers", "ClubChampionship.kvt",
          read(Source / "examples/ClubChampionship.kvt"));
    writeGenerateTemplates(folder / "generate_template");
    writePlacementLayouts(folder / "placement_layout");
    writeWebTemplates(folder / "web_template");
    writePeerMessages(folder / "peer_messages");
    writePlayerCsvFiles(folder / "player_csv");
    writeRegistrations(folder / "registration_file");
    writeMailTexts(folder / "mail_text");
    return 0;
}
