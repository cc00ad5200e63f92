/*
 * Simulates the PC and its command interpreter: two drives, per-drive current directories, an
 * environment, the screen and the keyboard. Command code runs as coroutines that suspend in
 * KeyAwaiter or LineAwaiter, which record the handle and what is awaited. The host then feeds keys
 * through key, which either hands a key to the waiting coroutine or passes it to the line editor
 * and resumes once a line is entered or cancelled. Output goes through out, either to the screen
 * or to the innermost redirection sink. Path helpers resolve text against the current drive and
 * directories, and they check that a drive is ready before use.
 */
#include "dos/machine.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "dos/commands.h"

namespace vellor::dos {

namespace {

constexpr uint32_t kSerialC = 0x1A2B3C4D;
constexpr uint32_t kSerialA = 0x2E4F1A07;

struct ProgramFile {
    const char* name;
    size_t size;
};
// The program files of the commands that live on disk, sized like their originals' era.
constexpr ProgramFile kDosFiles[] = {
    {"ANSI.SYS", 9029}, {"ATTRIB.EXE", 15796}, {"CHKDSK.EXE", 16200}, {"DISKCOPY.COM", 11793},
    {"FIND.EXE", 6770}, {"FORMAT.COM", 32911}, {"HELP.EXE", 11473},   {"LABEL.EXE", 9390},
    {"MORE.COM", 2618}, {"SORT.EXE", 6938},    {"TREE.COM", 6901},    {"XCOPY.EXE", 15820},
};

// Bytes standing in for a program: the same every run, and like machine code not text, so that
// TYPE shows strange signs until it meets a byte it takes for the end of the file.
std::string programBytes(size_t size, uint32_t seed) {
    // Made once per program and copied after: every exercise and every reset builds a disk.
    static std::mutex lock;
    // Cache keyed by size and seed under a mutex; the string is returned by value, so callers get
    // their own copy.
    static std::map<std::pair<size_t, uint32_t>, std::string> made;
    std::lock_guard<std::mutex> guard(lock);
    std::string& out = made[{size, seed}];
    // A fresh map slot is empty, so any nonzero size is generated on its first request; each byte
    // is the top byte of a linear congruential state started from the seed.
    if (out.size() != size) {
        out.assign(size, '\0');
        uint32_t x = seed;
        for (char& c : out) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
    }
    return out;
}

// Joins the lines, ending each one with CR LF, including the last.
std::string crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace

Machine::Machine(int columns, int rows)
    : screen_(columns, rows),
      date_(packDate(kClockYear, kClockMonth, kClockDay)),
      time_(packTime(kClockHour, kClockMinute, 0)) {
    // A 1.44 MB diskette and a 40 MB hard disk.
    drives_.push_back(std::make_unique<Drive>('A', 1457664, 512, 224, kSerialA));
    drives_.push_back(std::make_unique<Drive>('C', 42366976, 2048, 512, kSerialC));
}

Machine::~Machine() = default;

// Expects drive C, which the constructor always adds. COMMAND.COM and the DOS program files get a
// fixed older stamp, while the rest get the simulated clock's date. The environment is written
// directly rather than by running AUTOEXEC.BAT.
void Machine::installStandardDisk() {
    Drive& c = *drive('C');
    c.setLabel("WORKDISK");
    uint16_t oldDate = packDate(1991, 4, 9);
    uint16_t oldTime = packTime(5, 0, 0);
    Node* command = c.create(c.root(), "COMMAND.COM", false, oldDate, oldTime);
    c.setData(*command, programBytes(47845, 1));
    Node* dosDir = c.create(c.root(), "DOS", true, date_, packTime(9, 0, 0));
    for (const auto& f : kDosFiles) {
        Node* file = c.create(*dosDir, f.name, false, oldDate, oldTime);
        // Each DOS program is seeded by its own size, so two files with different sizes get
        // different bytes.
        c.setData(*file, programBytes(f.size, static_cast<uint32_t>(f.size)));
    }
    Node* config = c.create(c.root(), "CONFIG.SYS", false, date_, packTime(9, 2, 0));
    c.setData(*config, crlf({"FILES=30", "BUFFERS=20", "DEVICE=C:\\DOS\\ANSI.SYS"}));
    Node* autoexec = c.create(c.root(), "AUTOEXEC.BAT", false, date_, packTime(9, 2, 0));
    c.setData(*autoexec, crlf({"@ECHO OFF", "PROMPT $P$G", "PATH C:\\DOS", "SET TEMP=C:\\DOS"}));
    // As after AUTOEXEC.BAT has run.
    env_ = {{"COMSPEC", "C:\\COMMAND.COM"},
            {"PROMPT", "$P$G"},
            {"PATH", "C:\\DOS"},
            {"TEMP", "C:\\DOS"}};
}

// Clears waiting_ and resume_, so a key arriving after the boot cannot resume a wait from the
// previous main loop, then starts a fresh main loop on a cleared screen.
void Machine::boot() {
    main_ = Routine();
    waiting_ = Wait::None;
    resume_ = nullptr;
    sinks_.clear();
    input_.reset();
    batchStack_.clear();
    echo_ = true;
    break_ = false;
    screen_.clear();
    main_ = mainLoop();
    main_.start();
}

Drive* Machine::drive(char letter) {
    for (auto& d : drives_) {
        if (d->letter() == letter) return d.get();
    }
    return nullptr;
}

const Drive* Machine::drive(char letter) const {
    for (const auto& d : drives_) {
        if (d->letter() == letter) return d.get();
    }
    return nullptr;
}

// A letter outside A to Z gets an empty list, which is the root.
const std::vector<std::string>& Machine::currentDir(char letter) const {
    static const std::vector<std::string> kRoot;
    if (letter < 'A' || letter > 'Z') return kRoot;
    return currentDirs_[static_cast<size_t>(letter - 'A')];
}

void Machine::setCurrentDir(char letter, std::vector<std::string> parts) {
    if (letter < 'A' || letter > 'Z') return;
    currentDirs_[static_cast<size_t>(letter - 'A')] = std::move(parts);
}

// Names match case-insensitively, because both sides are upper case; the value comes back as
// stored.
std::optional<std::string> Machine::env(std::string_view name) const {
    std::string key = upper(name);
    for (const auto& [k, v] : env_) {
        if (k == key) return v;
    }
    return std::nullopt;
}

// An empty value removes the variable and always succeeds. Otherwise the size is checked as one
// byte plus, for each other variable, its name, its value and 2. Example: with only PATH=C:\DOS
// (12) present, adding TEMP=C:\DOS needs 1 + 12 + 12 = 25 bytes within kEnvironmentBytes. A
// replaced variable's old size is left out of the count.
bool Machine::setEnv(std::string_view name, std::string_view value) {
    std::string key = upper(name);
    auto it = std::find_if(env_.begin(), env_.end(), [&](const auto& e) { return e.first == key; });
    if (value.empty()) {
        if (it != env_.end()) env_.erase(it);
        return true;
    }
    size_t used = 1;
    for (const auto& [k, v] : env_) {
        if (k != key) used += k.size() + v.size() + 2;
    }
    if (used + key.size() + value.size() + 2 > kEnvironmentBytes) return false;
    if (it != env_.end()) {
        it->second = std::string(value);
    } else {
        env_.emplace_back(key, std::string(value));
    }
    return true;
}

std::string Machine::promptText() const {
    std::string spec = env("PROMPT").value_or("$N$G");
    std::string out;
    for (size_t i = 0; i < spec.size(); ++i) {
        // A '$' that ends the spec is shown literally.
        if (spec[i] != '$' || i + 1 >= spec.size()) {
            out += spec[i];
            continue;
        }
        char code = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[++i])));
        switch (code) {
            case 'P': {
                const Drive* d = drive(currentDrive_);
                // On a drive without a disk, only the letter and colon are shown.
                if (d != nullptr && !d->present()) {
                    out += currentDrive_;
                    out += ':';
                } else {
                    out += pathText(currentDrive_, currentDir(currentDrive_));
                }
                break;
            }
            case 'N':
                out += currentDrive_;
                break;
            case 'G':
                out += '>';
                break;
            case 'L':
                out += '<';
                break;
            case 'B':
                out += '|';
                break;
            case 'Q':
                out += '=';
                break;
            case '$':
                out += '$';
                break;
            case '_':
                out += '\n';
                break;
            case 'E':
                out += '\x1b';
                break;
            // $H removes the last character built so far, if there is one.
            case 'H':
                if (!out.empty()) out.pop_back();
                break;
            case 'D': {
                static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};
                int y = dateYear(date_);
                int m = dateMonth(date_);
                int d = dateDay(date_);
                // Zeller-style weekday for the Gregorian calendar.
                int yy = m < 3 ? y - 1 : y;
                static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
                // Example: for 1 January 2000, yy is 1999, so 1999 + 499 - 19 + 4 + 0 + 1 = 2484,
                // and 2484 % 7 = 6, which is Sat.
                int w = (yy + yy / 4 - yy / 100 + yy / 400 + kOffsets[m - 1] + d) % 7;
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s %02d-%02d-%04d", kDays[w], m, d, y);
                out += buf;
                break;
            }
            case 'T': {
                char buf[32];
                // The low five bits of the packed time count two-second steps.
                std::snprintf(buf, sizeof buf, "%2d:%02d:%02d.00", timeHour(time_),
                              timeMinute(time_), (time_ & 0x1F) * 2);
                out += buf;
                break;
            }
            case 'V':
                out += "DOS Version 5.00";
                break;
            default:
                break;  // unknown codes show nothing
        }
    }
    return out;
}

