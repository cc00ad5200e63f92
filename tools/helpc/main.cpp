// helpc: compiles lesson sources into a help file, prints a help file back as source, checks a
// help file for faults and maps its links.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "exercise_check.h"
#include "file_input.h"
#include "file_output.h"
#include "help_builder.h"
#include "help_checker.h"
#include "help_dumper.h"
#include "help_image.h"
#include "help_source.h"
#include "link_report.h"

namespace {

using namespace vellor::helpc;

// A run that worked but lost its standard output ends with kExitInputErrors; see main.
constexpr int kExitOk = 0;
constexpr int kExitInputErrors = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: helpc build SOURCE... -o FILE [--strict] [--from T]...\n"
    "                                   compile lesson sources into a help file\n"
    "       helpc dump FILE [-o SOURCE] print a help file as source (to SOURCE or stdout)\n"
    "       helpc check FILE [--strict] [--from T]...\n"
    "                                   report the damage and the content warnings of a file\n"
    "       helpc links FILE [--dot] [--from T]...\n"
    "                                   print the references between the topics\n"
    "       helpc --help | --version\n"
    "\n"
    "--strict     warnings are errors\n"
    "--from T     readers start at topic T (a number, or 'index'); may be repeated; default:\n"
    "             the program's start, F9, lesson and integrity topics, and the index\n"
    "--dot        the link graph as a Graphviz graph\n"
    "\n"
    "Exit status: 0 success (warnings allowed unless --strict), 1 errors in the input (each\n"
    "named with file:line or topic:line), 2 usage error.\n"
    "The source format is described in docs/authoring.md.\n";

// Every line helpc reports goes out through here: names and text from the input are escaped.
void say(const std::string& line) {
    std::cerr << escapeControls(line) << "\n";
}

// A damaged file can have a fault per topic; the first ones tell enough.
void sayAll(const std::string& prefix, const std::vector<std::string>& lines) {
    // With 250 faults, 200 lines are shown and then "... and 50 more like these".
    constexpr size_t kShown = 200;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i) say(prefix + lines[i]);
    if (lines.size() > kShown)
        say(prefix + "... and " + std::to_string(lines.size() - kShown) + " more like these");
}

// Prints the message and the whole usage text, and returns 2 so that callers can return its value
// directly.
int usageError(const std::string& message) {
    say("helpc: " + message);
    std::cerr << kUsage;
    return kExitUsage;
}

// Reads a help file; on failure says why on standard error.
bool readHelpFileArg(const std::string& path, std::string& bytes) {
    std::string problem;
    // Files larger than kMaxHelpFileBytes are refused here and are never loaded whole.
    if (readRegularFile(path, kMaxHelpFileBytes, bytes, problem)) return true;
    say("helpc: error: cannot read '" + path + "': " + problem);
    return false;
}

// Only a view of the string's storage, so the string must outlive the span and must not change
// while the span is used.
std::span<const uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// count(1, "warning") gives "1 warning"; count(0, "fault") gives "0 faults".
std::string count(size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The options the commands share; each command says which it takes.
struct Options {
    // Arguments that do not start with '-', and a lone "-", in the order they were given.
    std::vector<std::string> files;
    // Empty means -o was not given; a second -o is refused.
    std::string output;
    bool strict = false;
    bool dot = false;
    // Topic numbers in the order of the --from options; 0 stands for the index.
    std::vector<uint16_t> roots;
    std::string rootsDescription;
};

// Parses the arguments of a command. Returns kExitOk, or the usage error's status.
int parseOptions(const std::vector<std::string>& args, const std::string& allowed, Options& o) {
    std::vector<std::string> fromNames;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto allows = [&](const char* option) {
            return allowed.find(std::string(option) + " ") != std::string::npos;
        };
        if (a == "-o" && allows("-o")) {
            if (i + 1 >= args.size()) return usageError("-o needs a file name");
            if (!o.output.empty()) return usageError("-o given twice");
            o.output = args[++i];
        } else if (a == "--strict" && allows("--strict")) {
            o.strict = true;
        } else if (a == "--dot" && allows("--dot")) {
            o.dot = true;
        } else if (a == "--from" && allows("--from")) {
            if (i + 1 >= args.size()) return usageError("--from needs a topic number or 'index'");
            const std::string& v = args[++i];
            char* end = nullptr;
            // errno is cleared so that an out-of-range value can be told apart from a good one.
            errno = 0;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v == "index") {
                o.roots.push_back(0);
                fromNames.push_back("the index");
            } else if (!v.empty() && *end == '\0' && errno == 0 && n >= 1 && n <= 65535 &&
                       v.find_first_not_of("0123456789") == std::string::npos) {
                o.roots.push_back(static_cast<uint16_t>(n));
                fromNames.push_back("topic " + v);
            } else {
                return usageError("--from needs a topic number from 1 to 65535 or 'index', not '" +
                                  v + "'");
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return usageError("unknown option '" + a + "'");
        } else {
            o.files.push_back(a);
        }
    }
    // Without --from, the roots and their wording come from the program's defaults.
    if (o.roots.empty()) {
        o.roots = programRootTopics();
        o.rootsDescription = "the program's start topics and the index";
    } else {
        // For ["the index", "topic 5", "topic 9"] this builds "the index, topic 5 and topic 9":
        // nothing before the first name, " and " before the last, ", " before the others.
        for (size_t i = 0; i < fromNames.size(); ++i)
            o.rootsDescription += (i == 0                      ? ""
                                   : i + 1 == fromNames.size() ? " and "
                                                               : ", ") +
                                  fromNames[i];
    }
    return kExitOk;
}

