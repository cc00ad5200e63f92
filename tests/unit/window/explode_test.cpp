// Exploding windows: stage arithmetic, the rectangles actually drawn, tones, and no effect
// while output goes to a virtual screen.
#include "window/explode.h"

#include <algorithm>

#include "window/virt_screen.h"
#include "window_test_support.h"

namespace vellor::testing {
namespace {

using ExplodeTest = WindowTest;

// Opening counts down from the last stage to 0, and explodeNextOpenStage may skip stages on the
// way. The stage list returned here is what a drawing pass should show.
std::vector<int> openStages(int stages) {
    std::vector<int> s;
    for (int st = stages - 1; st >= 0; st = explodeNextOpenStage(st, stages)) s.push_back(st);
    return s;
}

TEST_F(ExplodeTest, FullScreenFrameWorkedExample) {
    // The stage count is the larger of half the width and half the height: 80 wide gives 40. The
    // longer axis moves 200 per stage and the other axis moves in proportion.
    const ExplodeSteps steps = explodeSteps(1, 1, 80, 25);
    EXPECT_EQ(steps.stages, 40);
    EXPECT_EQ(steps.dx, 200);
    EXPECT_EQ(steps.dy, 60);
    const auto stages = openStages(steps.stages);
    // From 39 down to 1 in steps of two gives 20 stages, and the final stage 0 makes 21.
    ASSERT_EQ(stages.size(), 21u);
    EXPECT_EQ(stages.front(), 39);
    EXPECT_EQ(stages[1], 37);
    EXPECT_EQ(stages[19], 1);
    EXPECT_EQ(stages.back(), 0);
    // The first stage drawn is a two-by-two box at the centre, columns 40..41 and rows 12..13;
    // stage 0 is the full frame.
    const ExplodeRect first = explodeStageRect(1, 1, 80, 25, steps, 39);
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int>{40, 12, 41, 13}));
    const ExplodeRect last = explodeStageRect(1, 1, 80, 25, steps, 0);
    EXPECT_EQ((std::vector<int>{last.left, last.top, last.right, last.bottom}),
              (std::vector<int>{1, 1, 80, 25}));
}

TEST_F(ExplodeTest, HelpWindowFrameWorkedExample) {
    const ExplodeSteps steps = explodeSteps(7, 2, 72, 22);
    EXPECT_EQ(steps.stages, 33);
    EXPECT_EQ(steps.dx, 200);
    EXPECT_EQ(steps.dy, 61);
    const auto stages = openStages(steps.stages);
    // 66 columns give 33 stages. Counting from 32 down to 0 in steps of two gives 17 stages drawn.
    ASSERT_EQ(stages.size(), 17u);
    EXPECT_EQ(stages.front(), 32);
    EXPECT_EQ(stages.back(), 0);
    const ExplodeRect first = explodeStageRect(7, 2, 72, 22, steps, 32);
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int>{39, 11, 40, 12}));
    // The tone falls by 35 for each stage: stage 0 gives 1320, and stage 32 gives 1320 - 32 * 35 =
    // 200.
    EXPECT_EQ(explodeTone(32), 200);
    EXPECT_EQ(explodeTone(0), 1320);
}

TEST_F(ExplodeTest, TonesWrapAs16Bit) {
    EXPECT_EQ(explodeTone(37), 25);
    // Past stage 37 the value goes below zero and wraps as 16-bit: stage 38 gives -10, which is
    // 65526.
    EXPECT_EQ(explodeTone(38), static_cast<uint16_t>(65526));
    EXPECT_EQ(explodeTone(39), static_cast<uint16_t>(65491));
}

TEST_F(ExplodeTest, SmallAndTallFrames) {
    // Taller than wide: the vertical step is the whole cell.
    const ExplodeSteps tall = explodeSteps(10, 1, 14, 25);
    // The frame is 25 rows tall, so half of that, 12, sets the stage count and the vertical axis
    // takes the full step of 200.
    EXPECT_EQ(tall.stages, 12);
    EXPECT_EQ(tall.dy, 200);
    EXPECT_EQ(tall.dx, 400 * 200 / 2400);
    // Few stages: none skipped.
    const ExplodeSteps small = explodeSteps(10, 10, 20, 14);
    // Eleven columns by five rows gives 5 stages, few enough that nothing is skipped.
    EXPECT_EQ(small.stages, 5);
    EXPECT_EQ(openStages(small.stages), (std::vector<int>{4, 3, 2, 1, 0}));
    // A single cell has nothing to animate.
    const ExplodeSteps cell1 = explodeSteps(5, 5, 5, 5);
    // One cell gives 1/2 = 0 stages, so opening and closing draw nothing.
    EXPECT_EQ(cell1.stages, 0);
    // Closing counts up, skipping like opening.
    std::vector<int> closing;
    // Closing counts up from 1 in steps of two, ending at the stage just below the count.
    for (int st = 1; st < 40; st = explodeNextCloseStage(st, 40)) closing.push_back(st);
    EXPECT_EQ(closing.front(), 1);
    EXPECT_EQ(closing[1], 3);
    EXPECT_EQ(closing.back(), 39);
}

// Finds the rectangle outlined by a frame's top-left and bottom-right corner characters.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box&) const = default;
};
// Scans the whole 80 by 25 screen. The first top-left corner found is kept and the last
// bottom-right corner wins; with neither on the screen, all four fields stay zero.
Box findBox(const HeadlessConsole& con) {
    Box b;
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            uint8_t ch = cellChar(con.shownCell(row, col));
            if (ch == 0xD5 && b.left == 0) {
                b.left = col;
                b.top = row;
            }
            if (ch == 0xBE) {
                b.right = col;
                b.bottom = row;
            }
        }
    }
    return b;
}