// --- Output -------------------------------------------------------------------------------

void Machine::out(std::string_view text) {
    // While a redirection is active, output goes only to the innermost sink and is neither shown
    // nor recorded in lastOutput_.
    if (!sinks_.empty()) {
        // Files and pipes get DOS line ends.
        std::string& sink = *sinks_.back();
        for (char c : text) {
            if (c == '\n') sink += '\r';
            sink += c;
        }
        return;
    }
    for (char c : text) {
        if (c == '\n') {
            screen_.newLine();
        } else {
            if (c == '\a') bell_ = true;  // a program file typed out may beep
            screen_.put(static_cast<uint8_t>(c));
        }
    }
    // The size is checked before appending, so lastOutput_ may end up slightly past 64 KiB.
    if (lastOutput_.size() < 65536) lastOutput_.append(text);
}

void Machine::outLine(std::string_view text) {
    out(text);
    out("\n");
}

// --- Input --------------------------------------------------------------------------------

void Machine::KeyAwaiter::await_suspend(co::coroutine_handle<> h) noexcept {
    // The awaited key is delivered by Machine::key, which stores it in key_ and resumes this
    // handle.
    machine.waiting_ = Wait::Key;
    machine.resume_ = h;
}

uint16_t Machine::KeyAwaiter::await_resume() noexcept {
    return machine.key_;
}

