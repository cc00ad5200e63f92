// Walks every topic of the shipped lesson file the way the help window meets it: each topic is
// loaded through the help file reader (decompressed in place in its BIGGESTTOPIC buffer) and
// its markup is followed byte by byte. The sections are inspected with the format helpers.
// Any fault found here would show on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "help/helpfile_format.h"
#include "help/helpfile_reader.h"
#include "platform/errorcodes.h"

namespace vellor {
namespace {

// Used both as the exact window width the header must record and as the most displayable bytes any
// scanned line may hold.
constexpr int kTextWidth = 62;  // the 64-column text area less one blank column on each side
// The lessons are the consecutive topics 10 through 23, fourteen in all; the index test expects
// them first in this order, and the next-lesson test wraps from the last back to the first.
constexpr uint16_t kFirstLesson = 10;
constexpr uint16_t kLastLesson = 23;
// Root of the reachability walk: every topic with text or a name must be reached from here by
// following cross-reference targets.
constexpr uint16_t kStartTopic = 30;
// Each of these topics must have both text and a name; they are checked together with the lesson
// range.
constexpr uint16_t kFixedTopics[] = {9, 30, 31, 32};
// The integrity topic the program checks at start-up; docs/content-guide.md records it too.
constexpr uint16_t kIntegrityTopic = 98;
// Compared against every topic name ignoring case, and passed to findTopic both as written and
// lowered.
constexpr const char* kIntegrityName = "ID";
// A lesson target at or above this counts as pointing into the reference, and each lesson needs at
// least three such targets.
constexpr uint16_t kFirstReferenceTopic = 100;  // command reference, then glossary from 200

// Each byte goes through unsigned char before tolower, so bytes above 127 never reach it as
// negative values; used for the case-insensitive name checks and the alphabetical order.
std::string lowerCase(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What one pass over a topic text finds.
struct TopicScan {
    std::vector<std::string> lines;   // displayable bytes of each line
    std::vector<uint16_t> targets;    // cross-reference targets, in text order
    // Holds lines.size() at the moment the marker is read, which is the index the current line
    // gets once it ends.
    std::vector<size_t> targetLines;  // 0-based line of each target
    // Holds the last fault seen in the loop; the two end-of-text checks fill it only when it is
    // still empty.
    std::string fault;                // empty when the markup is sound
};

// Follows the markup with a stack of open highlights: a toggle closes the entry on top if it is
// the same byte and otherwise opens a new one, so highlights must nest and close in reverse order.
// For example A1 A2 A2 A1 is sound, while A1 A2 A1 pushes a third entry instead of closing A1 and
// ends with the stack non-empty.
TopicScan scanTopic(const std::vector<uint8_t>& text) {
    TopicScan scan;
    std::vector<uint8_t> stack;
    std::string line;
    // Set by an index marker and used up by the next opening cross-reference toggle, so each
    // reference needs its own target before it.
    bool haveTarget = false;
    bool ended = false;
    // The scan stops at the first end mark; bytes after it are never looked at.
    for (size_t i = 0; i < text.size() && !ended; ++i) {
        const uint8_t b = text[i];
        switch (b) {
            // The line in progress becomes the last line, so text that ends without a break still
            // yields its final line.
            case SECTENDMARK:
                scan.lines.push_back(line);
                ended = true;
                break;
            case ATTR1TOGGLE:
            case ATTR2TOGGLE:
            case ATTR3TOGGLE:
                if (!stack.empty() && stack.back() == b) {
                    stack.pop_back();
                } else {
                    stack.push_back(b);
                    // The depth limit comes from the format's FLEXSTACKSIZE; the scan goes on
                    // after this fault so later lines are still collected.
                    if (stack.size() > static_cast<size_t>(FLEXSTACKSIZE))
                        scan.fault = "more than four highlights open";
                }
                break;
            case INDEXMARKER:
                // The two target bytes sit at i + 1 and i + 2, so when i + 2 is at or past the
                // size the second one is missing and the scan stops with this fault.
                if (i + 2 >= text.size()) {
                    scan.fault = "cross-reference marker cut short";
                    ended = true;
                    break;
                }
                scan.targets.push_back(readLe16(&text[i + 1]));
                scan.targetLines.push_back(scan.lines.size());
                haveTarget = true;
                // Skips the two target bytes so they are not read as markup or text.
                i += 2;
                break;
            case XREFTOGGLE:
                // An XREFTOGGLE on top closes the reference; any other top, or an empty stack,
                // opens one.
                if (!stack.empty() && stack.back() == XREFTOGGLE) {
                    stack.pop_back();
                } else {
                    // Opening uses up the pending target, so two references after a single marker
                    // report a fault on the second.
                    if (!haveTarget) scan.fault = "cross-reference without a target";
                    haveTarget = false;
                    stack.push_back(b);
                    if (stack.size() > static_cast<size_t>(FLEXSTACKSIZE))
                        scan.fault = "more than four highlights open";
                }
                break;
            case PAGEBRKMARK:
            case LINEBRKMARK:
                // Any open cross-reference anywhere in the stack is a fault here, even under other
                // highlights; the attribute highlights may span lines.
                if (std::find(stack.begin(), stack.end(), XREFTOGGLE) != stack.end())
                    scan.fault = "cross-reference spans a line break";
                scan.lines.push_back(line);
                line.clear();
                break;
            default:
                // Every byte that is not markup counts as displayable, so line lengths are checked
                // in bytes.
                line.push_back(static_cast<char>(b));
                break;
        }
    }
    // Only when the bytes ran out before an end mark; a fault already set by the loop is kept.
    if (!ended && scan.fault.empty()) scan.fault = "no end mark";
    if (!stack.empty() && scan.fault.empty()) scan.fault = "highlight left open at the end";
    return scan;
}

// The shipped file, read section by section from its header.
class LessonFile {
  public:
    // Reads the whole file into bytes_, then checks in order that it opened, holds a full header,
    // carries the right signature, and that each of the four sections the accessors read lies
    // inside the file; why gets the first failure.
    bool load(const std::string& path, std::string& why) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot open " + path;
            return false;
        }
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Must come before fromBytes, whose fixed-size span reads HELPHEADERSIZE bytes from the
        // start.
        if (bytes_.size() < HELPHEADERSIZE) {
            why = "shorter than a header";
            return false;
        }
        header_ = HelpHeader::fromBytes(
            std::span<const uint8_t, HELPHEADERSIZE>(bytes_.data(), HELPHEADERSIZE));
        if (!header_.hasValidId()) {
            why = "wrong signature";
            return false;
        }
        for (auto s : {HWNAMEINDEX, HWNAMES, HWTOPICINDEX, HWFILEINDEX}) {
            const HelpSectionInfo info = helpSectionInfo(header_, s);
            // The sum is formed in size_t, so a section ending exactly at the file end passes and
            // one byte more fails.
            if (static_cast<size_t>(info.offset) + info.size > bytes_.size()) {
                why = "a section runs past the end of the file";
                return false;
            }
        }
        return true;
    }

