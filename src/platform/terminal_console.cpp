#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>
// The terminal description header names capabilities as macros; these two clash with ours.
#undef bell
#undef buttons

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/keymap.h"
#include "platform/mouse.h"

namespace vellor {

namespace {

constexpr int kWidth = 80;
constexpr int kWaitSliceMs = 200;
constexpr int kHeight = 25;

// VGA text palette, DOS colour order.
constexpr std::array<uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// Nearest colours of the xterm 256-colour cube and grey ramp.
constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                           240, 63, 83, 87, 203, 207, 227, 231};

// DOS numbers blue in bit 0 and red in bit 2; ANSI the other way round.
int ansiOf(int dos) {
    return (dos & 2) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

enum class Palette { Mono, Ansi8, Ansi16, Xterm256, Direct };

// Which of the terminal's lines a box-drawing character of the code page connects:
// bit 0 up, 1 down, 2 left, 3 right; for 0xB3..0xDA.
constexpr std::array<uint8_t, 0xDA - 0xB3 + 1> kBoxArms = {
    3,  7,  7,  7,  6,  6,  7,  3,  6,  5,  5,  5,  6,   // B3..BF
    9,  13, 14, 11, 12, 15, 11, 11, 9,  10, 13, 14, 11,  // C0..CC
    12, 15, 13, 13, 14, 14, 9,  9,  10, 10, 15, 15, 5,   // CD..D9
    10,                                                  // DA
};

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
        if (active_) beep();
    }
    bool hasMouse() const override { return mouse_; }
    bool hasColor() const override { return palette_ != Palette::Mono; }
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
    void measure();
    void drawNotice();
    void drawCell(int index, CellWord cell);
    bool cellStyle(uint8_t attr, attr_t& attrs, short& pair, int& extPair);
    int pairFor(int fg, int bg);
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
    Palette palette_ = Palette::Mono;
    int termRows_ = 0;
    int termCols_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    bool fits_ = false;
    std::vector<CellWord> frame_;  // the screen as last presented by the program
    std::vector<CellWord> drawn_;  // what the terminal shows
    bool drawnValid_ = false;
    int cursorCol_ = 1;
    int cursorRow_ = 1;
    bool cursorVisible_ = false;
    int cursorShownState_ = -1;
    std::array<int, 128> pairCache_{};
    int nextPair_ = 1;
    std::unordered_map<int, uint16_t> extendedKeys_;
    uint8_t held_ = 0;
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

