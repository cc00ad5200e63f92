#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
// The terminal description header names capabilities as macros; these two clash with ours.
#undef bell
#undef buttons

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/keymap.h"
#include "platform/mouse.h"
#include "platform/screen_painter.h"
#include "platform/screen_placement.h"
#include "platform/terminal_input.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_style.h"

namespace vellor {

namespace {

constexpr int kWidth = 80;
constexpr int kWaitSliceMs = 200;
constexpr int kHeight = 25;

constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED |
                                 BUTTON2_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED;

// /dev/tty1, /dev/tty2, ...: the kernel's own consoles.
bool onLinuxVirtualConsole(int fd) {
    const char* name = ttyname(fd);
    if (!name || std::strncmp(name, "/dev/tty", 8) != 0) return false;
    const char* rest = name + 8;
    if (*rest == '\0') return false;
    for (; *rest; ++rest)
        if (*rest < '0' || *rest > '9') return false;
    return true;
}

class TerminalConsole;
TerminalConsole* liveConsole = nullptr;
bool atexitRegistered = false;

void restoreForSignal();
void leaveForSuspend();
extern "C" void restoreAtExit();

// What puts the terminal's attributes, character set and cursor back, kept where a signal
// handler can write it without allocating.
char restoreCodes[128];
size_t restoreLength = 0;

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // the terminal is gone; the hang-up ends the program
        }
    }
}

// A capability string of the terminal description, or empty.
std::string capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (!s || s == reinterpret_cast<char*>(-1)) return {};
    return withoutPadding(s);
}

bool canPositionCursor() {
    return !capability("cup").empty();
}

// Why curses could not take the terminal, in the user's words.
std::string whyNotDriven(const char* term, int fd) {
    int status = 0;
    if (setupterm(const_cast<char*>(term), fd, &status) != OK)
        return status == 0 ? std::string("unknown terminal type '") + term + "'"
                           : std::string("no terminal description found for '") + term + "'";
    const bool moves = canPositionCursor();
    del_curterm(cur_term);
    if (!moves) return std::string("terminal '") + term + "' cannot position the cursor";
    return std::string("cannot drive terminal '") + term + "'";
}

class TerminalConsole : public Console {
  public:
    TerminalConsole() = default;
    ~TerminalConsole() override {
        shutdown();
        closeFiles();
    }

    bool start(std::string& error);

    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override;
    InputEvent waitEvent(int timeoutMs) override;
    void sleepMs(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint64_t nowMs() override {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    void bell() override {
        if (active_) writeOut(bell_);
    }
    bool hasMouse() const override { return mouse_; }
    bool hasColor() const override { return painter_.palette() != Palette::Mono; }
    void shutdown() override;
    // Only what is safe enough inside a signal handler: leave curses mode.
    void emergencyRestore();
    void suspend();
    void resume();

  private:
    void closeFiles() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        in_ = out_ = nullptr;
    }
    void writeOut(const std::string& bytes) {
        if (out_) writeAll(fileno(out_), bytes.data(), bytes.size());
    }
    [[noreturn]] void leave();
    void setUpPainter();
    // Clears the terminal and places the screen in it; fresh: curses has drawn nothing since it
    // started, and then also writes the bytes given after the clearing.
    void measure(bool fresh = false, const std::string& after = {});
    void clearThroughCurses();
    void followTerminalSize();
    // A decoded input item as an event for the program; false when it is none.
    bool eventOf(const TerminalInputItem& item, InputEvent& ev);
    bool mouseEvent(int button, bool press, int termX, int termY, InputEvent& ev);

    SCREEN* screen_ = nullptr;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool active_ = false;
    bool utf8_ = false;
    bool mouse_ = false;
    ScreenPainter painter_;
    std::string bell_;
    std::string clearScreen_;
    std::string restoreBase_;
    std::function<std::string(int, int)> fullScrollRegion_;
    // Whether to ask the terminal if it keeps left and right margins, and the code that ends
    // them should an update be cut short.
    bool askMargins_ = false;
    std::string marginsOff_;
    void updateRestoreCodes();
    // An answer to a mode query; true when it was one.
    bool takeModeAnswer(const std::string& seq);
    void takeVersionAnswer(const std::string& seq);
    int termRows_ = 0;
    int termCols_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    bool fits_ = false;
    std::vector<CellWord> frame_;  // the screen as last presented by the program
    int cursorCol_ = 1;
    int cursorRow_ = 1;
    bool cursorVisible_ = false;
    TerminalInput input_;
    uint8_t held_ = 0;
    // A click whose press and release were read together: its release, delivered next.
    bool releasePending_ = false;
    InputEvent pendingRelease_;
};

void restoreForSignal() {
    if (liveConsole) liveConsole->emergencyRestore();
}

extern "C" void restoreAtExit() {
    if (liveConsole) liveConsole->shutdown();
}

bool TerminalConsole::start(std::string& error) {
    // Only the character type matters here (UTF-8 or not); loading every category of the
    // user's locale cost a few dozen file opens at each start.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    utf8_ = codeset && std::strcmp(codeset, "UTF-8") == 0;

    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        error = "TERM is not set, so the terminal cannot be driven";
        return false;
    }
    in_ = std::fopen("/dev/tty", "r");
    out_ = std::fopen("/dev/tty", "w");
    if (!in_ || !out_) {
        error = "cannot open the terminal /dev/tty";
        return false;
    }
    // The size comes from the terminal itself: COLUMNS and LINES left in the environment (by
    // a shell, or set by hand) would place the screen for a terminal that is not there.
    use_env(FALSE);
    use_tioctl(TRUE);

