// Runs the whole program on the headless backend, in a working directory of its own that holds
// the help file a test chooses. Every presented screen is kept, so that a test can follow the
// sprite and the order in which things were drawn; a run whose script is used up stops where
// the program waits, and the test reads the screen as the user would see it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/help_unit.h"
#include "app/io.h"
#include "app/message.h"
#include "app/motor.h"
#include "app/program.h"
#include "app/sprite.h"
#include "command/command_codes.h"
#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "fresh_state.h"
#include "help/helpfile_format.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/errorcodes.h"
#include "platform/headless_console.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/window_globals.h"

namespace vellor::testing {

inline constexpr uint16_t KEY_X = 0x2D78;  // 'x': an ordinary key with no binding
inline constexpr uint16_t KEY_HOME = 0x4700;

// The text area of the tutorial window and its frame.
inline constexpr int kTextLeft = 8, kTextTop = 3, kTextRight = 71, kTextBottom = 21;
inline constexpr int kFrameLeft = 7, kFrameTop = 2, kFrameRight = 72, kFrameBottom = 22;

using Screen = std::vector<CellWord>;

// A headless console that keeps a copy of every screen it presents.
class RecordingConsole : public HeadlessConsole {
  public:
    using HeadlessConsole::HeadlessConsole;
    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override {
        HeadlessConsole::present(cells, width, height, cursorCol, cursorRow, cursorVisible);
        frames.emplace_back(cells, cells + static_cast<size_t>(width) * height);
        width_ = width;
    }
    // Called with each scripted event as the program takes it, before the program sees it.
    InputEvent waitEvent(int timeoutMs) override {
        InputEvent e = HeadlessConsole::waitEvent(timeoutMs);
        if (e.kind != InputEvent::None && onEvent) onEvent(e);
        return e;
    }
    std::vector<Screen> frames;
    std::function<void(const InputEvent&)> onEvent;
    int frameWidth() const { return width_; }

  private:
    int width_ = 80;
};

struct Place {
    int col = 0;
    int row = 0;
    bool operator==(const Place&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "(col " << p.col << ", row " << p.row << ")";
}

inline uint8_t chOf(const Screen& s, int row, int col) {
    return cellChar(s[static_cast<size_t>((row - 1) * 80 + col - 1)]);
}
inline uint8_t attrOf(const Screen& s, int row, int col) {
    return cellAttr(s[static_cast<size_t>((row - 1) * 80 + col - 1)]);
}

// Where the sprite's box stands on a screen (its upper left cell), if it shows at all.
inline std::optional<Place> spriteOn(const Screen& s) {
    for (int row = 1; row <= 24; ++row) {
        for (int col = 1; col <= 78; ++col) {
            if (chOf(s, row, col) == 0xD5 && chOf(s, row, col + 1) == 0xCD &&
                chOf(s, row, col + 2) == 0xB8 && chOf(s, row + 1, col) == 0xD4 &&
                chOf(s, row + 1, col + 1) == 0xCD && chOf(s, row + 1, col + 2) == 0xBE &&
                attrOf(s, row, col) == attrOf(s, row + 1, col + 2) &&
                (attrOf(s, row, col) == 0x1E || attrOf(s, row, col) == 0x07)) {
                return Place{col, row};
            }
        }
    }
    return std::nullopt;
}

class TutorialTest : public ::testing::Test {
  protected:
    static std::string fixture(const std::string& name) {
        return std::string(TUTORIAL_FIXTURES) + "/" + name;
    }
    static std::vector<uint8_t> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    void SetUp() override {
        oldCwd_ = std::filesystem::current_path();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("vellor_tutorial_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        useHelpFile(fixture("tutorial.ovl"));
    }
    void TearDown() override {
        resetEverything();
        con.reset();
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }

    // The help file the program will find in its working directory (none for an empty path).
    void useHelpFile(const std::string& source) {
        std::filesystem::remove(dir_ / "VELLOR.OVL");
        if (!source.empty()) writeHelpFile(readFile(source));
    }
    void writeHelpFile(const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ / "VELLOR.OVL", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // Every module back to its start-up state, then a fresh console with an empty script.
    void start(bool color = true, bool mouse = true) {
        resetEverything();
        con = std::make_unique<RecordingConsole>(color, mouse);
    }

    static void resetEverything() {
        resetAppForTests();
        resetWindowLayersForTests();
        initCommandTables();
    }

    // Runs the program with the script given so far. True when it ended; false when it stopped
    // waiting for input that the script does not have (the screen then shows that moment).
    bool run() {
        ::testing::internal::CaptureStderr();
        bool ended = false;
        try {
            exitCode = runProgram(*con, 1);
            ended = true;
        } catch (const HeadlessInputExhausted&) {
            ended = false;
        }
        stderrText = ::testing::internal::GetCapturedStderr();
        if (!ended) presentScreen();
        return ended;
    }

    // --- what the user sees (the last presented screen) --------------------------------------
    uint8_t ch(int row, int col) const { return cellChar(con->shownCell(row, col)); }
    uint8_t attr(int row, int col) const { return cellAttr(con->shownCell(row, col)); }
    std::string text(int row, int col, int count) const {
        return con->shownRow(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(count));
    }
    std::string row(int r) const { return con->shownRow(r); }
    // A line of topic text: the help window leaves one blank column on each side.
    std::string topicLine(int line, int count) const {
        return text(kTextTop + line - 1, kTextLeft + 1, count);
    }
    bool rowHas(int r, const std::string& s) const { return row(r).find(s) != std::string::npos; }
    bool screenHas(const std::string& s) const {
        for (int r = 1; r <= 25; ++r)
            if (rowHas(r, s)) return true;
        return false;
    }
    // The tutorial window shows a topic (not the index) whose name stands in the top border.
    void expectTopicShown(const std::string& name, const std::string& firstLine) const {
        EXPECT_TRUE(helpWindow.helpModeActive());
        EXPECT_TRUE(rowHas(kFrameTop, " " + name + " ")) << row(kFrameTop);
        EXPECT_EQ(topicLine(1, static_cast<int>(firstLine.size())), firstLine);
    }
    void expectIndexShown() const {
        EXPECT_FALSE(helpWindow.helpModeActive());
        EXPECT_EQ(helpWindow.currentTopic(), 0);
        EXPECT_TRUE(rowHas(kFrameTop, " Index ")) << row(kFrameTop);
    }

    // The sprite's places over all presented screens, one entry per change of place.
    std::vector<Place> spritePath(size_t fromFrame = 0) const {
        std::vector<Place> path;
        for (size_t i = fromFrame; i < con->frames.size(); ++i) {
            const auto p = spriteOn(con->frames[i]);
            if (p && (path.empty() || !(path.back() == *p))) path.push_back(*p);
        }
        return path;
    }

    // Presses Tab n times from the top of a freshly shown topic, then Enter.
    void followReference(int n) {
        for (int i = 0; i < n; ++i) con->pushKey(TAB);
        con->pushKey(ENTER);
    }

    std::unique_ptr<RecordingConsole> con;
    int exitCode = -1;
    std::string stderrText;

  private:
    std::filesystem::path oldCwd_;
    std::filesystem::path dir_;
};

}  // namespace vellor::testing
