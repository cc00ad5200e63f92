// cellgrid: reads a pane captured with `tmux capture-pane -p -e -N` and answers questions about
// its cells, so that the end-to-end scripts can check characters and colours cell by cell.
//
//   cellgrid FILE text  ROW COL LEN    the characters (UTF-8) of LEN cells
//   cellgrid FILE style ROW COL [LEN]  the style of the cells, or "mixed:" and each cell's style
//                                      (blanks count as alike when they look alike)
//   cellgrid FILE rows  ROW COL W H    W cells of H rows as text, one row a line
//   cellgrid FILE dump  ROW COL W H    the same cells, each row as text and then as styles,
//                                      with what cannot show on a blank cell left out, so
//                                      that two dumps are equal when the cells look the same
//
// Rows and columns are 1-based pane positions. A style reads "FG/BG/FLAGS": a colour is d (the
// terminal's default), aN (one of the 16 ANSI colours), iN (256-colour index) or #rrggbb;
// the flags are B bold, D dim, I italic, U underline, K blink, R reverse, or - for none.
// Characters drawn in the terminal's line-drawing set come back as the box characters they show.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Style {
    std::string fg = "d";
    std::string bg = "d";
    bool bold = false;
    bool dim = false;
    bool italic = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;

    std::string text() const {
        std::string flags;
        if (bold) flags += 'B';
        if (dim) flags += 'D';
        if (italic) flags += 'I';
        if (underline) flags += 'U';
        if (blink) flags += 'K';
        if (reverse) flags += 'R';
        if (flags.empty()) flags = "-";
        return fg + "/" + bg + "/" + flags;
    }
};

struct Cell {
    std::string ch = " ";
    Style style;
};

// The VT100 special graphics set as the terminal shows it.
std::string lineDrawing(char c) {
    static const struct {
        char key;
        const char* shown;
    } kGraphics[] = {
        {'j', "\u2518"}, {'k', "\u2510"}, {'l', "\u250C"}, {'m', "\u2514"}, {'n', "\u253C"},
        {'q', "\u2500"}, {'t', "\u251C"}, {'u', "\u2524"}, {'v', "\u2534"}, {'w', "\u252C"},
        {'x', "\u2502"}, {'a', "\u2592"}, {'0', "\u2588"}, {'`', "\u25C6"}, {'f', "\u00B0"},
        {'g', "\u00B1"}, {'~', "\u00B7"}, {',', "\u2190"}, {'+', "\u2192"}, {'.', "\u2193"},
        {'-', "\u2191"},
    };
    for (const auto& g : kGraphics)
        if (g.key == c) return g.shown;
    return std::string(1, c);
}

std::vector<int> sgrParams(const std::string& body) {
    std::vector<int> out;
    std::string cur;
    for (char c : body) {
        if (c == ';' || c == ':') {
            out.push_back(cur.empty() ? 0 : std::atoi(cur.c_str()));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur.empty() ? 0 : std::atoi(cur.c_str()));
    return out;
}

// An extended colour (38/48 ;5;N or ;2;R;G;B) starting at p[i]; advances i past it.
std::string extendedColor(const std::vector<int>& p, size_t& i) {
    if (i + 2 < p.size() && p[i + 1] == 5) {
        std::string s = "i" + std::to_string(p[i + 2]);
        i += 2;
        return s;
    }
    if (i + 4 < p.size() && p[i + 1] == 2) {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "#%02x%02x%02x", p[i + 2] & 0xFF, p[i + 3] & 0xFF,
                      p[i + 4] & 0xFF);
        i += 4;
        return buf;
    }
    return "d";
}

void applySgr(Style& s, const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0) {
            s = Style{};
        } else if (v == 1) {
            s.bold = true;
        } else if (v == 2) {
            s.dim = true;
        } else if (v == 3) {
            s.italic = true;
        } else if (v == 4) {
            s.underline = true;
        } else if (v == 5 || v == 6) {
            s.blink = true;
        } else if (v == 7) {
            s.reverse = true;
        } else if (v == 22) {
            s.bold = s.dim = false;
        } else if (v == 23) {
            s.italic = false;
        } else if (v == 24) {
            s.underline = false;
        } else if (v == 25) {
            s.blink = false;
        } else if (v == 27) {
            s.reverse = false;
        } else if (v >= 30 && v <= 37) {
            s.fg = "a" + std::to_string(v - 30);
        } else if (v == 38) {
            s.fg = extendedColor(p, i);
        } else if (v == 39) {
            s.fg = "d";
        } else if (v >= 40 && v <= 47) {
            s.bg = "a" + std::to_string(v - 40);
        } else if (v == 48) {
            s.bg = extendedColor(p, i);
        } else if (v == 49) {
            s.bg = "d";
        } else if (v >= 90 && v <= 97) {
            s.fg = "a" + std::to_string(v - 90 + 8);
        } else if (v >= 100 && v <= 107) {
            s.bg = "a" + std::to_string(v - 100 + 8);
        }
    }
}

