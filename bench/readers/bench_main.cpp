// `make bench`: vellor next to the readers a user would otherwise reach for (less on the plain
// text, info on an Info file of the same text), all in one 80x25 pseudo-terminal, then vellor's
// own figures from the headless console. Prints one table; nothing here passes or fails.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "headless_bench.h"
#include "terminal_bench.h"
#include "topic_text.h"

using namespace vellor::bench;

namespace {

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
    return !runCommand("command -v " + program + " 2>/dev/null").empty();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string fmt(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string cell(bool ok, double v, int decimals) {
    return ok ? fmt(v, decimals) : "-";
}

// The first line of the topic that has enough text to recognise it on the terminal.
std::string recognisableLine(const DumpedTopic& topic) {
    for (const std::string& l : topic.lines) {
        std::string plain = plainLine(l);
        if (plain.size() >= 16) return plain.substr(0, 16);
    }
    return {};
}

}  // namespace

int main() {
    const int runs = std::max(1, envInt("VELLOR_BENCH_RUNS", 3));
    const int samples = std::max(1, envInt("VELLOR_BENCH_SAMPLES", 7));
    const std::string program = VELLOR_BENCH_PROGRAM;
    const std::string ovl = VELLOR_BENCH_OVL;
    const std::string helpc = VELLOR_BENCH_HELPC;

    const std::map<int, DumpedTopic> topics =
        parseDump(runCommand("'" + helpc + "' dump '" + ovl + "' 2>/dev/null"));
    const int topicNumber = longestTopicIn(topics, 10, 23);
    if (topicNumber == 0) {
        std::cerr << "bench: no lesson topics in " << ovl << " (is it built?)\n";
        return 1;
    }
    const DumpedTopic& topic = topics.at(topicNumber);

    char dirTemplate[] = "/tmp/vellor-bench-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::cerr << "bench: cannot make a work directory\n";
        return 1;
    }
    const std::string work = dir;
    writeFile(work + "/topic.txt", plainTopicText(topic));
    writeFile(work + "/topic.info", infoFileFor(topic, topics, "topic.info"));
    // One-line scrolling when the cursor leaves the window, like vellor's text view.
    writeFile(work + "/infokey", "#var\nscroll-step=1\n");
    const std::vector<std::string> env = {"HOME=" + work, "LESSHISTFILE=-", "LESS=", "LANG=C.UTF-8",
                                          "LC_ALL=C.UTF-8"};

    std::cout << "Topic " << topicNumber << " \"" << topic.name << "\", " << topic.lines.size()
              << " lines; " << runs << " runs, medians; terminal 80x25 xterm-256color\n";

    // VELLOR_BENCH_HEADLESS_ONLY skips the terminal runs (quicker, while working on drawing).
    if (!std::getenv("VELLOR_BENCH_HEADLESS_ONLY")) {
        struct Row {
            std::string name;
            TermFigures f;
        };
        std::vector<Row> rows;

        if (onPath("less")) {
            TermProgram less;
            less.name = "less";
            less.argv = {"less", "topic.txt"};
            less.workDir = work;
            less.env = env;
            less.quit = {strokeOf("q")};
            less.lineDown = strokeOf(TermKey::Down);
            less.lineUp = strokeOf(TermKey::Up);
            rows.push_back({"less", measureTermProgram(less, runs, samples)});
        } else {
            rows.push_back({"less", TermFigures{false, "not installed (apt-get install less)"}});
        }

        if (onPath("info")) {
            TermProgram info;
            info.name = "info";
            info.argv = {"info", "--init-file", "infokey", "-f", "./topic.info", "-n", "Top"};
            info.workDir = work;
            info.env = env;
            info.downsToBottom = 25;
            info.hasReferences = true;
            info.back = strokeOf("l");
            info.quit = {strokeOf("q")};
            rows.push_back({"info", measureTermProgram(info, runs, samples)});
        } else {
            rows.push_back({"info", TermFigures{false, "not installed (apt-get install info)"}});
        }

        {
            TermProgram v;
            v.name = "vellor";
            v.argv = {program};
            v.workDir = work;
            v.env = env;
            // The program starts on the welcome topic; F8 walks the lessons from the first one.
            for (int t = 10; t <= topicNumber; ++t) v.toText.push_back(strokeOf(TermKey::F8));
            v.downsToBottom = 19;
            v.hasReferences = true;
            v.back = strokeOf(TermKey::Esc);
            v.quit = {strokeOf(TermKey::F10), strokeOf("y"), strokeOf(" ")};
            // Ctrl-Z and Ctrl-W scroll a line wherever the cursor is.
            v.lineDown = strokeOf("\x1a");
            v.lineUp = strokeOf("\x17");
            v.startQuietMs = 600;
            // Is the program far enough to show the topic?
            PtySession probe;
            bool shows = false;
            if (probe.start(v.argv, v.workDir, v.env) && probe.settle(v.startQuietMs, 10000) > 0) {
                for (const Stroke& k : v.toText) {
                    probe.sendKey(*k.key);
                    probe.settle(v.startQuietMs, 2000);
                }
                shows = probe.recentOutput().find(recognisableLine(topic)) != std::string::npos;
            }
            if (shows) {
                rows.push_back({"vellor", measureTermProgram(v, runs, samples)});
                // The same without colours: what the colour changes cost in bytes.
                v.env.push_back("NO_COLOR=1");
                rows.push_back({"vellor NO_COLOR", measureTermProgram(v, runs, samples)});
            } else {
                rows.push_back({"vellor", TermFigures{false, "does not show the topic yet"}});
            }
        }

        std::cout
            << "\nIn the terminal (bytes written per keystroke; line = Down where it scrolls)\n";
        std::cout << "program          line  page  follow  back  CPU us/key  line CPU us/key  "
                     "first frame ms  peak RSS KB\n";
        for (const Row& r : rows) {
            const TermFigures& f = r.f;
            char line[200];
            std::snprintf(
                line, sizeof line, "%-15s %5s %5s %7s %5s %11s %16s %15s %12s", r.name.c_str(),
                cell(f.ok, f.lineDownBytes, 0).c_str(), cell(f.ok, f.pageDownBytes, 0).c_str(),
                cell(f.ok && f.followBytes > 0, f.followBytes, 0).c_str(),
                cell(f.ok && f.followBytes > 0, f.backBytes, 0).c_str(),
                cell(f.ok, f.cpuUsPerKey, 1).c_str(),
                cell(f.ok && f.lineCpuUsPerKey > 0, f.lineCpuUsPerKey, 1).c_str(),
                cell(f.ok, f.firstFrameMs, 1).c_str(), cell(f.ok, f.peakRssKb, 0).c_str());
            std::cout << line;
            if (!f.ok) std::cout << "  (" << f.problem << ")";
            std::cout << "\n";
        }
    }

    printHeadlessFigures(std::cout, ovl.substr(0, ovl.rfind('/')), topicNumber);

    if (std::getenv("VELLOR_BENCH_KEEP")) {
        std::cout << "Generated files kept in " << work << "\n";
    } else {
        runCommand("rm -rf '" + work + "'");
    }
    return 0;
}
