// A long run of the whole tutorial with the shipped lessons on the headless backend: random keys
// from the whole PC key table and random clicks anywhere, also while the sprite glides or a
// window opens. Clicks slip as users' clicks do: the button may come up on a neighbouring cell or
// far away (a click counts where it comes up, so a press on a slider drags it), and now and then
// its release is lost (the click then counts where it went down). The run is made twice: on the
// shipped file, and on a copy in which lessons, the jump topic and index entries have no text.
// Whenever the program waits for the user, the state must hold together: in help mode the cursor
// stands in the text area, the history keeps at most 19 places, the window stack holds distinct
// windows with the current one on top and no output left redirected. At the end the quit question
// must stand over exactly the screen from before the window was first drawn, and the run ends with
// status 0.
//
//   SOAK_EVENTS  number of keys and clicks (default 200000)
//   SOAK_SEED    seed of the random choices (default 1212); a failure names the seed and step

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../integration/dead_topics.h"
#include "app/help_unit.h"
#include "app/practice_window.h"
#include "app/program.h"
#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "fresh_state.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless_console.h"
#include "platform/keymap.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/stack_window.h"
#include "window/window_globals.h"
#include "window/window_stack.h"

namespace vellor {
namespace {

constexpr uint16_t kF10 = 0x4400;
constexpr uint16_t kF2 = 0x3C00;
constexpr uint16_t kLowerX = 0x2D78;
constexpr uint16_t kLowerY = 0x1579;
constexpr int kTextLeft = 8, kTextTop = 3, kTextRight = 71, kTextBottom = 21;
// The quit question's box with its shadow, and the " F10 = Quit " hot spot.
constexpr int kBoxLeft = 27, kBoxTop = 8, kBoxRight = 58, kBoxBottom = 13;
constexpr int kQuitHotRow = 2, kQuitHotLeft = 60, kQuitHotRight = 71;

uint64_t envNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// Every key word a PC keyboard gives, as the terminal console can deliver it, but F10: the quit
// question takes the first y or left click that follows as yes.
std::vector<uint16_t> keyTable() {
    std::set<uint16_t> words;
    for (int k = static_cast<int>(NamedKey::Up); k <= static_cast<int>(NamedKey::F12); ++k)
        for (int mods = 0; mods < 8; ++mods)
            if (uint16_t w = namedKeyWord(static_cast<NamedKey>(k), mods)) words.insert(w);
    for (int c = 0; c < 0x80; ++c) {
        if (uint16_t w = asciiKeyWord(static_cast<uint8_t>(c))) words.insert(w);
        if (uint16_t w = altKeyWord(static_cast<uint8_t>(c))) words.insert(w);
    }
    for (char32_t cp : {U'é', U'ü', U'ß', U'½', U'░', U'→'})
        if (uint16_t w = unicodeKeyWord(cp)) words.insert(w);
    words.erase(kF10);
    return {words.begin(), words.end()};
}

std::string hex(uint16_t w) {
    char b[8];
    std::snprintf(b, sizeof(b), "%04X", w);
    return b;
}

// Feeds random events whenever the program asks, and checks the program's state whenever it
// waits for the user.
class SoakConsole : public HeadlessConsole {
  public:
    SoakConsole(uint64_t seed, uint64_t events) : rng_(seed), left_(events), keys_(keyTable()) {}

    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override {
        HeadlessConsole::present(cells, width, height, cursorCol, cursorRow, cursorVisible);
        std::vector<CellWord> screen(cells, cells + static_cast<size_t>(width) * height);
        if (!windowSeen_ && windowStarted(screen)) windowSeen_ = true;
        if (!windowSeen_) beforeWindow_ = screen;
        last_ = std::move(screen);
    }

