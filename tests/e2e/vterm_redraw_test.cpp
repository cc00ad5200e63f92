// The console moves scrolled windows in the terminal instead of drawing them again. With libvterm
// as the terminal, after random line scrolls, pages, followed references and returns, the screen
// must equal, cell by cell (character, colours, attributes) and cursor, what a fresh full redraw
// shows; a terminal with left and right margins gets margin codes, one without never does.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pty_session.h"
#include "vterm_terminal.h"

namespace vellor::bench {
namespace {

struct Case {
    TerminalKind kind;
    bool colour;
};

std::string nameOf(const Case& c) {
    return std::string(terminalKindName(c.kind)) + (c.colour ? "" : ", NO_COLOR");
}

// The first rows of a screen, for comparing a taller terminal with the program's 25 rows.
ScreenCells topRows(const ScreenCells& s, int rows) {
    ScreenCells out(rows, s.cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < s.cols; ++c) out.at(r, c) = s.at(r, c);
    out.cursorRow = s.cursorRow;
    out.cursorCol = s.cursorCol;
    out.cursorVisible = s.cursorVisible;
    return out;
}

std::string cursorOf(const ScreenCells& s) {
    return std::to_string(s.cursorRow + 1) + "," + std::to_string(s.cursorCol + 1) +
           (s.cursorVisible ? " shown" : " hidden");
}

class VtermRedraw : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        pty_.setTerminal([this](const char* d, size_t n) { return vt_.feed(d, n); });
    }
    // A key's answer is waited for only briefly: one that comes later meets the next key,
    // which the program takes in order all the same, and each comparison waits for quiet.
    void keys(const std::string& bytes) {
        pty_.sendBytes(bytes);
        pty_.settle(10, 40);
    }
    void key(TermKey k) {
        pty_.sendKey(k);
        pty_.settle(10, 40);
    }
    void resize(int rows) {
        vt_.resize(rows, 80);
        pty_.resize(80, rows);
        pty_.settle(300, 3000);
    }
    // The screen now against the program's redraw after a change of size and back.
    void expectSameAsRedraw(const std::string& where) {
        pty_.settle(100, 100);
        const ScreenCells scrolled = vt_.screen();
        resize(26);
        const ScreenCells taller = topRows(vt_.screen(), 25);
        resize(25);
        const ScreenCells redrawn = vt_.screen();
        for (const ScreenCells* fresh : {&taller, &redrawn}) {
            const char* which = fresh == &taller ? "80x26" : "80x25 again";
            EXPECT_EQ(firstDifference(scrolled, *fresh), "")
                << where << ": the screen differs from a fresh redraw at " << which;
            EXPECT_EQ(cursorOf(scrolled), cursorOf(*fresh)) << where << ", " << which;
        }
        // The redraw is whole: the window's top border at its place.
        EXPECT_NE(redrawn.rowText(1).find("ESC = Back"), std::string::npos)
            << where << ": " << redrawn.rowText(1);
    }

    VtermTerminal vt_{GetParam().kind};
    PtySession pty_;
};

TEST_P(VtermRedraw, ScrolledScreenEqualsFreshRedraw) {
    const Case c = GetParam();
    char dirTemplate[] = "/tmp/vellor-vterm-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> env = {std::string("HOME=") + dir, "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                    "ESCDELAY=10"};
    if (!c.colour) env.push_back("NO_COLOR=1");
    ASSERT_TRUE(pty_.start({VELLOR_PROGRAM}, dir, env));
    ASSERT_GT(pty_.settle(600, 10000), 0u) << "no first frame";
    // The first lesson is long enough to scroll past both edges.
    key(TermKey::F8);
    ASSERT_NE(vt_.screen().rowText(1).find("ESC = Back"), std::string::npos)
        << vt_.screen().rowText(1);

    std::mt19937 random(c.colour ? 1999u : 2003u);
    auto below = [&](unsigned n) { return static_cast<int>(random() % n); };
    for (int step = 1; step <= 45; ++step) {
        switch (below(10)) {
            case 0:  // follow the next reference
                key(TermKey::Tab);
                key(TermKey::Enter);
                break;
            case 1:  // and back
                key(TermKey::Esc);
                break;
            case 2:
                key(below(2) ? TermKey::PageDown : TermKey::PageUp);
                break;
            case 3: {
                // Ctrl-Z and Ctrl-W scroll a line wherever the cursor is.
                const std::string k = below(3) ? "\x1a" : "\x17";
                for (int n = 1 + below(12); n > 0; --n) keys(k);
                break;
            }
            default: {
                // Enough lines to reach the window's edge and scroll past it.
                const TermKey k = below(3) ? TermKey::Down : TermKey::Up;
                for (int n = 1 + below(24); n > 0; --n) key(k);
                break;
            }
        }
        if (step % 15 == 0) expectSameAsRedraw(nameOf(c) + ", step " + std::to_string(step));
    }
    EXPECT_TRUE(pty_.running());
    if (c.kind == TerminalKind::XtermWithMargins) {
        EXPECT_GT(vt_.marginsSet(), 0) << "no scroll used the margins";
        EXPECT_GT(vt_.marginModeOn(), 0);
    } else {
        EXPECT_EQ(vt_.marginsSet(), 0) << "margin codes to a terminal that did not answer";
        EXPECT_EQ(vt_.marginModeOn(), 0);
    }
    EXPECT_EQ(vt_.modeQuestions(), 1);
    // F10 asks; y leaves; the farewell screen ends on a key.
    pty_.sendKey(TermKey::F10);
    pty_.settle(100, 1000);
    pty_.sendBytes("y");
    pty_.settle(100, 2000);
    pty_.sendBytes(" ");
    struct rusage ru {};
    EXPECT_TRUE(pty_.finish(5000, ru)) << "the program did not end cleanly";
    std::system((std::string("rm -rf '") + dir + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Terminals, VtermRedraw,
                         ::testing::Values(Case{TerminalKind::XtermWithMargins, true},
                                           Case{TerminalKind::XtermWithMargins, false},
                                           Case{TerminalKind::NoMargins, true},
                                           Case{TerminalKind::NoMargins, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.kind == TerminalKind::XtermWithMargins
                                                    ? "Margins"
                                                    : "NoMargins") +
                                    (info.param.colour ? "Colour" : "NoColor");
                         });

}  // namespace
}  // namespace vellor::bench
