/*
 * Checks, without a window, the two building blocks that the battle's passes rest on: the overlap
 * test of Rect, and passOver, which visits the live items of a list and removes the dead ones. The
 * pass tests record the ids visited and compare them with the ids left in the list, which shows
 * both the order of visits and the moment of removal.
 */
#include "game/Pass.h"
#include "shared/Rect.h"

#include <gtest/gtest.h>

namespace {

struct OverlapCase {
    const char* what;
    Rect other;
    bool overlaps;
};

TEST(RectTest, OverlapNeedsSharedAreaOfPositiveWidthAndHeight) {
    // The box covers columns 100 to 159 and rows 100 to 139, so 160 and 140 are the first values
    // outside. The case at -50 with width 151 reaches just column 100.
    const Rect box{100, 100, 60, 40};
    const OverlapCase cases[] = {
        {"same rectangle", {100, 100, 60, 40}, true},
        {"one pixel shared at the right", {159, 100, 10, 10}, true},
        {"touching the right edge", {160, 100, 10, 10}, false},
        {"touching the left edge", {90, 100, 10, 10}, false},
        {"touching the bottom edge", {100, 140, 10, 10}, false},
        {"touching the top edge", {100, 90, 10, 10}, false},
        {"touching a corner", {160, 140, 10, 10}, false},
        {"one pixel shared at the bottom-left corner", {91, 139, 10, 10}, true},
        {"inside", {120, 110, 5, 5}, true},
        {"around", {0, 0, 700, 500}, true},
        {"zero width inside", {120, 110, 0, 5}, false},
        {"negative position overlapping", {-50, 90, 151, 11}, true},
        {"far away", {400, 400, 10, 10}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(box.overlaps(test.other), test.overlaps) << test.what;
        // The test must give the same answer from either side, whichever rectangle asks.
        EXPECT_EQ(test.other.overlaps(box), test.overlaps) << test.what << ", seen the other way";
    }
}

// passOver goes by live; id is there for the tests to tell the items apart.
struct Item {
    int id;
    bool live = true;
};

// Ids count from 1 in list order, dead items included, so {true, false, true} gives 1, 2 and 3
// with 2 dead.
std::vector<std::unique_ptr<Item>> itemsWithDead(std::initializer_list<bool> liveness) {
    std::vector<std::unique_ptr<Item>> list;
    int id = 1;
    for (const bool live : liveness)
        list.push_back(std::make_unique<Item>(Item{id++, live}));
    return list;
}

std::vector<int> idsOf(const std::vector<std::unique_ptr<Item>>& list) {
    std::vector<int> ids;
    for (const auto& item : list)
        ids.push_back(item->id);
    return ids;
}

TEST(PassTest, RemovesDeadItemsWithoutSkippingTheirNeighbours) {
    // Item 3 follows a dead one: a loop that erased item 2 and then still advanced would miss it.
    // Item 5 covers removal at the end of the list.
    auto list = itemsWithDead({true, false, true, true, false});
    std::vector<int> visited;
    passOver(list, [&](Item& item) { visited.push_back(item.id); });
    EXPECT_EQ(visited, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 3, 4}));
}

TEST(PassTest, ItemKilledByItsStepsGetsThemAllAndGoesAtTheNextPass) {
    auto list = itemsWithDead({true, true, true});
    std::vector<int> visited;
    // Liveness is looked at before the visit, so item 2 finishes the steps in which it dies and
    // stays listed until the next pass.
    passOver(list, [&](Item& item) {
        if (item.id == 2)
            item.live = false;
        visited.push_back(item.id);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 3}));

    visited.clear();
    passOver(list, [&](Item& item) { visited.push_back(item.id); });
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 3}));
}

TEST(PassTest, AllDeadOrEmptyListsEndEmptyWithNoVisit) {
    for (const bool empty : {false, true}) {
        // Three dead items in a row also cover a removal that is followed directly by another.
        auto list = empty ? itemsWithDead({}) : itemsWithDead({false, false, false});
        int visits = 0;
        passOver(list, [&](Item&) { ++visits; });
        EXPECT_EQ(visits, 0);
        EXPECT_TRUE(list.empty());
    }
}

} // namespace
