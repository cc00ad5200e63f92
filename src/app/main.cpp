// The program: answers --help and --version without touching the terminal; otherwise opens the
// terminal and runs the tutorial on it, ending with the run's status (0 after a normal quit).

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/terminal_console.h"

using namespace vellor;

namespace {

const char kUsage[] =
    "Usage: vellor [--help | --version]\n"
    "An interactive tutorial for the DOS command line, in a full-screen 80x25 window of the\n"
    "terminal. Started without options it shows the lessons; F10 and y quit.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The lessons come from the help file VELLOR.OVL, looked for in the working directory,\n"
    "beside the program, in each directory of PATH and in ../share/vellor beside the\n"
    "program's directory. Exit status: 0 after a normal quit, 1 after a fatal error.\n"
    "See vellor(1).\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("vellor %s\n", VELLOR_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::unique_ptr<Console> terminal;
    std::string error;
    if (!openTerminalConsole(terminal, error)) {
        std::fprintf(stderr, "vellor: %s\n", error.c_str());
        return 1;
    }
    return runProgram(*terminal, argc);
}
