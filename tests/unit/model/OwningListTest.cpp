/*
 * Checks that OwningList destroys its objects when they are deleted, when the list is cleared and
 * when the list goes away. It also checks that items keep insertion order for lookups from either
 * end and for Move.
 */
#include "model/OwningList.h"

#include <gtest/gtest.h>

namespace {

// Each Counted adds one to the shared counter while it lives, so the counter equals the number of
// live objects.
struct Counted {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() { --alive_; }
    int& alive_;
};

} // namespace

TEST(OwningListTest, DestroysWhatItOwnsOnClearDeleteAndDestruction) {
    int alive = 0;
    {
        mw::OwningList<Counted> list;
        for (int i = 0; i < 3; ++i)
            list.Add(std::make_unique<Counted>(alive));
        list.Delete(1);
        EXPECT_EQ(alive, 2);
        list.Clear();
        EXPECT_EQ(alive, 0);
        list.Add(std::make_unique<Counted>(alive));
    }
    EXPECT_EQ(alive, 0);
}

TEST(OwningListTest, KeepsInsertionOrderAndFindsFromEitherEnd) {
    struct Item {
        int id, tag;
    };
    mw::OwningList<Item> list;
    for (const auto& [id, tag] : {std::pair{1, 10}, {2, 20}, {1, 30}})
        list.Add(std::make_unique<Item>(Item{id, tag}));
    EXPECT_EQ(list.FindFirst([](const Item& i) { return i.id == 1; })->tag, 10);
    EXPECT_EQ(list.FindLast([](const Item& i) { return i.id == 1; })->tag, 30);
    EXPECT_EQ(list.FindFirst([](const Item& i) { return i.id == 9; }), nullptr);
    // Moving index 2 to 0 shifts the others back, so tags 10, 20, 30 become 30, 10, 20.
    list.Move(2, 0);
    std::vector<int> tags;
    for (const Item& item : list)
        tags.push_back(item.tag);
    EXPECT_EQ(tags, (std::vector<int>{30, 10, 20}));
}