    const HelpHeader& header() const { return header_; }

    // Name index entries are two bytes each and 1-based, so topic 5 reads offset 8 from the
    // section start; NOTOPICNAME returns a default HelpName, which the tests treat as an empty
    // name.
    HelpName name(uint16_t topic) const {
        HelpName result;
        const HelpSectionInfo idx = helpSectionInfo(header_, HWNAMEINDEX);
        const uint16_t ofs = readLe16(&bytes_[idx.offset + 2u * (topic - 1u)]);
        if (ofs == NOTOPICNAME) return result;
        const HelpSectionInfo names = helpSectionInfo(header_, HWNAMES);
        decodeNameRecord(std::span<const uint8_t>(bytes_.data() + names.offset, names.size), ofs,
                         result);
        return result;
    }

    // Records are HELPINDEXRECSIZE bytes each and 1-based as well, so topic 3 starts two records
    // into the section.
    HelpIndexRec indexRec(uint16_t topic) const {
        const HelpSectionInfo fi = helpSectionInfo(header_, HWFILEINDEX);
        return HelpIndexRec::fromBytes(std::span<const uint8_t, HELPINDEXRECSIZE>(
            bytes_.data() + fi.offset + HELPINDEXRECSIZE * (topic - 1u), HELPINDEXRECSIZE));
    }