    InputEvent waitEvent(int timeoutMs) override {
        if (!failure_.empty()) throw HeadlessInputExhausted("stopped: " + failure_);
        if (timeoutMs >= 0) {
            // A poll while something moves: now and then the user types ahead.
            sleepMs(timeoutMs);
            if (left_ > 0 && rng_() % 8 == 0) {
                ++typedAhead_;
                return next();
            }
            return {};
        }
        if (left_ > 0 || !pending_.empty()) {
            checkState();
            topics_.insert(helpWindow.currentTopic());
            return next();
        }
        return finale();
    }

    std::string failure_;
    std::vector<CellWord> beforeWindow_;
    std::vector<CellWord> atQuestion_;
    uint64_t steps_ = 0;
    uint64_t typedAhead_ = 0;
    uint64_t cursorChecks_ = 0;
    uint64_t slips_ = 0;
    uint64_t lostReleases_ = 0;
    std::set<uint16_t> topics_;

  private:
    static uint8_t chAt(const std::vector<CellWord>& s, int row, int col) {
        return cellChar(s[static_cast<size_t>((row - 1) * 80 + col - 1)]);
    }
    // Something other than the sprite's box shows where the window will stand: the window (or
    // its opening effect) has begun.
    static bool windowStarted(const std::vector<CellWord>& s) {
        int spriteRow = 0, spriteCol = 0;
        for (int row = 1; row <= 24 && !spriteRow; ++row)
            for (int col = 1; col <= 78 && !spriteRow; ++col)
                if (chAt(s, row, col) == 0xD5 && chAt(s, row, col + 2) == 0xB8 &&
                    chAt(s, row + 1, col) == 0xD4 && chAt(s, row + 1, col + 2) == 0xBE) {
                    spriteRow = row;
                    spriteCol = col;
                }
        for (int row = kTextTop - 1; row <= kTextBottom + 1; ++row)
            for (int col = kTextLeft - 1; col <= kTextRight + 1; ++col) {
                const bool underSprite = spriteRow && row >= spriteRow && row <= spriteRow + 1 &&
                                         col >= spriteCol && col <= spriteCol + 2;
                const uint8_t c = chAt(s, row, col);
                if (!underSprite && c != 0x20 && c != 0) return true;
            }
        return false;
    }

    InputEvent next() {
        ++steps_;
        if (!pending_.empty()) {
            InputEvent e = pending_.front();
            pending_.pop_front();
            return e;
        }
        --left_;
        InputEvent e;
        if (rng_() % 3 != 0) {
            // Half from the whole table, half from the keys the tutorial acts on, so that the
            // run travels far through the lessons.
            static const uint16_t bound[] = {0x3B00, 0x3C00, 0x4100, 0x4200, 0x4300, 0x011B,
                                             0x1C0D, 0x0F09, 0x0F00, 0x4800, 0x5000, 0x4B00,
                                             0x4D00, 0x4900, 0x5100, 0x4700, 0x4F00, 0x7300,
                                             0x7400, 0x7700, 0x7500, 0x8400, 0x7600, 0x6800};
            e.kind = InputEvent::Key;
            e.key = rng_() % 2 ? keys_[rng_() % keys_.size()]
                               : bound[rng_() % (sizeof(bound) / sizeof(bound[0]))];
            remember(hex(e.key));
            return e;
        }
        // A press one cell around the screen or on it, left or right, on " F10 = Quit " too: a
        // click counts where the button comes up, and that is never there.
        int col = std::clamp(static_cast<int>(rng_() % 82), 1, 80);
        int row = std::clamp(static_cast<int>(rng_() % 27), 1, 25);
        const uint8_t button = rng_() % 4 == 0 ? RIGHTBUTTON : LEFTBUTTON;
        e.kind = InputEvent::MousePress;
        e.col = col;
        e.row = row;
        e.buttons = button;
        // The release: mostly where the press was, often a cell off, sometimes anywhere, now and
        // then never (but for a press on the quit hot spot, where a lost release would count).
        std::string where = "(" + std::to_string(col) + "," + std::to_string(row) + ")";
        const uint64_t kind = rng_() % 20;
        if (kind == 0 && !onQuitHotSpot(col, row)) {
            ++lostReleases_;
            where += "->lost";
        } else {
            InputEvent up = e;
            up.kind = InputEvent::MouseRelease;
            up.buttons = 0;
            if (kind <= 6) {
                up.col = std::clamp(col + static_cast<int>(rng_() % 3) - 1, 1, 80);
                up.row = std::clamp(row + static_cast<int>(rng_() % 3) - 1, 1, 25);
            } else if (kind <= 9) {
                up.col = static_cast<int>(rng_() % 80) + 1;
                up.row = static_cast<int>(rng_() % 25) + 1;
            }
            if (onQuitHotSpot(up.col, up.row)) up.col -= 20;
            if (up.col != col || up.row != row) {
                ++slips_;
                where += "->(" + std::to_string(up.col) + "," + std::to_string(up.row) + ")";
            }
            pending_.push_back(up);
        }
        remember(std::string(button == LEFTBUTTON ? "L" : "R") + where);
        return e;
    }

