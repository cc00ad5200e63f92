// Shared helpers of the help compiler tests: building from source text held in memory.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_builder.h"
#include "help_source.h"

namespace vellor::helpc::testing {

struct Built {
    bool ok = false;
    std::vector<uint8_t> file;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

inline Built buildFromText(const std::string& text, const std::string& fileName = "t.hs",
                           const BuildOptions& options = {}) {
    Built b;
    Diagnostics diags;
    HelpSource source;
    parseHelpSourceText(text, fileName, source, diags);
    buildHelpFile(source, diags, b.file, options);
    b.errors = diags.messages();
    b.warnings = diags.warnings();
    b.ok = !diags.hasErrors();
    return b;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

struct CommandRun {
    int status = -1;     // exit status; -1 when the command did not exit normally
    std::string output;  // what the command line sends to its standard output
};

// Runs a shell command line (redirections included) and collects its standard output.
inline CommandRun runCommand(const std::string& commandLine) {
    CommandRun run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace vellor::helpc::testing
