#include "platform/screen_painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vellor {

namespace {

// Writing over unchanged cells is weighed against moving only across short gaps.
constexpr int kLongestGapToWrite = 16;
// Scrolling costs some thirty bytes and the attributes; it must save more cells than that.
constexpr int kLeastScrollGain = 48;
constexpr int kLongestScroll = 4;

const std::string kBlank = " ";

// The parameters of a single SGR sequence that makes up all of s[from..], or false.
bool sgrParameters(const std::string& s, size_t from, std::string& params) {
    if (s.size() < from + 3 || s[from] != '\x1b' || s[from + 1] != '[' || s.back() != 'm')
        return false;
    for (size_t i = from + 2; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return false;
    }
    params = s.substr(from + 2, s.size() - from - 3);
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
    std::string added;
    size_t start = out.rfind("\x1b[");
    std::string had;
    if (start != std::string::npos && sgrParameters(code, 0, added) &&
        sgrParameters(out, start, had)) {
        out.resize(start);
        out += "\x1b[";
        out += had.empty() ? "0" : had;
        out += ';';
        out += added.empty() ? "0" : added;
        out += 'm';
        return;
    }
    out += code;
}

void ScreenPainter::configure(TerminalCodes codes, Palette palette, bool utf8) {
    codes_ = std::move(codes);
    palette_ = palette;
    resetEndsLineDrawing_ = !codes_.lineDrawingOff.empty() &&
                            codes_.reset.find(codes_.lineDrawingOff) != std::string::npos;
    bool canDraw = !codes_.lineDrawingOn.empty() && !codes_.lineDrawingOff.empty();
    for (int i = 0; i < 256; ++i) {
        auto ch = static_cast<uint8_t>(i);
        looks_[ch] = cellLookFor(ch, palette);
        CellGlyph g = glyphFor(ch, utf8);
        plainText_[ch] = g.text;
        drawingText_[ch].clear();
        if (canDraw && g.lineDrawing) {
            char shown = codes_.lineDrawing[static_cast<unsigned char>(g.lineDrawing)];
            if (shown) drawingText_[ch] = std::string(1, shown);
        }
    }
    shownValid_ = false;
    forget();
}

void ScreenPainter::place(int termRows, int termCols, int originX, int originY) {
    termRows_ = termRows;
    termCols_ = termCols;
    originX_ = originX;
    originY_ = originY;
    shownValid_ = false;
    rowFill_.fill(RowFill::AsShown);
    forget();
}

void ScreenPainter::forget() {
    state_ = State{};
    cursorKnown_ = false;
    cursorVisible_ = -1;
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

// The codes from one state to a style. Attributes can only be switched off all together,
// by the reset; colours change one at a time.
std::string ScreenPainter::transition(const State& from, const CellStyle& to, State& after) const {
    after = from;
    std::string out;
    const CellStyle& had = from.style;
    bool mustReset = !from.styleKnown || (had.bold && !to.bold) || (had.blink && !to.blink) ||
                     (had.reverse && !to.reverse) || (had.underline && !to.underline) ||
                     (had.fg >= 0 && to.fg < 0) || (had.bg >= 0 && to.bg < 0);
    CellStyle base = had;
    if (mustReset) {
        out = codes_.reset;
        base = CellStyle{};
        if (resetEndsLineDrawing_) after.lineDrawing = false;
    }
    if (to.bold && !base.bold) appendAttributeCode(out, codes_.bold);
    if (to.blink && !base.blink) appendAttributeCode(out, codes_.blink);
    if (to.reverse && !base.reverse) appendAttributeCode(out, codes_.reverse);
    if (to.underline && !base.underline) appendAttributeCode(out, codes_.underline);
    if (to.fg >= 0 && to.fg != base.fg && codes_.foreground)
        appendAttributeCode(out, codes_.foreground(to.fg));
    if (to.bg >= 0 && to.bg != base.bg && codes_.background)
        appendAttributeCode(out, codes_.background(to.bg));
    after.styleKnown = true;
    after.style = to;
    return out;
}

size_t ScreenPainter::cellCost(const State& from, CellWord cell, State& after) const {
    bool drawing = false;
    const std::string& text = textOf(cell, drawing);
    size_t cost = transition(from, styleOf(cell), after).size() + text.size();
    if (drawing != after.lineDrawing) {
        cost += drawing ? codes_.lineDrawingOn.size() : codes_.lineDrawingOff.size();
        after.lineDrawing = drawing;
    }
    return cost;
}

std::string ScreenPainter::cheapestMove(int row, int col) const {
    std::string best = codes_.moveTo ? codes_.moveTo(row, col) : std::string();
    if (cursorKnown_ && cursorCol_ == col && codes_.moveToRow) {
        std::string s = codes_.moveToRow(row);
        if (!s.empty() && s.size() < best.size()) best = std::move(s);
    }
    if (cursorKnown_ && cursorRow_ == row) {
        if (codes_.moveToColumn) {
            std::string s = codes_.moveToColumn(col);
            if (!s.empty() && s.size() < best.size()) best = std::move(s);
        }
        if (col > cursorCol_ && codes_.moveRight) {
            std::string s = codes_.moveRight(col - cursorCol_);
            if (!s.empty() && s.size() < best.size()) best = std::move(s);
        }
    }
    return best;
}

void ScreenPainter::moveCursor(std::string& out, int row, int col) {
    if (cursorKnown_ && cursorRow_ == row && cursorCol_ == col) return;
    if (codes_.moveResetsModes && state_.styleKnown &&
        (state_.style.bold || state_.style.blink || state_.style.reverse ||
         state_.style.underline)) {
        out += codes_.reset;
        state_.style = CellStyle{};
        if (resetEndsLineDrawing_) state_.lineDrawing = false;
    }
    out += cheapestMove(row, col);
    cursorKnown_ = true;
    cursorRow_ = row;
    cursorCol_ = col;
}

void ScreenPainter::putCell(std::string& out, int row, int col, CellWord cell) {
    if (codes_.lastCellScrolls && row == termRows_ - 1 && col == termCols_ - 1) return;
    moveCursor(out, row, col);
    bool drawing = false;
    const std::string& text = textOf(cell, drawing);
    State after;
    out += transition(state_, styleOf(cell), after);
    state_ = after;
    if (drawing != state_.lineDrawing) {
        out += drawing ? codes_.lineDrawingOn : codes_.lineDrawingOff;
        state_.lineDrawing = drawing;
    }
    out += text;
    cursorCol_ = col + 1;
    // At the right edge the terminal's idea of the cursor differs between kinds: move anew.
    if (cursorCol_ >= termCols_) cursorKnown_ = false;
}

// Finds the rows whose cells moved up or down together (a scrolled window) and moves them in
// the terminal, so that only what differs afterwards is drawn.
bool ScreenPainter::scrollIfWorthIt(std::string& out, const CellWord* cells) {
    if (!shownValid_ || !codes_.scrollRegion || codes_.scrollForward.empty() ||
        codes_.scrollBackward.empty() || !codes_.moveTo)
        return false;
    auto same = [&](int wantRow, int shownRow) {
        int n = 0;
        for (int c = 0; c < kWidth; ++c)
            n += cells[wantRow * kWidth + c] == shown_[shownRow * kWidth + c];
        return n;
    };
    std::array<int, kHeight> stay{};
    for (int r = 0; r < kHeight; ++r) stay[r] = rowFill_[r] != RowFill::AsShown ? 0 : same(r, r);
    // Scrolling rows first..last + shift to first..last keeps the cells that match there, and
    // loses what the rows it leaves blank had right.
    int bestGain = 0, bestShift = 0, bestFirst = 0, bestLast = 0;
    for (int shift = -kLongestScroll; shift <= kLongestScroll; ++shift) {
        if (shift == 0) continue;
        std::array<int, kHeight + 1> sum{};  // sum[r + 1]: gains of rows 0..r
        for (int r = 0; r < kHeight; ++r) {
            int from = r + shift;
            int moved = from >= 0 && from < kHeight && rowFill_[from] == RowFill::AsShown
                            ? same(r, from)
                            : 0;
            sum[r + 1] = sum[r] + moved - stay[r];
        }
        int lo = std::max(0, -shift);
        int hi = std::min(kHeight - 1, kHeight - 1 - shift);
        for (int first = lo; first <= hi; ++first) {
            for (int last = first; last <= hi; ++last) {
                int gain = sum[last + 1] - sum[first];
                int leftFrom = shift > 0 ? last + 1 : first + shift;
                for (int k = 0; k < std::abs(shift); ++k) gain -= stay[leftFrom + k];
                if (gain > bestGain) {
                    bestGain = gain;
                    bestShift = shift;
                    bestFirst = first;
                    bestLast = last;
                }
            }
        }
    }
    if (bestGain < kLeastScrollGain) return false;
    // The region holds the rows that move and those they leave.
    int top = bestShift > 0 ? bestFirst : bestFirst + bestShift;
    int bottom = bestShift > 0 ? bestLast + bestShift : bestLast;
    // Rows come in blank in the background in force. Where the terminal is wider than the
    // screen, their ends beside it must stay blank in the normal colours, and on a monochrome
    // screen normal blanks need no drawing; otherwise the painter draws the whole row anyway.
    if (termCols_ > kWidth || codes_.moveResetsModes || palette_ == Palette::Mono) {
        if (!state_.styleKnown || state_.style != CellStyle{}) {
            out += codes_.reset;
            if (resetEndsLineDrawing_) state_.lineDrawing = false;
        }
        if (state_.lineDrawing) out += codes_.lineDrawingOff;
        state_ = State{true, CellStyle{}, false};
    }
    const RowFill fill = state_.styleKnown && state_.style == CellStyle{} && !state_.lineDrawing
                             ? RowFill::NormalBlank
                             : RowFill::Unknown;
    out += codes_.scrollRegion(originY_ + top, originY_ + bottom);
    if (bestShift > 0) {
        out += codes_.moveTo(originY_ + bottom, 0);
        for (int i = 0; i < bestShift; ++i) out += codes_.scrollForward;
    } else {
        out += codes_.moveTo(originY_ + top, 0);
        for (int i = 0; i < -bestShift; ++i) out += codes_.scrollBackward;
    }
    out += codes_.scrollRegion(0, termRows_ - 1);
    cursorKnown_ = false;
    auto rowOf = [&](int r) { return shown_.begin() + r * kWidth; };
    if (bestShift > 0) {
        for (int r = top; r + bestShift <= bottom; ++r) {
            std::copy(rowOf(r + bestShift), rowOf(r + bestShift + 1), rowOf(r));
            rowFill_[r] = rowFill_[r + bestShift];
        }
        for (int r = bottom - bestShift + 1; r <= bottom; ++r) rowFill_[r] = fill;
    } else {
        for (int r = bottom; r + bestShift >= top; --r) {
            std::copy(rowOf(r + bestShift), rowOf(r + bestShift + 1), rowOf(r));
            rowFill_[r] = rowFill_[r + bestShift];
        }
        for (int r = top; r < top - bestShift; ++r) rowFill_[r] = fill;
    }
    return true;
}

bool ScreenPainter::showsNormalBlank(CellWord cell) const {
    bool drawing = false;
    return styleOf(cell) == CellStyle{} && textOf(cell, drawing) == " " && !drawing;
}

// Writes a run of equal cells with the terminal's repeat code where that is shorter; returns
// how many cells it wrote (0: none, write them one by one).
int ScreenPainter::putRun(std::string& out, int row, int col, const CellWord* cells, int count,
                          bool lastOnRow) {
    if (count < 2) return 0;
    bool drawing = false;
    const std::string& text = textOf(cells[0], drawing);
    if (drawing || text.size() != 1 || text[0] < 0x20 || text[0] > 0x7E) return 0;
    // Normal blanks that end the row's changes can be erased: the cursor moves on to another
    // row next anyway.
    std::string code;
    bool erase = false;
    if (lastOnRow && codes_.eraseChars && showsNormalBlank(cells[0])) {
        code = codes_.eraseChars(count);
        erase = !code.empty();
    }
    if (codes_.repeat &&
        !(codes_.lastCellScrolls && row == termRows_ - 1 && col + count >= termCols_)) {
        std::string repeated = codes_.repeat(text[0], count);
        if (!repeated.empty() && (code.empty() || repeated.size() < code.size())) {
            code = std::move(repeated);
            erase = false;
        }
    }
    if (code.empty() || code.size() >= static_cast<size_t>(count)) return 0;
    moveCursor(out, row, col);
    State after;
    out += transition(state_, styleOf(cells[0]), after);
    state_ = after;
    if (state_.lineDrawing) {
        out += codes_.lineDrawingOff;
        state_.lineDrawing = false;
    }
    out += code;
    cursorCol_ = erase ? col : col + count;
    if (cursorCol_ >= termCols_) cursorKnown_ = false;
    return count;
}

std::string ScreenPainter::paint(const CellWord* cells, int cursorCol, int cursorRow,
                                 bool cursorVisible) {
    std::string out;
    const size_t count = static_cast<size_t>(kWidth) * kHeight;
    if (shown_.size() != count) {
        shown_.assign(count, 0);
        shownValid_ = false;
    }
    scrollIfWorthIt(out, cells);
    auto changed = [&](int index) {
        if (!shownValid_) return true;
        switch (rowFill_[index / kWidth]) {
            case RowFill::NormalBlank:
                return !showsNormalBlank(cells[index]);
            case RowFill::Unknown:
                return true;
            default:
                return shown_[index] != cells[index];
        }
    };
    for (int r = 0; r < kHeight; ++r) {
        const int row = originY_ + r;
        const int base = r * kWidth;
        int c = 0;
        while (c < kWidth && !changed(base + c)) ++c;
        while (c < kWidth) {
            int run = 1;
            while (c + run < kWidth && cells[base + c + run] == cells[base + c]) ++run;
            int after = c + run;
            while (after < kWidth && !changed(base + after)) ++after;
            int wrote = putRun(out, row, originX_ + c, cells + base + c, run, after >= kWidth);
            if (wrote == 0) {
                putCell(out, row, originX_ + c, cells[base + c]);
                wrote = 1;
            }
            for (int i = 0; i < wrote; ++i) shown_[base + c + i] = cells[base + c + i];
            c += wrote - 1;
            int next = c + 1;
            while (next < kWidth && !changed(base + next)) ++next;
            if (next >= kWidth) break;
            int gap = next - c - 1;
            if (gap > 0 && gap <= kLongestGapToWrite && cursorKnown_) {
                // Write the unchanged cells over when that costs fewer bytes than moving.
                State s = state_;
                size_t over = 0;
                for (int g = c + 1; g < next; ++g) over += cellCost(s, cells[base + g], s);
                State ignored;
                over += cellCost(s, cells[base + next], ignored);
                size_t jump = cheapestMove(row, originX_ + next).size() +
                              cellCost(state_, cells[base + next], ignored);
                if (over <= jump) {
                    for (int g = c + 1; g < next; ++g)
                        putCell(out, row, originX_ + g, cells[base + g]);
                }
            }
            c = next;
        }
    }
    shownValid_ = true;
    for (int r = 0; r < kHeight; ++r) {
        // Blank rows' cells that were not drawn show as they should already.
        if (rowFill_[r] != RowFill::AsShown)
            std::copy(cells + r * kWidth, cells + (r + 1) * kWidth, shown_.begin() + r * kWidth);
    }
    rowFill_.fill(RowFill::AsShown);
    if (cursorVisible) {
        moveCursor(out, originY_ + cursorRow - 1, originX_ + cursorCol - 1);
        if (cursorVisible_ != 1) out += codes_.cursorShow;
        cursorVisible_ = 1;
    } else {
        if (cursorVisible_ != 0) out += codes_.cursorHide;
        cursorVisible_ = 0;
    }
    return out;
}

std::string ScreenPainter::release(bool cursorVisible) {
    std::string out;
    if (!state_.styleKnown || state_.style != CellStyle{}) out += codes_.reset;
    if (state_.lineDrawing || (!state_.styleKnown && !resetEndsLineDrawing_))
        out += codes_.lineDrawingOff;
    if (cursorVisible && cursorVisible_ != 1) out += codes_.cursorShow;
    if (!cursorVisible && cursorVisible_ != 0) out += codes_.cursorHide;
    forget();
    return out;
}

}  // namespace vellor
