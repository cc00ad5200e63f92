/*
 * Parses lesson sources into a HelpSource. SourceParser reads a file and splits it into lines.
 * Lines starting with '#' are directives, comments or escaped text, and every other line is text
 * for the open topic. Reading guards against include cycles, nesting deeper than 32, and too many
 * files or bytes across the whole tree. The open topic is held as an index in current_, and
 * finishTopic closes it, trimming trailing blank lines unless #end was seen. Errors go to
 * Diagnostics and parsing goes on, so one run can report many problems.
 */
#include "help_source.h"

#include <charconv>
#include <filesystem>

#include "file_input.h"
#include "help/helpfile_format.h"
#include "text_codec.h"

namespace vellor::helpc {

namespace {

namespace fs = std::filesystem;

// The stack holds every file being parsed, the top-level one included, so at most 32 files are
// open in one chain.
constexpr int kMaxIncludeDepth = 32;

// Only spaces count: a line holding a tab is not blank.
bool isBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// Strips spaces only; a line of nothing but spaces gives an empty view.
std::string_view trim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Parses a decimal number in [lo, hi]; false when it is not one.
bool parseNumber(std::string_view s, long lo, long hi, long& value) {
    // The cap of 9 digits keeps the value below 10^9, so from_chars fits even a 32-bit long.
    // "0123" reads as 123, and "300" with hi 255 parses but fails the range check.
    if (!allDigits(s) || s.size() > 9) return false;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value >= lo && value <= hi;
}

class SourceParser {
  public:
    SourceParser(HelpSource& out, Diagnostics& diags) : out_(out), diags_(diags) {}