    const char* noColor = std::getenv("NO_COLOR");
    if (has_colors() && !(noColor && *noColor)) {
        start_color();
        if (COLORS >= 0x1000000) {
            palette_ = Palette::Direct;
        } else if (COLORS >= 256) {
            palette_ = Palette::Xterm256;
        } else if (COLORS >= 16) {
            palette_ = Palette::Ansi16;
        } else if (COLORS >= 8) {
            palette_ = Palette::Ansi8;
        }
    }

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

void TerminalConsole::measure() {
    getmaxyx(stdscr, termRows_, termCols_);
    fits_ = termCols_ >= kWidth && termRows_ >= kHeight;
    originX_ = fits_ ? (termCols_ - kWidth) / 2 : 0;
    originY_ = fits_ ? (termRows_ - kHeight) / 2 : 0;
    drawnValid_ = false;
    cursorShownState_ = -1;
    werase(stdscr);
    if (!fits_) drawNotice();
}

void TerminalConsole::drawNotice() {
    char text[160];
    std::snprintf(text, sizeof(text), "Please make the terminal at least %dx%d (it is %dx%d).",
                  kWidth, kHeight, termCols_, termRows_);
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    mvwaddnstr(stdscr, 0, 0, text, termCols_ > 0 ? termCols_ : 0);
    curs_set(0);
    cursorShownState_ = 0;
    wnoutrefresh(stdscr);
    doupdate();
}

int TerminalConsole::pairFor(int fg, int bg) {
    int key = (bg << 4) | fg;
    if (pairCache_[key] != 0) return pairCache_[key];
    if (nextPair_ >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's own colours
    int fgColor = 0;
    int bgColor = 0;
    switch (palette_) {
        case Palette::Direct:
            fgColor = static_cast<int>(kVgaRgb[fg]);
            bgColor = static_cast<int>(kVgaRgb[bg]);
            break;
        case Palette::Xterm256:
            fgColor = kXterm256[fg];
            bgColor = kXterm256[bg];
            break;
        case Palette::Ansi16:
            fgColor = (fg & 8 ? 8 : 0) + ansiOf(fg & 7);
            bgColor = ansiOf(bg & 7);
            break;
        default:
            fgColor = ansiOf(fg & 7);
            bgColor = ansiOf(bg & 7);
            break;
    }
    int pair = nextPair_++;
#if NCURSES_EXT_COLORS
    init_extended_pair(pair, fgColor, bgColor);
#else
    init_pair(static_cast<short>(pair), static_cast<short>(fgColor), static_cast<short>(bgColor));
#endif
    pairCache_[key] = pair;
    return pair;
}

// Attributes and colour pair of a cell; false when the cell shows nothing (mono 0x00).
bool TerminalConsole::cellStyle(uint8_t attr, attr_t& attrs, short& pair, int& extPair) {
    attrs = A_NORMAL;
    pair = 0;
    extPair = 0;
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    if (attr & 0x80) attrs |= A_BLINK;
    if (palette_ == Palette::Mono) {
        // A monochrome adapter: black on black is blank, black on grey reverse, blue underline.
        if ((fg & 7) == 0 && bg == 0) return false;
        if (bg == 7 && (fg & 7) == 0) {
            attrs |= A_REVERSE;
        } else if ((fg & 7) == 1) {
            attrs |= A_UNDERLINE;
        }
        if (fg & 8) attrs |= A_BOLD;
        return true;
    }
    if (palette_ == Palette::Ansi8) {
        if (fg & 8) attrs |= A_BOLD;
        fg &= 7;
    }
    extPair = pairFor(fg, bg);
    pair = static_cast<short>(extPair < 0x7FFF ? extPair : 0);
    return true;
}

void TerminalConsole::drawCell(int index, CellWord cell) {
    int y = originY_ + index / kWidth;
    int x = originX_ + index % kWidth;
    uint8_t ch = cellChar(cell);
    attr_t attrs;
    short pair;
    int extPair;
    if (!cellStyle(cellAttr(cell), attrs, pair, extPair)) ch = ' ';
    if (utf8_) {
        wchar_t wc[2] = {static_cast<wchar_t>(cp437ToUnicode(ch)), L'\0'};
        cchar_t cc;
        setcchar(&cc, wc, attrs, pair, &extPair);
        mvwadd_wch(stdscr, y, x, &cc);
        return;
    }
    chtype glyph = static_cast<unsigned char>(cp437ToAscii(ch));
    if (ch >= 0xB3 && ch <= 0xDA) {
        switch (kBoxArms[ch - 0xB3]) {
            case 3:
                glyph = ACS_VLINE;
                break;
            case 12:
                glyph = ACS_HLINE;
                break;
            case 10:
                glyph = ACS_ULCORNER;
                break;
            case 6:
                glyph = ACS_URCORNER;
                break;
            case 9:
                glyph = ACS_LLCORNER;
                break;
            case 5:
                glyph = ACS_LRCORNER;
                break;
            case 11:
                glyph = ACS_LTEE;
                break;
            case 7:
                glyph = ACS_RTEE;
                break;
            case 14:
                glyph = ACS_TTEE;
                break;
            case 13:
                glyph = ACS_BTEE;
                break;
            case 15:
                glyph = ACS_PLUS;
                break;
            default:
                break;
        }
    } else if (ch == 0xB0 || ch == 0xB1 || ch == 0xB2) {
        glyph = ACS_CKBOARD;
    } else if (ch == 0xDB) {
        glyph = ACS_BLOCK;
    } else if (ch == 0x18 || ch == 0x1E) {
        glyph = ACS_UARROW;
    } else if (ch == 0x19 || ch == 0x1F) {
        glyph = ACS_DARROW;
    } else if (ch == 0x1A || ch == 0x10) {
        glyph = ACS_RARROW;
    } else if (ch == 0x1B || ch == 0x11) {
        glyph = ACS_LARROW;
    } else if (ch == 0xF8) {
        glyph = ACS_DEGREE;
    } else if (ch == 0xF1) {
        glyph = ACS_PLMINUS;
    }
    wattr_set(stdscr, attrs, pair, &extPair);
    mvwaddch(stdscr, y, x, glyph);
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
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
    if (!drawnValid_) drawn_.assign(frame_.size(), 0);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (!drawnValid_ || drawn_[i] != frame_[i]) {
            drawCell(i, frame_[i]);
            drawn_[i] = frame_[i];
        }
    }
    drawnValid_ = true;
    int wantCursor = cursorVisible_ ? 1 : 0;
    if (wantCursor != cursorShownState_) {
        curs_set(wantCursor);
        cursorShownState_ = wantCursor;
    }
    if (cursorVisible_) {
        wmove(stdscr, originY_ + cursorRow_ - 1, originX_ + cursorCol_ - 1);
    } else {
        wmove(stdscr, originY_ + kHeight - 1, originX_ + kWidth - 1);
    }
    wnoutrefresh(stdscr);
    doupdate();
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
        if (held_ == 0) return false;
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
