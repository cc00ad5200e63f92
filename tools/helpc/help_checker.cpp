/*
 * Checks a help file's bytes the way its reader and help window would use them.
 * checkHelpFileReport loads the file into a HelpImage, then checks header limits, each name
 * record, each index entry, and each topic's text: where it lies, whether it decompresses in place
 * in a BIGGESTTOPIC-sized buffer, and its markup, walked by checkText. Exercises are checked when
 * the options ask for them, and content warnings come from the link graph only when no error was
 * found. checkHelpFile runs the check without exercises and returns the errors alone.
 */
#include "help_checker.h"

#include <algorithm>
#include <map>

#include "content_warnings.h"
#include "exercise_check.h"
#include "help/helpfile_format.h"
#include "help_image.h"

namespace vellor::helpc {

namespace {

// Findings read "where: error: what", like a compiler's; a topic's line is "topic 12:3".
std::string topicLabel(uint32_t t) {
    // Label without a line number, for faults about a text as a whole.
    return "topic " + std::to_string(t) + ": error: ";
}

std::string fileLabel() {
    return "error: ";
}

// Walks a decompressed text as the help window does and reports what it would show wrongly.
void checkText(const HelpImage& image, uint16_t t, const std::vector<uint8_t>& text, size_t written,
               std::vector<std::string>& faults) {
    // The stack mirrors the open toggles; lineLen counts only bytes shown as characters.
    const HelpHeader& h = image.header;
    std::vector<uint8_t> stack;
    int lineLen = 0;
    int longest = 0;
    int line = 1;
    // Set when a cross-reference opens on the current line.
    bool xrefOnLine = false;
    size_t i = 0;
    bool ended = false;
    auto fault = [&](const std::string& what) {
        faults.push_back("topic " + std::to_string(t) + ":" + std::to_string(line) +
                         ": error: " + what);
    };
    // Only the first `written` bytes are decompressed output; bytes after them are not looked at.
    while (i < written) {
        const uint8_t b = text[i];
        // Anything after the end mark is ignored.
        if (b == SECTENDMARK) {
            ended = true;
            break;
        }
        if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            // A page break ends a line as a line break does; only a reference opened on this line
            // is reported here.
            for (uint8_t o : stack)
                if (o == XREFTOGGLE && xrefOnLine)
                    fault("a cross-reference runs past the end of the line");
            // A reference that spans lines is reported once, where it starts.
            xrefOnLine = false;
            longest = std::max(longest, lineLen);
            lineLen = 0;
            ++line;
            ++i;
            continue;
        }
        // A marker takes three bytes (marker and 16-bit target) and needs the opening toggle at
        // i+3: with written 10, a marker at 7 has no room and is reported.
        if (b == INDEXMARKER) {
            if (i + 3 >= written) {
                fault("a cross-reference marker at the end of the text");
                break;
            }
            const uint16_t target = readLe16(&text[i + 1]);
            // The window finds one target per reference; a reference's text holds characters
            // and highlights only (a marker there would nest a reference or mislead the search).
            if (std::find(stack.begin(), stack.end(), XREFTOGGLE) != stack.end())
                fault("a cross-reference marker inside a cross-reference's text");
            if (text[i + 3] != XREFTOGGLE)
                fault("a cross-reference marker not followed by the reference's text");
            // The index target is accepted only when the file has index entries.
            if (target > h.highestTopic) {
                fault("a cross-reference to topic " + std::to_string(target) +
                      ", above the highest topic " + std::to_string(h.highestTopic));
            } else if (target == XREFFORINDEX) {
                if (h.pickTopics == 0)
                    fault("a cross-reference to the index, but the file has no index");
            }
            // Skips marker and target only, so the toggle at i+3 is read next and opens the
            // reference; its check of text[i-3] then finds this marker.
            i += 3;
            continue;
        }
        // A toggle closes only when it is the innermost open one; otherwise it opens, so ATTR1
        // ATTR2 ATTR1 opens a third level instead of closing the first.
        if (b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE || b == XREFTOGGLE) {
            if (!stack.empty() && stack.back() == b) {
                stack.pop_back();
            } else if (stack.size() >= static_cast<size_t>(FLEXSTACKSIZE)) {
                fault("more than 4 highlights and cross-references open at once");
            } else {
                if (b == XREFTOGGLE) {
                    // i < 3 guards the look back three bytes for the marker.
                    if (i < 3 || text[i - 3] != INDEXMARKER)
                        fault("cross-reference text without a target marker");
                    xrefOnLine = true;
                }
                stack.push_back(b);
            }
            ++i;
            continue;
        }
        // Every other byte counts as one character on the line.
        ++lineLen;
        ++i;
    }
    // The last line has no break after it, so it is measured here.
    longest = std::max(longest, lineLen);
    // A text without an end mark gets only that fault, not the open-highlight one.
    if (!ended) {
        faults.push_back(topicLabel(t) + "the text has no end mark (byte 0)");
    } else if (!stack.empty()) {
        faults.push_back(topicLabel(t) +
                         "a highlight or cross-reference is still open where the text ends");
    }
    // Measured against the header's MAXLINELEN, not the window width.
    if (longest > h.maxLineLen) {
        faults.push_back(topicLabel(t) + "a line holds " + std::to_string(longest) +
                         " characters, more than MAXLINELEN " + std::to_string(h.maxLineLen));
    }
}

}  // namespace

