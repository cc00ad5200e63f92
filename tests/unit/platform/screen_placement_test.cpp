/*
 * Checks how the fixed screen of kPlacedWidth by kPlacedHeight cells is placed on a terminal of
 * another size. It covers which cells count as showing nothing, whether the screen fits and where
 * its origin stands, and how terminal cells map back to 1-based screen columns and rows.
 * blankScreen gives each test spaces in attribute 0x07, which count as showing nothing, so only
 * the cells a test draws can move the placement.
 */
#include "platform/screen_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellor {
namespace {

constexpr int kCells = kPlacedWidth * kPlacedHeight;

std::vector<CellWord> blankScreen() {
    return std::vector<CellWord>(kCells, makeCell(' ', 0x07));
}

TEST(ScreenPlacement, CellsThatShowNothing) {
    struct Case {
        CellWord cell;
        bool nothing;
    };
    // A space, a zero or a 0xFF character shows nothing while the background is black, even with
    // the intensity or blink bit set. Any other character, a coloured background, or 0x01
    // (underlined on mono) shows something.
    const Case cases[] = {
        {makeCell(' ', 0x07), true},   {makeCell(0, 0x07), true},    {makeCell(0xFF, 0x0F), true},
        {makeCell(' ', 0x00), true},   {makeCell(' ', 0x87), true},  {makeCell('x', 0x07), false},
        {makeCell(0xCD, 0x1E), false}, {makeCell(' ', 0x17), false},  // a blue background
        {makeCell(' ', 0x70), false},  {makeCell(' ', 0x01), false},  // underlined on mono
        {makeCell(0xB1, 0x08), false},                                // the shadow's shade
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellShowsNothing(c.cell), c.nothing) << "cell " << std::hex << c.cell;
}

TEST(ScreenPlacement, SizesAndWhereTheScreenStands) {
    auto screen = blankScreen();
    struct Case {
        int cols, rows;
        bool fits;
        int originX, originY;
    };
    // The origin centres the screen, rounding down: 120x40 gives (120-80)/2 = 20 and (40-25)/2 =
    // 7, and 81x26 gives 0,0. One row short still fits, but 79 columns or 23 rows do not.
    const Case cases[] = {
        {80, 25, true, 0, 0},  {120, 40, true, 20, 7}, {81, 26, true, 0, 0},
        {80, 24, true, 0, 0},  {100, 24, true, 10, 0}, {79, 24, false, 0, 0},
        {80, 23, false, 0, 0}, {0, 0, false, 0, 0},    {200, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        ScreenPlacement p = placeScreen(c.cols, c.rows, screen.data());
        EXPECT_EQ(p.fits, c.fits) << c.cols << "x" << c.rows;
        if (!c.fits) continue;
        EXPECT_EQ(p.originX, c.originX) << c.cols << "x" << c.rows;
        EXPECT_EQ(p.originY, c.originY) << c.cols << "x" << c.rows;
    }
}

// In 24 rows the last row is shown, the first left out, exactly while the last shows anything.
TEST(ScreenPlacement, ShortTerminalShowsTheLastRowWhileSomethingIsDrawnThere) {
    auto screen = blankScreen();
    screen[0] = makeCell('C', 0x07);  // the prompt in the first row does not matter
    EXPECT_EQ(placeScreen(80, 24, screen.data()).originY, 0);
    for (int col : {0, 39, 79}) {
        auto drawn = screen;
        // Row 25 starts at index 24 * kPlacedWidth. One drawn cell there moves the origin to -1,
        // so terminal row 0 shows screen row 2.
        drawn[24 * kPlacedWidth + col] = makeCell(0xCD, 0x1E);
        EXPECT_EQ(placeScreen(80, 24, drawn.data()).originY, -1) << "column " << col + 1;
        EXPECT_EQ(placeScreen(80, 25, drawn.data()).originY, 0) << "25 rows show them all";
    }
    auto row24 = screen;
    row24[23 * kPlacedWidth] = makeCell('x', 0x07);
    EXPECT_EQ(placeScreen(80, 24, row24.data()).originY, 0) << "row 24 is shown either way";
    EXPECT_EQ(placeScreen(80, 24, nullptr).originY, 0) << "before the first frame";
}

TEST(ScreenPlacement, TerminalCellsMapToScreenCellsEitherWay) {
    struct Case {
        ScreenPlacement p;
        int termX, termY;
        bool inside;
        int col, row;
    };
    // Both ways col = termX - originX + 1 and row = termY - originY + 1, filled in even when
    // outside: origin 10,-1 and cell 9,5 give column 0, row 7 and false.
    const Case cases[] = {
        {{true, 0, 0}, 0, 0, true, 1, 1},      {{true, 0, 0}, 79, 23, true, 80, 24},
        {{true, 0, -1}, 0, 0, true, 1, 2},     {{true, 0, -1}, 79, 23, true, 80, 25},
        {{true, 10, -1}, 9, 5, false, 0, 7},   {{true, 20, 7}, 20, 7, true, 1, 1},
        {{true, 20, 7}, 99, 31, true, 80, 25}, {{true, 20, 7}, 100, 31, false, 81, 25},
        {{false, 0, 0}, 0, 0, false, 1, 1},
    };
    for (const Case& c : cases) {
        int col = 0, row = 0;
        EXPECT_EQ(terminalToScreen(c.p, c.termX, c.termY, col, row), c.inside)
            << c.termX << "," << c.termY << " origin " << c.p.originX << "," << c.p.originY;
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    }
}

}  // namespace
}  // namespace vellor
