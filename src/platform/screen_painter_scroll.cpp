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

void ScreenPainter::applyMove(std::string& out, const CellWord* cells, const ScreenMove& move,
                              bool last) {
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
    const ScrollBlank how = scrollBlank(cells, top, bottom, left, right, move.shift);
    // Whole rows carry the frame beside the text, whose corner row (a scroll bar's arrow)
    // often costs more to draw again than the line of text that moves past it.
    int from = top, to = bottom;
    if (left == 0 && right == kWidth - 1 && bottom - top > std::abs(move.shift)) {
        askFarRow(top, bottom, move.shift, how);
        if (last) {
            // The two ways differ only in the far row and those beside it: the region is
            // settled when the drawing reaches them, where both are drawn from the state then
            // in force and the cheaper drawing is the one sent.
            scrollRectWith(out, top, bottom, left, right, move.shift, how);
            farRow_.regionAt = regionAt_;
            farRow_.regionEnd = regionEnd_;
            farRow_.open = true;
            return;
        }
        if (cheaperKeepingFarRow(cells)) {
            if (move.shift > 0) {
                --to;
            } else {
                ++from;
            }
        }
    }
    scrollRectWith(out, from, to, left, right, move.shift, how);
}

const std::string& ScreenPainter::scrollRegionCode(int top, int bottom) {
    return scrollRegions_.get(static_cast<size_t>(top) * 1024 + static_cast<size_t>(bottom),
                              [&] { return codes_.scrollRegion(top, bottom); });
}

ScreenPainter::ScrollBlank ScreenPainter::scrollBlank(const CellWord* cells, int top, int bottom,
                                                      int left, int right, int shift) {
    const bool rect = left > 0 || right < kWidth - 1;
    // The rows left come in blank in the background in force. Where the terminal is wider than
    // the screen and whole rows scroll, their ends beside it must stay blank in the normal
    // colours; on a monochrome screen normal blanks need no drawing; where moving in modes is
    // not safe the cursor is moved below. Elsewhere, where the terminal erases in colour, the
    // colour of a blank the new rows hold makes them arrive right.
    ScrollBlank how;
    how.normal =
        (!rect && termCols_ > kWidth) || codes_.moveResetsModes || palette_ == Palette::Mono;
    how.coloured = !how.normal && codes_.backColorErase &&
                   cheapestBlank(cells, top, bottom, left, right, shift, how.blank) &&
                   !showsNormalBlank(how.blank);
    const bool normalInForce =
        how.normal || (state_.styleKnown && state_.style == CellStyle{} && !state_.lineDrawing);
    how.fill = how.coloured    ? RowFill::AsShown
               : normalInForce ? RowFill::NormalBlank
                               : RowFill::Unknown;
    return how;
}

void ScreenPainter::vacateRow(int r, int left, int right, const ScrollBlank& how) {
    const auto from = static_cast<std::ptrdiff_t>(r * kWidth + left);
    const auto to = static_cast<std::ptrdiff_t>(r * kWidth + right + 1);
    if (how.coloured) {
        std::fill(shown_.begin() + from, shown_.begin() + to, how.blank);
        std::fill(fill_.begin() + from, fill_.begin() + to, RowFill::AsShown);
    } else {
        std::fill(fill_.begin() + from, fill_.begin() + to, how.fill);
        rowMarked_[r] = rowMarked_[r] || left <= right;
    }
}

void ScreenPainter::askFarRow(int top, int bottom, int shift, const ScrollBlank& how) {
    const int n = std::abs(shift);
    FarRowQuestion& q = farRow_;
    q.top = top;
    q.bottom = bottom;
    q.shift = shift;
    // Only the far row and the n rows beside it differ between the two.
    q.first = shift > 0 ? bottom - n : top;
    q.last = shift > 0 ? bottom : top + n;
    q.how = how;
    q.marked = rowMarked_;
    farRowsShown_.assign(shown_.begin() + q.first * kWidth, shown_.begin() + (q.last + 1) * kWidth);
    farRowsFill_.assign(fill_.begin() + q.first * kWidth, fill_.begin() + (q.last + 1) * kWidth);
}

