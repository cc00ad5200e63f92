#include "platform/screen_painter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/cell_compare.h"

namespace vellor {

namespace {

// Writing over unchanged cells is weighed against moving only across short gaps.
constexpr int kLongestGapToWrite = 16;
// Line feeds are one byte each: a few of them can beat a row address.
constexpr int kMostLineFeeds = 4;

size_t decimalDigits(int n) {
    size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// ESC [ row ; column H, 1-based: both left out for the first cell, the column for the first
// column.
size_t standardMoveSize(int row, int col) {
    size_t size = 3;
    if (row > 0 || col > 0) size += decimalDigits(row + 1);
    if (col > 0) size += 1 + decimalDigits(col + 1);
    return size;
}

void appendDecimal(std::string& out, int n) {
    char digits[12];
    char* end = digits + sizeof(digits);
    char* at = end;
    do {
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    out.append(at, static_cast<size_t>(end - at));
}

void appendStandardMove(std::string& out, int row, int col) {
    out += "\x1b[";
    if (row > 0 || col > 0) appendDecimal(out, row + 1);
    if (col > 0) {
        out += ';';
        appendDecimal(out, col + 1);
    }
    out += 'H';
}

const std::string kBlank = " ";

// Whether s[from..] is a single SGR sequence (ESC [ params m).
bool isSgr(const std::string& s, size_t from) {
    if (s.size() < from + 3 || s[from] != '\x1b' || s[from + 1] != '[' || s.back() != 'm')
        return false;
    for (size_t i = from + 2; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return false;
    }
    return true;
}

}  // namespace

std::array<char, 128> parseLineDrawingPairs(const char* acsc) {
    std::array<char, 128> map{};
    if (!acsc) return map;
    size_t n = std::strlen(acsc);
    for (size_t i = 0; i + 1 < n; i += 2) {
        auto letter = static_cast<unsigned char>(acsc[i]);
        if (letter < 128) map[letter] = acsc[i + 1];
    }
    return map;
}

std::string withoutPadding(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            size_t end = s.find('>', i + 2);
            if (end != std::string::npos) {
                bool delay = end > i + 2;
                for (size_t j = i + 2; j < end; ++j) {
                    char c = s[j];
                    if (!((c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/'))
                        delay = false;
                }
                if (delay) {
                    i = end;
                    continue;
                }
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

void appendAttributeCode(std::string& out, const std::string& code) {
    size_t start = out.rfind("\x1b[");
    if (start != std::string::npos && isSgr(code, 0) && isSgr(out, start)) {
        // Joined in place: painting calls this for every change of colour.
        out.pop_back();
        if (out.size() == start + 2) out += '0';
        out += ';';
        if (code.size() == 3) {
            out += '0';
        } else {
            out.append(code, 2, code.size() - 3);
        }
        out += 'm';
        return;
    }
    out += code;
}

void ScreenPainter::configure(TerminalCodes codes, Palette palette, bool utf8) {
    codes_ = std::move(codes);
    if (codes_.standardMoveTo)
        codes_.moveTo = [](int row, int col) {
            std::string code;
            appendStandardMove(code, row, col);
            return code;
        };
    palette_ = palette;
    resetEndsLineDrawing_ = !codes_.lineDrawingOff.empty() &&
                            codes_.reset.find(codes_.lineDrawingOff) != std::string::npos;
    // A reset that also leaves the line-drawing set needs only its other part where that set is
    // known to be off.
    attributesReset_ = codes_.reset;
    const std::string& off = codes_.lineDrawingOff;
    if (!off.empty() && codes_.reset.size() > off.size()) {
        if (codes_.reset.compare(0, off.size(), off) == 0) {
            attributesReset_ = codes_.reset.substr(off.size());
        } else if (codes_.reset.compare(codes_.reset.size() - off.size(), off.size(), off) == 0) {
            attributesReset_ = codes_.reset.substr(0, codes_.reset.size() - off.size());
        }
    }
    bool canDraw = !codes_.lineDrawingOn.empty() && !codes_.lineDrawingOff.empty();
    for (int i = 0; i < 256; ++i) {
        auto ch = static_cast<uint8_t>(i);
        looks_[ch] = cellLookFor(ch, palette);
        CellGlyph g = glyphFor(ch, utf8);
        plainText_[ch] = g.text;
        drawingText_[ch].clear();
        blankGlyph_[ch] = g.text == " " && !g.lineDrawing;
        if (canDraw && g.lineDrawing) {
            char shown = codes_.lineDrawing[static_cast<unsigned char>(g.lineDrawing)];
            if (shown) drawingText_[ch] = std::string(1, shown);
        }
    }
    for (int i = 0; i < 256; ++i) {
        normalStyle_[i] = looks_[i].style == CellStyle{};
        sentAsSpace_[i] = drawingText_[i].empty() && plainText_[i] == " ";
    }
    shortestRepeat_ = codes_.repeat ? codes_.repeat('x', 2).size() : SIZE_MAX;
    shownValid_ = false;
    clearCodeCaches();
    forget();
}

void ScreenPainter::clearCodeCaches() {
    for (CodeCache* c : {&moveTo_, &moveToColumn_, &moveToRow_, &moveRight_, &moveLeft_, &moveUp_,
                         &moveDown_, &eraseChars_, &repeat_, &repeatPrevious_, &scrollRegions_,
                         &scrollCounts_, &foreground_, &background_})
        c->clear();
    exactColours_.clear();
    for (KnownTransition& t : knownTransitions_) t = KnownTransition{};
    knownBlankChoices_.fill(KnownBlankChoice{});
    blankChoice_ = BlankChoice{};
    forgetMoves();
}

void ScreenPainter::forgetMoves() {
    for (KnownMove& m : knownMoves_) m.key = ~uint64_t{0};
}

const std::string& ScreenPainter::moveToCode(int row, int col) {
    // Kept for the cells of the screen (and the column after it), wherever it sits.
    const int r = row - originY_;
    const int c = col - originX_;
    if (r < 0 || r >= kHeight || c < 0 || c > kWidth) {
        otherMove_ = codes_.moveTo(row, col);
        return otherMove_;
    }
    return moveTo_.get(static_cast<size_t>(r) * (kWidth + 1) + static_cast<size_t>(c),
                       [&] { return codes_.moveTo(row, col); });
}

const std::string& ScreenPainter::colourCode(bool foreground, int color) {
    const auto& make = foreground ? codes_.foreground : codes_.background;
    if (color >= 0 && color < 256)
        return (foreground ? foreground_ : background_).get(static_cast<size_t>(color), [&] {
            return make(color);
        });
    const int key = foreground ? color : ~color;
    for (const auto& known : exactColours_)
        if (known.first == key) return known.second;
    exactColours_.emplace_back(key, make(color));
    return exactColours_.back().second;
}

void ScreenPainter::place(int termRows, int termCols, int originX, int originY) {
    termRows_ = termRows;
    termCols_ = termCols;
    originX_ = originX;
    originY_ = originY;
    shownValid_ = false;
    moveTo_.clear();
    forgetMoves();
    blankChoice_ = BlankChoice{};
    clearFill();
    forget();
}

void ScreenPainter::forget() {
    // Whoever wrote may have switched the margin mode off: it is sent again when needed.
    marginModeOn_ = false;
    state_ = State{};
    cursorKnown_ = false;
    cursorVisible_ = -1;
}

const std::string& ScreenPainter::resetFrom(const State& state) const {
    return state.styleKnown && !state.lineDrawing ? attributesReset_ : codes_.reset;
}

const CellStyle& ScreenPainter::styleOf(CellWord cell) const {
    return looks_[cellAttr(cell)].style;
}

const std::string& ScreenPainter::textOf(CellWord cell, bool& lineDrawing) const {
    lineDrawing = false;
    if (looks_[cellAttr(cell)].blank) return kBlank;
    const std::string& drawn = drawingText_[cellChar(cell)];
    if (!drawn.empty()) {
        lineDrawing = true;
        return drawn;
    }
    return plainText_[cellChar(cell)];
}

bool ScreenPainter::showsOnlyBackground(CellWord cell) const {
    const CellLook& look = looks_[cellAttr(cell)];
    return (look.blank || blankGlyph_[cellChar(cell)]) && !look.style.reverse &&
           !look.style.underline;
}

namespace {

// The slot of a key in a table of a power of two entries: the product's top bits mix all of
// the key's (the low bits of packed styles and positions alone would crowd a few slots).
size_t slotOf(uint64_t key, size_t slots) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - std::countr_zero(slots)));
}

// A style in 23 bits, or false where a colour does not fit (exact 24-bit colours).
bool packStyle(const CellStyle& style, uint64_t& packed) {
    if (style.fg < -1 || style.fg > 255 || style.bg < -1 || style.bg > 255) return false;
    packed = static_cast<uint64_t>(style.fg + 1) | static_cast<uint64_t>(style.bg + 1) << 9 |
             static_cast<uint64_t>(style.bold) << 18 | static_cast<uint64_t>(style.blink) << 19 |
             static_cast<uint64_t>(style.reverse) << 20 |
             static_cast<uint64_t>(style.underline) << 21 | uint64_t{1} << 22;
    return true;
}

}  // namespace

const CellStyle& ScreenPainter::wantedStyle(const State& from, CellWord cell) {
    const CellStyle& style = styleOf(cell);
    // In the style already in force (text and the spaces between its words): nothing to weigh.
    if (!from.styleKnown || from.style == style || !showsOnlyBackground(cell)) return style;
    const CellStyle& had = from.style;
    wanted_ = style;
    if ((had.reverse && !style.reverse) || (had.underline && !style.underline) ||
        (had.bg >= 0 && style.bg < 0)) {
        // A reset comes anyway: nothing more than the background is wanted after it.
        wanted_.fg = -1;
        wanted_.bold = wanted_.blink = false;
    } else {
        wanted_.fg = had.fg;
        wanted_.bold = had.bold;
        wanted_.blink = had.blink;
    }
    // A blank just before a cell that shows its foreground: taking the blank's whole style
    // now can be cheaper than two codes (a space between words of the same colour).
    if (following_ && !showsOnlyBackground(*following_) && !(wanted_ == style)) {
        // Weighed once for each style in force and pair of attributes: a row of words asks
        // the same again and again.
        uint64_t had = 0;
        KnownBlankChoice* known = nullptr;
        if (packStyle(from.style, had)) {
            const uint64_t key = (had << 1 | static_cast<uint64_t>(from.lineDrawing)) << 16 |
                                 static_cast<uint64_t>(cellAttr(cell)) << 8 | cellAttr(*following_);
            known = &knownBlankChoices_[slotOf(key, knownBlankChoices_.size())];
            if (known->key == key) return known->whole ? style : wanted_;
            known->key = key;
        }
        const CellStyle& next = styleOf(*following_);
        State afterKept, afterWhole, ignored;
        const size_t kept = transition(from, wanted_, afterKept).size() +
                            transition(afterKept, next, ignored).size();
        const size_t whole = transition(from, style, afterWhole).size() +
                             transition(afterWhole, next, ignored).size();
        if (known) known->whole = whole <= kept;
        if (whole <= kept) return style;
    }
    return wanted_;
}

// The codes from one state to a style. Attributes can only be switched off all together,
// by the reset; colours change one at a time.
const std::string& ScreenPainter::transition(const State& from, const CellStyle& to, State& after) {
    after = from;
    // The common case, a cell in the style already in force, costs nothing.
    if (from.styleKnown && from.style == to) {
        sgr_.clear();
        return sgr_;
    }
    uint64_t had = 0, want = 0;
    KnownTransition* known = nullptr;
    if ((!from.styleKnown || packStyle(from.style, had)) && packStyle(to, want)) {
        const uint64_t key = (had | static_cast<uint64_t>(from.lineDrawing) << 23) << 24 | want;
        known = &knownTransitions_[slotOf(key, knownTransitions_.size())];
        if (known->key == key) {
            if (known->reset && resetEndsLineDrawing_) after.lineDrawing = false;
            after.styleKnown = true;
            after.style = to;
            return known->code;
        }
        known->key = key;
    }
    std::string& out = known ? known->code : sgr_;
    out.clear();
    const CellStyle& was = from.style;
    bool mustReset = !from.styleKnown || (was.bold && !to.bold) || (was.blink && !to.blink) ||
                     (was.reverse && !to.reverse) || (was.underline && !to.underline) ||
                     (was.fg >= 0 && to.fg < 0) || (was.bg >= 0 && to.bg < 0);
    if (known) known->reset = mustReset;
    CellStyle base = was;
    if (mustReset) {
        out = resetFrom(from);
        base = CellStyle{};
        if (resetEndsLineDrawing_) after.lineDrawing = false;
    }
    if (to.bold && !base.bold) appendAttributeCode(out, codes_.bold);
    if (to.blink && !base.blink) appendAttributeCode(out, codes_.blink);
    if (to.reverse && !base.reverse) appendAttributeCode(out, codes_.reverse);
    if (to.underline && !base.underline) appendAttributeCode(out, codes_.underline);
    if (to.fg >= 0 && to.fg != base.fg && codes_.foreground)
        appendAttributeCode(out, colourCode(true, to.fg));
    if (to.bg >= 0 && to.bg != base.bg && codes_.background)
        appendAttributeCode(out, colourCode(false, to.bg));
    after.styleKnown = true;
    after.style = to;
    return out;
}

size_t ScreenPainter::cellCost(const State& from, CellWord cell, State& after) {
    bool drawing = false;
    const std::string& text = textOf(cell, drawing);
    size_t cost = text.size();
    if (from.styleKnown && from.style == styleOf(cell)) {
        after = from;
    } else {
        cost += transition(from, wantedStyle(from, cell), after).size();
    }
    if (drawing != after.lineDrawing) {
        cost += drawing ? codes_.lineDrawingOn.size() : codes_.lineDrawingOff.size();
        after.lineDrawing = drawing;
    }
    return cost;
}

void ScreenPainter::putWay(std::string& out, const Way& way, int row, int col) const {
    if (way.standardMove) {
        appendStandardMove(out, row, col);
        return;
    }
    for (int i = 0; i < way.lineFeeds; ++i) out += codes_.lineFeed;
    if (way.vertical) out += *way.vertical;
    if (way.first) out += *way.first;
    if (way.second) out += *way.second;
}

size_t ScreenPainter::cheapestMove(int row, int col, std::string* out) {
    // The same few moves are weighed again and again (a row's gaps, a window's rows each key):
    // the way found is kept by where the cursor is and where it goes.
    const uint64_t from = cursorKnown_ ? static_cast<uint64_t>(cursorRow_ & 0xFFFF) << 16 |
                                             static_cast<uint64_t>(cursorCol_ & 0xFFFF)
                                       : uint64_t{0xFFFFFFFF};
    const uint64_t key = from << 32 | static_cast<uint64_t>(row & 0xFFFF) << 16 |
                         static_cast<uint64_t>(col & 0xFFFF);
    KnownMove& known = knownMoves_[slotOf(key, knownMoves_.size())];
    if (known.key != key) {
        known.way = cheapestWay(row, col);
        // A code to a cell off the screen is made anew each time: not kept.
        known.key = known.way.first == &otherMove_ ? ~uint64_t{0} : key;
    }
    const Way& way = known.way;
    if (way.size == SIZE_MAX) return 0;
    if (out) putWay(*out, way, row, col);
    return way.size;
}

ScreenPainter::Way ScreenPainter::cheapestWay(int row, int col) {
    // The first shortest of the ways wins. An empty code is one the terminal lacks.
    Way best;
    auto consider = [&](int lineFeeds, const std::string* vertical, const std::string* first,
                        const std::string* second) {
        if ((vertical && vertical->empty()) || (first && first->empty()) ||
            (second && second->empty()))
            return;
        size_t size = static_cast<size_t>(lineFeeds) * codes_.lineFeed.size() +
                      (vertical ? vertical->size() : 0) + (first ? first->size() : 0) +
                      (second ? second->size() : 0);
        if (size < best.size) best = Way{lineFeeds, vertical, first, second, false, size};
    };
    if (codes_.standardMoveTo) {
        best.standardMove = true;
        best.size = standardMoveSize(row, col);
    } else if (codes_.moveTo) {
        consider(0, nullptr, &moveToCode(row, col), nullptr);
    }
    if (cursorKnown_) {
        const int down = row - cursorRow_;
        // The ways to the row in the same column: none, line feeds (a few, never from the
        // last row, where a line feed scrolls), or a code.
        struct Vertical {
            int lineFeeds;
            const std::string* code;
        };
        std::array<Vertical, 4> verticals{};
        size_t count = 0;
        if (down == 0) verticals[count++] = {0, nullptr};
        if (down > 0 && down <= kMostLineFeeds && !codes_.lineFeed.empty() && row < termRows_)
            verticals[count++] = {down, nullptr};
        if (down != 0 && codes_.moveToRow)
            verticals[count++] = {0, &moveToRow_.get(static_cast<size_t>(row),
                                                     [&] { return codes_.moveToRow(row); })};
        if (down > 0 && codes_.moveDown)
            verticals[count++] = {0, &moveDown_.get(static_cast<size_t>(down),
                                                    [&] { return codes_.moveDown(down); })};
        else if (down < 0 && codes_.moveUp)
            verticals[count++] = {
                0, &moveUp_.get(static_cast<size_t>(-down), [&] { return codes_.moveUp(-down); })};
        const int right = col - cursorCol_;
        for (size_t v = 0; v < count; ++v) {
            const int feeds = verticals[v].lineFeeds;
            const std::string* vertical = verticals[v].code;
            if (right == 0 && (feeds > 0 || vertical)) consider(feeds, vertical, nullptr, nullptr);
            if (right != 0 && codes_.moveToColumn)
                consider(feeds, vertical,
                         &moveToColumn_.get(static_cast<size_t>(col),
                                            [&] { return codes_.moveToColumn(col); }),
                         nullptr);
            if (right > 0 && codes_.moveRight)
                consider(feeds, vertical,
                         &moveRight_.get(static_cast<size_t>(right),
                                         [&] { return codes_.moveRight(right); }),
                         nullptr);
            if (right < 0 && codes_.moveLeft)
                consider(feeds, vertical,
                         &moveLeft_.get(static_cast<size_t>(-right),
                                        [&] { return codes_.moveLeft(-right); }),
                         nullptr);
            if (!codes_.carriageReturn.empty() && right != 0) {
                if (col == 0) {
                    consider(feeds, vertical, &codes_.carriageReturn, nullptr);
                } else if (codes_.moveRight) {
                    consider(feeds, vertical, &codes_.carriageReturn,
                             &moveRight_.get(static_cast<size_t>(col),
                                             [&] { return codes_.moveRight(col); }));
                }
            }
        }
    }
    return best;
}

void ScreenPainter::moveCursor(std::string& out, int row, int col) {
    if (cursorKnown_ && cursorRow_ == row && cursorCol_ == col) return;
    if (codes_.moveResetsModes && state_.styleKnown &&
        (state_.style.bold || state_.style.blink || state_.style.reverse ||
         state_.style.underline)) {
        out += resetFrom(state_);
        state_.style = CellStyle{};
        if (resetEndsLineDrawing_) state_.lineDrawing = false;
    }
    cheapestMove(row, col, &out);
    cursorKnown_ = true;
    cursorRow_ = row;
    cursorCol_ = col;
}

void ScreenPainter::putCell(std::string& out, int row, int col, CellWord cell) {
    if (codes_.lastCellScrolls && row == termRows_ - 1 && col == termCols_ - 1) return;
    if (!cursorKnown_ || cursorRow_ != row || cursorCol_ != col) moveCursor(out, row, col);
    bool drawing = false;
    const std::string& text = textOf(cell, drawing);
    // In the style in force there is nothing to weigh or send.
    if (!state_.styleKnown || !(state_.style == styleOf(cell))) {
        State after;
        out += transition(state_, wantedStyle(state_, cell), after);
        state_ = after;
    }
    if (drawing != state_.lineDrawing) {
        out += drawing ? codes_.lineDrawingOn : codes_.lineDrawingOff;
        state_.lineDrawing = drawing;
    }
    out += text;
    cursorCol_ = col + 1;
    // At the right edge the terminal's idea of the cursor differs between kinds: move anew.
    if (cursorCol_ >= termCols_) cursorKnown_ = false;
}

bool ScreenPainter::erases(CellWord cell) const {
    if (showsNormalBlank(cell)) return true;
    if (!codes_.backColorErase) return false;
    bool drawing = false;
    const CellStyle& style = styleOf(cell);
    return textOf(cell, drawing) == " " && !drawing && !style.reverse && !style.underline;
}

bool ScreenPainter::showsNormalBlank(CellWord cell) const {
    const uint8_t attr = cellAttr(cell);
    return normalStyle_[attr] && (looks_[attr].blank || sentAsSpace_[cellChar(cell)]);
}

// Writes a run of equal cells with the terminal's repeat code where that is shorter; returns
// how many cells it wrote (0: none, write them one by one).
int ScreenPainter::putRun(std::string& out, int row, int col, const CellWord* cells, int count,
                          bool lastOnRow) {
    if (count < 2) return 0;
    bool drawing = false;
    const std::string& text = textOf(cells[0], drawing);
    if (!drawing && text.size() > 1 && wideRepeat_ && codes_.repeatPrevious)
        return putWideRun(out, row, col, cells, count);
    if (drawing || text.size() != 1 || text[0] < 0x20 || text[0] > 0x7E) return 0;
    // Inside a row only the repeat code can help, and not for a run no longer than its shortest
    // (a double letter): nothing to look up.
    if (!lastOnRow && static_cast<size_t>(count) <= shortestRepeat_) return 0;
    // Blanks that end the row's changes can be erased: the cursor moves on to another row next
    // anyway. Erased cells take the background in force where the terminal erases in it, and
    // the normal one elsewhere.
    const std::string* code = nullptr;
    bool erase = false;
    if (lastOnRow && erases(cells[0])) {
        if (col + count == termCols_ && !codes_.eraseToEnd.empty()) {
            code = &codes_.eraseToEnd;
        } else if (codes_.eraseChars) {
            code = &eraseChars_.get(static_cast<size_t>(count),
                                    [&] { return codes_.eraseChars(count); });
        }
        if (code && code->empty()) code = nullptr;
        erase = code != nullptr;
    }
    if (codes_.repeat &&
        !(codes_.lastCellScrolls && row == termRows_ - 1 && col + count >= termCols_)) {
        const char ch = text[0];
        const std::string& repeated =
            repeat_.get(static_cast<size_t>(ch) * (kWidth + 1) + static_cast<size_t>(count),
                        [&] { return codes_.repeat(ch, count); });
        if (!repeated.empty() && (!code || repeated.size() < code->size())) {
            code = &repeated;
            erase = false;
        }
    }
    if (!code || code->size() >= static_cast<size_t>(count)) return 0;
    moveCursor(out, row, col);
    State after;
    out += transition(state_, wantedStyle(state_, cells[0]), after);
    state_ = after;
    if (state_.lineDrawing) {
        out += codes_.lineDrawingOff;
        state_.lineDrawing = false;
    }
    out += *code;
    cursorCol_ = erase ? col : col + count;
    if (cursorCol_ >= termCols_) cursorKnown_ = false;
    return count;
}

// A run of one character of several bytes: the character once, then the repeat of it.
int ScreenPainter::putWideRun(std::string& out, int row, int col, const CellWord* cells,
                              int count) {
    if (codes_.lastCellScrolls && row == termRows_ - 1 && col + count >= termCols_) return 0;
    bool drawing = false;
    const std::string& text = textOf(cells[0], drawing);
    const std::string& again = repeatPrevious_.get(
        static_cast<size_t>(count - 1), [&] { return codes_.repeatPrevious(count - 1); });
    if (again.empty() || text.size() + again.size() >= text.size() * static_cast<size_t>(count))
        return 0;
    putCell(out, row, col, cells[0]);
    out += again;
    cursorCol_ = col + count;
    if (cursorCol_ >= termCols_) cursorKnown_ = false;
    return count;
}

std::string ScreenPainter::paint(const CellWord* cells, int cursorCol, int cursorRow,
                                 bool cursorVisible) {
    std::string out;
    out.reserve(4096);  // a whole screen of text and its colours, mostly
    prepareShown();
    scrollIfWorthIt(out, cells);
    drawChanges(out, cells, cursorCol, cursorRow, cursorVisible);
    return out;
}

std::string ScreenPainter::paint(const CellWord* cells, int cursorCol, int cursorRow,
                                 bool cursorVisible, const std::vector<ScreenMove>& moves) {
    std::string out;
    out.reserve(4096);
    prepareShown();
    for (size_t i = 0; i < moves.size(); ++i)
        applyMove(out, cells, moves[i], i + 1 == moves.size());
    drawChanges(out, cells, cursorCol, cursorRow, cursorVisible);
    return out;
}

void ScreenPainter::prepareShown() {
    const size_t count = static_cast<size_t>(kWidth) * kHeight;
    if (shown_.size() != count) {
        shown_.assign(count, 0);
        shownValid_ = false;
    }
}

void ScreenPainter::clearFill() {
    fill_.fill(RowFill::AsShown);
    rowMarked_.fill(false);
}

void ScreenPainter::drawRow(std::string& out, const CellWord* cells, int r) {
    const int row = originY_ + r;
    const int base = r * kWidth;
    const bool valid = shownValid_;
    const bool marked = rowMarked_[r];
    if (valid && !marked &&
        std::memcmp(cells + base, shown_.data() + base, sizeof(CellWord) * kWidth) == 0)
        return;
    auto changed = [&](int index) {
        if (!valid) return true;
        if (!marked) return shown_[index] != cells[index];
        switch (fill_[index]) {
            case RowFill::NormalBlank:
                return !showsNormalBlank(cells[index]);
            case RowFill::Unknown:
                return true;
            default:
                return shown_[index] != cells[index];
        }
    };
    // The next changed cell from c on: a word at a time where only the values count.
    auto nextChanged = [&](int from) {
        if (valid && !marked)
            return static_cast<int>(firstDifferentCell(cells + base, shown_.data() + base,
                                                       static_cast<size_t>(from), kWidth));
        while (from < kWidth && !changed(base + from)) ++from;
        return from;
    };
    int c = nextChanged(0);
    // The run of equal cells last measured, and the next change after it: a run that is not
    // repeated is written a cell at a time, and each of its cells would measure it again.
    // Nothing at or beyond the run's end is written before c passes it.
    int runEnd = 0, afterRun = 0;
    while (c < kWidth) {
        if (c >= runEnd) {
            runEnd = static_cast<int>(
                equalRunEnd(cells + base, static_cast<size_t>(c), static_cast<size_t>(kWidth)));
            afterRun = nextChanged(runEnd);
        }
        const int run = runEnd - c;
        const int after = afterRun;
        following_ = after == c + run && after < kWidth ? cells + base + after : nullptr;
        int wrote = putRun(out, row, originX_ + c, cells + base + c, run, after >= kWidth);
        if (wrote == 0) {
            following_ =
                c + 1 < kWidth && (run > 1 || after == c + 1) ? cells + base + c + 1 : nullptr;
            putCell(out, row, originX_ + c, cells[base + c]);
            wrote = 1;
        }
        following_ = nullptr;
        std::copy_n(cells + base + c, wrote, shown_.begin() + base + c);
        c += wrote - 1;
        // The text after it, changed, in the style in force and unlike the cell after each:
        // written as putCell would write it, without weighing runs, styles or moves.
        if (valid && state_.styleKnown) {
            while (c + 1 < kWidth && cursorKnown_ && cursorRow_ == row &&
                   cursorCol_ == originX_ + c + 1) {
                const CellWord cell = cells[base + c + 1];
                if (!changed(base + c + 1) || (c + 2 < kWidth && cells[base + c + 2] == cell) ||
                    !(state_.style == styleOf(cell)) ||
                    (codes_.lastCellScrolls && row == termRows_ - 1 && cursorCol_ == termCols_ - 1))
                    break;
                bool drawing = false;
                const std::string& text = textOf(cell, drawing);
                if (drawing != state_.lineDrawing) break;
                out += text;
                shown_[base + c + 1] = cell;
                ++c;
                if (++cursorCol_ >= termCols_) cursorKnown_ = false;
            }
        }
        const int next = nextChanged(c + 1);
        if (next >= kWidth) break;
        int gap = next - c - 1;
        if (gap > 0 && gap <= kLongestGapToWrite && cursorKnown_) {
            // Write the unchanged cells over when that costs fewer bytes than moving.
            State s = state_;
            size_t over = 0;
            for (int g = c + 1; g < next; ++g) over += cellCost(s, cells[base + g], s);
            State ignored;
            over += cellCost(s, cells[base + next], ignored);
            const size_t nextCost = cellCost(state_, cells[base + next], ignored);
            // Any move is at least a byte: a gap no dearer than that is written over unweighed.
            if (over <= nextCost + 1 ||
                over <= nextCost + cheapestMove(row, originX_ + next, nullptr)) {
                for (int g = c + 1; g < next; ++g) {
                    following_ = cells + base + g + 1;
                    putCell(out, row, originX_ + g, cells[base + g]);
                }
                following_ = nullptr;
            }
        }
        c = next;
    }
}

size_t ScreenPainter::rowsCost(const CellWord* cells, int first, int last) {
    const Pen before = pen();
    const auto from = shown_.begin() + first * kWidth;
    const auto to = shown_.begin() + (last + 1) * kWidth;
    costShown_.assign(from, to);
    costOut_.clear();
    for (int r = first; r <= last; ++r) drawRow(costOut_, cells, r);
    std::copy(costShown_.begin(), costShown_.end(), from);
    setPen(before);
    return costOut_.size();
}

void ScreenPainter::drawChanges(std::string& out, const CellWord* cells, int cursorCol,
                                int cursorRow, bool cursorVisible) {
    for (int r = 0; r < kHeight; ++r) {
        if (r < firstShownRow() || r > lastShownRow()) {
            std::copy(cells + r * kWidth, cells + (r + 1) * kWidth, shown_.begin() + r * kWidth);
            continue;
        }
        if (farRow_.open && r == farRow_.first) {
            settleFarRow(out, cells);
            r = farRow_.last;
            continue;
        }
        drawRow(out, cells, r);
    }
    farRow_.open = false;
    shownValid_ = true;
    for (int r = 0; r < kHeight; ++r) {
        // Blank cells that were not drawn show as they should already.
        if (rowMarked_[r])
            std::copy(cells + r * kWidth, cells + (r + 1) * kWidth, shown_.begin() + r * kWidth);
    }
    clearFill();
    // A cursor on a row the terminal leaves out cannot be shown.
    const bool cursorShown = cursorRow - 1 >= firstShownRow() && cursorRow - 1 <= lastShownRow();
    if (cursorVisible && cursorShown) {
        moveCursor(out, originY_ + cursorRow - 1, originX_ + cursorCol - 1);
        if (cursorVisible_ != 1) out += codes_.cursorShow;
        cursorVisible_ = 1;
    } else {
        if (cursorVisible_ != 0) out += codes_.cursorHide;
        cursorVisible_ = 0;
    }
}

std::string ScreenPainter::release(bool cursorVisible) {
    std::string out;
    if (marginModeOn_) out += codes_.marginsOff;
    marginModeOn_ = false;
    if (!state_.styleKnown || state_.style != CellStyle{}) out += resetFrom(state_);
    if (state_.lineDrawing || (!state_.styleKnown && !resetEndsLineDrawing_))
        out += codes_.lineDrawingOff;
    if (cursorVisible && cursorVisible_ != 1) out += codes_.cursorShow;
    if (!cursorVisible && cursorVisible_ != 0) out += codes_.cursorHide;
    forget();
    return out;
}

}  // namespace vellor
