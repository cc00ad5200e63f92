/*
 * Reads a help file in stages: hwOpenHelp finds and opens the file and reads the header,
 * hwCheckHeader checks the id and allocates a topic buffer of biggestTopic bytes, and hwLoadTopic
 * reads one topic's index record, puts the compressed bytes at the end of that buffer and
 * decompresses them in place towards its start. Name lookups use the name index, names and topic
 * index sections that hwLoadTopicNames loads on demand, or read the file directly when those are
 * not held. Every block is charged to the memory budget through getMemCheck and returned through
 * freeMemCheck. Up to four decompressed texts are kept in recent_ and are forgotten on each open
 * and whenever the file reports a change.
 */
#include "help/helpfile_reader.h"

#include <algorithm>

#include "platform/dos.h"
#include "platform/errorcodes.h"
#include "platform/memory.h"
#include "platform/strings.h"

namespace vellor {

uint8_t helpFileOpenMode = DOSSHAREDENYWRITE;

namespace {

// Returns the block to the memory budget before dropping it; a block not held is left alone, so
// releasing twice does nothing.
void freeBlock(HelpFileReader::Block& block) {
    if (!block) return;
    freeMemCheck(*block);
    block.reset();
}

}  // namespace

// Null data never matches.
bool defaultTopicMatch(const std::string& topicName, const void* data, void* /*window*/) {
    return data && equalNoCase(topicName, *static_cast<const std::string*>(data));
}

// The header is released last because hwFreeTopicNames returns without freeing anything when no
// header is held; resetting it earlier would keep the name blocks.
void HelpFileReader::done() {
    if (hwFilep) {
        hwFilep->close();  // errors of a close are of no interest here
        hwFilep.reset();
        freeMemCheck(kFileRecordSize);
    }
    hwFlags &= static_cast<uint16_t>(~HWHELPFILEOPEN);
    hwFreeTopicNames();
    freeBlock(hwBufp);
    forgetRecent();
    if (hwHdrp) {
        hwHdrp.reset();
        freeMemCheck(HELPHEADERSIZE);
    }
    textEnd_ = 0;
}

// On success `name` becomes the path that findFileOnPath found. The header and the file record are
// allocated once and reused on later opens.
uint16_t HelpFileReader::hwOpenHelp(std::string& name) {
    std::string found;
    if (!findFileOnPath(name, found)) return ECFILENOTFOUND;
    name = found;
    if (!hwHdrp) {
        if (!getMemCheck(HELPHEADERSIZE)) return ECOUTOFMEMORY;
        hwHdrp = std::make_unique<HelpHeader>();
    }
    if (!hwFilep) {
        if (!getMemCheck(kFileRecordSize)) return ECOUTOFMEMORY;
        hwFilep = std::make_unique<DosFile>();
    }
    // Cached texts belong to the file opened before, so they are dropped before any open.
    forgetRecent();
    // The low byte of dosVersion() is taken as the major version; below 3, DOSSHARECOMPAT is used
    // instead of helpFileOpenMode.
    const uint8_t mode = (dosVersion() & 0xFF) < 3 ? DOSSHARECOMPAT : helpFileOpenMode;
    if (const uint16_t err = hwFilep->open(name, mode); err != 0) return err;
    // Set before the header read so that done() still closes the file if that read fails.
    hwFlags |= HWHELPFILEOPEN;
    uint8_t bytes[HELPHEADERSIZE] = {};
    // The bytes start out zeroed and are parsed even when the read reports an error; that error is
    // what the caller gets back.
    const uint16_t err = hwFilep->read(bytes, HELPHEADERSIZE);
    *hwHdrp = HelpHeader::fromBytes(bytes);
    return err;
}

// Once a topic buffer is held, later calls only check the id and keep that buffer.
uint16_t HelpFileReader::hwCheckHeader() {
    if (!hwHdrp || !hwHdrp->hasValidId()) return ECHELPINVALID;
    if (hwBufp) return 0;
    std::vector<uint8_t> buffer;
    if (!getMemCheck(buffer, hwHdrp->biggestTopic)) return ECOUTOFMEMORY;
    hwBufp = std::move(buffer);
    return 0;
}

void HelpFileReader::hwHelpFileInfo(HelpFileSection section, uint32_t& offset,
                                    uint32_t& size) const {
    // With no header, a default header stands in, so positions are computed from zero fields.
    const HelpSectionInfo info = helpSectionInfo(hwHdrp ? *hwHdrp : HelpHeader{}, section);
    offset = info.offset;
    size = info.size;
}

uint16_t HelpFileReader::hwLoadSection(HelpFileSection section, Block& p) {
    uint32_t offset = 0;
    uint32_t size = 0;
    hwHelpFileInfo(section, offset, size);
    // The open check comes before the held check, so a closed file gives ECNOTOPEN even for a
    // block already loaded.
    if (!(hwFlags & HWHELPFILEOPEN) || !hwFilep) return ECNOTOPEN;
    // A block already held is kept as it is and is not read again.
    if (p) return 0;
    std::vector<uint8_t> block;
    if (!getMemCheck(block, size)) return ECOUTOFMEMORY;
    uint16_t err = hwFilep->seek(offset);
    if (err == 0) err = hwFilep->read(block.data(), size);
    if (err != 0) {
        // Dropped, so that the next caller reads the section afresh.
        freeMemCheck(block);
        return err;
    }
    p = std::move(block);
    return 0;
}

// Stops at the first error; sections loaded before it stay held.
uint16_t HelpFileReader::hwLoadTopicNames() {
    if (const uint16_t err = hwLoadSection(HWNAMEINDEX, hwOfsp)) return err;
    if (const uint16_t err = hwLoadSection(HWNAMES, hwNamp)) return err;
    return hwLoadSection(HWTOPICINDEX, hwTopp);
}

void HelpFileReader::hwFreeTopicNames() {
    if (!hwHdrp) return;
    freeBlock(hwOfsp);
    freeBlock(hwNamp);
    freeBlock(hwTopp);
}

// Empty when the names are not loaded or the record falls outside the section.
std::string HelpFileReader::hwRealTopicName(uint16_t offset) const {
    HelpName name;
    if (hwNamp) decodeNameRecord(*hwNamp, offset, name);
    return name.text;
}

// Topics are 1-based and each entry is two little-endian bytes. Example: a 10-byte index covers
// topics 1 to 5, and topic 5 reads bytes 8 and 9.
uint16_t HelpFileReader::nameIndexEntry(uint16_t topic) const {
    if (!hwOfsp || topic == 0 || static_cast<size_t>(topic) * 2 > hwOfsp->size())
        return NOTOPICNAME;
    return readLe16(hwOfsp->data() + 2 * (topic - 1));
}

uint16_t HelpFileReader::pickTopic(uint16_t i) const {
    if (!hwTopp || i == 0 || static_cast<size_t>(i) * 2 > hwTopp->size()) return 0;
    return readLe16(hwTopp->data() + 2 * (i - 1));
}

uint16_t HelpFileReader::hwGetTopicName(uint16_t topic, std::string& name) {
    name.clear();
    // A file with no names section gives every topic an empty name.
    if (!hwHdrp || hwHdrp->sizeOfNames == 0) return 0;
    if (topic == 0 || topic > hwHdrp->highestTopic) return 0;  // no such topic, no name
    // With the name index in memory the answer comes from the loaded blocks and never touches the
    // file.
    if (hwOfsp) {
        const uint16_t entry = nameIndexEntry(topic);
        if (entry != NOTOPICNAME) name = hwRealTopicName(entry);
        return 0;
    }
    if (!(hwFlags & HWHELPFILEOPEN) || !hwFilep) return EPNONFATAL + ECNOTOPEN;
    uint8_t entryBytes[2] = {};
    // Without the loaded index, the entry is read from the file at HELPHEADERSIZE + 2 * (topic -
    // 1).
    uint16_t err = hwFilep->seek(static_cast<uint32_t>(HELPHEADERSIZE + 2 * (topic - 1)));
    if (err == 0) err = hwFilep->read(entryBytes, 2);
    if (err != 0) return EPNONFATAL + err;
    const uint16_t entry = readLe16(entryBytes);
    if (entry == NOTOPICNAME) return 0;
    // A record that does not lie inside the names section counts as no name, as in memory.
    const uint32_t sizeOfNames = hwHdrp->sizeOfNames;
    if (entry >= sizeOfNames) return 0;
    uint32_t namesAt = 0;
    uint32_t ignored = 0;
    hwHelpFileInfo(HWNAMES, namesAt, ignored);
    uint8_t stored = 0;
    err = hwFilep->seek(namesAt + entry);
    if (err == 0) err = hwFilep->read(&stored, 1);
    if (err != 0) return EPNONFATAL + err;
    // The length byte is stored complemented, with bit 7 as the searchable flag. Example: stored
    // 0xFA gives ~0xFA = 0x05, so 5 characters.
    const size_t length = static_cast<uint8_t>(~stored) & 0x7F;
    // Example: entry 10 with length 5 needs 16 bytes of names, so it fits only when sizeOfNames is
    // at least 16.
    if (entry + 1 + length > sizeOfNames) return 0;
    std::string text(length, '\0');
    // The characters follow the length byte, so the read continues without a new seek; each
    // character is stored complemented.
    err = length ? hwFilep->read(text.data(), length) : 0;
    if (err != 0) return EPNONFATAL + err;
    for (char& c : text) c = static_cast<char>(~static_cast<uint8_t>(c));
    name = std::move(text);
    return 0;
}

uint16_t HelpFileReader::hwGetHeaderString(std::string& s) {
    if (const uint16_t err = hwGetTopicName(hwCurTopic, s)) return err;
    if (s.empty()) return 0;
    // A padding wider than the header leaves no room for the name rather than wrapping around.
    const int room =
        std::max(0, static_cast<int>(hwMaxHdrLen) - 2 * static_cast<int>(hwHdrPadSize));
    if (static_cast<int>(s.size()) + 2 * hwHdrPadSize > hwMaxHdrLen)
        s.resize(static_cast<size_t>(room));
    if (hwHdrPadSize != 0) {
        std::string padded(hwHdrPadSize, ' ');
        padded.append(s);
        padded.append(hwHdrPadSize, ' ');
        s.swap(padded);
    }
    return 0;
}

// The code is kept even when no reporter is set.
void HelpFileReader::reportError(uint16_t code) {
    lastReported_ = code;
    if (reporter_) reporter_(code);
}

// Walks topics circularly from start + 1, never testing start itself. Example: highest 5, start 3,
// wrap on: tests 4, 5, 1, 2, then stops at 3. Without wrap, or with start 0, it stops after
// highest.
uint16_t HelpFileReader::findNextTopic(uint16_t start, bool wrap, const void* data,
                                       HwMatchFunc match) {
    uint16_t result = 0;
    if (const uint16_t err = hwLoadTopicNames()) {
        reportError(EPNONFATAL + err);
        return 0;
    }
    const uint16_t highest = hwHdrp->highestTopic;
    bool search = true;
    if (start > highest) {
        // A start beyond the last topic would never come round again: search from the
        // beginning when wrapping, not at all otherwise.
        if (wrap) {
            start = 0;
        } else {
            search = false;
        }
    }
    uint16_t t = start;
    while (search) {
        if (t == highest) {
            t = 0;
            if (!wrap || start == 0) break;
        }
        ++t;
        if (t == start) break;
        const uint16_t entry = nameIndexEntry(t);
        // Bounds are checked before the record's first byte is read; records whose bit 7 is clear
        // are skipped.
        if (entry == NOTOPICNAME || entry >= hwNamp->size()) continue;
        if (((*hwNamp)[entry] & 0x80) == 0) continue;  // hidden from searches
        HelpName name;
        if (!decodeNameRecord(*hwNamp, entry, name)) continue;
        // A null match function never matches, so the search then returns 0.
        if (match && match(name.text, data, matchWindow_)) {
            result = t;
            break;
        }
    }
    // Unless HWSTATICNAMEBUFFER is set, the names are freed even after a hit, so the next search
    // reads them from the file again.
    if (!(hwFlags & HWSTATICNAMEBUFFER)) hwFreeTopicNames();
    return result;
}

uint16_t HelpFileReader::findTopic(const std::string& name, HwMatchFunc match) {
    const std::string copy = name;
    // Searches topics 1 to highestTopic once, with no wrap, and passes a std::string as the data
    // that defaultTopicMatch expects.
    return findNextTopic(0, false, &copy, match);
}

bool HelpFileReader::hwDecompress(uint16_t length, size_t source, size_t destination) {
    if (!hwHdrp || !hwBufp) return false;
    size_t written = 0;
    const bool ok =
        vellor::hwDecompress(length, *hwBufp, source, destination, hwHdrp->xlateTable, &written);
    // Recorded even on failure, so textIsWhole and keepRecent know how far the buffer was written.
    lastWritten_ = written;
    return ok;
}

// The text must reach its end mark inside what was written, walking as the window walks
// (a cross-reference marker takes the two bytes after it with it).
bool HelpFileReader::textIsWhole(size_t written) {
    const std::vector<uint8_t>& buf = *hwBufp;
    size_t i = 0;
    while (i < written) {
        // Example: written bytes 'A', 4, 0, 7, 0: the marker at index 1 skips to index 4, so the 0
        // inside its operand is not taken as the end and textEnd_ becomes 4.
        if (buf[i] == SECTENDMARK) {
            textEnd_ = i;
            return true;
        }
        i += buf[i] == INDEXMARKER ? 3 : 1;
    }
    return false;
}

uint16_t HelpFileReader::hwLoadTopic() {
    constexpr uint16_t kRefused = EPNONFATAL + ECNOHELPFORTOPIC;
    // Reset first, so every refusal leaves textEnd_ at 0.
    textEnd_ = 0;
    if (!hwHdrp || !hwBufp) return kRefused;
    // A topic outside 1..HIGHESTTOPIC (a damaged cross-reference) has no index record.
    if (hwCurTopic == 0 || hwCurTopic > hwHdrp->highestTopic) return kRefused;
    if (!(hwFlags & HWHELPFILEOPEN) || !hwFilep) return EPNONFATAL + ECNOTOPEN;
    // A change to the file since it was last asked makes every cached text stale.
    if (hwFilep->changedSinceAsked()) forgetRecent();
    if (loadRecent()) return 0;
    uint32_t indexAt = 0;
    uint32_t ignored = 0;
    hwHelpFileInfo(HWFILEINDEX, indexAt, ignored);
    uint8_t recBytes[HELPINDEXRECSIZE] = {};
    uint16_t err = hwFilep->seek(indexAt + HELPINDEXRECSIZE * (hwCurTopic - 1u));
    if (err == 0) err = hwFilep->read(recBytes, HELPINDEXRECSIZE);
    if (err != 0) return EPNONFATAL + err;
    const HelpIndexRec rec = HelpIndexRec::fromBytes(recBytes);
    if (rec.start == NOHELPAVAILABLE) return kRefused;
    // Damaged records: a negative start, or more compressed bytes than the buffer holds.
    if (rec.start < 0 || rec.compLen > hwBufp->size()) return kRefused;
    // The compressed bytes go at the end of the buffer and the output is written from offset 0.
    // Example: buffer 1000, compLen 300: read into 700..999, output written from 0.
    const size_t at = hwBufp->size() - rec.compLen;
    err = hwFilep->seek(static_cast<uint32_t>(rec.start));
    if (err == 0 && rec.compLen) err = hwFilep->read(hwBufp->data() + at, rec.compLen);
    if (err != 0) return EPNONFATAL + err;
    if (!hwDecompress(rec.compLen, at, 0)) return kRefused;
    // A text that decompressed without error but has no end mark within the bytes written is
    // refused as well.
    if (!textIsWhole(lastWritten_)) return kRefused;
    // Only whole texts are cached.
    keepRecent();
    return 0;
}

bool HelpFileReader::loadRecent() {
    for (RecentTopic& r : recent_) {
        // A cached text longer than the current buffer is passed over rather than copied.
        if (r.topic != hwCurTopic || r.text.size() > hwBufp->size()) continue;
        std::copy(r.text.begin(), r.text.end(), hwBufp->begin());
        lastWritten_ = r.text.size();
        textEnd_ = r.end;
        r.lastUse = ++recentUses_;
        return true;
    }
    return false;
}

// Reuses the slot that already holds this topic; otherwise takes the first slot with the lowest
// lastUse, so empty slots, which have 0, are filled first.
void HelpFileReader::keepRecent() {
    RecentTopic* slot = &recent_[0];
    for (RecentTopic& r : recent_) {
        if (r.topic == hwCurTopic) {
            slot = &r;
            break;
        }
        if (r.lastUse < slot->lastUse) slot = &r;
    }
    slot->topic = hwCurTopic;
    slot->end = textEnd_;
    slot->lastUse = ++recentUses_;
    slot->text.assign(hwBufp->begin(), hwBufp->begin() + static_cast<long>(lastWritten_));
}

// The shown text is swapped into `aside` and the topic loads into a fresh buffer of the same size.
// On failure, or when keep is false, the buffers, topic, end and count are swapped back. A
// successful load also enters the topic into recent_, even when it is not kept. Without a topic
// buffer it returns true with the no-help code.
bool HelpFileReader::loadBeside(uint16_t topic, bool keep, uint16_t& code) {
    code = EPNONFATAL + ECNOHELPFORTOPIC;
    if (!hwBufp) return true;
    std::vector<uint8_t> aside;
    if (!getMemCheck(aside, hwBufp->size())) return false;
    const uint16_t shownTopic = hwCurTopic;
    const size_t shownEnd = textEnd_;
    const size_t shownWritten = lastWritten_;
    hwBufp->swap(aside);
    hwCurTopic = topic;
    code = hwLoadTopic();
    if (code != 0 || !keep) {
        hwCurTopic = shownTopic;
        hwBufp->swap(aside);
        textEnd_ = shownEnd;
        lastWritten_ = shownWritten;
    }
    freeMemCheck(aside);  // the old text, or the one only looked at
    return true;
}

uint16_t HelpFileReader::loadTopicAside(uint16_t topic) {
    uint16_t code = 0;
    // When there is no memory for the second buffer, loadBeside returns false and the answer is 0.
    return loadBeside(topic, false, code) ? code : 0;
}

uint16_t HelpFileReader::hwLoadTopicKeepingOld(bool& oldTextKept) {
    uint16_t code = 0;
    oldTextKept = loadBeside(hwCurTopic, true, code);
    // When the second buffer cannot be had, oldTextKept is false and the topic loads in place,
    // which may overwrite the text shown before.
    return oldTextKept ? code : hwLoadTopic();
}

}  // namespace vellor
