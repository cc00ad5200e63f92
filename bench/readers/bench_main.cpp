// `make bench`: vellor next to the readers a user would otherwise reach for (less on the plain
// text, info on an Info file of the same text), all in one 80x25 pseudo-terminal, per kind of
// key against the fewest bytes that could make each change, then vellor's own figures from the
// headless console. Prints Markdown tables; nothing here passes or fails.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "headless_bench.h"
#include "kind_bench.h"
#include "kind_scripts.h"
#include "terminal_bench.h"
#include "topic_text.h"

using namespace vellor::bench;

namespace {

// Runs the command through the shell and returns everything it wrote to standard output. Returns
// an empty string if popen fails. The exit status is not looked at.
std::string runCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

bool onPath(const std::string& program) {
    // `command -v` prints a path only for a program it finds, and stderr is discarded, so
    // non-empty output means the program is on PATH.
    return !runCommand("command -v " + program + " 2>/dev/null").empty();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// An unset or empty variable gives the fallback. Text atoi cannot read gives 0, which the callers
// in main raise to 1 with std::max.
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string fmt(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Puts "-" where a figure was not measured, so every table row keeps all its columns.
std::string cell(bool ok, double v, int decimals) {
    return ok ? fmt(v, decimals) : "-";
}

// The first line of the topic that has enough text to recognise it on the terminal.
std::string recognisableLine(const DumpedTopic& topic) {
    // Returns the first 16 characters of the first line whose plainLine form has at least 16
    // characters, or an empty string if no line does.
    for (const std::string& l : topic.lines) {
        std::string plain = plainLine(l);
        if (plain.size() >= 16) return plain.substr(0, 16);
    }
    return {};
}

}  // namespace

int main() {
    // Both counts are at least 1, even if the environment gives 0 or a negative number.
    const int runs = std::max(1, envInt("VELLOR_BENCH_RUNS", 5));
    const int samples = std::max(1, envInt("VELLOR_BENCH_SAMPLES", 5));
    // VELLOR_BENCH_VELLOR=<path> measures another build of the program in the terminal (for
    // comparing painters); the headless figures are always this build's.
    const char* otherProgram = std::getenv("VELLOR_BENCH_VELLOR");
    // When VELLOR_BENCH_VELLOR is unset or empty, the program is the one built with this
    // benchmark.
    const std::string program = otherProgram && *otherProgram ? otherProgram : VELLOR_BENCH_PROGRAM;
    const std::string ovl = VELLOR_BENCH_OVL;
    const std::string helpc = VELLOR_BENCH_HELPC;

    // Parses the help compiler's dump of the overlay. The paths are single-quoted for the shell,
    // and the compiler's stderr is discarded.
    const std::map<int, DumpedTopic> topics =
        parseDump(runCommand("'" + helpc + "' dump '" + ovl + "' 2>/dev/null"));
    // A result of 0 means no usable topic was found, and the benchmark stops with status 1.
    const int topicNumber = longestTopicIn(topics, 10, 23);
    if (topicNumber == 0) {
        std::cerr << "bench: no lesson topics in " << ovl << " (is it built?)\n";
        return 1;
    }
    const DumpedTopic& topic = topics.at(topicNumber);

    // mkdtemp replaces the XXXXXX in place, which is why the template is a writable array and not
    // a string literal.
    char dirTemplate[] = "/tmp/vellor-bench-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::cerr << "bench: cannot make a work directory\n";
        return 1;
    }
    const std::string work = dir;
    // The same topic goes to less as plain text and to info as an Info file, so all readers show
    // the same text.
    writeFile(work + "/topic.txt", plainTopicText(topic));
    writeFile(work + "/topic.info", infoFileFor(topic, topics, "topic.info"));
    // One-line scrolling when the cursor leaves the window, like vellor's text view.
    writeFile(work + "/infokey", "#var\nscroll-step=1\n");
    // HOME points at the work directory. LESSHISTFILE=- keeps less from writing a history file, an
    // empty LESS clears any options the user set for less, and the locale is fixed to UTF-8.
    const std::vector<std::string> env = {"HOME=" + work, "LESSHISTFILE=-", "LESS=", "LANG=C.UTF-8",
                                          "LC_ALL=C.UTF-8"};

    std::cout << "Topic " << topicNumber << " \"" << topic.name << "\", " << topic.lines.size()
              << " lines; " << runs << " runs, medians; terminal 80x25 xterm-256color\n";

    // VELLOR_BENCH_HEADLESS_ONLY skips the terminal runs (quicker, while working on drawing).
    if (!std::getenv("VELLOR_BENCH_HEADLESS_ONLY")) {
        const int cpuRounds = std::max(1, envInt("VELLOR_BENCH_CPU_ROUNDS", 5));
        // 100 keys of each kind keep `make bench` near ten minutes; VELLOR_BENCH_CPU_KEYS=1000
        // takes longer and gives steadier figures.
        const int cpuKeys = std::max(1, envInt("VELLOR_BENCH_CPU_KEYS", 100));
        const std::string shim = VELLOR_BENCH_NO_SLEEP;
        // Pairs a program's description with its figures. A row whose figures are not ok is
        // printed as one line with its problem.
        struct Row {
            KindProgram p;
            ProgramKindFigures f;
        };
        std::vector<Row> rows;
        std::vector<KindProgram> starts;
        // VELLOR_BENCH_ONLY=text measures only the programs whose label holds the text.
        const char* only = std::getenv("VELLOR_BENCH_ONLY");
        // A program whose label does not contain the VELLOR_BENCH_ONLY text gets a row that
        // carries only the reason "skipped".
        auto measure = [&](const KindProgram& p) {
            if (only && p.label.find(only) == std::string::npos) {
                ProgramKindFigures skipped;
                skipped.problem = "skipped (VELLOR_BENCH_ONLY)";
                return Row{p, skipped};
            }
            return Row{p, measureKinds(p, runs, samples, shim)};
        };
        // Builds a row for a program that cannot be measured, with just its label and the reason.
        auto missing = [](const std::string& label, const std::string& why) {
            Row r;
            r.p.label = label;
            r.f.problem = why;
            return r;
        };

        KindProgram v;
        v.argv = {program};
        v.workDir = work;
        // A lone Esc is told from a key's sequence after this wait (ms); it costs no CPU, only
        // the benchmark's time.
        v.env = env;
        v.env.push_back("ESCDELAY=10");
        // The program starts on the welcome topic; F8 walks the lessons from the first one.
        for (int t = 10; t <= topicNumber; ++t) v.toText.push_back(strokeOf(TermKey::F8));
        // Quits with F10, then y, then a space.
        v.quit = {strokeOf(TermKey::F10), strokeOf("y"), strokeOf(" ")};
        v.startQuietMs = 600;
        // The table reads keyNames[k] for each k below kKeyKinds, so the list needs an entry per
        // key kind. An empty name prints as "-".
        v.keyNames = {"Down", "Down at the edge", "Ctrl-Z/W", "PgDn/PgUp", "Enter", "Esc",
                      "F1",   "Down/Up",          "Esc"};
        v.script = vellorScript;
        // Is the program far enough to show the topic?
        bool shows = false;
        {
            // The probe session exists only inside this block. It starts the program, waits for
            // output to settle, sends the F8 keys and checks the latest output for a line of the
            // topic.
            PtySession probe;
            if (probe.start(v.argv, v.workDir, v.env) && probe.settle(v.startQuietMs, 10000) > 0) {
                for (const Stroke& k : v.toText) {
                    probe.sendKey(*k.key);
                    probe.settle(v.startQuietMs, 2000);
                }
                shows = probe.recentOutput().find(recognisableLine(topic)) != std::string::npos;
            }
        }
        if (shows) {
            // Builds four vellor rows: colour and NO_COLOR=1, each on both terminal kinds.
            for (bool colour : {true, false}) {
                for (TerminalKind t : {TerminalKind::XtermWithMargins, TerminalKind::NoMargins}) {
                    KindProgram c = v;
                    c.terminal = t;
                    c.label = std::string(colour ? "vellor" : "vellor NO_COLOR") + ", " +
                              terminalKindName(t);
                    if (!colour) c.env.push_back("NO_COLOR=1");
                    rows.push_back(measure(c));
                    // Only the colour run without margins is kept for the first-frame table,
                    // relabelled plain "vellor".
                    if (colour && t == TerminalKind::NoMargins) {
                        c.label = "vellor";
                        starts.push_back(c);
                    }
                }
            }
        } else {
            rows.push_back(missing("vellor", "does not show the topic yet"));
        }

        // less is measured only if it is on PATH. Otherwise its row explains why it is missing.
        if (onPath("less")) {
            KindProgram less;
            less.label = "less, no margins";
            less.argv = {"less", "topic.txt"};
            less.workDir = work;
            less.env = env;
            less.quit = {strokeOf("q")};
            // less has no binding for the key kinds given empty names, so their columns show "-".
            less.keyNames = {"", "Down/Up", "", "PgDn/PgUp", "", "", "", "", ""};
            less.script = lessScript;
            rows.push_back(measure(less));
            less.label = "less";
            starts.push_back(less);
        } else {
            rows.push_back(missing("less", "not installed (apt-get install less)"));
        }

        if (onPath("info")) {
            KindProgram info;
            info.label = "info, no margins";
            // Reads key settings from the infokey file in the work directory (one-line scrolling)
            // and opens node Top of ./topic.info.
            info.argv = {"info", "--init-file", "infokey", "-f", "./topic.info", "-n", "Top"};
            info.workDir = work;
            info.env = env;
            info.quit = {strokeOf("q")};
            info.keyNames = {"Down", "Down at the edge", "",    "PgDn/PgUp", "Enter on a reference",
                             "l",    "d (directory)",    "Tab", "l"};
            info.script = infoScript;
            rows.push_back(measure(info));
            info.label = "info";
            starts.push_back(info);
        } else {
            rows.push_back(missing("info", "not installed (apt-get install info)"));
        }

        // CPU: the programs take turns, a round each, so that drift falls on all alike.
        {
            // Keeps one CPU accumulator per row. If a round fails, the row is marked not ok and
            // skipped in later rounds, and its problem is what the table prints.
            std::vector<KindCpu> cpu(rows.size());
            for (int round = 0; round < cpuRounds; ++round) {
                for (size_t i = 0; i < rows.size(); ++i) {
                    if (!rows[i].f.ok) continue;
                    if (!cpuRound(rows[i].p, cpuKeys, shim, cpu[i], rows[i].f.problem))
                        rows[i].f.ok = false;
                }
            }
            // Folds each row's accumulated rounds into its figures.
            for (size_t i = 0; i < rows.size(); ++i) takeCpu(rows[i].f, cpu[i]);
        }

        std::cout << "\nPer kind of key in an 80x25 pseudo-terminal whose terminal is libvterm "
                     "(bytes and limit: medians of "
                  << runs << " runs of " << samples << " keys; CPU: median of " << cpuRounds
                  << " rounds of " << cpuKeys << " keys of the kind)\n\n";
        std::cout << "| program, terminal | kind | key | bytes | limit | ratio | CPU µs/key | "
                     "limit's scroll |\n|---|---|---|---|---|---|---|---|\n";
        for (const Row& r : rows) {
            if (!r.f.ok) {
                std::cout << "| " << r.p.label << " | - | - | - | - | - | - | " << r.f.problem
                          << " |\n";
                continue;
            }
            for (int k = 0; k < kKeyKinds; ++k) {
                const KindFigures& kf = r.f.kinds[static_cast<size_t>(k)];
                const std::string& key = r.p.keyNames[static_cast<size_t>(k)];
                // The ratio is printed only when the limit is above 0, and the CPU figure only
                // when it is above 0.
                std::cout << "| " << r.p.label << " | " << keyKindName(static_cast<KeyKind>(k))
                          << " | " << (key.empty() ? "-" : key) << " | "
                          << cell(kf.measured, kf.bytes, 0) << " | "
                          << cell(kf.measured, kf.limit, 0) << " | "
                          << cell(kf.measured && kf.limit > 0, kf.ratio, 2) << " | "
                          << cell(kf.measured && kf.cpuUs > 0, kf.cpuUs, 1) << " | "
                          << (kf.measured ? kf.how : "-") << " |\n";
            }
        }
        for (const Row& r : rows) {
            if (!r.f.ok) continue;
            std::cout << "\n"
                      << r.p.label << ": asked for mode 69 " << r.f.modeQuestions
                      << " time(s), sent margin codes " << r.f.marginCodes << " time(s)";
            // belowLimit counts keys that took fewer bytes than the computed limit.
            if (r.f.belowLimit > 0)
                std::cout << "; " << r.f.belowLimit
                          << " key(s) under the limit (VELLOR_BENCH_SHOW_BELOW=1 shows them)";
            // Margin codes sent to a terminal kind that never reported keeping margins are
            // flagged.
            if (r.p.terminal == TerminalKind::NoMargins && r.f.marginCodes > 0)
                std::cout << "  FAULT: this terminal never said it keeps margins";
        }
        std::cout << "\n\nWhole process, start to the settled first screen, with every sleep "
                     "returning at once (medians of "
                  << runs << " runs)\n\n| program | first frame ms | CPU to it ms | peak RSS KB |\n"
                  << "|---|---|---|---|\n";
        // The first-frame runs also take turns across programs. A program stops being run after
        // its first problem.
        std::vector<FirstFrameRuns> frames(starts.size());
        std::vector<std::string> frameProblems(starts.size());
        for (int run = 0; run < runs; ++run) {
            for (size_t i = 0; i < starts.size(); ++i) {
                if (frameProblems[i].empty())
                    firstFrameRun(starts[i], shim, frames[i], frameProblems[i]);
            }
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            // A problem recorded during the runs overrides whatever firstFrameOf concluded.
            FirstFrame ff = firstFrameOf(frames[i]);
            if (!frameProblems[i].empty()) {
                ff.ok = false;
                ff.problem = frameProblems[i];
            }
            std::cout << "| " << starts[i].label << " | " << cell(ff.ok, ff.ms, 1) << " | "
                      << cell(ff.ok, ff.cpuMs, 2) << " | " << cell(ff.ok, ff.peakRssKb, 0) << " |";
            if (!ff.ok) std::cout << " (" << ff.problem << ")";
            std::cout << "\n";
        }
        std::cout << "\n";
    }

    // VELLOR_BENCH_TERMINAL_ONLY skips the headless figures.
    if (!std::getenv("VELLOR_BENCH_TERMINAL_ONLY"))
        printHeadlessFigures(std::cout, ovl.substr(0, ovl.rfind('/')), topicNumber);

    // With VELLOR_BENCH_KEEP set, the work directory and its generated files are left in place.
    // Otherwise the shell removes them.
    if (std::getenv("VELLOR_BENCH_KEEP")) {
        std::cout << "Generated files kept in " << work << "\n";
    } else {
        runCommand("rm -rf '" + work + "'");
    }
    return 0;
}
