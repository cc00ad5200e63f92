// The interpreter's part of the machine: the prompt loop, pipes and redirection, finding what a
// command word names, and running batch files.
#include <algorithm>

#include "dos/commands.h"
#include "dos/machine.h"

namespace vellor::dos {

namespace {

// Strips only leading spaces and tabs, so a batch line such as "  @ECHO OFF" gets its '@' at index
// 0 for the check in runBatch.
std::string trimLeft(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return std::string(text.substr(i));
}

// Trims both ends; used to spot blank prompt lines and empty pipe segments.
std::string trim(std::string_view text) {
    std::string out = trimLeft(text);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    return out;
}

// The target as typed, not upper-cased or resolved; append is true for ">>".
struct Redirect {
    std::string target;
    bool append = false;
};

// One piece of a pipeline: its command text with every redirection cut out of it.
struct Segment {
    std::string command;
    std::optional<std::string> input;  // "<" file
    std::optional<Redirect> output;    // ">" or ">>" file
};

// Splits a line at pipes and takes out the redirections; quoted text is left alone.
std::vector<Segment> parsePipeline(const std::string& line) {
    // Starts with one segment, so a line without '|' yields exactly one, and an empty line yields
    // one segment with an empty command.
    std::vector<Segment> segments(1);
    bool quoted = false;
    size_t i = 0;
    // Skips blanks, then takes characters up to the next blank, '<', '>' or '|'; quotes get no
    // special treatment here, and "DIR >" gives an empty target that is passed on as it is.
    auto readTarget = [&]() {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string target;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '<' &&
               line[i] != '>' && line[i] != '|') {
            target += line[i++];
        }
        return target;
    };
    while (i < line.size()) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        // "A || B" makes an empty middle segment, which run() reports as a syntax error.
        if (!quoted && c == '|') {
            segments.emplace_back();
            ++i;
            continue;
        }
        if (!quoted && c == '>') {
            // For "ECHO X>>LOG" this gives command "ECHO X", target "LOG" and append true; a later
            // '>' or '<' in the same segment replaces an earlier one.
            bool append = i + 1 < line.size() && line[i + 1] == '>';
            i += append ? 2 : 1;
            segments.back().output = Redirect{readTarget(), append};
            continue;
        }
        if (!quoted && c == '<') {
            ++i;
            segments.back().input = readTarget();
            continue;
        }
        segments.back().command += c;
        ++i;
    }
    return segments;
}

// %0..%9, %NAME% and %% in a batch line.
std::string expandBatchLine(const std::string& line, const std::vector<std::string>& args,
                            const Machine& m) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A '%' in the last position has nothing after it and is copied as is.
        if (c != '%' || i + 1 >= line.size()) {
            out += c;
            continue;
        }
        char next = line[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            // %0 is the batch word as typed (dispatch puts it first in args) and %1 onward are its
            // words; a missing argument expands to nothing.
            size_t n = static_cast<size_t>(next - '0');
            if (n < args.size()) out += args[n];
            ++i;
        } else {
            // %NAME% needs a closing '%': with none, the '%' is copied and scanning goes on with
            // the next character, so "%ABC" stays "%ABC". An unset variable expands to nothing.
            size_t close = line.find('%', i + 1);
            if (close == std::string::npos) {
                out += c;
                continue;
            }
            std::string name = line.substr(i + 1, close - i - 1);
            out += m.env(name).value_or("");
            // Leaves i on the closing '%', which the loop's ++i then steps past: "%P%;X" gives P's
            // value followed by ";X".
            i = close;
        }
    }
    return out;
}

// Internal commands whose words are names only; a switch given to them is refused.
bool takesNoSwitches(const std::string& name) {
    // Compared case-sensitively; dispatch passes the upper-cased word.
    static const char* const kNames[] = {"CD",   "CHDIR", "MD",     "MKDIR", "RD",  "RMDIR",
                                         "TYPE", "REN",   "RENAME", "VOL",   "VER", "CLS"};
    for (const char* n : kNames) {
        if (name == n) return true;
    }
    return false;
}

bool isBatch(const Node& n) {
    // Decided by extension only; the file's contents are not looked at.
    return extensionOf(n.name) == "BAT";
}

}  // namespace

