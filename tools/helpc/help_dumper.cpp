/*
 * Prints a help file back as lesson source. dumpHelpFileTo refuses files with format faults, then
 * emits a header with the width and the #index lines, and one #topic or #hidden block per topic,
 * where TextWriter turns each text's control bytes into brace markup and notes what cannot be
 * written exactly. Each piece goes to the sink and, while the total stays within
 * kMaxComparedSource, into a kept copy, which is then parsed and built again; problems say when
 * that fails or gives different bytes. dumpHelpFile collects all pieces into one string.
 */
#include "help_dumper.h"

#include "content_warnings.h"
#include "help/helpfile_format.h"
#include "help_builder.h"
#include "help_checker.h"
#include "help_image.h"
#include "help_source.h"
#include "text_codec.h"

namespace vellor::helpc {

namespace {

// Writes one topic text as marked-up source lines.
class TextWriter {
  public:
    // Notes go straight into the caller's list, each prefixed with the topic number.
    explicit TextWriter(std::vector<std::string>& notes, uint16_t topic)
        : notes_(notes), topic_(topic) {}

    // Walks bytes in one pass; lines_ gathers finished lines and current_ the one being written.
    std::string write(const std::vector<uint8_t>& text) {
        size_t i = 0;
        bool ended = false;
        while (i < text.size()) {
            const uint8_t b = text[i];
            // Bytes after the end mark are not written.
            if (b == SECTENDMARK) {
                ended = true;
                break;
            }
            if (b == LINEBRKMARK || b == PAGEBRKMARK) {
                if (b == PAGEBRKMARK) note("a page break is written as a line break");
                endLine();
                ++i;
            } else if (b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE ||
                       b == XREFTOGGLE) {
                toggle(b, text, i);
                ++i;
            } else if (b == INDEXMARKER) {
                // A marker with its toggle at i+3 and room on the stack becomes "{=N|" or
                // "{=index|"; i += 4 consumes the toggle as well, so the matching toggle later
                // closes it.
                if (i + 3 < text.size() && text[i + 3] == XREFTOGGLE &&
                    open_.size() < FLEXSTACKSIZE) {
                    const uint16_t target = readLe16(&text[i + 1]);
                    put(target == XREFFORINDEX ? "{=index|" : "{=" + std::to_string(target) + "|");
                    open_.push_back(XREFTOGGLE);
                    i += 4;
                } else {
                    note("a cross-reference marker without its text is left out");
                    // Skips marker and target only; the byte after them is handled on its own.
                    i += 3;
                }
            } else {
                literal(b);
                ++i;
            }
        }
        if (!ended) note("the text has no end mark");
        // The line in progress is kept even when empty.
        lines_.push_back(current_);
        // Trailing blank lines, and an empty text, need #end to survive a rebuild.
        const std::string& last = lines_.back();
        // Blank or all-space last line is judged before joining, for the #end decision.
        const bool needsEnd = last.find_first_not_of(' ') == std::string::npos;
        std::string out;
        // One empty line is the whole empty text.
        if (lines_.size() == 1 && lines_[0].empty()) return "#end\n";  // the empty text
        for (const auto& l : lines_) out += l + "\n";
        if (needsEnd) out += "#end\n";
        return out;
    }

  private:
    void note(const std::string& what) {
        notes_.push_back("topic " + std::to_string(topic_) + ": " + what);
    }

    void put(const std::string& s) {
        // A '}' right after a closing brace gets an empty "{}" between them.
        if (!s.empty() && s[0] == '}' && lastWasClose_) current_ += "{}";
        current_ += s;
        lastWasClose_ = false;
    }

    void literal(uint8_t b) {
        if (b == '{') {
            // Braces are doubled; '#' is doubled only as a line's first character.
            put("{{");
        } else if (b == '}') {
            put("}}");
        } else if (b == '#' && current_.empty()) {
            put("##");
        } else {
            // Every other byte is converted from CP437 to UTF-8.
            put(cp437ToUtf8(std::string(1, static_cast<char>(b))));
        }
    }

