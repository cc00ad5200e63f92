/*
 * Takes a help file apart into a HelpImage. loadHelpImage checks the length, the signature and
 * every section's bounds against the real file size before it copies the name offsets, pick topics
 * and index records into vectors; the names section and the file itself stay as views into the
 * caller's bytes, which must outlive the image. imageTopicName and imageTopicText then look up one
 * topic at a time through those tables, so they need an image filled by a load that returned true.
 */
#include "help_image.h"

namespace vellor::helpc {

bool loadHelpImage(std::span<const uint8_t> file, HelpImage& image,
                   std::vector<std::string>& faults) {
    // Reset first so that a failed load leaves no tables from an earlier file behind; `file` is
    // set even when the load fails.
    image = HelpImage{};
    image.file = file;
    if (file.size() < HELPHEADERSIZE) {
        faults.push_back("error: the file is " + std::to_string(file.size()) +
                         " bytes long, shorter than the 34-byte header");
        return false;
    }
    image.header = HelpHeader::fromBytes(file.first<HELPHEADERSIZE>());
    const HelpHeader& h = image.header;
    if (!h.hasValidId()) {
        faults.push_back("error: the signature is not \"OPH1\": this is not a help file");
        return false;
    }
    bool ok = true;
    const char* const sectionNames[] = {"header", "name index", "names section", "topic index",
                                        "file index"};
    // Every section is checked before any is read, so all the overruns are reported together
    // rather than only the first. The sum is taken in 64 bits so that offset + size cannot wrap:
    // offset 100 with size 50 in a 120-byte file gives 150 > 120 and a fault.
    for (int s = HWNAMEINDEX; s <= HWFILEINDEX; ++s) {
        const auto info = helpSectionInfo(h, static_cast<HelpFileSection>(s));
        if (static_cast<uint64_t>(info.offset) + info.size > file.size()) {
            faults.push_back(
                std::string("error: the ") + sectionNames[s] + " (bytes " +
                std::to_string(info.offset) + " to " + std::to_string(info.offset + info.size) +
                ") runs past the end of the file (" + std::to_string(file.size()) + " bytes)");
            ok = false;
        }
    }
    if (!ok) return false;
    auto section = [&](HelpFileSection s) {
        const auto info = helpSectionInfo(h, s);
        return file.subspan(info.offset, info.size);
    };
    const auto nameIndex = section(HWNAMEINDEX);
    for (size_t i = 0; i < h.highestTopic; ++i)
        image.nameOffsets.push_back(readLe16(&nameIndex[2 * i]));
    image.names = section(HWNAMES);
    const auto topicIndex = section(HWTOPICINDEX);
    for (size_t i = 0; i < h.pickTopics; ++i)
        image.pickTopics.push_back(readLe16(&topicIndex[2 * i]));
    const auto fileIndex = section(HWFILEINDEX);
    for (size_t i = 0; i < h.highestTopic; ++i) {
        image.fileIndex.push_back(
            HelpIndexRec::fromBytes(std::span<const uint8_t, HELPINDEXRECSIZE>(
                fileIndex.data() + HELPINDEXRECSIZE * i, HELPINDEXRECSIZE)));
    }
    return true;
}

NameStatus imageTopicName(const HelpImage& image, uint16_t t, HelpName& name) {
    name = HelpName{};
    // Topic numbers are 1-based; 0 and numbers past the table mean "no name", not a broken record.
    if (t == 0 || t > image.nameOffsets.size()) return NameStatus::none;
    const uint16_t ofs = image.nameOffsets[t - 1];
    if (ofs == NOTOPICNAME) return NameStatus::none;
    return decodeNameRecord(image.names, ofs, name) ? NameStatus::ok : NameStatus::broken;
}

TextStatus imageTopicText(const HelpImage& image, uint16_t t, std::vector<uint8_t>& text) {
    text.clear();
    if (t == 0 || t > image.fileIndex.size()) return TextStatus::none;
    const HelpIndexRec& rec = image.fileIndex[t - 1];
    if (rec.start == NOHELPAVAILABLE) return TextStatus::none;
    // A negative start, or a compressed length reaching past the end, is reported before subspan
    // is called. For example, start 900 with compLen 200 in a 1000-byte file gives 1100 > 1000, so
    // the result is outsideFile.
    if (rec.start < 0 || static_cast<uint64_t>(rec.start) + rec.compLen > image.file.size())
        return TextStatus::outsideFile;
    const auto comp = image.file.subspan(static_cast<size_t>(rec.start), rec.compLen);
    // Decoding uses the header's translation table, and any failure in it is reported as
    // streamOverrun.
    return decompressText(comp, image.header.xlateTable, text) ? TextStatus::ok
                                                               : TextStatus::streamOverrun;
}

}  // namespace vellor::helpc
