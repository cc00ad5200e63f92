/*
 * Drives a reader program in a pseudo-terminal through a PtyTerminal. It sends the strokes of the
 * reader's script and, for each measured key, compares the bytes the program wrote with the fewest
 * bytes fewestBytes finds for the same change of screen. Every session follows the same order:
 * start, settle the first screen, move to the measured text, run the script, then send the quit
 * keys and require a clean exit. A session that fails to start or to end cleanly loses all its
 * figures. The medians are gathered per key kind. Separate rounds measure the CPU per key, and the
 * time, CPU and peak memory of the first frame.
 */
#include "kind_bench.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "pty_terminal.h"
#include "screen_limit.h"

namespace vellor::bench {

namespace {

constexpr int kFirstFrameLimitMs = 10000;
constexpr int kFinishLimitMs = 5000;
// Quiet time that ends the answer to a key that only brings the program somewhere.
constexpr int kMoveQuietMs = 20;

// A stroke is either a named key, turned into bytes by the session, or raw bytes.
void send(PtySession& s, const Stroke& k) {
    if (k.key) {
        s.sendKey(*k.key);
    } else {
        s.sendBytes(k.raw);
    }
}

// The preload entry is added only when a shim is given. The session applies these entries after
// its own settings, so they take precedence.
std::vector<std::string> envWith(const KindProgram& p, const std::string& shim) {
    std::vector<std::string> env = p.env;
    if (!shim.empty()) env.push_back("LD_PRELOAD=" + shim);
    return env;
}

// Started and settled on its first screen.
bool startUp(PtyTerminal& s, const KindProgram& p, const std::string& shim, std::string& problem) {
    if (!s.start(p.argv, p.workDir, envWith(p, shim))) {
        problem = "cannot start " + p.argv[0];
        return false;
    }
    // settle gives 0 when no byte arrives within 10 s, so a program that never draws fails here.
    if (s.pty().settle(p.startQuietMs, kFirstFrameLimitMs) == 0) {
        problem = "no output from " + p.argv[0];
        return false;
    }
    return true;
}

bool open(PtyTerminal& s, const KindProgram& p, const std::string& shim, std::string& problem) {
    if (!startUp(s, p, shim, problem)) return false;
    for (const Stroke& k : p.toText) {
        send(s.pty(), k);
        // Each stroke is given up to 2 s for its first byte. What it writes is not counted.
        s.pty().settle(p.startQuietMs, 2000);
    }
    return true;
}

// Each quit stroke is settled before the next one. finish must then see the program exit with
// status 0 within 5 s, or the session counts as failed.
bool close(PtyTerminal& s, const KindProgram& p, struct rusage& ru, std::string& problem) {
    for (const Stroke& k : p.quit) {
        send(s.pty(), k);
        s.pty().settle(100, 1000);
    }
    if (!s.pty().finish(kFinishLimitMs, ru)) {
        problem = p.label + " did not end cleanly";
        return false;
    }
    return true;
}

// VmHWM is the peak resident set in kB. stol skips the spaces after the name and stops at the
// unit. The result is 0 when the file or the line cannot be read.
long peakRssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace

const char* keyKindName(KeyKind kind) {
    // Indexed by the enumerator's value, so the order must follow KeyKind.
    static const char* const names[kKeyKinds] = {"cursor move", "line scroll", "line scroll (key)",
                                                 "page",        "follow",      "back",
                                                 "index open",  "index move",  "index leave"};
    return names[static_cast<int>(kind)];
}

ProgramKindFigures measureKinds(const KindProgram& p, int runs, int samples,
                                const std::string& shim) {
    ProgramKindFigures f;
    // Collected across all runs, so each median is taken over runs times samples keys of a kind.
    std::array<std::vector<double>, kKeyKinds> bytes, limits;
    std::array<std::map<std::string, int>, kKeyKinds> hows;
    const bool margins = p.terminal == TerminalKind::XtermWithMargins;
    for (int run = 0; run < runs; ++run) {
        PtyTerminal s(p.terminal);
        // Returning here leaves ok false and problem set; the samples of earlier runs are dropped.
        if (!open(s, p, shim, f.problem)) return f;
        for (const ScriptStep& step : p.script(samples)) {
            // An unmeasured step still has to be settled, so that its output does not count toward
            // the next measured key.
            if (!step.kind) {
                send(s.pty(), step.stroke);
                s.pty().settle(kMoveQuietMs, 1000);
                continue;
            }
            const ScreenCells before = s.screen();
            send(s.pty(), step.stroke);
            // n is the bytes written in answer to the key, ending at the first gap of keyQuietMs.
            // It is 0 when nothing comes within 1 s.
            const size_t n = s.pty().settle(p.keyQuietMs, 1000);
            // The terminal with margins also names itself, so its repeat of characters of
            // several bytes is known; the other one's is not.
            const Limit limit = fewestBytes(before, s.screen(), margins, margins);
            const int k = static_cast<int>(*step.kind);
            const bool below = static_cast<long>(n) < limit.bytes;
            if (below) ++f.belowLimit;
            // VELLOR_BENCH_SHOW_KIND=<kind name> shows what the program wrote for each such key.
            const char* showKind = std::getenv("VELLOR_BENCH_SHOW_KIND");
            if ((below && std::getenv("VELLOR_BENCH_SHOW_BELOW")) ||
                (showKind && std::string(showKind) == keyKindName(*step.kind))) {
                const std::string& out = s.pty().recentOutput();
                std::string shown;
                // Only the last n bytes of the kept output are shown. ESC is shown as \e and other
                // control bytes in caret form; for example, 0x0d plus 64 gives ^M.
                for (size_t i = out.size() > n ? out.size() - n : 0; i < out.size(); ++i) {
                    const auto ch = static_cast<unsigned char>(out[i]);
                    if (ch == 0x1b) {
                        shown += "\\e";
                    } else if (ch < 0x20) {
                        shown += "^" + std::string(1, static_cast<char>(ch + 64));
                    } else {
                        shown += static_cast<char>(ch);
                    }
                }
                std::cerr << p.label << ", " << keyKindName(*step.kind) << ": " << n
                          << " bytes, limit " << limit.bytes << " (" << limit.how << "):\n"
                          << shown << "\n";
            }
            bytes[k].push_back(static_cast<double>(n));
            limits[k].push_back(static_cast<double>(limit.bytes));
            ++hows[k][limit.how];
        }
        // Overwritten on each run, so these come from the last session.
        f.marginCodes = s.terminal().marginModeOn() + s.terminal().marginsSet();
        f.modeQuestions = s.terminal().modeQuestions();
        struct rusage ru {};
        if (!close(s, p, ru, f.problem)) return f;
    }
    for (int k = 0; k < kKeyKinds; ++k) {
        KindFigures& kf = f.kinds[static_cast<size_t>(k)];
        if (bytes[k].empty()) continue;
        kf.measured = true;
        kf.bytes = median(bytes[k]);
        kf.limit = median(limits[k]);
        // For example, a median of 120 bytes against a limit of 40 gives 3. A zero limit gives a
        // ratio of 0.
        kf.ratio = kf.limit > 0 ? kf.bytes / kf.limit : 0;
        // Keeps the way the limit was reached most often. On a tie, the first in the map's sorted
        // order wins, because the comparison is strict.
        int most = 0;
        for (const auto& [how, count] : hows[k]) {
            if (count > most) {
                most = count;
                kf.how = how;
            }
        }
    }
    f.ok = true;
    return f;
}

bool cpuRound(const KindProgram& p, int cpuKeys, const std::string& shim, KindCpu& cpu,
              std::string& problem) {
    PtyTerminal s(p.terminal);
    if (!open(s, p, shim, problem)) return false;
    std::array<int64_t, kKeyKinds> ns{};
    std::array<int, kKeyKinds> keys{};
    for (const ScriptStep& step : p.script(cpuKeys)) {
        // Read only for measured steps. It is the process's run time taken from /proc.
        const int64_t before = step.kind ? s.pty().cpuNs() : 0;
        send(s.pty(), step.stroke);
        // A short settle lets the program finish its answer before the CPU time is read again.
        s.pty().settle(2, 30);
        if (!step.kind) continue;
        const auto k = static_cast<size_t>(*step.kind);
        ns[k] += s.pty().cpuNs() - before;
        ++keys[k];
    }
    struct rusage ru {};
    if (!close(s, p, ru, problem)) return false;
    for (size_t k = 0; k < kKeyKinds; ++k) {
        // Nanoseconds per key in microseconds; for example, 600000 ns over 20 keys gives 30.
        if (keys[k] > 0) cpu[k].push_back(static_cast<double>(ns[k]) / 1000.0 / keys[k]);
    }
    return true;
}

void takeCpu(ProgramKindFigures& f, const KindCpu& cpu) {
    for (size_t k = 0; k < kKeyKinds; ++k) {
        // A CPU figure is set only for kinds that measureKinds found in the script.
        if (f.kinds[k].measured && !cpu[k].empty()) f.kinds[k].cpuUs = median(cpu[k]);
    }
}

bool firstFrameRun(const KindProgram& p, const std::string& shim, FirstFrameRuns& runs,
                   std::string& problem) {
    PtyTerminal s(p.terminal);
    if (!startUp(s, p, shim, problem)) return false;
    // Measured from just before the fork to the last byte of the settled first screen, so the
    // closing quiet time is not counted.
    runs.ms.push_back(
        std::chrono::duration<double, std::milli>(s.pty().lastByteAt() - s.pty().startedAt())
            .count());
    // Waiting for a key now: its CPU so far is the start's.
    runs.cpuMs.push_back(static_cast<double>(s.pty().cpuNs()) / 1e6);
    // Read while the program is still running, before close reaps it and its /proc entry goes.
    runs.rssKb.push_back(static_cast<double>(peakRssKb(s.pty().pid())));
    struct rusage ru {};
    return close(s, p, ru, problem);
}

FirstFrame firstFrameOf(const FirstFrameRuns& runs) {
    FirstFrame f;
    // With no runs, the result stays not ok.
    if (runs.ms.empty()) return f;
    f.ok = true;
    f.ms = median(runs.ms);
    f.cpuMs = median(runs.cpuMs);
    f.peakRssKb = median(runs.rssKb);
    return f;
}

}  // namespace vellor::bench
