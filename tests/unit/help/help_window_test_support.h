// A help window over a fixture help file on the headless console, driven by scripted keys and
// clicks and read back cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "command/command_codes.h"
#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "fresh_state.h"
#include "help/scrolling_help_window.h"
#include "pick/pick_snaking.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/headless_console.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/window_globals.h"

namespace vellor::testing {

// Key words as the keyboard delivers them.
inline constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr uint16_t kPgUp = 0x4900, kPgDn = 0x5100, kHome = 0x4700, kEnd = 0x4F00;
inline constexpr uint16_t kTab = 0x0F09, kShiftTab = 0x0F00, kEnter = 0x1C0D, kEsc = 0x011B;
inline constexpr uint16_t kF1 = 0x3B00, kF10 = 0x4400, kCtrlPgDn = 0x7600, kAltF1 = 0x6800;

// The compiled fixture (built from tests/fixtures/helpwindow/tour.hs at build time).
inline std::string tourFile() {
    return std::string(HELPWINDOW_FIXTURES) + "/tour.hlp";
}

// Errors that reached the window's error procedure.
inline std::vector<uint16_t>& reportedCodes() {
    static std::vector<uint16_t> codes;
    return codes;
}
inline void recordCode(uint8_t, uint16_t& code, const std::string&) {
    reportedCodes().push_back(code);
}

// The tutorial's geometry: text area columns 8..71, rows 3..21, framed.
inline constexpr int kX1 = 8, kY1 = 3, kX2 = 71, kY2 = 21;

class HelpWindowTest : public ::testing::Test {
  protected:
    HeadlessConsole console_{true, true};
    ScrollingHelpWindow w;

    void SetUp() override {
        resetWindowLayersForTests();
        setConsole(&console_);
        initMouse();
        initCommandTables();
        reportedCodes().clear();
    }

    void TearDown() override {
        w.done();
        resetWindowGlobalsForTests();
        setConsole(nullptr);
    }

    bool build(const std::string& file = tourFile(), uint16_t helpOptions = DEFHELPOPTIONS,
               int x2 = kX2) {
        const bool ok = w.initDeluxe(kX1, kY1, x2, kY2, standardColorSet, WBORDERED | WCLEAR, file,
                                     pickSnaking, helpOptions);
        if (ok) w.cwErrorProc = recordCode;
        return ok;
    }

    // The tutorial's bindings: Esc goes back, F10 quits.
    static void tutorialKeys() {
        helpCommands.addCommand(CCPREVTOPIC, 1, 0x001B, 0);
        helpCommands.addCommand(CCQUIT, 1, kF10, 0);
    }

    // Runs one process() over the scripted keys; the script must end the loop.
    void run(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) console_.pushKey(k);
        runScript();
    }
    void runScript() {
        try {
            w.process();
        } catch (const HeadlessInputExhausted& e) {
            FAIL() << "the window wanted more input: " << e.what();
        }
        EXPECT_EQ(console_.pendingEvents(), 0u) << "the loop ended before the script did";
    }

    static uint8_t chAt(int col, int row) { return cellChar(*cellAt(row, col)); }
    static uint8_t attrAt(int col, int row) { return cellAttr(*cellAt(row, col)); }
    static std::string screenRow(int row, int from = 1, int to = 80) {
        std::string s;
        for (int c = from; c <= to; ++c) s += static_cast<char>(chAt(c, row));
        return s;
    }
    // The text columns of a window row (without the padding).
    std::string textRow(int windowRow) const {
        return screenRow(kY1 + windowRow - 1, kX1 + w.hwHelpPad, kX2 - w.hwHelpPad);
    }
    // Text column (1-based) under the cursor.
    int cursorTextCol() const { return w.wCursorX - (kX1 + w.hwHelpPad) + w.shCurCol; }
    int cursorRow() const { return w.wCursorY - kY1 + 1; }
    // Number of the line on the top row.
    int topLine() const {
        int n = 1;
        ShLineRec r = shFirstLineRec();
        while (r.isLine() && r.textOfs != w.shFirst.textOfs) {
            w.shNextLine(r, r);
            ++n;
        }
        return n;
    }
};

}  // namespace vellor::testing
