#include "app/stop.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/crt.h"

namespace vellor {

void stopAtOnce(const std::string& line) {
    // The line also goes to the screen as ordinary text output, as a DOS program would show it;
    // on a terminal it would vanish with the restored screen, hence standard error as well.
    writeLine(line);
    presentScreen();
    if (Console* c = console()) {
        c->shutdown();
        // Nothing may draw on the released terminal while the process ends.
        setConsole(nullptr);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::exit(1);
}

}  // namespace vellor