    void toggle(uint8_t b, const std::vector<uint8_t>& text, size_t i) {
        // The innermost open toggle closes with "}"; the flag lets put() separate a following '}'.
        if (!open_.empty() && open_.back() == b) {
            put("}");
            lastWasClose_ = true;
            open_.pop_back();
            return;
        }
        // A reference opens only through its marker, so a lone XREFTOGGLE is dropped.
        if (b == XREFTOGGLE) {
            note("a cross-reference text without its marker is left out");
            return;
        }
        // Above FLEXSTACKSIZE open levels the toggle is dropped with a note.
        if (open_.size() >= FLEXSTACKSIZE) {
            note("a fifth highlight, which the window ignores, is left out");
            return;
        }
        // The letter comes from the toggle's distance from ATTR1TOGGLE.
        const char kind = static_cast<char>('a' + (b - ATTR1TOGGLE));
        const uint8_t next = i + 1 < text.size() ? text[i + 1] : SECTENDMARK;
        // A space follows the letter unless the highlight opens at a line's end.
        const bool atLineEnd = next == LINEBRKMARK || next == PAGEBRKMARK || next == SECTENDMARK;
        put(std::string("{") + kind + (atLineEnd ? "" : " "));
        open_.push_back(b);
    }

    void endLine() {
        lines_.push_back(current_);
        current_.clear();
        lastWasClose_ = false;
    }

