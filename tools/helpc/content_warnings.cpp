/*
 * Finds help content that builds but is likely unintended: index entries for topics without text
 * or with hidden names, cross-references to topics without text, lines wider than the layout,
 * ragged wrapping, and topics not reachable from the given roots. visibleLines turns a stored text
 * into its shown lines, and those lines feed both the width check and raggedLines. raggedLines
 * looks only at runs of running text, which isProse and startsListItem pick out.
 */
#include "content_warnings.h"

#include "help/helpfile_format.h"
#include "text_codec.h"

namespace vellor::helpc {

namespace {

bool isLower(unsigned char c) {
    // ASCII and the accented lower-case letters of the screen's code page.
    return (c >= 'a' && c <= 'z') || (c >= 0x81 && c <= 0x8D) || c == 0x91 ||
           (c >= 0x93 && c <= 0x98) || (c >= 0xA0 && c <= 0xA4);
}

bool isBoxOrBlock(unsigned char c) {
    return c >= 0xB0 && c <= 0xDF;
}

// A bullet counts only when a space follows it. Otherwise digits, then '.' or ')', then a space,
// are needed. For "12) x", digits is 2, line[2] is ')' and line[3] is a space.
bool startsListItem(const std::string& line) {
    static const std::string kBullets[] = {"- ", "* ", "+ ", "\x07 ", "\x10 ", "\xF9 ", "\xFE "};
    for (const auto& b : kBullets)
        if (line.rfind(b, 0) == 0) return true;
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // digits + 1 < size keeps line[digits + 1] inside the line.
    return digits > 0 && digits + 1 < line.size() && (line[digits] == '.' || line[digits] == ')') &&
           line[digits + 1] == ' ';
}

// A line of running text: starts in column 1, is not a list item, holds no aligned columns
// (two spaces in a row) and no box drawing or blocks.
bool isProse(const std::string& line) {
    if (line.empty() || line[0] == ' ' || startsListItem(line)) return false;
    if (line.find("  ") != std::string::npos) return false;
    for (unsigned char c : line)
        if (isBoxOrBlock(c)) return false;
    return true;
}

// Gives the empty string for an unnamed topic or an empty name, otherwise a space and the name in
// quotes, converted to UTF-8.
std::string quotedName(const LinkTopic& t) {
    return t.named && !t.name.empty() ? " \"" + cp437ToUtf8(t.name) + "\"" : std::string();
}

}  // namespace

std::vector<std::string> visibleLines(const std::vector<uint8_t>& text) {
    // Starts with one empty line, so even an empty text yields one line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t b = text[i];
        if (b == SECTENDMARK) break;
        if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            lines.emplace_back();
        } else if (b == INDEXMARKER) {
            // Skips the marker and the two bytes after it; the loop's own increment steps past the
            // last one.
            i += 2;
        } else if (!isHelpControlByte(b)) {
            lines.back() += static_cast<char>(b);
        }
    }
    return lines;
}

std::vector<int> raggedLines(const std::vector<std::string>& lines, int width) {
    std::vector<int> found;
    // Each reported number is i + 1, the 1-based number of the line that ends short.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string& next = lines[i + 1];
        if (!isProse(line) || !isProse(next)) continue;
        // The sentence goes on: the line does not end one, and either the next line starts in
        // lower case, or the line holds a comma or semicolon, or it is not the first line of its
        // paragraph. (A heading is a first line without those, followed by a capital.)
        const char last = line.back();
        // line is never empty here, because isProse rejects empty lines, so back() and next[0] are
        // safe.
        if (last == '.' || last == '!' || last == '?' || last == ':') continue;
        const bool midParagraph = i > 0 && isProse(lines[i - 1]);
        const bool clause = line.find_first_of(",;") != std::string::npos;
        if (!isLower(static_cast<unsigned char>(next[0])) && !clause && !midParagraph) continue;
        const size_t used = line.size();
        // The length of the next line's first word, or the whole line when it has no space, since
        // find then returns npos.
        const size_t firstWord = std::min(next.find(' '), next.size());
        // The line must be under three quarters of the width, and the word must fit after one
        // joining space. With width 62, a 40-character line passes (160 < 186), and a 10-character
        // word fits (51 <= 62), so the line is reported. A 47-character line fails the first test
        // (188 >= 186).
        if (4 * used < 3 * static_cast<size_t>(width) &&
            used + 1 + firstWord <= static_cast<size_t>(width))
            found.push_back(static_cast<int>(i) + 1);
    }
    return found;
}

std::vector<ContentFinding> findContentProblems(const LinkGraph& graph,
                                                const ContentOptions& options) {
    std::vector<ContentFinding> out;
    const auto& topics = graph.topics();
    const auto hasText = [&](uint16_t t) {
        auto it = topics.find(t);
        return it != topics.end() && it->second.hasText;
    };

    // Entries are reported with their 0-based position. A textless topic whose name is also hidden
    // gets both findings.
    for (size_t i = 0; i < graph.index().size(); ++i) {
        const uint16_t t = graph.index()[i];
        auto it = topics.find(t);
        if (it == topics.end()) continue;  // damage, reported by the checks of the format
        if (!it->second.hasText)
            out.push_back({ContentFinding::Where::indexEntry, t, 0, i,
                           "the index lists topic " + std::to_string(t) + quotedName(it->second) +
                               ", which has no text"});
        if (it->second.hidden)
            out.push_back({ContentFinding::Where::indexEntry, t, 0, i,
                           "the index lists topic " + std::to_string(t) + quotedName(it->second) +
                               ", whose name is hidden from searches"});
    }

    // Worked out once for all topics and looked up per topic below.
    const auto reachable = graph.reachableFrom(options.roots);
    for (const auto& [number, topic] : topics) {
        if (!topic.hasText) continue;
        for (const auto& ref : graph.referencesOf(number)) {
            // Skips target 0, targets that have text, and numbers above the highest topic. topics
            // cannot be empty inside this loop, so rbegin is valid.
            if (ref.target == 0 || hasText(ref.target) || ref.target > topics.rbegin()->first)
                continue;
            out.push_back(
                {ContentFinding::Where::line, number, ref.line, 0,
                 "cross-reference to topic " + std::to_string(ref.target) + ", which has no text"});
        }
        const auto lines = visibleLines(topic.text);
        for (size_t l = 0; l < lines.size(); ++l) {
            if (options.reportWideLines && static_cast<int>(lines[l].size()) > options.width)
                out.push_back({ContentFinding::Where::line, number, static_cast<int>(l) + 1, 0,
                               "line is " + std::to_string(lines[l].size()) +
                                   " characters wide, more than the layout width " +
                                   std::to_string(options.width)});
        }
        // An exercise is keyword lines for the practice window, not running text.
        const bool prose = lines.empty() || lines.front() != "EXERCISE";
        // Line numbers from raggedLines are 1-based, so the short line is lines[l - 1]. At width
        // 62, a 40-character line gives "22 columns short".
        for (int l : prose ? raggedLines(lines, options.width) : std::vector<int>{})
            out.push_back(
                {ContentFinding::Where::line, number, l, 0,
                 "ragged wrapping: the line ends " +
                     std::to_string(options.width - static_cast<int>(lines[l - 1].size())) +
                     " columns short of the width, and the next line's first word "
                     "would fit on it"});
        if (!reachable.count(number))
            out.push_back({ContentFinding::Where::topic, number, 0, 0,
                           "topic " + std::to_string(number) + quotedName(topic) +
                               " cannot be reached from " + options.rootsDescription +
                               ": no cross-reference, index entry or lesson key leads to it"});
    }
    return out;
}

}  // namespace vellor::helpc
