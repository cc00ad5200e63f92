// MORE, SORT and FIND: the filters that read piped or redirected input.
#include <algorithm>

#include "dos/commands.h"

namespace vellor::dos {

// MORE pages either a file given as a parameter or the piped input, pausing after each screenful.
Routine cmdMore(Machine& m, const Args& a) {
    std::string text;
    bool ok = true;
    if (!a.params.empty()) {
        // A file named directly, as later versions allow.
        ResolvedPath p;
        co_await m.resolve(a.params[0], p, ok);
        if (!ok) co_return;
        Node* n = m.findNode(p);
        if (n == nullptr || n->isDirectory()) {
            m.outLine(MSG_FILE_NOT_FOUND);
            co_return;
        }
        text = n->data;
    } else {
        // Without a parameter the text comes from piped or redirected input; if reading fails,
        // nothing is shown.
        co_await m.readInput(text, ok);
        if (!ok) co_return;
    }
    std::vector<std::string> lines = textLines(text);
    // A page is one row less than the screen, which leaves the last row for the "-- More --"
    // prompt.
    int page = m.screen().rows() - 1;
    int used = 0;
    for (const auto& line : lines) {
        // The number of screen rows a wrapped line takes is the ceiling of its length over the
        // column count, never below 1. For example, 81 characters at 80 columns gives 2 rows and
        // an empty line gives 1. The inner max keeps a zero column count from dividing by zero.
        int rows = std::max<int>(1, static_cast<int>((line.size() + m.screen().columns() - 1) /
                                                     std::max(1, m.screen().columns())));
        // The check comes before printing, so a line that would overflow the page opens the next
        // one. When output is redirected, no prompt is shown and lines flow straight through.
        if (m.outputToScreen() && used + rows > page) {
            m.out("-- More --");
            uint16_t k = co_await m.readKey();
            m.outLine();
            // Any key other than Ctrl+C starts a fresh page; Ctrl+C echoes "^C" and requests a
            // break.
            if (k == KEY_CTRL_C) {
                m.outLine("^C");
                m.requestBreak();
                co_return;
            }
            used = 0;
        }
        m.outLine(line);
        used += rows;
    }
}

Routine cmdSort(Machine& m, const Args& a) {
    bool reverse = false;
    size_t column = 0;
    // /R reverses the order. "+n" sets the column where comparison begins: it must be digits only
    // and at most four of them, so stoi cannot overflow. Both +0 and +1 mean column 0, and +3
    // means comparison starts at index 2.
    for (const auto& s : a.switches) {
        if (s == "R") {
            reverse = true;
        } else if (s[0] == '+' && s.size() > 1 &&
                   s.find_first_not_of("0123456789", 1) == std::string::npos && s.size() < 6) {
            column = static_cast<size_t>(std::stoi(s.substr(1)));
            if (column > 0) --column;
        } else {
            m.outLine(MSG_INVALID_SWITCH);
            co_return;
        }
    }
    if (!a.params.empty()) {
        m.outLine("Invalid parameter");
        co_return;
    }
    std::string text;
    bool ok = true;
    co_await m.readInput(text, ok);
    if (!ok) co_return;
    std::vector<std::string> lines = textLines(text);
    // The key is the line from the chosen column on, uppercased. Lines shorter than the column get
    // an empty key and sort first, or last under /R.
    auto key = [column](const std::string& line) {
        return upper(line.size() > column ? std::string_view(line).substr(column)
                                          : std::string_view());
    };
    // stable_sort keeps lines with equal keys in their input order. Reverse order swaps the
    // arguments instead of negating the test, which keeps the comparison a strict ordering.
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& x, const std::string& y) {
        return reverse ? key(y) < key(x) : key(x) < key(y);
    });
    for (const auto& line : lines) m.outLine(line);
}

namespace {

// Case is ignored by uppercasing both strings before searching. An empty needle is found in every
// line.
bool contains(const std::string& line, const std::string& needle, bool ignoreCase) {
    if (!ignoreCase) return line.find(needle) != std::string::npos;
    return upper(line).find(upper(needle)) != std::string::npos;
}

void findIn(Machine& m, const std::vector<std::string>& lines, const std::string& needle,
            bool invert, bool countOnly, bool numbers, bool ignoreCase, const std::string& title) {
    size_t hits = 0;
    std::vector<std::string> shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line is skipped when its match result equals invert: without /V non-matching lines are
        // dropped, with /V matching ones are.
        if (contains(lines[i], needle, ignoreCase) == invert) continue;
        ++hits;
        if (!countOnly)
            shown.push_back(numbers ? "[" + std::to_string(i + 1) + "]" + lines[i] : lines[i]);
    }
    // With /C only the count is printed, prefixed by the dashed title when searching a file; piped
    // input has an empty title and prints the bare number.
    if (countOnly) {
        m.outLine(title.empty() ? std::to_string(hits)
                                : "---------- " + title + ": " + std::to_string(hits));
        return;
    }
    // File results get a blank line and a dashed header; piped input passes an empty title and
    // gets neither.
    if (!title.empty()) {
        m.outLine();
        m.outLine("---------- " + title);
    }
    for (const auto& s : shown) m.outLine(s);
}

}  // namespace

Routine cmdFind(Machine& m, const Args& a) {
    bool invert = a.has("V");
    bool countOnly = a.has("C");
    bool numbers = a.has("N");
    bool ignoreCase = a.has("I");
    for (const auto& s : a.switches) {
        if (s != "V" && s != "C" && s != "N" && s != "I") {
            m.outLine("FIND: Invalid switch");
            co_return;
        }
    }
    // The search string must be the first parameter and be wrapped in double quotes; "" is
    // accepted and gives an empty needle.
    if (a.params.empty() || a.params[0].size() < 2 || a.params[0].front() != '"' ||
        a.params[0].back() != '"') {
        m.outLine("FIND: Parameter format not correct");
        co_return;
    }
    std::string needle = a.params[0].substr(1, a.params[0].size() - 2);
    // With only the search string given, the input to search is the piped or redirected text.
    if (a.params.size() == 1) {
        std::string text;
        bool ok = true;
        co_await m.readInput(text, ok);
        if (!ok) co_return;
        findIn(m, textLines(text), needle, invert, countOnly, numbers, ignoreCase, "");
        co_return;
    }
    for (size_t i = 1; i < a.params.size(); ++i) {
        ResolvedPath p;
        bool ok = false;
        co_await m.resolve(a.params[i], p, ok);
        // A spec that fails to resolve ends the whole command, while a spec that matches no file
        // only prints a message and goes on to the next one.
        if (!ok) co_return;
        std::string pattern;
        Node* dir = specDirectory(m, p, pattern);
        std::vector<Node*> files;
        if (dir != nullptr) files = matchingFiles(*dir, pattern, false);
        if (files.empty()) {
            m.outLine("File not found - " + upper(a.params[i]));
            continue;
        }
        for (Node* f : files) {
            // For a wildcard spec each file is titled with its own name; otherwise the spec is
            // shown as typed, uppercased.
            std::string title = hasWildcards(a.params[i]) ? f->name : upper(a.params[i]);
            findIn(m, textLines(f->data), needle, invert, countOnly, numbers, ignoreCase, title);
        }
    }
}

}  // namespace vellor::dos
