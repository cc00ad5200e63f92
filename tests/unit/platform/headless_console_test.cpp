/*
 * Checks HeadlessConsole, a console fed scripted keys that records what it is shown. The buffer
 * written by fastWrite is presented only when the program waits for input. After the first full
 * frame, a presentation sends only the cells that changed.
 */
#include "platform/headless_console.h"

#include "platform_fixture.h"

namespace vellor {
namespace {

using HeadlessTest = PlatformTest;

TEST_F(HeadlessTest, PresentsOnlyBeforeWaitingAndCountsChangedCells) {
    HeadlessConsole con;
    con.pushKeys({0x1E61, 0x1E41});
    setConsole(&con);
    fastWrite("Hi", 1, 1, 0x07);
    EXPECT_EQ(con.presentations(), 0);  // writing alone shows nothing yet
    EXPECT_EQ(readKeyWord(), 0x1E61);
    EXPECT_EQ(con.presentations(), 1);
    EXPECT_EQ(con.cellsPresented(), 80u * 25u);  // the first frame is whole
    EXPECT_EQ(con.shownRow(1).substr(0, 3), "Hi ");
    fastWrite("Ho", 1, 1, 0x07);
    EXPECT_EQ(readKeyWord(), 0x1E41);
    EXPECT_EQ(con.presentations(), 2);
    EXPECT_EQ(con.cellsPresented(), 80u * 25u + 1u);  // only the 'o'
}

TEST_F(HeadlessTest, ReportsTheCursor) {
    HeadlessConsole con;
    con.pushKey(0x011B);
    setConsole(&con);
    gotoXYAbs(3, 1);
    hiddenCursor();
    readKeyWord();
    EXPECT_EQ(con.cursorCol(), 3);
    EXPECT_EQ(con.cursorRow(), 1);
    EXPECT_FALSE(con.cursorVisible());
}

TEST_F(HeadlessTest, ResizePresentsTheWholeScreenAgain) {
    HeadlessConsole con;
    con.pushKey(0x011B);
    setConsole(&con);
    presentScreen();
    EXPECT_EQ(con.presentations(), 1);
    con.pushResize();
    con.pushKey(0x1C0D);
    readKeyWord();
    // pumpEvents(0) returns true for the pending resize, and the resize forces a full presentation
    // before the queued key is read.
    EXPECT_TRUE(pumpEvents(0));  // the resize
    EXPECT_EQ(con.presentations(), 2);
    EXPECT_EQ(readKeyWord(), 0x1C0D);
}

// pushText queues each byte as the key word that types it: 'y' as 0x1579, 'Y' as 0x1559 and
// carriage return as 0x1C0D.
TEST_F(HeadlessTest, TextBecomesTheKeysThatTypeIt) {
    HeadlessConsole con;
    con.pushText("yY\r");
    setConsole(&con);
    EXPECT_EQ(readKeyWord(), 0x1579);
    EXPECT_EQ(readKeyWord(), 0x1559);
    EXPECT_EQ(readKeyWord(), 0x1C0D);
    EXPECT_EQ(con.pendingEvents(), 0u);
}

}  // namespace
}  // namespace vellor
