// Moving rows in the terminal instead of drawing them again: a window that scrolled, found by
// searching the screen or told by the screen layer.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/cell_compare.h"
#include "platform/screen_painter.h"

namespace vellor {

namespace {

// Scrolling costs some thirty bytes and the attributes; it must save more cells than that.
constexpr int kLeastScrollGain = 48;
constexpr int kLongestScroll = 4;
// Scrolls that reuse the blank chosen for the same rectangle before it is weighed again.
constexpr int kBlankChoiceUses = 16;

}  // namespace

bool ScreenPainter::canScroll() const {
    return codes_.scrollRegion && codes_.moveTo &&
           ((codes_.scrollUp && codes_.scrollDown) ||
            (!codes_.scrollForward.empty() && !codes_.scrollBackward.empty()));
}

// Finds the rows whose cells moved up or down together (a scrolled window) and moves them in
// the terminal, so that only what differs afterwards is drawn.
bool ScreenPainter::scrollIfWorthIt(std::string& out, const CellWord* cells) {
    if (!shownValid_ || !canScroll()) return false;
    auto same = [&](int wantRow, int shownRow) {
        const CellWord* want = cells + wantRow * kWidth;
        const CellWord* had = shown_.data() + shownRow * kWidth;
        return static_cast<int>(countEqualCells(want, had, kWidth));
    };
    std::array<int, kHeight> stay{};
    // No scroll gains more on a row than the cells it has wrong: with few wrong, none is worth it.
    int wrong = 0;
    // Only rows the terminal shows take part: in a short terminal one is left out.
    const int vlo = firstShownRow();
    const int vhi = lastShownRow();
    for (int r = 0; r < kHeight; ++r) {
        stay[r] = r < vlo || r > vhi ? kWidth : rowMarked_[r] ? 0 : same(r, r);
        wrong += kWidth - stay[r];
    }
    if (wrong < kLeastScrollGain) return false;
    // Scrolling rows first..last + shift to first..last keeps the cells that match there, and
    // loses what the rows it leaves blank had right.
    std::array<int, kHeight + 1> kept{};  // kept[r]: cells right in rows 0..r-1
    for (int r = 0; r < kHeight; ++r) kept[r + 1] = kept[r] + stay[r];
    // The best gain of all shifts, and of its ranges the one that starts and then ends first.
    int bestGain = 0, bestShift = 0, bestFirst = 0, bestLast = 0;
    for (int shift = -kLongestScroll; shift <= kLongestScroll; ++shift) {
        if (shift == 0) continue;
        std::array<int, kHeight + 1> sum{};  // sum[r + 1]: gains of rows 0..r
        for (int r = 0; r < kHeight; ++r) {
            int from = r + shift;
            int moved = from >= vlo && from <= vhi && !rowMarked_[from] ? same(r, from) : 0;
            sum[r + 1] = sum[r] + moved - stay[r];
        }
        int lo = std::max(vlo, vlo - shift);
        int hi = std::min(vhi, vhi - shift);
        // gain(first, last) = sum[last + 1] - sum[first] - the cells right in the rows the
        // scroll leaves: below last going up, above first going down. So for each last the
        // best first is the one with the least sum[first] (+ what it leaves above).
        int least = 0, leastFirst = -1;
        int gainHere = 0, firstHere = -1, lastHere = -1;
        for (int last = lo; last <= hi; ++last) {
            int startCost = sum[last] + (shift < 0 ? kept[last] - kept[last + shift] : 0);
            if (leastFirst < 0 || startCost < least) {
                least = startCost;
                leastFirst = last;
            }
            int gain =
                sum[last + 1] - (shift > 0 ? kept[last + shift + 1] - kept[last + 1] : 0) - least;
            if (firstHere < 0 || gain > gainHere || (gain == gainHere && leastFirst < firstHere)) {
                gainHere = gain;
                firstHere = leastFirst;
                lastHere = last;
            }
        }
        if (firstHere >= 0 && gainHere > bestGain) {
            bestGain = gainHere;
            bestShift = shift;
            bestFirst = firstHere;
            bestLast = lastHere;
        }
    }
    if (bestGain < kLeastScrollGain) return false;
    // The region holds the rows that move and those they leave.
    int top = bestShift > 0 ? bestFirst : bestFirst + bestShift;
    int bottom = bestShift > 0 ? bestLast + bestShift : bestLast;
    scrollRect(out, cells, top, bottom, 0, kWidth - 1, bestShift);
    return true;
}

size_t ScreenPainter::blankKinds(const CellWord* cells, int top, int bottom, int left, int right,
                                 int shift, BlankKinds& seen) const {
    const int first = shift > 0 ? bottom - shift + 1 : top;
    const int last = shift > 0 ? bottom : top - shift - 1;
    size_t kinds = 0;
    for (int r = first; r <= last; ++r) {
        for (int c = left; c <= right; ++c) {
            const CellWord cell = cells[r * kWidth + c];
            size_t k = 0;
            while (k < kinds && seen[k].first != cell) ++k;
            if (k < kinds) {
                ++seen[k].second;
            } else if (kinds < seen.size() && erases(cell)) {
                seen[kinds++] = {cell, 1};
            }
        }
    }
    return kinds;
}

bool ScreenPainter::blankFor(const CellWord* cells, int top, int bottom, int left, int right,
                             int shift, CellWord& blank) const {
    // The blank the new rows hold most of.
    BlankKinds seen{};
    const size_t kinds = blankKinds(cells, top, bottom, left, right, shift, seen);
    if (kinds == 0) return false;
    size_t best = 0;
    for (size_t k = 1; k < kinds; ++k)
        if (seen[k].second > seen[best].second) best = k;
    blank = seen[best].first;
    return true;
}

bool ScreenPainter::cheapestBlank(const CellWord* cells, int top, int bottom, int left, int right,
                                  int shift, CellWord& blank) {
    // What the new rows cost to draw after arriving in each blank they hold, and setting its
    // colour before the scroll: the most common blank is not always the cheapest (a window's
    // text colour makes the frame and the shadow beside it cost more than they save).
    const int first = shift > 0 ? bottom - shift + 1 : top;
    const int last = shift > 0 ? bottom : top - shift - 1;
    // Drawing the rows dry costs more than the rest of the scroll: a window scrolling line by
    // line asks the same question many times, so the answer is kept for a while (where the
    // new rows hold that blank too).
    BlankChoice asked{top, bottom, left, right, shift, 0, 0};
    if (blankChoice_.sameQuestion(asked) && blankChoice_.uses < kBlankChoiceUses) {
        for (int r = first; r <= last; ++r) {
            const CellWord* row = cells + r * kWidth;
            if (std::find(row + left, row + right + 1, blankChoice_.choice) != row + right + 1) {
                ++blankChoice_.uses;
                blank = blankChoice_.choice;
                return true;
            }
        }
    }
    BlankKinds seen{};
    const size_t kinds = blankKinds(cells, top, bottom, left, right, shift, seen);
    if (kinds == 0) return false;
    if (kinds == 1) {
        blank = seen[0].first;
        return true;
    }
    const size_t width = static_cast<size_t>(right - left + 1);
    std::vector<CellWord>& keepShown = blankShown_;
    std::vector<RowFill>& keepFill = blankFill_;
    keepShown.clear();
    keepFill.clear();
    for (int r = first; r <= last; ++r) {
        keepShown.insert(keepShown.end(), shown_.begin() + r * kWidth + left,
                         shown_.begin() + r * kWidth + right + 1);
        keepFill.insert(keepFill.end(), fill_.begin() + r * kWidth + left,
                        fill_.begin() + r * kWidth + right + 1);
    }
    size_t bestCost = SIZE_MAX;
    for (size_t k = 0; k < kinds; ++k) {
        const CellWord b = seen[k].first;
        State after;
        size_t cost = transition(state_, wantedStyle(state_, b), after).size();
        if (after.lineDrawing) cost += codes_.lineDrawingOff.size();
        for (int r = first; r <= last; ++r) {
            std::fill(shown_.begin() + r * kWidth + left, shown_.begin() + r * kWidth + right + 1,
                      b);
            std::fill(fill_.begin() + r * kWidth + left, fill_.begin() + r * kWidth + right + 1,
                      RowFill::AsShown);
        }
        const State before = state_;
        const bool known = cursorKnown_;
        state_ = after;
        state_.lineDrawing = false;
        cursorKnown_ = false;
        cost += rowsCost(cells, first, last);
        state_ = before;
        cursorKnown_ = known;
        if (cost < bestCost) {
            bestCost = cost;
            blank = b;
        }
    }
    asked.choice = blank;
    blankChoice_ = asked;
    size_t i = 0;
    for (int r = first; r <= last; ++r, i += width) {
        std::copy(keepShown.begin() + static_cast<std::ptrdiff_t>(i),
                  keepShown.begin() + static_cast<std::ptrdiff_t>(i + width),
                  shown_.begin() + r * kWidth + left);
        std::copy(keepFill.begin() + static_cast<std::ptrdiff_t>(i),
                  keepFill.begin() + static_cast<std::ptrdiff_t>(i + width),
                  fill_.begin() + r * kWidth + left);
    }
    return true;
}

int ScreenPainter::scrollGain(const CellWord* cells, int top, int bottom, int left, int right,
                              int shift, CellWord blank) const {
    int gain = 0;
    const size_t width = static_cast<size_t>(right - left + 1);
    for (int r = top; r <= bottom; ++r) {
        const CellWord* want = cells + r * kWidth + left;
        const int from = r + shift;
        const bool vacated = from < top || from > bottom;
        if (!rowMarked_[r]) {
            const CellWord* had = shown_.data() + r * kWidth + left;
            gain -= static_cast<int>(countEqualCells(want, had, width));
        }
        if (vacated) {
            for (size_t c = 0; c < width; ++c) gain += want[c] == blank;
        } else if (!rowMarked_[from]) {
            const CellWord* had = shown_.data() + from * kWidth + left;
            gain += static_cast<int>(countEqualCells(want, had, width));
        }
    }
    return gain;
}

// Most of the rows are right once moved and more of them than are right where they are: the
// common told move (a window scrolled and not drawn over), judged a row at a time instead of
// by counting cells.
bool ScreenPainter::plainlyMoved(const CellWord* cells, int top, int bottom, int left, int right,
                                 int shift) const {
    const size_t bytes = static_cast<size_t>(right - left + 1) * sizeof(CellWord);
    int moved = 0, stay = 0, rows = 0;
    for (int r = top; r <= bottom; ++r) {
        const int from = r + shift;
        if (from < top || from > bottom) continue;
        ++rows;
        const CellWord* want = cells + r * kWidth + left;
        if (!rowMarked_[from] &&
            std::memcmp(want, shown_.data() + from * kWidth + left, bytes) == 0)
            ++moved;
        if (!rowMarked_[r] && std::memcmp(want, shown_.data() + r * kWidth + left, bytes) == 0)
            ++stay;
    }
    return moved * 2 >= rows && moved > stay + 1;
}

void ScreenPainter::applyMove(std::string& out, const CellWord* cells, const ScreenMove& move) {
    if (!shownValid_ || !canScroll() || move.shift == 0) return;
    // Only rows the terminal shows: in a short terminal one is left out.
    const int top = std::max(move.top - 1, firstShownRow());
    const int bottom = std::min(move.bottom - 1, lastShownRow());
    if (std::abs(move.shift) > bottom - top) return;
    int left = std::max(move.left - 1, 0);
    int right = std::min(move.right - 1, kWidth - 1);
    if (left > right) return;
    // Without margins the terminal scrolls whole rows.
    if (!usesMargins()) {
        left = 0;
        right = kWidth - 1;
    }
    if (!plainlyMoved(cells, top, bottom, left, right, move.shift)) {
        CellWord blank = 0;
        bool haveBlank = cheapestBlank(cells, top, bottom, left, right, move.shift, blank);
        if (!haveBlank) blank = static_cast<CellWord>(~cells[top * kWidth + left]);
        if (scrollGain(cells, top, bottom, left, right, move.shift, blank) < kLeastScrollGain)
            return;
    }
    scrollRect(out, cells, top, bottom, left, right, move.shift);
}

void ScreenPainter::scrollRect(std::string& out, const CellWord* cells, int top, int bottom,
                               int left, int right, int shift) {
    const bool rect = left > 0 || right < kWidth - 1;
    // The rows left come in blank in the background in force. Where the terminal is wider than
    // the screen and whole rows scroll, their ends beside it must stay blank in the normal
    // colours; on a monochrome screen normal blanks need no drawing; where moving in modes is
    // not safe the cursor is moved below. Elsewhere, where the terminal erases in colour, the
    // colour of a blank the new rows hold makes them arrive right.
    const bool normal =
        (!rect && termCols_ > kWidth) || codes_.moveResetsModes || palette_ == Palette::Mono;
    CellWord blank = 0;
    const bool coloured = !normal && codes_.backColorErase &&
                          cheapestBlank(cells, top, bottom, left, right, shift, blank) &&
                          !showsNormalBlank(blank);
    if (coloured) {
        State after;
        out += transition(state_, wantedStyle(state_, blank), after);
        state_ = after;
        if (state_.lineDrawing) {
            out += codes_.lineDrawingOff;
            state_.lineDrawing = false;
        }
    } else if (normal) {
        if (!state_.styleKnown || state_.style != CellStyle{}) {
            out += resetFrom(state_);
            if (resetEndsLineDrawing_) state_.lineDrawing = false;
        }
        if (state_.lineDrawing) out += codes_.lineDrawingOff;
        state_ = State{true, CellStyle{}, false};
    }
    const RowFill fill = state_.styleKnown && state_.style == CellStyle{} && !state_.lineDrawing
                             ? RowFill::NormalBlank
                             : RowFill::Unknown;
    const int t = originY_ + top;
    const int b = originY_ + bottom;
    if (rect && !marginModeOn_) {
        out += codes_.marginsOn;
        marginModeOn_ = true;
    }
    out += scrollRegions_.get(static_cast<size_t>(t) * 1024 + static_cast<size_t>(b),
                              [&] { return codes_.scrollRegion(t, b); });
    // SU and SD move the rows inside the margins wherever the cursor is (unlike IL, DL and a
    // line feed, which need it inside), so setting the margins, which homes it, is all.
    if (rect) out += codes_.leftRightMargins(originX_ + left, originX_ + right);
    const int n = std::abs(shift);
    if (shift > 0 && codes_.scrollUp) {
        out +=
            scrollCounts_.get(static_cast<size_t>(n) * 2 + 1, [&] { return codes_.scrollUp(n); });
    } else if (shift < 0 && codes_.scrollDown) {
        out += scrollCounts_.get(static_cast<size_t>(n) * 2, [&] { return codes_.scrollDown(n); });
    } else {
        out += moveToCode(shift > 0 ? b : t, rect ? originX_ + left : 0);
        const std::string& one = shift > 0 ? codes_.scrollForward : codes_.scrollBackward;
        for (int i = 0; i < n; ++i) out += one;
    }
    if (rect) {
        if (codes_.wholeMargins.empty()) {
            out += codes_.marginsOff;
            marginModeOn_ = false;
        } else {
            out += codes_.wholeMargins;
        }
    }
    if (codes_.wholeRegion.empty()) {
        const int last = termRows_ - 1;
        out += scrollRegions_.get(static_cast<size_t>(last),
                                  [&] { return codes_.scrollRegion(0, last); });
    } else {
        out += codes_.wholeRegion;
    }
    cursorKnown_ = false;

    // What the terminal shows now.
    auto moveRow = [&](int to, int from) {
        std::copy(shown_.begin() + from * kWidth + left, shown_.begin() + from * kWidth + right + 1,
                  shown_.begin() + to * kWidth + left);
        std::copy(fill_.begin() + from * kWidth + left, fill_.begin() + from * kWidth + right + 1,
                  fill_.begin() + to * kWidth + left);
        rowMarked_[to] = rowMarked_[to] || rowMarked_[from];
    };
    auto vacate = [&](int r) {
        for (int c = left; c <= right; ++c) {
            if (coloured) {
                shown_[r * kWidth + c] = blank;
                fill_[r * kWidth + c] = RowFill::AsShown;
            } else {
                fill_[r * kWidth + c] = fill;
                rowMarked_[r] = true;
            }
        }
    };
    if (shift > 0) {
        for (int r = top; r + shift <= bottom; ++r) moveRow(r, r + shift);
        for (int r = bottom - shift + 1; r <= bottom; ++r) vacate(r);
    } else {
        for (int r = bottom; r + shift >= top; --r) moveRow(r, r + shift);
        for (int r = top; r < top - shift; ++r) vacate(r);
    }
}

}  // namespace vellor