void Machine::LineAwaiter::await_suspend(co::coroutine_handle<> h) noexcept {
    // promptWait_ marks only the next line read as a command prompt and is then cleared. The
    // editor starts at the cursor here, so any prompt text must already be on screen.
    machine.waiting_ = machine.promptWait_ ? Wait::Prompt : Wait::Line;
    machine.promptWait_ = false;
    machine.resume_ = h;
    machine.editor_.begin(machine.screen_);
}

std::optional<std::string> Machine::LineAwaiter::await_resume() noexcept {
    // Empty when the line was cancelled with Ctrl-C.
    return std::move(machine.line_);
}

void Machine::resumeWaiting() {
    // resume_ and waiting_ are cleared before resuming, so a new wait set up by the resumed code
    // survives.
    co::coroutine_handle<> h = std::exchange(resume_, nullptr);
    waiting_ = Wait::None;
    if (h) h.resume();
}

void Machine::key(uint16_t pcKeyWord) {
    // The bell flag describes only the latest key.
    bell_ = false;
    switch (waiting_) {
        case Wait::Key:
            // Keys that give no character (Shift alone, F-keys the window keeps) still count as
            // "any key" here, as on a PC.
            key_ = pcKeyWord;
            resumeWaiting();
            return;
        case Wait::Prompt:
        case Wait::Line: {
            // Grey keys of an enhanced keyboard carry 0xE0 with a scan code; they are not text.
            if ((pcKeyWord & 0xFF) == 0xE0 && (pcKeyWord >> 8) != 0) return;
            LineEditor::Result r = editor_.key(screen_, pcKeyWord, bell_);
            if (r == LineEditor::Result::Entered) {
                line_ = editor_.line();
                resumeWaiting();
            } else if (r == LineEditor::Result::Cancelled) {
                line_.reset();
                resumeWaiting();
            }
            return;
        }
        // With nothing waiting, the key is dropped.
        case Wait::None:
            return;
    }
}

void Machine::typeLine(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The two characters ^Z stand for Ctrl-Z. Every other byte is sent with a zero scan code,
        // so control bytes such as CR are ignored by the editor, and a 0xE0 byte is not taken for
        // a grey key.
        if (text[i] == '^' && i + 1 < text.size() && (text[i + 1] == 'Z' || text[i + 1] == 'z')) {
            key(KEY_CTRL_Z);
            ++i;
        } else {
            key(static_cast<uint8_t>(text[i]));
        }
    }
    key(KEY_ENTER);
}

Routine Machine::pressAnyKey(bool& go) {
    out("Press any key to continue . . .");
    uint16_t k = co_await readKey();
    outLine();
    // Ctrl-C answers the prompt but also sets break_.
    go = k != KEY_CTRL_C;
    if (!go) {
        out("^C");
        outLine();
        break_ = true;
    }
}

// Redirected input is used whole when present. From the keyboard, lines are joined with CR LF
// until one holds the end-of-file mark, and the text before that mark ends it. Example: "AB", then
// "C^Z" gives "AB\r\nC". A cancelled line sets ok false and break_.
Routine Machine::readInput(std::string& text, bool& ok) {
    ok = true;
    if (input_) {
        text = *input_;
        co_return;
    }
    text.clear();
    for (;;) {
        auto line = co_await readLine();
        if (!line) {
            ok = false;
            break_ = true;
            co_return;
        }
        size_t eof = line->find(EOF_MARK);
        if (eof != std::string::npos) {
            text += line->substr(0, eof);
            co_return;
        }
        text += *line;
        text += "\r\n";
    }
}

