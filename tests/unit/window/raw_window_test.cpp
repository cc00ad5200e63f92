// Raw window behaviour: construction limits, drawing and erasing with the console state put
// back, the contents and covers options, errors and position evaluation.
#include "window/explode.h"
#include "window_test_support.h"

namespace vellor::testing {
namespace {

using RawWindowTest = WindowTest;

struct CoordCase {
    int x1, y1, x2, y2;
    uint32_t options;
    bool ok;
};

TEST_F(RawWindowTest, ConstructionLimits) {
    // The text area must lie within columns 1..80 and rows 1..25. With WBORDERED the frame, one
    // cell further out on every side, must fit as well.
    const CoordCase cases[] = {
        {1, 1, 80, 25, 0, true},           // touching column 80 and row 25
        {60, 20, 80, 25, 0, true},         //
        {1, 1, 81, 25, 0, false},          // X2 = 81
        {1, 1, 80, 26, 0, false},          // Y2 = 26
        {0, 5, 10, 10, 0, false},          // X1 = 0
        {5, 0, 10, 10, 0, false},          // Y1 = 0
        {1, 5, 10, 10, WBORDERED, false},  // frame column 0
        {5, 1, 10, 10, WBORDERED, false},  // frame row 0
        {2, 2, 79, 24, WBORDERED, true},   // frame on the screen's edges
        {2, 2, 80, 24, WBORDERED, false},  // frame column 81
        {10, 5, 9, 8, 0, false},           // inverted rectangle
    };
    for (const CoordCase& c : cases) {
        StackWindow w;
        // Reset for each case so a failure left by an earlier case is not read as this case's
        // status.
        initStatus = 0;
        bool ok = w.initCustom(c.x1, c.y1, c.x2, c.y2, testColors(), c.options);
        EXPECT_EQ(ok, c.ok) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(initStatus, c.ok ? 0 : ECWINCOORDSBAD);
    }
}

TEST_F(RawWindowTest, ConstructionOutOfMemoryReleasesEverything) {
    StackWindow w;
    // Text area 10..19 by 5..9 plus the frame gives 12 by 7 cells, or 168 bytes at two per cell,
    // which is more than the budget of 100. Construction fails and the later init on the same
    // object succeeds.
    setMemoryBudget(100);  // covers buffer of 12 x 7 cells needs 168 bytes
    EXPECT_FALSE(w.initCustom(10, 5, 19, 9, testColors(), WBORDERED));
    EXPECT_EQ(initStatus, ECOUTOFMEMORY);
    setMemoryBudget(std::nullopt);
    EXPECT_TRUE(w.initCustom(10, 5, 19, 9, testColors(), WBORDERED));
}

TEST_F(RawWindowTest, ConstructionFields) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 29, 12, testColors(), WBORDERED | WCLEAR));
    // The frame lies one cell outside the text area on every side.
    EXPECT_EQ(w.wFrame.frXL, 9);
    EXPECT_EQ(w.wFrame.frYL, 4);
    EXPECT_EQ(w.wFrame.frXH, 30);
    EXPECT_EQ(w.wFrame.frYH, 13);
    uint8_t l, t, r, b;
    w.wContents.coordinates(l, t, r, b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{10, 5, 29, 12}));
    // The cursor starts at the text area's top-left corner.
    EXPECT_EQ(w.wCursorX, 10);
    EXPECT_EQ(w.wCursorY, 5);
    EXPECT_EQ(w.wFramePos, FROUTSIDEFRAME);
    EXPECT_EQ(w.wOpenProc, &emptyOpenCloseProc);
    EXPECT_EQ(w.wStageDelay, 0);
    EXPECT_FALSE(w.isActive());
    EXPECT_EQ(w.wNumber, 0);
}

