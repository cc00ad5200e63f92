// The layout and the compression of help files, against hand-written bytes.
#include "help/helpfile_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace vellor {
namespace {

// The table of the worked example: space e t a o i n s r h l 13 d c 0.
const XlateArray kExampleTable = {' ', 'e', 't', 'a', 'o', 'i', 'n', 's',
                                  'r', 'h', 'l', 13,  'd', 'c', 0,   0};

// The expected output goes on past the end mark 0 to a trailing space, so the decoder is checked
// to write every character the stream holds rather than stopping at the first 0.
TEST(HelpFormatTest, WorkedExampleDecodesToSea) {
    const std::vector<uint8_t> comp = {0x3F, 0x15, 0xB3, 0x0E};
    std::vector<uint8_t> out;
    ASSERT_TRUE(decompressText(comp, kExampleTable, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'S', 'e', 'a', 13, 0, ' '}));
}

// Decoding in place puts the compressed bytes at the buffer's tail (offset 2 = 6 - 4) and writes
// output from offset 0. The 0xAA fill makes any byte left unwritten show up in the comparison.
TEST(HelpFormatTest, WorkedExampleDecompressesInPlaceInSixBytes) {
    const std::vector<uint8_t> comp = {0x3F, 0x15, 0xB3, 0x0E};
    EXPECT_EQ(inPlaceBufferNeeded(comp), 6u);
    std::vector<uint8_t> buffer(6, 0xAA);
    std::copy(comp.begin(), comp.end(), buffer.end() - 4);
    size_t written = 0;
    // As used throughout this file, the arguments are the compressed length, the buffer, the
    // offset of the compressed bytes, the offset where output starts, the table, and an optional
    // count of bytes written.
    ASSERT_TRUE(hwDecompress(4, buffer, 2, 0, kExampleTable, &written));
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{'S', 'e', 'a', 13, 0, ' '}));
}

// In five bytes the stream starts at offset 1, so six bytes of output would have to pass bytes not
// yet read. The call must fail, having written fewer than six bytes.
TEST(HelpFormatTest, WorkedExampleRefusedInFiveBytes) {
    const std::vector<uint8_t> comp = {0x3F, 0x15, 0xB3, 0x0E};
    std::vector<uint8_t> buffer(5);
    std::copy(comp.begin(), comp.end(), buffer.end() - 4);
    size_t written = 0;
    EXPECT_FALSE(hwDecompress(4, buffer, 1, 0, kExampleTable, &written));
    EXPECT_LT(written, 6u);
}

// Entry 14 is 0 in the example table; setting it to 'Q' makes the two halves of the byte visible
// as two output characters.
TEST(HelpFormatTest, OneByteEEGivesEntry14Twice) {
    XlateArray table = kExampleTable;
    table[14] = 'Q';
    std::vector<uint8_t> out;
    ASSERT_TRUE(decompressText(std::vector<uint8_t>{0xEE}, table, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'Q', 'Q'}));
}

TEST(HelpFormatTest, PaddingNibbleFifteenRunsPastTheStream) {
    // Low nibble 0 (a space), high nibble 15: an escape whose two halves are missing.
    const std::vector<uint8_t> comp = {0xF0};
    std::vector<uint8_t> out;
    // SIZE_MAX from inPlaceBufferNeeded means no buffer is big enough. The in-place call fails
    // even with fifteen spare bytes in front of the stream.
    EXPECT_FALSE(decompressText(comp, kExampleTable, out));
    EXPECT_EQ(inPlaceBufferNeeded(comp), SIZE_MAX);
    std::vector<uint8_t> buffer(16);
    buffer.back() = 0xF0;
    EXPECT_FALSE(hwDecompress(1, buffer, 15, 0, kExampleTable));
}

TEST(HelpFormatTest, OutputThatWouldOvertakeUnreadInputIsRefused) {
    // Four bytes of table characters (eight spaces), then two escaped 'A's: the fast start
    // reaches compressed bytes that the slow end has not read yet.
    const std::vector<uint8_t> comp = {0x00, 0x00, 0x00, 0x00, 0x1F, 0xF4, 0x41};
    std::vector<uint8_t> plain;
    ASSERT_TRUE(decompressText(comp, kExampleTable, plain));
    ASSERT_EQ(plain.size(), 10u);
    // The needed size is larger than the plain text (10 bytes). A buffer that only fits the output
    // still lets the write position reach compressed bytes before they are read.
    const size_t need = inPlaceBufferNeeded(comp);
    ASSERT_GT(need, plain.size());
    // Both the exact output size and one byte short of the need are refused.
    for (size_t size : {plain.size(), need - 1}) {
        std::vector<uint8_t> buffer(size);
        std::copy(comp.begin(), comp.end(), buffer.end() - comp.size());
        EXPECT_FALSE(hwDecompress(static_cast<uint16_t>(comp.size()), buffer, size - comp.size(), 0,
                                  kExampleTable))
            << "buffer of " << size;
    }
    // At exactly the needed size the in-place result matches the out-of-place decoder byte for
    // byte.
    std::vector<uint8_t> buffer(need);
    std::copy(comp.begin(), comp.end(), buffer.end() - comp.size());
    size_t written = 0;
    ASSERT_TRUE(hwDecompress(static_cast<uint16_t>(comp.size()), buffer, need - comp.size(), 0,
                             kExampleTable, &written));
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));
}

