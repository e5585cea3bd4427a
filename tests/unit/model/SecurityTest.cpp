/*
 * Exercises Security's password checks through a LockDown and a ScriptedPrompts that answers from
 * its Passwords list and records questions in Asked and notices in Messages. Covers when a check
 * asks at all, how a correct entry is remembered until a time-out or a password change, how a
 * lock-down forces the question, and how passwords are stored as hashes whose cost fields are
 * limited.
 */
#include "model/Clock.h"
#include "model/LockDown.h"
#include "model/ScriptedPrompts.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

using namespace mw;

namespace {

class SecurityTest : public ::testing::Test {
protected:
    FixedClock clock{DateTime::FromCalendar(2027, 5, 14, 18)};
    ScopedClock scoped{clock};
    Tournament t;
    Security& s = t.Security;
    LockDown lock;
    ScriptedPrompts prompts;

    bool check() { return s.CheckPassword(lock, prompts); }
};

} // namespace

TEST_F(SecurityTest, WithoutPasswordNothingAsksWhateverTheFlags) {
    // Rights() lists pointers to the right fields, so this turns every right on; with no password
    // set, nothing is asked.
    for (const Security::Right& right : Security::Rights())
        s.*right.Field = 1;
    s.PassRequiredOnTimeOut = 1;
    EXPECT_TRUE(s.CheckRight(&Security::GenerateDraws, lock, prompts));
    EXPECT_TRUE(check());
    EXPECT_TRUE(prompts.Asked.empty());
}

TEST_F(SecurityTest, PasswordIsAskedOnceUntilItTimesOut) {
    s.SetPassword("secret");
    prompts.Passwords = {"wrong", "secret"};
    EXPECT_FALSE(check());
    EXPECT_EQ(prompts.Messages, std::vector<std::string>{"Sorry that password is incorrect"});
    EXPECT_TRUE(check());
    // After one correct answer the entry is remembered, so the third check asks nothing and Asked
    // stays at two; the time-out below forgets it, and an empty answer models a cancelled dialog.
    EXPECT_TRUE(check()) << "remembered, no more questions";
    EXPECT_EQ(prompts.Asked.size(), 2u);

    s.PasswordTimedOut(lock);
    prompts.Passwords = {std::nullopt};
    EXPECT_FALSE(check()) << "a cancelled dialog refuses";
    EXPECT_EQ(prompts.Messages.size(), 1u) << "the person who cancelled is not told the password was wrong";
    EXPECT_EQ(s.TimeOutMilliseconds(), 0);
    s.TimeOut = 3;
    // TimeOut 0 gives 0, and each unit is 60000 milliseconds: 3 × 60000 = 180000.
    EXPECT_EQ(s.TimeOutMilliseconds(), 180000);
}

TEST_F(SecurityTest, AlwaysRequiredAsksEveryTime) {
    s.SetPassword("secret");
    s.PassRequiredOnTimeOut = 1;
    // With PassRequiredOnTimeOut set nothing is remembered, so each check uses up one answer and
    // the wrong third answer fails.
    prompts.Passwords = {"secret", "secret", "nope"};
    EXPECT_TRUE(check());
    EXPECT_TRUE(check());
    EXPECT_FALSE(check());
}

TEST_F(SecurityTest, SecurityOffOrAClearRightNeverAsks) {
    s.SetPassword("secret");
    s.GenerateDraws = 0;
    EXPECT_TRUE(s.CheckRight(&Security::GenerateDraws, lock, prompts));
    s.SecurityOn = 0;
    s.GenerateDraws = 1;
    EXPECT_TRUE(s.CheckRight(&Security::GenerateDraws, lock, prompts));
    EXPECT_TRUE(prompts.Asked.empty());
}

TEST_F(SecurityTest, LockedDownAlwaysAsksForTheTournamentPassword) {
    s.SecurityOn = 0;
    lock.Lock("kiosk");
    // A lock-down asks even with security off and compares the answer with the tournament
    // password, which is unset here, so only the empty answer passes.
    prompts.Passwords = {"kiosk", ""};
    EXPECT_FALSE(check()) << "the lock-down password is not the tournament password";
    EXPECT_TRUE(check()) << "without a tournament password the empty text is right";

    s.SecurityOn = 1;
    s.SetPassword("secret");
    prompts.Passwords = {"secret"};
    EXPECT_TRUE(check());
    s.PasswordTimedOut(lock);
    EXPECT_FALSE(s.EnteredPassword.empty()) << "the time-out does not fire while locked down";
    prompts.Passwords = {"secret"};
    EXPECT_TRUE(check());
    // The four questions are the two answers above and one for each locked check after the
    // password was set; after unlocking, the check passes on the remembered entry.
    EXPECT_EQ(prompts.Asked.size(), 4u) << "asked every time while locked, even after entering it";

    EXPECT_FALSE(lock.Unlock("wrong"));
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock("kiosk"));
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(check());
}

