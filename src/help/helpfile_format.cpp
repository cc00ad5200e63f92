#include "help/helpfile_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vellor {

HelpHeader HelpHeader::fromBytes(std::span<const uint8_t, HELPHEADERSIZE> b) {
    HelpHeader h;
    std::copy_n(b.begin(), 4, h.id.begin());
    h.highestTopic = readLe16(&b[4]);
    h.biggestTopic = readLe16(&b[6]);
    h.pickTopics = readLe16(&b[8]);
    h.sizeOfNames = readLe16(&b[10]);
    h.longestName = b[12];
    h.longestPick = b[13];
    h.windowWidth = b[14];
    h.scrolling = b[15];
    h.maxLineLen = static_cast<int16_t>(readLe16(&b[16]));
    std::copy_n(b.begin() + 18, 16, h.xlateTable.begin());
    return h;
}

void HelpHeader::toBytes(std::span<uint8_t, HELPHEADERSIZE> b) const {
    std::copy(id.begin(), id.end(), b.begin());
    writeLe16(&b[4], highestTopic);
    writeLe16(&b[6], biggestTopic);
    writeLe16(&b[8], pickTopics);
    writeLe16(&b[10], sizeOfNames);
    b[12] = longestName;
    b[13] = longestPick;
    b[14] = windowWidth;
    b[15] = scrolling;
    writeLe16(&b[16], static_cast<uint16_t>(maxLineLen));
    std::copy(xlateTable.begin(), xlateTable.end(), b.begin() + 18);
}

HelpIndexRec HelpIndexRec::fromBytes(std::span<const uint8_t, HELPINDEXRECSIZE> b) {
    HelpIndexRec r;
    uint32_t start =
        static_cast<uint32_t>(readLe16(&b[0])) | (static_cast<uint32_t>(readLe16(&b[2])) << 16);
    r.start = static_cast<int32_t>(start);
    r.compLen = readLe16(&b[4]);
    return r;
}

void HelpIndexRec::toBytes(std::span<uint8_t, HELPINDEXRECSIZE> b) const {
    uint32_t s = static_cast<uint32_t>(start);
    writeLe16(&b[0], static_cast<uint16_t>(s));
    writeLe16(&b[2], static_cast<uint16_t>(s >> 16));
    writeLe16(&b[4], compLen);
}

HelpSectionInfo helpSectionInfo(const HelpHeader& h, HelpFileSection section) {
    const uint32_t sizes[] = {
        static_cast<uint32_t>(HELPHEADERSIZE),
        2u * h.highestTopic,
        h.sizeOfNames,
        2u * h.pickTopics,
        static_cast<uint32_t>(HELPINDEXRECSIZE) * h.highestTopic,
    };
    HelpSectionInfo info{0, sizes[0]};
    for (int s = 1; s <= static_cast<int>(section) && s <= HWFILEINDEX; ++s) {
        info.offset += info.size;
        info.size = sizes[s];
    }
    return info;
}

bool decodeNameRecord(std::span<const uint8_t> names, size_t offset, HelpName& name) {
    name = HelpName{};
    if (offset >= names.size()) return false;
    const uint8_t stored = names[offset];
    const size_t length = static_cast<uint8_t>(~stored) & 0x7F;
    if (length > names.size() - offset - 1) return false;
    name.text.resize(length);
    for (size_t i = 0; i < length; ++i) {
        name.text[i] = static_cast<char>(static_cast<uint8_t>(~names[offset + 1 + i]));
    }
    name.searchable = (stored & 0x80) != 0;
    return true;
}

std::vector<uint8_t> encodeNameRecord(const std::string& text, bool searchable) {
    const size_t length = std::min(text.size(), MAXTOPICNAMELEN);
    std::vector<uint8_t> rec;
    rec.reserve(length + 1);
    // Bit 7 of the plain length byte marks a name hidden from searches.
    const uint8_t plainLength = static_cast<uint8_t>(length | (searchable ? 0 : 0x80));
    rec.push_back(static_cast<uint8_t>(~plainLength));
    for (size_t i = 0; i < length; ++i) {
        rec.push_back(static_cast<uint8_t>(~static_cast<uint8_t>(text[i])));
    }
    return rec;
}