// Exercises are left out, so only format damage counts.
std::vector<std::string> checkHelpFile(std::span<const uint8_t> file) {
    CheckOptions formatOnly;
    formatOnly.exercises = false;
    return checkHelpFileReport(file, formatOnly).errors;
}

LinkGraph linkGraphOf(const HelpImage& image) {
    std::map<uint16_t, LinkTopic> topics;
    // Numbers 1..highest; a topic enters the graph only with a readable name or text.
    for (uint32_t t = 1; t <= image.header.highestTopic; ++t) {
        const auto number = static_cast<uint16_t>(t);
        LinkTopic topic;
        HelpName name;
        topic.named = imageTopicName(image, number, name) == NameStatus::ok;
        topic.name = name.text;
        // Hidden means named but not searchable.
        topic.hidden = topic.named && !name.searchable;
        topic.hasText = imageTopicText(image, number, topic.text) == TextStatus::ok;
        if (topic.named || topic.hasText) topics.emplace(number, std::move(topic));
    }
    return LinkGraph(std::move(topics), image.pickTopics);
}

namespace {

// Each finding becomes a message prefixed by its place, matching the error labels.
void warnAboutContent(const HelpImage& image, const CheckOptions& options,
                      std::vector<std::string>& warnings) {
    ContentOptions content;
    content.width = image.header.windowWidth;
    content.roots = options.roots;
    content.rootsDescription = options.rootsDescription;
    for (const auto& f : findContentProblems(linkGraphOf(image), content)) {
        std::string where;
        switch (f.where) {
            case ContentFinding::Where::file:
                break;
            case ContentFinding::Where::topic:
                where = "topic " + std::to_string(f.topic) + ": ";
                break;
            case ContentFinding::Where::line:
                where = "topic " + std::to_string(f.topic) + ":" + std::to_string(f.line) + ": ";
                break;
            case ContentFinding::Where::indexEntry:
                where = "index entry " + std::to_string(f.indexEntry + 1) + ": ";
                break;
        }
        warnings.push_back(where + "warning: " + f.message);
    }
}

}  // namespace