Routine Machine::ready(char letter, bool& ok) {
    ok = true;
    Drive* d = drive(letter);
    // An unknown drive fails without a message.
    if (d == nullptr) {
        ok = false;
        co_return;
    }
    while (!d->present()) {
        outLine();
        out(std::string("Not ready reading drive ") + letter);
        outLine();
        out("Abort, Retry, Fail?");
        uint16_t k = 0;
        char c = 0;
        while (c != 'A' && c != 'R' && c != 'F' && k != KEY_CTRL_C) {
            k = co_await readKey();  // other keys are not an answer
            c = static_cast<char>(std::toupper(k & 0xFF));
        }
        // Ctrl-C counts as Abort. Retry checks the drive again. Fail clears ok without setting
        // break_, while Abort sets both.
        if (k == KEY_CTRL_C) c = 'A';
        out(std::string(1, c));
        outLine();
        if (c != 'R') {
            ok = false;
            if (c == 'A') break_ = true;
            co_return;
        }
    }
}

PathError Machine::resolveQuietly(std::string_view text, ResolvedPath& out) const {
    return resolvePath(
        text, currentDrive_,
        [this](char d) -> const std::vector<std::string>* {
            return drive(d) != nullptr ? &currentDir(d) : nullptr;
        },
        out);
}

Routine Machine::resolve(std::string text, ResolvedPath& path, bool& ok) {
    ok = false;
    PathError e = resolveQuietly(text, path);
    // Only an invalid drive prints a message and stops here; the drive's readiness is checked for
    // any other result.
    if (e == PathError::InvalidDrive) {
        outLine(MSG_INVALID_DRIVE);
        co_return;
    }
    bool isReady = false;
    co_await ready(path.drive, isReady);
    if (!isReady) co_return;
    ok = true;
}

Node* Machine::findNode(const ResolvedPath& path) {
    Drive* d = drive(path.drive);
    return d == nullptr || !path.valid ? nullptr : d->find(path.parts);
}

// A word with a drive or backslash is looked up only in that directory. Otherwise the current
// directory comes first, then each PATH entry in order, skipping empty or unresolvable entries.
// Example: FORMAT tries FORMAT.COM, FORMAT.EXE and FORMAT.BAT in each directory.
Node* Machine::findProgram(const std::string& word, char& driveOut) {
    auto lookIn = [&](char d, std::vector<std::string> dirParts) -> Node* {
        Drive* dr = drive(d);
        // A drive without a disk is passed over without the Not ready prompt.
        if (dr == nullptr || !dr->present()) return nullptr;
        Node* dir = dr->find(dirParts);
        if (dir == nullptr || !dir->isDirectory()) return nullptr;
        // With no drive or backslash, find_last_of gives npos, and npos + 1 is 0, so the whole
        // word is used.
        std::string base = normalizeName(word.substr(word.find_last_of("\\:") + 1), false);
        if (base.empty()) return nullptr;
        bool hasExt = base.find('.') != std::string::npos;
        for (const char* ext : {".COM", ".EXE", ".BAT"}) {
            std::string name = hasExt ? base : base + ext;
            // A word with its own extension matches only if that extension is COM, EXE or BAT, and
            // only under that name.
            if (hasExt && extensionOf(base) != std::string(ext + 1)) continue;
            Node* n = dir->child(name);
            if (n != nullptr && !n->isDirectory()) {
                driveOut = d;
                return n;
            }
        }
        return nullptr;
    };
    bool hasPath = word.find_first_of("\\:") != std::string::npos;
    if (hasPath) {
        size_t cut = word.find_last_of("\\:");
        std::string dirText = word.substr(0, cut + 1);
        ResolvedPath p;
        PathError e = resolveQuietly(dirText, p);
        if (e != PathError::None) return nullptr;
        return lookIn(p.drive, p.parts);
    }
    if (Node* n = lookIn(currentDrive_, currentDir(currentDrive_))) return n;
    std::string path = env("PATH").value_or("");
    size_t start = 0;
    // The loop condition lets a final entry that has no trailing ';' be read. An empty PATH yields
    // one empty entry, which is skipped.
    while (start <= path.size()) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string entry = path.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;
        ResolvedPath p;
        PathError e = resolveQuietly(entry, p);
        if (e != PathError::None) continue;
        if (Node* n = lookIn(p.drive, p.parts)) return n;
    }
    return nullptr;
}

}  // namespace vellor::dos
