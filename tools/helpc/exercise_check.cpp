/*
 * Checks exercise topics with the simulator's own parser, in help sources and in compiled images.
 * For sources, markup is taken out of each line with plainSourceLine. A topic that
 * dos::isExerciseText accepts must then have its lesson topic, 1000 below, and be hidden, and
 * parser problems are mapped back to source line locations. For images, each stored text that
 * reads cleanly is stripped by plainTextLines, and the lesson is looked up in the file index.
 * Faults are collected as strings.
 */
#include "exercise_check.h"

#include <set>

#include "dos/exercise.h"
#include "help/helpfile_format.h"

namespace vellor::helpc {

namespace {

bool isHighlightLetter(char c) {
    return c == 'a' || c == 'b' || c == 'c';
}

// Lines of a stored help text, with the highlight and cross-reference codes taken out.
std::vector<std::string> plainTextLines(const std::vector<uint8_t>& text) {
    // Unlike visibleLines, only the three highlight toggles and the cross-reference toggle are
    // dropped; other bytes stay in the line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t b = text[i];
        if (b == SECTENDMARK) break;
        if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            lines.emplace_back();
        } else if (b == INDEXMARKER) {
            i += 2;
        } else if (!(b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE || b == XREFTOGGLE)) {
            lines.back().push_back(static_cast<char>(b));
        }
    }
    return lines;
}

// The lesson a topic number would belong to, or 0 when it lies below the exercise range.
int lessonOf(int topic) {
    // For example, 1007 gives lesson 7, while 1000 and anything below give 0.
    return topic > kExerciseTopicOffset ? topic - kExerciseTopicOffset : 0;
}

}  // namespace

// For example, "{{" becomes "{", "{}" vanishes, and "{a " at the start of a word is dropped.
// "{=12|see here}" becomes "see here", because the closing brace is dropped by the single '}'
// case.
std::string plainSourceLine(const std::string& line) {
    std::string out;
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        const char c = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (c == '{' && next == '{') {
            out += '{';
            i += 2;
        } else if (c == '{' && next == '}') {
            i += 2;
        } else if (c == '{' && isHighlightLetter(next) && (i + 2 == n || line[i + 2] == ' ')) {
            // Skips two characters at the end of the line, otherwise three, which also drops the
            // space after the letter.
            i += i + 2 == n ? 2 : 3;
        } else if (c == '{' && next == '=') {
            // {=target|text} shows the text, {=target} the target's name.
            const size_t bar = line.find('|', i);
            const size_t close = line.find('}', i);
            if (bar != std::string::npos && (close == std::string::npos || bar < close)) {
                i = bar + 1;
            } else {
                i += 2;
            }
        } else if (c == '}' && next == '}') {
            out += '}';
            i += 2;
        } else if (c == '}') {
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void checkSourceExercises(const HelpSource& source, Diagnostics& diags) {
    // Every topic number in the source, so that a lesson can be found before its exercise is
    // reached.
    std::set<int> numbers;
    for (const auto& topic : source.topics) numbers.insert(topic.number);
    for (const auto& topic : source.topics) {
        std::vector<std::string> lines;
        lines.reserve(topic.lines.size());
        // One plain line per source line, so a problem's 1-based line number indexes topic.lines
        // directly.
        for (const auto& l : topic.lines) lines.push_back(plainSourceLine(l.text));
        if (!dos::isExerciseText(lines)) continue;

        const int lesson = lessonOf(topic.number);
        if (lesson == 0 || numbers.count(lesson) == 0) {
            diags.error(topic.loc,
                        "topic " + std::to_string(topic.number) +
                            " is an exercise, but there is no lesson topic " +
                            (lesson == 0 ? std::string("1000 below it") : std::to_string(lesson)) +
                            " for it to belong to (an exercise is numbered 1000 above "
                            "its lesson)");
        }
        if (!topic.hidden) {
            diags.error(topic.loc, "exercise topic " + std::to_string(topic.number) +
                                       " must be declared with #hidden, so that searches by name "
                                       "do not find it");
        }
        dos::Exercise exercise;
        std::vector<dos::ExerciseProblem> problems;
        // A true result means the exercise parsed, so there are no problems to report.
        if (dos::parseExercise(lines, exercise, problems)) continue;
        for (const auto& p : problems) {
            // A problem line outside the topic's lines is reported at the topic's own location.
            const bool onLine = p.line >= 1 && static_cast<size_t>(p.line) <= topic.lines.size();
            diags.error(onLine ? topic.lines[static_cast<size_t>(p.line) - 1].loc : topic.loc,
                        p.message);
        }
    }
}

void checkImageExercises(const HelpImage& image, std::vector<std::string>& faults) {
    const uint16_t highest = image.header.highestTopic;
    // The second bound keeps fileIndex[t - 1] valid. Since lesson is below t, fileIndex[lesson -
    // 1] is valid too.
    for (uint32_t t = 1; t <= highest && t <= image.fileIndex.size(); ++t) {
        std::vector<uint8_t> text;
        // Topics whose text cannot be read with status ok are skipped here.
        if (imageTopicText(image, static_cast<uint16_t>(t), text) != TextStatus::ok) continue;
        const std::vector<std::string> lines = plainTextLines(text);
        if (!dos::isExerciseText(lines)) continue;
        const std::string label = "topic " + std::to_string(t);
        const int lesson = lessonOf(t);
        if (lesson == 0 ||
            image.fileIndex[static_cast<size_t>(lesson) - 1].start == NOHELPAVAILABLE) {
            faults.push_back(label + ": an exercise without a lesson topic " +
                             (lesson == 0 ? std::string("1000 below it") : std::to_string(lesson)) +
                             " to belong to");
        }
        dos::Exercise exercise;
        std::vector<dos::ExerciseProblem> problems;
        if (dos::parseExercise(lines, exercise, problems)) continue;
        for (const auto& p : problems)
            faults.push_back(label + ":" + std::to_string(p.line) + ": " + p.message);
    }
}

}  // namespace vellor::helpc
