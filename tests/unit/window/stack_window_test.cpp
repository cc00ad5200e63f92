// Stack windows and the window stack: order, numbering, covered windows written through the
// virtual screen, reachability and bringing a window to the front.
#include <algorithm>

#include "window_test_support.h"

namespace vellor::testing {
namespace {

// A window that checks, each time it repaints itself, whether the physical screen still shows
// what it showed before an operation began.
class ProbeWindow : public StackWindow {
  public:
    const std::vector<CellWord>* expectedPhysical = nullptr;
    int repaints = 0;
    int physicalChangedDuringRepaint = 0;

    void updateContents() override {
        StackWindow::updateContents();
        ++repaints;
        if (expectedPhysical != nullptr &&
            !std::equal(expectedPhysical->begin(), expectedPhysical->end(), videoSegment)) {
            ++physicalChangedDuringRepaint;
        }
    }
};

class StackWindowTest : public WindowTest {
  protected:
    // A at the bottom, B over it, C on top; all keep their contents.
    ProbeWindow a, b, c;

    void drawThree(uint32_t bOptions = WSAVECONTENTS) {
        ASSERT_TRUE(a.initCustom(5, 3, 40, 14, testColors(), WBORDERED | WCLEAR | WSAVECONTENTS));
        ASSERT_TRUE(b.initCustom(20, 8, 55, 18, testColors(), WBORDERED | WCLEAR | bOptions));
        ASSERT_TRUE(c.initCustom(35, 12, 70, 22, testColors(), WBORDERED | WCLEAR | WSAVECONTENTS));
        for (ProbeWindow* w : {&a, &b, &c}) {
            w->wFrame.addHeader(" Header ", HETC);
            w->wFrame.addCustomShadow(176, FRBB, 2, 1,
                                      static_cast<uint8_t>(w->wFrame.frXH - w->wFrame.frXL + 1), 1,
                                      0x08, 0x0F);
            w->wFrame.addCustomShadow(176, FRRR, 1, 1, 2,
                                      static_cast<uint8_t>(w->wFrame.frYH - w->wFrame.frYL + 1),
                                      0x08, 0x0F);
            w->wFrame.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 219, testColors());
            w->enableExplosions(1);
            w->draw();
        }
        a.wFastText("a1", 1, 1);  // written through the virtual screen already
        b.wFastText("b1", 1, 1);
        c.wFastText("c1", 1, 1);
    }
    void TearDown() override {
        for (ProbeWindow* w : {&c, &b, &a}) w->done();
        WindowTest::TearDown();
    }
};

TEST_F(StackWindowTest, FastTextOnBottomWindowLandsAndShowsInOneStep) {
    drawThree();
    const auto before = screen();
    const auto beforeB = std::vector<CellWord>(before);
    a.expectedPhysical = b.expectedPhysical = c.expectedPhysical = &before;
    presentScreen();
    const int presentationsBefore = console_.presentations();
    const uint64_t cellsBefore = console_.cellsPresented();
    b.repaints = c.repaints = 0;

    // Row 12 of the screen crosses A (columns 5..40) and B (20..55): the text runs under B.
    a.wFastText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 10, 1);

    EXPECT_EQ(b.repaints, 1);  // taken off and put back on the virtual screen
    EXPECT_EQ(c.repaints, 1);
    EXPECT_EQ(b.physicalChangedDuringRepaint, 0);
    EXPECT_EQ(c.physicalChangedDuringRepaint, 0);
    EXPECT_EQ(console_.presentations(), presentationsBefore);  // no effect ran, nothing shown
    presentScreen();
    EXPECT_EQ(console_.presentations(), presentationsBefore + 1);
    // Only the 14 visible characters left of B's frame (columns 5..18) changed on the screen.
    EXPECT_EQ(text(12, 5, 14), "ABCDEFGHIJKLMN");
    EXPECT_EQ(console_.cellsPresented() - cellsBefore, 14u);
    auto after = screen();
    for (int col = 5; col <= 18; ++col)
        after[(12 - 1) * 80 + col - 1] = before[(12 - 1) * 80 + col - 1];
    EXPECT_EQ(after, beforeB);  // B and C unchanged
    EXPECT_EQ(currentWindow, &c);
    EXPECT_EQ(wStack.sp(), 3);
    EXPECT_EQ(wStack.peekStatus(), 0);
    EXPECT_TRUE(outputToScreen());

