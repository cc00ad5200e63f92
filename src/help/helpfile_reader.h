// The help file reader: finds and opens a help file, checks its header, loads the name sections
// when they are needed, looks topics up by name and loads one topic's text into the topic
// buffer, decompressing it in place. The help window owns one reader and keeps its file open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "help/dosfile.h"
#include "help/helpfile_format.h"

namespace vellor {

// HWFLAGS: options in the low byte, states that only the window sets in the high byte.
inline constexpr uint16_t HWSTATICNAMEBUFFER = 0x0001;
inline constexpr uint16_t HWPICKINDEX = 0x0002;
inline constexpr uint16_t HWCLEARSTACKATEXIT = 0x0004;
inline constexpr uint16_t HWMOUSEPAGE = 0x0008;
inline constexpr uint16_t HWADJUSTSCROLL = 0x0010;
inline constexpr uint16_t HWBLOCKMARK = 0x0020;
inline constexpr uint16_t HWPICKLISTINIT = 0x0100;
inline constexpr uint16_t HWMODECHANGEPENDING = 0x0200;
inline constexpr uint16_t HWPROCESSINGHELP = 0x0400;
inline constexpr uint16_t HWHELPFRAMEINIT = 0x0800;
inline constexpr uint16_t HWHELPMODEACTIVE = 0x1000;
inline constexpr uint16_t HWHELPFILEOPEN = 0x2000;
inline constexpr uint16_t BADHELPOPTIONS = 0xFF00;
inline constexpr uint16_t DEFHELPOPTIONS = 0x0012;

// HELPFILEOPENMODE: sharing mode of the open (read, deny write); 0 on systems before 3.00.
extern uint8_t helpFileOpenMode;

// HWMATCHFUNC: true when the topic with this name is the one sought. `window` is the owner
// given to the reader (the help window), passed through unchanged.
using HwMatchFunc = bool (*)(const std::string& topicName, const void* data, void* window);

// DEFAULTTOPICMATCH: `data` points to a std::string; equal without regard to letter case.
bool defaultTopicMatch(const std::string& topicName, const void* data, void* window);

class HelpFileReader {
  public:
    using Block = std::optional<std::vector<uint8_t>>;  // nullopt: not held

    HelpFileReader() = default;
    virtual ~HelpFileReader() { done(); }
    HelpFileReader(const HelpFileReader&) = delete;
    HelpFileReader& operator=(const HelpFileReader&) = delete;

    // Closes the file and releases every block; may be called twice.
    void done();

    uint16_t hwOpenHelp(std::string& name);
    uint16_t hwCheckHeader();
    // Offset and size of a section. The size is 32 bits wide so that it cannot wrap.
    void hwHelpFileInfo(HelpFileSection section, uint32_t& offset, uint32_t& size) const;
    uint16_t hwLoadSection(HelpFileSection section, Block& p);
    uint16_t hwLoadTopicNames();
    void hwFreeTopicNames();
    std::string hwRealTopicName(uint16_t offset) const;
    uint16_t hwGetTopicName(uint16_t topic, std::string& name);
    uint16_t hwGetHeaderString(std::string& s);
    virtual uint16_t findNextTopic(uint16_t start, bool wrap, const void* data, HwMatchFunc match);
    virtual uint16_t findTopic(const std::string& name, HwMatchFunc match);
    uint16_t hwLoadTopic();
    // Loads a topic into a buffer of its own and drops it: 0 when hwLoadTopic would succeed for
    // it, else its code. The topic buffer and what was loaded last stay as they are. Without
    // memory for the second buffer it cannot tell and answers 0.
    uint16_t loadTopicAside(uint16_t topic);
    // hwLoadTopic through a buffer of its own that becomes the topic buffer only when the whole
    // text loaded: on failure the text loaded before stays whole (oldTextKept). Without memory
    // for the second buffer it loads in place, as hwLoadTopic does.
    uint16_t hwLoadTopicKeepingOld(bool& oldTextKept);
    // Decompresses within the topic buffer; false (nothing written beyond the failing byte) when
    // the stream would leave the buffer or overtake compressed bytes not yet read.
    bool hwDecompress(uint16_t length, size_t source, size_t destination);

    // Conveniences for the window, safe for any argument.
    uint16_t highestTopic() const { return hwHdrp ? hwHdrp->highestTopic : 0; }
    uint16_t pickTopics() const { return hwHdrp ? hwHdrp->pickTopics : 0; }
    // Entry i (1-based) of the loaded topic index; 0 when not loaded or out of range.
    uint16_t pickTopic(uint16_t i) const;
    // The name index entry of a topic while names are loaded; NOTOPICNAME otherwise.
    uint16_t nameIndexEntry(uint16_t topic) const;
    // Where the end mark of the text loaded last lies in the topic buffer.
    size_t textEnd() const { return textEnd_; }

    // Where FINDNEXTTOPIC reports a failed load of the names (as 10000 + code); the window
    // passes its GOTERROR. The last code reported is kept as well.
    void setErrorReporter(std::function<void(uint16_t)> reporter) {
        reporter_ = std::move(reporter);
    }
    uint16_t lastReportedError() const { return lastReported_; }
    // The window passed to match functions.
    void setMatchWindow(void* window) { matchWindow_ = window; }

    // Fields, as the help window knows them. Null pointers are empty holders here.
    std::unique_ptr<HelpHeader> hwHdrp;
    Block hwOfsp;  // name index
    Block hwNamp;  // names section
    Block hwTopp;  // topic index
    Block hwBufp;  // topic buffer, BIGGESTTOPIC bytes
    std::unique_ptr<DosFile> hwFilep;
    uint16_t hwCurTopic = 0;
    uint16_t hwFlags = 0;
    uint8_t hwHdrPadSize = 0;
    uint8_t hwMaxHdrLen = 0;

  private:
    static constexpr size_t kFileRecordSize = 128;  // what the open file costs from the budget
    // Loads a topic beside the topic buffer; keeps the new text only when asked and whole.
    // False when there is no memory for it (nothing was tried).
    bool loadBeside(uint16_t topic, bool keep, uint16_t& code);
    void reportError(uint16_t code);
    bool textIsWhole(size_t written);

    // The texts of the topics loaded last, as decompressed: going back, and leaving the index,
    // show a topic again, which then costs a copy instead of a read and a decompression.
    struct RecentTopic {
        uint16_t topic = 0;  // 0: empty
        size_t end = 0;
        uint64_t lastUse = 0;
        std::vector<uint8_t> text;  // all the decompression wrote
    };
    std::array<RecentTopic, 4> recent_{};
    uint64_t recentUses_ = 0;
    bool loadRecent();
    void keepRecent();
    void forgetRecent() { recent_.fill(RecentTopic{}); }

    std::function<void(uint16_t)> reporter_;
    uint16_t lastReported_ = 0;
    void* matchWindow_ = nullptr;
    size_t textEnd_ = 0;
    size_t lastWritten_ = 0;  // bytes the last hwDecompress wrote
};

}  // namespace vellor