TEST(HelpFormatTest, RoomyAndTightBuffersDecompressAlike) {
    // With room to spare the decompression skips its per-character checks; it must still give
    // what the stream says, as in a buffer of the least size that works, and fail alike.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        // Streams are 1 to 40 bytes long, so n is never 0, and the size loop below cannot wrap.
        std::vector<uint8_t> comp(1 + random() % 40);
        for (uint8_t& b : comp) {
            // Mostly table characters, some escapes: both kinds of step, and broken ends.
            b = static_cast<uint8_t>(random() % 4 == 0 ? 0xF0 | (random() & 0x0F) : random());
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<uint8_t> plain;
        const bool whole = decompressText(comp, kExampleTable, plain);
        const size_t n = comp.size();
        // The stream sits at offset 2n+1 and output starts at 1, leaving byte 0 as a guard.
        std::vector<uint8_t> roomy(3 * n + 5, 0xAA);
        std::copy(comp.begin(), comp.end(), roomy.begin() + static_cast<long>(2 * n + 1));
        size_t written = 0;
        EXPECT_EQ(
            hwDecompress(static_cast<uint16_t>(n), roomy, 2 * n + 1, 1, kExampleTable, &written),
            whole);
        // A failed decode may still write a prefix; whatever was written must agree with the
        // out-of-place decoder's output.
        ASSERT_LE(written, plain.size());
        EXPECT_TRUE(std::equal(roomy.begin() + 1, roomy.begin() + 1 + static_cast<long>(written),
                               plain.begin()));
        if (whole) {
            EXPECT_EQ(written, plain.size());
            // The buffer must at least hold the compressed bytes, hence the maximum with n.
            const size_t need = std::max(inPlaceBufferNeeded(comp), n);
            std::vector<uint8_t> tight(need);
            std::copy(comp.begin(), comp.end(), tight.end() - static_cast<long>(n));
            ASSERT_TRUE(hwDecompress(static_cast<uint16_t>(n), tight, need - n, 0, kExampleTable));
            EXPECT_TRUE(std::equal(plain.begin(), plain.end(), tight.begin()));
            // A byte less, and the output would overtake the input: refused.
            for (size_t size = need - 1; size >= n && size + 3 >= need; --size) {
                std::vector<uint8_t> short_(size);
                std::copy(comp.begin(), comp.end(), short_.end() - static_cast<long>(n));
                EXPECT_FALSE(
                    hwDecompress(static_cast<uint16_t>(n), short_, size - n, 0, kExampleTable))
                    << "in " << size << " bytes";
            }
        }
    }
}

// Offset plus length runs past the eight-byte buffer in both calls: 6 + 4 = 10 and 9 + 1 = 10.
TEST(HelpFormatTest, SourceOutsideTheBufferIsRefused) {
    std::vector<uint8_t> buffer(8);
    EXPECT_FALSE(hwDecompress(4, buffer, 6, 0, kExampleTable));
    EXPECT_FALSE(hwDecompress(1, buffer, 9, 0, kExampleTable));
}

TEST(HelpFormatTest, NameExampleDisk) {
    const std::vector<uint8_t> stored = {0xFB, 0xBB, 0x96, 0x8C, 0x94};
    HelpName name;
    // Decoding and encoding are checked as a round trip: the text and flag read back, and the same
    // bytes written out.
    ASSERT_TRUE(decodeNameRecord(stored, 0, name));
    EXPECT_EQ(name.text, "Disk");
    EXPECT_TRUE(name.searchable);
    EXPECT_EQ(encodeNameRecord("Disk", true), stored);
}

TEST(HelpFormatTest, EmptyNamesSearchableAndHidden) {
    struct Case {
        uint8_t stored;
        bool searchable;
    };
    // Both stored bytes decode to an empty name and differ only in the searchable flag.
    for (const Case c : {Case{0xFF, true}, Case{0x7F, false}}) {
        HelpName name;
        ASSERT_TRUE(decodeNameRecord(std::vector<uint8_t>{c.stored}, 0, name));
        EXPECT_EQ(name.text, "");
        EXPECT_EQ(name.searchable, c.searchable) << int(c.stored);
    }
    EXPECT_EQ(encodeNameRecord("", false), (std::vector<uint8_t>{0x7F}));
}

