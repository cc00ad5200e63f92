// The help file reader against hand-made files: opening and the path search, the header check,
// the name sections, name searches, topic loading and every damaged-file case.
#include "help/helpfile_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "help_file_bytes.h"
#include "platform/dos.h"
#include "platform/errorcodes.h"
#include "platform/memory.h"

namespace vellor {
namespace {

namespace fs = std::filesystem;
using testing::escapedStream;
using testing::HandFile;
using testing::indexRecordAt;

// The code hwLoadTopic returns when it refuses a topic or its text. Every case in
// DamagedTopicsAreRefused and DamagedTextsAreRefused expects it, apart from reads that run past
// the end of the file.
constexpr uint16_t kRefused = EPNONFATAL + ECNOHELPFORTOPIC;  // 18221
// The code for a read that runs past the end of the file, carrying the non-fatal prefix.
// hwLoadTopic returns it, and it is what the error reporter receives. hwLoadTopicNames and
// hwOpenHelp return the bare DOSREADERROR instead.
constexpr uint16_t kReadPastEnd = EPNONFATAL + DOSREADERROR;  // 10100

class HelpReaderTest : public ::testing::Test {
  protected:
    // Each test gets its own directory; mkdtemp replaces the XXXXXX in place. PATH and the working
    // directory are saved because several tests change them with setenv and fs::current_path.
    void SetUp() override {
        char tmpl[] = "/tmp/vellor-reader-XXXXXX";
        // ASSERT in SetUp stops the test before any step uses a directory that was never made.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        const char* path = std::getenv("PATH");
        // PATH is saved only when it is set, so savedPath_ stays empty otherwise.
        if (path) savedPath_ = path;
        savedCwd_ = fs::current_path();
    }
    // Undoes what a test may have left behind: the reader's blocks and file, the memory budget and
    // allocation limit some tests set, the changed PATH and working directory, and the temporary
    // files.
    void TearDown() override {
        reader_.done();
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
        if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
        fs::current_path(savedCwd_);
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Parent directories are created so names such as "elsewhere/X.OVL" work. The file is
    // truncated, so writing an existing name replaces its contents; TopicsShownAgain relies on
    // this to change a file the reader already has open. It returns the full path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = fs::path(dir_) / name;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    // Opens and checks; fails the test when either step fails.
    void open(const std::vector<uint8_t>& bytes) {
        // Every call writes the same name, so a later open replaces the earlier file.
        std::string name = write("T.OVL", bytes);
        ASSERT_EQ(reader_.hwOpenHelp(name), 0);
        ASSERT_EQ(reader_.hwCheckHeader(), 0);
    }

    // The reader takes its topic from hwCurTopic rather than from an argument, so the member is
    // set first.
    uint16_t load(uint16_t topic) {
        reader_.hwCurTopic = topic;
        return reader_.hwLoadTopic();
    }

    // textEnd() is the index of the end mark. In the worked example the buffer "Sea",13,0,' '
    // gives 4, so the 0 and anything after it are left out.
    std::string loadedText() const {
        const auto& buf = *reader_.hwBufp;
        return std::string(buf.begin(), buf.begin() + static_cast<long>(reader_.textEnd()));
    }

    // Five searchable topics with texts, named One .. Five.
    static HandFile fiveTopics() {
        HandFile f;
        for (const char* n : {"One", "Two", "Three", "Four", "Five"})
            f.add(n, escapedStream(std::string("Text of ") + n + '\0'));
        return f;
    }

    // A fresh temporary directory for each test, removed in TearDown.
    std::string dir_;
    // Empty when PATH was unset at the start of the test.
    std::optional<std::string> savedPath_;
    fs::path savedCwd_;
    // The reader shared by most tests. Tests that need a clean reader for each case make a local
    // one and call done() on it.
    HelpFileReader reader_;
};

TEST_F(HelpReaderTest, OpensChecksAndNamesTheFullPath) {
    // The argument to bytes() becomes the biggest-topic field, and hwCheckHeader sizes the topic
    // buffer from it: 80 here gives a buffer of 80.
    const auto bytes = fiveTopics().bytes(80);
    std::string name = write("T.OVL", bytes);
    ASSERT_EQ(reader_.hwOpenHelp(name), 0);
    // The name was already a full path, so hwOpenHelp leaves it unchanged.
    EXPECT_EQ(name, (fs::path(dir_) / "T.OVL").string());
    EXPECT_TRUE(reader_.hwFlags & HWHELPFILEOPEN);
    ASSERT_TRUE(reader_.hwHdrp);
    EXPECT_EQ(reader_.hwHdrp->highestTopic, 5);
    ASSERT_EQ(reader_.hwCheckHeader(), 0);
    ASSERT_TRUE(reader_.hwBufp);
    EXPECT_EQ(reader_.hwBufp->size(), 80u);
}

// PATH holds only the test directory, so the path search misses as well. On failure the name is
// not rewritten and the open flag stays clear.
TEST_F(HelpReaderTest, MissingFileGivesCode2) {
    std::string name = dir_ + "/NOPE.OVL";
    setenv("PATH", dir_.c_str(), 1);
    EXPECT_EQ(reader_.hwOpenHelp(name), ECFILENOTFOUND);
    EXPECT_EQ(name, dir_ + "/NOPE.OVL");
    EXPECT_FALSE(reader_.hwFlags & HWHELPFILEOPEN);
}

// PATH entries are tried from left to right. "first" holds a directory with the file's name,
// "missing" does not exist, and "elsewhere" has the file, so only the third entry is a hit.
TEST_F(HelpReaderTest, FileFoundOnlyThroughPathBecomesItsFullName) {
    write("elsewhere/ONLYPATH.OVL", fiveTopics().bytes());
    // An entry of the same name that is a directory does not count; the search goes on.
    fs::create_directories(fs::path(dir_) / "first" / "ONLYPATH.OVL");
    const std::string path = dir_ + "/first:" + dir_ + "/missing:" + dir_ + "/elsewhere";
    setenv("PATH", path.c_str(), 1);
    std::string name = "ONLYPATH.OVL";
    ASSERT_EQ(reader_.hwOpenHelp(name), 0);
    EXPECT_EQ(name, dir_ + "/elsewhere/ONLYPATH.OVL");
    EXPECT_EQ(reader_.hwCheckHeader(), 0);
}

TEST_F(HelpReaderTest, SearchOrderIsAsNamedThenBesideTheProgramThenPath) {
    const auto bytes = fiveTopics().bytes();
    // The process id keeps the file placed beside the test program from clashing with other runs,
    // since that directory is shared and outside dir_.
    const std::string unique = "vellor-order-" + std::to_string(getpid()) + ".OVL";
    // programDirectory() is joined without a separator, so its result must already end in one.
    const std::string beside = programDirectory() + unique;
    write("path/" + unique, bytes);
    write("cwd/" + unique, bytes);
    {
        std::ofstream out(beside, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    setenv("PATH", (dir_ + "/path").c_str(), 1);
    struct Step {
        const char* where;
        std::string expected;
    };
    // The expected hits, in the order the reader searches. The loop removes each hit in turn to
    // expose the next place.
    const Step steps[] = {{"as named", dir_ + "/cwd/" + unique},
                          {"beside the program", beside},
                          {"along PATH", dir_ + "/path/" + unique}};
    // The relative name is looked up in the working directory first, so the working directory is
    // moved to "cwd" for the first step.
    fs::current_path(dir_ + "/cwd");
    for (const auto& step : steps) {
        HelpFileReader r;
        std::string name = unique;
        EXPECT_EQ(r.hwOpenHelp(name), 0) << step.where;
        EXPECT_EQ(name, step.expected) << step.where;
        r.done();
        // Take the hit away, so that the next place is the first to have the file.
        if (fs::path(step.expected) == fs::path(beside)) {
            fs::remove(beside);
        } else {
            fs::remove(step.expected);
        }
    }
    // The file beside the program lies outside dir_, so TearDown's remove_all would not reach it.
    fs::remove(beside);
}

TEST_F(HelpReaderTest, DirectoryOfTheNameIsNotAHelpFile) {
    fs::create_directories(fs::path(dir_) / "D.OVL");
    // An empty PATH keeps the search from finding the name anywhere else.
    setenv("PATH", "", 1);
    std::string name = dir_ + "/D.OVL";
    EXPECT_EQ(reader_.hwOpenHelp(name), ECFILENOTFOUND);
}

TEST_F(HelpReaderTest, FileShorterThanTheHeaderGivesTheReadError) {
    // Six bytes are shorter than the header. hwOpenHelp reads the header itself and fails there,
    // yet the file is left marked open, and TearDown's done() closes it.
    std::string name = write("SHORT.OVL", {'O', 'P', 'H', '1', 1, 0});
    EXPECT_EQ(reader_.hwOpenHelp(name), DOSREADERROR);
    EXPECT_TRUE(reader_.hwFlags & HWHELPFILEOPEN);
}

TEST_F(HelpReaderTest, WrongSignatureGives8220) {
    auto bytes = fiveTopics().bytes();
    // Byte 3 is the '1' of the "OPH1" signature. Changing it makes hwCheckHeader fail, and no
    // topic buffer is allocated.
    bytes[3] = '2';
    std::string name = write("BAD.OVL", bytes);
    ASSERT_EQ(reader_.hwOpenHelp(name), 0);
    EXPECT_EQ(reader_.hwCheckHeader(), ECHELPINVALID);
    EXPECT_FALSE(reader_.hwBufp);
}

TEST_F(HelpReaderTest, OutOfMemoryGives8) {
    const auto bytes = fiveTopics().bytes();
    // No header block, then no file record, then no topic buffer.
    for (int allowed : {0, 1}) {
        HelpFileReader r;
        std::string name = write("T.OVL", bytes);
        setAllocationsAllowed(allowed);
        EXPECT_EQ(r.hwOpenHelp(name), ECOUTOFMEMORY) << allowed;
        setAllocationsAllowed(std::nullopt);
        r.done();
    }
    std::string name = write("T.OVL", bytes);
    ASSERT_EQ(reader_.hwOpenHelp(name), 0);
    // The open succeeded with allocations unlimited. Only the topic buffer in hwCheckHeader and
    // the name blocks are made to fail, and a failed name load leaves hwOfsp empty.
    setAllocationsAllowed(0);
    EXPECT_EQ(reader_.hwCheckHeader(), ECOUTOFMEMORY);
    EXPECT_EQ(reader_.hwLoadTopicNames(), ECOUTOFMEMORY);
    EXPECT_FALSE(reader_.hwOfsp);
}

TEST_F(HelpReaderTest, SectionOfAFileNotOpenGives103) {
    HelpFileReader::Block block;
    // A reader that was never opened cannot read a section. It returns ECNOTOPEN and leaves the
    // block empty.
    EXPECT_EQ(reader_.hwLoadSection(HWNAMES, block), ECNOTOPEN);
    EXPECT_FALSE(block);
}

TEST_F(HelpReaderTest, LoadedSectionIsNotReadAgain) {
    open(fiveTopics().bytes());
    ASSERT_EQ(reader_.hwLoadTopicNames(), 0);
    (*reader_.hwNamp)[0] = 0x42;  // a mark that a fresh read would overwrite
    // The block already holds data, so hwLoadSection returns 0 without reading, and the mark
    // survives.
    ASSERT_EQ(reader_.hwLoadSection(HWNAMES, reader_.hwNamp), 0);
    EXPECT_EQ((*reader_.hwNamp)[0], 0x42);
    // hwFreeTopicNames empties all three blocks loaded by hwLoadTopicNames.
    reader_.hwFreeTopicNames();
    EXPECT_FALSE(reader_.hwOfsp);
    EXPECT_FALSE(reader_.hwNamp);
    EXPECT_FALSE(reader_.hwTopp);
}

TEST_F(HelpReaderTest, TopicNamesFromMemoryAndFromTheFileAgree) {
    HandFile f;
    f.add("Disk", escapedStream(std::string("a\0", 2)));
    f.add("", escapedStream(std::string("b\0", 2)));           // no name
    f.add("DO", escapedStream(std::string("c\0", 2)), false);  // hidden from searches
    // pick is the list of topics stored after the names: here topics 1 and 3.
    f.pick = {1, 3};
    open(f.bytes());
    const char* expected[] = {"Disk", "", "DO"};
    // The same names must come back when read straight from the file and when read from the loaded
    // blocks. Each lookup overwrites "junk", including with "" for the unnamed topic.
    for (bool loaded : {false, true}) {
        if (loaded) {
            ASSERT_EQ(reader_.hwLoadTopicNames(), 0);
        }
        for (uint16_t t = 1; t <= 3; ++t) {
            std::string name = "junk";
            EXPECT_EQ(reader_.hwGetTopicName(t, name), 0);
            EXPECT_EQ(name, expected[t - 1])
                << "topic " << t << (loaded ? " from memory" : " from the file");
        }
    }
    EXPECT_EQ(reader_.pickTopic(1), 1);
    EXPECT_EQ(reader_.pickTopic(2), 3);
    // A position past the end of the pick list gives 0.
    EXPECT_EQ(reader_.pickTopic(3), 0);
    // An empty name is stored as no name at all: its index entry is NOTOPICNAME.
    EXPECT_EQ(reader_.nameIndexEntry(2), NOTOPICNAME);
}

TEST_F(HelpReaderTest, FileWithoutNamesGivesEmptyNames) {
    HandFile f;
    f.add("", escapedStream(std::string("a\0", 2)));
    open(f.bytes());
    // With no names, the names section has size 0, and a lookup still succeeds with an empty name.
    EXPECT_EQ(reader_.hwHdrp->sizeOfNames, 0);
    std::string name = "junk";
    EXPECT_EQ(reader_.hwGetTopicName(1, name), 0);
    EXPECT_EQ(name, "");
}

TEST_F(HelpReaderTest, HeaderStringIsPaddedAndCut) {
    HandFile f;
    const std::string seventy(70, 'N');
    f.add(seventy, escapedStream(std::string("a\0", 2)));
    f.add("Short", escapedStream(std::string("b\0", 2)));
    f.add("", escapedStream(std::string("c\0", 2)));
    open(f.bytes());
    struct Case {
        uint16_t topic;
        uint8_t maxLen, pad;
        std::string expected;
    };
    // The result is pad spaces, then the name cut to maxLen - 2*pad, then pad spaces. For example,
    // 60 and 1 keep 58 Ns. 6 and 1 leave room for 4, so "Shor". 3 and 2 leave no room, so only the
    // four spaces. A topic with no name gives "" with no padding.
    const Case cases[] = {
        {1, 60, 1, " " + std::string(58, 'N') + " "},
        {1, 80, 0, seventy},
        {2, 60, 2, "  Short  "},
        {2, 5, 0, "Short"},
        {2, 6, 1, " Shor "},
        {2, 3, 2, "    "},  // padding wider than the header leaves no room for the name
        {3, 60, 1, ""},
    };
    for (const auto& c : cases) {
        reader_.hwCurTopic = c.topic;
        reader_.hwMaxHdrLen = c.maxLen;
        reader_.hwHdrPadSize = c.pad;
        std::string s;
        EXPECT_EQ(reader_.hwGetHeaderString(s), 0);
        EXPECT_EQ(s, c.expected) << "topic " << c.topic << " max " << int(c.maxLen) << " pad "
                                 << int(c.pad);
    }
}

// Records every name a search tries.
struct Tried {
    std::vector<std::string> names;
    std::string wanted;
};
// The match callback gets each candidate name and the data pointer given to findNextTopic, which
// here is a Tried; the third argument is not used. Returning true ends the search at that topic.
bool recordingMatch(const std::string& name, const void* data, void*) {
    auto* tried = static_cast<Tried*>(const_cast<void*>(data));
    tried->names.push_back(name);
    return name == tried->wanted;
}

TEST_F(HelpReaderTest, FindNextTopicTriesTopicsInWrapOrder) {
    open(fiveTopics().bytes());
    using V = std::vector<std::string>;
    struct Case {
        uint16_t start;
        bool wrap;
        V tried;
    };
    // findNextTopic tries the topics after start up to the highest, and with wrap then goes on
    // from 1 up to start - 1, never start itself. A start of 0, or one beyond the last topic when
    // wrapping, tries all five. When nothing matches it returns 0.
    const Case cases[] = {
        {5, false, {}},
        {5, true, {"One", "Two", "Three", "Four"}},
        {0, false, {"One", "Two", "Three", "Four", "Five"}},
        {0, true, {"One", "Two", "Three", "Four", "Five"}},
        {3, false, {"Four", "Five"}},
        {3, true, {"Four", "Five", "One", "Two"}},
        {1, true, {"Two", "Three", "Four", "Five"}},
        {9, false, {}},  // a start beyond the last topic: nothing, or everything when wrapping
        {9, true, {"One", "Two", "Three", "Four", "Five"}},
    };
    for (const auto& c : cases) {
        Tried tried;
        EXPECT_EQ(reader_.findNextTopic(c.start, c.wrap, &tried, recordingMatch), 0);
        EXPECT_EQ(tried.names, c.tried) << "start " << c.start << " wrap " << c.wrap;
    }
    Tried tried;
    tried.wanted = "Two";
    // The match on "Two" ends the wrapped search at topic 2, which is returned, and nothing after
    // it is tried.
    EXPECT_EQ(reader_.findNextTopic(3, true, &tried, recordingMatch), 2);
    EXPECT_EQ(tried.names, (V{"Four", "Five", "One", "Two"}));
}

TEST_F(HelpReaderTest, FindTopicIgnoresCaseAndHiddenNames) {
    HandFile f;
    f.add("Disk", escapedStream(std::string("a\0", 2)));
    f.add("COPY", escapedStream(std::string("b\0", 2)), false);  // hidden
    f.add("copy", escapedStream(std::string("c\0", 2)));
    f.add("Caf\x82", escapedStream(std::string("d\0", 2)));  // e-acute in code page 437
    open(f.bytes());
    // defaultTopicMatch compares whole names without regard to case, and that includes code page
    // 437 accented letters. A prefix such as "Dis" does not match.
    EXPECT_EQ(reader_.findTopic("disk", defaultTopicMatch), 1);
    EXPECT_EQ(reader_.findTopic("DISK", defaultTopicMatch), 1);
    // The hidden topic 2 is skipped even though its name is the exact uppercase form, so the
    // search goes on to topic 3.
    EXPECT_EQ(reader_.findTopic("COPY", defaultTopicMatch), 3);     // topic 2 is hidden
    EXPECT_EQ(reader_.findTopic("CAF\x90", defaultTopicMatch), 4);  // E-acute capital
    EXPECT_EQ(reader_.findTopic("Dis", defaultTopicMatch), 0);
    // Names were loaded for the search and freed after it.
    EXPECT_FALSE(reader_.hwOfsp);
    EXPECT_FALSE(reader_.hwNamp);
    EXPECT_FALSE(reader_.hwTopp);
}

TEST_F(HelpReaderTest, StaticNameBufferKeepsNamesAfterASearch) {
    open(fiveTopics().bytes());
    // With this flag set, findTopic keeps the name blocks it loaded instead of freeing them after
    // the search.
    reader_.hwFlags |= HWSTATICNAMEBUFFER;
    EXPECT_EQ(reader_.findTopic("five", defaultTopicMatch), 5);
    EXPECT_TRUE(reader_.hwOfsp);
    EXPECT_TRUE(reader_.hwNamp);
    EXPECT_TRUE(reader_.hwTopp);
}

TEST_F(HelpReaderTest, FailedSectionReadIsRetriedAfresh) {
    HandFile f = fiveTopics();
    f.pick = {1, 2};
    const auto whole = f.bytes();
    // The names start after the header (34 bytes) and the two-byte name offset of each of the five
    // topics.
    const uint32_t namesAt = 34 + 2 * 5;
    // The file ends in the middle of the names section.
    std::string name =
        write("T.OVL", std::vector<uint8_t>(whole.begin(), whole.begin() + namesAt + 3));
    ASSERT_EQ(reader_.hwOpenHelp(name), 0);
    ASSERT_EQ(reader_.hwCheckHeader(), 0);
    // The offsets block is kept, but the names block is left empty rather than partly filled, and
    // the pick block is never reached.
    EXPECT_EQ(reader_.hwLoadTopicNames(), DOSREADERROR);
    EXPECT_TRUE(reader_.hwOfsp);
    EXPECT_FALSE(reader_.hwNamp);  // not a half-filled block
    EXPECT_FALSE(reader_.hwTopp);
    std::vector<uint16_t> reported;
    // findTopic does not return the read error. It reports it through this callback, once, and
    // returns 0.
    reader_.setErrorReporter([&](uint16_t code) { reported.push_back(code); });
    EXPECT_EQ(reader_.findTopic("Two", defaultTopicMatch), 0);
    EXPECT_EQ(reported, (std::vector<uint16_t>{kReadPastEnd}));
    // The rest of the file arrives; the next operation reads the section again.
    {
        std::ofstream out(name, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(whole.data() + namesAt + 3),
                  static_cast<std::streamsize>(whole.size() - namesAt - 3));
    }
    // The failed section was not kept, so once the file is complete this search reads the names
    // again and finds topic 2.
    EXPECT_EQ(reader_.findTopic("Two", defaultTopicMatch), 2);
    ASSERT_EQ(reader_.hwLoadTopicNames(), 0);
    EXPECT_EQ(reader_.hwRealTopicName(reader_.nameIndexEntry(3)), "Three");
}

TEST_F(HelpReaderTest, LoadsTheWorkedExampleInPlace) {
    HandFile f;
    // Raw bytes are taken as the compressed stream. With the default table they encode "Sea", 13
    // and the 0 end mark; help_file_maker.h traces the same four bytes.
    f.add("Sea", {0x3F, 0x15, 0xB3, 0x0E});
    // bytes(6) makes the topic buffer six bytes, which is just enough for these four compressed
    // bytes to be decompressed in place.
    open(f.bytes(6));
    ASSERT_EQ(load(1), 0);
    EXPECT_EQ(*reader_.hwBufp, (std::vector<uint8_t>{'S', 'e', 'a', 13, 0, ' '}));
    EXPECT_EQ(reader_.textEnd(), 4u);
}

TEST_F(HelpReaderTest, LoadsEveryTopicOfAFile) {
    open(fiveTopics().bytes(80));
    // The topics are loaded out of order, so each text must depend only on the topic asked for,
    // not on the one loaded before.
    for (uint16_t t : {3, 1, 5, 2, 4}) {
        ASSERT_EQ(load(t), 0) << t;
        std::string name;
        reader_.hwGetTopicName(t, name);
        EXPECT_EQ(loadedText(), "Text of " + name);
    }
}

TEST_F(HelpReaderTest, TopicsShownAgainReadAsBeforeUntilTheFileChanges) {
    // The last topics loaded are kept as decompressed: more of them than are kept, each again
    // and again, always give their own text.
    open(fiveTopics().bytes(80));
    // This sequence loads all five topics and repeats some, both in a row and after others, so any
    // copy kept from an earlier load must still match its own topic.
    for (uint16_t t : {1, 2, 1, 3, 4, 5, 1, 2, 2, 5, 3, 1, 4}) {
        ASSERT_EQ(load(t), 0) << t;
        std::string name;
        reader_.hwGetTopicName(t, name);
        EXPECT_EQ(loadedText(), "Text of " + name) << t;
    }
    // The file is replaced by one whose topic 1 reads differently: the next load reads it.
    HandFile changed = fiveTopics();
    changed.topics[0].compressed = escapedStream(std::string("Changed") + '\0');
    // The file is rewritten under the same path while the reader holds it open.
    write("T.OVL", changed.bytes(80));
    ASSERT_EQ(load(1), 0);
    EXPECT_EQ(loadedText(), "Changed");
    // Cut short: a topic kept in memory is not shown from there either.
    std::filesystem::resize_file(fs::path(dir_) / "T.OVL", 40);
    EXPECT_NE(load(1), 0);
}

TEST_F(HelpReaderTest, HwDecompressWorksInTheTopicBuffer) {
    HandFile f;
    f.add("A", escapedStream(std::string("x\0", 2)));
    open(f.bytes(8));
    auto& buf = *reader_.hwBufp;
    const uint8_t comp[] = {0x3F, 0x15, 0xB3, 0x0E};
    // The compressed bytes are placed at offset 4 of the topic buffer, and the text is expected
    // from offset 0, so output and input share one buffer.
    std::copy(std::begin(comp), std::end(comp), buf.begin() + 4);
    // The table is set to the same values help_file_maker.h uses by default, so the four bytes
    // again give "Sea".
    reader_.hwHdrp->xlateTable = {' ', 'e', 't', 'a', 'o', 'i', 'n', 's',
                                  'r', 'h', 'l', 13,  'd', 'c', 0,   0};
    ASSERT_TRUE(reader_.hwDecompress(4, 4, 0));
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + 3), "Sea");
}

// Damaged files: every case is refused without reading or writing outside a buffer.
TEST_F(HelpReaderTest, DamagedTopicsAreRefused) {
    struct Case {
        const char* what;
        uint16_t topic;
        uint16_t expected;
        // Changes the bytes of a sound file (two topics, texts "Hi" and "Yo").
        void (*damage)(std::vector<uint8_t>& file, uint16_t& biggest);
    };
    const Case cases[] = {
        {"topic without text", 2, kRefused,
         [](std::vector<uint8_t>& f, uint16_t&) {
             // Each file index record holds a four-byte START followed by a two-byte COMPLEN. A
             // START of all ones means the topic has no text.
             const size_t at = indexRecordAt(f, 2);
             for (int i = 0; i < 4; ++i) f[at + i] = 0xFF;
         }},
        {"topic above HIGHESTTOPIC (a damaged cross-reference target)", 3, kRefused,
         [](std::vector<uint8_t>&, uint16_t&) {}},
        {"topic 0", 0, kRefused, [](std::vector<uint8_t>&, uint16_t&) {}},
        {"COMPLEN larger than BIGGESTTOPIC", 1, kRefused,
         [](std::vector<uint8_t>& f, uint16_t&) { writeLe16(&f[indexRecordAt(f, 1) + 4], 200); }},
        {"START beyond the end of the file", 1, kReadPastEnd,
         [](std::vector<uint8_t>& f, uint16_t&) { writeLe16(&f[indexRecordAt(f, 1)], 0x7000); }},
        {"text running past the end of the file", 2, kReadPastEnd,
         [](std::vector<uint8_t>& f, uint16_t&) { writeLe16(&f[indexRecordAt(f, 2) + 4], 12); }},
        {"negative START other than -1", 1, kRefused,
         [](std::vector<uint8_t>& f, uint16_t&) { f[indexRecordAt(f, 1) + 3] = 0x80; }},
        {"file index beyond the end of the file", 1, kReadPastEnd,
         [](std::vector<uint8_t>& f, uint16_t&) { f.resize(indexRecordAt(f, 1) + 2); }},
    };
    // Each case builds the same two-topic file with a biggest topic of 16, damages it, and writes
    // the biggest value back to header offset 6, so a damage step could change it too.
    for (const auto& c : cases) {
        HandFile f;
        f.add("First", escapedStream(std::string("Hi\0", 3)));
        f.add("Second", escapedStream(std::string("Yo\0", 3)));
        auto bytes = f.bytes(16);
        uint16_t biggest = 16;
        c.damage(bytes, biggest);
        writeLe16(&bytes[6], biggest);
        HelpFileReader r;
        std::string name = write("D.OVL", bytes);
        ASSERT_EQ(r.hwOpenHelp(name), 0) << c.what;
        ASSERT_EQ(r.hwCheckHeader(), 0) << c.what;
        r.hwCurTopic = c.topic;
        EXPECT_EQ(r.hwLoadTopic(), c.expected) << c.what;
        // The topic buffer keeps the size given in the header; a refused load neither grows nor
        // shrinks it.
        EXPECT_EQ(r.hwBufp->size(), biggest) << c.what;
        r.done();
    }
}

TEST_F(HelpReaderTest, DamagedTextsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> compressed;
        uint16_t biggest;
    };
    const Case cases[] = {
        // Three spaces and the end mark from two bytes: four bytes of output for a buffer of three.
        {"decompression that would write past the buffer", {0x00, 0xE0}, 3},
        {"text without an end mark", escapedStream("abc"), 16},
        {"cross-reference marker that jumps over the end mark",
         escapedStream(std::string("a\x04\0", 3)), 16},
        {"padding nibble 15: an escape cut off", {0xF0}, 16},
    };
    // Each text is stored as the only topic of its file, and every case must be refused with
    // kRefused rather than loaded partly.
    for (const auto& c : cases) {
        HandFile f;
        f.add("Broken", c.compressed);
        HelpFileReader r;
        std::string name = write("D.OVL", f.bytes(c.biggest));
        ASSERT_EQ(r.hwOpenHelp(name), 0) << c.what;
        ASSERT_EQ(r.hwCheckHeader(), 0) << c.what;
        r.hwCurTopic = 1;
        EXPECT_EQ(r.hwLoadTopic(), kRefused) << c.what;
        r.done();
    }
}

TEST_F(HelpReaderTest, DecompressionOvertakingUnreadInputIsRefused) {
    // Eight spaces from four bytes, two escaped 'A's, the end mark: fourteen bytes of text,
    // but in a buffer of fourteen the fast start overwrites compressed bytes not yet read.
    const std::vector<uint8_t> comp = {0x00, 0x00, 0x00, 0x00, 0x1F, 0xF4,
                                       0x41, 0x1F, 0xF4, 0x41, 0x0E};
    // inPlaceBufferNeeded says 15 bytes are needed, so a biggest topic of 14 must be refused and
    // 15 must load.
    ASSERT_EQ(inPlaceBufferNeeded(comp), 15u);
    for (uint16_t biggest : {14, 15}) {
        HandFile f;
        f.add("Fast", comp);
        HelpFileReader r;
        std::string name = write("O.OVL", f.bytes(biggest));
        ASSERT_EQ(r.hwOpenHelp(name), 0);
        ASSERT_EQ(r.hwCheckHeader(), 0);
        r.hwCurTopic = 1;
        EXPECT_EQ(r.hwLoadTopic(), biggest == 14 ? kRefused : 0) << biggest;
        if (biggest == 15) {
            EXPECT_EQ(std::string(r.hwBufp->begin(), r.hwBufp->begin() + 10), "        AA");
        }
        r.done();
    }
}

TEST_F(HelpReaderTest, NameRecordRunningPastTheNamesSectionIsNoName) {
    HandFile f = fiveTopics();
    auto bytes = f.bytes();
    // Topic 5's record is the last; make its length byte claim 100 characters.
    const size_t namesAt = 34 + 2 * 5;
    // Topic 5's entry in the name offset table sits at the header size plus two bytes for each of
    // the four topics before it.
    const uint16_t ofs5 = readLe16(&bytes[34 + 2 * 4]);
    // Length bytes are stored complemented, so ~100 claims a 100-character name, which is longer
    // than what is left of the section.
    bytes[namesAt + ofs5] = static_cast<uint8_t>(~100);
    // Topic 4 points past the end of the section.
    writeLe16(&bytes[34 + 2 * 3], 0x4000);
    open(bytes);
    for (bool loaded : {false, true}) {
        if (loaded) {
            ASSERT_EQ(reader_.hwLoadTopicNames(), 0);
        }
        // Both damaged records give an empty name, whether read from the file or from the loaded
        // blocks, rather than bytes from beyond the section.
        for (uint16_t t : {4, 5}) {
            std::string name = "junk";
            EXPECT_EQ(reader_.hwGetTopicName(t, name), 0);
            EXPECT_EQ(name, "") << t << (loaded ? " loaded" : " from file");
        }
    }
    reader_.hwFreeTopicNames();
    // A search skips the damaged name, so "Five" is not found, while the undamaged topics are
    // still searchable.
    EXPECT_EQ(reader_.findTopic("Five", defaultTopicMatch), 0);
    EXPECT_EQ(reader_.findTopic("Three", defaultTopicMatch), 3);
}

TEST_F(HelpReaderTest, NameSectionBeyondTheEndOfTheFileGivesTheReadError) {
    auto bytes = fiveTopics().bytes();
    // Offset 10 holds the size of the names section.
    writeLe16(&bytes[10], 0x2000);  // SIZEOFNAMES far larger than the file
    open(bytes);
    // The read fails with the bare read error, and no names block is kept.
    EXPECT_EQ(reader_.hwLoadTopicNames(), DOSREADERROR);
    EXPECT_FALSE(reader_.hwNamp);
}

TEST_F(HelpReaderTest, DoneReleasesEverythingAndMayRunTwice) {
    // With a budget of 1000, the check at the end can tell whether every block went back.
    setMemoryBudget(1000);
    open(fiveTopics().bytes(100));
    ASSERT_EQ(reader_.hwLoadTopicNames(), 0);
    reader_.done();
    // A second done() finds nothing left to release and changes nothing.
    reader_.done();
    EXPECT_FALSE(reader_.hwHdrp);
    EXPECT_FALSE(reader_.hwFilep);
    EXPECT_FALSE(reader_.hwBufp);
    EXPECT_FALSE(reader_.hwOfsp);
    EXPECT_FALSE(reader_.hwFlags & HWHELPFILEOPEN);
    // The whole budget is back: one block of all of it can be had again.
    EXPECT_TRUE(getMemCheck(1000));
}

}  // namespace
}  // namespace vellor
