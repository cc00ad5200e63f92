#include "app/motor.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/help_file_check.h"
#include "app/help_unit.h"
#include "app/io.h"
#include "app/sprite.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"

namespace vellor {

namespace {

const char* const kClosingNotice[] = {
    "vellor - an interactive tutorial for the DOS command line.",
    "Free software under the MIT License: you may use, copy, change and",
    "pass it on, as long as the licence text goes with it.",
    "Where its source and its issue tracker are described: see README.md.",
    "",
    "Written by the vellor developers.",
    "Questions, mistakes in a lesson, ideas: please tell us through the",
    "issue tracker that README.md names.",
    "",
    "Thank you for taking the lessons.  We hope the command line feels",
    "a little more familiar now.",
    "",
    "Press any key . . . ",
};

const char* const kIntegrityNotice[] = {
    "Error 98: the help file VELLOR.OVL does not belong to this program.",
    "vellor checks one topic of its help file at start-up, and the file",
    "that was found answered with another topic.  The lessons you saw",
    "may not match this version of the program.",
    "Please reinstall vellor, or rebuild the help file from the lesson",
    "sources (make), and start the program again.",
};

template <size_t N>
void writeLines(const char* const (&lines)[N], bool lastWithoutBreak) {
    for (size_t i = 0; i < N; ++i) {
        if (lastWithoutBreak && i + 1 == N) {
            writeText(lines[i]);
        } else {
            writeLine(lines[i]);
        }
    }
}

// After the terminal is restored the screen is gone; errors stay readable on standard error.
std::string endOfRunReport;
// The line under a fatal error that says what went wrong and what to do; empty when the error
// speaks for itself.
std::string fatalErrorAdvice;
int endOfRunStatus = 0;

// A help file that opened may still be cut short or hold topics past its end: found out here,
// before the sprite glides over a window that could show nothing. The integrity notice is kept
// for a file that reads soundly and whose integrity topic holds another name.
void checkHelpFileBeforeUse() {
    const std::string damage = helpFileDamage(helpWindow);
    if (!damage.empty()) {
        fatalErrorString = damagedHelpFileLine(helpWindow.hwHelpFile, damage);
        return;
    }
    checkHelp(INTEGRITYTOPIC, INTEGRITYNAME);
    if (fatalErrorString == "H" && helpWindow.lastReportedError() != 0) {
        fatalErrorString =
            damagedHelpFileLine(helpWindow.hwHelpFile, "its topic names cannot be read");
    }
}

}  // namespace

const std::string& runMotorReport() {
    return endOfRunReport;
}

int runMotorStatus() {
    return endOfRunStatus;
}

void resetMotorForTests() {
    endOfRunReport.clear();
    fatalErrorAdvice.clear();
    endOfRunStatus = 0;
}

void runMotor() {
    endOfRunReport.clear();
    fatalErrorAdvice.clear();
    endOfRunStatus = 0;
    helpInstalled = false;
    theSprite.soDisplayed = false;

    testSystem();
    if (!fatalErrorString.empty()) {
        fatalErrorAdvice = "vellor needs " + std::to_string(MINIMUMFREEMEMORY) +
                           " bytes of free memory to start: free some memory and try again";
    } else {
        getSystemInfo();
        changeSystem();
        initProgram();
        theSprite.init();
        initHelp(HELPFILENAME);
        if (!fatalErrorString.empty()) {
            fatalErrorAdvice = windowFailureExplanation(initStatus, HELPFILENAME);
        } else {
            helpInstalled = true;
            checkHelpFileBeforeUse();
        }
        if (helpInstalled && (fatalErrorString.empty() || fatalErrorString == "H")) {
            if (mouseInstalled) {
                hideMouse();
                mouseGotoXY(80, 25);
            }
            theSprite.draw();
            theSprite.move(40, 12);
            showHelp(10, 23, 30, 31, 32, 9);
            theSprite.move(1, 24);
            theSprite.erase();
        }
        if (helpInstalled) finishHelp();
        restoreSystem();
    }

    clrScr();
    gotoXY(1, 10);
    if (fatalErrorString.empty()) {
        writeLines(kClosingNotice, true);
    } else if (fatalErrorString == "H") {
        writeLine("");
        writeLines(kIntegrityNotice, false);
        for (const char* line : kIntegrityNotice) endOfRunReport += std::string(line) + "\n";
    } else if (fatalErrorAdvice.empty()) {
        writeText(fatalErrorString);
        endOfRunReport = fatalErrorString + "\n";
    } else {
        writeLine(fatalErrorString);
        writeText(fatalErrorAdvice);
        endOfRunReport = fatalErrorString + "\n" + fatalErrorAdvice + "\n";
    }
    // Every fatal ending, the integrity notice included, tells the caller through the status.
    endOfRunStatus = fatalErrorString.empty() ? 0 : 1;
    waitForAction();
}

}  // namespace vellor
