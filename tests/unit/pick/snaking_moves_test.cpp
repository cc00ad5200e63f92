// The snaking grid without a window: layout arithmetic, the current cell, and every way the
// highlight moves with the cursor commands, the ends of the list and protected items.
#include "pick/snaking_moves.h"

#include <gtest/gtest.h>

#include <set>

#include "command/command_codes.h"
#include "pick/pick_state.h"

namespace vellor {
namespace {

class Grid : public PickState {
  public:
    std::set<uint16_t> protectedItems;
    bool isProtected(uint16_t item) override {
        return PickState::isProtected(item) || protectedItems.count(item) != 0;
    }

    // A list of `items` cells of `itemWidth` in a text area of width x height.
    SnakingBarRanges lay(uint16_t items, uint8_t width, uint8_t height, uint8_t itemWidth,
                         uint16_t flags) {
        snakingInstallMoves(*this);
        pkItems = items;
        pkWidth = width;
        pkHeight = height;
        pkReqdWidth = itemWidth;
        pkFlags = flags;
        pkSizeItems();
        SnakingBarRanges r = snakingReinitBounds(*this);
        pkSetWrapMode();
        pkSetCurrent(*this, pkChoice, pkFirst);
        return r;
    }
    void at(uint16_t choice, uint16_t first = 1) { pkSetCurrent(*this, choice, first); }

