/*
 * Loads tournament files that the reader must refuse, and checks what LoadFailure returns and what
 * the tournament keeps. Sample files come from SampleFile::Build as a ByteBuilder whose named
 * marks let a test cut the bytes at a record or overwrite one 32-bit field. A failed load leaves
 * three lines in LoadErrors: the message, the byte where reading stopped with the record it was
 * in, and a summary of what was read. Records read before the damage, and lists never reached,
 * stay in the tournament. An AllocationProbe around each load shows that damaged counts and
 * lengths fail before memory is reserved for them.
 */
#include "support/SampleFile.h"
#include "unit/persistence/AllocationProbe.h"
#include "unit/persistence/PersistenceTest.h"

#include <string>
#include <vector>

namespace mw::test {
namespace {

class DamagedFileTest : public PersistenceTest {};

TEST_F(DamagedFileTest, ADeepFlagAbove2IsRefusedAsAnInvalidFile) {
    Tournament t;
    // The stale entry must not survive into the list that the load leaves.
    t.LoadErrors = {"left from the last load"};
    const std::string message = LoadFailure(t, SampleFile::Build({.Deep = 3}).Bytes());
    EXPECT_EQ(message, "Error loading the tournament: Invalid tournament file.");
    // Here the bare cause comes first, so the list has four entries rather than the three that a
    // cut file gives.
    EXPECT_EQ(t.LoadErrors,
              (std::vector<std::string>{"Invalid tournament file.",
                                        "Error loading the tournament: Invalid tournament file.",
                                        "Reading stopped at byte 8.",
                                        "Read before the damage: the tournament's own details only; events, "
                                        "players, venues and costs not reached."}));
    EXPECT_EQ(t.Name, "New Tournament") << "nothing after the deep flag is read";
}

TEST_F(DamagedFileTest, AGoodLoadEmptiesTheErrorsOfTheLastOne) {
    Tournament t;
    t.LoadErrors = {"left from the last load"};
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({}).Bytes()), "");
    EXPECT_TRUE(t.LoadErrors.empty());
}

TEST_F(DamagedFileTest, AFileCutInARecordKeepsWhatWasReadBefore) {
    Tournament t;
    t.AddVenue("Venue from before", "");
    t.AddCost("Cost from before", 5, 0, false, false);
    const ByteBuilder file = SampleFile::Build({});
    // Ten bytes into the second player's record, so the event and the first player before it are
    // complete.
    const std::string cut = file.Bytes().substr(0, file.MarkAt("player.2") + 10);

    const std::string message = LoadFailure(t, cut);

    EXPECT_EQ(message, "Error loading the tournament: Stream read error");
    // Where reading stopped and what it kept, for the organiser to judge the damage.
    ASSERT_EQ(t.LoadErrors.size(), 3u);
    EXPECT_EQ(t.LoadErrors[0], message);
    const std::string& where = t.LoadErrors[1];
    const std::string stoppedAt = "Reading stopped at byte ";
    ASSERT_EQ(where.rfind(stoppedAt, 0), 0u) << where;
    // The number after the prefix must fall inside the cut record: no earlier than its mark and no
    // later than the bytes given.
    const size_t offset = std::stoul(where.substr(stoppedAt.size()));
    EXPECT_GE(offset, file.MarkAt("player.2"));
    EXPECT_LE(offset, cut.size());
    // The text from the first comma names the record that reading stopped in.
    EXPECT_EQ(where.substr(where.find(',')), ", in player 2 of 2.");
    EXPECT_EQ(t.LoadErrors[2],
              "Read before the damage: 1 of 1 event and 1 of 2 players; venues and costs not reached.");
    EXPECT_EQ(t.Name, "Spring Open");
    ASSERT_EQ(t.Events.size(), 1u);
    ASSERT_EQ(t.Events[0].Draws.size(), 1u);
    ASSERT_EQ(t.Events[0].Draws[0].Matches.size(), 1u);
    EXPECT_EQ(t.Events[0].Draws[0].Matches[0].MatchID, 41);
    ASSERT_EQ(t.Players.size(), 1u) << "the player cut short is not kept";
    EXPECT_EQ(t.Players[0].PlayerID, 7);
    // The lists the load never reached keep what they held.
    ASSERT_EQ(t.Venues.size(), 1u);
    EXPECT_EQ(t.Venues[0].Name, "Venue from before");
    ASSERT_EQ(t.Costs.size(), 1u);
    EXPECT_EQ(t.Costs[0].Name, "Cost from before");
}

