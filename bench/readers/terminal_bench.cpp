#include "terminal_bench.h"

#include <algorithm>
#include <chrono>

namespace vellor::bench {

namespace {

constexpr int kFirstFrameLimitMs = 10000;
constexpr int kFinishLimitMs = 5000;

void send(PtySession& s, const Stroke& k) {
    if (k.key) {
        s.sendKey(*k.key);
    } else {
        s.sendBytes(k.raw);
    }
}

size_t cost(PtySession& s, const Stroke& k, int quietMs) {
    send(s, k);
    return s.settle(quietMs, 1000);
}

// Starts the program, waits for its first frame and brings the measured text up.
bool open(PtySession& s, const TermProgram& p, double* firstFrameMs, std::string& problem) {
    if (!s.start(p.argv, p.workDir, p.env)) {
        problem = "cannot start " + p.argv[0];
        return false;
    }
    if (s.settle(p.startQuietMs, kFirstFrameLimitMs) == 0) {
        problem = "no output from " + p.argv[0];
        return false;
    }
    if (firstFrameMs) {
        *firstFrameMs =
            std::chrono::duration<double, std::milli>(s.lastByteAt() - s.startedAt()).count();
    }
    for (const Stroke& k : p.toText) cost(s, k, p.startQuietMs);
    return true;
}

bool close(PtySession& s, const TermProgram& p, struct rusage& ru, std::string& problem) {
    for (const Stroke& k : p.quit) cost(s, k, 100);
    if (!s.finish(kFinishLimitMs, ru)) {
        problem = p.name + " did not end cleanly";
        return false;
    }
    return true;
}

}  // namespace

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<TermKey> batchKeys(int count) {
    static const std::vector<TermKey> cycle = [] {
        std::vector<TermKey> c(8, TermKey::Down);
        c.insert(c.end(), 2, TermKey::PageDown);
        c.insert(c.end(), 8, TermKey::Up);
        c.insert(c.end(), 2, TermKey::PageUp);
        return c;
    }();
    std::vector<TermKey> keys;
    for (int i = 0; i < count; ++i) keys.push_back(cycle[static_cast<size_t>(i) % cycle.size()]);
    return keys;
}

TermFigures measureTermProgram(const TermProgram& p, int runs, int samples) {
    TermFigures f;
    std::vector<double> first, line, page, follow, back, cpu, lineCpu, rss;
    double runRss = 0;
    const std::vector<TermKey> batch = batchKeys(1000);
    f.batchKeys = static_cast<int>(batch.size());
    for (int run = 0; run < runs; ++run) {
        // Keystroke output.
        double ms = 0;
        struct rusage ru {};
        {
            PtySession s;
            if (!open(s, p, &ms, f.problem)) return f;
            first.push_back(ms);
            if (p.hasReferences) {
                cost(s, p.nextReference, p.keyQuietMs);
                for (int i = 0; i < samples; ++i) {
                    follow.push_back(static_cast<double>(cost(s, p.follow, p.keyQuietMs)));
                    back.push_back(static_cast<double>(cost(s, p.back, p.keyQuietMs)));
                }
            }
            for (int i = 0; i < samples; ++i) {
                page.push_back(
                    static_cast<double>(cost(s, strokeOf(TermKey::PageDown), p.keyQuietMs)));
                cost(s, strokeOf(TermKey::PageUp), p.keyQuietMs);
            }
            for (int i = 0; i < p.downsToBottom; ++i) cost(s, strokeOf(TermKey::Down), 20);
            for (int i = 0; i < samples; ++i) {
                line.push_back(static_cast<double>(cost(s, strokeOf(TermKey::Down), p.keyQuietMs)));
            }
            if (!close(s, p, ru, f.problem)) return f;
            runRss = static_cast<double>(ru.ru_maxrss);
        }
        // CPU over the batch, from the scheduler's account of the program's time.
        {
            PtySession s;
            if (!open(s, p, nullptr, f.problem)) return f;
            const int64_t before = s.cpuNs();
            for (TermKey k : batch) {
                s.sendKey(k);
                s.settle(2, 100);
            }
            s.settle(20, 20);
            const int64_t after = s.cpuNs();
            if (!close(s, p, ru, f.problem)) return f;
            rss.push_back(std::max(runRss, static_cast<double>(ru.ru_maxrss)));
            if (before < 0 || after < 0) {
                f.problem = "cannot read the CPU time of " + p.name;
                return f;
            }
            cpu.push_back(static_cast<double>(after - before) / 1000.0 /
                          static_cast<double>(batch.size()));
        }
        // CPU of line scrolls alone: 1,000 keys, forty lines down and forty up in turn.
        if (p.lineDown && p.lineUp) {
            PtySession s;
            if (!open(s, p, nullptr, f.problem)) return f;
            const int64_t before = s.cpuNs();
            const int keys = 1000;
            for (int i = 0; i < keys; ++i) {
                send(s, (i / 40) % 2 ? *p.lineUp : *p.lineDown);
                s.settle(2, 100);
            }
            s.settle(20, 20);
            const int64_t after = s.cpuNs();
            if (!close(s, p, ru, f.problem)) return f;
            if (before >= 0 && after >= 0)
                lineCpu.push_back(static_cast<double>(after - before) / 1000.0 / keys);
        }
    }
    f.firstFrameMs = median(first);
    f.lineDownBytes = median(line);
    f.pageDownBytes = median(page);
    f.followBytes = median(follow);
    f.backBytes = median(back);
    f.cpuUsPerKey = median(cpu);
    f.lineCpuUsPerKey = median(lineCpu);
    f.peakRssKb = median(rss);
    f.ok = true;
    return f;
}

}  // namespace vellor::bench
