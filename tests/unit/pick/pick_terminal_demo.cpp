// A pick list of 100 generated names on a real terminal, for the pseudo-terminal test: the list
// runs once, keys and clicks move and choose, and the outcome is written to the file named by
// the first argument ("command C choice N name S"). Exit code 0 once the outcome is written.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "command/command_processor.h"
#include "command/key_tables.h"
#include "pick/pick_list.h"
#include "pick/pick_snaking.h"
#include "platform/colorset.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/mouse.h"
#include "platform/terminal_console.h"

namespace {

using namespace vellor;

std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}

// Pronounceable names from syllables, numbered so that each is unique.
void generateNames(int count) {
    static const char* const syllables[] = {"ka", "lo", "mi", "ra", "su",
                                            "te", "vo", "ne", "pi", "do"};
    for (int i = 1; i <= count; ++i) {
        std::string name =
            std::string(syllables[i % 10]) + syllables[(i / 10) % 10] + syllables[(i * 7 + 3) % 10];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        char number[16];
        std::snprintf(number, sizeof number, " %03d", i);
        names().push_back(name + number);
    }
}

void nameString(uint16_t item, PkMode mode, PkItemType&, std::string& s, PickList&) {
    if (mode == PKGETTYPE) return;
    s = " " + names()[item - 1];
}

void paintBackground() {
    for (int row = 1; row <= screenHeight; ++row)
        fastWrite(std::string(static_cast<size_t>(screenWidth), '\xB0'), row, 1, LTGRAYONBLACK);
    fastWrite(" Choose a name: arrows, PgUp/PgDn, Home/End, Enter or mouse ", 24, 10,
              BLACKONLTGRAY);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pick_terminal_demo result-file\n");
        return 2;
    }
    std::unique_ptr<Console> terminal;
    std::string error;
    if (!openTerminalConsole(terminal, error)) {
        std::fprintf(stderr, "pick_terminal_demo: %s\n", error.c_str());
        return 1;
    }
    setConsole(terminal.get());
    reinitCrt();
    initMouse();
    initCommandTables();
    pickCommands.cpOptionsOn(CPENABLEMOUSE);
    generateNames(100);
    paintBackground();

    // Text area 60 x 10: four columns of 15, 40 names a page.
    PickList list;
    uint16_t command = 0, choice = 0;
    if (list.initDeluxe(11, 6, 70, 15, standardColorSet, WBORDERED | WCLEAR, 15, 100, nameString,
                        pickSnaking, singleChoice, DEFPICKOPTIONS)) {
        list.wFrame.addHeader(" Names ", HETC);
        list.wFrame.addCustomScrollBar(FRBB, 1, 1, 1, 1, ' ', 0xB1, standardColorSet);
        list.wFrame.addCustomScrollBar(FRRR, 1, 1, 1, 1, ' ', 0xB1, standardColorSet);
        pkInitMoreRec(list.pkMoreRec, list.wFrame, " more: <</>> ", HETR, "<<", ">>", "/", 8, 11,
                      10, ' ');
        list.process();
        command = list.getLastCommand();
        choice = list.getLastChoice();
        list.done();
    }

    setConsole(nullptr);
    terminal->shutdown();
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "command %u choice %u name %s\n", command, choice,
                 choice >= 1 && choice <= names().size() ? names()[choice - 1].c_str() : "-");
    std::fclose(out);
    return 0;
}
