/*
 * Tests ScreenRect, which saves a rectangle of the screen into a buffer and writes it back, whole
 * or in part. alloc gives the rectangle its own buffer, while init borrows one from the caller.
 * copyFromScreen must run before copyToScreen or copyPartToScreen has anything to restore. Each
 * test plants known cells, copies them, blanks or overwrites the screen, then compares cell by
 * cell.
 */
#include "frame/screen_rect.h"

#include <gtest/gtest.h>

#include "frame_test_support.h"

namespace vellor::test {
namespace {

using ScreenRectTest = FrameScreenTest;

// Fills the area with spaces of attribute 0, row by row, so restored cells stand out from blanks.
void blankArea(int left, int top, int right, int bottom) {
    for (int row = top; row <= bottom; ++row) fastFill(right - left + 1, ' ', row, left, 0x00);
}

TEST_F(ScreenRectTest, OneCellRoundTripRestoresCharacterAndAttribute) {
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(5, 7, 5, 7));
    // bufSize counts bytes at two per cell, so one cell gives 2.
    EXPECT_EQ(rect.bufSize(), 2);
    EXPECT_TRUE(rect.srAllocated);
    *cellAt(7, 5) = makeCell('X', 0x4E);
    rect.copyFromScreen();
    *cellAt(7, 5) = makeCell('.', 0x07);
    rect.copyToScreen();
    EXPECT_EQ(chAt(5, 7), 'X');
    EXPECT_EQ(attrAt(5, 7), 0x4E);
}

TEST_F(ScreenRectTest, BufferHoldsRowsOfTheRectangleWithNothingBetween) {
    std::vector<ScreenBuffer> buffer(4 * 3, 0);
    ScreenRect rect;
    ASSERT_TRUE(rect.init(10, 3, 13, 5, buffer.data()));
    // 4 columns by 3 rows is 12 cells or 24 bytes, with cell (c, r) of the rectangle at index r *
    // 4 + c.
    EXPECT_EQ(rect.bufSize(), 24);
    rect.copyFromScreen();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(buffer[r * 4 + c], *cellAt(3 + r, 10 + c));
    }
}

TEST_F(ScreenRectTest, PartCopyOfTheWholeRectangleEqualsFullCopy) {
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(10, 3, 20, 8));
    const auto before = snapshot();
    rect.copyFromScreen();
    blankArea(10, 3, 20, 8);
    rect.copyPartToScreen(10, 3, 20, 8);
    EXPECT_EQ(rect.srResult(), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ScreenRectTest, PartCopyRestoresOnlyThePart) {
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(10, 3, 20, 8));
    const auto before = snapshot();
    rect.copyFromScreen();
    blankArea(10, 3, 20, 8);
    rect.copyPartToScreen(12, 4, 15, 6);
    for (int row = 3; row <= 8; ++row) {
        for (int col = 10; col <= 20; ++col) {
            const bool inPart = col >= 12 && col <= 15 && row >= 4 && row <= 6;
            // Inside the part the saved cell is read from the snapshot at (row - 1) * 80 + col -
            // 1; outside it the blank stays.
            const CellWord want = inPart ? before[(row - 1) * 80 + col - 1] : makeCell(' ', 0);
            EXPECT_EQ(*cellAt(row, col), want) << "col " << col << " row " << row;
        }
    }
}

// Each part crosses one side of the rectangle (10, 3)-(20, 8) by one cell. Nothing is copied and
// srRes holds 18100. srResult returns it once and 0 after that, so reading the result clears it.
TEST_F(ScreenRectTest, PartOutsideTheRectangleStores18100AndCopiesNothing) {
    struct Part {
        uint8_t l, t, r, b;
    };
    const Part parts[] = {{9, 3, 20, 8}, {10, 2, 20, 8}, {10, 3, 21, 8}, {10, 3, 20, 9}};
    for (const Part& p : parts) {
        ScreenRect rect;
        ASSERT_TRUE(rect.alloc(10, 3, 20, 8));
        rect.copyFromScreen();
        blankArea(10, 3, 20, 8);
        const auto blanked = snapshot();
        rect.copyPartToScreen(p.l, p.t, p.r, p.b);
        EXPECT_EQ(snapshot(), blanked);
        EXPECT_EQ(rect.srRes, EPNONFATAL + ECWINCOORDSBAD);
        EXPECT_EQ(rect.srResult(), 18100);
        EXPECT_EQ(rect.srResult(), 0);
    }
}