// A window with everything that touches the screen and the console state.
void dress(StackWindow& w) {
    w.wFrame.addHeader(" Title ", HETC);
    w.wFrame.addHeader(" F1 ", HEBR);
    w.wFrame.addCustomShadow(
        176, FRBB, 2, 1, static_cast<uint8_t>(w.wFrame.frXH - w.wFrame.frXL + 1), 1, 0x08, 0x0F);
    w.wFrame.addCustomShadow(176, FRRR, 1, 1, 2,
                             static_cast<uint8_t>(w.wFrame.frYH - w.wFrame.frYL + 1), 0x08, 0x0F);
    w.wFrame.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 219, testColors());
}

TEST_F(RawWindowTest, DrawAndEraseRestoreScreenAndConsoleState) {
    // A console state unlike the defaults.
    window(5, 5, 60, 20);
    // Every setting here differs from the defaults, so the capture below would show anything
    // erase() failed to put back.
    textAttr = 0x4E;
    gotoXYAbs(7, 9);
    blockCursor();
    mouseWindow(2, 2, 70, 22);
    mouseGotoXY(3, 4);
    showMouse();
    const auto before = screen();
    const ConsoleState state = ConsoleState::capture();

    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 40, 15, testColors(), WBORDERED | WCLEAR | WSETMOUSE));
    dress(w);
    w.enableExplosions(1);
    w.draw();
    ASSERT_TRUE(w.isActive());
    EXPECT_EQ(currentWindow, &w);
    // The window took over: frame, cleared text area, Crt window, attribute, mouse window.
    EXPECT_EQ(charAt(4, 9), static_cast<char>(0xD5));
    EXPECT_EQ(cell(5, 10), makeCell(' ', 0x1E));
    EXPECT_EQ(charAt(10, 41), static_cast<char>(219));  // scroll bar on the right border
    EXPECT_EQ(charAt(17, 12), static_cast<char>(176));  // bottom shadow
    EXPECT_EQ(textAttr, 0x1E);
    // windMin packs the zero-based top row into the high byte and the zero-based left column into
    // the low byte: (4 << 8) | 9.
    EXPECT_EQ(windMin, ((5 - 1) << 8) | (10 - 1));
    // WSETMOUSE confines the mouse to the frame: the zero-based left limit plus one is frame
    // column 9, and the bottom limit is frame row 16.
    EXPECT_EQ(mouseXLo + 1, 9);
    EXPECT_EQ(mouseYHi, 16);
    EXPECT_NE(screen(), before);

    w.wFastText("Hello", 1, 1);
    w.wGotoXY(3, 2);
    w.setCursor(CUFAT);
    w.drawSlider(FRRR, 50);
    // These calls change the cursor, text and scroll bar after drawing; erase() must still restore
    // the earlier screen and console state.
    w.erase();

    EXPECT_FALSE(w.isActive());
    EXPECT_EQ(currentWindow, nullptr);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(ConsoleState::capture(), state);
}

TEST_F(RawWindowTest, TwoWindowsErasedInReverseOrderRestoreScreen) {
    const auto before = screen();
    const ConsoleState state = ConsoleState::capture();
    StackWindow a, b;
    ASSERT_TRUE(a.initCustom(5, 3, 40, 15, testColors(), WBORDERED | WCLEAR));
    ASSERT_TRUE(b.initCustom(20, 8, 60, 20, testColors(), WBORDERED | WCLEAR));
    dress(a);
    dress(b);
    a.draw();
    a.wFastText("lower", 1, 1);
    const auto withA = screen();
    b.draw();
    b.wFastText("upper", 1, 1);
    // Erasing the upper window first brings back exactly the screen as it stood with only the
    // lower one drawn, and makes the lower one current again.
    b.erase();
    EXPECT_EQ(screen(), withA);
    EXPECT_EQ(currentWindow, &a);
    a.erase();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(ConsoleState::capture(), state);
}