CheckReport checkHelpFileReport(std::span<const uint8_t> file, const CheckOptions& options) {
    CheckReport report;
    std::vector<std::string>& faults = report.errors;
    std::vector<std::string>& warnings = report.warnings;
    HelpImage image;
    // When loading fails, the report holds the loader's faults and nothing more is checked.
    if (!loadHelpImage(file, image, faults)) return report;
    const HelpHeader& h = image.header;

    if (h.highestTopic == 0)
        faults.push_back(fileLabel() + "HIGHESTTOPIC is 0: the file has no topics");
    // vellor reads topics up to 65535; a reader that loads the name index as one array of
    // 32760 entries does not.
    if (h.highestTopic > MAXHELPTOPICS)
        warnings.push_back("warning: HIGHESTTOPIC " + std::to_string(h.highestTopic) +
                           " is above " + std::to_string(MAXHELPTOPICS) +
                           ", more topics than some readers can hold (vellor reads them)");
    if (h.pickTopics > MAXHELPTOPICS)
        faults.push_back(fileLabel() + "PICKTOPICS " + std::to_string(h.pickTopics) +
                         " is above the limit " + std::to_string(MAXHELPTOPICS));
    if (h.sizeOfNames > MAXHELPBLOCK)
        faults.push_back(fileLabel() + "SIZEOFNAMES " + std::to_string(h.sizeOfNames) +
                         " is above the limit " + std::to_string(MAXHELPBLOCK));
    if (h.biggestTopic > MAXHELPBLOCK)
        faults.push_back(fileLabel() + "BIGGESTTOPIC " + std::to_string(h.biggestTopic) +
                         " is above the limit " + std::to_string(MAXHELPBLOCK));
    if (h.maxLineLen < 0) faults.push_back(fileLabel() + "MAXLINELEN is negative");

    // Names.
    for (uint32_t t = 1; t <= h.highestTopic; ++t) {
        // Only a name record running past the section is a fault; a topic without a name is not.
        HelpName name;
        if (imageTopicName(image, t, name) == NameStatus::broken)
            faults.push_back(topicLabel(t) +
                             "its name record runs past the end of the names section");
    }

    // Topic index.
    size_t longestPick = 0;
    for (size_t i = 0; i < image.pickTopics.size(); ++i) {
        const uint16_t t = image.pickTopics[i];
        const std::string entry = "index entry " + std::to_string(i + 1) + ": error: ";
        // An entry must name an existing topic with a name; either fault skips the length measure.
        if (t == 0 || t > h.highestTopic) {
            faults.push_back(entry + "topic " + std::to_string(t) + " does not exist");
            continue;
        }
        HelpName name;
        if (imageTopicName(image, t, name) != NameStatus::ok) {
            faults.push_back(entry + "topic " + std::to_string(t) + " has no name");
            continue;
        }
        longestPick = std::max(longestPick, name.text.size());
    }
    // LONGESTPICK may be larger than needed, never smaller.
    if (longestPick > h.longestPick)
        faults.push_back(fileLabel() + "LONGESTPICK " + std::to_string(h.longestPick) +
                         " is shorter than the longest index name (" + std::to_string(longestPick) +
                         " characters)");

    // Texts: where they lie, whether they decompress in place, and their markup.
    for (uint32_t t = 1; t <= h.highestTopic; ++t) {
        const HelpIndexRec& rec = image.fileIndex[t - 1];
        // Topics without a text have NOHELPAVAILABLE as start.
        if (rec.start == NOHELPAVAILABLE) continue;
        // Summed in 64 bits so a large START plus COMPLEN cannot wrap.
        if (rec.start < 0 || static_cast<uint64_t>(rec.start) + rec.compLen > file.size()) {
            faults.push_back(topicLabel(t) + "its text (START " + std::to_string(rec.start) +
                             ", COMPLEN " + std::to_string(rec.compLen) +
                             ") lies outside the file");
            continue;
        }
        // A text longer than BIGGESTTOPIC would not fit the reader's buffer at all.
        if (rec.compLen > h.biggestTopic) {
            faults.push_back(topicLabel(t) + "COMPLEN " + std::to_string(rec.compLen) +
                             " is larger than BIGGESTTOPIC " + std::to_string(h.biggestTopic));
            continue;
        }
        const auto comp = file.subspan(static_cast<size_t>(rec.start), rec.compLen);
        // Decompress exactly as the reader does: in place in a buffer of BIGGESTTOPIC bytes.
        std::vector<uint8_t> buffer(h.biggestTopic);
        // Compressed bytes sit at the buffer's end: with BIGGESTTOPIC 100 and COMPLEN 30 they fill
        // bytes 70 to 99, and output is written from byte 0.
        std::copy(comp.begin(), comp.end(), buffer.end() - rec.compLen);
        size_t written = 0;
        if (!hwDecompress(rec.compLen, buffer, buffer.size() - rec.compLen, 0, h.xlateTable,
                          &written)) {
            // After a failure, inPlaceBufferNeeded tells a cut-off character (SIZE_MAX) from a
            // buffer too small.
            const size_t need = inPlaceBufferNeeded(comp);
            if (need == SIZE_MAX) {
                faults.push_back(topicLabel(t) +
                                 "the compressed text ends in the middle of a character");
            } else {
                faults.push_back(topicLabel(t) + "decompression in place needs a buffer of " +
                                 std::to_string(need) + " bytes, BIGGESTTOPIC is " +
                                 std::to_string(h.biggestTopic));
            }
            continue;
        }
        // The one place where each topic's text is checked.
        checkText(image, static_cast<uint16_t>(t), buffer, written, faults);
    }
    // Exercise faults join the errors, so they also hold back the content warnings.
    if (options.exercises) checkImageExercises(image, faults);
    if (faults.empty()) warnAboutContent(image, options, warnings);
    return report;
}

}  // namespace vellor::helpc
