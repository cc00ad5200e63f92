// The same measurements for every reader run in a pseudo-terminal: bytes per keystroke, CPU per
// keystroke, time to the first frame and peak memory, as medians over several runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pty_session.h"

namespace vellor::bench {

// A keystroke: a named key (whose bytes follow the terminal mode) or bytes as they are.
struct Stroke {
    std::optional<TermKey> key;
    std::string raw;
};
inline Stroke strokeOf(TermKey k) {
    return Stroke{k, {}};
}
inline Stroke strokeOf(std::string bytes) {
    return Stroke{std::nullopt, std::move(bytes)};
}

struct TermProgram {
    std::string name;
    std::vector<std::string> argv;
    std::string workDir;
    std::vector<std::string> env;
    // After the first frame: what brings the measured text on the screen.
    std::vector<Stroke> toText;
    // Down keys that bring the cursor to the last text row, so that each further Down scrolls
    // by one line (0 for a pager, whose Down always scrolls).
    int downsToBottom = 0;
    bool hasReferences = false;
    Stroke nextReference = strokeOf(TermKey::Tab);
    Stroke follow = strokeOf(TermKey::Enter);
    Stroke back = strokeOf(TermKey::Esc);
    // Ends the program; the program must then exit.
    std::vector<Stroke> quit;
    // The keys that scroll the text one line down and one line up wherever the cursor is (for
    // the CPU of line scrolls alone); none: not measured.
    std::optional<Stroke> lineDown;
    std::optional<Stroke> lineUp;
    // Quiet time that ends the first frame (longer than any pause inside it).
    int startQuietMs = 400;
    // Quiet time that ends the answer to a measured key.
    int keyQuietMs = 60;
};

struct TermFigures {
    bool ok = false;
    std::string problem;
    double firstFrameMs = 0;
    double lineDownBytes = 0;
    double pageDownBytes = 0;
    double followBytes = 0;  // 0 when the program has no references
    double backBytes = 0;
    double cpuUsPerKey = 0;
    double lineCpuUsPerKey = 0;  // 0 when not measured
    double peakRssKb = 0;
    int batchKeys = 0;
};

// The keystrokes of the CPU batch: reading forwards and back by lines and pages.
std::vector<TermKey> batchKeys(int count);

TermFigures measureTermProgram(const TermProgram& program, int runs, int samplesPerRun);

double median(std::vector<double> values);

}  // namespace vellor::bench