std::vector<std::vector<Cell>> parse(const std::string& data) {
    std::vector<std::vector<Cell>> rows(1);
    Style style;
    bool graphics = false;
    size_t i = 0;
    while (i < data.size()) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x0E) {
            graphics = true;
            ++i;
        } else if (c == 0x0F) {
            graphics = false;
            ++i;
        } else if (c == 0x1B) {
            // CSI ... final, or OSC ... ST/BEL, or a two-byte sequence.
            if (i + 1 < data.size() && data[i + 1] == '[') {
                size_t j = i + 2;
                while (j < data.size() && (data[j] < 0x40 || data[j] > 0x7E)) ++j;
                if (j < data.size() && data[j] == 'm')
                    applySgr(style, sgrParams(data.substr(i + 2, j - i - 2)));
                i = j + 1;
            } else if (i + 1 < data.size() && data[i + 1] == ']') {
                size_t j = i + 2;
                while (j < data.size() && data[j] != '\a' &&
                       !(data[j] == 0x1B && j + 1 < data.size() && data[j + 1] == '\\'))
                    ++j;
                i = (j < data.size() && data[j] == '\a') ? j + 1 : j + 2;
            } else if (i + 2 < data.size() && (data[i + 1] == '(' || data[i + 1] == ')')) {
                graphics = data[i + 2] == '0';
                i += 3;
            } else {
                i += 2;
            }
        } else if (c < 0x20) {
            ++i;
        } else {
            size_t len = 1;
            if (c >= 0xF0) {
                len = 4;
            } else if (c >= 0xE0) {
                len = 3;
            } else if (c >= 0xC0) {
                len = 2;
            }
            Cell cell;
            cell.ch = data.substr(i, len);
            if (graphics && len == 1) cell.ch = lineDrawing(static_cast<char>(c));
            cell.style = style;
            rows.back().push_back(cell);
            i += len;
        }
    }
    return rows;
}

const Cell& cellAt(const std::vector<std::vector<Cell>>& rows, int row, int col) {
    static const Cell blank;
    if (row < 1 || row > static_cast<int>(rows.size())) return blank;
    const auto& r = rows[static_cast<size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(r.size())) return blank;
    return r[static_cast<size_t>(col - 1)];
}

// What a cell looks like: a blank shows only its background (or, reversed, its foreground)
// and an underline. A black blank reads k however it was drawn: curses erases with ECH, and
// tmux keeps no background for cells erased past the end of what a line holds.
std::string visibleStyle(const Cell& cell) {
    const Style& s = cell.style;
    if (cell.ch != " ") return s.text();
    bool black = s.bg == "d" || s.bg == "a0" || s.bg == "i16" || s.bg == "#000000";
    std::string out = s.reverse ? s.fg + "/*/R" : "*/" + (black ? std::string("k") : s.bg) + "/";
    if (s.underline) out += "U";
    return out;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: cellgrid FILE text ROW COL LEN | style ROW COL [LEN] | rows|dump ROW COL W H\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cellgrid: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    auto rows = parse(buf.str());
    std::string what = argv[2];
    int row = std::atoi(argv[3]);
    int col = std::atoi(argv[4]);
    if (what == "text" && argc == 6) {
        int len = std::atoi(argv[5]);
        std::string out;
        for (int k = 0; k < len; ++k) out += cellAt(rows, row, col + k).ch;
        std::cout << out << "\n";
        return 0;
    }
    if (what == "style" && (argc == 5 || argc == 6)) {
        // The style of the first cell that is not blank; blanks agree with it when they look
        // the same (their foreground cannot show).
        int len = argc == 6 ? std::atoi(argv[5]) : 1;
        const Cell* model = &cellAt(rows, row, col);
        for (int k = 0; k < len; ++k) {
            const Cell& c = cellAt(rows, row, col + k);
            if (c.ch != " ") {
                model = &c;
                break;
            }
        }
        Cell blankModel = *model;
        blankModel.ch = " ";
        bool same = true;
        std::string all;
        for (int k = 0; k < len; ++k) {
            const Cell& c = cellAt(rows, row, col + k);
            bool agrees = c.ch == " " ? visibleStyle(c) == visibleStyle(blankModel)
                                      : c.style.text() == model->style.text();
            if (!agrees) same = false;
            all += (k ? " " : "") + c.style.text();
        }
        std::cout << (same ? model->style.text() : "mixed: " + all) << "\n";
        return 0;
    }
    if ((what == "rows" || what == "dump") && argc == 7) {
        int width = std::atoi(argv[5]);
        int height = std::atoi(argv[6]);
        for (int r = 0; r < height; ++r) {
            std::string out;
            for (int k = 0; k < width; ++k) out += cellAt(rows, row + r, col + k).ch;
            std::cout << out << "\n";
            if (what == "dump") {
                std::string styles;
                for (int k = 0; k < width; ++k)
                    styles += (k ? " " : "") + visibleStyle(cellAt(rows, row + r, col + k));
                std::cout << styles << "\n";
            }
        }
        return 0;
    }
    return usage();
}