int runBuild(const std::vector<std::string>& args) {
    Options o;
    // A nonzero status from parsing is a usage error and ends the command.
    if (const int status = parseOptions(args, "-o --strict --from ", o)) return status;
    if (o.files.empty()) return usageError("build needs at least one source file");
    if (o.output.empty()) return usageError("build needs -o FILE");

    Diagnostics diags;
    HelpSource source;
    // Reading and exercise checks add their errors to diags and carry on, so faults from every
    // stage are collected.
    readHelpSources(o.files, source, diags);
    checkSourceExercises(source, diags);
    std::vector<uint8_t> file;
    BuildOptions build;
    build.roots = o.roots;
    build.rootsDescription = o.rootsDescription;
    // Also with reading errors, to report all faults at once.
    buildHelpFile(source, diags, file, build);
    // Warnings are printed before the error messages, and then the status is decided.
    for (const auto& m : diags.warnings()) say(m);
    for (const auto& m : diags.messages()) say(m);
    if (diags.hasErrors()) return kExitInputErrors;
    // Under --strict, warnings alone stop the build before anything is written.
    if (o.strict && !diags.warnings().empty()) {
        say("helpc: error: " + count(diags.warnings().size(), "warning") +
            " and --strict: no file written");
        return kExitInputErrors;
    }
    // What lands on disk is read back and checked like `helpc check` before it replaces the
    // output.
    const auto verify = [](std::span<const uint8_t> written, std::string& problem) {
        const auto faults = checkHelpFile(written);
        if (faults.empty()) return true;
        // Only the first fault is named; `helpc check` on the file would list them all.
        problem = "internal error: the file written fails its check: " + faults.front();
        return false;
    };
    std::string problem;
    // When this fails, the error is reported and nothing more is done.
    if (!writeFileReplacing(o.output, file, verify, problem)) {
        say("helpc: error: " + problem);
        return kExitInputErrors;
    }
    return kExitOk;
}

int runDump(const std::vector<std::string>& args) {
    Options o;
    if (const int status = parseOptions(args, "-o ", o)) return status;
    if (o.files.empty()) return usageError("dump needs a help file");
    if (o.files.size() > 1) return usageError("dump takes one help file");
    const std::string& input = o.files.front();
    std::string bytes;
    if (!readHelpFileArg(input, bytes)) return kExitInputErrors;
    // The source goes out a topic at a time: a file may share one text among many topics.
    DumpResult result;
    // Without -o each piece goes to standard output; a write failure returns false to
    // dumpHelpFileTo.
    if (o.output.empty()) {
        result = dumpHelpFileTo(asBytes(bytes), input, [](std::string_view piece) {
            std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return !std::cout.fail();
        });
    } else {
        // The pieces go into a ReplacingFile, which is committed only when the dump succeeded.
        ReplacingFile out(o.output);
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
        // Reports a failed append when the dump stopped without a commit; a failed commit has
        // already returned.
        if (!out.problem().empty()) say("helpc: error: " + out.problem());
    }
    // Problems with the input are printed after the output has been written.
    sayAll(input + ": ", result.problems);
    return result.ok ? kExitOk : kExitInputErrors;
}