TEST_F(RawWindowTest, RawEraseOfLowerWindowPaintsItsCoversOverTheUpper) {
    StackWindow a, b;
    ASSERT_TRUE(a.initCustom(5, 3, 30, 12, testColors(), WBORDERED | WCLEAR));
    ASSERT_TRUE(b.initCustom(20, 8, 50, 18, testColors(), WBORDERED | WCLEAR));
    const CellWord under = cell(10, 25);  // lies in both windows
    a.draw();
    b.draw();
    b.wFastText("XXXXXXXXXXXX", 3, 1);  // row 10 of the screen
    EXPECT_EQ(charAt(10, 25), 'X');
    // The lower window paints its saved covers over the overlap, though the upper window is still
    // on top and still active.
    a.rwErase();  // allowed at this level only
    EXPECT_EQ(cell(10, 25), under);
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(b.isActive());
}

TEST_F(RawWindowTest, SaveContentsBringsTextBackOnNextDraw) {
    const auto before = screen();
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCLEAR | WSAVECONTENTS));
    w.draw();
    w.wFastText("kept text", 2, 3);
    w.erase();
    EXPECT_EQ(screen(), before);
    w.draw();  // no repaint by the owner
    EXPECT_EQ(text(6, 12, 9), "kept text");
    EXPECT_EQ(attrAt(6, 12), 0x1E);
    w.erase();
    EXPECT_EQ(screen(), before);
}

TEST_F(RawWindowTest, WithoutSaveContentsClearComesBackBlank) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCLEAR));
    w.draw();
    w.wFastText("lost text", 2, 3);
    w.erase();
    w.draw();
    // WCLEAR blanks the text area again on each draw, so the earlier text is gone.
    EXPECT_EQ(text(6, 12, 9), std::string(9, ' '));
    EXPECT_EQ(attrAt(6, 12), 0x1E);
    w.erase();
}

TEST_F(RawWindowTest, WithoutClearTheTextAreaShowsWhatWasThere) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED));
    const CellWord inside = cell(7, 15);
    w.draw();
    // Without WCLEAR the cell under the text area keeps what the screen had before.
    EXPECT_EQ(cell(7, 15), inside);
    w.erase();
}

TEST_F(RawWindowTest, NoCoversBufferLeavesTheImage) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCLEAR | WNOCOVERSBUFFER));
    w.enableExplosions(1);
    w.draw();
    w.wFastText("image", 1, 1);
    const auto withWindow = screen();
    const int shown = console_.presentations();
    w.erase();
    // With no covers buffer there is nothing to restore, so erase() leaves the window's image on
    // the screen and shows no close effect.
    EXPECT_EQ(screen(), withWindow);
    EXPECT_EQ(console_.presentations(), shown);  // no close effect either
    EXPECT_EQ(currentWindow, nullptr);
}

TEST_F(RawWindowTest, CoversOnDemandAllocatesOnDrawAndFreesOnErase) {
    const auto before = screen();
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCOVERSONDEMAND));
    EXPECT_FALSE(w.wCovers.srAllocated);
    // WCOVERSONDEMAND allocates the covers only while the window is drawn and frees them again on
    // erase.
    w.draw();
    EXPECT_TRUE(w.wCovers.srAllocated);
    w.erase();
    EXPECT_FALSE(w.wCovers.srAllocated);
    EXPECT_EQ(screen(), before);
}

TEST_F(RawWindowTest, CoversOnDemandWithoutMemoryLeavesScreenAndStack) {
    StackWindow a, w;
    ASSERT_TRUE(a.initCustom(5, 3, 30, 12, testColors(), WBORDERED | WCLEAR));
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCOVERSONDEMAND));
    a.draw();
    const auto withA = screen();
    // A budget of zero makes the covers allocation fail. draw() then stops before touching the
    // screen or pushing the window onto the stack.
    setMemoryBudget(0);
    w.draw();
    setMemoryBudget(std::nullopt);
    EXPECT_FALSE(w.isActive());
    EXPECT_EQ(w.peekLastError(), ECOUTOFMEMORY);  // stored in the main frame
    EXPECT_EQ(w.wFrame.peekLastError(), ECOUTOFMEMORY);
    EXPECT_EQ(screen(), withA);
    EXPECT_EQ(wStack.sp(), 1);
    EXPECT_EQ(currentWindow, &a);
    a.erase();
}