    // Ours first, so that curses leaves these signals to us.
    installTerminalSignals(restoreForSignal, leaveForSuspend);

    // Curses asks the console mouse server only where TERM says "linux"; in a pseudo-terminal
    // (ssh, a multiplexer) that server cannot answer, so leave it out unless this really is a
    // Linux virtual console or the user chose otherwise.
    if (!std::getenv("NCURSES_GPM_TERMS") && !onLinuxVirtualConsole(fileno(out_)))
        setenv("NCURSES_GPM_TERMS", "", 1);
    // Modified keys are described under extended names (kLFT5, kf49, ...): read those too.
    use_extended_names(TRUE);
    screen_ = newterm(const_cast<char*>(term), out_, in_);
    if (!screen_) {
        removeTerminalSignals();
        // Curses does not say why; the description, read once more, does.
        error = whyNotDriven(term, fileno(out_));
        return false;
    }
    set_term(screen_);
    if (!canPositionCursor()) {
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
        removeTerminalSignals();
        error = std::string("terminal '") + term + "' cannot position the cursor";
        return false;
    }
    active_ = true;
    liveConsole = this;
    if (!atexitRegistered) {
        std::atexit(restoreAtExit);
        atexitRegistered = true;
    }

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    if (!std::getenv("ESCDELAY")) set_escdelay(25);

    setUpPainter();

    mmask_t got = mousemask(kMouseEvents, nullptr);
    char* kmous = tigetstr(const_cast<char*>("kmous"));
    mouse_ = got != 0 && kmous && kmous != reinterpret_cast<char*>(-1) && *kmous;
    if (!mouse_) mousemask(0, nullptr);
    mouseinterval(0);

    input_.attach(fileno(in_), utf8_, get_escdelay());
    input_.learnKeys();

    // Ask whether the terminal keeps left and right margins; the answer, if any, comes with
    // the input. Until then (and for good, without an answer) whole rows scroll. The console's
    // own terminal is spared the question: it would show it.
    // The terminal's name and version is asked too: repeating a character of several bytes is
    // known to work on some.
    const bool ask = askMargins_ && std::strncmp(term, "linux", 5) != 0;
    measure(true, ask ? "\x1b[?69$p\x1b[>0q" : "");
    return true;
}

void TerminalConsole::shutdown() {
    if (!active_) return;
    active_ = false;
    writeOut(painter_.release(true));
    if (mouse_) mousemask(0, nullptr);
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    closeFiles();
    if (liveConsole == this) liveConsole = nullptr;
    removeTerminalSignals();
}