    void readFile(const std::string& path, const SourceLocation* includedFrom) {
        std::error_code ec;
        // Canonical paths make "dir/../a.src" and "a.src" compare equal in the cycle check; if
        // canonicalizing fails, the path is used as given.
        fs::path canonical = fs::weakly_canonical(path, ec);
        if (ec) canonical = path;
        // Only the chain of files being parsed right now counts, so one file included twice side
        // by side is no cycle; repeats like that are bounded by the file and byte budgets instead.
        for (const auto& open : includeStack_) {
            if (open == canonical) {
                diags_.error(*includedFrom,
                             "'" + path + "' includes itself (directly or through other files)");
                return;
            }
        }
        if (static_cast<int>(includeStack_.size()) >= kMaxIncludeDepth) {
            diags_.error(*includedFrom,
                         "includes nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
            return;
        }
        // Once a budget is spent, every later read, top-level files included, returns without a
        // message.
        if (budgetSpent_) return;  // said once already; the rest of the tree is not read
        if (filesRead_ >= kMaxSourceFilesRead) {
            budgetSpent_ = true;
            diags_.error(*includedFrom, "the include tree reads more than " +
                                            std::to_string(kMaxSourceFilesRead) +
                                            " files (is a file included many times over?)");
            return;
        }
        std::string text;
        std::string problem;
        if (!readRegularFile(path, kMaxSourceFileBytes, text, problem)) {
            if (includedFrom)
                diags_.error(*includedFrom, "cannot read included file '" + path + "': " + problem);
            else
                diags_.error("helpc: error: cannot read '" + path + "': " + problem);
            return;
        }
        // Only files read successfully count against the budgets.
        ++filesRead_;
        bytesRead_ += text.size();
        // The file that pushes the total over the limit is counted but not parsed.
        if (bytesRead_ > kMaxSourceTreeBytes) {
            budgetSpent_ = true;
            const std::string what = "the sources and their includes hold more than " +
                                     std::to_string(kMaxSourceTreeBytes) + " bytes";
            if (includedFrom)
                diags_.error(*includedFrom, what + " (is a file included many times over?)");
            else
                diags_.error("helpc: error: '" + path + "': " + what);
            return;
        }
        // Pushing and popping around parseText keeps the stack equal to the chain of files being
        // parsed at this moment.
        includeStack_.push_back(canonical);
        parseText(text, path);
        includeStack_.pop_back();
    }

    void parseText(std::string_view text, const std::string& fileName) {
        // A UTF-8 byte order mark is dropped only at the very start of the text.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte order mark
        int lineNo = 0;
        size_t pos = 0;
        // The last line is handled even without a final '\n', while a text ending in '\n' gives no
        // extra empty line, because pos then equals the size. A trailing '\r' is removed so that
        // CRLF files read the same.
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            std::string_view line = text.substr(
                pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
            pos = end == std::string_view::npos ? text.size() : end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNo;
            handleLine(line, SourceLocation{fileName, lineNo});
        }
    }

    // Each file named on the command line starts outside any topic.
    void endTopLevelFile() {
        // Included files do not pass through here, so a topic can run on into and out of an
        // included file but not across top-level files. Clearing discarding_ keeps a broken #topic
        // in one file from hiding stray text errors in the next.
        finishTopic();
        discarding_ = false;
    }
    void finish() { finishTopic(); }

  private:
    void handleLine(std::string_view line, const SourceLocation& loc) {
        // "##x" becomes the text "#x" and "#--" starts a comment. A lone "#" reaches
        // handleDirective with an empty keyword and is reported as an unknown directive.
        if (!line.empty() && line[0] == '#') {
            if (line.size() >= 2 && line[1] == '#') {
                addText(line.substr(1), loc);
            } else if (line.substr(0, 3) == "#--") {
                // comment
            } else {
                handleDirective(line.substr(1), loc);
            }
            return;
        }
        addText(line, loc);
    }

    void handleDirective(std::string_view body, const SourceLocation& loc) {
        // The keyword runs up to the first space and the rest is trimmed: "#topic   12  Intro"
        // gives "topic" and "12  Intro".
        const size_t sp = body.find(' ');
        const std::string_view keyword = body.substr(0, sp);
        const std::string_view rest =
            sp == std::string_view::npos ? std::string_view{} : trim(body.substr(sp + 1));
        if (keyword == "topic" || keyword == "hidden") {
            startTopic(rest, keyword == "hidden", loc);
        } else if (keyword == "index") {
            addIndexEntry(rest, loc);
        } else if (keyword == "include") {
            if (rest.empty()) {
                diags_.error(loc, "#include needs a file name");
                return;
            }
            fs::path target(std::string{rest});
            // Relative includes are resolved against the directory of the including file, not the
            // working directory: "#include part.src" in "les/a.src" reads "les/part.src".
            if (target.is_relative()) target = fs::path(loc.file).parent_path() / target;
            readFile(target.string(), &loc);
        } else if (keyword == "width") {
            long w = 0;
            if (!parseNumber(rest, 1, 255, w)) {
                diags_.error(loc, "#width needs a number from 1 to 255");
                return;
            }
            // Repeating the same width is accepted, and the location of its first appearance is
            // kept for later messages.
            if (out_.widthGiven && out_.width != w) {
                diags_.error(loc, "#width " + std::to_string(w) + " differs from #width " +
                                      std::to_string(out_.width) + " given at " +
                                      formatLocation(out_.widthLoc) + " (one width per help file)");
                return;
            }
            if (!out_.widthGiven) out_.widthLoc = loc;
            out_.width = static_cast<int>(w);
            out_.widthGiven = true;
        } else if (keyword == "wide") {
            if (current_ < 0) {
                diags_.error(loc, "#wide outside a topic (it allows wide lines in one topic)");
            } else if (!rest.empty()) {
                diags_.error(loc, "#wide takes nothing after it");
            } else {
                out_.topics[current_].wide = true;
            }
        } else if (keyword == "end") {
            if (current_ < 0) {
                diags_.error(loc, "#end outside a topic");
            } else if (!rest.empty()) {
                diags_.error(loc, "#end takes nothing after it");
            } else if (out_.topics[current_].endMarked) {
                diags_.error(loc, "second #end in the same topic");
            } else {
                out_.topics[current_].endMarked = true;
            }
        } else {
            diags_.error(loc, "unknown directive '#" + std::string(keyword) +
                                  "' (write '##' to start a text line with '#')");
        }
    }

    void startTopic(std::string_view rest, bool hidden, const SourceLocation& loc) {
        // The previous topic is closed even when this #topic line turns out to be broken.
        finishTopic();
        const size_t sp = rest.find(' ');
        const std::string_view numberText = rest.substr(0, sp);
        const std::string_view nameText =
            sp == std::string_view::npos ? std::string_view{} : trim(rest.substr(sp + 1));
        long number = 0;
        // The number and the name are split at the first space, and the name is trimmed.
        if (!parseNumber(numberText, 1, kHighestSourceTopic, number)) {
            diags_.error(loc, "a topic needs a number from 1 to " +
                                  std::to_string(kHighestSourceTopic) + " after #" +
                                  (hidden ? "hidden" : "topic"));
            discarding_ = true;  // its text belongs to no topic; say nothing more about it
            return;
        }
        discarding_ = false;
        TopicSource topic;
        topic.number = static_cast<uint16_t>(number);
        topic.loc = loc;
        topic.hidden = hidden;
        // Name errors are reported but the topic is still kept and marked named, so its text lines
        // are read and checked too.
        if (!nameText.empty()) {
            std::string problem;
            if (!utf8LineToCp437(nameText, topic.name, problem)) {
                diags_.error(loc, "topic name: " + problem);
            } else if (topic.name.size() > MAXTOPICNAMELEN) {
                diags_.error(loc, "topic name is " + std::to_string(topic.name.size()) +
                                      " characters long; names may have at most " +
                                      std::to_string(MAXTOPICNAMELEN));
            } else {
                for (unsigned char c : topic.name) {
                    if (isHelpControlByte(c)) {
                        diags_.error(loc, "topic name contains " + describeCp437Char(c) +
                                              ", a control code of help texts");
                        break;
                    }
                }
            }
            topic.named = true;
        } else if (hidden) {
            diags_.error(loc, "#hidden needs a name (only a name can be hidden from searches)");
        }
        // Numbers are not checked for duplicates here; the same number twice gives two entries.
        out_.topics.push_back(std::move(topic));
        current_ = static_cast<int>(out_.topics.size()) - 1;
    }

    void addIndexEntry(std::string_view rest, const SourceLocation& loc) {
        if (rest.empty()) {
            diags_.error(loc, "#index needs a topic number or a topic name");
            return;
        }
        IndexEntry entry;
        entry.loc = loc;
        // An argument made only of digits is always taken as a number, so "007" means topic 7, and
        // a number out of range is an error rather than being looked up as a name.
        if (allDigits(rest)) {
            long number = 0;
            if (!parseNumber(rest, 1, kHighestSourceTopic, number)) {
                diags_.error(loc, "#index: topic numbers run from 1 to " +
                                      std::to_string(kHighestSourceTopic));
                return;
            }
            entry.byNumber = true;
            entry.number = static_cast<uint16_t>(number);
        } else {
            std::string problem;
            if (!utf8LineToCp437(rest, entry.name, problem)) {
                diags_.error(loc, "#index: " + problem);
                return;
            }
        }
        out_.index.push_back(std::move(entry));
    }

    void addText(std::string_view utf8, const SourceLocation& loc) {
        // Blank lines outside a topic are dropped without a message, as is all text after a broken
        // #topic line.
        if (current_ < 0) {
            if (!isBlank(utf8) && !discarding_)
                diags_.error(loc, "text outside a topic (start one with #topic)");
            return;
        }
        TopicSource& topic = out_.topics[current_];
        // Blank lines after #end are dropped without a message.
        if (topic.endMarked) {
            if (!isBlank(utf8))
                diags_.error(loc, "text after #end (start a new topic with #topic)");
            return;
        }
        TextLine line;
        line.loc = loc;
        std::string problem;
        // A line that does not convert is reported and left out of the topic.
        if (!utf8LineToCp437(utf8, line.text, problem)) {
            diags_.error(loc, problem);
            return;
        }
        topic.lines.push_back(std::move(line));
    }

    void finishTopic() {
        if (current_ < 0) return;
        TopicSource& topic = out_.topics[current_];
        // Blank is tested on the converted CP437 text; with #end every line is kept as written.
        if (!topic.endMarked) {
            while (!topic.lines.empty() && isBlank(topic.lines.back().text)) topic.lines.pop_back();
        }
        current_ = -1;
    }

    HelpSource& out_;
    Diagnostics& diags_;
    // The open topic is held as an index into out_.topics, or -1 when none is open; an index stays
    // valid when push_back moves the vector.
    int current_ = -1;
    bool discarding_ = false;  // after a broken #topic line
    std::vector<fs::path> includeStack_;
    int filesRead_ = 0;
    uint64_t bytesRead_ = 0;
    bool budgetSpent_ = false;  // a limit of the include tree was reached and reported
};

}  // namespace

// One parser serves all the files, so the budgets, the width and the include checks span the whole
// run.
void readHelpSources(const std::vector<std::string>& files, HelpSource& out, Diagnostics& diags) {
    SourceParser parser(out, diags);
    for (const auto& file : files) {
        parser.readFile(file, nullptr);
        parser.endTopLevelFile();
    }
    parser.finish();
}

// The text itself is not counted against the file and byte budgets; only the files it includes
// are, and they are resolved relative to the directory of `fileName`.
void parseHelpSourceText(std::string_view text, const std::string& fileName, HelpSource& out,
                         Diagnostics& diags) {
    SourceParser parser(out, diags);
    parser.parseText(text, fileName);
    parser.finish();
}

}  // namespace vellor::helpc