const std::string& ScreenPainter::farRowScroll(bool keep) {
    const FarRowQuestion& q = farRow_;
    std::string& codes = keep ? farKeepScroll_ : farWholeScroll_;
    codes.clear();
    appendRegionScroll(codes, keep && q.shift < 0 ? q.top + 1 : q.top,
                       keep && q.shift > 0 ? q.bottom - 1 : q.bottom, 0, kWidth - 1, q.shift);
    return codes;
}

void ScreenPainter::showFarRows(bool keep) {
    const FarRowQuestion& q = farRow_;
    const int lo = keep && q.shift < 0 ? q.top + 1 : q.top;
    const int hi = keep && q.shift > 0 ? q.bottom - 1 : q.bottom;
    for (int r = q.first; r <= q.last; ++r) {
        const auto saved = static_cast<std::ptrdiff_t>((r - q.first) * kWidth);
        int from = r;
        if (r >= lo && r <= hi) from = r + q.shift;
        rowMarked_[r] = q.marked[r];
        if (from < lo || from > hi) {
            if (r >= lo && r <= hi) {
                std::copy(farRowsShown_.begin() + saved, farRowsShown_.begin() + saved + kWidth,
                          shown_.begin() + r * kWidth);
                std::copy(farRowsFill_.begin() + saved, farRowsFill_.begin() + saved + kWidth,
                          fill_.begin() + r * kWidth);
                vacateRow(r, 0, kWidth - 1, q.how);
                continue;
            }
            from = r;  // the kept row
        }
        const auto source = static_cast<std::ptrdiff_t>((from - q.first) * kWidth);
        std::copy(farRowsShown_.begin() + source, farRowsShown_.begin() + source + kWidth,
                  shown_.begin() + r * kWidth);
        std::copy(farRowsFill_.begin() + source, farRowsFill_.begin() + source + kWidth,
                  fill_.begin() + r * kWidth);
        rowMarked_[r] = q.marked[r] || q.marked[from];
    }
}

bool ScreenPainter::cheaperKeepingFarRow(const CellWord* cells) {
    const FarRowQuestion& q = farRow_;
    const Pen before = pen();
    // The drawing starts where the scroll leaves it.
    State arrived = state_;
    if (q.how.coloured) {
        transition(state_, wantedStyle(state_, q.how.blank), arrived);
        arrived.lineDrawing = false;
    } else if (q.how.normal) {
        arrived = State{true, CellStyle{}, false};
    }
    auto cost = [&](bool keep) {
        showFarRows(keep);
        state_ = arrived;
        cursorKnown_ = false;
        return rowsCost(cells, q.first, q.last) + farRowScroll(keep).size();
    };
    const bool keep = cost(true) < cost(false);
    std::copy(farRowsShown_.begin(), farRowsShown_.end(), shown_.begin() + q.first * kWidth);
    std::copy(farRowsFill_.begin(), farRowsFill_.end(), fill_.begin() + q.first * kWidth);
    rowMarked_ = q.marked;
    setPen(before);
    return keep;
}

void ScreenPainter::settleFarRow(std::string& out, const CellWord* cells) {
    FarRowQuestion& q = farRow_;
    q.open = false;
    const Pen before = pen();
    // The whole region's way, as scrolled.
    showFarRows(false);
    costOut_.clear();
    for (int r = q.first; r <= q.last; ++r) drawRow(costOut_, cells, r);
    const size_t wholeCost = costOut_.size() + (q.regionEnd - q.regionAt);
    const Pen whole = pen();
    farWholeShown_.assign(shown_.begin() + q.first * kWidth,
                          shown_.begin() + (q.last + 1) * kWidth);
    // Keeping the far row, given up once it costs as much.
    setPen(before);
    showFarRows(true);
    farKeepOut_.clear();
    const size_t keepScroll = farRowScroll(true).size();
    bool keep = true;
    for (int r = q.first; keep && r <= q.last; ++r) {
        drawRow(farKeepOut_, cells, r);
        keep = farKeepOut_.size() + keepScroll < wholeCost;
    }
    if (keep) {
        // The scroll sent already is the whole region's: the kept row leaves it.
        out.replace(q.regionAt, q.regionEnd - q.regionAt, farKeepScroll_);
        out += farKeepOut_;
        return;
    }
    showFarRows(false);
    std::copy(farWholeShown_.begin(), farWholeShown_.end(), shown_.begin() + q.first * kWidth);
    setPen(whole);
    out += costOut_;
}