    // The range test comes first, and && stops there, so indexRec is only read for topics from 1
    // to highestTopic; a target outside that range simply has no text.
    bool hasText(uint16_t topic) const {
        return topic >= 1 && topic <= header_.highestTopic &&
               indexRec(topic).start != NOHELPAVAILABLE;
    }

    // The topic index holds header().pickTopics little-endian entries, returned in file order.
    std::vector<uint16_t> pickTopics() const {
        const HelpSectionInfo ti = helpSectionInfo(header_, HWTOPICINDEX);
        std::vector<uint16_t> result;
        for (uint16_t i = 0; i < header_.pickTopics; ++i)
            result.push_back(readLe16(&bytes_[ti.offset + 2u * i]));
        return result;
    }

  private:
    std::vector<uint8_t> bytes_;
    HelpHeader header_;
};

// Loads the file once for the whole suite, both as raw sections through LessonFile and as a scan
// of every topic the reader loads; the tests only read these shared statics.
class ShippedLessons : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        file_ = new LessonFile;
        loaded_ = file_->load(VELLOR_OVL_FILE, loadError_);
        // On failure the reader is never created, and SetUp reports loadError_ in every test.
        if (!loaded_) return;
        reader_ = new HelpFileReader;
        std::string name = VELLOR_OVL_FILE;
        // The header check runs only if the open succeeded, and whichever step failed supplies the
        // reported code.
        const uint16_t openError = reader_->hwOpenHelp(name);
        const uint16_t headerError = openError ? openError : reader_->hwCheckHeader();
        if (headerError != 0) {
            loaded_ = false;
            loadError_ = "the reader refuses the file: " + std::to_string(headerError);
            return;
        }
        for (uint16_t t = 1; t <= file_->header().highestTopic; ++t) {
            // hwLoadTopic loads whatever topic hwCurTopic names, so it is set first for each
            // topic.
            reader_->hwCurTopic = t;
            const uint16_t err = reader_->hwLoadTopic();
            // A topic without text must fail with exactly the non-fatal no-help code; when it
            // does, it gets no entry in scans_ at all.
            if (!file_->hasText(t)) {
                if (err != EPNONFATAL + ECNOHELPFORTOPIC)
                    scans_[t].fault = "a topic without text loads: " + std::to_string(err);
                continue;
            }
            if (err != 0) {
                scans_[t].fault = "does not load: " + std::to_string(err);
                continue;
            }
            // Only the bytes up to and including textEnd() are scanned, not the whole buffer.
            const std::vector<uint8_t>& buffer = *reader_->hwBufp;
            scans_[t] = scanTopic(std::vector<uint8_t>(
                buffer.begin(), buffer.begin() + static_cast<long>(reader_->textEnd()) + 1));
        }
    }
    // Frees the shared objects and empties scans_ so nothing carries over into a later run of the
    // suite.
    static void TearDownTestSuite() {
        delete reader_;
        reader_ = nullptr;
        delete file_;
        file_ = nullptr;
        scans_.clear();
    }
    // Fails each test at the start when the suite-level load failed, before file_ or reader_ is
    // used.
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }

    static LessonFile* file_;
    static HelpFileReader* reader_;
    static bool loaded_;
    static std::string loadError_;
    static std::map<uint16_t, TopicScan> scans_;
};

LessonFile* ShippedLessons::file_ = nullptr;
HelpFileReader* ShippedLessons::reader_ = nullptr;
bool ShippedLessons::loaded_ = false;
std::string ShippedLessons::loadError_;
std::map<uint16_t, TopicScan> ShippedLessons::scans_;

