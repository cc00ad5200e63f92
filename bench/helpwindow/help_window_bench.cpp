// Measures one keystroke of the help window over a single topic of about 60 KB: Down on the
// bottom row (a one-line scroll), Page Down and Tab to the next reference. Reports CPU time per
// keystroke, the cells the text drawing wrote per keystroke, and the cells the console saw
// change. Nothing is asserted here.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "help/scrolling_help_window.h"
#include "help_builder.h"
#include "help_source.h"
#include "pick/pick_snaking.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "window/window_globals.h"

namespace {

using namespace vellor;

constexpr size_t kTopicBytes = 60'000;
constexpr uint16_t kDown = 0x5000, kPgDn = 0x5100, kTab = 0x0F09, kEsc = 0x011B;

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One long lesson: lines of words with a highlight now and then and a reference every few lines.
std::string generateSource() {
    static const char* const words[] = {"the",   "file",  "directory", "copy",
                                        "disk",  "press", "Enter",     "command",
                                        "drive", "shows", "lists",     "prompt"};
    std::string src = "#width 62\n#topic 1 Long lesson\n";
    size_t written = 0;
    unsigned n = 1;
    int line = 0;
    while (written < kTopicBytes) {
        std::string text;
        while (text.size() < 50) {
            n = n * 1103515245u + 12345u;
            if (line % 4 == 0 && text.empty()) {
                text += "{=2|see also} ";
            } else if ((n >> 16) % 23 == 0) {
                text += "{a DIR} ";
            } else {
                text += words[(n >> 16) % (sizeof words / sizeof *words)];
                text += ' ';
            }
        }
        src += text + "\n";
        written += text.size() + 1;
        ++line;
    }
    src += "#topic 2 Other\nThe other topic.\n";
    return src;
}

// Records the text cells written before each command is read.
class MeasuredWindow : public ScrollingHelpWindow {
  public:
    std::vector<size_t> cellsBeforeCommand;
    void preMove() override {
        cellsBeforeCommand.push_back(cellsWritten());
        ScrollingHelpWindow::preMove();
    }
};

struct Result {
    double msPerKey = 0;
    double cellsPerKey = 0;
    double presentedPerKey = 0;
};

// Runs `count` presses of `key` after the `setup` keys; the quit key ends the loop.
Result measure(MeasuredWindow& w, HeadlessConsole& console, const std::vector<uint16_t>& setup,
               uint16_t key, int count) {
    for (uint16_t k : setup) console.pushKey(k);
    for (int i = 0; i < count; ++i) console.pushKey(key);
    console.pushKey(kEsc);
    w.setTopic(1);
    w.cellsBeforeCommand.clear();
    w.resetCellsWritten();
    const uint64_t presentedBefore = console.cellsPresented();
    const double start = cpuMs();
    w.process();
    const double elapsed = cpuMs() - start;
    Result r;
    // Before command i the loop records the cells so far; key j's drawing lies between j and j+1.
    const size_t first = setup.size();
    const size_t last = w.cellsBeforeCommand.size() - 1;
    if (last > first) {
        r.cellsPerKey =
            double(w.cellsBeforeCommand[last] - w.cellsBeforeCommand[first]) / double(last - first);
    }
    r.msPerKey = elapsed / (setup.size() + count + 1);
    r.presentedPerKey =
        double(console.cellsPresented() - presentedBefore) / double(setup.size() + count + 1);
    return r;
}

}  // namespace

int main() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("helpwindow-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string srcPath = (dir / "long.hs").string();
    const std::string outPath = (dir / "LONG.OVL").string();
    std::ofstream(srcPath, std::ios::binary) << generateSource();
    helpc::Diagnostics diags;
    helpc::HelpSource parsed;
    helpc::readHelpSources({srcPath}, parsed, diags);
    std::vector<uint8_t> file;
    if (!helpc::buildHelpFile(parsed, diags, file)) {
        std::fprintf(stderr, "the generated source did not compile\n");
        return 1;
    }
    std::ofstream(outPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    HeadlessConsole console(true, false);
    resetCrtForTests();
    resetMouseForTests();
    resetFrameGlobalsForTests();
    resetWindowGlobalsForTests();
    setConsole(&console);
    initMouse();
    initCommandTables();

    int rc = 0;
    {
        MeasuredWindow w;
        if (!w.initCustom(8, 3, 71, 21, standardColorSet, WBORDERED | WCLEAR, outPath,
                          pickSnaking)) {
            std::fprintf(stderr, "window failed: %u\n", initStatus);
            rc = 1;
        } else {
            const size_t textArea = size_t(w.width()) * w.height();
            std::printf("help window, one topic of %zu bytes, text area %zu cells\n",
                        w.hwHdrp ? size_t(w.hwHdrp->biggestTopic) : size_t(0), textArea);
            const std::vector<uint16_t> toBottom(18, kDown);
            struct Case {
                const char* name;
                std::vector<uint16_t> setup;
                uint16_t key;
                int count;
            };
            const Case cases[] = {{"Down (scroll one line)", toBottom, kDown, 1000},
                                  {"Page Down", {}, kPgDn, 60},
                                  {"Tab (next reference)", {}, kTab, 300}};
            for (const Case& c : cases) {
                const Result r = measure(w, console, c.setup, c.key, c.count);
                std::printf(
                    "  %-24s %8.4f ms CPU/key  %7.1f text cells written/key  "
                    "%7.1f cells presented/key\n",
                    c.name, r.msPerKey, r.cellsPerKey, r.presentedPerKey);
            }
        }
        w.done();
    }
    setConsole(nullptr);
    std::filesystem::remove_all(dir);
    return rc;
}
