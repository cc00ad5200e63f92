// Random sequences of stack operations over overlapping windows with shadows, headers, scroll bars
// and alternate frames: drawing, erasing the top one, bringing covered ones to the front, writing
// into covered ones and moving their sliders. After every step each window's text area shows its
// own text wherever no window above it (frame or shadow) covers it, and erasing them all gives
// back the screen exactly as it was.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

#include "window_test_support.h"

namespace vellor::testing {
namespace {

struct Layout {
    int x1, y1, x2, y2;  // text area
    uint32_t options;
};

// Overlapping windows, all reachable (their contents are saved), some showing an alternate frame
// while covered.
constexpr std::array<Layout, 5> kLayouts{{
    {5, 3, 30, 12, WBORDERED | WCLEAR | WSAVECONTENTS},
    {20, 6, 50, 16, WBORDERED | WCLEAR | WSAVECONTENTS | WALTFRAME},
    {40, 2, 75, 9, WBORDERED | WCLEAR | WSAVECONTENTS},
    {10, 14, 60, 22, WBORDERED | WCLEAR | WSAVECONTENTS | WALTFRAME},
    {2, 2, 79, 24, WBORDERED | WCLEAR | WSAVECONTENTS},
}};

struct Rect {
    int l, t, r, b;
    bool contains(int col, int row) const { return l <= col && col <= r && t <= row && row <= b; }
};

class Walker {
  public:
    StackWindow w;
    Layout lay{};
    std::vector<std::string> text;  // the text area as its owner wrote it

    bool init(const Layout& l, char id) {
        lay = l;
        if (!w.initCustom(l.x1, l.y1, l.x2, l.y2, testColors(), l.options)) return false;
        w.wFrame.addHeader(std::string(" ") + id + " ", HETC);
        w.wFrame.addCustomShadow(0xB0, FRBB, 2, 1, static_cast<uint8_t>(l.x2 - l.x1 + 3), 1, 0x07,
                                 0x07);
        w.wFrame.addCustomShadow(0xB1, FRRR, 1, 1, 2, static_cast<uint8_t>(l.y2 - l.y1 + 3), 0x07,
                                 0x07);
        w.wFrame.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 0xDB, testColors());
        w.aFrame.setFrameType(noWindowFrame);
        text.assign(static_cast<size_t>(l.y2 - l.y1 + 1), std::string(l.x2 - l.x1 + 1, ' '));
        return true;
    }
    // Everything the window puts on the screen while it is shown: frame and both shadows.
    std::vector<Rect> footprint() const {
        const Rect frame{lay.x1 - 1, lay.y1 - 1, lay.x2 + 1, lay.y2 + 1};
        return {frame,
                {frame.l + 2, frame.b + 1, frame.r + 2, frame.b + 1},
                {frame.r + 1, frame.t + 1, frame.r + 2, frame.b + 1}};
    }
    void write(const std::string& s, int row, int col) {
        w.wFastText(s, row, col);
        std::string& line = text[static_cast<size_t>(row - 1)];
        for (size_t i = 0; i < s.size() && col - 1 + i < line.size(); ++i) line[col - 1 + i] = s[i];
    }
};

using WindowStackWalkTest = WindowTest;

TEST_F(WindowStackWalkTest, EveryStepShowsEachWindowsTextWhereItIsUncovered) {
    const std::vector<CellWord> before = screen();
    std::array<std::unique_ptr<Walker>, kLayouts.size()> ws;
    for (size_t i = 0; i < ws.size(); ++i) {
        ws[i] = std::make_unique<Walker>();
        ASSERT_TRUE(ws[i]->init(kLayouts[i], static_cast<char>('A' + i)));
    }
    std::mt19937 rng(4711);
    auto pick = [&](bool active) -> Walker* {
        std::vector<Walker*> c;
        for (auto& p : ws)
            if (p->w.isActive() == active) c.push_back(p.get());
        return c.empty() ? nullptr : c[rng() % c.size()];
    };
    int writes = 0, coveredWrites = 0, selects = 0;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        switch (rng() % 5) {
            case 0:
                if (Walker* p = pick(false)) p->w.draw();
                break;
            case 1:
                if (StackWindow* top = wStack.topWindow()) top->erase();
                break;
            case 2:
                if (Walker* p = pick(true)) {
                    p->w.select();
                    ++selects;
                    EXPECT_TRUE(p->w.isCurrent());
                    EXPECT_EQ(wStack.topWindow(), &p->w);
                }
                break;
            case 3:
                if (Walker* p = pick(true)) {
                    const int row = 1 + static_cast<int>(rng() % p->text.size());
                    const int col = 1 + static_cast<int>(rng() % p->text[0].size());
                    const std::string s(1 + rng() % 12, static_cast<char>('a' + step % 26));
                    if (!p->w.isCurrent()) ++coveredWrites;
                    p->write(s, row, col);
                    ++writes;
                }
                break;
            default:
                if (Walker* p = pick(true))
                    p->w.drawAllSliders(0, static_cast<int32_t>(rng() % 101));
                break;
        }
        ASSERT_EQ(wStack.peekStatus(), 0);
        // Each window's text where nothing above it reaches.
        for (int level = 1; level <= wStack.sp(); ++level) {
            const StackWindow* sw = wStack.peek(level);
            const Walker* p = nullptr;
            for (auto& q : ws)
                if (&q->w == sw) p = q.get();
            ASSERT_NE(p, nullptr);
            std::vector<Rect> above;
            for (int k = level + 1; k <= wStack.sp(); ++k)
                for (auto& q : ws)
                    if (&q->w == wStack.peek(k))
                        for (const Rect& r : q->footprint()) above.push_back(r);
            for (int row = p->lay.y1; row <= p->lay.y2; ++row) {
                for (int col = p->lay.x1; col <= p->lay.x2; ++col) {
                    bool covered = false;
                    for (const Rect& r : above) covered = covered || r.contains(col, row);
                    if (covered) continue;
                    ASSERT_EQ(charAt(row, col), p->text[static_cast<size_t>(row - p->lay.y1)]
                                                       [static_cast<size_t>(col - p->lay.x1)])
                        << "window " << level << " row " << row << " col " << col;
                }
            }
        }
    }
    // The walk did what it is meant to test.
    EXPECT_GT(coveredWrites, 20);
    EXPECT_GT(selects, 20);
    EXPECT_GT(writes, 50);
    while (StackWindow* top = wStack.topWindow()) top->erase();
    EXPECT_TRUE(screen() == before) << "the screen did not come back";
    EXPECT_EQ(currentWindow, nullptr);
}

}  // namespace
}  // namespace vellor::testing