TEST_F(ShippedLessons, HeaderMatchesTheTutorialWindow) {
    const HelpHeader& h = file_->header();
    EXPECT_EQ(h.windowWidth, kTextWidth);
    EXPECT_LE(h.maxLineLen, kTextWidth);
    EXPECT_GT(h.pickTopics, 0);
    // An index item is the longest name plus one blank on each side; two must fit side by
    // side in the 64-column window, or the index shrinks to a single column.
    EXPECT_LE(2 * (h.longestPick + 2), kTextWidth + 2);
    // The integrity topic must lie within the topic range for the name checks below to reach it.
    EXPECT_GE(h.highestTopic, kIntegrityTopic);
}

// Text-less topics that failed with the expected code have no entry, so this covers every loaded
// topic and every load fault.
TEST_F(ShippedLessons, EveryTopicLoadsWithSoundMarkupAndFitsTheWidth) {
    ASSERT_FALSE(scans_.empty());
    for (const auto& [topic, scan] : scans_) {
        // Compared with an empty string so the failure shows the fault text itself.
        EXPECT_EQ(scan.fault, "") << "topic " << topic;
        for (size_t i = 0; i < scan.lines.size(); ++i)
            EXPECT_LE(scan.lines[i].size(), static_cast<size_t>(kTextWidth))
                << "topic " << topic << " line " << i + 1;
    }
}

TEST_F(ShippedLessons, EveryCrossReferenceLeadsToATopicWithText) {
    for (const auto& [topic, scan] : scans_) {
        for (uint16_t target : scan.targets) {
            if (target == XREFFORINDEX) continue;  // opens the topic index
            EXPECT_TRUE(file_->hasText(target)) << "topic " << topic << " -> " << target;
        }
    }
}

TEST_F(ShippedLessons, EveryIndexEntryHasANameAndText) {
    // The pick list comes from the topic index, so every entry must carry both a name and text.
    for (uint16_t topic : file_->pickTopics()) {
        EXPECT_FALSE(file_->name(topic).text.empty()) << "index entry " << topic;
        EXPECT_TRUE(file_->hasText(topic)) << "index entry " << topic;
    }
}

// With fourteen lessons, entries 0 to 13 must be topics 10 to 23; the alphabetical loop starts at
// i = 15, comparing entries 14 and 15, so the first non-lesson entry is never compared with the
// last lesson.
TEST_F(ShippedLessons, IndexListsTheLessonsInOrderThenEverythingElseAlphabetically) {
    const std::vector<uint16_t> pick = file_->pickTopics();
    const size_t lessons = kLastLesson - kFirstLesson + 1;
    ASSERT_GT(pick.size(), lessons);
    for (size_t i = 0; i < lessons; ++i) EXPECT_EQ(pick[i], kFirstLesson + i);
    for (size_t i = lessons + 1; i < pick.size(); ++i) {
        const std::string before = lowerCase(file_->name(pick[i - 1]).text);
        const std::string after = lowerCase(file_->name(pick[i]).text);
        // Strict less-than, so two entries whose names match ignoring case also fail; the message
        // gives the pair's 1-based positions.
        EXPECT_LT(before, after) << "index entries " << i << " and " << i + 1;
    }
}

TEST_F(ShippedLessons, EveryTopicIsReachableFromTheWelcomeTopic) {
    // Only topic-to-topic references count; the index is not needed to reach anything.
    std::set<uint16_t> seen;
    // A depth-first walk over the scanned targets, starting from the welcome topic.
    std::vector<uint16_t> todo = {kStartTopic};
    while (!todo.empty()) {
        const uint16_t t = todo.back();
        todo.pop_back();
        // The index marker target is not a topic, and a topic already seen is not expanded again,
        // which keeps reference cycles from looping.
        if (t == XREFFORINDEX || !seen.insert(t).second) continue;
        const auto it = scans_.find(t);
        // Topics with no scan, such as those without text, add no targets.
        if (it == scans_.end()) continue;
        todo.insert(todo.end(), it->second.targets.begin(), it->second.targets.end());
    }
    for (uint16_t t = 1; t <= file_->header().highestTopic; ++t) {
        // Topics with neither text nor a name are not expected to be reachable.
        if (!file_->hasText(t) && file_->name(t).text.empty()) continue;
        // A lesson's exercise, 1000 above it, is reached with F2 from the lesson.
        const auto scan = scans_.find(t);
        // An exercise is excused when its first line is exactly EXERCISE and the topic 1000 below
        // it was reached; topic 1012, for example, passes when topic 12 was seen.
        if (t > 1000 && scan != scans_.end() && !scan->second.lines.empty() &&
            scan->second.lines[0] == "EXERCISE" && seen.count(static_cast<uint16_t>(t - 1000)))
            continue;
        EXPECT_TRUE(seen.count(t)) << "topic " << t << " cannot be reached from " << kStartTopic;
    }
}