    std::vector<std::string>& notes_;
    uint16_t topic_;
    std::vector<std::string> lines_;
    std::string current_;
    std::vector<uint8_t> open_;
    bool lastWasClose_ = false;
};

// Source names are trimmed and may not hold the control codes of texts.
bool nameSurvivesSource(const HelpName& name) {
    // A name is refused when empty, space-padded or holding a control byte of texts.
    if (name.text.empty()) return false;
    if (name.text.front() == ' ' || name.text.back() == ' ') return false;
    for (unsigned char c : name.text)
        if (isHelpControlByte(c)) return false;
    return true;
}

}  // namespace

DumpResult dumpHelpFileTo(std::span<const uint8_t> file, const std::string& fileName,
                          const SourceSink& sink) {
    DumpResult result;
    // What the checker refuses could make the dump read garbage or multiply shared texts.
    result.problems = checkHelpFile(file);
    if (!result.problems.empty()) return result;
    HelpImage image;
    if (!loadHelpImage(file, image, result.problems)) return result;
    const HelpHeader& h = image.header;

    std::string kept;  // a copy of the source for the rebuild comparison, while it is small
    bool keeping = true;
    bool sinkOk = true;
    auto emit = [&](const std::string& piece) {
        // Once the copy would pass the limit it is dropped for good and never resumed.
        if (keeping && kept.size() + piece.size() > kMaxComparedSource) {
            keeping = false;
            kept = std::string();
        }
        if (keeping) kept += piece;
        // After the sink fails once it is not called again, and every later emit returns false.
        if (sinkOk && !sink(piece)) sinkOk = false;
        return sinkOk;
    };

    std::string out = "#-- lesson source printed by helpc dump from " + fileName + "\n";
    // A width of 0 is noted and no #width line is written.
    if (h.windowWidth != 0) {
        out += "#width " + std::to_string(h.windowWidth) + "\n";
    } else {
        result.problems.push_back(
            "note: a text width of 0 cannot be written in a source; the "
            "source gets the default width " +
            std::to_string(kDefaultWidth));
    }
    if (!image.pickTopics.empty()) out += "\n#-- the topic index, in display order\n";
    for (uint16_t t : image.pickTopics) out += "#index " + std::to_string(t) + "\n";
    if (!emit(out)) {
        result.problems.push_back("the source could not be written");
        return result;
    }
    // A topic with neither name nor text is still written when a reference names it: without
    // its #topic line the reference would point nowhere.
    std::vector<bool> referenced(size_t{h.highestTopic} + 1, false);
    for (uint32_t t = 1; t <= h.highestTopic; ++t) {
        std::vector<uint8_t> text;
        if (imageTopicText(image, static_cast<uint16_t>(t), text) != TextStatus::ok) continue;
        // i + 2 < size keeps the two target bytes in range; the scan stops at the end mark.
        for (size_t i = 0; i + 2 < text.size() && text[i] != SECTENDMARK; ++i) {
            if (text[i] != INDEXMARKER) continue;
            const uint16_t target = readLe16(&text[i + 1]);
            // Targets above the highest topic are ignored.
            if (target <= h.highestTopic) referenced[target] = true;
            i += 2;
        }
    }
    for (uint32_t t = 1; t <= h.highestTopic; ++t) {
        out.clear();
        HelpName name;
        const NameStatus ns = imageTopicName(image, static_cast<uint16_t>(t), name);
        std::vector<uint8_t> text;
        const TextStatus ts = imageTopicText(image, static_cast<uint16_t>(t), text);
        const bool hasText = ts == TextStatus::ok;
        const bool hasName = ns == NameStatus::ok;
        // The highest topic is always written, since a rebuild takes HIGHESTTOPIC from the largest
        // #topic number.
        if (!hasText && !hasName && t != h.highestTopic && !referenced[t]) continue;
        out += "\n";
        // An unsearchable name gives #hidden; an empty searchable name gives a bare #topic.
        if (hasName && !name.searchable) {
            out += "#hidden " + std::to_string(t) + " " + cp437ToUtf8(name.text) + "\n";
        } else if (hasName && !name.text.empty()) {
            out += "#topic " + std::to_string(t) + " " + cp437ToUtf8(name.text) + "\n";
        } else {
            out += "#topic " + std::to_string(t) + "\n";
        }
        if (hasName && !nameSurvivesSource(name))
            result.problems.push_back("topic " + std::to_string(t) +
                                      ": its name cannot be written exactly in a source (it is "
                                      "empty, has spaces at its ends or holds a control code)");
        // Lines wider than the layout are allowed in the source only where #wide says so.
        if (hasText) {
            // One line wider than the header's width is enough for #wide.
            for (const auto& line : visibleLines(text)) {
                if (line.size() > h.windowWidth) {
                    out += "#wide\n";
                    break;
                }
            }
        }
        if (hasText) {
            TextWriter writer(result.problems, static_cast<uint16_t>(t));
            out += writer.write(text);
        }
        if (!emit(out)) {
            result.problems.push_back("the source could not be written");
            return result;
        }
    }
    // The source is complete from here on; later entries in problems are notes and warnings.
    result.ok = true;

    // Say so when building the dump would not give back the same bytes.
    if (!keeping) {
        // The kept copy was dropped, so no rebuild is tried.
        result.problems.push_back("note: the source is larger than " +
                                  std::to_string(kMaxComparedSource) +
                                  " bytes; it was not built again to compare");
        return result;
    }
    Diagnostics diags;
    HelpSource source;
    // The kept copy is parsed as if it were a source named "(dump)".
    parseHelpSourceText(kept, "(dump)", source, diags);
    std::vector<uint8_t> rebuilt;
    // Built only when parsing reported no error.
    if (!diags.hasErrors()) buildHelpFile(source, diags, rebuilt);
    if (diags.hasErrors()) {
        result.problems.push_back("warning: the printed source does not build; the first error:");
        result.problems.push_back(diags.messages().front());
    } else if (!std::equal(rebuilt.begin(), rebuilt.end(), file.begin(), file.end())) {
        result.problems.push_back(
            "warning: building the printed source gives the same topics but not the same bytes "
            "(the file was not laid out by helpc)");
    }
    return result;
}

// The collecting sink never fails, so output is cut short only by the fault checks.
DumpResult dumpHelpFile(std::span<const uint8_t> file, const std::string& fileName) {
    std::string source;
    DumpResult result = dumpHelpFileTo(file, fileName, [&](std::string_view piece) {
        source += piece;
        return true;
    });
    result.source = std::move(source);
    return result;
}

}  // namespace vellor::helpc