// done on a borrowed buffer clears srBufPtr but leaves the caller's storage and contents. Index 4
// of the 3 by 3 rectangle is screen cell (2, 2).
TEST_F(ScreenRectTest, DoneOfABorrowedBufferLeavesItToTheCaller) {
    std::vector<ScreenBuffer> buffer(9, 0);
    ScreenRect rect;
    ASSERT_TRUE(rect.init(1, 1, 3, 3, buffer.data()));
    EXPECT_FALSE(rect.srAllocated);
    rect.copyFromScreen();
    rect.done();
    EXPECT_EQ(rect.srBufPtr, nullptr);
    EXPECT_EQ(buffer.size(), 9u);
    EXPECT_EQ(buffer[4], *cellAt(2, 2));
    rect.done();  // twice is harmless
}

// When the buffer cannot be had, alloc fails, sets initStatus, and leaves the pointer null and the
// ownership flag false.
TEST_F(ScreenRectTest, AllocWithoutMemoryFailsWithStatus8) {
    setAllocationsAllowed(0);
    ScreenRect rect;
    EXPECT_FALSE(rect.alloc(1, 1, 80, 25));
    EXPECT_EQ(initStatus, ECOUTOFMEMORY);
    EXPECT_EQ(rect.srBufPtr, nullptr);
    EXPECT_FALSE(rect.srAllocated);
}

// A new rectangle reports no stored contents until storeContents(true); coordinates returns the
// corners given to alloc.
TEST_F(ScreenRectTest, StoredContentsFlagAndCoordinates) {
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(2, 3, 4, 5));
    EXPECT_FALSE(rect.haveContents());
    rect.storeContents(true);
    EXPECT_TRUE(rect.haveContents());
    uint8_t l, t, r, b;
    rect.coordinates(l, t, r, b);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(t, 3);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(b, 5);
}

// The rectangle (78, 24)-(82, 26) runs past column 80 and row 25. If cells were counted straight
// through the screen, columns 81 and 82 of row 24 would land on row 25, columns 1 and 2. The Z
// planted there must survive, and the on-screen part must come back as saved.
TEST_F(ScreenRectTest, CellsOffTheScreenAreSkippedNotWrappedIntoTheNextRow) {
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(78, 24, 82, 26));
    rect.copyFromScreen();
    const auto before = snapshot();
    blankArea(78, 24, 80, 25);
    *cellAt(25, 1) = makeCell('Z', 0x70);  // where a wrapped row 24 would continue
    rect.copyToScreen();
    EXPECT_EQ(chAt(1, 25), 'Z');
    for (int row = 24; row <= 25; ++row) {
        for (int col = 78; col <= 80; ++col) {
            EXPECT_EQ(*cellAt(row, col), before[(row - 1) * 80 + col - 1]);
        }
    }
}

// virtualSegment is read at the time of each copy, so pointing it at another screen makes
// copyFromScreen read from that screen.
TEST_F(ScreenRectTest, CopiesGoToTheRedirectedOutputScreen) {
    std::vector<CellWord> shadowScreen(80 * 25, makeCell('v', 0x11));
    CellWord* saved = virtualSegment;
    virtualSegment = shadowScreen.data();
    ScreenRect rect;
    ASSERT_TRUE(rect.alloc(1, 1, 2, 1));
    rect.copyFromScreen();
    virtualSegment = saved;
    EXPECT_EQ(rect.srBufPtr[0], makeCell('v', 0x11));
    EXPECT_EQ(rect.srBufPtr[1], makeCell('v', 0x11));
}

}  // namespace
}  // namespace vellor::test
