// Window output: text clipping, cursor placement, scrolling, sliders and headers.
#include "window_test_support.h"

namespace vellor::testing {
namespace {

// Each test gets a window w that is already initialised and drawn; because it has no saved
// contents, every covered or scrolled area must be rebuilt by the code under test.
class WindowOutputTest : public WindowTest {
  protected:
    // The frame surrounds the text area, so it spans columns 10..31 and rows 5..16; line(1) is
    // screen row 6.
    StackWindow w;  // text area columns 11..30, rows 6..15 (20 x 10)

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(w.initCustom(11, 6, 30, 15, testColors(), WBORDERED | WCLEAR));
        w.draw();
    }
    void TearDown() override {
        // The window is taken down before WindowTest::TearDown resets the globals and detaches the
        // console, so it is released while both are still in place.
        w.done();
        WindowTest::TearDown();
    }
    // One row of the text area as text.
    std::string line(int row) { return text(row + 5, 11, 20); }
};

TEST_F(WindowOutputTest, FastTextClipsAtTheRightEdge) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // With a 20-wide area, width() - 4 is column 16, so only columns 16..20 take text: fifteen
    // blanks, then "ABCDE".
    w.wFastText(twenty, 1, w.width() - 4);  // five characters fit
    EXPECT_EQ(line(1), std::string(15, ' ') + "ABCDE");
    EXPECT_EQ(charAt(6, 31), static_cast<char>(0xB3));  // the border is untouched
    const auto before = screen();
    w.wFastText(twenty, 2, w.width() + 1);   // beyond the right edge
    w.wFastText(twenty, w.height() + 1, 1);  // below the text area
    // Row 0 would be the header row 5 of the frame; like the other three calls it must write
    // nothing and store no error.
    w.wFastText(twenty, 0, 1);               // above it: would land on the frame
    w.wFastText(twenty, 1, 0);               // left of it
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(w.peekLastError(), 0);
}

TEST_F(WindowOutputTest, FastTextKeepsTheAttributes) {
    // Recolours screen row 8 from column 13, which the loop below checks as columns 13..17.
    changeAttribute(5, 8, 13, 0x4F);
    w.wFastText("colours", 3, 1);
    EXPECT_EQ(line(3).substr(0, 7), "colours");
    // wFastText replaces characters only: cells 11 and 12 keep the window text colour, and 13..17
    // keep the colour set above.
    EXPECT_EQ(attrAt(8, 11), 0x1E);
    EXPECT_EQ(attrAt(8, 12), 0x1E);
    for (int col = 13; col <= 17; ++col) EXPECT_EQ(attrAt(8, col), 0x4F);
}