void TerminalConsole::suspend() {
    if (!active_) return;
    static const char mouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";
    if (out_) writeAll(fileno(out_), restoreCodes, restoreLength);
    if (mouse_ && out_) {
        ssize_t ignored = write(fileno(out_), mouseOff, sizeof(mouseOff) - 1);
        (void)ignored;
    }
    endwin();
}

// After a stop (or anything else that may have drawn over us): curses mode again, the mouse
// again, and every cell drawn anew.
void TerminalConsole::resume() {
    reset_prog_mode();
    // Leaving curses mode took the keypad out of its application mode.
    keypad(stdscr, TRUE);
    if (mouse_) {
        mousemask(0, nullptr);
        mousemask(kMouseEvents, nullptr);
    }
    clearok(curscr, TRUE);
    // A stopped process is told of no change of size.
    followTerminalSize();
    measure();
}

// Curses takes the terminal's present size.
void TerminalConsole::followTerminalSize() {
    struct winsize size {};
    if (ioctl(fileno(out_), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
}

void leaveForSuspend() {
    if (liveConsole) liveConsole->suspend();
}

void TerminalConsole::emergencyRestore() {
    suspend();
    active_ = false;
}

// Curses clears the terminal (and, when the screen does not fit, shows the notice); the screen
// is then drawn anew by the painter. Curses draws nothing else, so its picture of the terminal
// (blank, or the notice) stays true for the clearing next time.
void TerminalConsole::measure(bool fresh, const std::string& after) {
    getmaxyx(stdscr, termRows_, termCols_);
    const ScreenPlacement placement =
        placeScreen(termCols_, termRows_, frame_.empty() ? nullptr : frame_.data());
    fits_ = placement.fits;
    originX_ = placement.originX;
    originY_ = placement.originY;
    std::string out = painter_.release(false);
    if (fresh && fits_ && !clearScreen_.empty()) {
        // Nothing to compare yet: the code that clears the terminal is all curses would send.
        writeOut(out + clearScreen_ + after);
    } else {
        writeOut(out);
        clearThroughCurses();
        writeOut(after);
    }
    painter_.place(termRows_, termCols_, originX_, originY_);

    // Should a signal cut an update short, the scrolling region goes back to the whole terminal.
    updateRestoreCodes();
}

// Curses clears the terminal and, when the screen does not fit, shows the notice.
void TerminalConsole::clearThroughCurses() {
    werase(stdscr);
    if (!fits_) {
        char text[200];
        std::snprintf(text, sizeof(text),
                      "Please make the terminal at least %dx%d (it is %dx%d). "
                      "F10 or Ctrl-C leaves.",
                      kWidth, kLeastRows, termCols_, termRows_);
        wattrset(stdscr, A_NORMAL);
        // Wrapped at the terminal's width, between words where it can be, so that a narrow
        // terminal shows all of it.
        const int width = std::max(termCols_, 1);
        const char* at = text;
        for (int row = 0; *at && row < std::max(termRows_, 1); ++row) {
            int n = static_cast<int>(std::strlen(at));
            if (n > width) {
                int cut = width;
                while (cut > 0 && at[cut] != ' ') --cut;
                n = cut > 0 ? cut : width;
            }
            mvwaddnstr(stdscr, row, 0, at, n);
            at += n;
            while (*at == ' ') ++at;
        }
    }
    wmove(stdscr, 0, 0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalConsole::updateRestoreCodes() {
    std::string restore = restoreBase_;
    if (painter_.usesMargins()) restore += marginsOff_;
    if (fullScrollRegion_ && termRows_ > 0) restore += fullScrollRegion_(0, termRows_ - 1);
    restoreLength = 0;
    std::memcpy(restoreCodes, restore.data(), std::min(restore.size(), sizeof(restoreCodes)));
    restoreLength = std::min(restore.size(), sizeof(restoreCodes));
}

// A code with one number (a column, a row, a count), formatted directly where it has the
// standard form ESC [ n F (1-based where the description adds one), else by the description's
// interpreter; empty where the terminal lacks it.
std::function<std::string(int)> countedCode(const std::string& cap) {
    std::function<std::string(int)> code;
    if (cap.empty()) return code;
    for (const char* form : {"\x1b[%p1%d", "\x1b[%i%p1%d"}) {
        const std::string lead = form;
        if (cap.size() == lead.size() + 1 && cap.compare(0, lead.size(), lead) == 0) {
            const char final = cap.back();
            if (!((final >= 'A' && final <= 'Z') || (final >= 'a' && final <= 'z'))) break;
            const int add = lead.find("%i") != std::string::npos ? 1 : 0;
            code = [final, add](int n) {
                return "\x1b[" + std::to_string(n + add) + std::string(1, final);
            };
            return code;
        }
    }
    code = [cap](int n) { return withoutPadding(tiparm(cap.c_str(), n)); };
    return code;
}

// A relative move: one step with the terminal's own one-step code (a backspace, ESC [ A),
// more with the counted code.
std::function<std::string(int)> relativeCode(const char* one, const char* many) {
    const std::string step = *one ? capability(one) : std::string();
    const std::function<std::string(int)> counted = countedCode(capability(many));
    std::function<std::string(int)> code;
    if (step.empty() && !counted) return code;
    code = [step, counted](int count) {
        if (count == 1 && !step.empty()) return step;
        return counted ? counted(count) : std::string();
    };
    return code;
}

// The terminal's codes for the painter, and the palette: exact colours where the terminal
// description or COLORTERM says the terminal has them.
void TerminalConsole::setUpPainter() {
    TerminalCodes codes;
    std::string cup = capability("cup");
    if (cup == "\x1b[%i%p1%d;%p2%dH") {
        // The standard form, measured and written by the painter without the description's
        // interpreter (the start's glide and explosion ask for hundreds of places).
        codes.standardMoveTo = true;
    } else {
        codes.moveTo = [cup](int row, int col) {
            return withoutPadding(tiparm(cup.c_str(), row, col));
        };
    }
    codes.moveToColumn = countedCode(capability("hpa"));
    codes.moveToRow = countedCode(capability("vpa"));
    codes.eraseChars = countedCode(capability("ech"));
    codes.eraseToEnd = capability("el");
    codes.backColorErase = tigetflag(const_cast<char*>("bce")) > 0;
    codes.moveRight = relativeCode("cuf1", "cuf");
    codes.moveLeft = relativeCode("cub1", "cub");
    codes.moveUp = relativeCode("cuu1", "cuu");
    // Down only with the counted code: the one-step code is often a line feed, which scrolls
    // at the bottom.
    codes.moveDown = relativeCode("", "cud");
    std::string csr = capability("csr");
    std::string ind = capability("ind");
    std::string ri = capability("ri");
    if (!csr.empty() && !ind.empty() && !ri.empty()) {
        codes.scrollRegion = [csr](int top, int bottom) {
            return withoutPadding(tiparm(csr.c_str(), top, bottom));
        };
        codes.scrollForward = ind;
        codes.scrollBackward = ri;
        // The standard codes: known to scroll the region wherever the cursor is, and to give
        // the whole terminal back without parameters.
        if (capability("indn") == "\x1b[%p1%dS" && capability("rin") == "\x1b[%p1%dT") {
            codes.scrollUp = [](int n) {
                return n == 1 ? std::string("\x1b[S") : "\x1b[" + std::to_string(n) + "S";
            };
            codes.scrollDown = [](int n) {
                return n == 1 ? std::string("\x1b[T") : "\x1b[" + std::to_string(n) + "T";
            };
        }
        if (csr == "\x1b[%i%p1%d;%p2%dr") {
            codes.wholeRegion = "\x1b[r";
            // Left and right margins, for a terminal that says it keeps them.
            codes.leftRightMargins = [](int left, int right) {
                return "\x1b[" + std::to_string(left + 1) + ";" + std::to_string(right + 1) + "s";
            };
            codes.marginsOn = "\x1b[?69h";
            codes.marginsOff = "\x1b[?69l";
            codes.wholeMargins = "\x1b[s";
            marginsOff_ = codes.marginsOff;
            askMargins_ = true;
        }
    }
    std::string rep = capability("rep");
    if (rep == "%p1%c\x1b[%p2%{1}%-%db") {
        // The standard form (the character, then ESC [ n b for n more), made without the
        // description's interpreter: each character and count is asked for once.
        codes.repeat = [](char ch, int count) {
            return std::string(1, ch) + "\x1b[" + std::to_string(count - 1) + "b";
        };
        codes.repeatPrevious = [](int count) { return "\x1b[" + std::to_string(count) + "b"; };
    } else if (!rep.empty()) {
        codes.repeat = [rep](char ch, int count) {
            return withoutPadding(tiparm(rep.c_str(), static_cast<int>(ch), count));
        };
        // Where the code is the character followed by a repeat of the one before it, that
        // repeat alone serves characters of several bytes too.
        if (rep.rfind("%p1%c", 0) == 0) {
            codes.repeatPrevious = [rep](int count) {
                std::string both = withoutPadding(tiparm(rep.c_str(), 'x', count + 1));
                return both.size() > 1 && both[0] == 'x' ? both.substr(1) : std::string();
            };
        }
    }
    codes.reset = capability("sgr0");
    codes.bold = capability("bold");
    codes.blink = capability("blink");
    codes.reverse = capability("rev");
    codes.underline = capability("smul");
    codes.lineDrawingOn = capability("smacs");
    codes.lineDrawingOff = capability("rmacs");
    codes.cursorShow = capability("cnorm");
    codes.cursorHide = capability("civis");
    // Carriage return and line feed reach the terminal as they are unless the driver's output
    // processing turns one into the other or drops one.
    struct termios modes {};
    bool crKept = false;
    bool lfKept = false;
    if (tcgetattr(fileno(out_), &modes) == 0) {
        const bool processed = (modes.c_oflag & OPOST) != 0;
        crKept = !processed || (modes.c_oflag & (OCRNL | ONOCR)) == 0;
        lfKept = !processed || (modes.c_oflag & ONLCR) == 0;
    }
    auto kept = [&](const std::string& code) {
        return !code.empty() && (crKept || code.find('\r') == std::string::npos) &&
               (lfKept || code.find('\n') == std::string::npos);
    };
    std::string cr = capability("cr");
    if (kept(cr)) codes.carriageReturn = cr;
    std::string cud1 = capability("cud1");
    if (kept(cud1)) codes.lineFeed = cud1;
    std::string acsc = capability("acsc");
    codes.lineDrawing = parseLineDrawingPairs(acsc.c_str());
    codes.lastCellScrolls =
        tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    codes.moveResetsModes = tigetflag(const_cast<char*>("msgr")) <= 0;

    std::string setaf = capability("setaf");
    std::string setab = capability("setab");
    bool ansiColors = !setaf.empty() && !setab.empty();
    std::string setf = ansiColors ? std::string() : capability("setf");
    std::string setb = ansiColors ? std::string() : capability("setb");
    int colors = has_colors() && (ansiColors || (!setf.empty() && !setb.empty()))
                     ? tigetnum(const_cast<char*>("colors"))
                     : 0;
    bool ecma48 = ansiColors && setaf.rfind("\x1b[", 0) == 0 && setab.rfind("\x1b[", 0) == 0;
    Palette palette =
        choosePalette(colors, ecma48, std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
    if (palette == Palette::Direct) {
        auto rgb = [](const char* lead) {
            return [lead](int color) {
                char code[32];
                std::snprintf(code, sizeof(code), "\x1b[%s;2;%d;%d;%dm", lead, (color >> 16) & 0xFF,
                              (color >> 8) & 0xFF, color & 0xFF);
                return std::string(code);
            };
        };
        codes.foreground = rgb("38");
        codes.background = rgb("48");
    } else if (ansiColors) {
        codes.foreground = [setaf](int c) { return withoutPadding(tiparm(setaf.c_str(), c)); };
        codes.background = [setab](int c) { return withoutPadding(tiparm(setab.c_str(), c)); };
    } else if (colors > 0) {
        // The older colour codes count like the PC: blue 1, red 4.
        codes.foreground = [setf](int c) {
            return withoutPadding(tiparm(setf.c_str(), ansiOf(c)));
        };
        codes.background = [setb](int c) {
            return withoutPadding(tiparm(setb.c_str(), ansiOf(c)));
        };
    }
    clearScreen_ = capability("clear");
    bell_ = capability("bel");
    if (bell_.empty()) bell_ = capability("flash");

    restoreBase_ = codes.reset + codes.lineDrawingOff + codes.cursorShow;
    fullScrollRegion_ = codes.scrollRegion;
    painter_.configure(std::move(codes), palette, utf8_);
}

void TerminalConsole::present(const CellWord* cells, int width, int height, int cursorCol,
                              int cursorRow, bool cursorVisible) {
    // What the screen layer moved since the last presentation, for the painter to move too.
    const std::vector<ScreenMove> moves = takeScreenMoves();
    if (!active_) return;
    if (width != kWidth || height != kHeight) return;
    frame_.assign(cells, cells + kWidth * kHeight);
    cursorCol_ = cursorCol;
    cursorRow_ = cursorRow;
    cursorVisible_ = cursorVisible;
    if (!fits_) return;  // the notice stays until the terminal is large enough
    if (termRows_ < kHeight) {
        // A short terminal shows the last row only while something is drawn there.
        const ScreenPlacement placement = placeScreen(termCols_, termRows_, frame_.data());
        if (placement.originY != originY_) {
            originY_ = placement.originY;
            painter_.place(termRows_, termCols_, originX_, originY_);
        }
    }
    writeOut(painter_.paint(frame_.data(), cursorCol_, cursorRow_, cursorVisible_, moves));
}

bool TerminalConsole::mouseEvent(int button, bool press, int termX, int termY, InputEvent& ev) {
    uint8_t bit = 0;
    switch (button) {
        case 0:
            bit = LEFTBUTTON;
            break;
        case 1:
            bit = CENTERBUTTON;
            break;
        case 2:
            bit = RIGHTBUTTON;
            break;
        case -1:
            break;  // a release that does not say which button
        default:
            return false;  // wheel and motion
    }
    int col = 0;
    int row = 0;
    const bool inside =
        terminalToScreen(ScreenPlacement{fits_, originX_, originY_}, termX, termY, col, row);
    if (press) {
        if (!inside || bit == 0) return false;
        held_ |= bit;
        ev.kind = InputEvent::MousePress;
    } else {
        if (held_ == 0) {
            // A quick click can reach curses in one read, and then only its release is reported.
            if (!inside || bit == 0) return false;
            ev.kind = InputEvent::MousePress;
            ev.col = col;
            ev.row = row;
            ev.buttons = bit;
            pendingRelease_ = ev;
            pendingRelease_.kind = InputEvent::MouseRelease;
            pendingRelease_.buttons = 0;
            releasePending_ = true;
            return true;
        }
        // Released buttons that were never seen pressed, or an anonymous release: all up.
        if (bit != 0 && (held_ & bit)) {
            held_ &= static_cast<uint8_t>(~bit);
        } else {
            held_ = 0;
        }
        ev.kind = InputEvent::MouseRelease;
    }
    ev.col = col < 1 ? 1 : (col > kWidth ? kWidth : col);
    ev.row = row < 1 ? 1 : (row > kHeight ? kHeight : row);
    ev.buttons = held_;
    return true;
}

// The answer to the question asked at start-up whether the terminal keeps left and right
// margins: ESC [ ? 69 ; n $ y, n 1 or 2 (set or reset, so known), 3 (always set); 0 or 4: no.
bool TerminalConsole::takeModeAnswer(const std::string& seq) {
    static const std::string lead = "\x1b[?69;";
    if (seq.size() != lead.size() + 3 || seq.compare(0, lead.size(), lead) != 0 ||
        seq.compare(lead.size() + 1, 2, "$y") != 0)
        return false;
    const char n = seq[lead.size()];
    const bool keeps = askMargins_ && (n == '1' || n == '2' || n == '3');
    if (keeps != painter_.usesMargins()) {
        painter_.useMargins(keeps);
        updateRestoreCodes();
    }
    return true;
}

bool TerminalConsole::eventOf(const TerminalInputItem& item, InputEvent& ev) {
    switch (item.kind) {
        case TerminalInputItem::Key:
            ev.kind = InputEvent::Key;
            ev.key = item.key;
            return true;
        case TerminalInputItem::Mouse:
            return mouseEvent(item.button, item.press, item.x, item.y, ev);
        case TerminalInputItem::Answer:
            if (!takeModeAnswer(item.answer)) takeVersionAnswer(item.answer);
            return false;
        default:
            return false;
    }
}

// The terminal's name and version: ESC P > | name ESC \. Terminals known to repeat the last
// character whatever its length in bytes get the repeat code for those too. Not tmux (3.3a
// repeats only a character of one byte and drops the repeat of any other, garbling frames).
void TerminalConsole::takeVersionAnswer(const std::string& seq) {
    static const std::string lead = "\x1bP>|";
    if (seq.compare(0, lead.size(), lead) != 0) return;
    const std::string name = seq.substr(lead.size());
    const bool repeats = name.rfind("XTerm(", 0) == 0;
    painter_.useWideRepeat(repeats);
}

// F10 and Ctrl-C.
bool leavesFromNotice(uint16_t key) {
    return key == namedKeyWord(NamedKey::F10, 0) || key == asciiKeyWord(0x03);
}

// The user leaves from the size notice: the program's screen was never seen, so there is
// nothing to ask; the terminal is put back and the program ends with status 0. It ends at once:
// the program's windows, torn down as the process ends normally, would draw on a screen whose
// memory is already gone.
void TerminalConsole::leave() {
    shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}

InputEvent TerminalConsole::waitEvent(int timeoutMs) {
    InputEvent ev;
    if (!active_) return ev;
    if (releasePending_) {
        releasePending_ = false;
        return pendingRelease_;
    }
    uint64_t deadline = timeoutMs < 0 ? 0 : nowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        if (takeResumed()) {
            resume();
            ev.kind = InputEvent::Resize;
            return ev;
        }
        if (takeResized()) {
            if (!fits_) {
                // What was typed while the screen could not be seen does not count, even where
                // it is read only now.
                while (input_.nextByte(0) >= 0) input_.discard();
                input_.discard();
                held_ = 0;
            }
            followTerminalSize();
            measure();
            ev.kind = InputEvent::Resize;
            return ev;
        }
        // Wait in slices, so that a continue after a stop is noticed even without input.
        int wait = kWaitSliceMs;
        if (timeoutMs >= 0) {
            uint64_t now = nowMs();
            uint64_t left = now >= deadline ? 0 : deadline - now;
            wait =
                left < static_cast<uint64_t>(kWaitSliceMs) ? static_cast<int>(left) : kWaitSliceMs;
        }
        int c = input_.nextByte(wait);
        if (c < 0) {
            if (timeoutMs >= 0 && nowMs() >= deadline) return ev;
            continue;  // slice over, or interrupted by a signal
        }
        if (!fits_) {
            // The user cannot see the screen: nothing typed or clicked counts until it fits,
            // except the keys the notice names, which leave.
            TerminalInputItem typed;
            if (input_.decode(c, typed)) {
                if (typed.kind == TerminalInputItem::Key && leavesFromNotice(typed.key)) leave();
                // The terminal's answers still count.
                InputEvent ignored;
                if (typed.kind == TerminalInputItem::Answer) eventOf(typed, ignored);
            }
            held_ = 0;
            releasePending_ = false;
            if (timeoutMs >= 0 && nowMs() >= deadline) return ev;
            continue;
        }
        TerminalInputItem item;
        if (input_.decode(c, item) && eventOf(item, ev)) return ev;
        // Keys the mapping does not know are ignored.
        if (timeoutMs >= 0 && nowMs() >= deadline) return InputEvent{};
    }
}

}  // namespace

bool openTerminalConsole(std::unique_ptr<Console>& out, std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    if (liveConsole) {
        error = "the terminal is already in use";
        return false;
    }
    auto tc = std::make_unique<TerminalConsole>();
    if (!tc->start(error)) return false;
    out = std::move(tc);
    return true;
}

}  // namespace vellor
