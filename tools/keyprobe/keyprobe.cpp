// keyprobe: shows the PC key word that each key or click in this terminal becomes, so that a key
// that seems not to work can be checked. The same key twice in a row ends it for q and Esc.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/crt.h"
#include "platform/mouse.h"
#include "platform/terminal_console.h"

using namespace vellor;

namespace {

constexpr uint16_t kLowerQ = 0x1071;
constexpr uint16_t kEsc = 0x011B;

std::string describe(uint16_t word) {
    char line[80];
    if (word >= 0xE900 && (word & 0xFF) == 0) {
        std::snprintf(line, sizeof(line), "click %04X at column %d row %d", word,
                      mouseXLo + mouseKeyWordX, mouseYLo + mouseKeyWordY);
    } else if ((word & 0xFF) >= 0x20 && (word & 0xFF) < 0x7F) {
        std::snprintf(line, sizeof(line), "key %04X '%c'", word, static_cast<char>(word & 0xFF));
    } else {
        std::snprintf(line, sizeof(line), "key %04X", word);
    }
    return line;
}

}  // namespace

int main() {
    std::unique_ptr<Console> terminal;
    std::string error;
    if (!openTerminalConsole(terminal, error)) {
        std::fprintf(stderr, "keyprobe: %s\n", error.c_str());
        return 1;
    }
    setConsole(terminal.get());
    reinitCrt();
    initMouse();
    enableEventHandling();
    textAttr = 0x07;
    clrScr();
    writeLine("keyprobe: press keys or click; each shows its PC key word in hex.");
    writeLine(mouseInstalled ? "The mouse is reported." : "This terminal reports no mouse.");
    writeLine("Press q twice or Esc twice to end.");
    writeLine("");
    uint16_t previous = 0;
    for (;;) {
        uint16_t word = readKeyOrButton();
        writeLine(describe(word));
        if ((word == kLowerQ || word == kEsc) && word == previous) break;
        previous = word;
    }
    setConsole(nullptr);
    terminal->shutdown();
    return 0;
}
