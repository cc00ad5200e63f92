// Construction, layout and drawing of a pick list: window height, item cells, padding and
// highlight, item types, flexible texts, the more header and the scroll-bar sliders.
#include <gtest/gtest.h>

#include "pick_test_support.h"

namespace vellor::testing {
namespace {

// Orientation procedure that sets nothing up; the construction test below passes it to initDeluxe
// and expects ECBADPICKORIENT.
void noOrientation(PickList&) {}

TEST_F(PickTest, MinHeightShrinksTheWindowToTheRowsNeeded) {
    // 7 items of width 20 in a text area 60 wide: 3 columns of 3 rows.
    ASSERT_TRUE(build(7, DEFPICKOPTIONS, WBORDERED | WCLEAR, 20, 70, 10));
    // With 60 text columns and items 20 wide there are 3 columns, and 7 items snake into ceil(7/3)
    // = 3 rows, so the bottom edge moves up from kY2 to kY1 + 2.
    EXPECT_EQ(pick_.wYL, kY1);
    EXPECT_EQ(pick_.wYH, kY1 + 2);
    EXPECT_EQ(pick_.pkCols, 3);
    EXPECT_EQ(pick_.pkItemRows, 3);
    // Construction also hides the cursor, sets WUSERCONTENTS and binds the window to pickCommands
    // under UCPICK, whatever the geometry.
    EXPECT_EQ(pick_.wCursor, CUHIDDEN);
    EXPECT_EQ(pick_.wFlags & WUSERCONTENTS, WUSERCONTENTS);
    EXPECT_EQ(pick_.cwCmdPtr, &pickCommands);
    EXPECT_EQ(pick_.cwUnitCode, UCPICK);
}

TEST_F(PickTest, WithoutMinHeightTheLowerRowsAreFilled) {
    ASSERT_TRUE(build(7, PKSTICK | PKDRAWACTIVE, WBORDERED, 20, 70, 10));
    // The bottom edge stays at kY2 while pkHeight is still the 3 item rows, so rows kY1+3..kY2
    // must be filled with blanks in the text attribute.
    EXPECT_EQ(pick_.wYH, kY2);
    pick_.draw();
    EXPECT_EQ(pick_.pkHeight, 3);
    // Items snake down the columns: column 1 holds 1..3, column 2 holds 4..6 and column 3 only 7,
    // so the first row reads 1, 4, 7.
    EXPECT_EQ(text(kY1, kX1, 60), "Item 01             Item 04             Item 07             ");
    EXPECT_EQ(text(kY1 + 2, kX1 + 40, 20), std::string(20, ' '));  // an empty cell
    for (int row = kY1 + 3; row <= kY2; ++row) {
        EXPECT_EQ(text(row, kX1, 60), std::string(60, ' '));
        EXPECT_EQ(cellAttr(cell(row, kX1)), kText);
        // Column 70 is the right edge given to build, so the filler reaches the last column of the
        // text area.
        EXPECT_EQ(cellAttr(cell(row, 70)), kText);
    }
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), kSel);  // drawn active: item 1 highlighted
    EXPECT_EQ(text(kY2 + 2, kX1, 5), ".....");  // nothing below the frame
}

TEST_F(PickTest, ColumnsRightOfTheLastItemColumnAreFilled) {
    // With the right edge at 44 the text is 34 columns wide; three 10-wide columns fill
    // kX1..kX1+29, and the four columns from kX1+30 to 44 are padding that must be blank in every
    // row.
    ASSERT_TRUE(build(25, PKSTICK, WBORDERED, 10, 44));
    pick_.draw();
    for (int row = kY1; row <= kY2; ++row) {
        EXPECT_EQ(text(row, kX1 + 30, 4), "    ");
        EXPECT_EQ(cellAttr(cell(row, 44)), kText);
    }
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), kText);  // not drawn active: no highlight
}

TEST_F(PickTest, ConstructionWithoutAnOrientationFails) {
    items().names = numberedNames(5);
    EXPECT_FALSE(pick_.initDeluxe(kX1, kY1, kX2, kY2, pickColors(), WBORDERED, 10, 5,
                                  tableItemString, noOrientation, singleChoice, DEFPICKOPTIONS));
    // Failure shows only in the false result and initStatus; the list stays inactive.
    EXPECT_EQ(initStatus, ECBADPICKORIENT);
    EXPECT_FALSE(pick_.isActive());
}

