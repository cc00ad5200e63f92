/*
 * Measures the help program in a headless console: cells per command for scripted keyboard, mouse
 * and index walks, then CPU time per key from Google Benchmark. printHeadlessFigures owns the
 * single HeadlessRun, and the file-level pointer `program` lets the registered benchmark lambdas
 * reach it while that function runs. The walks, the registered pairs and the batch all drive that
 * same run in order, so each starts in whatever state the one before left. Benchmarks are
 * registered, run with a reporter that keeps only medians, and cleared within the same call.
 */
#include "headless_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/help_unit.h"
#include "headless_run.h"
#include "platform/crt.h"
#include "terminal_bench.h"
#include "write_counter.h"

namespace vellor::bench {

namespace {

// PC key words.
constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
constexpr uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlHome = 0x7700, kCtrlEnd = 0x7500;
// Ctrl letters carry the control character in the low byte (0x17 for W, 0x1A for Z). Extended keys
// have a low byte of 0.
constexpr uint16_t kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600, kCtrlW = 0x1117, kCtrlZ = 0x2C1A;
constexpr uint16_t kTab = 0x0F09, kShiftTab = 0x0F00, kEnter = 0x1C0D, kEsc = 0x011B;
constexpr uint16_t kF1 = 0x3B00, kF7 = 0x4100, kF8 = 0x4200, kF9 = 0x4300;

// The walk sends a non-zero key as a keystroke. A key of 0 is a click at col and row, or at the
// cursor when col is 0.
struct Step {
    const char* label;  // nullptr: a key that only prepares the next one
    uint16_t key;       // 0: a left click at col, row (col 0: where the cursor is)
    int col = 0;
    int row = 0;
};

// Every keyboard command of the help window and of the index, each from a state where it has
// something to do. Starts on the lesson topic with the cursor on the top row.
const std::vector<Step> kHelpSteps = {
    {"Down (cursor)", kDown},
    {"Up (cursor)", kUp},
    {"Right", kRight},
    {"Left", kLeft},
    {"End", kEnd},
    {"Home", kHome},
    {"Ctrl-Right (word)", kCtrlRight},
    {"Ctrl-Left (word)", kCtrlLeft},
    {"Ctrl-End (screen bottom)", kCtrlEnd},
    {"Down (scrolls a line)", kDown},
    {"Ctrl-Home (screen top)", kCtrlHome},
    {"Up (scrolls a line)", kUp},
    {"Ctrl-Z (scroll down)", kCtrlZ},
    {"Ctrl-W (scroll up)", kCtrlW},
    {"PgDn", kPgDn},
    {"PgUp", kPgUp},
    {"Ctrl-PgDn (topic end)", kCtrlPgDn},
    {"Ctrl-PgUp (topic start)", kCtrlPgUp},
    {"Tab (reference on the screen)", kTab},
    {"Tab (reference further down)", kTab},
    {"Shift-Tab (previous reference)", kShiftTab},
    {"Enter (follow reference)", kEnter},
    {"Esc (back)", kEsc},
    {"F9 (contents)", kF9},
    {"Esc (back)", kEsc},
    {"F8 (next lesson)", kF8},
    {"F7 (previous lesson)", kF7},
};

// The unlabelled F1 after Enter opens the index again and is counted nowhere, so the final Esc has
// an index to leave.
const std::vector<Step> kIndexSteps = {
    {"F1 (open the index)", kF1},
    {"Down", kDown},
    {"Up", kUp},
    {"Right", kRight},
    {"Left", kLeft},
    {"PgDn", kPgDn},
    {"PgUp", kPgUp},
    {"End", kEnd},
    {"Home", kHome},
    {"Enter (show the topic)", kEnter},
    {nullptr, kF1},
    {"Esc (leave the index)", kEsc},
};

// The frame's hot spots, scroll bar and text, by mouse; starts like the keyboard walk.
const std::vector<Step> kMouseSteps = {
    {nullptr, kCtrlPgUp},
    {"down arrow (line scroll)", 0, 72, 21},
    {"up arrow (line scroll)", 0, 72, 3},
    {"bar below the slider (page)", 0, 72, 15},
    {"bar above the slider (page)", 0, 72, 4},
    {nullptr, kTab},
    {"reference under the cursor", 0, 0, 0},
    {"Esc Back", 0, 10, 2},
    {"F1 Index", 0, 12, 22},
    {"index item (highlight)", 0, 10, 4},
    {"index item (choose)", 0, 10, 4},
    {nullptr, kEsc},
};

// Totals over every step with the same label. times counts those steps, and the printed figures
// divide by it.
struct Figures {
    uint64_t changed = 0;
    uint64_t written = 0;
    uint64_t requested = 0;
    uint64_t presented = 0;
    int times = 0;
};

// Medians of Google Benchmark repetitions, by benchmark name, in microseconds per key.
class MedianCollector : public benchmark::BenchmarkReporter {
  public:
    // Keyed by the benchmark's function name, which is the name given at registration.
    std::map<std::string, double> usPerKey;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Keeps only the median aggregate. With manual time, its adjusted real time is the
            // SetIterationTime value in the benchmark's unit, here microseconds.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                usPerKey[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    }
};

// Set only while printHeadlessFigures runs, because the registered lambdas have no other way to
// reach the run.
HeadlessRun* program = nullptr;
// Every repetition presses the same number of key pairs.
constexpr benchmark::IterationCount kIterations = 1000;

// Times keys a and b in turn (b undoes a), per key, in CPU time of the program.
void registerPair(const std::string& name, std::vector<uint16_t> setup, uint16_t a, uint16_t b,
                  std::vector<uint16_t> teardown) {
    // Setup keys run at the start of every repetition and teardown keys at its end. An iteration's
    // time is the mean of the two keys' CPU time, for example 30,000 ns and 50,000 ns give
    // (80,000) / 2e9 s = 40 µs.
    benchmark::RegisterBenchmark(
        name.c_str(),
        [setup, a, b, teardown](benchmark::State& state) {
            for (uint16_t k : setup) program->key(k);
            KeyCost ca, cb;
            for (auto _ : state) {
                program->key(a, &ca);
                program->key(b, &cb);
                state.SetIterationTime(static_cast<double>(ca.cpuNs + cb.cpuNs) / 2e9);
            }
            for (uint16_t k : teardown) program->key(k);
        })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kIterations)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

// Maps the terminal batch's keys to PC key words. Any other key becomes 0.
uint16_t pcKey(TermKey k) {
    switch (k) {
        case TermKey::Up:
            return kUp;
        case TermKey::Down:
            return kDown;
        case TermKey::PageUp:
            return kPgUp;
        case TermKey::PageDown:
            return kPgDn;
        default:
            return 0;
    }
}

// A screen row as plain ASCII: the frame's line-drawing characters become '='.
std::string asciiRow(const std::string& row) {
    // Bytes outside 0x20..0x7E become '=', and trailing spaces are dropped.
    std::string out;
    for (char c : row) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7F ? c : '=';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Empty when nothing was written or changed. "ok" allows written up to changed plus a tenth of it
// in integer division, for example changed 95 allows up to 104.
std::string verdict(const Figures& f) {
    if (f.written == 0 && f.changed == 0) return "";
    if (f.written <= f.changed + f.changed / 10) return "ok";
    return "over";
}

}  // namespace

void printHeadlessFigures(std::ostream& out, const std::string& helpFileDir, int topicNumber) {
    HeadlessRun run;
    // If the start fails, nothing is registered and `program` stays null.
    if (!run.start(helpFileDir)) {
        out << "\nHeadless: the program did not reach its first frame\n";
        return;
    }
    program = &run;
    char line[256];
    out << "\nHeadless console (virtual clock: the designed delays cost nothing)\n";
    std::snprintf(
        line, sizeof line,
        "start to first frame: %.2f ms wall, %.2f ms CPU (designed delays skipped: %llu "
        "ms)\nfirst frame, row 2: %s\n",
        static_cast<double>(run.startWallNs()) / 1e6, static_cast<double>(run.startCpuNs()) / 1e6,
        static_cast<unsigned long long>(run.startDelaysMs()), asciiRow(run.screenRow(2)).c_str());
    out << line;

    // Walk to the lesson topic.
    for (int t = 10; t <= topicNumber; ++t) run.key(kF8);

    // VELLOR_BENCH_DETAIL: which screen services wrote the cells of each command.
    const bool detail = std::getenv("VELLOR_BENCH_DETAIL") != nullptr;
    // VELLOR_BENCH_TRACE=<command label>: the callers of every write of that command.
    const char* traceLabel = std::getenv("VELLOR_BENCH_TRACE");
    // Each command once, in order; the same label twice is summed.
    auto walk = [&](const char* mode, const std::vector<Step>& steps) {
        // order keeps labels in the order they first appear. byLabel adds repeated labels
        // together, such as the two "Esc (back)" steps.
        std::vector<std::string> order;
        std::map<std::string, Figures> byLabel;
        for (const Step& s : steps) {
            KeyCost c;
            // Tracing is on only around the step whose label matches VELLOR_BENCH_TRACE.
            const bool traceThis = traceLabel && s.label && traceLabel == std::string(s.label);
            setTracing(traceThis);
            bool alive;
            if (s.key != 0) {
                alive = run.key(s.key, &c);
            } else if (s.col == 0) {
                alive = run.click(whereXAbs(), whereYAbs(), &c);
            } else {
                alive = run.click(s.col, s.row, &c);
            }
            setTracing(false);
            if (traceThis) out << "  trace of " << s.label << ":\n" << traceReport();
            // Once a step reports the program has ended, the lambda returns before the printing
            // loop, so this mode prints no rows.
            if (!alive) return;
            if (!s.label) continue;
            if (detail) {
                std::snprintf(line, sizeof line, "  %-32s text view %llu", s.label,
                              static_cast<unsigned long long>(c.helpTextCells));
                out << line;
                // Lists only the screen services that wrote cells, out of the eight slots.
                for (size_t i = 0; i < 8; ++i) {
                    if (c.serviceCells[i] == 0) continue;
                    out << ", " << serviceName(static_cast<ScreenService>(i)) << " "
                        << c.serviceCells[i];
                }
                out << "\n";
            }
            Figures& f = byLabel[s.label];
            if (f.times == 0) order.push_back(s.label);
            f.changed += c.cellsChanged;
            f.written += c.cellsWritten;
            f.requested += c.cellsRequested;
            f.presented += c.cellsPresented;
            ++f.times;
        }
        for (const std::string& label : order) {
            const Figures& f = byLabel[label];
            // Each column is the average per occurrence of the label.
            std::snprintf(line, sizeof line, "%-6s %-32s %8.0f %8.0f %10.0f %10.0f  %s\n", mode,
                          label.c_str(), static_cast<double>(f.changed) / f.times,
                          static_cast<double>(f.written) / f.times,
                          static_cast<double>(f.requested) / f.times,
                          static_cast<double>(f.presented) / f.times, verdict(f).c_str());
            out << line;
        }
    };
    out << "\nCells per keystroke (written within 10% of changed: ok; more: over)\n";
    out << "(written: cells whose stored value changed; requested: cells the program asked to "
           "draw)\n";
    out << "mode   command                           changed  written  requested  presented\n";
    walk("help", kHelpSteps);
    walk("mouse", kMouseSteps);
    walk("index", kIndexSteps);

    // CPU per keystroke: pairs of commands that undo each other, on the lesson topic.
    registerPair("help Down/Up (cursor)", {kCtrlPgUp}, kDown, kUp, {});
    registerPair("help Ctrl-Z/Ctrl-W (line scroll)", {kCtrlPgUp}, kCtrlZ, kCtrlW, {});
    registerPair("help PgDn/PgUp", {kCtrlPgUp}, kPgDn, kPgUp, {});
    // The Tab in setup puts the cursor on a reference, so Tab and Shift-Tab keep moving between
    // references.
    registerPair("help Tab/Shift-Tab", {kCtrlPgUp, kTab}, kTab, kShiftTab, {});
    registerPair("help Enter/Esc (follow, back)", {kCtrlPgUp, kTab}, kEnter, kEsc, {});
    registerPair("help F8/F7 (next, previous lesson)", {kCtrlPgUp}, kF8, kF7, {});
    registerPair("help F1/Esc (index, back)", {kCtrlPgUp}, kF1, kEsc, {});
    // Index pairs open the index in setup and leave it with Esc in teardown, so the next benchmark
    // starts in the help window.
    registerPair("index Down/Up", {kF1}, kDown, kUp, {kEsc});
    registerPair("index Right/Left", {kF1}, kRight, kLeft, {kEsc});
    registerPair("index PgDn/PgUp", {kF1, kHome}, kPgDn, kPgUp, {kEsc});
    {
        // The terminal benchmark's batch, as pairs of its own keys.
        std::vector<uint16_t> batch;
        // Takes the terminal benchmark's batch of 20 keys, mapped to the keys this program reads.
        for (TermKey k : batchKeys(20)) batch.push_back(pcKey(k));
        benchmark::RegisterBenchmark(
            "help batch of the terminal run",
            [batch](benchmark::State& state) {
                program->key(kCtrlPgUp);
                KeyCost c;
                for (auto _ : state) {
                    uint64_t ns = 0;
                    for (uint16_t k : batch) {
                        program->key(k, &c);
                        ns += c.cpuNs;
                    }
                    // Records the average CPU time per key of the batch as the iteration time.
                    state.SetIterationTime(static_cast<double>(ns) / 1e9 /
                                           static_cast<double>(batch.size()));
                }
            })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kIterations)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    // Gives the library only a program name, so none of this program's own arguments reach it as
    // flags.
    int argc = 1;
    char name[] = "vellor_bench";
    char* argv[] = {name, nullptr};
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Clearing the registered benchmarks keeps a later call from running these again.
    benchmark::ClearRegisteredBenchmarks();

    out << "\nCPU per keystroke (program's own time, median of 3 repetitions)\n";
    // The map is ordered by name, so the lines print alphabetically, not in registration order.
    for (const auto& [benchName, us] : collector.usPerKey) {
        std::snprintf(line, sizeof line, "%-40s %8.1f us\n", benchName.c_str(), us);
        out << line;
    }
    // The run quits before `program` is cleared, since `run` goes away when the function returns.
    run.quit();
    program = nullptr;
}

}  // namespace vellor::bench
