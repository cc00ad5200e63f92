// How each run ends: the exit status, the lines on standard error and the same text on the
// screen from row 10, for a normal quit and for every fatal ending the program can meet at start.
// A help file that the reader can tell is damaged is reported before anything is drawn.
#include <cstdlib>
#include <functional>

#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

namespace fs = std::filesystem;

class TutorialEndings : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        if (const char* p = std::getenv("PATH")) savedPath_ = p;
        // No directory of PATH but the working directory holds a help file.
        ::setenv("PATH", fs::current_path().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        TutorialTest::TearDown();
    }
    std::string cwdFile() const { return (fs::current_path() / "VELLOR.OVL").string(); }
    std::vector<uint8_t> shipped() const { return readFile(fixture("tutorial.ovl")); }
    // Where the file index ends, by the file's own header.
    static uint32_t indexEnd(const std::vector<uint8_t>& bytes) {
        const HelpHeader h =
            HelpHeader::fromBytes(std::span<const uint8_t, HELPHEADERSIZE>(bytes.data(), 34));
        const HelpSectionInfo info = helpSectionInfo(h, HWFILEINDEX);
        return info.offset + info.size;
    }
    // The screen from row 10 on as one string, so that a line wrapped at column 80 reads whole.
    std::string screenFromRow10() const {
        std::string all;
        for (int r = 10; r <= 25; ++r) all += row(r);
        return all;
    }

  private:
    std::string savedPath_;
};

std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\n";
    return s;
}

TEST_F(TutorialEndings, ExitStatusStandardErrorAndScreenOfEachEnding) {
    const std::string damaged = "is damaged (";
    const std::string advice = "): rebuild or reinstall it";
    const std::string programDir = programDirectory();
    const std::string dataDir =
        (fs::path(programDir + "../share/vellor/").lexically_normal()).string();

    struct Case {
        const char* name;
        std::function<void()> setUp;  // after start(): the help file, the memory
        std::vector<uint16_t> keys;   // what the user presses to the end
        int status;
        std::function<std::string()> stderrText;
        bool lessonsShown;
    };
    auto cwd = [] { return fs::current_path().string() + "/"; };
    const std::vector<Case> cases = {
        {"normal quit", [] {}, {F10, YESLOWER, KEY_X}, 0, [] { return std::string(); }, true},
        {"no help file anywhere",
         [&] { useHelpFile(""); },
         {KEY_X},
         1,
         [&] {
             return lines({"Help window failed.  2", "cannot find VELLOR.OVL (looked in: " + cwd() +
                                                         ", " + programDir + ", " + dataDir + ")"});
         },
         false},
        {"a file of another kind (no signature)",
         [&] {
             auto b = shipped();
             b[3] = '2';
             writeHelpFile(b);
         },
         {KEY_X},
         1,
         [&] {
             return lines({"Help window failed.  8220",
                           cwdFile() + " " + damaged +
                               "it does not start with the help file signature" + advice});
         },
         false},
        {"an empty file",
         [&] { writeHelpFile({}); },
         {KEY_X},
         1,
         [&] {
             return lines(
                 {"Help window failed.  100",
                  cwdFile() + " " + damaged + "it is shorter than a help file's header" + advice});
         },
         false},
        {"a file cut to 100 bytes",
         [&] {
             auto b = shipped();
             b.resize(100);
             writeHelpFile(b);
         },
         {KEY_X},
         1,
         [&] {
             return lines({cwdFile() + " " + damaged + "it ends after 100 bytes, its index needs " +
                           std::to_string(indexEnd(shipped())) + advice});
         },
         false},
        {"a topic whose text lies past the end",
         [&] {
             auto b = shipped();
             const uint32_t end = indexEnd(b);
             const uint32_t topic2 = end - static_cast<uint32_t>(HELPINDEXRECSIZE) *
                                               (readLe16(&b[4]) - 1u);  // record of topic 2
             // Its last byte is the file's last; the nine after it are missing.
             const uint32_t start = static_cast<uint32_t>(b.size()) - 1;
             for (int i = 0; i < 4; ++i) b[topic2 + i] = static_cast<uint8_t>(start >> (8 * i));
             writeLe16(&b[topic2 + 4], 10);
             writeHelpFile(b);
         },
         {KEY_X},
         1,
         [&] {
             return lines(
                 {cwdFile() + " " + damaged + "the text of topic 2 runs past its end" + advice});
         },
         false},
        {"a help file whose integrity topic holds another name",
         [&] { useHelpFile(fixture("tutorial_other_id.ovl")); },
         {F10, YESLOWER, KEY_X},
         1,
         [] {
             return lines({
                 "Error 98: the help file VELLOR.OVL does not belong to this program.",
                 "vellor checks one topic of its help file at start-up, and the file",
                 "that was found answered with another topic.  The lessons you saw",
                 "may not match this version of the program.",
                 "Please reinstall vellor, or rebuild the help file from the lesson",
                 "sources (make), and start the program again.",
             });
         },
         true},
        {"not enough memory",
         [] { setLargestFreeBlockOverride(5999); },
         {KEY_X},
         1,
         [] {
             return lines({"Fatal error:  Not enough memory.",
                           "vellor needs 6000 bytes of free memory to start: free some memory "
                           "and try again"});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.setUp();
        for (uint16_t key : c.keys) con->pushKey(key);
        ASSERT_TRUE(run());
        EXPECT_EQ(exitCode, c.status);
        EXPECT_EQ(stderrText, c.stderrText());
        EXPECT_TRUE(con->shutDown());
        // The same text stands on the screen, from row 10.
        std::string expected = c.stderrText();
        const std::string screen = screenFromRow10();
        for (size_t from = 0; from < expected.size();) {
            const size_t nl = expected.find('\n', from);
            const std::string line = expected.substr(from, nl - from);
            EXPECT_NE(screen.find(line), std::string::npos) << line;
            from = nl + 1;
        }
        if (c.status != 0) {
            EXPECT_FALSE(screenHas("Press any key"));
        }
        // A fatal ending at start never lets the sprite glide over the screen.
        bool spriteSeen = false;
        for (const Screen& s : con->frames) spriteSeen = spriteSeen || spriteOn(s).has_value();
        EXPECT_EQ(spriteSeen, c.lessonsShown);
        setLargestFreeBlockOverride(std::nullopt);
    }
}

}  // namespace
}  // namespace vellor::testing