TEST_F(PickTest, ConstructionOffTheScreenFailsAsAWindow) {
    items().names = numberedNames(5);
    // Right edge 81 lies past the screen, so the window layer rejects the coordinates and its own
    // code ECWINCOORDSBAD reaches initStatus.
    EXPECT_FALSE(pick_.initDeluxe(kX1, kY1, 81, kY2, pickColors(), 0, 10, 5, tableItemString,
                                  pickSnaking, singleChoice, DEFPICKOPTIONS));
    EXPECT_EQ(initStatus, ECWINCOORDSBAD);
}

TEST_F(PickTest, LongTextsAreCutAndShortOnesPaddedWithTheHighlight) {
    items().names = {"ABCDEFGHIJKLMN", "AB", "CD"};
    // Right edge kX1+9 with item width 10 leaves exactly one column, so the items sit in rows kY1,
    // kY1+1 and kY1+2.
    ASSERT_TRUE(build(3, DEFPICKOPTIONS, WBORDERED, 10, kX1 + 9));  // one column
    pick_.draw();
    // Item 1, 14 characters long, is cut to its 10-character cell; item 2 is padded with blanks to
    // the same width.
    EXPECT_EQ(text(kY1, kX1, 10), "ABCDEFGHIJ");
    EXPECT_EQ(text(kY1 + 1, kX1, 10), "AB        ");
    // Item 1 is the current choice, and its highlight runs over the whole cell through kX1+9,
    // padding included.
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 9)), kSel);
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1)), kText);
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1 + 9)), kText);
}

TEST_F(PickTest, NoHighlightPadLeavesTheFillerUnhighlighted) {
    items().names = {"AB", "CD"};
    // PKNOHIGHLIGHTPAD limits the highlight to the two characters of AB at kX1 and kX1+1; the
    // padding blanks from kX1+2 take kText.
    ASSERT_TRUE(build(2, DEFPICKOPTIONS | PKNOHIGHLIGHTPAD, WBORDERED, 10, kX1 + 9));
    pick_.draw();
    EXPECT_EQ(text(kY1, kX1, 10), "AB        ");
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), kSel);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 1)), kSel);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 2)), kText);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 9)), kText);
}

TEST_F(PickTest, ItemTypesHaveTheirOwnColours) {
    items().names = numberedNames(6);
    items().alternateItems = {2};
    items().protectedItems = {3};
    ASSERT_TRUE(build(6, DEFPICKOPTIONS, WBORDERED, 10, kX1 + 9));
    // Making the alternate item 2 current before drawing shows its highlighted colour kAltSel;
    // item 1 is then drawn in kText and item 3 in kPro.
    pick_.pkChoice = 2;
    pick_.draw();
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), kText);
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1)), kAltSel);
    EXPECT_EQ(cellAttr(cell(kY1 + 2, kX1)), kPro);
}

TEST_F(PickTest, FlexibleTextsSwitchAttributesAndCountOnlyShownCharacters) {
    // Each \x01 switches the attribute and takes no cell: the 13 shown characters are cut to
    // ABCDEFGHIJ in the 10-column cell, and kX1+10 is one padding blank.
    items().names = {std::string("A\x01") + "BC" + "\x01" + "DEFGHIJKLM", "x"};
    ASSERT_TRUE(build(2, PKSTICK | PKFLEXWRITE, WBORDERED, 10, kX1 + 10));
    // This entry is the attribute that the first \x01 switches to in this drawing, as B and C at
    // kX1+1 and kX1+2 show; the second \x01 returns to kText from D on.
    pick_.pkColors[1][PKNORMAL][0][1] = 0x4F;
    pick_.draw();
    EXPECT_EQ(text(kY1, kX1, 11), "ABCDEFGHIJ ");
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), kText);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 1)), 0x4F);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 2)), 0x4F);
    EXPECT_EQ(cellAttr(cell(kY1, kX1 + 3)), kText);
}

