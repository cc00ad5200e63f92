// Shared set-up of the pick list tests: a headless console, fresh globals, a list whose item texts
// come from a table the test fills, and a record of the list's state and screen taken before
// each command is fetched, so that every step of a key sequence can be checked cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "command/command_codes.h"
#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "fresh_state.h"
#include "key_words.h"
#include "pick/pick_list.h"
#include "pick/pick_snaking.h"
#include "platform/colorset.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/headless_console.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/window_globals.h"
#include "window/window_stack.h"

namespace vellor::testing {

inline constexpr uint8_t kText = 0x1E;    // normal item
inline constexpr uint8_t kSel = 0x70;     // highlighted item
inline constexpr uint8_t kAlt = 0x1B;     // alternate item
inline constexpr uint8_t kAltSel = 0x3F;  // highlighted alternate item
inline constexpr uint8_t kPro = 0x18;     // protected item
inline constexpr uint8_t kSlider = '#';   // slider character of the test bars
inline constexpr uint8_t kBar = 0xB1;     // bar character

inline ColorSet pickColors() {
    ColorSet c;
    c.textColor = kText;
    c.textMono = 0x07;
    c.selItemColor = kSel;
    c.selItemMono = 0x70;
    c.altItemColor = kAlt;
    c.altItemMono = 0x0F;
    c.altSelItemColor = kAltSel;
    c.altSelItemMono = 0x78;
    c.proItemColor = kPro;
    c.proItemMono = 0x01;
    c.frameColor = 0x13;
    c.frameMono = 0x07;
    c.headerColor = 0x30;
    c.headerMono = 0x70;
    c.scrollBarColor = 0x13;
    c.scrollBarMono = 0x07;
    c.sliderColor = 0x03;
    c.sliderMono = 0x07;
    c.hotSpotColor = 0x30;
    c.hotSpotMono = 0x70;
    return c;
}

// Where the test list's item texts and types come from.
struct ItemTable {
    std::vector<std::string> names;
    std::set<uint16_t> protectedItems;
    std::set<uint16_t> alternateItems;
};
inline ItemTable& items() {
    static ItemTable table;
    return table;
}

inline void tableItemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s,
                            PickList&) {
    if (items().protectedItems.count(item)) itype = PKPROTECTED;
    if (items().alternateItems.count(item)) itype = PKALTERNATE;
    if (mode == PKGETTYPE) return;
    s = item >= 1 && item <= items().names.size() ? items().names[item - 1] : std::string();
}

inline std::vector<std::string> numberedNames(int count, const char* format = "Item %02d") {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, format, i);
        names.emplace_back(buf);
    }
    return names;
}

// State and screen before a command was fetched.
struct Step {
    uint16_t choice = 0, first = 0, row = 0, col = 0;
    std::vector<CellWord> screen;
};
inline std::vector<Step>& steps() {
    static std::vector<Step> list;
    return list;
}
inline void recordStep(PickList& p) {
    Step s;
    s.choice = p.pkChoice;
    s.first = p.pkFirst;
    s.row = p.pkRow;
    s.col = p.pkCol;
    s.screen.assign(videoSegment, videoSegment + screenWidth * screenHeight);
    steps().push_back(std::move(s));
}

// What the help hook was asked.
struct HelpRequest {
    uint8_t unitCode = 0;
    uint16_t helpIndex = 0;
    bool drawActiveDuringHelp = false;
};
inline std::vector<HelpRequest>& helpRequests() {
    static std::vector<HelpRequest> list;
    return list;
}
inline void recordHelp(uint8_t unitCode, void* object, uint16_t helpIndex) {
    auto* window = static_cast<CommandWindow*>(object);
    auto* pick = dynamic_cast<PickList*>(window);
    helpRequests().push_back(
        {unitCode, helpIndex, pick != nullptr && (pick->pkFlags & PKDRAWACTIVE) != 0});
}

struct ReportedError {
    uint8_t unitCode;
    uint16_t code;
    std::string msg;
};
inline std::vector<ReportedError>& reportedErrors() {
    static std::vector<ReportedError> list;
    return list;
}
inline void recordError(uint8_t unitCode, uint16_t& code, const std::string& msg) {
    reportedErrors().push_back({unitCode, code, msg});
}