void ScreenPainter::scrollRect(std::string& out, const CellWord* cells, int top, int bottom,
                               int left, int right, int shift) {
    scrollRectWith(out, top, bottom, left, right, shift,
                   scrollBlank(cells, top, bottom, left, right, shift));
}

void ScreenPainter::appendRegionScroll(std::string& out, int top, int bottom, int left, int right,
                                       int shift) {
    const bool rect = left > 0 || right < kWidth - 1;
    const int t = originY_ + top;
    const int b = originY_ + bottom;
    out += scrollRegionCode(t, b);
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
}

void ScreenPainter::scrollRectWith(std::string& out, int top, int bottom, int left, int right,
                                   int shift, const ScrollBlank& how) {
    const bool rect = left > 0 || right < kWidth - 1;
    if (how.coloured) {
        State after;
        out += transition(state_, wantedStyle(state_, how.blank), after);
        state_ = after;
        if (state_.lineDrawing) {
            out += codes_.lineDrawingOff;
            state_.lineDrawing = false;
        }
    } else if (how.normal) {
        if (!state_.styleKnown || state_.style != CellStyle{}) {
            out += resetFrom(state_);
            if (resetEndsLineDrawing_) state_.lineDrawing = false;
        }
        if (state_.lineDrawing) out += codes_.lineDrawingOff;
        state_ = State{true, CellStyle{}, false};
    }
    if (rect && !marginModeOn_) {
        out += codes_.marginsOn;
        marginModeOn_ = true;
    }
    regionAt_ = out.size();
    appendRegionScroll(out, top, bottom, left, right, shift);
    regionEnd_ = out.size();
    if (rect) {
        if (codes_.wholeMargins.empty()) {
            out += codes_.marginsOff;
            marginModeOn_ = false;
        } else {
            out += codes_.wholeMargins;
        }
    }
    if (codes_.wholeRegion.empty()) {
        out += scrollRegionCode(0, termRows_ - 1);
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
    if (!rect) {
        // Whole rows are one block of cells: moved at once.
        const int from = shift > 0 ? top + shift : top;
        const int to = shift > 0 ? top : top - shift;
        const auto cells = static_cast<size_t>((bottom - top + 1 - std::abs(shift)) * kWidth);
        std::memmove(shown_.data() + to * kWidth, shown_.data() + from * kWidth,
                     cells * sizeof(CellWord));
        std::memmove(fill_.data() + to * kWidth, fill_.data() + from * kWidth,
                     cells * sizeof(RowFill));
        if (shift > 0) {
            for (int r = top; r + shift <= bottom; ++r)
                rowMarked_[r] = rowMarked_[r] || rowMarked_[r + shift];
        } else {
            for (int r = bottom; r + shift >= top; --r)
                rowMarked_[r] = rowMarked_[r] || rowMarked_[r + shift];
        }
    }
    if (shift > 0) {
        if (rect)
            for (int r = top; r + shift <= bottom; ++r) moveRow(r, r + shift);
        for (int r = bottom - shift + 1; r <= bottom; ++r) vacateRow(r, left, right, how);
    } else {
        if (rect)
            for (int r = bottom; r + shift >= top; --r) moveRow(r, r + shift);
        for (int r = top; r < top - shift; ++r) vacateRow(r, left, right, how);
    }
}

}  // namespace vellor