    // The rest of the text is in A: bring A to the front and read it.
    a.expectedPhysical = b.expectedPhysical = c.expectedPhysical = nullptr;
    a.select();
    EXPECT_EQ(text(12, 5, 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
}

TEST_F(StackWindowTest, UnreachableWindowGivesStackStatus18104AndWritesNothing) {
    drawThree(0);  // B cannot rebuild its text area
    const auto before = screen();
    const int presentationsBefore = console_.presentations();
    b.repaints = 0;
    a.wFastText("unreachable", 10, 1);
    EXPECT_EQ(b.repaints, 0);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(wStack.getStatus(), EPNONFATAL + ECWININACCESSIBLE);
    EXPECT_EQ(a.peekLastError(), 0);
    EXPECT_EQ(currentWindow, &c);
    EXPECT_EQ(console_.presentations(), presentationsBefore);
    EXPECT_TRUE(outputToScreen());
    // The same for the other wrapped operations and for selecting.
    a.scrollVert(1);
    EXPECT_EQ(wStack.getStatus(), EPNONFATAL + ECWININACCESSIBLE);
    a.clear();
    EXPECT_EQ(wStack.getStatus(), EPNONFATAL + ECWININACCESSIBLE);
    a.select();
    EXPECT_EQ(wStack.getStatus(), EPNONFATAL + ECWININACCESSIBLE);
    EXPECT_EQ(screen(), before);
    // B itself is reachable only if C is: C keeps its contents, but B must too.
    b.wFastText("b", 2, 1);
    EXPECT_EQ(wStack.getStatus(), EPNONFATAL + ECWININACCESSIBLE);
    EXPECT_EQ(wStack.wsFindWindow(&c), 3);
    EXPECT_EQ(wStack.wsFindWindow(&b), 0);
}

TEST_F(StackWindowTest, EraseOrDrawOfCoveredWindowStores18104) {
    drawThree();
    const auto before = screen();
    a.erase();
    EXPECT_EQ(a.getLastError(), EPNONFATAL + ECWININACCESSIBLE);
    a.draw();
    EXPECT_EQ(a.getLastError(), EPNONFATAL + ECWININACCESSIBLE);
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(wStack.sp(), 3);
}

TEST_F(StackWindowTest, SelectBringsCoveredWindowToFrontKeepingOrder) {
    const auto empty = screen();
    const ConsoleState state = ConsoleState::capture();
    drawThree();
    b.wGotoXY(5, 2);
    const int presentationsBefore = console_.presentations();
    a.select();
    EXPECT_EQ(console_.presentations(), presentationsBefore);  // no exploding on the way
    ASSERT_EQ(wStack.sp(), 3);
    EXPECT_EQ(wStack.peek(1), &b);
    EXPECT_EQ(wStack.peek(2), &c);
    EXPECT_EQ(wStack.peek(3), &a);
    EXPECT_EQ(currentWindow, &a);
    EXPECT_TRUE(outputToScreen());
    // A's whole frame is on top now: its top-right corner at (41, 2) and its text.
    EXPECT_EQ(charAt(2, 41), static_cast<char>(0xB8));
    EXPECT_EQ(text(3, 5, 2), "a1");
    EXPECT_EQ(charAt(14, 36), ' ');  // where C used to cover A
    // Numbers stay with their windows.
    EXPECT_EQ(a.wNumber, 1);
    EXPECT_EQ(b.wNumber, 2);
    EXPECT_EQ(c.wNumber, 3);
    // Closing in the new order restores the screen and console state of the start.
    a.erase();
    c.erase();
    int x = 0, y = 0;
    b.wWhereXY(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 2);
    b.erase();
    EXPECT_EQ(screen(), empty);
    EXPECT_EQ(ConsoleState::capture(), state);
}

TEST_F(StackWindowTest, SelectOfMiddleWindow) {
    drawThree();
    b.select();
    EXPECT_EQ(wStack.peek(1), &a);
    EXPECT_EQ(wStack.peek(2), &c);
    EXPECT_EQ(wStack.peek(3), &b);
    EXPECT_EQ(text(8, 20, 2), "b1");
    c.select();  // covered by B now
    EXPECT_EQ(wStack.peek(3), &c);
    c.select();  // already current: repaint only
    EXPECT_EQ(wStack.peek(3), &c);
}

TEST_F(StackWindowTest, NumbersAreLowestFree) {
    drawThree();
    EXPECT_EQ(a.wNumber, 1);
    EXPECT_EQ(b.wNumber, 2);
    EXPECT_EQ(c.wNumber, 3);
    c.erase();
    EXPECT_EQ(c.wNumber, 0);
    ProbeWindow d;
    ASSERT_TRUE(d.initCustom(60, 3, 70, 8, testColors(), 0));
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    d.wStackProc = [](StackWindow&) { ++*counter; };
    d.draw();
    EXPECT_EQ(d.wNumber, 3);
    EXPECT_EQ(calls, 1);
    d.erase();
    EXPECT_EQ(wStack.wsFreeNumber(), 3);
}

TEST_F(StackWindowTest, ActivateWriteOnWindowNeverDrawn) {
    drawThree();
    ProbeWindow sprite;
    ASSERT_TRUE(sprite.initCustom(1, 1, 80, 25, testColors(), 0));
    const auto before = screen();
    sprite.activateWrite();
    EXPECT_EQ(wStack.peekStatus(), EPNONFATAL + ECWININACCESSIBLE);
    EXPECT_TRUE(outputToScreen());
    fastWrite("sprite", 1, 1, 0x4F);  // goes straight to the screen
    sprite.deactivateWrite();
    EXPECT_EQ(text(1, 1, 6), "sprite");
    EXPECT_EQ(wStack.sp(), 3);
    EXPECT_EQ(currentWindow, &c);
    (void)before;
}

TEST_F(StackWindowTest, ActivateWriteBracketsRawOutputToACoveredWindow) {
    drawThree();
    a.activateWrite();
    EXPECT_FALSE(outputToScreen());
    EXPECT_EQ(currentWindow, &a);
    EXPECT_EQ(wStack.sp(), 1);
    a.RawWindow::wFastText("direct", 10, 1);
    a.deactivateWrite();
    EXPECT_TRUE(outputToScreen());
    EXPECT_EQ(wStack.sp(), 3);
    EXPECT_EQ(currentWindow, &c);
    EXPECT_EQ(text(12, 5, 6), "direct");
}

TEST_F(StackWindowTest, WrappedScrollAndClearOnCoveredWindow) {
    drawThree();
    a.wFastText("second", 2, 1);
    a.scrollVert(1);  // "second" moves to row 1 (screen row 3)
    EXPECT_EQ(text(3, 5, 6), "second");
    a.clear();
    EXPECT_EQ(text(3, 5, 6), "      ");
    int x = 0, y = 0;
    a.wWhereXY(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(currentWindow, &c);
}

TEST_F(StackWindowTest, DestroyingACoveredWindowTakesItOffTheStack) {
    drawThree(0);  // A unreachable: it cannot be brought forward to be erased
    a.done();
    EXPECT_FALSE(a.isActive());
    EXPECT_EQ(wStack.sp(), 2);
    EXPECT_EQ(wStack.peek(1), &b);
    EXPECT_EQ(b.wSaveCurrent, nullptr);
    c.erase();
    b.erase();
    EXPECT_EQ(currentWindow, nullptr);
    EXPECT_EQ(wStack.sp(), 0);
}

TEST_F(StackWindowTest, DestroyingAReachableCoveredWindowErasesIt) {
    const auto empty = screen();
    drawThree();
    b.done();
    EXPECT_EQ(wStack.sp(), 2);
    EXPECT_EQ(wStack.peek(2), &c);
    c.erase();
    a.erase();
    EXPECT_EQ(screen(), empty);
}

TEST(VirtScreenTest, AllocLimitsAndCopies) {
    resetCrtForTests();
    VirtScreen vs;
    initStatus = 0;
    EXPECT_FALSE(vs.alloc(0, 80));
    EXPECT_EQ(initStatus, ECWINCOORDSBAD);
    EXPECT_FALSE(vs.alloc(200, 200));
    EXPECT_EQ(initStatus, ECWINCOORDSBAD);
    setMemoryBudget(100);
    EXPECT_FALSE(vs.alloc(25, 80));
    EXPECT_EQ(initStatus, ECOUTOFMEMORY);
    setMemoryBudget(std::nullopt);
    ASSERT_TRUE(vs.alloc(25, 80));
    EXPECT_EQ(vs.vsSize, 4000);
    fastWrite("copy me", 5, 10, 0x2E);
    vs.copyFromScreen(1, 1);
    vs.activate();
    EXPECT_EQ(virtualSegment, vs.vsVideoSeg);
    fastWrite("virtual", 6, 10, 0x1F);
    vs.deactivate();
    EXPECT_EQ(virtualSegment, videoSegment);
    EXPECT_EQ(cellChar(*cellAt(6, 10)), ' ');
    vs.copyToScreen(1, 1);
    EXPECT_EQ(cellAt(5, 10)[0], makeCell('c', 0x2E));
    EXPECT_EQ(cellAt(6, 10)[0], makeCell('v', 0x1F));
    vs.done();
    vs.done();
    EXPECT_FALSE(vs.vsAllocated);
}

}  // namespace
}  // namespace vellor::testing

namespace vellor::testing {
namespace {

TEST_F(StackWindowTest, UserContentsCountsAsReachable) {
    drawThree(WUSERCONTENTS);
    EXPECT_EQ(wStack.wsFindWindow(&a), 1);
    EXPECT_EQ(wStack.wsFindWindow(&b), 2);
    b.repaints = 0;
    a.wFastText("reached", 10, 1);
    EXPECT_EQ(b.repaints, 1);  // the owner repaints B when it comes back
    EXPECT_EQ(wStack.peekStatus(), 0);
    EXPECT_EQ(text(12, 5, 7), "reached");
}

TEST_F(WindowTest, MonochromeDisplayUsesTheMonoAttributes) {
    defColorChoice = FORCEMONO;
    StackWindow w;
    ASSERT_TRUE(w.initCustom(10, 5, 30, 10, testColors(), WBORDERED | WCLEAR));
    w.draw();
    EXPECT_EQ(attrAt(6, 12), 0x07);  // text
    EXPECT_EQ(attrAt(4, 9), 0x07);   // frame
    EXPECT_EQ(textAttr, 0x07);
    w.erase();
    defColorChoice = USEDEFAULT;
}

}  // namespace
}  // namespace vellor::testing
