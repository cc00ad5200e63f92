// helpc: compiles lesson sources into a help file, prints a help file back as source, and
// checks a help file for faults.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "file_input.h"
#include "file_output.h"
#include "help_builder.h"
#include "help_checker.h"
#include "help_dumper.h"
#include "help_source.h"

namespace {

using namespace vellor::helpc;

constexpr int kExitOk = 0;
constexpr int kExitInputErrors = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: helpc build SOURCE... -o FILE   compile lesson sources into a help file\n"
    "       helpc dump FILE [-o SOURCE]     print a help file as source (to SOURCE or stdout)\n"
    "       helpc check FILE                report every fault of a help file\n"
    "       helpc --help                    show this text\n"
    "\n"
    "Exit status: 0 success, 1 errors in the input (each named with file:line), 2 usage error.\n"
    "The source format is described in docs/authoring.md.\n";

// Every line helpc reports goes out through here: names and text from the input are escaped.
void say(const std::string& line) {
    std::cerr << escapeControls(line) << "\n";
}

int usageError(const std::string& message) {
    say("helpc: " + message);
    std::cerr << kUsage;
    return kExitUsage;
}

void printDiagnostics(const Diagnostics& diags) {
    for (const auto& m : diags.messages()) say(m);
}

// Reads a help file; on failure says why on standard error.
bool readHelpFileArg(const std::string& path, std::string& bytes) {
    std::string problem;
    if (readRegularFile(path, kMaxHelpFileBytes, bytes, problem)) return true;
    say("helpc: error: cannot read '" + path + "': " + problem);
    return false;
}

std::span<const uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

int runBuild(const std::vector<std::string>& args) {
    std::vector<std::string> sources;
    std::string output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return usageError("-o needs a file name");
            if (!output.empty()) return usageError("-o given twice");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usageError("unknown option '" + args[i] + "'");
        } else {
            sources.push_back(args[i]);
        }
    }
    if (sources.empty()) return usageError("build needs at least one source file");
    if (output.empty()) return usageError("build needs -o FILE");

    Diagnostics diags;
    HelpSource source;
    readHelpSources(sources, source, diags);
    std::vector<uint8_t> file;
    buildHelpFile(source, diags, file);  // also with reading errors, to report all faults at once
    if (diags.hasErrors()) {
        printDiagnostics(diags);
        return kExitInputErrors;
    }
    // What lands on disk is read back and checked like `helpc check` before it replaces the
    // output.
    const auto verify = [](std::span<const uint8_t> written, std::string& problem) {
        const auto faults = checkHelpFile(written);
        if (faults.empty()) return true;
        problem = "internal error: the file written fails its check: " + faults.front();
        return false;
    };
    std::string problem;
    if (!writeFileReplacing(output, file, verify, problem)) {
        say("helpc: error: " + problem);
        return kExitInputErrors;
    }
    return kExitOk;
}

int runDump(const std::vector<std::string>& args) {
    std::string input;
    std::string output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return usageError("-o needs a file name");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usageError("unknown option '" + args[i] + "'");
        } else if (input.empty()) {
            input = args[i];
        } else {
            return usageError("dump takes one help file");
        }
    }
    if (input.empty()) return usageError("dump needs a help file");
    std::string bytes;
    if (!readHelpFileArg(input, bytes)) return kExitInputErrors;
    // The source goes out a topic at a time: a file may share one text among many topics.
    DumpResult result;
    if (output.empty()) {
        result = dumpHelpFileTo(asBytes(bytes), input, [](std::string_view piece) {
            std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return !std::cout.fail();
        });
    } else {
        ReplacingFile out(output);
        if (!out.create()) {
            say("helpc: error: " + out.problem());
            return kExitInputErrors;
        }
        result = dumpHelpFileTo(asBytes(bytes), input,
                                [&](std::string_view piece) { return out.append(piece); });
        if (result.ok && !out.commit()) {
            say("helpc: error: " + out.problem());
            return kExitInputErrors;
        }
        if (!out.problem().empty()) say("helpc: error: " + out.problem());
    }
    for (const auto& m : result.problems) say(input + ": " + m);
    if (!result.ok) return kExitInputErrors;
    return kExitOk;
}

int runCheck(const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        return usageError("check takes one help file");
    std::string bytes;
    if (!readHelpFileArg(args[0], bytes)) return kExitInputErrors;
    const auto faults = checkHelpFile(asBytes(bytes));
    for (const auto& f : faults) say(args[0] + ": " + f);
    if (!faults.empty()) {
        say(args[0] + ": " + std::to_string(faults.size()) +
            (faults.size() == 1 ? " fault" : " faults"));
        return kExitInputErrors;
    }
    std::cout << escapeControls(args[0]) << ": no faults\n";
    return kExitOk;
}

// Output is buffered: a full disk or a closed pipe shows only when standard output is flushed
// and closed, and a run whose output was lost has not succeeded.
bool closeStandardOutput() {
    std::cout.flush();
    const bool streamOk = !std::cout.fail();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const bool errorSeen = std::ferror(stdout) != 0;
    const bool closed = std::fclose(stdout) == 0;
    if (streamOk && flushed && !errorSeen && closed) return true;
    std::cerr << "helpc: error: cannot write to standard output"
              << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return false;
}

int runCommand(std::vector<std::string> args) {
    if (args.empty()) return usageError("no command given");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    if (command == "build") return runBuild(args);
    if (command == "dump") return runDump(args);
    if (command == "check") return runCheck(args);
    return usageError("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
    const int status = runCommand(std::vector<std::string>(argv + 1, argv + argc));
    if (!closeStandardOutput()) return status == kExitOk ? kExitInputErrors : status;
    return status;
}