// A console that remembers the box shown at each presentation.
class BoxRecorder : public HeadlessConsole {
  public:
    std::vector<Box> boxes;
    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override {
        HeadlessConsole::present(cells, width, height, cursorCol, cursorRow, cursorVisible);
        // Takes a box after each presentation, so every stage the effect shows leaves one entry.
        boxes.push_back(findBox(*this));
    }
};

TEST_F(ExplodeTest, OpeningDrawsTheStagesOnTheScreen) {
    BoxRecorder rec;
    setConsole(&rec);
    presentScreen();
    // Drops the box from the initial presentation, so only the window's own stages are counted.
    rec.boxes.clear();
    StackWindow w;
    ASSERT_TRUE(
        w.initCustom(8, 3, 71, 21, testColors(), WBORDERED | WCLEAR));  // frame 7..72, 2..22
    w.enableExplosions(1);
    w.draw();
    // One presentation per opening stage, 17 in all, with each box equal to the rectangle the
    // arithmetic gives for that stage.
    ASSERT_EQ(rec.boxes.size(), 17u);
    EXPECT_EQ(rec.boxes.front(), (Box{39, 11, 40, 12}));
    EXPECT_EQ(rec.boxes.back(), (Box{7, 2, 72, 22}));
    const ExplodeSteps steps = explodeSteps(7, 2, 72, 22);
    const auto stages = openStages(steps.stages);
    for (size_t i = 0; i < stages.size(); ++i) {
        ExplodeRect r = explodeStageRect(7, 2, 72, 22, steps, stages[i]);
        EXPECT_EQ(rec.boxes[i], (Box{r.left, r.top, r.right, r.bottom})) << "stage " << stages[i];
    }
    // Closing shrinks it again and the screen comes back.
    rec.boxes.clear();
    // Erasing runs the close effect, which first shows stage 1, one column in from each side, and
    // finishes at the centre box.
    w.erase();
    ASSERT_EQ(rec.boxes.size(), 17u);  // stages 1, 3, ..., 29, 31, 32
    EXPECT_EQ(rec.boxes.front(), (Box{8, 2, 71, 22}));
    EXPECT_EQ(rec.boxes.back(), (Box{39, 11, 40, 12}));
    setConsole(&console_);
}

TEST_F(ExplodeTest, OpeningShowsSavedTextGrowing) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(11, 6, 30, 15, testColors(), WBORDERED | WCLEAR | WSAVECONTENTS));
    w.draw();
    // The text goes at offsets 5 and 8 within the text area that starts at column 11 and row 6,
    // which places it at row 10, columns 18..23.
    w.wFastText("MIDDLE", 5, 8);  // row 10, columns 18..23
    w.erase();
    w.enableExplosions(1);
    BoxRecorder rec;
    setConsole(&rec);
    presentScreen();
    rec.boxes.clear();
    w.draw();
    // Some stage before the last shows part of the saved text inside a smaller box.
    EXPECT_GT(rec.boxes.size(), 2u);
    // Once opening has finished, the saved text is back in place without being written again.
    EXPECT_EQ(text(10, 18, 6), "MIDDLE");
    setConsole(&console_);
    w.erase();
}

TEST_F(ExplodeTest, NormalOpenRemovesTheEffect) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(11, 6, 30, 15, testColors(), WBORDERED));
    // Enabling explosions stores the delay between stages and installs the explode procedures for
    // opening and closing.
    w.enableExplosions(5);
    EXPECT_EQ(w.wStageDelay, 5);
    EXPECT_EQ(w.wOpenProc, &explodeOpenProc);
    EXPECT_EQ(w.wCloseProc, &explodeCloseProc);
    // Normal opening puts back the empty procedure and a zero delay.
    w.enableNormalOpen();
    EXPECT_EQ(w.wStageDelay, 0);
    EXPECT_EQ(w.wOpenProc, &emptyOpenCloseProc);
    const int shown = console_.presentations();
    w.draw();
    w.erase();
    // No extra presentations: neither draw() nor erase() animated anything.
    EXPECT_EQ(console_.presentations(), shown);
}

int openCalls = 0;
int closeCalls = 0;
// These counters show whether the open and close procedures were called at all.
void countOpen(RawWindow&) {
    ++openCalls;
}
void countClose(RawWindow&) {
    ++closeCalls;
}

TEST_F(ExplodeTest, NoEffectWhileOutputGoesToAVirtualScreen) {
    StackWindow w;
    ASSERT_TRUE(w.initCustom(11, 6, 30, 15, testColors(), WBORDERED | WCLEAR));
    w.enableExplosions(1);
    w.wOpenProc = countOpen;
    w.wCloseProc = countClose;
    openCalls = closeCalls = 0;
    VirtScreen vs;
    ASSERT_TRUE(vs.alloc(25, 80));
    // The virtual screen starts as a copy of the physical one; once activated, output goes to it
    // instead of the screen.
    vs.copyFromScreen(1, 1);
    vs.activate();
    const auto physical = screen();
    w.draw();
    w.erase();
    vs.deactivate();
    EXPECT_EQ(openCalls, 0);
    EXPECT_EQ(closeCalls, 0);
    // The physical screen is unchanged, and neither procedure ran while the virtual screen was
    // active.
    EXPECT_EQ(screen(), physical);
    w.draw();
    w.erase();
    // Back on the physical screen, each procedure runs exactly once for one draw and one erase.
    EXPECT_EQ(openCalls, 1);
    EXPECT_EQ(closeCalls, 1);
}

}  // namespace
}  // namespace vellor::testing
