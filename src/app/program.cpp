/*
 * Connects the program to an open console and runs it. The console is set before the screen, mouse
 * and command tables are initialised, runMotor performs the whole run, and the console is detached
 * before shutdown. resetAppForTests resets the modules in the order its comment gives.
 */
#include "app/program.h"

#include <cstdio>
#include <string>

#include "app/exercise_store.h"
#include "app/globals.h"
#include "app/help_unit.h"
#include "app/message.h"
#include "app/motor.h"
#include "app/practice_window.h"
#include "app/sprite.h"
#include "command/key_tables.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/mouse.h"

namespace vellor {

int runProgram(Console& console, int argc) {
    setCommandLine(argc);
    setConsole(&console);
    reinitCrt();
    initMouse();
    initCommandTables();

    runMotor();

    // Detached first so that nothing draws on the console after shutdown. The report is written
    // only once the terminal is back.
    setConsole(nullptr);
    console.shutdown();
    const std::string& report = runMotorReport();
    if (!report.empty()) {
        std::fputs(report.c_str(), stderr);
        std::fflush(stderr);
    }
    return runMotorStatus();
}

void resetAppForTests() {
    // The windows go first, while the window stack they may stand on still exists.
    resetPracticeWindowForTests();
    resetMessageForTests();
    resetSpriteForTests();
    resetHelpUnitForTests();
    resetMotorForTests();
    resetGlobalsForTests();
    resetExercisesForTests();
}

}  // namespace vellor
