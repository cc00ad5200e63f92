// Every program-module test starts from the state the program starts in, with a headless
// console whose script the test fills.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/globals.h"
#include "app/program.h"
#include "app/sprite.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless_console.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/window_globals.h"

namespace vellor::testing {

class AppTest : public ::testing::Test {
  protected:
    void start(bool color = true, bool mouse = true) {
        resetAll();
        con = std::make_unique<HeadlessConsole>(color, mouse);
        setConsole(con.get());
        reinitCrt();
        initMouse();
        theSprite.init();
    }
    void SetUp() override { start(); }
    void TearDown() override {
        resetAll();
        con.reset();
    }
    static void resetAll() {
        // Windows a test left standing go first, while the console and window stack exist.
        resetAppForTests();
        setConsole(nullptr);
        resetCrtForTests();
        resetMouseForTests();
        resetDosForTests();
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
        resetWindowGlobalsForTests();
    }
    static uint8_t ch(int row, int col) { return cellChar(*cellAt(row, col)); }
    static uint8_t attr(int row, int col) { return cellAttr(*cellAt(row, col)); }
    static std::string rowText(int row, int col, int count) {
        std::string s;
        fastRead(count, row, col, s);
        return s;
    }
    std::unique_ptr<HeadlessConsole> con;
};

}  // namespace vellor::testing
