// Layout of a help file: header, name records, index records, the markup bytes of a topic text,
// and the nibble compression of topic texts. Pure data handling, no file access.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellor {

inline constexpr std::array<uint8_t, 4> HELPID = {'O', 'P', 'H', '1'};
inline constexpr size_t HELPHEADERSIZE = 34;
inline constexpr size_t HELPINDEXRECSIZE = 6;

enum HelpFileSection : uint8_t {
    HWHEADER = 0,
    HWNAMEINDEX = 1,
    HWNAMES = 2,
    HWTOPICINDEX = 3,
    HWFILEINDEX = 4,
};

inline constexpr uint16_t NOTOPICNAME = 0xFFFF;
inline constexpr int32_t NOHELPAVAILABLE = -1;
inline constexpr uint16_t XREFFORINDEX = 0;

// Control bytes of a decompressed topic text.
inline constexpr uint8_t SECTENDMARK = 0;
inline constexpr uint8_t ATTR1TOGGLE = 1;
inline constexpr uint8_t ATTR2TOGGLE = 2;
inline constexpr uint8_t ATTR3TOGGLE = 3;
inline constexpr uint8_t INDEXMARKER = 4;
inline constexpr uint8_t XREFTOGGLE = 5;
inline constexpr uint8_t LITERALMARKER = 6;  // no meaning to the reader: shown as a character
inline constexpr uint8_t PAGEBRKMARK = 12;
inline constexpr uint8_t LINEBRKMARK = 13;

inline constexpr int FLEXSTACKSIZE = 4;

// Limits that follow from the sizes of the arrays the sections are loaded into.
inline constexpr uint32_t MAXHELPTOPICS = 32760;  // HIGHESTTOPIC and PICKTOPICS
inline constexpr uint32_t MAXHELPBLOCK = 65521;   // SIZEOFNAMES and BIGGESTTOPIC
inline constexpr size_t MAXTOPICNAMELEN = 127;

// True for the bytes that a topic text uses as control codes rather than characters.
constexpr bool isHelpControlByte(uint8_t b) {
    return b <= XREFTOGGLE || b == PAGEBRKMARK || b == LINEBRKMARK;
}

using XlateArray = std::array<uint8_t, 16>;

struct HelpHeader {
    std::array<uint8_t, 4> id{};
    uint16_t highestTopic = 0;
    uint16_t biggestTopic = 0;
    uint16_t pickTopics = 0;
    uint16_t sizeOfNames = 0;
    uint8_t longestName = 0;
    uint8_t longestPick = 0;
    uint8_t windowWidth = 0;
    uint8_t scrolling = 0;
    int16_t maxLineLen = 0;
    XlateArray xlateTable{};

    // Reads the 34 header bytes field by field.
    static HelpHeader fromBytes(std::span<const uint8_t, HELPHEADERSIZE> bytes);
    void toBytes(std::span<uint8_t, HELPHEADERSIZE> out) const;
    bool hasValidId() const { return id == HELPID; }
};

struct HelpIndexRec {
    int32_t start = NOHELPAVAILABLE;
    uint16_t compLen = 0;

    static HelpIndexRec fromBytes(std::span<const uint8_t, HELPINDEXRECSIZE> bytes);
    void toBytes(std::span<uint8_t, HELPINDEXRECSIZE> out) const;
};

struct HelpSectionInfo {
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Position and size of a section, computed from the header alone. Sizes are kept in 32 bits so
// that the file index of a file with more than 10922 topics is not misplaced by a 16-bit wrap.
HelpSectionInfo helpSectionInfo(const HelpHeader& header, HelpFileSection section);

inline uint16_t readLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void writeLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A decoded name record.
struct HelpName {
    std::string text;  // CP437 bytes
    bool searchable = false;
};

// Decodes the name record at `offset` of a names section. Returns false (and leaves `name`
// empty and not searchable) when the record does not lie wholly inside the section.
bool decodeNameRecord(std::span<const uint8_t> names, size_t offset, HelpName& name);
// Encodes a name record (at most MAXTOPICNAMELEN characters).
std::vector<uint8_t> encodeNameRecord(const std::string& text, bool searchable);

// Decompresses `length` compressed bytes that start at `source` inside `buffer` into `buffer`
// from `destination` on, writing forwards. Source and destination may share the buffer (the
// reader decompresses in place). Stops and returns false, without writing the offending byte,
// when a write would fall outside the buffer or onto a compressed byte that has not been read
// yet, or when the code stream asks for nibbles past its end; `written` is the count written.
bool hwDecompress(uint16_t length, std::span<uint8_t> buffer, size_t source, size_t destination,
                  const XlateArray& table, size_t* written = nullptr);

// Decompresses into a fresh vector (no in-place limits). Returns false when the stream asks for
// nibbles past its end; `out` then holds what was decoded before.
bool decompressText(std::span<const uint8_t> compressed, const XlateArray& table,
                    std::vector<uint8_t>& out);

// The smallest topic buffer in which the given compressed text can be decompressed in place
// (its output including the padding character fits and never overtakes unread input).
// Returns 0 for an empty stream and SIZE_MAX for a stream that runs past its end.
size_t inPlaceBufferNeeded(std::span<const uint8_t> compressed);

}  // namespace vellor