TEST_F(WindowOutputTest, InactiveWindowStores18101AndWritesNothing) {
    StackWindow idle;
    // Initialised but never drawn, so the window is not active and each call below must fail with
    // the same stored error.
    ASSERT_TRUE(idle.initCustom(40, 5, 60, 10, testColors(), 0));
    const auto before = screen();
    idle.wFastText("nothing", 1, 1);
    EXPECT_EQ(idle.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    idle.rwScrollVert(1);
    EXPECT_EQ(idle.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    idle.rwScrollHorizPart(1, 60);
    EXPECT_EQ(idle.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    idle.scrollVert(1);  // wrapped: inactive windows are not activated
    EXPECT_EQ(idle.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    idle.erase();
    EXPECT_EQ(idle.getLastError(), EPNONFATAL + ECWINNOTACTIVE);
    EXPECT_EQ(screen(), before);
}

TEST_F(WindowOutputTest, ScrollVertMovesRowsAndBlanksTheVacated) {
    for (int r = 1; r <= 10; ++r) w.wFastText("row" + std::to_string(r), r, 1);
    w.scrollVert(1);
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(line(r).substr(0, 5), ("row" + std::to_string(r + 1) + "  ").substr(0, 5));
    EXPECT_EQ(line(10), std::string(20, ' '));
    // The vacated bottom row is filled in the text attribute, not left in the old colours.
    EXPECT_EQ(attrAt(15, 11), 0x1E);
    w.scrollVert(-1);
    EXPECT_EQ(line(1), std::string(20, ' '));
    for (int r = 2; r <= 10; ++r)
        EXPECT_EQ(line(r).substr(0, 5), ("row" + std::to_string(r) + "  ").substr(0, 5));
    w.scrollVert(10);  // the whole height clears
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(line(r), std::string(20, ' '));
    w.wFastText("x", 1, 1);
    // An amount larger than the height acts like the full height; the bottom frame cell at row 16
    // proves nothing outside the area moved.
    w.scrollVert(25);  // more than the height only clears, never reaches outside
    EXPECT_EQ(line(1), std::string(20, ' '));
    EXPECT_EQ(charAt(16, 11), static_cast<char>(0xCD));
}

TEST_F(WindowOutputTest, ScrollHorizMovesColumnsOfThePart) {
    w.wFastText("ABCDEFGHIJKLMNOPQRST", 1, 1);
    // A positive amount shifts left and blanks the right end, and a negative one shifts right:
    // after -5, five blanks lead and "ST" drops off.
    w.scrollHoriz(3);
    EXPECT_EQ(line(1), "DEFGHIJKLMNOPQRST   ");
    w.scrollHoriz(-5);
    EXPECT_EQ(line(1), "     DEFGHIJKLMNOPQR");
    w.wFastText("ABCDEFGHIJKLMNOPQRST", 2, 1);
    // Only text columns 1..10 (screen 11..20) shift left by 2, leaving two blanks at text columns
    // 9..10; text columns 11..20 are untouched.
    w.rwScrollHorizPart(2, 20);  // columns 11..20 only
    EXPECT_EQ(line(2), "CDEFGHIJ  KLMNOPQRST");
    // An amount of zero leaves the row as it was.
    w.rwScrollHorizPart(0, 30);
    EXPECT_EQ(line(2), "CDEFGHIJ  KLMNOPQRST");
}

TEST_F(WindowOutputTest, GotoXYOnCoveredWindowOnlyRecords) {
    w.wGotoXY(4, 3);
    // Absolute position is the text-area origin plus the offset: column 10 + 4 = 14, row 5 + 3 =
    // 8.
    EXPECT_EQ(whereXAbs(), 14);
    EXPECT_EQ(whereYAbs(), 8);
    int x = 0, y = 0;
    w.wWhereXY(x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
    StackWindow top;
    ASSERT_TRUE(top.initCustom(50, 5, 70, 10, testColors(), WBORDERED));
    top.draw();
    top.wGotoXY(2, 2);
    w.wGotoXY(6, 7);
    EXPECT_EQ(whereXAbs(), 51);  // the cursor stays with the current window
    w.wWhereXY(x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);
    top.erase();
    // Once top is erased, w is current again and its recorded position 6, 7 is applied: 10 + 6 =
    // 16, 5 + 7 = 12.
    EXPECT_EQ(whereXAbs(), 16);
    EXPECT_EQ(whereYAbs(), 12);
}

TEST_F(WindowOutputTest, SetCursorShapesTheHardwareCursorOnlyWhenCurrent) {
    w.setCursor(CUBLOCK);
    EXPECT_EQ(classifyCursorType(), CUBLOCK);
    StackWindow top;
    ASSERT_TRUE(top.initCustom(50, 5, 70, 10, testColors(), WBORDERED));
    top.draw();
    EXPECT_EQ(classifyCursorType(), CUNORMAL);
    // w is covered, so the new shape is only stored; the hardware cursor stays at top's shape
    // until top goes.
    w.setCursor(CUFAT);
    EXPECT_EQ(classifyCursorType(), CUNORMAL);
    top.erase();
    EXPECT_EQ(classifyCursorType(), CUFAT);
}

TEST_F(WindowOutputTest, SetTextAttrMapsMono) {
    w.setTextAttr(0x1E, AUTOMAPMONO);
    EXPECT_EQ(w.wTextColor, 0x1E);
    EXPECT_EQ(w.wTextMono, 0x0F);
    w.setTextAttr(0x4F, 0x70);
    EXPECT_EQ(w.wTextMono, 0x70);
    w.setBackChar('.');
    w.clear();
    // clear fills with the back character in the current text attribute and homes the cursor to 1,
    // 1.
    EXPECT_EQ(cell(6, 11), makeCell('.', 0x4F));
    int x = 0, y = 0;
    w.wWhereXY(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST_F(WindowOutputTest, SlidersAndScrollBarsOnCurrentAndCoveredWindows) {
    StackWindow v;  // a window with a bar on the right: arrows at rows 3 and 21, slots 4..20
    ASSERT_TRUE(v.initCustom(40, 3, 60, 21, testColors(), WBORDERED | WSAVECONTENTS));
    v.wFrame.addCustomScrollBar(FRRR, 0, 140, 1, 1, 'S', 219, testColors());
    v.draw();
    v.drawAllSliders(0, 70);
    // 17 slots from row 4: 70 of 0..140 lies in slot 4 + 70 * 16 / 140 = 12.
    EXPECT_EQ(charAt(12, 61), 'S');
    EXPECT_EQ(attrAt(12, 61), 0x03);

    StackWindow top;
    ASSERT_TRUE(top.initCustom(65, 5, 75, 10, testColors(), WBORDERED | WSAVECONTENTS));
    top.draw();
    const auto covered = screen();
    // Value 140 would land on row 20, but nothing changes on the screen while top covers the
    // window.
    v.drawSlider(FRRR, 140);  // covered: only recorded
    EXPECT_EQ(screen(), covered);
    top.erase();
    v.draw();
    v.wFrame.updateFrame();
    EXPECT_EQ(charAt(20, 61), 'S');

    // A new range moves the slider at the next drawing.
    v.changeAllScrollBars(0, 0, 0, 280);
    v.drawAllSliders(0, 140);
    EXPECT_EQ(charAt(12, 61), 'S');
    EXPECT_EQ(charAt(20, 61), static_cast<char>(219));
    v.erase();
}

TEST_F(WindowOutputTest, TweakSliderFindsTheValueOfASlot) {
    StackWindow v;
    ASSERT_TRUE(v.initCustom(40, 3, 60, 21, testColors(), WBORDERED));
    v.wFrame.addCustomScrollBar(FRRR, 0, 160, 1, 1, 'S', 219, testColors());
    v.draw();
    v.drawSlider(FRRR, 0);
    // Searching from 0 returns the lowest value of slot 12, so one less falls into slot 11.
    const int32_t value = v.tweakSlider(FRRR, 12, 0, 1);
    EXPECT_EQ(v.wFrame.scrollBar(FRRR)->sliderPosition(value), 12);
    EXPECT_EQ(v.wFrame.scrollBar(FRRR)->sliderPosition(value - 1), 11);
    v.drawSlider(FRRR, 160);
    // Searching from 160 returns the highest value of slot 6, so one more falls into slot 7.
    const int32_t back = v.tweakSlider(FRRR, 6, 160, 1);
    EXPECT_EQ(v.wFrame.scrollBar(FRRR)->sliderPosition(back), 6);
    EXPECT_EQ(v.wFrame.scrollBar(FRRR)->sliderPosition(back + 1), 7);
    // Row 3 is the arrow, not a slot: the given value comes back unchanged and the window stores a
    // coordinate error.
    EXPECT_EQ(v.tweakSlider(FRRR, 3, 50, 1), 50);  // the arrow, not the bar
    EXPECT_EQ(v.getLastError(), EPNONFATAL + ECWINCOORDSBAD);
    v.erase();
}

TEST_F(WindowOutputTest, ChangeHeaderRedrawsWhenCurrent) {
    w.wFrame.addHeader(" A long title ", HETC);
    const uint8_t index = w.wFrame.getLastHeaderIndex();
    ASSERT_TRUE(w.rwValidMainHeader(index));
    EXPECT_FALSE(w.rwValidMainHeader(255));
    w.wFrame.draw();
    w.changeHeader(index, " Short ");
    // 22-wide frame (10..31): " Short " starts at column 10 + (22 - 2 - 7) / 2 + 1 = 17.
    EXPECT_EQ(text(5, 17, 7), " Short ");
    // Column 14 was inside the longer old title; since it now shows the frame line, the old text
    // was erased before the new title was drawn.
    EXPECT_EQ(charAt(5, 14), static_cast<char>(0xCD));  // remains of the old text are gone
    w.changeHeader(9, "x");
    // A bad index is stored on the window, while the frame's own error stays clear.
    EXPECT_EQ(w.getLastError(), EPNONFATAL + ECWINBADINDEX);
    EXPECT_EQ(w.wFrame.peekLastError(), 0);
}

}  // namespace
}  // namespace vellor::testing
