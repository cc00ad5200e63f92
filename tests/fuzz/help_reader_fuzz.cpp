// Fuzz target: any bytes as a help file, put through every reader operation. The reader must
// neither crash nor touch memory outside its blocks; a loaded text must end inside the buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "help/helpfile_reader.h"

namespace {

const std::string& scratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/vellor-fuzz-" +
               std::to_string(getpid()) + ".ovl";
    }();
    return path;
}

bool matchAny(const std::string& name, const void* data, void*) {
    return name == *static_cast<const std::string*>(data);
}

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Walks a loaded text as the window does; every byte it touches must lie in the buffer.
void walkText(const vellor::HelpFileReader& r) {
    const auto& buf = *r.hwBufp;
    require(r.textEnd() < buf.size());
    require(buf[r.textEnd()] == vellor::SECTENDMARK);
    size_t i = 0;
    while (buf[i] != vellor::SECTENDMARK) {
        i += buf[i] == vellor::INDEXMARKER ? 3 : 1;
        require(i <= r.textEnd());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    vellor::HelpFileReader r;
    std::string name = path;
    if (r.hwOpenHelp(name) != 0 || r.hwCheckHeader() != 0) {
        r.done();
        return 0;
    }
    // Bound the work per input; every topic number up to the limit and a few beyond.
    const unsigned highest = r.highestTopic();
    const unsigned limit = highest < 200 ? highest : 200;
    std::string topicName;
    for (unsigned t = 0; t <= limit + 1; ++t) r.hwGetTopicName(static_cast<uint16_t>(t), topicName);
    r.hwFlags |= vellor::HWSTATICNAMEBUFFER;
    if (r.hwLoadTopicNames() == 0) {
        for (unsigned t = 0; t <= limit + 1; ++t) {
            r.hwGetTopicName(static_cast<uint16_t>(t), topicName);
            r.hwCurTopic = static_cast<uint16_t>(t);
            r.hwMaxHdrLen = static_cast<uint8_t>(t * 7);
            r.hwHdrPadSize = static_cast<uint8_t>(t % 5);
            std::string header;
            r.hwGetHeaderString(header);
        }
        for (unsigned i = 0; i <= r.pickTopics() + 1u && i < 300; ++i)
            r.pickTopic(static_cast<uint16_t>(i));
    }
    r.hwFlags &= static_cast<uint16_t>(~vellor::HWSTATICNAMEBUFFER);
    const std::string wanted = topicName;
    r.findTopic(wanted, vellor::defaultTopicMatch);
    r.findNextTopic(static_cast<uint16_t>(limit / 2), true, &wanted, matchAny);
    r.findNextTopic(static_cast<uint16_t>(highest + 3), true, &wanted, matchAny);
    for (unsigned t = 0; t <= limit + 1; ++t) {
        r.hwCurTopic = static_cast<uint16_t>(t);
        if (r.hwLoadTopic() == 0) walkText(r);
    }
    r.hwCurTopic = static_cast<uint16_t>(highest + 1);
    require(r.hwLoadTopic() != 0);
    r.done();
    return 0;
}
