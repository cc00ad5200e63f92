// Assembles help files byte by byte for the reader tests, without the help compiler: every
// section is given explicitly, so damaged files are as easy to write as sound ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/helpfile_format.h"

namespace vellor::testing {

struct HandTopic {
    bool hasName = false;
    std::string name;
    bool searchable = true;
    std::vector<uint8_t> compressed;  // empty with hasText false: START -1
    bool hasText = false;
};

struct HandFile {
    HelpHeader header;
    std::vector<HandTopic> topics;  // topic t is topics[t - 1]
    std::vector<uint16_t> pick;

    HandFile() {
        header.id = HELPID;
        // The table of the worked example: space e t a o i n s r h l 13 d c 0.
        header.xlateTable = {' ', 'e', 't', 'a', 'o', 'i', 'n', 's',
                             'r', 'h', 'l', 13,  'd', 'c', 0,   0};
        header.windowWidth = 40;
        header.maxLineLen = 40;
    }

    HandTopic& add(const std::string& name, std::vector<uint8_t> compressed,
                   bool searchable = true) {
        HandTopic t;
        t.hasName = !name.empty();
        t.name = name;
        t.searchable = searchable;
        t.hasText = !compressed.empty();
        t.compressed = std::move(compressed);
        topics.push_back(t);
        return topics.back();
    }

    // Lays the file out; BIGGESTTOPIC is 64 unless `biggest` says otherwise.
    std::vector<uint8_t> bytes(uint16_t biggest = 64) const {
        HelpHeader h = header;
        h.highestTopic = static_cast<uint16_t>(topics.size());
        h.pickTopics = static_cast<uint16_t>(pick.size());
        h.biggestTopic = biggest;
        std::vector<uint8_t> names;
        std::vector<uint16_t> offsets;
        for (const auto& t : topics) {
            if (!t.hasName) {
                offsets.push_back(NOTOPICNAME);
                continue;
            }
            offsets.push_back(static_cast<uint16_t>(names.size()));
            auto rec = encodeNameRecord(t.name, t.searchable);
            names.insert(names.end(), rec.begin(), rec.end());
        }
        h.sizeOfNames = static_cast<uint16_t>(names.size());
        std::vector<uint8_t> out(HELPHEADERSIZE);
        h.toBytes(std::span<uint8_t, HELPHEADERSIZE>(out.data(), HELPHEADERSIZE));
        auto le16 = [&](uint16_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        for (uint16_t o : offsets) le16(o);
        out.insert(out.end(), names.begin(), names.end());
        for (uint16_t p : pick) le16(p);
        const size_t indexAt = out.size();
        out.resize(out.size() + HELPINDEXRECSIZE * topics.size());
        for (size_t i = 0; i < topics.size(); ++i) {
            HelpIndexRec rec;
            if (topics[i].hasText) {
                rec.start = static_cast<int32_t>(out.size());
                rec.compLen = static_cast<uint16_t>(topics[i].compressed.size());
                out.insert(out.end(), topics[i].compressed.begin(), topics[i].compressed.end());
            }
            rec.toBytes(std::span<uint8_t, HELPINDEXRECSIZE>(
                out.data() + indexAt + HELPINDEXRECSIZE * i, HELPINDEXRECSIZE));
        }
        return out;
    }
};

// A text coded with escapes only (15, low, high for every byte), padded with nibble 0: a
// stream written by hand rather than by the compiler.
inline std::vector<uint8_t> escapedStream(const std::string& text) {
    std::vector<uint8_t> nibbles;
    for (unsigned char c : text) {
        nibbles.push_back(15);
        nibbles.push_back(c & 0x0F);
        nibbles.push_back(c >> 4);
    }
    if (nibbles.size() % 2) nibbles.push_back(0);
    std::vector<uint8_t> out;
    for (size_t i = 0; i < nibbles.size(); i += 2)
        out.push_back(static_cast<uint8_t>(nibbles[i] | (nibbles[i + 1] << 4)));
    return out;
}

// File offset of topic t's file index record in bytes produced by HandFile.
inline size_t indexRecordAt(const std::vector<uint8_t>& file, uint16_t t) {
    HelpHeader h = HelpHeader::fromBytes(
        std::span<const uint8_t, HELPHEADERSIZE>(file.data(), HELPHEADERSIZE));
    return helpSectionInfo(h, HWFILEINDEX).offset + HELPINDEXRECSIZE * (t - 1u);
}

}  // namespace vellor::testing
