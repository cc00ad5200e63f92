// The program: opens the terminal, starts the platform services in the order the modules
// depend on each other, runs the driver once and always ends with exit code 0.

#include <cstdio>
#include <memory>
#include <string>

#include "app/motor.h"
#include "command/key_tables.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/mouse.h"
#include "platform/terminal_console.h"

using namespace vellor;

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
    initCommandTables();

    runMotor();

    setConsole(nullptr);
    terminal->shutdown();
    const std::string& report = runMotorReport();
    if (!report.empty()) std::fputs(report.c_str(), stderr);
    return 0;
}
