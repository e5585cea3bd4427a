/*
 * Checks how a registration file turns into a player plus the events that player asked for, and
 * how a damaged file is reported. RegistrationFile::Bytes builds the file from a player and a list
 * of event ID and partner name pairs. FromBytes and Read parse it against a tournament, which
 * becomes the registrant's owner without gaining a player. A failed read names the file, the byte
 * where the failing read began, the part being read and what had been read before it.
 */
#include "persistence/RegistrationFile.h"

#include "model/Error.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace mw::test {
namespace {

TEST(RegistrationFileTest, ReadsThePlayerAndTheEventsAskedFor) {
    Tournament web;
    Player ann(web);
    ann.PlayerID = 77;
    ann.FirstName = "Ann";
    ann.LastName = "Lee";
    ann.Email = "ann@example.com";
    ann.Sex = Player::Female;
    const std::string bytes = RegistrationFile::Bytes(ann, {{3, "Bob Ray"}, {5, ""}});

    Tournament t;
    const RegistrationFile file = RegistrationFile::FromBytes(bytes, t);
    ASSERT_TRUE(file.Registrant);
    EXPECT_EQ(file.Registrant->Owner, &t);
    EXPECT_EQ(file.Registrant->FirstName, "Ann");
    EXPECT_EQ(file.Registrant->Email, "ann@example.com");
    EXPECT_EQ(file.Registrant->Sex, Player::Female);
    ASSERT_EQ(file.Entries.size(), 2u);
    EXPECT_EQ(file.Entries[0].EventID, 3);
    EXPECT_EQ(file.Entries[0].PartnerName, "Bob Ray");
    EXPECT_EQ(file.Entries[1].EventID, 5);
    // The registrant points at t as its owner, but t.Players stays empty.
    EXPECT_EQ(t.Players.size(), 0u);
}

// A damaged file is refused with its name, where reading stopped and what was read before.
TEST(RegistrationFileTest, ADamagedFileSaysWhereReadingStoppedAndWhatWasRead) {
    Tournament web;
    Player ann(web);
    ann.FirstName = "Ann";
    ann.LastName = "Lee";
    const std::string playerOnly = RegistrationFile::Bytes(ann, {});
    // A file with no entries ends with its four-byte entry count, so playerSize is the offset
    // where that count starts.
    const size_t playerSize = playerOnly.size() - 4;
    const std::string twoEntries = RegistrationFile::Bytes(ann, {{3, "Bob Ray"}, {5, "Cy Day"}});
    std::string hugeCount = playerOnly;
    // The count becomes 0x7FFFFFFF, far more entries than the zero bytes after it can hold.
    hugeCount.replace(playerSize, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Reason;
    };
    // The byte reported is where the failing read began. In the last case the six bytes of the
    // second partner name are due at size minus 6, and only three are there.
    const auto at = [](size_t byte, size_t size) {
        return "Reading stopped at byte " + std::to_string(byte) + " of " + std::to_string(size);
    };
    const Case cases[] = {
        {"empty", "",
         "Stream read error. " + at(0, 0) + ", in the player's details. Read before the damage: nothing."},
        {"cut in the player", playerOnly.substr(0, 10),
         "Stream read error. " + at(8, 10) + ", in the player's details. Read before the damage: nothing."},
        {"a count larger than the file", hugeCount,
         "Stream read error. " + at(playerSize + 4, playerSize + 4) +
             ", at the number of events asked for. Read before the damage: the player Ann Lee."},
        // The second entry's partner name promises 6 bytes and holds 3.
        {"cut in the second entry", twoEntries.substr(0, twoEntries.size() - 3),
         "Stream read error. " + at(twoEntries.size() - 6, twoEntries.size() - 3) +
             ", in entry 2 of 2. Read before the damage: the player Ann Lee and 1 of 2 entries."},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string fileName = (folder.Path() / "player.kvi").string();
        // The same path is rewritten for each case, so each read sees only that case's bytes.
        std::ofstream(fileName, std::ios::binary) << c.Bytes;
        Tournament t;
        try {
            RegistrationFile::Read(fileName, t);
            ADD_FAILURE() << c.Name;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "The registration file " + fileName + " cannot be read: " + c.Reason)
                << c.Name;
        }
    }
}

} // namespace
} // namespace mw::test