Routine Machine::mainLoop() {
    for (;;) {
        // The prompt is shown only while echo is on; runBatch turns echo back on when the
        // outermost batch ends.
        if (echo_) screen_.write(promptText());
        promptWait_ = true;
        std::optional<std::string> line = co_await readLine();
        // No line was read: the loop starts over with a fresh prompt.
        if (!line) continue;
        // Blank lines are not recorded in lastLine_ and do not count in linesRun_.
        if (trim(*line).empty()) continue;
        lastLine_ = *line;
        lastOutput_.clear();
        // Per-line state: steps_ counts batch lines for detecting an endless batch, and break_ is
        // the simulated Ctrl-C.
        steps_ = 0;
        break_ = false;
        co_await run(*line);
        // Clears whatever the line's commands left behind (a pending CALL, redirected input,
        // capture buffers), so the next prompt line starts clean.
        break_ = false;
        callNext_ = false;
        input_.reset();
        sinks_.clear();
        ++linesRun_;
        if (onLineDone) onLineDone();
        // A blank line before the next prompt, except on a screen just cleared.
        bool cleared = screen_.cursorRow() == 0 && screen_.cursorColumn() == 0;
        if (echo_ && !cleared) screen_.newLine();
    }
}

Routine Machine::run(std::string line) {
    std::vector<Segment> segments = parsePipeline(line);
    std::optional<std::string> piped;
    for (size_t i = 0; i < segments.size(); ++i) {
        Segment& seg = segments[i];
        // A break stops the rest of the pipeline.
        if (break_) co_return;
        // This segment reads what the previous one captured; piped is reset so the text feeds only
        // one segment.
        std::optional<std::string> input = std::move(piped);
        piped.reset();
        bool last = i + 1 == segments.size();
        // "DIR |" splits into "DIR " and "": the empty next segment is refused before DIR runs.
        if (!last && trim(segments[i + 1].command).empty()) {
            outLine(MSG_SYNTAX);
            co_return;
        }
        // Only the last segment's '>' is used; an earlier segment's output goes into the pipe and
        // its '>' is ignored.
        if (last && seg.output) {
            // The output file is made (or emptied) before anything runs, as DOS does: DIR >
            // LIST.TXT lists it, and SORT < A > A finds A empty.
            if (!writeRedirect(seg.output->target, seg.output->append, std::string())) co_return;
        }
        // A '<' file replaces piped input entirely; a missing file or a directory stops the line
        // with "File not found".
        if (seg.input) {
            ResolvedPath p;
            bool ok = false;
            co_await resolve(seg.input.value(), p, ok);
            if (!ok) co_return;
            Node* n = findNode(p);
            if (n == nullptr || n->isDirectory()) {
                outLine(MSG_FILE_NOT_FOUND);
                co_return;
            }
            input = n->data;
        }
        std::string captured;
        // Output is collected when it feeds the next segment or a file, and otherwise goes
        // straight to the screen.
        bool capture = !last || seg.output.has_value();
        co_await runSimple(seg.command, std::move(input), capture, captured);
        if (!last) {
            piped = std::move(captured);
        } else if (seg.output) {
            writeRedirect(seg.output->target, true, captured);
        }
    }
}

Routine Machine::runSimple(std::string text, std::optional<std::string> input, bool capture,
                           std::string& captured) {
    // Saves the outer input so nested runs (a line inside a redirected batch) get it back
    // afterwards; input_ is replaced even by an empty optional.
    std::optional<std::string> savedInput = std::move(input_);
    input_ = std::move(input);
    // sinks_ holds every active capture buffer; this one is removed by its address, so entries
    // added after it stay.
    if (capture) sinks_.push_back(&captured);
    co_await dispatch(text);
    if (capture) {
        auto it = std::find(sinks_.begin(), sinks_.end(), &captured);
        if (it != sinks_.end()) sinks_.erase(it);
    }
    input_ = std::move(savedInput);
}