TEST_F(SecurityTest, ChangingThePasswordAsksAgain) {
    s.SetPassword("first");
    prompts.Passwords = {"first"};
    EXPECT_TRUE(check());
    s.SetPassword("second");
    prompts.Passwords = {"first", "second"};
    // Setting a new password drops the remembered entry, so the next check asks again and the old
    // password is refused.
    EXPECT_FALSE(check());
    EXPECT_TRUE(check());
}

TEST_F(SecurityTest, PasswordIsStoredHashedAndLegacyPlainPasswordsStillWork) {
    s.SetPassword("secret");
    EXPECT_TRUE(Security::IsPasswordHash(s.Password));
    EXPECT_EQ(s.Password.find("secret"), std::string::npos);
    EXPECT_TRUE(s.PasswordMatches("secret"));
    EXPECT_FALSE(s.PasswordMatches("Secret"));

    s.Password = "plain old";
    EXPECT_TRUE(s.PasswordMatches("plain old"));
    EXPECT_FALSE(s.PasswordMatches("plain"));
    // A plain value written straight into Password still matches only the exact text; the upgrade
    // turns it into a hash that accepts the same text.
    s.UpgradeLegacyPassword();
    EXPECT_TRUE(Security::IsPasswordHash(s.Password));
    EXPECT_TRUE(s.PasswordMatches("plain old"));

    s.SetPassword("");
    EXPECT_FALSE(s.HasPassword());
    EXPECT_TRUE(s.PasswordMatches(""));
}

// A file chooses the cost of checking its own password hash; only the costs this program writes are
// checked at all, anything else is refused without asking.
TEST_F(SecurityTest, AHashWithACostOfItsOwnIsRefusedWithoutBeingChecked) {
    s.SetPassword("secret");
    const std::string written = s.Password;
    ASSERT_EQ(written.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << written;
    // The written prefix is 31 characters with its last dollar sign at index 30, so this keeps
    // that sign and the salt and hash after it; withCost puts other cost fields in front.
    const std::string salted = written.substr(written.find("$", 30));
    const auto withCost = [&](const std::string& cost) { return "$argon2id$" + cost + salted; };
    struct Case {
        std::string Hash;
        bool Accepted;
    };
    // Only the written cost and a lower one are accepted; a higher memory, iteration or
    // parallelism value, another version, a missing field, a negative value, a value beyond the
    // 64-bit range, or a bare prefix is refused.
    const std::vector<Case> cases = {
        {written, true},
        {withCost("v=19$m=16384,t=1,p=1"), true},
        {withCost("v=19$m=9999999,t=2,p=1"), false},
        {withCost("v=19$m=65536,t=100000,p=1"), false},
        {withCost("v=19$m=65536,t=2,p=64"), false},
        {withCost("v=16$m=65536,t=2,p=1"), false},
        {withCost("v=19$m=65536,t=2"), false},
        {withCost("v=19$m=-1,t=2,p=1"), false},
        {withCost("v=19$m=18446744073709551617,t=2,p=1"), false},
        {"$argon2id$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hash);
        EXPECT_EQ(Security::HashCostAccepted(c.Hash), c.Accepted);
        if (c.Accepted)
            continue;
        s.Password = c.Hash;
        s.EnteredPassword.clear();
        // The prompts are reset and the remembered entry cleared for each case, so Asked and
        // Messages show only what this refusal did.
        prompts = ScriptedPrompts();
        prompts.Passwords = {"secret"};
        EXPECT_EQ(s.AskForPassword(prompts), Security::PasswordAnswer::Unusable);
        EXPECT_TRUE(prompts.Asked.empty());
        EXPECT_EQ(prompts.Messages, std::vector<std::string>{Security::UnusableHashMessage});
        EXPECT_FALSE(s.PasswordMatches("secret"));
    }
}