TEST_F(PickTest, MonochromeDisplaysUseTheMonochromeAttributes) {
    items().names = numberedNames(3);
    items().protectedItems = {3};
    ASSERT_TRUE(build(3, DEFPICKOPTIONS, WBORDERED, 10, kX1 + 9));
    // defColorChoice is global and is read when drawing, so it is set before draw and restored at
    // the end of the test.
    defColorChoice = FORCEMONO;
    pick_.draw();
    // pkColorPtr selects the colour set: 0 for the monochrome attributes checked below, 1 after
    // FORCECOLOR.
    EXPECT_EQ(pick_.pkColorPtr, 0);
    EXPECT_EQ(cellAttr(cell(kY1, kX1)), 0x70);      // highlighted
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1)), 0x07);  // normal
    EXPECT_EQ(cellAttr(cell(kY1 + 2, kX1)), 0x01);  // protected
    pick_.erase();
    defColorChoice = FORCECOLOR;
    pick_.draw();
    EXPECT_EQ(pick_.pkColorPtr, 1);
    EXPECT_EQ(cellAttr(cell(kY1 + 1, kX1)), kText);
    // Restore the global default so that later tests draw in their usual colours.
    defColorChoice = USEDEFAULT;
}

// An owner that looks at another item's text while its own is being fetched.
class NestedList : public PickList {
  public:
    // Receives the text of the nested fetch; the test presets it so that the overwrite can be
    // seen.
    std::string inner;
    // Item type written by the nested fetch; it is reset before each fetch so that the PKPROTECTED
    // it receives can be seen.
    PkItemType innerType = PKNORMAL;
    void itemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s) override {
        innerType = PKNORMAL;
        // Asks for another item's text (2 for item 1, otherwise 1) while completeItemString is
        // still busy with this one.
        completeItemString(item == 1 ? 2 : 1, mode, innerType, inner);
        itype = PKNORMAL;
        s = "outer";
    }
};

TEST_F(PickTest, ATextAskedForWhileAnotherIsFetchedComesBackEmptyAndProtected) {
    NestedList list;
    ASSERT_TRUE(
        list.initAbstract(kX1, kY1, kX2, kY2, pickColors(), 0, 10, 2, pickSnaking, singleChoice));
    list.inner = "unchanged";
    PkItemType itype = PKNORMAL;
    std::string s;
    list.completeItemString(1, PKDISPLAY, itype, s);
    EXPECT_EQ(s, "outer");
    // The nested call returned an empty text and PKPROTECTED instead of running itemString again,
    // and the outer text still came back.
    EXPECT_EQ(list.inner, "");
    EXPECT_EQ(list.innerType, PKPROTECTED);
    // The busy flag PKITEMSTRACTIVE is cleared again once the outer fetch returns.
    EXPECT_EQ(list.pkSecFlags & PKITEMSTRACTIVE, 0);
    // The list lives on the stack here, not in the fixture, so the test releases it itself.
    list.done();
}

TEST(PickAbstractDeathTest, AnItemTextThatWasNeverSuppliedStopsTheProgram) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // A PickList built by initAbstract without an item procedure has only the base itemString,
    // which ends the program with a message matching abstract method.
    EXPECT_DEATH(
        {
            PickList list;
            if (list.initAbstract(11, 6, 40, 10, pickColors(), 0, 10, 2, pickSnaking,
                                  singleChoice)) {
                PkItemType itype = PKNORMAL;
                std::string s;
                list.itemString(1, PKDISPLAY, itype, s);
            }
        },
        "abstract method");
}

TEST_F(PickTest, SelectedItemsCarryTheirMarkers) {
    items().names = {"one", "two"};
    ASSERT_TRUE(build(2, DEFPICKOPTIONS, WBORDERED, 10, kX1 + 9));
    // The markers enclose a selected item's text; an unselected item gets a blank where the left
    // marker would be, as the leading space of " one" shows.
    pick_.pkLeftSel = "<";
    pick_.pkRightSel = ">";
    // A selection set covering both items must exist before selectItem can mark item 2.
    ASSERT_TRUE(pick_.allocateSelectSet(2));
    pick_.selectItem(2);
    pick_.draw();
    EXPECT_EQ(text(kY1, kX1, 10), " one      ");
    EXPECT_EQ(text(kY1 + 1, kX1, 10), "<two>     ");
    pick_.deselectItem(2);
    EXPECT_FALSE(pick_.isSelected(2));
}