// The test list: text area columns 11..40 (three columns of 10) and rows 6..10, framed.
inline constexpr int kX1 = 11, kY1 = 6, kX2 = 40, kY2 = 10;

class PickTest : public ::testing::Test {
  protected:
    HeadlessConsole console_{true, true};
    PickList pick_;

    void SetUp() override {
        resetWindowLayersForTests();
        setConsole(&console_);
        initMouse();
        initCommandTables();
        items() = ItemTable{};
        steps().clear();
        helpRequests().clear();
        reportedErrors().clear();
        paintBackground();
    }

    void TearDown() override {
        pick_.done();
        pickCommands.cpGetHelpProc = nullptr;
        resetWindowGlobalsForTests();
        setConsole(nullptr);
    }

    static void paintBackground() {
        for (int row = 1; row <= screenHeight; ++row)
            for (int col = 1; col <= screenWidth; ++col) *cellAt(row, col) = makeCell('.', 0x07);
    }

    // A list of `count` numbered items ("Item 01", ...) in cells of `itemWidth`.
    bool build(uint16_t count, uint16_t pickOptions, uint32_t options = WBORDERED | WCLEAR,
               uint8_t itemWidth = 10, int x2 = kX2, int y2 = kY2) {
        if (items().names.empty()) items().names = numberedNames(count);
        bool ok = pick_.initDeluxe(kX1, kY1, x2, y2, pickColors(), options, itemWidth, count,
                                   tableItemString, pickSnaking, singleChoice, pickOptions);
        if (ok) pick_.pkMove = recordStep;
        return ok;
    }
    // Bars on the bottom and right edges, with their arrows one cell in from the corners.
    void addBars() {
        pick_.wFrame.addCustomScrollBar(FRBB, 1, 1, 1, 1, kSlider, kBar, pickColors());
        pick_.wFrame.addCustomScrollBar(FRRR, 1, 1, 1, 1, kSlider, kBar, pickColors());
    }
    // Runs the list once over the keys; the last one must end processing.
    void run(std::initializer_list<uint16_t> keys) {
        console_.pushKeys(keys);
        pick_.process();
    }

    static CellWord cell(int row, int col) {
        return videoSegment[(row - 1) * screenWidth + (col - 1)];
    }
    static std::string text(int row, int col, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += static_cast<char>(cellChar(cell(row, col + i)));
        return s;
    }
    static std::string text(const Step& s, int row, int col, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += static_cast<char>(cellChar(s.screen[(row - 1) * screenWidth + col - 1 + i]));
        return out;
    }

    // Every cell of the grid as the model says: the item's text padded to the cell, the
    // highlight on the current cell only, types in their colours.
    void expectPage(const Step& s, int cols = 3, int height = 5, int itemWidth = 10) {
        const int n = static_cast<int>(pick_.pkItems);
        for (int c = 1; c <= cols; ++c) {
            for (int r = 1; r <= height; ++r) {
                const int item = s.first + height * (c - 1) + r - 1;
                const bool hl = r == s.row && c == s.col;
                std::string want = item <= n ? items().names[item - 1] : std::string();
                want.resize(itemWidth, ' ');
                uint8_t attr = kText;
                if (item <= n && items().protectedItems.count(item)) attr = kPro;
                if (item <= n && items().alternateItems.count(item)) attr = hl ? kAltSel : kAlt;
                if (hl && attr == kText) attr = kSel;
                const int row = kY1 + r - 1;
                const int col = kX1 + (c - 1) * itemWidth;
                SCOPED_TRACE(::testing::Message() << "grid cell row " << r << " col " << c);
                EXPECT_EQ(text(s, row, col, itemWidth), want);
                for (int i = 0; i < itemWidth; ++i)
                    EXPECT_EQ(cellAttr(s.screen[(row - 1) * screenWidth + col - 1 + i]), attr);
            }
        }
    }
    static void expectAt(const Step& s, uint16_t choice, uint16_t first, uint16_t row,
                         uint16_t col) {
        EXPECT_EQ(s.choice, choice);
        EXPECT_EQ(s.first, first);
        EXPECT_EQ(s.row, row);
        EXPECT_EQ(s.col, col);
    }
};

}  // namespace vellor::testing