    static bool onQuitHotSpot(int col, int row) {
        return row == kQuitHotRow && col >= kQuitHotLeft && col <= kQuitHotRight;
    }

    void remember(const std::string& what) {
        recent_.push_back(what);
        if (recent_.size() > 24) recent_.pop_front();
    }

    void fail(const std::string& what) {
        if (!failure_.empty()) return;
        std::ostringstream os;
        os << what << " after " << steps_ << " events; the last were:";
        for (const auto& r : recent_) os << " " << r;
        failure_ = os.str();
    }

    void checkState() {
        if (helpWindow.isCurrent() && helpWindow.helpModeActive()) {
            int col = 0, row = 0;
            bool visible = false;
            crtCursorForDisplay(col, row, visible);
            ++cursorChecks_;
            if (col < kTextLeft || col > kTextRight || row < kTextTop || row > kTextBottom)
                fail("cursor at column " + std::to_string(col) + " row " + std::to_string(row) +
                     " outside the text area in help mode");
        }
        const size_t places = helpWindow.topicStackPtr()->elements();
        if (places > 19) fail("history holds " + std::to_string(places) + " places");
        std::set<const StackWindow*> seen;
        for (int i = 1; i <= wStack.sp(); ++i) {
            const StackWindow* w = wStack.peek(i);
            if (!w) fail("an empty entry at " + std::to_string(i) + " of the window stack");
            if (!seen.insert(w).second) fail("a window twice on the window stack");
        }
        if (wStack.sp() > 0 && currentWindow != wStack.topWindow())
            fail("the current window is not the top of the window stack");
        if (wStack.wsLevel != 0 || (wStack.wsFlags & WSACTIVATED) != 0)
            fail("output still redirected to the virtual screen while waiting for input");
    }

    // Close whatever message may stand, ask to quit, answer yes, end the closing notice.
    InputEvent finale() {
        InputEvent e;
        e.kind = InputEvent::Key;
        if (finaleStep_ == 0 && practiceWindow.isActive()) {
            e.key = kF2;  // the practice window first: F10 there leaves it too
            return e;
        }
        switch (finaleStep_++) {
            case 0:
                checkState();
                e.key = kLowerX;
                return e;
            case 1:
                e.key = kF10;
                return e;
            case 2:
                atQuestion_ = last_;
                e.key = kLowerY;
                return e;
            case 3:
                e.key = kLowerX;
                return e;
            default:
                throw HeadlessInputExhausted("the program waits on after the closing notice");
        }
    }

