// Measures the help compiler on a generated source of 2,000 named topics and about 2 MB of
// text (read, compile, write), and the reader loading every topic of the result once.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "help/helpfile_reader.h"
#include "help_builder.h"
#include "help_source.h"

namespace {

using Clock = std::chrono::steady_clock;
// Sets both how many #index and #topic lines the source gets and the divisor for the per-topic
// text size and the per-topic microseconds in the report.
constexpr int kTopics = 2000;
// Each topic gets kTextBytes / kTopics = 1,000 bytes of text. A topic stops at the first line that
// reaches or passes that, so the total comes out a little above 2 MB.
constexpr size_t kTextBytes = 2'000'000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Lesson-like text: words, indentation, blank lines, highlights and cross-references.
std::string generateSource() {
    static const char* const words[] = {
        "the",   "file",  "directory", "copy",   "disk", "press", "Enter", "command",
        "drive", "shows", "lists",     "a",      "to",   "of",    "and",   "prompt",
        "name",  "type",  "screen",    "number", "is",   "with"};
    // The fixed seed gives the same source on every run, so figures from different runs measure
    // the same input.
    std::mt19937 rng(42);
    std::string src = "#width 62\n";
    for (int t = 1; t <= kTopics; ++t) src += "#index " + std::to_string(t) + "\n";
    const size_t perTopic = kTextBytes / kTopics;
    for (int t = 1; t <= kTopics; ++t) {
        src += "#topic " + std::to_string(t) + " Lesson " + std::to_string(t) + " on disks\n";
        size_t written = 0;
        // Counts each line plus its newline, and any blank line after it, until the topic has at
        // least perTopic bytes.
        while (written < perTopic) {
            std::string line = (rng() % 5 == 0) ? "  " : "";
            // A line grows a token at a time until it has 48 or more characters, so it ends in a
            // space and can run past 48 by one token.
            while (line.size() < 48) {
                // Out of 40 picks, 0 adds a highlight and 1 adds a cross-reference. The other 38
                // add a word.
                const unsigned pick = rng() % 40;
                if (pick == 0) {
                    line += "{a DIR} ";
                } else if (pick == 1) {
                    // 1 + rng() % kTopics lies in 1..2000, so every reference names a topic the
                    // source defines.
                    line += "{=" + std::to_string(1 + rng() % kTopics) + "|see} ";
                } else {
                    line += words[rng() % (sizeof words / sizeof *words)];
                    line += ' ';
                }
            }
            src += line + "\n";
            written += line.size() + 1;
            if (rng() % 8 == 0) {
                src += "\n";
                ++written;
            }
        }
    }
    return src;
}

}  // namespace

int main() {
    using namespace vellor;
    const auto dir =
        std::filesystem::temp_directory_path() / ("helpc-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string srcPath = (dir / "bench.hs").string();
    const std::string outPath = (dir / "BENCH.OVL").string();
    const std::string source = generateSource();
    std::ofstream(srcPath, std::ios::binary) << source;

    // Compile: read and parse the source, build, write the file.
    auto start = Clock::now();
    // The timed span starts after the source is generated and written, so it covers only reading,
    // building and writing the compiled file.
    helpc::Diagnostics diags;
    helpc::HelpSource parsed;
    helpc::readHelpSources({srcPath}, parsed, diags);
    std::vector<uint8_t> file;
    if (!helpc::buildHelpFile(parsed, diags, file)) {
        for (const auto& m : diags.messages()) std::fprintf(stderr, "%s\n", m.c_str());
        return 1;
    }
    std::ofstream(outPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const double compileMs = msSince(start);

    // Load: open and check, then load and decompress every topic once.
    start = Clock::now();
    HelpFileReader reader;
    std::string name = outPath;
    // A non-zero result from either call ends the program with status 1.
    if (reader.hwOpenHelp(name) != 0 || reader.hwCheckHeader() != 0) return 1;
    size_t textBytes = 0;
    // Loads topics 1 to highestTopic in order and adds up textEnd() of each for the text-bytes
    // figure.
    for (uint16_t t = 1; t <= reader.highestTopic(); ++t) {
        reader.hwCurTopic = t;
        if (reader.hwLoadTopic() != 0) return 1;
        textBytes += reader.textEnd();
    }
    const double loadMs = msSince(start);
    reader.done();

    std::printf("helpc: compiled %d topics, %zu bytes of source into %zu bytes in %.1f ms\n",
                kTopics, source.size(), file.size(), compileMs);
    // The per-topic time divides by kTopics, not by the number of topics the reader reported.
    std::printf("reader: loaded all %d topics (%zu bytes of text) in %.1f ms (%.1f us per topic)\n",
                kTopics, textBytes, loadMs, loadMs * 1000.0 / kTopics);
    std::filesystem::remove_all(dir);
    return 0;
}
