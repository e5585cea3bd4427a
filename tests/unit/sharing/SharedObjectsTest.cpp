/*
 * Tests sharing at the level of single objects. SerializeSharedObject writes the object a
 * TransferHeader names from one tournament; ApplySharedObject applies those bytes to another and
 * returns an AppliedObject. That result says whether anything changed, may carry a whole
 * Replacement tournament, and holds the notice for open windows. The fixture builds a sender with
 * one event of three chained draws, a player, a venue and a cost, then loads a receiver from the
 * sender's saved bytes so both start alike. Cases cover player adds and updates with look-ups by
 * number, messages that must change nothing, tournament replacement, draw deletion and cost
 * totals.
 */
#include "sharing/SharedObjects.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mw::test {
namespace {

using Object = ChangeNotice::Object;
using Action = ChangeNotice::Action;

// drawID and matchID locate objects that live inside an event, and both default to 0.
TransferHeader header(Action action, Object type, int32_t id, bool deep = true, int32_t drawID = 0,
                      int32_t matchID = 0) {
    TransferHeader h;
    h.Action = static_cast<int32_t>(action);
    h.ObjectType = static_cast<int32_t>(type);
    h.ObjectID = id;
    h.DrawID = drawID;
    h.MatchID = matchID;
    h.Deep = deep ? 1 : 0;
    return h;
}

// These bytes are used both to copy a tournament and to compare two of them.
std::string fileBytes(Tournament& t) {
    BinaryWriter writer;
    Save(t, writer, true);
    return writer.Take();
}

// Two copies of one tournament: what a sender holds and what a receiver holds.
class SharedObjectsTest : public ::testing::Test {
protected:
    SharedObjectsTest() {
        Event& singles = sender.AddEvent("Singles", sender.StartDate, 0, 0, Event::MensSingles);
        Draw& main = singles.AddDraw("Main", 0, 0, 1);
        // Plate hangs under Main and Bowl under Plate, so deleting Plate later must take Bowl with
        // it.
        singles.AddDraw("Plate", 1, main.DrawID, 1);
        Draw& plate = *singles.FindDraw(2);
        singles.AddDraw("Bowl", 1, plate.DrawID, 1);
        sender.AddPlayer("Ann", "Lee");
        sender.AddVenue("Galewood", "");
        // Entry costs 10; the cost test expects Ann's total to be 10 without the later dinner and
        // 35 with it.
        sender.AddCost("Entry", 10, 0, false, true);
        copyToReceiver();
    }

    void copyToReceiver() {
        // A new receiver is loaded from the sender's saved bytes, so it holds what the file format
        // carries.
        receiver = std::make_unique<Tournament>();
        const std::string bytes = fileBytes(sender);
        BinaryReader reader(bytes);
        Load(*receiver, reader);
    }

    // Sends the object the header names from the sender and applies it to the receiver.
    AppliedObject send(const TransferHeader& h) {
        return ApplySharedObject(*receiver, h, SerializeSharedObject(sender, h));
    }