TEST_F(PickTest, SelectionSetThatCannotBeAllocatedIsAFatalError) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    pick_.pkFlags |= PKMULTICHOICE;  // singleChoice turned it off
    pick_.cwErrorProc = recordError;
    // Every allocation now fails, so process cannot create the selection set that multiple choice
    // needs; nullopt lifts the limit again.
    setAllocationsAllowed(0);
    pick_.process();
    setAllocationsAllowed(std::nullopt);
    ASSERT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(reportedErrors()[0].code, ECOUTOFMEMORY);
    EXPECT_EQ(reportedErrors()[0].msg, "Insufficient memory");
    EXPECT_EQ(pick_.getLastCommand(), CCERROR);
    // The error ends processing before any step is recorded.
    EXPECT_TRUE(steps().empty());
}

// The frame row that carries the more header and where its 19 characters start.
constexpr int kHeaderRow = kY1 - 1;
// kX2 + 1 - 19 puts the last of the 19 characters on kX2: with kX2 = 40 they occupy columns
// 22..40.
constexpr int kHeaderCol = kX2 + 1 - 19;
// Positions count from 1 in the 19-character text: Page Up is at 2..8, / at 9 and Page Down at
// 10..18; kDownOnly blanks positions 1..9, and kUpOnly blanks 9..19.
const std::string kDownOnly = std::string(9, ' ') + "Page Down ";
const std::string kUpOnly = " Page Up" + std::string(11, ' ');
const std::string kBoth = " Page Up/Page Down ";

TEST_F(PickTest, MoreHeaderFollowsTheFirstShownColumn) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    // The positions 2, 10 and 9 locate Page Up, Page Down and the separator in that text; a result
    // of 0 means success.
    ASSERT_EQ(pkInitMoreRec(pick_.pkMoreRec, pick_.wFrame, " Page Up/Page Down ", HETR, "Page Up",
                            "Page Down", "/", 2, 10, 9, ' '),
              0);
    EXPECT_EQ(pick_.pkMoreRec.hdrNum, 0);
    pick_.pkChoice = 15;
    // Item 15 starts with column 1 first, Down scrolls one column, End shows the last columns and
    // Home returns, so the header shows only the directions that still hold columns.
    run({KEY_DOWN, KEY_END, KEY_HOME, KEY_ENTER});
    ASSERT_EQ(steps().size(), 4u);
    EXPECT_EQ(text(steps()[0], kHeaderRow, kHeaderCol, 19), kDownOnly);
    EXPECT_EQ(text(steps()[1], kHeaderRow, kHeaderCol, 19), " Page Up/Page Down ");
    EXPECT_EQ(text(steps()[2], kHeaderRow, kHeaderCol, 19), kUpOnly);
    EXPECT_EQ(text(steps()[3], kHeaderRow, kHeaderCol, 19), kDownOnly);
    EXPECT_EQ(cellAttr(cell(kHeaderRow, kHeaderCol + 10)), 0x30);
}

TEST_F(PickTest, MoreHeaderIsEmptiedWhenProcessingEndsInactive) {
    ASSERT_TRUE(build(25, PKSTICK));
    ASSERT_EQ(pkInitMoreRec(pick_.pkMoreRec, pick_.wFrame, " Page Up/Page Down ", HETR, "Page Up",
                            "Page Down", "/", 2, 10, 9, ' '),
              0);
    run({KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(text(steps()[0], kHeaderRow, kHeaderCol, 19), kDownOnly);
    // Not drawn active: the header is emptied when processing ends and the border shows again.
    const char border = static_cast<char>(cellChar(cell(kHeaderRow, kX1)));
    EXPECT_EQ(text(kHeaderRow, kHeaderCol, 19), std::string(19, border));
}

TEST_F(PickTest, MoreHeaderPartsMustLieInsideTheText) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    struct Case {
        uint8_t up, dn, sep;
        uint16_t result;
    };
    // A part of length L at position p fits when p >= 1 and p + L - 1 <= 19: Page Down (9) at 11
    // ends on 19 but at 12 on 20, / fits at 19 but not at 20, Page Up (7) at 13 ends on 19, and
    // position 0 gives 18501.
    const Case cases[] = {
        {0, 10, 9, 18501}, {2, 11, 9, 0},      {2, 12, 9, 18501},
        {2, 10, 19, 0},    {2, 10, 20, 18501}, {13, 10, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.up) << " " << int(c.dn) << " " << int(c.sep));
        EXPECT_EQ(pkInitMoreRec(pick_.pkMoreRec, pick_.wFrame, " Page Up/Page Down ", HETR,
                                "Page Up", "Page Down", "/", c.up, c.dn, c.sep, ' '),
                  c.result);
        // A failed set-up leaves hdrNum at 255; a successful one points it at a header.
        EXPECT_EQ(pick_.pkMoreRec.hdrNum == 255, c.result != 0);
    }
    // An empty part needs no position.
    EXPECT_EQ(pkInitMoreRec(pick_.pkMoreRec, pick_.wFrame, "abc", HETR, "", "c", "", 0, 3, 0, ' '),
              0);
    // Each set-up added a header; the ones given up are disabled.
    const uint8_t last = pick_.wFrame.getLastHeaderIndex();
    // hdrNum ends at the last header index, while header 0 from the first case is disabled.
    EXPECT_EQ(pick_.pkMoreRec.hdrNum, last);
    EXPECT_TRUE(pick_.wFrame.frFindHeader(0)->disabled());
    EXPECT_FALSE(pick_.wFrame.frFindHeader(last)->disabled());
}

