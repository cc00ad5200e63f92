// The model. The terminal starts with the cells, cursor and attributes in force of the screen
// before. Optionally one scroll first: a whole-width row range a..b (DECSTBM, SU or SD by 1 to 4,
// DECSTBM reset; the whole screen needs no range), or on a terminal with margins any rectangle
// (DECSTBM and DECSLRM, SU/SD, both reset; mode 69 counted as already on). The rows it brings in
// are blank in the background in force, which may be set just before. Then every row with
// changed cells, top to bottom, left to right, by a dynamic programme over (column, attributes):
// write a character in UTF-8 (also over an unchanged cell), repeat it with REP, erase a blank run
// with ECH or the rest of the row with EL in the background in force, move the cursor with the
// shortest of CUP/CHA/VPA/CUF/CUB/CUU/CUD/CR/LF/BS/RI, change attributes with the shortest SGR from
// those in force (any style the screen after shows, or one of those with only the background
// changed, which is all a blank needs). Last the cursor's place (when it shows) and its visibility.
// Scrolls are screened by the bytes of the cells they leave to draw, and the best few run in full.
#include "screen_limit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace vellor::bench {

namespace {

constexpr long kInf = LONG_MAX / 4;
constexpr int kScreened = 4;

int digits(int n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// ESC [ n X, with n = 1 left out.
int csiCount(int n) {
    return n == 1 ? 3 : 3 + digits(n);
}

int colorParamLen(const CellColor& c, bool background) {
    switch (c.kind) {
        case CellColor::Default:
            return 2;
        case CellColor::Indexed:
            if (c.value < 8) return 2;
            if (c.value < 16) return background ? 3 : 2;
            return 5 + digits(static_cast<int>(c.value));
        case CellColor::Rgb:
            return 7 + digits(static_cast<int>(c.value >> 16)) +
                   digits(static_cast<int>((c.value >> 8) & 0xFF)) +
                   digits(static_cast<int>(c.value & 0xFF));
    }
    return 2;
}

// Joined length of a parameter list given the lengths of its parameters.
struct Params {
    int count = 0, len = 0;
    void add(int l) {
        len += l + (count ? 1 : 0);
        ++count;
    }
};

bool fits(const CellStyle& pen, const Cell& target) {
    if (looksBlank(target)) return pen.bg == target.style.bg && !pen.underline && !pen.reverse;
    return pen == target.style;
}

struct Scroll {
    bool any = false;
    int top = 0, bottom = 0, left = 0, right = 0;  // inclusive
    int shift = 0;                                 // > 0 up, < 0 down
    int codeBytes = 0;
};

int scrollCodeBytes(const Scroll& s, int rows, int cols, bool rect) {
    const int n = std::abs(s.shift);
    const int su = csiCount(n);
    if (!rect && s.top == 0 && s.bottom == rows - 1) return su;
    // ESC [ a ; b r with a default top or bottom left out.
    int region = 3 + (s.top == 0 ? 0 : digits(s.top + 1)) +
                 (s.bottom == rows - 1 ? 0 : 1 + digits(s.bottom + 1));
    int bytes = region + su + 3;
    if (rect)
        bytes += 3 + (s.left == 0 ? 0 : digits(s.left + 1)) +
                 (s.right == cols - 1 ? 0 : 1 + digits(s.right + 1)) + 3;
    return bytes;
}

class Painter {
  public:
    Painter(const ScreenCells& target, std::vector<CellStyle> pens, bool wideRepeat)
        : t_(target), pens_(std::move(pens)), wideRepeat_(wideRepeat) {
        const size_t n = pens_.size();
        sgr_.resize(n * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) sgr_[i * n + j] = styleBytes(pens_[i], pens_[j]);
    }

    size_t penIndex(const CellStyle& s) const {
        return static_cast<size_t>(std::find(pens_.begin(), pens_.end(), s) - pens_.begin());
    }

    // Bytes to draw `target` over `current` from the given cursor and pen.
    long paint(const ScreenCells& current, int row, int col, size_t pen) const {
        const int cols = t_.cols;
        const size_t np = pens_.size();
        const size_t width = static_cast<size_t>(cols + 1);
        std::vector<long> state(width * np, kInf);
        int lastRow = row;
        state[static_cast<size_t>(std::min(col, cols)) * np + pen] = 0;
        std::vector<char> dirty(static_cast<size_t>(cols));
        std::vector<long> entry(width * np), exitCost(width * np);
        for (int r = 0; r < t_.rows; ++r) {
            int first = -1;
            for (int c = 0; c < cols; ++c) {
                dirty[static_cast<size_t>(c)] =
                    !(visible(current.at(r, c)) == visible(t_.at(r, c)));
                if (dirty[static_cast<size_t>(c)] && first < 0) first = c;
            }
            if (first < 0) continue;
            std::fill(entry.begin(), entry.end(), kInf);
            for (int x = 0; x <= cols; ++x) {
                for (size_t p = 0; p < np; ++p) {
                    const long base = state[static_cast<size_t>(x) * np + p];
                    if (base >= kInf) continue;
                    for (int y = 0; y <= first; ++y) {
                        const long c = base + moveBytes(lastRow, x, r, y, cols);
                        long& e = entry[static_cast<size_t>(y) * np + p];
                        e = std::min(e, c);
                    }
                }
            }
            paintRow(r, dirty, entry, exitCost);
            state.swap(exitCost);
            lastRow = r;
        }
        long best = kInf;
        for (int x = 0; x <= cols; ++x) {
            for (size_t p = 0; p < np; ++p) {
                const long base = state[static_cast<size_t>(x) * np + p];
                if (base >= kInf) continue;
                const long move =
                    t_.cursorVisible ? moveBytes(lastRow, x, t_.cursorRow, t_.cursorCol, cols) : 0;
                best = std::min(best, base + move);
            }
        }
        return best;
    }

  private:
    // One row: entry costs by (column, pen) in, exit costs by (cursor column, pen) out.
    void paintRow(int r, const std::vector<char>& dirty, const std::vector<long>& entry,
                  std::vector<long>& out) const {
        const int cols = t_.cols;
        const size_t np = pens_.size();
        std::vector<long> dp = entry;
        std::fill(out.begin(), out.end(), kInf);
        // The next changed column at or after each column (cols when none).
        std::vector<int> next(static_cast<size_t>(cols + 1), cols);
        for (int c = cols - 1; c >= 0; --c)
            next[static_cast<size_t>(c)] =
                dirty[static_cast<size_t>(c)] ? c : next[static_cast<size_t>(c + 1)];
        // Blank runs of one background, and runs of one visible cell, from each column.
        auto cellAt = [&](int c) { return visible(t_.at(r, c)); };
        auto relax = [&](std::vector<long>& v, int x, size_t p, long cost) {
            long& d = v[static_cast<size_t>(x) * np + p];
            d = std::min(d, cost);
        };
        for (int x = 0; x <= cols; ++x) {
            for (size_t p = 0; p < np; ++p) {
                const long base = dp[static_cast<size_t>(x) * np + p];
                if (base >= kInf) continue;
                if (next[static_cast<size_t>(std::min(x, cols))] == cols) relax(out, x, p, base);
                if (x == cols) continue;
                const Cell target = cellAt(x);
                if (!dirty[static_cast<size_t>(x)]) {
                    const int d = next[static_cast<size_t>(x)];
                    if (d < cols) relax(dp, d, p, base + moveBytes(r, x, r, d, cols));
                }
                for (size_t q = 0; q < np; ++q) {
                    if (!fits(pens_[q], target)) continue;
                    const long written = base + sgr_[p * np + q] + utf8Length(target.ch);
                    relax(dp, x + 1, q, written);
                    // The same character again, repeated by the terminal (one of several bytes
                    // only where the terminal is known to repeat it).
                    const bool repeats = wideRepeat_ || utf8Length(target.ch) == 1;
                    for (int k = 1; repeats && x + k < cols; ++k) {
                        const Cell more = cellAt(x + k);
                        if (more.ch != target.ch || !fits(pens_[q], more)) break;
                        relax(dp, x + 1 + k, q, written + csiCount(k));
                    }
                }
                if (!looksBlank(target)) continue;
                for (size_t q = 0; q < np; ++q) {
                    if (!(pens_[q].bg == target.style.bg)) continue;
                    const long pen = base + sgr_[p * np + q];
                    int k = 0;
                    while (x + k < cols && looksBlank(cellAt(x + k)) &&
                           cellAt(x + k).style.bg == target.style.bg)
                        ++k;
                    // The rest of the row blank in this background: EL.
                    if (x + k == cols) relax(out, x, q, pen + 3);
                    for (int n = 1; n <= k; ++n) {
                        const long erased = pen + csiCount(n);
                        const int d = next[static_cast<size_t>(x + n)];
                        if (d == cols) {
                            relax(out, x, q, erased);
                        } else {
                            relax(dp, d, q, erased + moveBytes(r, x, r, d, cols));
                        }
                    }
                }
            }
        }
    }

    const ScreenCells& t_;
    std::vector<CellStyle> pens_;
    bool wideRepeat_;
    std::vector<int> sgr_;
};

ScreenCells scrolled(const ScreenCells& before, const Scroll& s, const CellColor& blankBg) {
    ScreenCells out = before;
    const int n = std::abs(s.shift);
    Cell blank;
    blank.style.bg = blankBg;
    for (int r = s.top; r <= s.bottom; ++r) {
        const int from = s.shift > 0 ? r + n : r - n;
        for (int c = s.left; c <= s.right; ++c)
            out.at(r, c) = from >= s.top && from <= s.bottom ? before.at(from, c) : blank;
    }
    return out;
}

struct Candidate {
    Scroll scroll;
    size_t pen = 0;  // set before scrolling: the blank rows take its background
    long score = 0;
};

// Every scroll (and, with margins, the best columns for each row range) with the bytes of the
// cells it leaves different plus its codes.
void screenScrolls(const ScreenCells& before, const ScreenCells& after, size_t pen,
                   const CellColor& blankBg, long setPen, bool margins,
                   std::vector<Candidate>& wide, std::vector<Candidate>& rects) {
    const int rows = after.rows, cols = after.cols;
    auto weight = [&](int r, int c, const Cell& have) {
        const Cell want = visible(after.at(r, c));
        return visible(have) == want ? 0L : static_cast<long>(utf8Length(want.ch));
    };
    Cell blank;
    blank.style.bg = blankBg;
    long total = 0;
    std::vector<long> plain(static_cast<size_t>(rows * cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            plain[static_cast<size_t>(r * cols + c)] = weight(r, c, before.at(r, c));
            total += plain[static_cast<size_t>(r * cols + c)];
        }
    // Gains by row prefix, per column: the row taking the moved content, or a blank.
    std::vector<long> moved(static_cast<size_t>((rows + 1) * cols)),
        blanked(static_cast<size_t>((rows + 1) * cols));
    auto gain = [&](const std::vector<long>& v, int r0, int r1, int c) {
        if (r1 < r0) return 0L;
        return v[static_cast<size_t>((r1 + 1) * cols + c)] - v[static_cast<size_t>(r0 * cols + c)];
    };
    for (int dir = -1; dir <= 1; dir += 2) {
        for (int n = 1; n <= 4; ++n) {
            for (int c = 0; c < cols; ++c) {
                moved[static_cast<size_t>(c)] = blanked[static_cast<size_t>(c)] = 0;
                for (int r = 0; r < rows; ++r) {
                    const long p = plain[static_cast<size_t>(r * cols + c)];
                    const int from = dir > 0 ? r + n : r - n;
                    const long m =
                        from >= 0 && from < rows ? p - weight(r, c, before.at(from, c)) : 0;
                    const long b = p - weight(r, c, blank);
                    moved[static_cast<size_t>((r + 1) * cols + c)] =
                        moved[static_cast<size_t>(r * cols + c)] + m;
                    blanked[static_cast<size_t>((r + 1) * cols + c)] =
                        blanked[static_cast<size_t>(r * cols + c)] + b;
                }
            }
            for (int a = 0; a < rows; ++a) {
                for (int b = a + n; b < rows; ++b) {
                    // Up: rows a..b-n take the moved rows, b-n+1..b are blank; down: mirrored.
                    const int m0 = dir > 0 ? a : a + n, m1 = dir > 0 ? b - n : b;
                    const int b0 = dir > 0 ? b - n + 1 : a, b1 = dir > 0 ? b : a + n - 1;
                    long sum = 0, bestSum = LONG_MIN, run = 0;
                    int runStart = 0, bestL = 0, bestR = 0;
                    for (int c = 0; c < cols; ++c) {
                        const long g = gain(moved, m0, m1, c) + gain(blanked, b0, b1, c);
                        sum += g;
                        if (run <= 0) {
                            run = g;
                            runStart = c;
                        } else {
                            run += g;
                        }
                        if (run > bestSum) {
                            bestSum = run;
                            bestL = runStart;
                            bestR = c;
                        }
                    }
                    if (sum <= 0 && bestSum <= 0) continue;
                    Scroll s{true, a, b, 0, cols - 1, dir * n, 0};
                    s.codeBytes = scrollCodeBytes(s, rows, cols, false);
                    if (sum > 0) wide.push_back({s, pen, total - sum + s.codeBytes + setPen});
                    if (margins && bestSum > 0 && (bestL > 0 || bestR < cols - 1)) {
                        Scroll rs{true, a, b, bestL, bestR, dir * n, 0};
                        rs.codeBytes = scrollCodeBytes(rs, rows, cols, true);
                        rects.push_back({rs, pen, total - bestSum + rs.codeBytes + setPen});
                    }
                }
            }
        }
    }
}

void keepBest(std::vector<Candidate>& v) {
    const size_t k = std::min<size_t>(kScreened, v.size());
    std::partial_sort(v.begin(), v.begin() + static_cast<long>(k), v.end(),
                      [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
    v.resize(k);
}

std::string describe(const Scroll& s, int cols) {
    if (!s.any) return "no scroll";
    std::string d = "rows " + std::to_string(s.top + 1) + "-" + std::to_string(s.bottom + 1);
    if (s.left > 0 || s.right < cols - 1)
        d += " cols " + std::to_string(s.left + 1) + "-" + std::to_string(s.right + 1);
    return d + (s.shift > 0 ? " up " : " down ") + std::to_string(std::abs(s.shift));
}

}  // namespace

int styleBytes(const CellStyle& from, const CellStyle& to) {
    if (from == to) return 0;
    Params change;
    if (from.bold != to.bold) change.add(to.bold ? 1 : 2);
    if (from.underline != to.underline) change.add(to.underline ? 1 : 2);
    if (from.blink != to.blink) change.add(to.blink ? 1 : 2);
    if (from.reverse != to.reverse) change.add(to.reverse ? 1 : 2);
    if (!(from.fg == to.fg)) change.add(colorParamLen(to.fg, false));
    if (!(from.bg == to.bg)) change.add(colorParamLen(to.bg, true));
    // From nothing: ESC [ m alone, or 0 and what differs from the defaults.
    Params reset;
    const CellStyle none;
    if (!(to == none)) {
        reset.add(1);
        if (to.bold) reset.add(1);
        if (to.underline) reset.add(1);
        if (to.blink) reset.add(1);
        if (to.reverse) reset.add(1);
        if (!(to.fg == none.fg)) reset.add(colorParamLen(to.fg, false));
        if (!(to.bg == none.bg)) reset.add(colorParamLen(to.bg, true));
    }
    return 3 + std::min(change.len, reset.len);
}

int moveBytes(int r0, int c0, int r1, int c1, int cols) {
    if (c0 >= cols) c0 = cols - 1;  // the cursor waits at the last column to wrap
    if (r0 == r1 && c0 == c1) return 0;
    const int cup = 3 + (r1 == 0 ? 0 : digits(r1 + 1)) + (c1 == 0 ? 0 : 1 + digits(c1 + 1));
    int vertical = 0;
    if (r1 > r0) vertical = std::min(r1 - r0, csiCount(r1 - r0));
    if (r1 < r0) vertical = std::min(2 * (r0 - r1), csiCount(r0 - r1));
    if (r1 != r0) vertical = std::min(vertical, r1 == 0 ? 3 : 3 + digits(r1 + 1));
    int horizontal = 0;
    if (c1 != c0) {
        const int absolute = c1 == 0 ? 3 : 3 + digits(c1 + 1);
        horizontal = std::min(absolute, c1 == 0 ? 1 : 1 + csiCount(c1));
        if (c1 > c0) horizontal = std::min(horizontal, csiCount(c1 - c0));
        if (c1 < c0) horizontal = std::min(horizontal, std::min(c0 - c1, csiCount(c0 - c1)));
    }
    return std::min(cup, vertical + horizontal);
}

Limit fewestBytes(const ScreenCells& before, const ScreenCells& after, bool margins,
                  bool wideRepeat) {
    // The pens worth holding: the one in force and every style the screen after shows.
    std::vector<CellStyle> pens{before.pen};
    std::vector<CellColor> blankBgs;
    for (const Cell& c : after.cells) {
        const CellStyle s = visible(c).style;
        if (std::find(pens.begin(), pens.end(), s) == pens.end()) pens.push_back(s);
        if (looksBlank(c) && std::find(blankBgs.begin(), blankBgs.end(), s.bg) == blankBgs.end())
            blankBgs.push_back(s.bg);
    }
    // A blank needs only its background: the painter may change just that and keep the rest.
    const size_t styles = pens.size();
    for (size_t i = 0; i < styles; ++i) {
        for (const CellColor& bg : blankBgs) {
            CellStyle h = pens[i];
            h.bg = bg;
            h.underline = h.reverse = false;
            if (std::find(pens.begin(), pens.end(), h) == pens.end()) pens.push_back(h);
        }
    }
    const Painter painter(after, pens, wideRepeat);
    const int visibility = before.cursorVisible != after.cursorVisible ? 6 : 0;
    Limit best{painter.paint(before, before.cursorRow, before.cursorCol, 0) + visibility,
               "no scroll"};
    // The blank rows a scroll brings in take the background in force, or one set first.
    std::vector<Candidate> wide, rects;
    for (size_t q = 0; q < pens.size(); ++q) {
        screenScrolls(before, after, q, pens[q].bg, styleBytes(before.pen, pens[q]), margins, wide,
                      rects);
    }
    keepBest(wide);
    keepBest(rects);
    wide.insert(wide.end(), rects.begin(), rects.end());
    // The screening counts cells, which favours a blank row in the colour most of its cells
    // have; drawing it in full can favour another (a row whose frame and shadow beside the text
    // are in the desktop's colour). So each scroll kept is worked out with every background
    // the pens offer, each from the pen that costs least to set.
    std::vector<Candidate> tried;
    for (const Candidate& kept : wide) {
        for (size_t q = 0; q < pens.size(); ++q) {
            bool cheapest = true;
            for (size_t o = 0; o < pens.size() && cheapest; ++o)
                if (pens[o].bg == pens[q].bg &&
                    (styleBytes(before.pen, pens[o]) < styleBytes(before.pen, pens[q]) ||
                     (styleBytes(before.pen, pens[o]) == styleBytes(before.pen, pens[q]) && o < q)))
                    cheapest = false;
            if (!cheapest) continue;
            Candidate cand = kept;
            cand.pen = q;
            bool seen = false;
            for (const Candidate& t : tried)
                seen =
                    seen ||
                    (t.pen == q && t.scroll.top == cand.scroll.top &&
                     t.scroll.bottom == cand.scroll.bottom && t.scroll.left == cand.scroll.left &&
                     t.scroll.right == cand.scroll.right && t.scroll.shift == cand.scroll.shift);
            if (!seen) tried.push_back(cand);
        }
    }
    for (const Candidate& cand : tried) {
        const long setPen = styleBytes(before.pen, pens[cand.pen]);
        if (setPen + cand.scroll.codeBytes >= best.bytes) continue;
        const ScreenCells moved = scrolled(before, cand.scroll, pens[cand.pen].bg);
        const bool homes = cand.scroll.top > 0 || cand.scroll.bottom < after.rows - 1 ||
                           cand.scroll.left > 0 || cand.scroll.right < after.cols - 1;
        const long bytes = setPen + cand.scroll.codeBytes +
                           painter.paint(moved, homes ? 0 : before.cursorRow,
                                         homes ? 0 : before.cursorCol, cand.pen) +
                           visibility;
        if (bytes < best.bytes) best = {bytes, describe(cand.scroll, after.cols)};
    }
    return best;
}

}  // namespace vellor::bench