TEST(HelpFormatTest, NameRecordRunningPastTheSectionIsRefused) {
    // Length 4 but only three characters left; and an offset past the end.
    const std::vector<uint8_t> stored = {0xFB, 0xBB, 0x96, 0x8C};
    HelpName name;
    EXPECT_FALSE(decodeNameRecord(stored, 0, name));
    // A failed decode leaves the name empty and not searchable.
    EXPECT_EQ(name.text, "");
    EXPECT_FALSE(name.searchable);
    // Offset 4 is past the end of the four stored bytes, and an empty section has no record at
    // offset 0.
    EXPECT_FALSE(decodeNameRecord(stored, 4, name));
    EXPECT_FALSE(decodeNameRecord(std::vector<uint8_t>{}, 0, name));
}

// The sections lie back to back after the 34-byte header. The name index takes 2 bytes per topic
// (20 for 10), the names take sizeOfNames, the topic index takes 2 per pick topic (6 for 3), and
// the file index takes 6 per topic. So 34 + 20 = 54, 54 + 100 = 154, and 154 + 6 = 160.
TEST(HelpFormatTest, SectionPositionsFollowTheHeader) {
    HelpHeader h;
    h.highestTopic = 10;
    h.sizeOfNames = 100;
    h.pickTopics = 3;
    struct Case {
        HelpFileSection section;
        uint32_t offset, size;
    };
    for (const Case c : {Case{HWHEADER, 0, 34}, Case{HWNAMEINDEX, 34, 20}, Case{HWNAMES, 54, 100},
                         Case{HWTOPICINDEX, 154, 6}, Case{HWFILEINDEX, 160, 60}}) {
        const auto info = helpSectionInfo(h, c.section);
        EXPECT_EQ(info.offset, c.offset) << int(c.section);
        EXPECT_EQ(info.size, c.size) << int(c.section);
    }
}

TEST(HelpFormatTest, FileIndexOfManyTopicsDoesNotWrap) {
    HelpHeader h;
    h.highestTopic = 20000;  // 6 x 20000 does not fit in 16 bits
    // The sizes must be computed in 32 bits, because 120000 is more than 65535.
    EXPECT_EQ(helpSectionInfo(h, HWFILEINDEX).size, 120000u);
    EXPECT_EQ(helpSectionInfo(h, HWFILEINDEX).offset, 34u + 40000u);
}

TEST(HelpFormatTest, HeaderFieldsAtTheirOffsets) {
    std::array<uint8_t, HELPHEADERSIZE> raw{};
    // The header fields are read at these offsets: the id at 0 to 3, and little-endian 16-bit
    // values at 4, 6, 8 and 10. Single bytes follow at 12 to 15, then the signed maxLineLen at 16
    // (FE FF reads as -2), and the 16-entry table from offset 18.
    const uint8_t bytes[] = {'O',  'P',  'H',  '1', 0x34, 0x12, 0x78, 0x56, 0x02,
                             0x00, 0x10, 0x01, 7,   9,    62,   1,    0xFE, 0xFF};
    std::copy(std::begin(bytes), std::end(bytes), raw.begin());
    for (int i = 0; i < 16; ++i) raw[18 + i] = static_cast<uint8_t>(0x40 + i);
    const HelpHeader h = HelpHeader::fromBytes(raw);
    EXPECT_TRUE(h.hasValidId());
    EXPECT_EQ(h.highestTopic, 0x1234);
    EXPECT_EQ(h.biggestTopic, 0x5678);
    EXPECT_EQ(h.pickTopics, 2);
    EXPECT_EQ(h.sizeOfNames, 0x110);
    EXPECT_EQ(h.longestName, 7);
    EXPECT_EQ(h.longestPick, 9);
    EXPECT_EQ(h.windowWidth, 62);
    EXPECT_EQ(h.scrolling, 1);
    EXPECT_EQ(h.maxLineLen, -2);
    EXPECT_EQ(h.xlateTable[0], 0x40);
    EXPECT_EQ(h.xlateTable[15], 0x4F);
    std::array<uint8_t, HELPHEADERSIZE> back{};
    // Writing the header back must reproduce every raw byte, the table included.
    h.toBytes(back);
    EXPECT_EQ(back, raw);
    // Changing only the fourth id byte makes the id invalid.
    raw[3] = '2';
    EXPECT_FALSE(HelpHeader::fromBytes(raw).hasValidId());
}

TEST(HelpFormatTest, IndexRecordNoText) {
    // Four 0xFF start bytes read as NOHELPAVAILABLE, and the last two bytes give compLen as a
    // little-endian 9.
    const std::array<uint8_t, HELPINDEXRECSIZE> raw = {0xFF, 0xFF, 0xFF, 0xFF, 0x09, 0x00};
    const HelpIndexRec rec = HelpIndexRec::fromBytes(raw);
    EXPECT_EQ(rec.start, NOHELPAVAILABLE);
    EXPECT_EQ(rec.compLen, 9);
}

}  // namespace
}  // namespace vellor