    // One command as the pick loop applies it: repeated while it lands on a protected item.
    uint16_t apply(uint16_t cmd) {
        bool done = true;
        uint16_t seen1 = 0, seen2 = 0;
        int guard = 0;
        do {
            uint16_t c = cmd;
            if (pkProcessCursorCommand(c)) return c;
            pkCheckProtected(done, seen1, seen2, cmd);
        } while (!done && ++guard < 1000);
        EXPECT_LT(guard, 1000) << "the protected-item repetition never settled";
        return cmd;
    }
};

struct Where {
    uint16_t choice, first, row, col;
};
void expectAt(const Grid& g, Where w) {
    EXPECT_EQ(g.pkChoice, w.choice);
    EXPECT_EQ(g.pkFirst, w.first);
    EXPECT_EQ(g.pkRow, w.row);
    EXPECT_EQ(g.pkCol, w.col);
}

TEST(SnakingLayout, TwentyFiveItemsInThreeColumnsOfFive) {
    Grid g;
    SnakingBarRanges r = g.lay(25, 60, 5, 20, DEFPICKOPTIONS);
    EXPECT_EQ(g.pkCols, 3);
    EXPECT_EQ(g.pkItemWidth, 20);
    EXPECT_EQ(g.pkItemRows, 9);
    EXPECT_EQ(g.pkHeight, 5);
    EXPECT_EQ(g.pkMaxFirst, 11);
    EXPECT_EQ(g.pkScroll, 5);
    EXPECT_EQ(r.horizMin, 1);
    EXPECT_EQ(r.horizMax, 21);
    EXPECT_EQ(r.vertMin, 1);
    EXPECT_EQ(r.vertMax, 5);
    // First page 1..15 down the columns; last page 11..25.
    EXPECT_EQ(g.pkGetCurrent(g, 1, 1, 1), 1u);
    EXPECT_EQ(g.pkGetCurrent(g, 1, 5, 3), 15u);
    EXPECT_EQ(g.pkGetCurrent(g, 11, 1, 1), 11u);
    EXPECT_EQ(g.pkGetCurrent(g, 11, 5, 3), 25u);
    EXPECT_FALSE(g.pkWrapOn());  // sticky and more than one page
}

TEST(SnakingLayout, PartlyFilledLastColumn) {
    Grid g;
    g.lay(23, 60, 5, 20, DEFPICKOPTIONS);
    EXPECT_EQ(g.pkMaxFirst, 11);
    g.pkFirst = 11;
    EXPECT_TRUE(g.pkValidPos(3, 3));   // item 23
    EXPECT_FALSE(g.pkValidPos(4, 3));  // two empty cells
    EXPECT_FALSE(g.pkValidPos(5, 3));
    EXPECT_EQ(g.pkItemAt(1, 3), 21u);
}

TEST(SnakingLayout, RowsAreCutToWhatTheItemsNeed) {
    Grid g;
    g.lay(7, 60, 5, 20, DEFPICKOPTIONS);
    EXPECT_EQ(g.pkCols, 3);
    EXPECT_EQ(g.pkItemRows, 3);
    EXPECT_EQ(g.pkHeight, 3);
    EXPECT_EQ(g.pkMaxFirst, 1);
    EXPECT_TRUE(g.pkWrapOn());  // all on one page
}

TEST(SnakingLayout, ItemWiderThanTheWindowGetsOneColumn) {
    Grid g;
    g.lay(4, 10, 5, 30, 0);
    EXPECT_EQ(g.pkItemWidth, 10);
    EXPECT_EQ(g.pkCols, 1);
    EXPECT_EQ(g.pkHeight, 4);
}

TEST(SnakingLayout, NoItemsKeepsOneRowAndNoCrash) {
    Grid g;
    g.lay(0, 40, 5, 10, DEFPICKOPTIONS);
    EXPECT_EQ(g.pkItemRows, 0);
    EXPECT_EQ(g.pkHeight, 1);
    EXPECT_EQ(g.pkMaxFirst, 1);
}

TEST(SnakingLayout, ZeroItemWidthCountsAsOne) {
    Grid g;
    g.lay(5, 4, 5, 0, 0);
    EXPECT_EQ(g.pkItemWidth, 1);
    EXPECT_EQ(g.pkCols, 4);
}

TEST(SnakingLayout, MaxRowsLimitsTheShownRows) {
    Grid g;
    g.pkMaxRows = 2;
    g.lay(9, 30, 5, 10, 0);
    EXPECT_EQ(g.pkHeight, 2);
    EXPECT_EQ(g.pkItemRows, 3);
    EXPECT_EQ(g.pkMaxFirst, 5);  // 9 items, 6 per page, last column partly filled
}

TEST(SnakingSetCurrent, Examples) {
    Grid g;
    g.lay(25, 60, 5, 20, DEFPICKOPTIONS);
    g.at(12, 1);
    expectAt(g, {12, 1, 2, 3});
    g.at(17, 1);
    expectAt(g, {17, 6, 2, 3});
    g.at(0, 7);  // invalid choices become item 1 on the first page
    expectAt(g, {1, 1, 1, 1});
    g.at(99, 11);
    expectAt(g, {1, 1, 1, 1});
    g.at(3, 11);  // a first item past the choice is brought back
    expectAt(g, {3, 1, 3, 1});
    g.at(25, 25);  // first is held at the last page
    expectAt(g, {25, 11, 5, 3});
    g.at(20, 14);  // and moved up to a column start
    expectAt(g, {20, 11, 5, 2});
}

TEST(SnakingSetCurrent, ProtectedChoiceMovesToTheNextUnprotectedItem) {
    Grid g;
    g.protectedItems = {4, 5};
    g.lay(10, 20, 5, 10, 0);
    g.at(4, 1);
    expectAt(g, {6, 1, 1, 2});
    g.protectedItems = {9, 10, 1};
    g.at(9, 1);
    EXPECT_EQ(g.pkChoice, 2);  // wraps past the end
}

TEST(SnakingOnePage, DownUpLeftRightWrapAroundTheList) {
    // 13 items in 3 columns of 5: 1..5, 6..10, 11..13.
    Grid g;
    g.lay(13, 30, 5, 10, DEFPICKOPTIONS);
    ASSERT_TRUE(g.pkWrapOn());
    struct Case {
        uint16_t from, cmd;
        Where to;
    };
    const Case cases[] = {
        {13, CCDOWN, {1, 1, 1, 1}},   // last item: to the first
        {1, CCUP, {13, 1, 3, 3}},     // first item: to the last
        {3, CCLEFT, {12, 1, 2, 3}},   // column 1, row 3: last item of row 2
        {5, CCLEFT, {9, 1, 4, 2}},    // row 4 has no third item
        {1, CCLEFT, {10, 1, 5, 2}},   // row 1: end of the last row
        {13, CCRIGHT, {4, 1, 4, 1}},  // start of the next row
        {10, CCRIGHT, {1, 1, 1, 1}},  // last row: row 1
        {5, CCDOWN, {6, 1, 1, 2}},    // bottom of a column: top of the next
        {6, CCUP, {5, 1, 5, 1}},      // top of a column: bottom of the one before
        {11, CCUP, {10, 1, 5, 2}},    {7, CCRIGHT, {12, 1, 2, 3}}, {8, CCRIGHT, {13, 1, 3, 3}},
        {9, CCRIGHT, {5, 1, 5, 1}},    // no third item in row 4: wraps to row 5
        {1, CCPAGEUP, {13, 1, 3, 3}},  // at the corner of the only page: to the end
        {13, CCPAGEDN, {1, 1, 1, 1}}, {7, CCEND, {13, 1, 3, 3}},   {7, CCHOME, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.from << " command " << c.cmd);
        g.at(c.from, 1);
        EXPECT_EQ(g.apply(c.cmd), c.cmd);
        expectAt(g, c.to);
    }
}

TEST(SnakingSticky, DownScrollsOneColumnAndStopsAtTheEnd) {
    Grid g;
    g.lay(25, 60, 5, 20, DEFPICKOPTIONS);  // PKSTICK, more than one page: no wrap
    g.at(15, 1);
    g.apply(CCDOWN);
    expectAt(g, {16, 6, 1, 3});
    g.at(25, 11);
    g.apply(CCDOWN);
    expectAt(g, {25, 11, 5, 3});
    g.apply(CCRIGHT);
    expectAt(g, {25, 11, 5, 3});
    g.at(1, 1);
    g.apply(CCUP);
    expectAt(g, {1, 1, 1, 1});
    g.apply(CCLEFT);
    expectAt(g, {1, 1, 1, 1});
    g.at(6, 6);
    g.apply(CCUP);  // above the first shown item: the bottom of the column before it
    expectAt(g, {5, 1, 5, 1});
    g.at(17, 6);
    g.apply(CCLEFT);
    expectAt(g, {12, 6, 2, 2});
    g.at(7, 6);
    g.apply(CCLEFT);  // column 1: the list scrolls back one column
    expectAt(g, {2, 1, 2, 1});
    g.at(12, 1);
    g.apply(CCRIGHT);  // last column: scrolls forward one column
    expectAt(g, {17, 6, 2, 3});
}

TEST(SnakingSticky, RightIntoThePartlyFilledColumnStopsAtTheLastItem) {
    Grid g;
    g.lay(23, 60, 5, 20, DEFPICKOPTIONS);
    g.at(20, 6);  // row 5, column 3 with first 6
    g.apply(CCRIGHT);
    expectAt(g, {23, 11, 3, 3});
    g.at(20, 11);
    g.apply(CCDOWN);  // bottom of column 2: top of column 3
    expectAt(g, {21, 11, 1, 3});
    g.apply(CCEND);
    expectAt(g, {23, 11, 3, 3});
    g.apply(CCHOME);
    expectAt(g, {1, 1, 1, 1});
}

TEST(SnakingSticky, PageKeysWithAndWithoutAlterPageRow) {
    struct Case {
        uint16_t flags, from, first, cmd;
        Where to;
    };
    const uint16_t alter = PKSTICK | PKALTERPAGEROW;
    const Case cases[] = {
        // PgDn without PKALTERPAGEROW: the page turns, the highlight keeps its cell.
        {PKSTICK, 2, 1, CCPAGEDN, {12, 11, 2, 1}},
        {PKSTICK, 12, 11, CCPAGEDN, {25, 11, 5, 3}},  // last page: to its corner
        {PKSTICK, 25, 11, CCPAGEDN, {25, 11, 5, 3}},  // nothing more
        // With it: first to the corner of the page, the second PgDn turns the page.
        {alter, 2, 1, CCPAGEDN, {15, 1, 5, 3}},
        {alter, 15, 1, CCPAGEDN, {25, 11, 5, 3}},
        {alter, 25, 11, CCPAGEDN, {25, 11, 5, 3}},
        // PgUp the same way round.
        {PKSTICK, 17, 11, CCPAGEUP, {7, 1, 2, 2}},
        {PKSTICK, 7, 1, CCPAGEUP, {1, 1, 1, 1}},
        {PKSTICK, 1, 1, CCPAGEUP, {1, 1, 1, 1}},
        {alter, 25, 11, CCPAGEUP, {11, 11, 1, 1}},
        {alter, 11, 11, CCPAGEUP, {1, 1, 1, 1}},
        {alter, 1, 1, CCPAGEUP, {1, 1, 1, 1}},
        {alter, 13, 6, CCPAGEUP, {6, 6, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags " << c.flags << " item " << c.from << " command " << c.cmd);
        Grid g;
        g.lay(25, 60, 5, 20, c.flags);
        g.at(c.from, c.first);
        g.apply(c.cmd);
        expectAt(g, c.to);
    }
}

TEST(SnakingWrapping, ManyPagesWithoutStickWrapAtTheEndsOfTheList) {
    Grid g;
    g.lay(25, 60, 5, 20, 0);
    ASSERT_TRUE(g.pkWrapOn());
    g.at(22, 11);  // row 2 of the last column, last page
    g.apply(CCRIGHT);
    expectAt(g, {3, 1, 3, 1});
    g.apply(CCLEFT);  // and back again
    expectAt(g, {22, 11, 2, 3});
    g.at(25, 11);
    g.apply(CCDOWN);
    expectAt(g, {1, 1, 1, 1});
    g.apply(CCUP);
    expectAt(g, {25, 11, 5, 3});
    // Inside the list the column edges only scroll.
    g.at(6, 6);
    g.apply(CCUP);
    expectAt(g, {5, 1, 5, 1});
    g.at(15, 1);
    g.apply(CCDOWN);
    expectAt(g, {16, 6, 1, 3});
    g.at(1, 1);
    g.apply(CCPAGEUP);
    expectAt(g, {25, 11, 5, 3});
}

TEST(SnakingExitAtEdges, EachEdgeEndsWithItsCommand) {
    struct Case {
        uint16_t from, first, cmd, result;
    };
    const Case cases[] = {
        {1, 1, CCUP, CCEXITATTOP},      {12, 1, CCUP, CCUP},        {25, 11, CCDOWN, CCEXITATBOT},
        {5, 1, CCDOWN, CCDOWN},         {3, 1, CCLEFT, CCEXITLEFT}, {8, 6, CCLEFT, CCLEFT},
        {22, 11, CCRIGHT, CCEXITRIGHT}, {12, 1, CCRIGHT, CCRIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.from << " command " << c.cmd);
        Grid g;
        g.lay(25, 60, 5, 20, PKEXITATEDGES);
        EXPECT_FALSE(g.pkWrapOn());
        g.at(c.from, c.first);
        uint16_t cmd = c.cmd;
        bool ended = g.pkProcessCursorCommand(cmd);
        EXPECT_EQ(ended, c.result != c.cmd);
        EXPECT_EQ(cmd, c.result);
        if (ended) {
            EXPECT_EQ(g.pkChoice, c.from);
        }
    }
}

TEST(SnakingCursor, NoneAndUnknownCommandsLeaveTheHighlight) {
    Grid g;
    g.lay(25, 60, 5, 20, DEFPICKOPTIONS);
    g.at(17, 6);
    for (uint16_t cmd : {CCNONE, CCCHAR, CCSELECT, CCDEL}) {
        uint16_t c = cmd;
        EXPECT_FALSE(g.pkProcessCursorCommand(c));
        EXPECT_EQ(c, cmd);
        expectAt(g, {17, 6, 2, 3});
    }
}

TEST(SnakingProtected, SkippedInBothDirections) {
    Grid g;
    g.protectedItems = {2, 3, 7};
    g.lay(10, 20, 5, 10, DEFPICKOPTIONS);  // one page: 1..5, 6..10
    g.at(1, 1);
    g.apply(CCDOWN);
    EXPECT_EQ(g.pkChoice, 4);
    g.apply(CCUP);
    EXPECT_EQ(g.pkChoice, 1);
    g.at(6, 1);
    g.apply(CCDOWN);
    EXPECT_EQ(g.pkChoice, 8);
    g.apply(CCUP);
    EXPECT_EQ(g.pkChoice, 6);
    g.at(1, 1);
    g.apply(CCRIGHT);  // 6 is free
    EXPECT_EQ(g.pkChoice, 6);
    g.at(4, 1);
    g.apply(CCRIGHT);
    EXPECT_EQ(g.pkChoice, 9);
}

TEST(SnakingProtected, StuckAtAnEndSearchesBack) {
    Grid g;
    g.protectedItems = {25, 24};
    g.lay(25, 60, 5, 20, DEFPICKOPTIONS);  // sticky, many pages
    g.at(23, 11);
    g.apply(CCDOWN);  // 24 and 25 cannot be chosen, and Down cannot go further
    EXPECT_EQ(g.pkChoice, 23);
    EXPECT_EQ(g.pkFirst, 11);
    g.protectedItems = {1, 2};
    g.at(3, 1);
    g.apply(CCUP);
    EXPECT_EQ(g.pkChoice, 3);
    g.apply(CCHOME);  // item 1 is protected: the search goes forward
    EXPECT_EQ(g.pkChoice, 3);
    g.apply(CCEND);
    EXPECT_EQ(g.pkChoice, 25);
}

TEST(SnakingProtected, EveryItemProtectedRestsOnTheFirstCell) {
    Grid g;
    g.protectedItems = {1, 2, 3, 4, 5, 6};
    g.lay(6, 30, 3, 10, DEFPICKOPTIONS);
    expectAt(g, {1, 1, 1, 1});
    for (uint16_t cmd : {CCDOWN, CCUP, CCPAGEDN, CCPAGEUP, CCRIGHT, CCLEFT, CCEND}) {
        g.apply(cmd);
        expectAt(g, {1, 1, 1, 1});
    }
}

TEST(SnakingScrollBars, SliderValuesFollowTheColumnAndRow) {
    Grid g;
    g.lay(25, 60, 5, 20, DEFPICKOPTIONS);
    g.at(17, 6);
    EXPECT_EQ(snakingHorizValue(g), 16);  // top item of the highlighted column
    EXPECT_EQ(snakingVertValue(g), 2);
}

TEST(SnakingScrollBars, ClickOnTheColumnBarMovesToTheMatchingColumn) {
    struct Case {
        uint16_t from, first;
        int32_t value;
        Where to;
    };
    const Case cases[] = {
        {2, 1, 21, {22, 11, 2, 3}},  // far right: last column of the last page
        {2, 1, 8, {7, 6, 2, 1}},     // item 8 lies in the column that starts at 6
        {2, 1, 11, {12, 11, 2, 1}},  {12, 11, 1, {2, 1, 2, 1}},  // back to the start
        {22, 11, 6, {7, 1, 2, 2}},  // value 6 with the highlight in column 3
        {22, 11, 16, {17, 6, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.from << " value " << c.value);
        Grid g;
        g.lay(25, 60, 5, 20, DEFPICKOPTIONS);
        g.at(c.from, c.first);
        snakingScrollToColumn(g, c.value);
        g.pkChoice = static_cast<uint16_t>(g.pkItemAt(g.pkRow, g.pkCol));
        expectAt(g, c.to);
        EXPECT_EQ((g.pkFirst - 1) % g.pkHeight, 0);
    }
}

TEST(SnakingScrollBars, ClickOnTheRowBarMovesToThatRowOfAValidCell) {
    Grid g;
    g.lay(23, 60, 5, 20, DEFPICKOPTIONS);
    g.at(21, 11);
    snakingScrollToRow(g, 2);
    EXPECT_EQ(g.pkRow, 2);
    snakingScrollToRow(g, 5);  // rows 4 and 5 of the last column are empty
    EXPECT_EQ(g.pkRow, 3);
    EXPECT_EQ(g.pkCol, 3);
    snakingScrollToRow(g, 0);
    EXPECT_EQ(g.pkRow, 1);
}

}  // namespace
}  // namespace vellor
