/*
 * Turns parsed lesson sources into the bytes of a help file in stages: topics are gathered by
 * number, #index entries are resolved, each text is encoded, names are packed, and all texts are
 * compressed with one shared translation table. The file is then laid out as header, name offsets,
 * names, index list, file index and compressed texts, in that order. The build stops when
 * diagnostics hold more messages than at entry, once before content warnings and once before
 * layout. The finished bytes pass through checkHelpFile, and a file it faults is cleared.
 */
#include "help_builder.h"

#include <algorithm>
#include <map>

#include "compressor.h"
#include "content_warnings.h"
#include "help/helpfile_format.h"
#include "help_checker.h"
#include "text_codec.h"
#include "topic_encoder.h"

namespace vellor::helpc {

namespace {

// Little-endian, low byte first: 0x1234 is appended as 0x34 then 0x12.
void appendLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Content warnings, worked out on the encoded texts exactly as `helpc check` does on a file, and
// placed at the source lines they are about.
void warnAboutContent(const HelpSource& source, const TopicDirectory& directory,
                      const std::map<uint16_t, EncodedTopic>& encoded,
                      const std::vector<uint16_t>& pickTopics,
                      const std::vector<SourceLocation>& pickLocs, const BuildOptions& options,
                      Diagnostics& diags) {
    // One LinkTopic per directory topic; a topic whose text was not encoded keeps hasText false.
    std::map<uint16_t, LinkTopic> topics;
    for (const auto& [number, topic] : directory.byNumber) {
        LinkTopic& t = topics[number];
        t.named = topic->named;
        t.hidden = topic->hidden;
        t.name = topic->name;
        auto it = encoded.find(number);
        if (it != encoded.end()) {
            t.text = it->second.text;
            t.hasText = true;
        }
        // Only a warning: the build goes on with numbers above MAXHELPTOPICS.
        if (number > MAXHELPTOPICS) {
            diags.warning(topic->loc, "topic number " + std::to_string(number) + " is above " +
                                          std::to_string(MAXHELPTOPICS) +
                                          ", more topics than some readers can hold (vellor "
                                          "reads them)");
        }
    }
    // The graph gets the index list next to the topics, in #index order.
    const LinkGraph graph(std::move(topics), pickTopics);
    ContentOptions content;
    content.width = source.width;
    content.reportWideLines = false;  // the encoder holds lines to the width unless #wide
    content.roots = options.roots;
    content.rootsDescription = options.rootsDescription;
    for (const auto& f : findContentProblems(graph, content)) {
        SourceLocation loc;
        // pickLocs runs parallel to pickTopics, so the finding's index entry number picks its
        // #index line.
        if (f.where == ContentFinding::Where::indexEntry) {
            loc = pickLocs[f.indexEntry];
        } else if (f.where != ContentFinding::Where::file) {
            // The finding's line is 1-based; out of range, the warning falls back to the topic's
            // own location.
            const TopicSource* topic = directory.byNumber.at(f.topic);
            loc = topic->loc;
            // Text lines are source lines one for one.
            if (f.where == ContentFinding::Where::line && f.line >= 1 &&
                static_cast<size_t>(f.line) <= topic->lines.size())
                loc = topic->lines[static_cast<size_t>(f.line) - 1].loc;
        }
        diags.warning(loc, f.message);
    }
}

}  // namespace

// Returns true only with a file that passed checkHelpFile; on false, `file` is empty.
bool buildHelpFile(const HelpSource& source, Diagnostics& diags, std::vector<uint8_t>& file,
                   const BuildOptions& options) {
    // Cleared first, so every early return leaves `file` empty.
    file.clear();
    // Baseline for the later stops, which compare the message count against it.
    const size_t errorsBefore = diags.messages().size();
    if (source.topics.empty()) {
        diags.error("helpc: error: the sources define no topic");
        return false;
    }

    // Topics by number; a number may be given once.
    TopicDirectory directory;
    directory.hasIndex = !source.index.empty();
    for (const auto& topic : source.topics) {
        auto it = directory.byNumber.find(topic.number);
        if (it != directory.byNumber.end()) {
            // Both definitions at the same formatted location means one file was read twice, not a
            // true duplicate.
            const std::string first = formatLocation(it->second->loc);
            if (first == formatLocation(topic.loc)) {
                diags.error(
                    topic.loc,
                    "topic " + std::to_string(topic.number) + " is read twice: " + topic.loc.file +
                        " is read more than once (given on the command line and included?)");
            } else {
                diags.error(topic.loc, "topic " + std::to_string(topic.number) +
                                           " is defined twice (first at " + first + ")");
            }
            // The first definition of a number stays; later ones are reported and dropped.
            continue;
        }
        directory.add(topic);
    }
    // The map is not empty here: the sources hold a topic and the first one is always added.
    const uint16_t highest = directory.byNumber.rbegin()->first;

    // The topic index, in the order of the #index lines; every entry needs a name.
    std::vector<uint16_t> pickTopics;
    std::vector<SourceLocation> pickLocs;
    size_t longestPick = 0;
    for (const auto& entry : source.index) {
        // For entries by name, resolve overwrites this number.
        uint16_t number = entry.number;
        if (entry.byNumber) {
            auto it = directory.byNumber.find(number);
            if (it == directory.byNumber.end()) {
                diags.error(entry.loc, "#index names topic " + std::to_string(number) +
                                           ", which does not exist");
                continue;
            }
            if (!it->second->named) {
                diags.error(entry.loc, "index entry without a name: topic " +
                                           std::to_string(number) +
                                           " has no name to show in the index");
                continue;
            }
        } else {
            // resolve gets the diagnostics; a name it cannot resolve is skipped.
            if (!directory.resolve(entry.name, entry.loc, diags, number)) continue;
            if (number == XREFFORINDEX) {
                diags.error(entry.loc, "#index cannot list the index itself");
                continue;
            }
        }
        pickTopics.push_back(number);
        pickLocs.push_back(entry.loc);
        // at() finds the topic, since both branches above confirmed it exists.
        longestPick = std::max(longestPick, directory.byNumber.at(number)->name.size());
    }
    // Points at the first entry beyond the limit; the source has at least that many entries.
    if (pickTopics.size() > MAXHELPTOPICS) {
        diags.error(source.index[MAXHELPTOPICS].loc,
                    "more than " + std::to_string(MAXHELPTOPICS) + " index entries");
    }

    // Texts: the one place where each topic's text is checked and encoded.
    std::map<uint16_t, EncodedTopic> encoded;
    int maxLineLen = 0;
    for (const auto& [number, topic] : directory.byNumber) {
        // A topic with no lines and no #end gets no text; with #end an empty text is still
        // encoded.
        if (topic->lines.empty() && !topic->endMarked) continue;
        EncodedTopic enc;
        // A topic whose encoding fails is left out of `encoded`; the failure goes to the
        // diagnostics.
        if (encodeTopicText(*topic, directory, source.width, diags, enc)) {
            maxLineLen = std::max(maxLineLen, enc.longestLine);
            encoded.emplace(number, std::move(enc));
        }
    }

    // Names, in topic order.
    std::vector<uint8_t> names;
    // One slot per topic 1..highest at index number-1; unnamed topics keep NOTOPICNAME.
    std::vector<uint16_t> nameOffsets(highest, NOTOPICNAME);
    size_t longestName = 0;
    for (const auto& [number, topic] : directory.byNumber) {
        if (!topic->named) continue;
        const auto rec = encodeNameRecord(topic->name, !topic->hidden);
        // Checked before inserting, so the section and every offset stay within MAXHELPBLOCK and
        // fit 16 bits; later names are not tried.
        if (names.size() + rec.size() > MAXHELPBLOCK) {
            diags.error(topic->loc, "the topic names take more than " +
                                        std::to_string(MAXHELPBLOCK) +
                                        " bytes together (the limit of the names section)");
            break;
        }
        nameOffsets[number - 1] = static_cast<uint16_t>(names.size());
        names.insert(names.end(), rec.begin(), rec.end());
        longestName = std::max(longestName, topic->name.size());
    }
    // Stops before content warnings when anything was reported since entry.
    if (diags.messages().size() != errorsBefore) return false;
    warnAboutContent(source, directory, encoded, pickTopics, pickLocs, options, diags);

    // Compression with one table for all texts, and the buffer that in-place decompression needs.
    std::vector<std::vector<uint8_t>> texts;
    for (const auto& [number, enc] : encoded) texts.push_back(enc.text);
    // One table serves every text, chosen from all of them together.
    const XlateArray table = chooseXlateTable(texts);
    std::map<uint16_t, std::vector<uint8_t>> compressed;
    // Starts at 1, so BIGGESTTOPIC is at least 1 even when no topic has a text.
    size_t biggest = 1;
    for (const auto& [number, enc] : encoded) {
        auto comp = compressText(enc.text, table);
        // The reader reads the compressed bytes into the buffer's end, so it holds them too: a
        // text of characters outside the table compresses to more bytes than it decompresses to.
        const size_t need = std::max(inPlaceBufferNeeded(comp), comp.size());
        // A topic over the limit is reported and left out; the build then stops below.
        if (need > MAXHELPBLOCK) {
            diags.error(directory.byNumber.at(number)->loc,
                        "topic " + std::to_string(number) + " is too long: it needs a buffer of " +
                            std::to_string(need) + " bytes, the limit is " +
                            std::to_string(MAXHELPBLOCK));
            continue;
        }
        biggest = std::max(biggest, need);
        compressed.emplace(number, std::move(comp));
    }
    // Same comparison with the entry count as before the content warnings.
    if (diags.messages().size() != errorsBefore) return false;

    HelpHeader header;
    header.id = HELPID;
    header.highestTopic = highest;
    // The narrowing casts of biggest and names.size() hold because both were kept within
    // MAXHELPBLOCK above.
    header.biggestTopic = static_cast<uint16_t>(biggest);
    header.pickTopics = static_cast<uint16_t>(pickTopics.size());
    header.sizeOfNames = static_cast<uint16_t>(names.size());
    header.longestName = static_cast<uint8_t>(longestName);
    header.longestPick = static_cast<uint8_t>(longestPick);
    header.windowWidth = static_cast<uint8_t>(source.width);
    header.scrolling = 1;
    header.maxLineLen = static_cast<int16_t>(maxLineLen);
    header.xlateTable = table;

    // The header takes the first HELPHEADERSIZE bytes at a fixed size.
    file.resize(HELPHEADERSIZE);
    header.toBytes(std::span<uint8_t, HELPHEADERSIZE>(file.data(), HELPHEADERSIZE));
    // Two bytes per topic, in topic order, right after the header.
    for (uint16_t ofs : nameOffsets) appendLe16(file, ofs);
    file.insert(file.end(), names.begin(), names.end());
    for (uint16_t t : pickTopics) appendLe16(file, t);
    // The file index is reserved now and filled per topic, since each text's start is known only
    // once it is appended.
    const size_t fileIndexAt = file.size();
    file.resize(file.size() + HELPINDEXRECSIZE * highest);
    // Every number 1..highest gets a record; one without compressed text keeps the record's
    // default values.
    for (uint32_t t = 1; t <= highest; ++t) {
        HelpIndexRec rec;
        auto it = compressed.find(t);
        if (it != compressed.end()) {
            // Start is the file offset where this text's compressed bytes begin.
            rec.start = static_cast<int32_t>(file.size());
            rec.compLen = static_cast<uint16_t>(it->second.size());
            file.insert(file.end(), it->second.begin(), it->second.end());
        }
        // file.data() is taken again in each pass because the insert above may have moved the
        // buffer.
        rec.toBytes(std::span<uint8_t, HELPINDEXRECSIZE>(
            file.data() + fileIndexAt + HELPINDEXRECSIZE * (t - 1), HELPINDEXRECSIZE));
    }

    // A file the checker or the reader would refuse is never handed out as built.
    const auto faults = checkHelpFile(file);
    // Every fault is reported and the bytes are dropped.
    if (!faults.empty()) {
        for (const auto& f : faults)
            diags.error("helpc: internal error: the built file fails its own check: " + f);
        file.clear();
        return false;
    }
    return true;
}

}  // namespace vellor::helpc
