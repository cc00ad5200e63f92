// Key sequences through a running pick list: the highlighted cell, pkChoice, pkFirst and every
// drawn grid cell after each command, and how processing ends.
#include <gtest/gtest.h>

#include "pick_test_support.h"

namespace vellor::testing {
namespace {

TEST_F(PickTest, OnePageWrapsDownUpAndLeft) {
    ASSERT_TRUE(build(13, DEFPICKOPTIONS));  // 1..5, 6..10, 11..13 on one page
    // Item 13 is row 3 of column 3, the last item on the only page.
    pick_.pkChoice = 13;
    run({KEY_DOWN, KEY_UP, KEY_HOME, KEY_DOWN, KEY_DOWN, KEY_LEFT, KEY_ENTER});
    ASSERT_EQ(steps().size(), 7u);
    // expectAt takes the choice, pkFirst, the grid row and the grid column of the highlight.
    expectAt(steps()[0], 13, 1, 3, 3);
    expectAt(steps()[1], 1, 1, 1, 1);   // Down on the last item: the first
    expectAt(steps()[2], 13, 1, 3, 3);  // Up on the first: the last
    expectAt(steps()[4], 2, 1, 2, 1);
    expectAt(steps()[5], 3, 1, 3, 1);
    expectAt(steps()[6], 12, 1, 2, 3);  // Left from column 1, row 3: last item of row 2
    // expectPage checks every drawn grid cell of the step.
    for (const Step& s : steps()) expectPage(s);
    EXPECT_EQ(pick_.getLastCommand(), CCSELECT);
    EXPECT_EQ(pick_.getLastChoice(), 12);
    // The cursor sits at the start of the highlighted cell (hidden, as a pick list keeps it).
    int x = 0, y = 0;
    // wWhereXY reports window-relative coordinates: item 12 in column 3 starts at 1 + 2 * 10 = 21,
    // on row 2.
    pick_.wWhereXY(x, y);
    EXPECT_EQ(x, 21);
    EXPECT_EQ(y, 2);
}

TEST_F(PickTest, StickyListScrollsOneColumnAndStopsAtTheEnd) {
    // Two columns of padding at the right: the cheap scroll must leave them alone.
    ASSERT_TRUE(build(25, DEFPICKOPTIONS, WBORDERED | WCLEAR, 10, kX2 + 2));
    EXPECT_EQ(pick_.pkItemWidth, 10);
    // Item 15 is row 5 of column 3 on the first page, which starts at first 1.
    pick_.pkChoice = 15;
    run({KEY_DOWN, KEY_DOWN, KEY_UP, KEY_UP, KEY_END, KEY_DOWN, KEY_RIGHT, KEY_ENTER});
    ASSERT_EQ(steps().size(), 8u);
    expectAt(steps()[0], 15, 1, 5, 3);
    expectAt(steps()[1], 16, 6, 1, 3);  // one column further, row 1 of the last column
    expectAt(steps()[2], 17, 6, 2, 3);
    expectAt(steps()[3], 16, 6, 1, 3);
    // Up from row 1 returns to item 15 at the bottom of the previous column; that column is still
    // on screen as column 2, so nothing scrolls.
    expectAt(steps()[4], 15, 6, 5, 2);
    expectAt(steps()[5], 25, 11, 5, 3);
    expectAt(steps()[6], 25, 11, 5, 3);  // at the end of the list nothing happens
    expectAt(steps()[7], 25, 11, 5, 3);
    for (const Step& s : steps()) {
        expectPage(s);
        // The two padding columns kX2+1 and kX2+2 stay blank after every scroll.
        for (int row = kY1; row <= kY2; ++row) EXPECT_EQ(text(s, row, kX2 + 1, 2), "  ");
    }
    EXPECT_EQ(cellAttr(cell(kY1, kX2 + 1)), kText);
}

TEST_F(PickTest, ScrollingBackOneColumnRedrawsCheaplyAndCorrectly) {
    ASSERT_TRUE(build(23, DEFPICKOPTIONS));
    // Columns hold 5 items each, so item 23 is row 3 of column 5, shown in screen column 3 with
    // first 11.
    pick_.pkChoice = 23;
    run({KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_UP, KEY_ESC});
    ASSERT_EQ(steps().size(), 5u);
    expectAt(steps()[0], 23, 11, 3, 3);
    // Left keeps the row: 18 and 13 lie on row 3 and slide to screen columns 2 and 1 without a
    // scroll.
    expectAt(steps()[1], 18, 11, 3, 2);
    expectAt(steps()[2], 13, 11, 3, 1);
    expectAt(steps()[3], 8, 6, 3, 1);  // column 1: back one column
    expectAt(steps()[4], 7, 6, 2, 1);
    for (const Step& s : steps()) expectPage(s);
    EXPECT_EQ(pick_.getLastCommand(), CCQUIT);
}

TEST_F(PickTest, PageKeysWithoutAlterPageRowKeepTheCell) {
    ASSERT_TRUE(build(25, PKSTICK | PKDRAWACTIVE));
    pick_.pkChoice = 2;
    run({KEY_PGDN, KEY_PGDN, KEY_PGUP, KEY_PGUP, KEY_END, KEY_HOME, KEY_ENTER});
    ASSERT_EQ(steps().size(), 7u);
    // The page turns to first 11, and the same cell, row 2 of column 1, now holds item 12.
    expectAt(steps()[1], 12, 11, 2, 1);
    expectAt(steps()[2], 25, 11, 5, 3);  // last page: to its corner
    // The second PgDn, already on the last page, went to its corner; PgUp now keeps row 5 and
    // column 3, which hold item 15 on the first page.
    expectAt(steps()[3], 15, 1, 5, 3);
    expectAt(steps()[4], 1, 1, 1, 1);
    expectAt(steps()[5], 25, 11, 5, 3);
    expectAt(steps()[6], 1, 1, 1, 1);
    for (const Step& s : steps()) expectPage(s);
}

TEST_F(PickTest, PageKeysWithAlterPageRowGoToTheCornerFirst) {
    ASSERT_TRUE(build(25, PKSTICK | PKALTERPAGEROW | PKDRAWACTIVE));
    pick_.pkChoice = 2;
    run({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_ENTER});
    ASSERT_EQ(steps().size(), 7u);
    // With PKALTERPAGEROW the first page key only moves to the far corner of the page, and the
    // next key turns the page and lands on the matching corner.
    expectAt(steps()[1], 15, 1, 5, 3);   // bottom-right of the page
    expectAt(steps()[2], 25, 11, 5, 3);  // the second PgDn turns the page
    expectAt(steps()[3], 25, 11, 5, 3);
    // PgUp from the last page's corner first goes to its top-left item 11, and only the next PgUp
    // turns back to item 1.
    expectAt(steps()[4], 11, 11, 1, 1);
    expectAt(steps()[5], 1, 1, 1, 1);
    expectAt(steps()[6], 1, 1, 1, 1);
    for (const Step& s : steps()) expectPage(s);
}

TEST_F(PickTest, ExitAtEdgesEndsWithTheEdgeCommand) {
    struct Case {
        uint16_t start, key, ending;
    };
    const Case cases[] = {
        {1, KEY_UP, CCEXITATTOP},
        {3, KEY_LEFT, CCEXITLEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << c.key);
        // Each case rebuilds the list, so the previous list is released and its recorded steps are
        // cleared.
        pick_.done();
        steps().clear();
        ASSERT_TRUE(build(25, PKEXITATEDGES | PKDRAWACTIVE));
        pick_.pkChoice = c.start;
        run({c.key});
        EXPECT_EQ(pick_.getLastCommand(), c.ending);
        EXPECT_EQ(pick_.getLastChoice(), c.start);
    }
    pick_.done();
    steps().clear();
    ASSERT_TRUE(build(25, PKEXITATEDGES | PKDRAWACTIVE));
    // Item 25 is the last item, so Down meets the bottom edge.
    pick_.pkChoice = 25;
    run({KEY_DOWN});
    EXPECT_EQ(pick_.getLastCommand(), CCEXITATBOT);
}

TEST_F(PickTest, ProtectedItemsAreSkippedBothWaysAndShownAsProtected) {
    items().names = numberedNames(13);
    items().protectedItems = {2, 3, 7};
    items().alternateItems = {4};
    ASSERT_TRUE(build(13, DEFPICKOPTIONS));
    // From item 1, Down skips the protected 2 and 3 but stops on the alternate item 4, and Right
    // from 4 (row 4, column 1) lands on 9.
    run({KEY_DOWN, KEY_DOWN, KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_UP, KEY_ENTER});
    ASSERT_EQ(steps().size(), 7u);
    EXPECT_EQ(steps()[1].choice, 4);  // 2 and 3 skipped
    EXPECT_EQ(steps()[2].choice, 5);
    EXPECT_EQ(steps()[3].choice, 4);
    EXPECT_EQ(steps()[4].choice, 9);
    EXPECT_EQ(steps()[5].choice, 10);
    EXPECT_EQ(steps()[6].choice, 9);
    for (const Step& s : steps()) expectPage(s);
    EXPECT_EQ(pick_.getLastChoice(), 9);
}

TEST_F(PickTest, AProtectedStartingChoiceGivesWayToTheNextItem) {
    items().names = numberedNames(10);
    items().protectedItems = {1, 2};
    ASSERT_TRUE(build(10, DEFPICKOPTIONS));
    run({KEY_HOME, KEY_ENTER});
    // The protected items 1 and 2 are passed over both at the start and by Home, which lands on 3.
    EXPECT_EQ(steps()[0].choice, 3);
    EXPECT_EQ(steps()[1].choice, 3);
    EXPECT_EQ(pick_.getLastChoice(), 3);
}

TEST_F(PickTest, NoItemsReportsAndReturns) {
    ASSERT_TRUE(build(0, DEFPICKOPTIONS));
    pick_.cwErrorProc = recordError;
    pick_.process();
    ASSERT_EQ(reportedErrors().size(), 1u);
    // With 0 items, process reports 28200 through cwErrorProc instead of running the list.
    EXPECT_EQ(reportedErrors()[0].code, 28200);
    EXPECT_EQ(reportedErrors()[0].msg, "No items to pick");
    EXPECT_EQ(reportedErrors()[0].unitCode, UCPICK);
    EXPECT_EQ(pick_.getLastCommand(), CCERROR);
    EXPECT_EQ(pick_.cwGetLastError(), 0);  // a warning does not stay pending
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(text(kY1, kX1, 30), std::string(30, ' '));  // the text area is cleared
    EXPECT_EQ(pick_.pkSecFlags & PKPICKACTIVE, 0);
}

TEST_F(PickTest, NoItemsRingsTheBellWithTheDefaultErrorProcedure) {
    ASSERT_TRUE(build(0, DEFPICKOPTIONS));
    pick_.process();
    // Without recordError the default error procedure rings the bell once.
    EXPECT_EQ(console_.bells(), 1);
    EXPECT_EQ(pick_.getLastCommand(), CCERROR);
}

TEST_F(PickTest, CharactersDeleteInsertAndBlockCommandsDoNothing) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    pick_.pkChoice = 7;
    run({KEY_A, KEY_DEL, KEY_INS, KEY_CTRL_K, KEY_CTRL_B, KEY_CTRL_K, KEY_CTRL_K, KEY_F7, KEY_F8,
         KEY_SPACE, KEY_PLUS, KEY_MINUS, KEY_CTRL_J, KEY_CTRL_K, KEY_CTRL_H, KEY_ENTER});
    // Ctrl-K combines with the key after it into one command, so the 16 keys make 13 commands,
    // each recorded with item 7 and an unchanged screen.
    ASSERT_EQ(steps().size(), 13u);
    for (const Step& s : steps()) {
        expectAt(s, 7, 1, 2, 2);
        EXPECT_EQ(s.screen, steps()[0].screen);
    }
    EXPECT_EQ(pick_.getLastCommand(), CCSELECT);
    EXPECT_EQ(pick_.getLastChoice(), 7);
}

TEST_F(PickTest, HelpAsksWithTheWindowHelpIndexAndGoesOn) {
    ASSERT_TRUE(build(25, PKSTICK));
    pickCommands.cpGetHelpProc = recordHelp;
    pick_.wHelpIndex = 77;
    pick_.pkChoice = 9;
    run({KEY_F1, KEY_DOWN, KEY_ENTER});
    ASSERT_EQ(helpRequests().size(), 1u);
    EXPECT_EQ(helpRequests()[0].unitCode, UCPICK);
    EXPECT_EQ(helpRequests()[0].helpIndex, 77);
    EXPECT_TRUE(helpRequests()[0].drawActiveDuringHelp);  // the list keeps its highlight meanwhile
    // PKDRAWACTIVE is present while help runs but not afterwards, because this list was built with
    // PKSTICK alone.
    EXPECT_EQ(pick_.pkFlags & PKDRAWACTIVE, 0);
    EXPECT_EQ(pick_.getLastChoice(), 10);
}

TEST_F(PickTest, HelpWithUseItemForTopicPassesTheCurrentItem) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS | PKUSEITEMFORTOPIC));
    pickCommands.cpGetHelpProc = recordHelp;
    pick_.wHelpIndex = 77;
    pick_.pkChoice = 9;
    run({KEY_F1, KEY_ESC});
    ASSERT_EQ(helpRequests().size(), 1u);
    // PKUSEITEMFORTOPIC sends the current item 9 instead of wHelpIndex 77.
    EXPECT_EQ(helpRequests()[0].helpIndex, 9);
    EXPECT_NE(pick_.pkFlags & PKDRAWACTIVE, 0);  // it was set before and stays
}