namespace {

// Walks a nibble stream as the decompression does, reporting every character produced
// together with the number of compressed bytes read so far. `byteAt(i)` fetches compressed
// byte i. Returns false when the stream asks for a nibble past its end or the sink refuses.
template <typename ByteAt, typename Sink>
bool walkNibbles(size_t length, ByteAt byteAt, Sink sink) {
    size_t position = 0;
    bool highPending = false;
    uint8_t current = 0;
    size_t bytesRead = 0;
    auto takeNibble = [&](uint8_t& nibble) {
        if (highPending) {
            nibble = current >> 4;
            highPending = false;
            ++position;
            return true;
        }
        if (position >= length) return false;
        current = byteAt(position);
        bytesRead = position + 1;  // a byte counts as read once its low nibble is taken
        nibble = current & 0x0F;
        highPending = true;
        return true;
    };
    while (position < length) {
        uint8_t n = 0;
        if (!takeNibble(n)) return false;
        if (n < 15) {
            if (!sink(n, false, bytesRead)) return false;
            continue;
        }
        uint8_t lo = 0;
        uint8_t hi = 0;
        if (!takeNibble(lo) || !takeNibble(hi)) return false;
        if (!sink(static_cast<uint8_t>(lo | (hi << 4)), true, bytesRead)) return false;
    }
    return true;
}

}  // namespace

bool hwDecompress(uint16_t length, std::span<uint8_t> buffer, size_t source, size_t destination,
                  const XlateArray& table, size_t* written) {
    const XlateArray xlate = table;  // the table is copied first, as the stream may overwrite it
    size_t count = 0;
    if (written) *written = 0;
    if (source > buffer.size() || length > buffer.size() - source) return false;
    const size_t size = buffer.size();
    enum : uint8_t { kPlain, kLow, kHigh } want = kPlain;
    uint8_t low = 0;
    // One nibble; the character it completes, or -1.
    auto step = [&](uint8_t nibble) -> int {
        if (want == kPlain) {
            if (nibble < 15) return xlate[nibble];
            want = kLow;
        } else if (want == kLow) {
            low = nibble;
            want = kHigh;
        } else {
            want = kPlain;
            return low | (nibble << 4);
        }
        return -1;
    };
    size_t i = 0;
    while (i < length) {
        // A byte gives at most two characters, and the kth byte from here is read before the
        // 2k-1st character from here is written. Where that keeps the output off the bytes not
        // yet read and inside the buffer for a stretch of bytes, they are decompressed without
        // a check per character: a topic's text is decompressed at every visit.
        const size_t pos = destination + count;
        size_t stretch = 0;
        if (pos < size) {
            stretch = std::min<size_t>(length - i, (size - pos) / 2);
            if (pos < source + length)
                stretch = pos < source + i ? std::min(stretch, source + i - pos) : 0;
        }
        if (stretch > 0) {
            uint8_t* out = buffer.data();
            for (const size_t end = i + stretch; i < end; ++i) {
                const uint8_t byte = buffer[source + i];  // once: the output may reach it after
                if (const int c = step(byte & 0x0F); c >= 0)
                    out[destination + count++] = static_cast<uint8_t>(c);
                if (const int c = step(byte >> 4); c >= 0)
                    out[destination + count++] = static_cast<uint8_t>(c);
            }
            continue;
        }
        // Close to the unread bytes or the end: each character checked.
        const uint8_t byte = buffer[source + i];
        const size_t bytesRead = i + 1;
        for (const uint8_t nibble :
             {static_cast<uint8_t>(byte & 0x0F), static_cast<uint8_t>(byte >> 4)}) {
            const int c = step(nibble);
            if (c < 0) continue;
            const size_t at = destination + count;
            if (at >= size || (at >= source + bytesRead && at < source + length)) {
                if (written) *written = count;
                return false;
            }
            buffer[at] = static_cast<uint8_t>(c);
            ++count;
        }
        ++i;
    }
    if (written) *written = count;
    return want == kPlain;
}

bool decompressText(std::span<const uint8_t> compressed, const XlateArray& table,
                    std::vector<uint8_t>& out) {
    out.clear();
    return walkNibbles(
        compressed.size(), [&](size_t i) { return compressed[i]; },
        [&](uint8_t value, bool literal, size_t) {
            out.push_back(literal ? value : table[value]);
            return true;
        });
}

size_t inPlaceBufferNeeded(std::span<const uint8_t> compressed) {
    const size_t length = compressed.size();
    size_t produced = 0;
    size_t need = 0;
    const bool ok = walkNibbles(
        length, [&](size_t i) { return compressed[i]; },
        [&](uint8_t, bool, size_t bytesRead) {
            // Write k lands at k; input byte i sits at B - length + i. The write must stay
            // below the first unread input byte: k < B - length + bytesRead.
            need = std::max(need, produced + 1 + length - bytesRead);
            ++produced;
            return true;
        });
    if (!ok) return std::numeric_limits<size_t>::max();
    return need;
}

}  // namespace vellor