bool Machine::writeRedirect(const std::string& target, bool append, const std::string& text) {
    std::string name = upper(target);
    // Takes the base of the last path part: for "A:CON", find_last_of finds ':' and the base is
    // "CON". With neither '\' nor ':', npos + 1 wraps to 0 and the whole name is used.
    std::string base = baseOf(name.substr(name.find_last_of("\\:") + 1));
    if (isDeviceName(base)) {
        if (base == "CON") {
            // Capture buffers are set aside so text sent to CON reaches the screen instead of
            // going back into a buffer.
            std::vector<std::string*> saved;
            saved.swap(sinks_);
            out(text);
            sinks_.swap(saved);
        }
        return true;  // the printer and the others swallow it
    }
    ResolvedPath p;
    PathError e = resolveQuietly(target, p);
    Drive* d = e == PathError::InvalidDrive ? nullptr : drive(p.drive);
    if (d == nullptr) {
        outLine(MSG_INVALID_DRIVE);
        return false;
    }
    // Refused here: path errors, a path with no file part, a wildcard name and a drive whose disk
    // is not present.
    if (e != PathError::None || p.parts.empty() || hasWildcards(p.parts.back()) || !d->present()) {
        outLine("File creation error");
        return false;
    }
    // The parent directory is every part but the last.
    std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
    Node* dir = d->find(dirParts);
    if (dir == nullptr || !dir->isDirectory()) {
        outLine(MSG_PATH_NOT_FOUND);
        return false;
    }
    Node* file = dir->child(p.parts.back());
    if (file != nullptr && (file->isDirectory() || (file->attributes & ATTR_READONLY))) {
        outLine(MSG_ACCESS_DENIED);
        return false;
    }
    if (file == nullptr) {
        // A new file is made in that directory, stamped with the machine's current date and time.
        file = d->create(*dir, p.parts.back(), false, date_, time_);
        if (file == nullptr) {
            outLine("File creation error");
            return false;
        }
    }
    std::string data = append ? file->data : std::string();
    // Appending after a ^Z mark would hide the new text; DOS appends after it too, but files
    // made by COPY CON end with it, so drop a final mark first.
    if (append && !data.empty() && data.back() == EOF_MARK) data.pop_back();
    data += text;
    // Text that does not fit is cut silently: with room 100 and 150 bytes, the first 100 are kept,
    // and the call still returns true.
    uint64_t room = d->roomFor(*file);
    if (data.size() > room) data.resize(static_cast<size_t>(room));  // the disk is full
    d->setData(*file, std::move(data));
    file->date = date_;
    file->time = time_;
    file->attributes |= ATTR_ARCHIVE;
    return true;
}

Routine Machine::dispatch(std::string raw) {
    size_t start = 0;
    size_t end = commandWordEnd(raw, start);
    if (start >= raw.size()) co_return;
    std::string text = raw.substr(start);
    // Makes end relative to text, which starts at the command word.
    end -= start;
    std::string word = text.substr(0, end);
    std::string tail = text.substr(end);
    std::string name = upper(word);

    // "B:" alone switches drive, but only when ready() reports the drive usable.
    if (name.size() == 2 && name[1] == ':' && trim(tail).empty()) {
        char letter = name[0];
        if (drive(letter) == nullptr) {
            outLine(MSG_INVALID_DRIVE);
            co_return;
        }
        bool ok = false;
        co_await ready(letter, ok);
        if (ok) currentDrive_ = letter;
        co_return;
    }

    const CommandInfo* info = findCommand(name);
    if (info != nullptr && !info->external) {
        // Any internal command other than CALL clears a pending CALL flag; CALL keeps it.
        callNext_ = callNext_ && name == "CALL";
        Args a = parseArgs(name, tail);
        // ECHO prints any text, slashes included; only "ECHO /?" alone asks for its usage.
        bool usage = name == "ECHO" ? trim(tail) == "/?" : a.has("?");
        if (usage) {
            outLine(info->usage);
            co_return;
        }
        // Only the first switch is named in the message.
        if (!a.switches.empty() && takesNoSwitches(name)) {
            outLine("Invalid switch - /" + a.switches.front());
            co_return;
        }
        co_await info->run(*this, a);
        co_return;
    }

    // findProgram may change where to the drive the program was found on, and nodePath uses that
    // drive.
    char where = currentDrive_;
    Node* program = findProgram(word, where);
    // The CALL flag is read and cleared in one step, so it applies to this one lookup, even when
    // nothing is found.
    bool nested = std::exchange(callNext_, false);
    if (program == nullptr) {
        outLine(MSG_BAD_COMMAND);
        co_return;
    }
    if (isBatch(*program)) {
        std::vector<std::string> args{word};
        for (auto& w : splitWords(tail)) args.push_back(w);
        std::string path = nodePath(where, *program);
        // Inside a batch and not CALLed: the current frame switches to the new file after this
        // line (handled in runBatch), and control does not come back to the calling file.
        if (BatchFrame* frame = batch(); frame != nullptr && !nested) {
            frame->chain = true;
            frame->chainPath = path;
            frame->chainArgs = std::move(args);
            co_return;
        }
        // Run from the prompt or through CALL: a nested run with its own frame, after which the
        // caller goes on.
        co_await runBatch(path, std::move(args));
        co_return;
    }
    // An external command is a file on disk whose base name matches an external entry in the
    // command table.
    info = findCommand(baseOf(program->name));
    if (info != nullptr && info->external) {
        Args a = parseArgs(baseOf(program->name), tail);
        if (a.has("?")) {
            outLine(info->usage);
            co_return;
        }
        co_await info->run(*this, a);
    }
    // Any other program file: nothing runs in this simulation, and it returns at once.
}