    std::mt19937_64 rng_;
    uint64_t left_;
    std::vector<uint16_t> keys_;
    std::deque<InputEvent> pending_;
    std::deque<std::string> recent_;
    std::vector<CellWord> last_;
    bool windowSeen_ = false;
    int finaleStep_ = 0;
};

void resetEverything() {
    resetAppForTests();
    resetWindowLayersForTests();
    initCommandTables();
}

// Runs the soak over a help file given as bytes; the test's assertions follow.
void soak(const std::vector<uint8_t>& helpFile) {
    const uint64_t seed = envNumber("SOAK_SEED", 1212);
    const uint64_t events = envNumber("SOAK_EVENTS", 200000);
    SCOPED_TRACE("replay with SOAK_SEED=" + std::to_string(seed) +
                 " SOAK_EVENTS=" + std::to_string(events));

    const auto oldCwd = std::filesystem::current_path();
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("vellor_soak_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "VELLOR.OVL", std::ios::binary);
        out.write(reinterpret_cast<const char*>(helpFile.data()),
                  static_cast<std::streamsize>(helpFile.size()));
        ASSERT_TRUE(out.good());
    }
    std::filesystem::current_path(dir);

    resetEverything();
    SoakConsole con(seed, events);
    ::testing::internal::CaptureStderr();
    int status = -1;
    std::string stopped;
    try {
        status = runProgram(con, 1);
    } catch (const HeadlessInputExhausted& e) {
        stopped = e.what();
    }
    const std::string errText = ::testing::internal::GetCapturedStderr();
    resetEverything();
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(dir);

    std::cout << "soak: " << events << " keys and clicks as " << con.steps_ << " input events ("
              << con.typedAhead_ << " typed ahead while something moved), " << con.presentations()
              << " screens presented, " << con.topics_.size()
              << " topics visited, the text cursor checked " << con.cursorChecks_ << " times, "
              << con.bells() << " bells; " << con.slips_ << " clicks slipped, " << con.lostReleases_
              << " releases lost\n";
    ASSERT_TRUE(con.failure_.empty()) << con.failure_;
    ASSERT_TRUE(stopped.empty()) << stopped << " (after " << con.steps_ << " events)";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errText, "");
    EXPECT_EQ(wStack.sp(), 0);
    EXPECT_GE(con.steps_, events) << "the run ended before its events were used";

    // Under the quit question the screen is the one from before the window was first drawn:
    // the prompt and the sprite's resting place, all else blank.
    ASSERT_EQ(con.beforeWindow_.size(), 80u * 25u);
    ASSERT_EQ(con.atQuestion_.size(), 80u * 25u);
    int differences = 0;
    std::string first;
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            if (row >= kBoxTop && row <= kBoxBottom && col >= kBoxLeft && col <= kBoxRight)
                continue;
            const size_t i = static_cast<size_t>((row - 1) * 80 + col - 1);
            if (con.beforeWindow_[i] != con.atQuestion_[i]) {
                if (differences++ == 0)
                    first = "column " + std::to_string(col) + " row " + std::to_string(row);
            }
        }
    }
    auto rows = [](const std::vector<CellWord>& screen) {
        std::string out;
        for (int row = 0; row < 25; ++row) {
            for (int col = 0; col < 80; ++col) {
                const uint8_t c = cellChar(screen[static_cast<size_t>(row * 80 + col)]);
                out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : c ? '#' : ' ';
            }
            out += '\n';
        }
        return out;
    };
    EXPECT_EQ(differences, 0) << "cells differ from the screen before the window, first at "
                              << first << "\nbefore the window:\n"
                              << rows(con.beforeWindow_) << "under the quit question:\n"
                              << rows(con.atQuestion_);
}

std::vector<uint8_t> shippedFile() {
    std::ifstream in(VELLOR_OVL_FILE, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(HeadlessSoak, RandomKeysAndClicksKeepTheTutorialWhole) {
    const std::vector<uint8_t> bytes = shippedFile();
    ASSERT_FALSE(bytes.empty());
    soak(bytes);
}

TEST(HeadlessSoak, TopicsWithoutTextNeverEndTheTutorial) {
    // Without text: two lessons (F7, F8), the jump topic (F9, the title), the first extra topic,
    // and index entries, some of them reached by references too. The start topic stays whole.
    std::vector<uint8_t> bytes = shippedFile();
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(testing::killTopics(bytes, {9, 12, 17, 31, 40, 100, 113, 201, 222}), "");
    soak(bytes);
}

}  // namespace
}  // namespace vellor