TEST_F(PickTest, MoreHeaderWithoutMemoryReportsIt) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    // Allocations are refused for this call only; nullopt lifts the limit before the checks.
    setAllocationsAllowed(0);
    EXPECT_EQ(pkInitMoreRec(pick_.pkMoreRec, pick_.wFrame, " Page Up/Page Down ", HETR, "Page Up",
                            "Page Down", "/", 2, 10, 9, ' '),
              10008);
    setAllocationsAllowed(std::nullopt);
    EXPECT_EQ(pick_.pkMoreRec.hdrNum, 255);
}

TEST_F(PickTest, SlidersFollowTheFirstShownColumnAndTheRow) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    addBars();
    // Bottom bar: arrows at columns 11 and 40, slots 12..39, values 1..21.
    // Right bar: arrows at rows 6 and 10, slots 7..9, values 1..5.
    const int barRow = kY2 + 1, barCol = kX2 + 1;
    // Finds the slider on the bottom bar of a recorded screen; screens are row-major with 1-based
    // coordinates, hence (row - 1) * screenWidth + col - 1.
    auto sliderColumn = [&](const Step& s) {
        for (int col = 12; col <= 39; ++col)
            if (cellChar(s.screen[(barRow - 1) * screenWidth + col - 1]) == kSlider) return col;
        return 0;
    };
    auto sliderRow = [&](const Step& s) {
        for (int row = 7; row <= 9; ++row)
            if (cellChar(s.screen[(row - 1) * screenWidth + barCol - 1]) == kSlider) return row;
        return 0;
    };
    pick_.pkChoice = 15;
    run({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_END, KEY_HOME, KEY_ENTER});
    ASSERT_EQ(steps().size(), 6u);
    // The column value is the item at the top of the current column, 1..21 spread over 28 slots,
    // so value v sits at 12 + (v - 1) * 27 / 20: value 11 gives 12 + 270/20 = 25.
    EXPECT_EQ(sliderColumn(steps()[0]), 12 + 10 * 27 / 20);  // value 11: column 3, first 1
    // Item 15 is on row 5, the last value of 1..5, so the row slider sits on the last slot, 9.
    EXPECT_EQ(sliderRow(steps()[0]), 9);
    // Down from 15 scrolls one column: item 16 in row 1 makes the column value 16, giving 12 +
    // 405/20 = 32, and puts the row slider back on 7.
    EXPECT_EQ(sliderColumn(steps()[1]), 12 + 15 * 27 / 20);  // value 16: first 6, column 3
    EXPECT_EQ(sliderRow(steps()[1]), 7);
    // After the third Down the choice is 18 on row 3, which maps to 7 + 2 * 2 / 4 = 8.
    EXPECT_EQ(sliderRow(steps()[3]), 8);      // row 3
    EXPECT_EQ(sliderColumn(steps()[4]), 39);  // value 21: the end
    EXPECT_EQ(sliderColumn(steps()[5]), 12);
    EXPECT_EQ(sliderRow(steps()[5]), 7);
    // The bar ranges run from 1 to 21, the top item of the last column, and the rows from 1 to 5.
    ScrollBar* bottom = pick_.wFrame.scrollBar(FRBB);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->sbMinUser, 1);
    EXPECT_EQ(bottom->sbMaxUser, 21);
    EXPECT_EQ(pick_.wFrame.scrollBar(FRRR)->sbMaxUser, 5);
}

}  // namespace
}  // namespace vellor::testing