// One 32-bit overwrite, where Index counts fields from the named mark: "31 February" sets field 0
// of "start" to 31 and field 1 to 2.
struct Patch {
    const char* Mark;
    size_t Index;
    int32_t Value;
};

struct DamageCase {
    const char* Name;
    int32_t FileVersion;
    std::vector<Patch> Patches;
    // Empty when the cause is not fixed.
    std::string Message;
    // The records reading stopped in, when the case checks them.
    std::string Where;
};

TEST_F(DamagedFileTest, DamagedFieldsFailWithoutReservingMemoryForThem) {
    const std::vector<DamageCase> cases = {
        {"huge name length", 9, {{"name", 0, 0x7FFFFFF0}}, "", ""},
        {"negative name length", 9, {{"name", 0, -4}}, "", ""},
        {"negative event count", 9, {{"events.count", 0, -1}}, "", ""},
        {"huge event count", 9, {{"events.count", 0, 0x7FFFFFFF}}, "", ""},
        {"absurd player count", 9, {{"players.count", 0, 100000000}}, "", ""},
        {"negative venue count", 9, {{"venues.count", 0, -100}}, "", ""},
        {"absurd cost count", 9, {{"costs.count", 0, 50000000}}, "", ""},
        {"absurd match length count", 9, {{"times", 0, 0x10000000}}, "", ""},
        {"huge first name length", 9, {{"player.2", 3, 0x7FFFFFFF}}, "", ""},
        {"absurd round count of an old draw", 2, {{"draw.rounds", 0, 0x7FFFFFFF}}, "", ""},
        {"negative match count", 9, {{"draw.rounds", 1, -7}}, "", ", in event 1 of 1, draw 1 of 1."},
        {"31 February", 9, {{"start", 0, 31}, {"start", 1, 2}}, "Invalid argument to date encode", ""},
        {"year 0", 9, {{"start", 2, 0}}, "Invalid argument to date encode", ""},
        {"25 o'clock", 9, {{"start", 3, 25}}, "Invalid argument to time encode", ""},
        {"match start at minute 61",
         9,
         {{"match", 25, 61}},
         "Invalid argument to time encode",
         ", in event 1 of 1, draw 1 of 1, match 1 of 1."},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Most cases use file version 9; the round count of an old draw needs file version 2.
        ByteBuilder file = SampleFile::Build({.Versions = SampleFile::VersionsFor(c.FileVersion)});
        for (const Patch& patch : c.Patches)
            file.PatchInt32(patch.Mark, patch.Index, patch.Value);
        Tournament t;
        std::string message;
        {
            // The probe lives only around the load, so building and patching the file are not
            // counted; any single allocation of 64 KiB or more fails the case.
            const AllocationProbe probe;
            message = LoadFailure(t, file.Bytes());
            EXPECT_LT(probe.Largest(), 64u * 1024) << "memory was reserved for a damaged count or length";
        }
        const std::string expected = "Error loading the tournament: " + c.Message;
        // Without a fixed cause, only the prefix of the message is checked.
        if (c.Message.empty()) {
            EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
        } else {
            EXPECT_EQ(message, expected);
        }
        ASSERT_EQ(t.LoadErrors.size(), 3u);
        EXPECT_EQ(t.LoadErrors[0], message);
        EXPECT_EQ(t.LoadErrors[1].rfind("Reading stopped at byte ", 0), 0u) << t.LoadErrors[1];
        if (!c.Where.empty()) {
            EXPECT_EQ(t.LoadErrors[1].substr(t.LoadErrors[1].find(',')), c.Where);
        }
        EXPECT_EQ(t.LoadErrors[2].rfind("Read before the damage: ", 0), 0u) << t.LoadErrors[2];
    }
}

} // namespace
} // namespace mw::test
