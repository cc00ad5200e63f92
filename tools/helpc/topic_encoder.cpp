/*
 * Encodes the marked-up lines of one topic into help-text bytes, and resolves cross-references
 * through a TopicDirectory. Every topic must be added to the directory before any topic is
 * encoded, because resolve looks up numbers and folded names in its maps. encodeTopicText walks
 * each line byte by byte: it turns {a, {b and {c highlights and {= references into toggle bytes,
 * and keeps a stack of open markup that matches closing braces and catches bad nesting, references
 * left open at the end of a line and lines that are too wide. Every problem goes to Diagnostics,
 * and success means that this topic added no new messages.
 */
#include "topic_encoder.h"

#include <algorithm>

#include "help/helpfile_format.h"
#include "platform/strings.h"
#include "text_codec.h"

namespace vellor::helpc {

namespace {

// Trims spaces only; a line made only of spaces gives "".
std::string trimSpaces(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// An empty string is not a number.
bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The location is kept so that markup left open is reported where it was opened.
struct OpenMarkup {
    char kind;  // 'a', 'b', 'c' or '=' for a cross-reference
    SourceLocation loc;
};

// The same byte both opens and closes a kind, so the closing brace emits the toggle of the kind on
// top of the stack.
uint8_t toggleFor(char kind) {
    switch (kind) {
        case 'a':
            return ATTR1TOGGLE;
        case 'b':
            return ATTR2TOGGLE;
        case 'c':
            return ATTR3TOGGLE;
        default:
            return XREFTOGGLE;
    }
}

// describeOpen('b') gives "highlight {b".
std::string describeOpen(char kind) {
    return kind == '=' ? std::string("cross-reference") : std::string("highlight {") + kind;
}

}  // namespace

void TopicDirectory::add(const TopicSource& topic) {
    // The directory keeps pointers, so each topic must outlive it; emplace keeps the first topic
    // of a repeated number.
    byNumber.emplace(topic.number, &topic);
    // Topics that share a folded name all collect under it, and resolve reports them as ambiguous.
    if (topic.named) byFoldedName[stUpcase(topic.name)].push_back(topic.number);
}

bool TopicDirectory::resolve(const std::string& rawTarget, const SourceLocation& loc,
                             Diagnostics& diags, uint16_t& number) const {
    const std::string target = trimSpaces(rawTarget);
    const TopicSource* topic = nullptr;
    if (target.empty()) {
        diags.error(loc, "cross-reference without a target");
        return false;
    }
    // Digit targets and the word "index", in any case, take the numeric path.
    if (allDigits(target) || equalNoCase(target, "index")) {
        long n = 0;  // the word "index" and the number 0 both mean the index
        // Fewer than seven digits cannot overflow stol, and longer targets become -1, which is
        // reported as missing; "0" and "000" both mean the index.
        if (allDigits(target)) n = target.size() < 7 ? std::stol(target) : -1;
        if (n == 0) {
            if (!hasIndex) {
                diags.error(loc, "cross-reference to the index, but there is no #index entry");
                return false;
            }
            number = XREFFORINDEX;
            return true;
        }
        auto it = n > 0 ? byNumber.find(static_cast<uint16_t>(n)) : byNumber.end();
        // "70000" has n = 70000; the cast wraps it, but the test n > 65535 refuses it anyway.
        if (n < 0 || n > 65535 || it == byNumber.end()) {
            diags.error(loc, "cross-reference to topic " + target + ", which does not exist");
            return false;
        }
        topic = it->second;
    } else {
        // Names are matched without regard to case through stUpcase, the same folding that add
        // uses.
        auto it = byFoldedName.find(stUpcase(target));
        if (it == byFoldedName.end()) {
            diags.error(loc,
                        "cross-reference to '" + cp437ToUtf8(target) + "': no topic has that name");
            return false;
        }
        if (it->second.size() > 1) {
            std::string list;
            // Lists the clashing numbers, e.g. "topics 3, 7".
            for (uint16_t t : it->second) list += (list.empty() ? "" : ", ") + std::to_string(t);
            diags.error(loc, "cross-reference to '" + cp437ToUtf8(target) +
                                 "' is ambiguous: topics " + list +
                                 " have that name; use a number");
            return false;
        }
        // Numbers under a name come from add, so at() finds them.
        topic = byNumber.at(it->second.front());
    }
    // A target without text is allowed (a file made elsewhere may have one); the content checks
    // warn about it.
    number = topic->number;
    return true;
}

bool encodeTopicText(const TopicSource& topic, const TopicDirectory& directory, int width,
                     Diagnostics& diags, EncodedTopic& out) {
    // Counting the messages only from here on means that errors from earlier topics do not fail
    // this one.
    const size_t errorsBefore = diags.messages().size();
    out = EncodedTopic{};
    std::vector<OpenMarkup> open;
    bool literalCloseWhileOpen = false;
    std::vector<uint8_t>& bytes = out.text;

    // At most FLEXSTACKSIZE open at once, no reference at any depth inside another, and no
    // highlight directly inside the same kind: "{a x {a y}}" is refused, while "{a x {b y {a z}}}"
    // is taken because {b is on top.
    auto canOpen = [&](char kind, const SourceLocation& loc) {
        if (open.size() >= static_cast<size_t>(FLEXSTACKSIZE)) {
            diags.error(loc, "more than " + std::to_string(FLEXSTACKSIZE) +
                                 " highlights and cross-references open at once");
            return false;
        }
        if (kind == '=') {
            for (const auto& o : open) {
                if (o.kind == '=') {
                    diags.error(loc, "cross-reference inside a cross-reference");
                    return false;
                }
            }
        } else if (!open.empty() && open.back().kind == kind) {
            diags.error(loc, describeOpen(kind) + " directly inside " + describeOpen(kind) +
                                 " (the inner one would end the outer one)");
            return false;
        }
        return true;
    };

    for (size_t li = 0; li < topic.lines.size(); ++li) {
        const TextLine& line = topic.lines[li];
        const std::string& s = line.text;
        const SourceLocation& loc = line.loc;
        // Counts the characters that are shown, without markup bytes, for the width test.
        int visible = 0;
        size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<uint8_t>(s[i]);
            const char next = i + 1 < s.size() ? s[i + 1] : '\0';
            if (c == '{') {
                if (next == '{') {
                    bytes.push_back('{');
                    ++visible;
                    i += 2;
                } else if (next == '}') {
                    i += 2;  // "{}" separates markup and produces nothing
                } else if (next == 'a' || next == 'b' || next == 'c') {
                    // The one space after "{a" belongs to the markup; when it is missing, an error
                    // is reported but the highlight still opens.
                    i += 2;
                    if (i < s.size() && s[i] != ' ') {
                        diags.error(loc,
                                    std::string("'{") + next +
                                        "' must be followed by a space or the end of the line");
                    }
                    if (i < s.size() && s[i] == ' ') ++i;
                    if (canOpen(next, loc)) {
                        open.push_back({next, loc});
                        bytes.push_back(toggleFor(next));
                    }
                } else if (next == '=') {
                    // Whichever of '|' and '}' comes first decides the form of the reference.
                    const size_t end = s.find_first_of("|}", i + 2);
                    if (end == std::string::npos) {
                        diags.error(loc,
                                    "cross-reference target does not end on this line (close it "
                                    "with '}' or give text after '|')");
                        break;
                    }
                    uint16_t target = 0;
                    const std::string targetText = s.substr(i + 2, end - i - 2);
                    // Both calls run every time, so a bad target and a nesting error are both
                    // reported.
                    const bool resolved = directory.resolve(targetText, loc, diags, target);
                    const bool fits = canOpen('=', loc);
                    // "{=Name}" closes at once: marker, target low byte, high byte, toggle, the
                    // target's name, toggle; target 300 gives 0x2C, 0x01.
                    if (s[end] == '}') {
                        // The visible text is the target's name.
                        if (resolved && fits) {
                            // Target 0 is the index, which has no topic and so no name to show.
                            const TopicSource* t = target ? directory.byNumber.at(target) : nullptr;
                            if (!t || !t->named || t->name.empty()) {
                                diags.error(loc, "cross-reference to " +
                                                     (t ? "topic " + std::to_string(target)
                                                        : std::string("the index")) +
                                                     " shows no name: give its text with '|'");
                            } else {
                                bytes.insert(bytes.end(),
                                             {INDEXMARKER, static_cast<uint8_t>(target),
                                              static_cast<uint8_t>(target >> 8), XREFTOGGLE});
                                bytes.insert(bytes.end(), t->name.begin(), t->name.end());
                                bytes.push_back(XREFTOGGLE);
                                visible += static_cast<int>(t->name.size());
                            }
                        }
                    } else if (fits) {
                        open.push_back({'=', loc});
                        bytes.insert(bytes.end(), {INDEXMARKER, static_cast<uint8_t>(target),
                                                   static_cast<uint8_t>(target >> 8), XREFTOGGLE});
                    }
                    i = end + 1;
                } else {
                    diags.error(loc, "unknown markup '{" + cp437ToUtf8(std::string(1, next)) +
                                         "' (write '{{' for a literal '{')");
                    // Only the '{' is skipped; the character after it is read as ordinary text.
                    ++i;
                }
            } else if (c == '}') {
                if (next == '}') {
                    // Remembered for a hint if markup is still open when the topic ends.
                    if (!open.empty()) literalCloseWhileOpen = true;
                    bytes.push_back('}');
                    ++visible;
                    i += 2;
                } else if (open.empty()) {
                    diags.error(loc, "'}' closes nothing (write '}}' for a literal '}')");
                    ++i;
                } else {
                    bytes.push_back(toggleFor(open.back().kind));
                    open.pop_back();
                    ++i;
                }
            } else {
                // The byte is still written, but the error makes the topic fail.
                if (isHelpControlByte(c)) {
                    diags.error(loc,
                                "character " + describeCp437Char(c) +
                                    " cannot be shown: its code is a control code of help texts");
                }
                bytes.push_back(c);
                ++visible;
                ++i;
            }
        }
        // A reference must end on the line it starts on: the window finds a reference's
        // target by scanning from the first line shown.
        for (auto it = open.begin(); it != open.end();) {
            if (it->kind == '=') {
                diags.error(it->loc, "cross-reference is not closed on the line where it starts");
                // Markup opened after the reference is dropped with it, so the next line does not
                // report it again.
                open.erase(it, open.end());
                break;
            }
            ++it;
        }
        // Markup bytes do not count toward the width, and #wide topics skip this test.
        if (visible > width && !topic.wide) {
            diags.error(loc, "line is " + std::to_string(visible) +
                                 " characters wide, more than the text width " +
                                 std::to_string(width) +
                                 " (write #wide in the topic to allow wide lines)");
        }
        // Wide topics' lines count toward longestLine too.
        out.longestLine = std::max(out.longestLine, visible);
        // Line breaks go only between lines: "ab" and "c" become a, b, LINEBRKMARK, c,
        // SECTENDMARK.
        if (li + 1 < topic.lines.size()) bytes.push_back(LINEBRKMARK);
    }
    bytes.push_back(SECTENDMARK);
    // Only highlights can remain here, since open references were removed at the end of their
    // lines.
    for (const auto& o : open) {
        std::string msg = describeOpen(o.kind) + " is not closed before the topic ends";
        if (literalCloseWhileOpen)
            msg += " (note: '}}' is a literal '}'; to close two at once write '}{}}')";
        diags.error(o.loc, msg);
    }
    // When this is false, out still holds the partly encoded bytes.
    return diags.messages().size() == errorsBefore;
}

}  // namespace vellor::helpc