TEST_F(RawWindowTest, OptionsOnActiveWindowStore18103AndChangeNothing) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), 0));
    w.draw();
    // Options cannot change while the window is shown: the code stored is EPNONFATAL +
    // ECWINISACTIVE and the flags stay as they were.
    w.wOptionsOn(WBORDERED | WSAVECONTENTS);
    EXPECT_EQ(w.peekLastError(), EPNONFATAL + ECWINISACTIVE);
    EXPECT_EQ(w.wFlags & (WBORDERED | WSAVECONTENTS), 0u);
    // Moving the frame is refused the same way, and the frame keeps its old position.
    w.adjustFrameCoords(5, 5, 40, 20);
    EXPECT_EQ(w.getLastError(), EPNONFATAL + ECWINISACTIVE);
    EXPECT_EQ(w.wFrame.frXL, 10);
    w.erase();
}

TEST_F(RawWindowTest, OptionsOnInactiveWindow) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), 0));
    // WACTIVE is not taken by wOptionsOn. The other options take effect at once: the frame grows
    // by one cell on every side, gets the default characters, and a contents buffer is allocated.
    w.wOptionsOn(WBORDERED | WSAVECONTENTS | WALTFRAME | WACTIVE);
    EXPECT_EQ(w.peekLastError(), 0);
    EXPECT_EQ(w.wFlags, WBORDERED | WSAVECONTENTS | WALTFRAME);
    EXPECT_EQ(w.wFrame.frXL, 9);
    EXPECT_EQ(w.wFrame.frYH, 11);
    EXPECT_EQ(w.wFrame.frChars, defWindowFrame);
    EXPECT_TRUE(w.wContents.srAllocated);
    uint8_t l, t, r, b;
    w.wContents.coordinates(l, t, r, b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{10, 5, 30, 10}));

    // A frame that would leave the screen: the error stays, the frame comes back.
    StackWindow edge;
    // With column 1 as the left edge, turning on the border would put the frame at column 0.
    ASSERT_TRUE(edge.initCustom(1, 5, 30, 10, testColors(), 0));
    edge.wOptionsOn(WBORDERED);
    EXPECT_EQ(edge.peekLastError(), ECWINCOORDSBAD);
    EXPECT_EQ(edge.wFlags & WBORDERED, 0u);
    EXPECT_EQ(edge.wFrame.frXL, 1);
    EXPECT_EQ(edge.wFrame.frChars, noWindowFrame);
}

TEST_F(RawWindowTest, ErrorsAreReadInOrderAndPeekDoesNotClear) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED));
    // These two errors go to different places: the main frame stores 18106 and the window itself
    // stores 18101.
    w.wFrame.drawHeader(7);  // no such header: 18106 in the main frame
    w.wFastText("x", 1, 1);  // not active: 18101 in the window
    EXPECT_EQ(w.peekLastError(), EPNONFATAL + ECWINNOTACTIVE);
    EXPECT_EQ(w.peekLastError(), EPNONFATAL + ECWINNOTACTIVE);
    // The window's own error is read first and the main frame's only after it; peeking twice
    // clears neither.
    EXPECT_EQ(w.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    EXPECT_EQ(w.peekLastError(), EPNONFATAL + ECWINBADINDEX);
    EXPECT_EQ(w.getLastError(), EPNONFATAL + ECWINBADINDEX);
    EXPECT_EQ(w.getLastError(), 0);
    // Alternate frame, then the rectangles.
    w.aFrame.error(8);
    // An alternate-frame error is read before a covers-rectangle error, each one by a single
    // getLastError.
    w.wCovers.copyPartToScreen(1, 1, 80, 25);  // outside the covers rectangle: 18100
    EXPECT_EQ(w.getLastError(), ECOUTOFMEMORY);
    EXPECT_EQ(w.peekLastError(), EPNONFATAL + ECWINCOORDSBAD);
    w.clearErrors();
    EXPECT_EQ(w.peekLastError(), 0);
}