TEST_F(PickTest, OwnerCommandsAndTheExitSetEndProcessing) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    pickCommands.addCommand(CCUSER0, 1, KEY_F2, 0);
    pickCommands.addCommand(CCNESTED, 1, KEY_F3, 0);
    ASSERT_EQ(pickCommands.getLastError(), 0);
    run({KEY_F3, KEY_DOWN, KEY_F2});  // no exit set: F3 does nothing
    // CCUSER0 ends processing at once, after Down had moved from item 1 to 2; F3's command is
    // ignored because it is not yet in the exit set.
    EXPECT_EQ(pick_.getLastCommand(), CCUSER0);
    EXPECT_EQ(pick_.getLastChoice(), 2);
    ByteSet exits;
    exits.set(CCNESTED);
    pick_.setExitCommands(exits);
    run({KEY_F3});
    // Once CCNESTED is in the exit set, F3 ends processing with it.
    EXPECT_EQ(pick_.getLastCommand(), CCNESTED);
}

TEST_F(PickTest, WithoutDrawActiveTheHighlightGoesWhenProcessingEnds) {
    ASSERT_TRUE(build(25, PKSTICK | PKSETDEFAULT));
    pick_.pkChoice = 7;
    run({KEY_ENTER});
    // Item 7, at row 2 of column 2, is drawn back in kText after Enter because PKDRAWACTIVE is not
    // set.
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1 + 10)), kText);
    EXPECT_EQ(text(kY1 + 1, kX1 + 10, 10), "Item 07   ");
    // Processing again starts from the same item.
    steps().clear();
    run({KEY_ENTER});
    EXPECT_EQ(steps()[0].choice, 7);
    // PKSETDEFAULT stores the last choice in pkInitChoice, so the next process starts from it.
    EXPECT_EQ(pick_.pkInitChoice, 7);
}

TEST_F(PickTest, NotWrappingListStillScrollsOnTheRowEnds) {
    ASSERT_TRUE(build(25, 0));  // no PKSTICK: wraps although there are several pages
    // Item 22 is row 2 of the last column, shown in screen column 3 with first 11.
    pick_.pkChoice = 22;
    run({KEY_RIGHT, KEY_LEFT, KEY_ENTER});
    expectAt(steps()[0], 22, 11, 2, 3);
    // Right on the last column wraps to row 3 of column 1, item 3, scrolling back to first 1; Left
    // from there wraps back to 22.
    expectAt(steps()[1], 3, 1, 3, 1);
    expectAt(steps()[2], 22, 11, 2, 3);
    for (const Step& s : steps()) expectPage(s);
}

}  // namespace
}  // namespace vellor::testing