int runCheck(const std::vector<std::string>& args) {
    Options o;
    if (const int status = parseOptions(args, "--strict --from ", o)) return status;
    // Exactly one file; options alone, or two files, are a usage error.
    if (o.files.size() != 1) return usageError("check takes one help file");
    const std::string& input = o.files.front();
    std::string bytes;
    if (!readHelpFileArg(input, bytes)) return kExitInputErrors;
    CheckOptions options;
    options.roots = o.roots;
    options.rootsDescription = o.rootsDescription;
    const CheckReport report = checkHelpFileReport(asBytes(bytes), options);
    // Errors and then warnings are printed, each list cut at 200 lines by sayAll.
    sayAll(input + ": ", report.errors);
    sayAll(input + ": ", report.warnings);
    const size_t errors = report.errors.size();
    const size_t warnings = report.warnings.size();
    // For 0 errors and 2 warnings this gives "f: no faults, 2 warnings"; under --strict that line
    // goes to standard error with " (errors under --strict)" and the status is 1, and otherwise it
    // goes to standard output.
    const std::string summary = input + ": " +
                                (errors ? count(errors, "fault") : std::string("no faults")) +
                                (warnings ? ", " + count(warnings, "warning") : std::string());
    if (errors || (o.strict && warnings)) {
        say(summary + (errors ? "" : " (errors under --strict)"));
        return kExitInputErrors;
    }
    std::cout << escapeControls(summary) << "\n";
    return kExitOk;
}

int runLinks(const std::vector<std::string>& args) {
    Options o;
    if (const int status = parseOptions(args, "--dot --from ", o)) return status;
    if (o.files.size() != 1) return usageError("links takes one help file");
    const std::string& input = o.files.front();
    std::string bytes;
    if (!readHelpFileArg(input, bytes)) return kExitInputErrors;
    // A damaged file's references cannot be trusted.
    const auto faults = checkHelpFile(asBytes(bytes));
    if (!faults.empty()) {
        sayAll(input + ": ", faults);
        return kExitInputErrors;
    }
    HelpImage image;
    std::vector<std::string> problems;
    loadHelpImage(asBytes(bytes), image, problems);
    const LinkGraph graph = linkGraphOf(image);
    // Either form goes to standard output; write errors show up in closeStandardOutput.
    std::cout << (o.dot ? linksAsDot(graph, o.roots)
                        : linksAsText(graph, o.roots, o.rootsDescription));
    return kExitOk;
}

// The command is taken off the front, so --help and --version count only in the first position.
int runCommand(std::vector<std::string> args) {
    if (args.empty()) return usageError("no command given");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        std::cout << "helpc " << HELPC_VERSION << "\n";
        return kExitOk;
    }
    if (command == "build") return runBuild(args);
    if (command == "dump") return runDump(args);
    if (command == "check") return runCheck(args);
    if (command == "links") return runLinks(args);
    return usageError("unknown command '" + command + "'");
}

// Output is buffered: a full disk or a closed pipe shows only when standard output is flushed
// and closed, and a run whose output was lost has not succeeded.
bool closeStandardOutput() {
    // The C++ stream and the C stdio layer are both flushed and checked, because a failure can
    // show up in either.
    std::cout.flush();
    const bool streamOk = !std::cout.fail();
    // errno is cleared so that the message names only an error from these calls.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const bool errorSeen = std::ferror(stdout) != 0;
    // After this, nothing more can be written to standard output, so it must be the last step of a
    // run.
    const bool closed = std::fclose(stdout) == 0;
    if (streamOk && flushed && !errorSeen && closed) return true;
    std::cerr << "helpc: error: cannot write to standard output"
              << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = runCommand(std::vector<std::string>(argv + 1, argv + argc));
    // A failed close turns success into 1, while a usage error (2) or an input error (1) keeps its
    // status.
    if (!closeStandardOutput()) return status == kExitOk ? kExitInputErrors : status;
    return status;
}