Routine Machine::askTerminate(bool& stop) {
    out("Terminate batch job (Y/N)? ");
    for (;;) {
        uint16_t k = co_await readKey();
        // The low byte of the key word is the character; any key other than Y or N is ignored and
        // the question waits again.
        char c = static_cast<char>(std::toupper(k & 0xFF));
        if (c == 'Y' || c == 'N') {
            out(std::string(1, c));
            outLine();
            stop = c == 'Y';
            co_return;
        }
    }
}

Routine Machine::runBatch(std::string path, std::vector<std::string> args) {
    // Past the depth limit every open frame is marked ended, so the whole chain of batches
    // unwinds.
    if (batchStack_.size() >= kMaxBatchDepth) {
        outLine("Insufficient memory");
        for (BatchFrame* f : batchStack_) f->ended = true;
        co_return;
    }
    // The frame lives inside this coroutine, so its address in batchStack_ stays valid while the
    // routine is suspended, until pop_back.
    BatchFrame frame;
    frame.path = std::move(path);
    frame.args = std::move(args);
    batchStack_.push_back(&frame);
    while (!frame.ended) {
        ResolvedPath p;
        PathError e = resolveQuietly(frame.path, p);
        Node* file = e == PathError::None ? findNode(p) : nullptr;
        if (file == nullptr || file->isDirectory()) {
            outLine("Batch file missing");
            break;
        }
        // The file is read again for every line, so a batch that changes itself sees it.
        std::vector<std::string> lines = textLines(file->data);
        if (frame.next >= lines.size()) break;
        std::string raw = lines[frame.next++];
        // Expanded before trimming; blank lines and ':' label lines are skipped without echo.
        std::string line = trimLeft(expandBatchLine(raw, frame.args, *this));
        if (line.empty() || line[0] == ':') continue;
        bool quiet = line[0] == '@';
        // Echo shows an empty line, the prompt and the line, as though it had been typed; '@'
        // hides only this one line.
        if (echo_ && !quiet) {
            outLine();
            out(promptText());
            outLine(line);
        }
        co_await run(line);
        // steps_ counts lines across nested batches since the prompt line; every
        // kStepsBeforeBreak-th line forces a break, unless a break is already pending.
        if (++steps_ % kStepsBeforeBreak == 0 && !break_) {
            // An endless batch: the simulation breaks in as the learner's Ctrl-C would.
            outLine("^C");
            break_ = true;
        }
        if (break_) {
            bool stop = true;
            co_await askTerminate(stop);
            break_ = false;
            if (stop) {
                // Y ends every active batch, not only this one.
                for (BatchFrame* f : batchStack_) f->ended = true;
            }
        }
        // Chaining restarts this same frame at the first line of the new file with its arguments.
        if (frame.chain) {
            frame.chain = false;
            frame.path = std::move(frame.chainPath);
            frame.args = std::move(frame.chainArgs);
            frame.next = 0;
        }
    }
    batchStack_.pop_back();
    // When the outermost batch ends, echo comes back on, so ECHO OFF does not outlast the batch.
    if (batchStack_.empty()) echo_ = true;
}

}  // namespace vellor::dos
