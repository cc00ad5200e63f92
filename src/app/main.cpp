// The program: opens the terminal, starts the platform services and runs the driver.
// For now the driver is the skeleton of a run: prompt, closing notice, one key.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/terminal_console.h"

using namespace vellor;

namespace {

const char* const kClosingNotice[] = {
    "vellor - a tutorial for the disk operating system of the PC",
    "Copyright (c) The vellor developers.",
    "Free software under the MIT licence: use it, copy it and pass it on,",
    "changed or not, as long as the licence text goes with it.",
    "",
    "The vellor developers",
    "There is no postal address: write to us through the project's",
    "issue tracker.",
    "",
    "Thank you for working through the lessons.  We hope the command",
    "line feels a little friendlier now.",
    "",
    "Press any key . . . ",
};

// A simulated system prompt in the top-left corner of a blank screen, cursor hidden.
void prepareScreen() {
    if (mouseInstalled) enableEventHandling();
    window(1, 1, 80, 25);
    textColor(7);
    textBackground(0);
    clrScr();
    normalCursor();
    writeText(std::string(1, defaultDrive()) + ">");
    hiddenCursor();
}

// The end of every run: the notice from row 10, then one key or button.
void closeRun() {
    normalCursor();
    clrScr();
    gotoXY(1, 10);
    constexpr size_t lines = sizeof(kClosingNotice) / sizeof(kClosingNotice[0]);
    for (size_t i = 0; i < lines; ++i) {
        if (i + 1 < lines) {
            writeLine(kClosingNotice[i]);
        } else {
            writeText(kClosingNotice[i]);
        }
    }
    if (mouseInstalled) {
        readKeyOrButton();
    } else {
        readKeyWord();
    }
}

}  // namespace

int main(int argc, char** /*argv*/) {
    std::unique_ptr<Console> terminal;
    std::string error;
    if (!openTerminalConsole(terminal, error)) {
        std::fprintf(stderr, "vellor: %s\n", error.c_str());
        return 1;
    }
    setCommandLine(argc);
    setConsole(terminal.get());
    reinitCrt();
    initMouse();

    prepareScreen();
    closeRun();

    setConsole(nullptr);
    terminal->shutdown();
    return 0;
}
