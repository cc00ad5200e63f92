/*
 * Checks an opened help file against its own header and explains a failed start in one line.
 * helpFileDamage compares the index section and each topic record with the file's size, reading
 * the whole index in a single read. windowFailureExplanation turns the tutorial window's start
 * status into a message. It first searches the path for the file, so each message names the file
 * found or the directories looked in.
 */
#include "app/help_file_check.h"

#include <span>
#include <vector>

#include "help/dosfile.h"
#include "platform/dos.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

std::string helpFileDamage(HelpFileReader& reader) {
    // With no open file or no header there is nothing to check, and the result is empty, as for an
    // undamaged file.
    if (!reader.hwHdrp || !reader.hwFilep || !reader.hwFilep->isOpen()) return {};
    uint32_t fileSize = 0;
    if (reader.hwFilep->fileSize(fileSize) != 0) return "its size cannot be read";
    uint32_t offset = 0;
    uint32_t size = 0;
    reader.hwHelpFileInfo(HWFILEINDEX, offset, size);
    // Summed in 64 bits so offset + size cannot wrap; for example, offset 4000 and size 600 need a
    // file of at least 4600 bytes.
    const uint64_t needed = static_cast<uint64_t>(offset) + size;
    if (needed > fileSize) {
        return "it ends after " + std::to_string(fileSize) + " bytes, its index needs " +
               std::to_string(needed);
    }
    // The whole index at once: one read, whatever the number of topics.
    std::vector<uint8_t> index(size);
    if (reader.hwFilep->seek(offset) != 0 || reader.hwFilep->read(index.data(), size) != 0)
        return "its index cannot be read";
    const uint16_t biggest = reader.hwHdrp->biggestTopic;
    // Topic n's record starts at HELPINDEXRECSIZE * (n - 1), because topics are numbered from 1.
    for (uint32_t topic = 1; topic <= reader.hwHdrp->highestTopic; ++topic) {
        const size_t at = HELPINDEXRECSIZE * (topic - 1);
        // A header that claims more topics than the index holds ends the scan instead of reading
        // past the buffer.
        if (at + HELPINDEXRECSIZE > index.size()) break;
        const HelpIndexRec rec = HelpIndexRec::fromBytes(
            std::span<const uint8_t, HELPINDEXRECSIZE>(index.data() + at, HELPINDEXRECSIZE));
        // A topic without text has no location to check.
        if (rec.start == NOHELPAVAILABLE) continue;
        auto which = [topic] { return "the text of topic " + std::to_string(topic); };
        // A negative start, or compressed text that ends past the file's size, is reported as
        // damage.
        if (rec.start < 0 || static_cast<uint64_t>(rec.start) + rec.compLen > fileSize)
            return which() + " runs past its end";
        // The compressed length is compared with biggestTopic, the header's largest topic size.
        if (rec.compLen > biggest) return which() + " is larger than its topic buffer";
    }
    return {};
}

std::string damagedHelpFileLine(const std::string& file, const std::string& what) {
    return file + " is damaged (" + what + "): rebuild or reinstall it";
}

std::string windowFailureExplanation(uint16_t status, const std::string& name) {
    std::string file;
    // Reached on a not-found status, or when the name is not found on the search path. Either way
    // the message lists the searched directories, joined by commas. Otherwise `file` holds the
    // path found, which the messages below use.
    if (status == ECFILENOTFOUND || !findFileOnPath(name, file)) {
        std::string places;
        for (const std::string& dir : fileSearchDirectories(name)) {
            if (!places.empty()) places += ", ";
            places += dir;
        }
        return "cannot find " + name + " (looked in: " + places + ")";
    }
    switch (status) {
        case ECHELPINVALID:
            return damagedHelpFileLine(file, "it does not start with the help file signature");
        case DOSREADERROR:
            return damagedHelpFileLine(file, "it is shorter than a help file's header");
        case ECOUTOFMEMORY:
            return "not enough memory to read " + file + ": free some memory and try again";
        case DOSACCESSDENIED:
            return "cannot read " + file + " (access denied): check its permissions";
        case DOSSHARINGVIOLATION:
            return "cannot read " + file + " (another program is writing it): try again later";
        case DOSTOOMANYFILES:
            return "cannot open " + file + " (too many open files)";
        // Any other status is shown by its number.
        default:
            return "the tutorial window cannot be built over " + file + " (error " +
                   longToStr(status) + ")";
    }
}

}  // namespace vellor
