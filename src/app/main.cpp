// The program: opens the terminal and runs the tutorial on it; always ends with exit code 0
// once the terminal could be opened.

#include <cstdio>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/terminal_console.h"

using namespace vellor;

int main(int argc, char** /*argv*/) {
    std::unique_ptr<Console> terminal;
    std::string error;
    if (!openTerminalConsole(terminal, error)) {
        std::fprintf(stderr, "vellor: %s\n", error.c_str());
        return 1;
    }
    return runProgram(*terminal, argc);
}
