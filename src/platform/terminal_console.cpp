#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <term.h>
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

extern "C" void onTerminatingSignal(int sig) {
    restoreForSignal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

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

// Set when the process continues after a stop; the input loop then redraws everything.
volatile std::sig_atomic_t resumed = 0;

void leaveForSuspend();
void installSuspendHandlers();

// Leave curses mode, stop for real, and on continuing ask for a full redraw.
extern "C" void onSuspend(int) {
    int savedErrno = errno;
    leaveForSuspend();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(SIGTSTP);
    installSuspendHandlers();
    resumed = 1;
    errno = savedErrno;
}

extern "C" void onContinue(int) {
    resumed = 1;
}

void installSuspendHandlers() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onSuspend;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = onContinue;
    sigaction(SIGCONT, &sa, nullptr);
}

constexpr std::array<int, 9> kRestoringSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT};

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
    void setUpPainter();
    void measure();
    uint16_t keyForCode(int code);
    bool readEscape(InputEvent& ev);
    bool mouseFromCurses(InputEvent& ev);
    bool mouseEvent(int button, bool press, int termX, int termY, InputEvent& ev);

    SCREEN* screen_ = nullptr;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool active_ = false;
    bool utf8_ = false;
    bool mouse_ = false;
    ScreenPainter painter_;
    std::string bell_;
    std::string restoreBase_;
    std::function<std::string(int, int)> fullScrollRegion_;
    int termRows_ = 0;
    int termCols_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    bool fits_ = false;
    std::vector<CellWord> frame_;  // the screen as last presented by the program
    int cursorCol_ = 1;
    int cursorRow_ = 1;
    bool cursorVisible_ = false;
    std::unordered_map<int, uint16_t> extendedKeys_;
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
    std::setlocale(LC_ALL, "");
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
    int status = 0;
    if (setupterm(const_cast<char*>(term), fileno(out_), &status) != OK) {
        error = status == 0 ? std::string("unknown terminal type '") + term + "'"
                            : std::string("no terminal description found for '") + term + "'";
        return false;
    }
    char* cup = tigetstr(const_cast<char*>("cup"));
    bool canMove = cup && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canMove) {
        error = std::string("terminal '") + term + "' cannot position the cursor";
        return false;
    }

    // Ours first, so that curses leaves these signals to us; it still turns SIGWINCH into a
    // resize key.
    for (int sig : kRestoringSignals) {
        struct sigaction sa {};
        sa.sa_handler = onTerminatingSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    installSuspendHandlers();

    // Curses asks the console mouse server only where TERM says "linux"; in a pseudo-terminal
    // (ssh, a multiplexer) that server cannot answer, so leave it out unless this really is a
    // Linux virtual console or the user chose otherwise.
    if (!std::getenv("NCURSES_GPM_TERMS") && !onLinuxVirtualConsole(fileno(out_)))
        setenv("NCURSES_GPM_TERMS", "", 1);
    // Modified keys are described under extended names (kLFT5, kf49, ...): read those too.
    use_extended_names(TRUE);
    screen_ = newterm(const_cast<char*>(term), out_, in_);
    if (!screen_) {
        for (int sig : kRestoringSignals) std::signal(sig, SIG_DFL);
        std::signal(SIGTSTP, SIG_DFL);
        std::signal(SIGCONT, SIG_DFL);
        error = std::string("cannot drive terminal '") + term + "'";
        return false;
    }
    set_term(screen_);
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

    measure();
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
    for (int sig : kRestoringSignals) std::signal(sig, SIG_DFL);
    std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);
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
    if (mouse_) {
        mousemask(0, nullptr);
        mousemask(kMouseEvents, nullptr);
    }
    clearok(curscr, TRUE);
    measure();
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
void TerminalConsole::measure() {
    getmaxyx(stdscr, termRows_, termCols_);
    fits_ = termCols_ >= kWidth && termRows_ >= kHeight;
    originX_ = fits_ ? (termCols_ - kWidth) / 2 : 0;
    originY_ = fits_ ? (termRows_ - kHeight) / 2 : 0;
    writeOut(painter_.release(false));
    werase(stdscr);
    if (!fits_) {
        char text[160];
        std::snprintf(text, sizeof(text), "Please make the terminal at least %dx%d (it is %dx%d).",
                      kWidth, kHeight, termCols_, termRows_);
        wattrset(stdscr, A_NORMAL);
        mvwaddnstr(stdscr, 0, 0, text, termCols_ > 0 ? termCols_ : 0);
    }
    wmove(stdscr, 0, 0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    painter_.place(termRows_, termCols_, originX_, originY_);

    // Should a signal cut an update short, the scrolling region goes back to the whole terminal.
    std::string restore = restoreBase_;
    if (fullScrollRegion_ && termRows_ > 0) restore += fullScrollRegion_(0, termRows_ - 1);
    restoreLength = 0;
    std::memcpy(restoreCodes, restore.data(), std::min(restore.size(), sizeof(restoreCodes)));
    restoreLength = std::min(restore.size(), sizeof(restoreCodes));
}

// The terminal's codes for the painter, and the palette: exact colours where the terminal
// description or COLORTERM says the terminal has them.
void TerminalConsole::setUpPainter() {
    TerminalCodes codes;
    std::string cup = capability("cup");
    codes.moveTo = [cup](int row, int col) {
        return withoutPadding(tiparm(cup.c_str(), row, col));
    };
    std::string hpa = capability("hpa");
    if (!hpa.empty())
        codes.moveToColumn = [hpa](int col) { return withoutPadding(tiparm(hpa.c_str(), col)); };
    std::string vpa = capability("vpa");
    if (!vpa.empty())
        codes.moveToRow = [vpa](int row) { return withoutPadding(tiparm(vpa.c_str(), row)); };
    std::string ech = capability("ech");
    if (!ech.empty())
        codes.eraseChars = [ech](int count) { return withoutPadding(tiparm(ech.c_str(), count)); };
    std::string cuf = capability("cuf");
    std::string cuf1 = capability("cuf1");
    if (!cuf.empty() || !cuf1.empty()) {
        codes.moveRight = [cuf, cuf1](int count) {
            if (count == 1 && !cuf1.empty()) return cuf1;
            if (cuf.empty()) return std::string();
            return withoutPadding(tiparm(cuf.c_str(), count));
        };
    }
    std::string csr = capability("csr");
    std::string ind = capability("ind");
    std::string ri = capability("ri");
    if (!csr.empty() && !ind.empty() && !ri.empty()) {
        codes.scrollRegion = [csr](int top, int bottom) {
            return withoutPadding(tiparm(csr.c_str(), top, bottom));
        };
        codes.scrollForward = ind;
        codes.scrollBackward = ri;
    }
    std::string rep = capability("rep");
    if (!rep.empty()) {
        codes.repeat = [rep](char ch, int count) {
            return withoutPadding(tiparm(rep.c_str(), static_cast<int>(ch), count));
        };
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
    bell_ = capability("bel");
    if (bell_.empty()) bell_ = capability("flash");

    restoreBase_ = codes.reset + codes.lineDrawingOff + codes.cursorShow;
    fullScrollRegion_ = codes.scrollRegion;
    painter_.configure(std::move(codes), palette, utf8_);
}

void TerminalConsole::present(const CellWord* cells, int width, int height, int cursorCol,
                              int cursorRow, bool cursorVisible) {
    if (!active_) return;
    if (width != kWidth || height != kHeight) return;
    frame_.assign(cells, cells + kWidth * kHeight);
    cursorCol_ = cursorCol;
    cursorRow_ = cursorRow;
    cursorVisible_ = cursorVisible;
    if (!fits_) return;  // the notice stays until the terminal is large enough
    writeOut(painter_.paint(frame_.data(), cursorCol_, cursorRow_, cursorVisible_));
}

uint16_t TerminalConsole::keyForCode(int code) {
    switch (code) {
        case KEY_UP:
            return namedKeyWord(NamedKey::Up, 0);
        case KEY_DOWN:
            return namedKeyWord(NamedKey::Down, 0);
        case KEY_LEFT:
            return namedKeyWord(NamedKey::Left, 0);
        case KEY_RIGHT:
            return namedKeyWord(NamedKey::Right, 0);
        case KEY_HOME:
        case KEY_A1:
            return namedKeyWord(NamedKey::Home, 0);
        case KEY_END:
        case KEY_C1:
            return namedKeyWord(NamedKey::End, 0);
        case KEY_PPAGE:
        case KEY_A3:
            return namedKeyWord(NamedKey::PgUp, 0);
        case KEY_NPAGE:
        case KEY_C3:
            return namedKeyWord(NamedKey::PgDn, 0);
        case KEY_IC:
            return namedKeyWord(NamedKey::Ins, 0);
        case KEY_DC:
            return namedKeyWord(NamedKey::Del, 0);
        case KEY_BTAB:
            return namedKeyWord(NamedKey::Tab, MODSHIFT);
        case KEY_BACKSPACE:
            return namedKeyWord(NamedKey::Backspace, 0);
        case KEY_ENTER:
            return namedKeyWord(NamedKey::Enter, 0);
        case KEY_SR:
            return namedKeyWord(NamedKey::Up, MODSHIFT);
        case KEY_SF:
            return namedKeyWord(NamedKey::Down, MODSHIFT);
        case KEY_SLEFT:
            return namedKeyWord(NamedKey::Left, MODSHIFT);
        case KEY_SRIGHT:
            return namedKeyWord(NamedKey::Right, MODSHIFT);
        case KEY_SHOME:
            return namedKeyWord(NamedKey::Home, MODSHIFT);
        case KEY_SEND:
            return namedKeyWord(NamedKey::End, MODSHIFT);
        case KEY_SPREVIOUS:
            return namedKeyWord(NamedKey::PgUp, MODSHIFT);
        case KEY_SNEXT:
            return namedKeyWord(NamedKey::PgDn, MODSHIFT);
        case KEY_SIC:
            return namedKeyWord(NamedKey::Ins, MODSHIFT);
        case KEY_SDC:
            return namedKeyWord(NamedKey::Del, MODSHIFT);
        default:
            break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(12))
        return namedKeyWord(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + code - KEY_F(1)),
                            0);
    // Anything else (modified keys under their extended names, F13 and up): decode the
    // sequence the terminal description gives for it.
    auto found = extendedKeys_.find(code);
    if (found != extendedKeys_.end()) return found->second;
    uint16_t word = 0;
    if (char* seq = keybound(code, 0)) {
        DecodedSequence d = decodeEscapeSequence(seq);
        if (d.kind == DecodedSequence::Key) word = d.key;
        std::free(seq);
    }
    extendedKeys_[code] = word;
    return word;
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
    int col = termX - originX_ + 1;
    int row = termY - originY_ + 1;
    bool inside = fits_ && col >= 1 && col <= kWidth && row >= 1 && row <= kHeight;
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

bool TerminalConsole::mouseFromCurses(InputEvent& ev) {
    MEVENT me;
    if (getmouse(&me) != OK) return false;
    struct Flag {
        mmask_t mask;
        int button;
        bool press;
    };
    static constexpr Flag flags[] = {
        {BUTTON1_PRESSED, 0, true},   {BUTTON2_PRESSED, 1, true},   {BUTTON3_PRESSED, 2, true},
        {BUTTON1_RELEASED, 0, false}, {BUTTON2_RELEASED, 1, false}, {BUTTON3_RELEASED, 2, false},
    };
    // A press and its release read together may come as one report: a click.
    static constexpr struct {
        mmask_t pressed, released, clicked;
        int button;
    } whole[] = {{BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, 0},
                 {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, 1},
                 {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, 2}};
    for (const auto& w : whole) {
        const bool both = (me.bstate & w.pressed) && (me.bstate & w.released);
        if (!both && !(me.bstate & w.clicked)) continue;
        if (!mouseEvent(w.button, true, me.x, me.y, ev)) return false;
        InputEvent release;
        if (mouseEvent(w.button, false, me.x, me.y, release)) {
            pendingRelease_ = release;
            releasePending_ = true;
        }
        return true;
    }
    for (const Flag& f : flags)
        if (me.bstate & f.mask) return mouseEvent(f.button, f.press, me.x, me.y, ev);
    return false;
}

// After a lone ESC from curses: the rest of a sequence it did not know, Alt with a key, or Esc.
bool TerminalConsole::readEscape(InputEvent& ev) {
    std::string seq = "\x1b";
    auto next = [&](int waitMs) -> int {
        wtimeout(stdscr, waitMs);
        wint_t wch = 0;
        int r = wget_wch(stdscr, &wch);
        if (r == ERR) return -1;
        if (r == KEY_CODE_YES) {
            // A key curses recognised right after ESC: give Esc now and that key next.
            ungetch(static_cast<int>(wch));
            return -2;
        }
        return static_cast<int>(wch);
    };
    int c = next(5);
    if (c < 0) {
        ev.kind = InputEvent::Key;
        ev.key = 0x011B;
        return true;
    }
    if (c == 0x1b) {
        // Esc pressed twice quickly: the first is Esc, the second starts over.
        unget_wch(0x1b);
        ev.kind = InputEvent::Key;
        ev.key = 0x011B;
        return true;
    }
    if (c != '[' && c != 'O') {
        uint16_t w = c < 0x80 ? altKeyWord(static_cast<uint8_t>(c)) : 0;
        if (w == 0) return false;
        ev.kind = InputEvent::Key;
        ev.key = w;
        return true;
    }
    seq.push_back(static_cast<char>(c));
    for (int guard = 0; guard < 32; ++guard) {
        c = next(10);
        if (c < 0 || c > 0x7E) return false;
        seq.push_back(static_cast<char>(c));
        if (seq == "\x1b[[" || seq == "\x1b[<") continue;
        if (seq == "\x1b[M") {
            for (int i = 0; i < 3; ++i) {
                int b = next(10);
                if (b < 0) return false;
                seq.push_back(static_cast<char>(b));
            }
            break;
        }
        if (isCsiFinal(static_cast<uint8_t>(c)) && !(seq.size() == 3 && seq[1] == '[' && c == '['))
            break;
    }
    DecodedSequence d = decodeEscapeSequence(seq);
    if (d.kind == DecodedSequence::Key) {
        ev.kind = InputEvent::Key;
        ev.key = d.key;
        return true;
    }
    if (d.kind == DecodedSequence::Mouse)
        return mouseEvent(d.button, d.press, d.x - 1, d.y - 1, ev);
    return false;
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
        if (resumed) {
            resumed = 0;
            resume();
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
        wtimeout(stdscr, wait);
        wint_t wch = 0;
        int r = wget_wch(stdscr, &wch);
        if (r == ERR) {
            if (timeoutMs >= 0 && nowMs() >= deadline) return ev;
            continue;  // slice over, or interrupted by a signal
        }
        if (r == KEY_CODE_YES && wch == KEY_RESIZE) {
            measure();
            ev.kind = InputEvent::Resize;
            return ev;
        }
        if (!fits_) {
            // The user cannot see the screen: nothing typed or clicked counts until it fits.
            if (r == KEY_CODE_YES && wch == KEY_MOUSE) {
                MEVENT ignored;
                getmouse(&ignored);
            }
            held_ = 0;
            if (timeoutMs >= 0 && nowMs() >= deadline) return ev;
            continue;
        }
        if (r == KEY_CODE_YES) {
            if (wch == KEY_MOUSE) {
                if (mouseFromCurses(ev)) return ev;
            } else if (uint16_t w = keyForCode(static_cast<int>(wch))) {
                ev.kind = InputEvent::Key;
                ev.key = w;
                return ev;
            }
        } else if (wch == 0x1b) {
            if (readEscape(ev)) return ev;
        } else if (uint16_t w = unicodeKeyWord(static_cast<char32_t>(wch))) {
            ev.kind = InputEvent::Key;
            ev.key = w;
            return ev;
        }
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
