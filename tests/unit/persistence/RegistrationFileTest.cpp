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
    EXPECT_EQ(t.Players.size(), 0u);
}

TEST(RegistrationFileTest, ADamagedFileIsRefusedWithItsName) {
    Tournament web;
    Player ann(web);
    std::string bytes = RegistrationFile::Bytes(ann, {{3, "Bob Ray"}});
    TempFolder folder;
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    std::string hugeCount = RegistrationFile::Bytes(ann, {});
    hugeCount.replace(hugeCount.size() - 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"a count larger than the file", hugeCount},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string fileName = (folder.Path() / "player.kvi").string();
        std::ofstream(fileName, std::ios::binary) << c.Bytes;
        Tournament t;
        try {
            RegistrationFile::Read(fileName, t);
            ADD_FAILURE() << c.Name;
        } catch (const Error& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("The registration file " + fileName + " cannot be read: ", 0), 0u)
                << c.Name << ": " << e.what();
        }
    }
}

} // namespace
} // namespace mw::test