    // Tests edit sender in place; receiver is what ApplySharedObject changes.
    Tournament sender;
    std::unique_ptr<Tournament> receiver;
};

// Players come and go by other desks' changes: the receiver's look-ups by number follow each one.
TEST_F(SharedObjectsTest, LookUpsByNumberFollowEveryChangeFromAPeer) {
    const auto check = [this] {
        // Numbers 0 to 6 reach past every player these tests add, so both numbers held and numbers
        // not held are looked up.
        for (int32_t id = 0; id <= 6; ++id) {
            const Player* walked =
                receiver->Players.FindFirst([id](const Player& p) { return p.PlayerID == id; });
            // FindPlayer must agree with a linear search for every number from 1 on, and must
            // return null for 0.
            ASSERT_EQ(receiver->FindPlayer(id), id < 1 ? nullptr : walked) << id;
        }
    };
    check();
    for (const char* name : {"Bob", "Cid"}) {
        const int32_t id = sender.AddPlayer(name, "Ray").PlayerID;
        send(header(Action::Add, Object::Player, id));
        check();
    }
    sender.FindPlayer(2)->City = "Leeds";
    send(header(Action::Update, Object::Player, 2));
    check();
    // An add of a number the receiver holds reloads that player and moves it to the end of the list.
    send(header(Action::Add, Object::Player, 1));
    check();
    EXPECT_EQ(&receiver->Players.back(), receiver->FindPlayer(1));
    // Reloading player 1 keeps the update already received for player 2.
    EXPECT_EQ(receiver->FindPlayer(2)->City, "Leeds");
}

TEST_F(SharedObjectsTest, AnAddOfAnExistingObjectReloadsItWithoutASecondCopy) {
    sender.FindPlayer(1)->City = "New York";
    // Ann is already on the receiver, so the add reloads her with the new City instead of adding a
    // second Ann.
    const AppliedObject applied = send(header(Action::Add, Object::Player, 1));
    EXPECT_TRUE(applied.Changed);
    ASSERT_EQ(receiver->Players.size(), 1u);
    EXPECT_EQ(receiver->FindPlayer(1)->City, "New York");

    sender.AddPlayer("Bob", "Ray");
    EXPECT_TRUE(send(header(Action::Add, Object::Player, 2)).Changed);
    EXPECT_EQ(receiver->Players.size(), 2u);
    // An update of what the receiver does not have changes nothing.
    sender.AddPlayer("Cat", "Fry");
    EXPECT_FALSE(send(header(Action::Update, Object::Player, 3)).Changed);
    EXPECT_EQ(receiver->Players.size(), 2u);

    // A record added comes after those added before it, as the server holds them, and the receiver never
    // numbers a record of its own with a number it has received.
    EXPECT_TRUE(send(header(Action::Add, Object::Player, 1)).Changed);
    EXPECT_EQ(receiver->Players[1].PlayerID, 1);
    // Setting 57 by hand skips 4 to 56; once the receiver has it, its next own number is 58.
    sender.AddPlayer("Dan", "Orr").PlayerID = 57;
    EXPECT_TRUE(send(header(Action::Add, Object::Player, 57)).Changed);
    EXPECT_EQ(receiver->NextPlayerID(), 58);
}

TEST_F(SharedObjectsTest, WhatIsIgnoredChangesNothing) {
    const std::string before = fileBytes(*receiver);
    struct Case {
        const char* Name;
        TransferHeader Header;
        std::string Data;
    };
    TransferHeader unknownType = header(Action::Update, Object::Player, 1);
    // The test uses type 8 and action 4 as values no message should carry.
    unknownType.ObjectType = 8;
    TransferHeader unknownAction = header(Action::Update, Object::Player, 1);
    unknownAction.Action = 4;
    // A valid body for player 1, used by cases that must fail for some other reason.
    const std::string ann = SerializeSharedObject(sender, header(Action::Update, Object::Player, 1));
    const Case cases[] = {
        {"a player's deletion", header(Action::Delete, Object::Player, 1), ""},
        {"a match's deletion", header(Action::Delete, Object::Match, 1, true, 1, 1), ""},
        {"an unknown type", unknownType, ann},
        {"an unknown action", unknownAction, ann},
        {"a body naming another player", header(Action::Update, Object::Player, 2), ann},
        {"a damaged body", header(Action::Update, Object::Player, 1), ann.substr(0, ann.size() / 2)},
        {"a draw of an event that is not there", header(Action::Add, Object::Draw, 9, true, 1), "x"},
        {"an empty body", header(Action::Add, Object::Venue, 5), ""},
        {"a cost's deletion that is not there", header(Action::Delete, Object::Cost, 7), ""},
        {"a cost's deletion past the last number", header(Action::Delete, Object::Cost, INT32_MAX), ""},
    };
    for (const Case& c : cases) {
        // Every case goes to the same receiver and is compared with the bytes from before all of
        // them, so a case that changed anything would also fail every case after it.
        const AppliedObject applied = ApplySharedObject(*receiver, c.Header, c.Data);
        EXPECT_FALSE(applied.Changed) << c.Name;
        EXPECT_FALSE(applied.Replacement) << c.Name;
        EXPECT_EQ(fileBytes(*receiver), before) << c.Name;
    }
    // An unknown message still has the windows look again.
    EXPECT_EQ(ApplySharedObject(*receiver, unknownType, ann).Notice, ChangeNotice::TournamentChanged(true));
}

TEST_F(SharedObjectsTest, TheTournamentIsReplacedInDepthOrUpdatedInItsOwnFields) {
    sender.Name = "Club Open";
    // A shallow update carries only the tournament's own fields: Name arrives and the event is
    // kept.
    const AppliedObject shallow = send(header(Action::Update, Object::Tournament, 0, false));
    EXPECT_TRUE(shallow.Changed);
    EXPECT_FALSE(shallow.Replacement);
    EXPECT_EQ(receiver->Name, "Club Open");
    EXPECT_EQ(receiver->Events.size(), 1u);

    sender.AddPlayer("Bob", "Ray");
    // A deep update returns a new tournament in Replacement that equals the sender byte for byte.
    const AppliedObject deep = send(header(Action::Update, Object::Tournament, 0, true));
    ASSERT_TRUE(deep.Replacement);
    EXPECT_EQ(fileBytes(*deep.Replacement), fileBytes(sender));

    // A tournament delete also returns a Replacement, one that has no players.
    const AppliedObject deleted =
        ApplySharedObject(*receiver, header(Action::Delete, Object::Tournament, 0), "");
    ASSERT_TRUE(deleted.Replacement);
    EXPECT_TRUE(deleted.Replacement->Players.empty());
}

TEST_F(SharedObjectsTest, ADrawGoesWithEveryDrawBelowIt) {
    Event& event = receiver->Events[0];
    // Other is a top-level draw that only the receiver has, and it must survive the delete.
    event.AddDraw("Other", 0, 0, 1);
    EXPECT_TRUE(
        ApplySharedObject(*receiver, header(Action::Delete, Object::Draw, event.EventID, false, 2), "")
            .Changed);
    ASSERT_EQ(event.Draws.size(), 2u);
    EXPECT_EQ(event.Draws[0].Name, "Main");
    EXPECT_EQ(event.Draws[1].Name, "Other");
}

TEST_F(SharedObjectsTest, CostsAndEventsBringThePlayersCostsUpToDate) {
    sender.AddCost("Dinner", 25, 0, false, true);
    // The dinner's number is read from the sender's second cost.
    const int32_t dinner = sender.Costs[1].CostID;
    EXPECT_TRUE(send(header(Action::Add, Object::Cost, dinner)).Changed);
    // The entry's 10 plus the dinner's 25 gives 35.
    EXPECT_DOUBLE_EQ(receiver->FindPlayer(1)->TotalCost(), 35);
    EXPECT_TRUE(ApplySharedObject(*receiver, header(Action::Delete, Object::Cost, dinner), "").Changed);
    EXPECT_DOUBLE_EQ(receiver->FindPlayer(1)->TotalCost(), 10);
}

} // namespace
} // namespace mw::test