TEST_F(RawWindowTest, EvaluatePosClassifiesAgainstTheFrame) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 15, testColors(), WBORDERED));
    // A scroll bar on the right border for values 0..140, plus a hot region on the top-left part
    // of the frame.
    w.wFrame.addCustomScrollBar(FRRR, 0, 140, 1, 1, ' ', 219, testColors());
    w.wFrame.addHotRegion(FRTL, HSREGION2, 3, 0, 4, 1);
    w.draw();
    struct PosCase {
        int x, y;
        FramePosType pos;
        uint8_t hot;
    };
    const PosCase cases[] = {
        {9, 4, FRTL, HSNONE},
        {9, 16, FRBL, HSNONE},
        {31, 4, FRTR, HSNONE},
        {31, 16, FRBR, HSNONE},
        {20, 4, FRTT, HSNONE},
        {20, 16, FRBB, HSNONE},
        {9, 10, FRLL, HSNONE},
        {15, 10, FRINSIDEACTIVE, HSNONE},
        {8, 10, FROUTSIDEFRAME, HSNONE},
        {20, 17, FROUTSIDEFRAME, HSNONE},
        {12, 4, FRTT, HSREGION2},
        {31, 5, FRRR, HSDECV},
        {31, 15, FRRR, HSINCV},
    };
    for (const PosCase& c : cases) {
        w.evaluatePos(c.x, c.y);
        // Set to 99 first so the checks prove posResults wrote both outputs.
        FramePosType pos = 99;
        uint8_t hot = 99;
        EXPECT_EQ(w.posResults(pos, hot), 0) << c.x << "," << c.y;
        EXPECT_EQ(pos, c.pos) << c.x << "," << c.y;
        EXPECT_EQ(hot, c.hot) << c.x << "," << c.y;
    }
    // The bar: arrows at rows 5 and 15, slots 6..14; slot 10 is the middle of 0..140.
    w.evaluatePos(31, 10);
    FramePosType pos = 0;
    uint8_t hot = 0;
    EXPECT_EQ(w.posResults(pos, hot), 70);
    EXPECT_EQ(pos, FRRR);
    EXPECT_EQ(hot, HSBAR);
    w.evaluatePos(31, 6);
    EXPECT_EQ(w.posResults(pos, hot), 0);
    w.erase();
}

TEST_F(RawWindowTest, EvaluateMousePosUsesThePointer) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 15, testColors(), WBORDERED));
    w.draw();
    ASSERT_TRUE(mouseInstalled);
    // Moves the pointer onto the frame's top-left corner, column 9, row 4.
    mouseGotoXY(9, 4);
    w.evaluateMousePos();
    FramePosType pos = 0;
    uint8_t hot = 0;
    w.posResults(pos, hot);
    EXPECT_EQ(pos, FRTL);
    w.erase();
}

TEST_F(RawWindowTest, AltFrameShowsWhileCovered) {
    StackWindow a, b;
    ASSERT_TRUE(
        a.initCustom(5, 3, 30, 12, testColors(), WBORDERED | WCLEAR | WALTFRAME | WSAVECONTENTS));
    // An alternate frame of all '#' makes it plain which frame is on the screen.
    FrameArray alt{};
    alt.fill('#');
    a.aFrame.setFrameType(alt);
    ASSERT_TRUE(b.initCustom(40, 8, 60, 18, testColors(), WBORDERED | WCLEAR));
    a.draw();
    // Row 2, column 4 is a's top-left frame corner, one cell outside its text area.
    EXPECT_EQ(charAt(2, 4), static_cast<char>(0xD5));
    EXPECT_EQ(a.activeFramePtr(), &a.wFrame);
    // b does not overlap a, yet a shows its alternate frame as soon as another window is drawn
    // above it, and goes back to its main frame when b is erased.
    b.draw();
    EXPECT_EQ(charAt(2, 4), '#');
    EXPECT_EQ(a.activeFramePtr(), &a.aFrame);
    b.erase();
    EXPECT_EQ(charAt(2, 4), static_cast<char>(0xD5));
    a.erase();
}

}  // namespace
}  // namespace vellor::testing
