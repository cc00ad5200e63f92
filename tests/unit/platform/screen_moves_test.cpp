// The screen layer tells the console which rectangles moved: row parts copied within the
// physical screen (or the composition on its way there), gathered into scrolls.
#include <array>
#include <vector>

#include "platform_fixture.h"

namespace vellor {
namespace {

using ScreenMovesTest = PlatformTest;

// Scrolls rows top..bottom of columns left..right by n, as a window scrolls its text area:
// row by row, then the rows left are filled.
void scrollRect(int left, int top, int right, int bottom, int n) {
    const auto width = static_cast<size_t>(right - left + 1);
    if (n > 0) {
        for (int row = top; row <= bottom - n; ++row)
            moveScreen(cellAt(row + n, left), cellAt(row, left), width);
        for (int row = bottom - n + 1; row <= bottom; ++row)
            fastFill(right - left + 1, ' ', row, left, 0x1E);
    } else {
        for (int row = bottom; row >= top - n; --row)
            moveScreen(cellAt(row + n, left), cellAt(row, left), width);
        for (int row = top; row < top - n; ++row) fastFill(right - left + 1, ' ', row, left, 0x1E);
    }
}

TEST_F(ScreenMovesTest, ScrollsAreGatheredIntoRectanglesInOrder) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 5>> scrolls;  // left, top, right, bottom, n
        std::vector<ScreenMove> want;
    };
    const Case cases[] = {
        {"one line up", {{8, 3, 71, 21, 1}}, {{8, 71, 3, 21, 1}}},
        {"one line down", {{8, 3, 71, 21, -1}}, {{8, 71, 3, 21, -1}}},
        {"three lines at once", {{8, 3, 71, 21, 3}}, {{8, 71, 3, 21, 3}}},
        {"the same scroll twice is one of two",
         {{8, 3, 71, 21, 1}, {8, 3, 71, 21, 1}},
         {{8, 71, 3, 21, 2}}},
        {"up then down stay apart",
         {{8, 3, 71, 21, 1}, {8, 3, 71, 21, -1}},
         {{8, 71, 3, 21, 1}, {8, 71, 3, 21, -1}}},
        {"two windows",
         {{2, 2, 30, 10, 1}, {40, 12, 79, 24, -2}},
         {{2, 30, 2, 10, 1}, {40, 79, 12, 24, -2}}},
        {"whole rows", {{1, 1, 80, 25, 1}}, {{1, 80, 1, 25, 1}}},
    };
    for (const Case& c : cases) {
        dropScreenMoves();
        for (const auto& s : c.scrolls) scrollRect(s[0], s[1], s[2], s[3], s[4]);
        EXPECT_EQ(takeScreenMoves(), c.want) << c.what;
        EXPECT_TRUE(takeScreenMoves().empty()) << c.what << ": taken once";
    }
}

TEST_F(ScreenMovesTest, CopiesThatAreNotRowMovesAreNotMoves) {
    std::vector<CellWord> buffer(80 * 25, makeCell('x', 0x07));
    // Into the screen from elsewhere (a saved window coming back), within one row sideways,
    // across a row's end, and out of the screen.
    moveScreen(buffer.data(), cellAt(3, 1), 80 * 5);
    moveScreen(cellAt(4, 10), cellAt(4, 12), 20);
    moveScreen(cellAt(5, 70), cellAt(6, 70), 20);
    moveScreen(cellAt(7, 1), buffer.data(), 160);
    EXPECT_TRUE(takeScreenMoves().empty());
}

TEST_F(ScreenMovesTest, TooManyMovesGiveNone) {
    for (int i = 0; i < 20; ++i) scrollRect(1 + i, 2, 30 + i, 10, i % 2 ? 1 : -1);
    EXPECT_TRUE(takeScreenMoves().empty());
    scrollRect(8, 3, 71, 21, 1);
    EXPECT_EQ(takeScreenMoves(), (std::vector<ScreenMove>{{8, 71, 3, 21, 1}}))
        << "noted again once taken";
}

TEST_F(ScreenMovesTest, MovesInsideAComposedDrawCount) {
    {
        ComposedDraw draw;
        scrollRect(8, 3, 71, 21, 1);
    }
    EXPECT_EQ(takeScreenMoves(), (std::vector<ScreenMove>{{8, 71, 3, 21, 1}}));
}

}  // namespace
}  // namespace vellor
