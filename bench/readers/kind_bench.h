// Per kind of key: the bytes a program writes in a pseudo-terminal whose terminal is libvterm,
// the fewest bytes that could make the same change of screen, and the program's CPU per key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "terminal_bench.h"
#include "vterm_terminal.h"

namespace vellor::bench {

enum class KeyKind {
    CursorMove,
    LineScroll,     // the cursor key past the window's edge
    LineScrollKey,  // the key that scrolls a line wherever the cursor is
    Page,
    Follow,
    Back,
    IndexOpen,
    IndexMove,
    IndexLeave,
};
constexpr int kKeyKinds = 9;
const char* keyKindName(KeyKind kind);

// One keystroke of a script; measured under its kind, or only brings the program somewhere.
struct ScriptStep {
    Stroke stroke;
    std::optional<KeyKind> kind;
};

struct KindProgram {
    std::string label;
    std::vector<std::string> argv;
    std::string workDir;
    std::vector<std::string> env;
    TerminalKind terminal = TerminalKind::NoMargins;
    std::vector<Stroke> toText;  // after the first frame, to the measured text
    std::vector<Stroke> quit;
    int startQuietMs = 400;
    int keyQuietMs = 40;
    // What the program does for each kind; empty: nothing near it.
    std::array<std::string, kKeyKinds> keyNames;
    // The keystrokes for `perKind` measured keys of every kind it has.
    std::vector<ScriptStep> (*script)(int perKind) = nullptr;
};

struct KindFigures {
    bool measured = false;
    double bytes = 0, limit = 0, ratio = 0, cpuUs = 0;
    std::string how;  // the scroll the limit took, most often
};

struct ProgramKindFigures {
    bool ok = false;
    std::string problem;
    std::array<KindFigures, kKeyKinds> kinds;
    int marginCodes = 0;  // margin codes sent (mode 69 on, or left/right margins)
    int modeQuestions = 0;
    // Keys that took fewer bytes than the limit: a fault of the limit's model.
    int belowLimit = 0;
};

// Bytes and limits: medians over `runs` sessions of `samples` keys per kind. Every session runs
// with the sleeps taken out (shim, may be empty).
ProgramKindFigures measureKinds(const KindProgram& program, int runs, int samples,
                                const std::string& noSleepShim);

// CPU per key of each kind, one value per round. The rounds of the programs compared take turns
// (one round of each, then the next), so that the machine's drift over a run of several minutes
// falls on all of them alike.
using KindCpu = std::array<std::vector<double>, kKeyKinds>;
// One session of `cpuKeys` keys per kind.
bool cpuRound(const KindProgram& program, int cpuKeys, const std::string& noSleepShim, KindCpu& cpu,
              std::string& problem);
// The medians into the figures of the kinds measured.
void takeCpu(ProgramKindFigures& figures, const KindCpu& cpu);

struct FirstFrame {
    bool ok = false;
    std::string problem;
    double ms = 0, cpuMs = 0, peakRssKb = 0;
};

// Start to the settled first screen with the sleeps taken out, one run at a time (the programs
// take turns here too), and the medians of the runs.
struct FirstFrameRuns {
    std::vector<double> ms, cpuMs, rssKb;
};
bool firstFrameRun(const KindProgram& program, const std::string& noSleepShim, FirstFrameRuns& runs,
                   std::string& problem);
FirstFrame firstFrameOf(const FirstFrameRuns& runs);

}  // namespace vellor::bench