TEST_F(ShippedLessons, TheTopicsTheProgramRequiresHaveNamesAndText) {
    std::vector<uint16_t> required(std::begin(kFixedTopics), std::end(kFixedTopics));
    for (uint16_t t = kFirstLesson; t <= kLastLesson; ++t) required.push_back(t);
    for (uint16_t t : required) {
        EXPECT_TRUE(file_->hasText(t)) << "topic " << t;
        EXPECT_FALSE(file_->name(t).text.empty()) << "topic " << t;
    }
}

// Every topic name is compared ignoring case; exactly one topic, the integrity topic, may match,
// and a match must be flagged searchable.
TEST_F(ShippedLessons, IntegrityTopicIsTheOnlyOneWithItsName) {
    std::vector<uint16_t> matches;
    for (uint16_t t = 1; t <= file_->header().highestTopic; ++t) {
        const HelpName n = file_->name(t);
        if (lowerCase(n.text) == lowerCase(kIntegrityName)) {
            matches.push_back(t);
            EXPECT_TRUE(n.searchable) << "topic " << t << " must be searchable by name";
        }
    }
    EXPECT_EQ(matches, std::vector<uint16_t>{kIntegrityTopic});
    // The lookup the program makes at start-up, in either letter case.
    EXPECT_EQ(reader_->findTopic(kIntegrityName, defaultTopicMatch), kIntegrityTopic);
    EXPECT_EQ(reader_->findTopic(lowerCase(kIntegrityName), defaultTopicMatch), kIntegrityTopic);
}

TEST_F(ShippedLessons, TopicNamesAreUniqueIgnoringCase) {
    // The first topic to claim a lowered name keeps it, so the message names that topic and the
    // later duplicate.
    std::map<std::string, uint16_t> owner;
    for (uint16_t t = 1; t <= file_->header().highestTopic; ++t) {
        const std::string n = lowerCase(file_->name(t).text);
        if (n.empty()) continue;
        const auto [it, inserted] = owner.emplace(n, t);
        EXPECT_TRUE(inserted) << "topics " << it->second << " and " << t << " share a name";
    }
}

// Each lesson needs at least three targets into the reference and a target to the next lesson on
// one of its last three lines.
TEST_F(ShippedLessons, EachLessonPointsToTheNextAndIntoTheReference) {
    for (uint16_t t = kFirstLesson; t <= kLastLesson; ++t) {
        const auto it = scans_.find(t);
        ASSERT_NE(it, scans_.end()) << "lesson " << t;
        const std::vector<uint16_t>& targets = it->second.targets;
        const auto intoReference = std::count_if(
            targets.begin(), targets.end(), [](uint16_t x) { return x >= kFirstReferenceTopic; });
        EXPECT_GE(intoReference, 3) << "lesson " << t;
        // The pointer to the next lesson stands in the last lines (the last lesson wraps to 1).
        const uint16_t next = t == kLastLesson ? kFirstLesson : t + 1;
        const size_t lastLine = it->second.lines.size() - 1;
        bool pointsOn = false;
        for (size_t i = 0; i < targets.size(); ++i)
            pointsOn |= targets[i] == next && it->second.targetLines[i] + 2 >= lastLine;
        EXPECT_TRUE(pointsOn) << "lesson " << t << " must end with a pointer to lesson " << next;
    }
}

}  // namespace
}  // namespace vellor
