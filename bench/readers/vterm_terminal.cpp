/*
 * Wraps a libvterm instance as the terminal a benchmarked program draws on, and imitates one of
 * two terminal kinds. feed first scans the output for the control sequences the harness counts or
 * answers itself, then lets libvterm parse it, collecting libvterm's own replies through the
 * output callback. screen() copies libvterm's cells, cursor and pen into a ScreenCells. The scan
 * state persists between feed calls, so a sequence split across writes is still recognised.
 */
#include "vterm_terminal.h"

#include <vterm.h>

namespace vellor::bench {

// Static trampolines that libvterm calls with the VtermTerminal as user data; being a friend, they
// write its private fields.
struct VtermCallbacks {
    static void output(const char* s, size_t len, void* user) {
        static_cast<VtermTerminal*>(user)->pendingAnswer_.append(s, len);
    }
    static int setTermProp(VTermProp prop, VTermValue* val, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE)
            static_cast<VtermTerminal*>(user)->cursorVisible_ = val->boolean;
        return 1;
    }
};

namespace {

// Only the terminal-property callback is set, to follow cursor visibility.
const VTermScreenCallbacks screenCallbacks = {
    nullptr, nullptr, nullptr, &VtermCallbacks::setTermProp, nullptr, nullptr, nullptr, nullptr};

CellColor colorOf(const VTermColor& c, bool background) {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c)) return {};
    if (VTERM_COLOR_IS_INDEXED(&c)) return {CellColor::Indexed, c.indexed.idx};
    // RGB packs as 0xRRGGBB: red 255, green 0, blue 10 gives 0xFF000A.
    return {CellColor::Rgb,
            (uint32_t{c.rgb.red} << 16) | (uint32_t{c.rgb.green} << 8) | uint32_t{c.rgb.blue}};
}

}  // namespace

const char* terminalKindName(TerminalKind kind) {
    return kind == TerminalKind::XtermWithMargins ? "xterm with margins" : "no margins";
}

VtermTerminal::VtermTerminal(TerminalKind kind, int rows, int cols) : kind_(kind) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &VtermCallbacks::output, this);
    VTermScreen* screen = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_set_callbacks(screen, &screenCallbacks, this);
    // The callbacks are installed before the hard reset, so whatever the reset reports reaches
    // them.
    vterm_screen_reset(screen, 1);
}

VtermTerminal::~VtermTerminal() {
    vterm_free(vt_);
}

void VtermTerminal::control(const std::string& params, char final, std::string& answers) {
    if (final == 'h' && params == "?69") ++marginModeOn_;
    // Requiring a ';' tells setting left and right margins (CSI Pl;Pr s) apart from the bare CSI s
    // that saves the cursor.
    if (final == 's' && params.find(';') != std::string::npos) ++marginsSet_;
    if (final == 'p' && params == "?69$") ++modeQuestions_;
    // Only the xterm kind answers a version query, with a DCS reply that names XTerm.
    if (final == 'q' && (params == ">" || params == ">0")) {
        ++versionQuestions_;
        if (kind_ == TerminalKind::XtermWithMargins) answers += "\x1bP>|XTerm(390)\x1b\\";
    }
}

void VtermTerminal::scan(unsigned char b, std::string& answers) {
    switch (scan_) {
        case Scan::Text:
            if (b == 0x1b) scan_ = Scan::Escape;
            return;
        case Scan::Escape:
            // Any byte after ESC clears the parameters, so each new sequence starts empty.
            scan_ = b == '[' ? Scan::Csi : b == 0x1b ? Scan::Escape : Scan::Text;
            csi_.clear();
            return;
        case Scan::Csi:
            // Bytes 0x40 to 0x7e end the sequence; intermediates such as the '$' of "?69$p" are
            // kept with the parameters, which stop growing at 32 characters while the final byte
            // is still awaited.
            if (b >= 0x40 && b <= 0x7e) {
                control(csi_, static_cast<char>(b), answers);
                scan_ = Scan::Text;
            } else if (b == 0x1b) {
                scan_ = Scan::Escape;
            } else if (csi_.size() < 32) {
                csi_ += static_cast<char>(b);
            }
            return;
    }
}

std::string VtermTerminal::feed(const char* data, size_t n) {
    std::string answers;
    for (size_t i = 0; i < n; ++i) scan(static_cast<unsigned char>(data[i]), answers);
    // The harness's own answers are gathered before libvterm parses the bytes; libvterm's replies
    // land in pendingAnswer_ during vterm_input_write.
    pendingAnswer_.clear();
    vterm_input_write(vt_, data, n);
    std::string fromVterm = std::move(pendingAnswer_);
    pendingAnswer_.clear();
    if (kind_ == TerminalKind::NoMargins) {
        // This terminal does not know the mode: it says nothing.
        for (;;) {
            // Removes every mode-69 report "ESC [ ? 69 ; ... $ y" that libvterm made, or
            // everything from it onwards if the report has no end.
            const size_t at = fromVterm.find("\x1b[?69;");
            if (at == std::string::npos) break;
            const size_t end = fromVterm.find("$y", at);
            fromVterm.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
        }
    }
    // libvterm's replies come before the harness's own.
    return fromVterm + answers;
}

void VtermTerminal::resize(int rows, int cols) {
    vterm_set_size(vt_, rows, cols);
}

ScreenCells VtermTerminal::screen() const {
    int rows = 0, cols = 0;
    vterm_get_size(vt_, &rows, &cols);
    ScreenCells s(rows, cols);
    VTermScreen* screen = vterm_obtain_screen(vt_);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell vc{};
            vterm_screen_get_cell(screen, VTermPos{r, c}, &vc);
            Cell& cell = s.at(r, c);
            // An empty cell reads as a space, and only the first character of each cell is kept.
            cell.ch = vc.chars[0] ? vc.chars[0] : U' ';
            cell.style.fg = colorOf(vc.fg, false);
            cell.style.bg = colorOf(vc.bg, true);
            cell.style.bold = vc.attrs.bold;
            // Any nonzero underline kind counts as underlined.
            cell.style.underline = vc.attrs.underline != 0;
            cell.style.blink = vc.attrs.blink;
            cell.style.reverse = vc.attrs.reverse;
        }
    }
    VTermState* state = vterm_obtain_state(vt_);
    VTermPos pos{};
    vterm_state_get_cursorpos(state, &pos);
    s.cursorRow = pos.row;
    s.cursorCol = pos.col;
    // Visibility comes from the flag that setTermProp keeps.
    s.cursorVisible = cursorVisible_;
    VTermValue v{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
    s.pen.fg = colorOf(v.color, false);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
    s.pen.bg = colorOf(v.color, true);
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &v);
    s.pen.bold = v.boolean;
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
    s.pen.underline = v.number != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &v);
    s.pen.blink = v.boolean;
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &v);
    s.pen.reverse = v.boolean;
    return s;
}

}  // namespace vellor::bench
