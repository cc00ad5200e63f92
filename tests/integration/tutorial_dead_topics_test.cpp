// Topics that cannot be shown: index entries whose topic has no text, a damaged text, a file
// without an index. Whatever way the user asks for such a topic, the bell rings and the user
// stays where they were; the tutorial ends only through the quit question, unless its very first
// topic cannot be shown, which is an error named on the screen and on standard error.
#include <regex>

#include "dead_topics.h"
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

// The index lists 30, 9, 10, 11, 23, 31, 32, 40. Without text: the contents 9 (F9 and the
// title), lesson 2 (F8 from lesson 1), lesson 14 (F7 from the start topic and from lesson 1),
// and 40 (a reference of the start topic). Topic 32's text is cut short and has no end mark. The
// start topic 30, lesson 1, and 31 stay whole.
const std::vector<uint16_t> kDead = {9, 11, 23, 40};
constexpr uint16_t kDamaged = 32;

// Index items snake down two rows in columns 11 cells wide from column 8.
struct Cell {
    int col, row;
};
constexpr Cell itemCell(int i) {
    return Cell{8 + 11 * ((i - 1) / 2) + 2, 3 + (i - 1) % 2};
}
constexpr Cell kContents = itemCell(2), kLesson2 = itemCell(4), kMouse = itemCell(7),
               kOutsideItem = itemCell(8);

struct Shown {
    std::vector<CellWord> cells;
    int cursorCol = 0, cursorRow = 0;
    uint16_t topic = 0;
    bool helpMode = false;
    bool operator==(const Shown&) const = default;
};

using Script = std::function<void(HeadlessConsole&)>;

Script keys(std::vector<uint16_t> ks) {
    return [ks](HeadlessConsole& c) {
        for (const uint16_t k : ks) c.pushKey(k);
    };
}
Script click(int col, int row) {
    return [col, row](HeadlessConsole& c) { c.pushClick(col, row, LEFTBUTTON); };
}
Script click(Cell at) {
    return click(at.col, at.row);
}
Script then(Script a, Script b) {
    return [a, b](HeadlessConsole& c) {
        a(c);
        b(c);
    };
}

class TutorialDeadTopics : public TutorialTest {
  protected:
    void useDeadFile() {
        std::vector<uint8_t> bytes = readFile(fixture("tutorial.ovl"));
        ASSERT_EQ(killTopics(bytes, kDead), "");
        damage(bytes, kDamaged);
        writeHelpFile(bytes);
    }
    // A text cut short: its record stays inside the file, so the file as a whole passes the
    // start-up check, but the text loses its end mark and cannot be shown.
    static void damage(std::vector<uint8_t>& bytes, uint16_t topic) {
        ASSERT_GE(bytes.size(), HELPHEADERSIZE);
        const HelpHeader h = HelpHeader::fromBytes(
            std::span<const uint8_t, HELPHEADERSIZE>(bytes.data(), HELPHEADERSIZE));
        const size_t at = helpSectionInfo(h, HWFILEINDEX).offset + HELPINDEXRECSIZE * (topic - 1);
        ASSERT_LE(at + HELPINDEXRECSIZE, bytes.size());
        const std::span<uint8_t, HELPINDEXRECSIZE> recBytes(bytes.data() + at, HELPINDEXRECSIZE);
        HelpIndexRec rec = HelpIndexRec::fromBytes(recBytes);
        ASSERT_GT(rec.compLen, 2u);
        rec.compLen = 2;
        rec.toBytes(recBytes);
    }

    Shown shown() const {
        Shown s;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) s.cells.push_back(con->shownCell(r, c));
        s.cursorCol = con->cursorCol();
        s.cursorRow = con->cursorRow();
        s.topic = helpWindow.currentTopic();
        s.helpMode = helpWindow.helpModeActive();
        return s;
    }
    Shown after(const Script& script) {
        start();
        script(*con);
        EXPECT_FALSE(run()) << "the run ended: " << stderrText;
        EXPECT_EQ(exitCode, -1);
        return shown();
    }
    static std::string describe(const Shown& s) {
        std::string out;
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                const uint8_t ch = cellChar(s.cells[static_cast<size_t>(r * 80 + c)]);
                out += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '#';
            }
            out += '\n';
        }
        return out + "cursor (" + std::to_string(s.cursorCol) + "," + std::to_string(s.cursorRow) +
               "), topic " + std::to_string(s.topic);
    }

    // The action rings the bell and changes nothing: the same screen, cursor, topic and mode
    // as before it, and afterwards Esc leads where it led before.
    void expectStays(const Script& to, const Script& action) {
        const Shown before = after(to);
        const int bellsBefore = con->bells();
        const Shown got = after(then(to, action));
        EXPECT_GT(con->bells(), bellsBefore) << "no bell";
        EXPECT_TRUE(got == before) << "got:\n"
                                   << describe(got) << "\nbefore:\n"
                                   << describe(before);
        const Shown backBefore = after(then(to, keys({ESCAPE})));
        const Shown backAfter = after(then(then(to, action), keys({ESCAPE})));
        EXPECT_TRUE(backAfter == backBefore) << "Esc after:\n"
                                             << describe(backAfter) << "\nEsc before:\n"
                                             << describe(backBefore);
    }
};

struct Path {
    const char* name;
    Script to;      // where the user is
    Script action;  // asking for a topic that cannot be shown
};

TEST_F(TutorialDeadTopics, EveryWayToATopicWithoutTextRingsTheBellAndStays) {
    // The index opened by F1, by the " F1 = Index " hot spot, and again after "n" to the quit
    // question asked from the index; each over lesson 1, so that Esc has somewhere to go.
    const Script lesson1 = keys({F8});
    const Script indexByKey = keys({F8, F1});
    const Script indexByClick = then(lesson1, click(12, kFrameBottom));
    const Script indexAfterNo = then(indexByKey, keys({F10, NOLOWER}));
    const Path paths[] = {
        {"F8 to a lesson without text", lesson1, keys({F8})},
        {"F7 to a lesson without text", lesson1, keys({F7})},
        {"F7 from the start topic", keys({}), keys({F7})},
        {"F9 without text", lesson1, keys({F9})},
        {"F9 in the index", indexByKey, keys({F9})},
        {"a click on the title", lesson1, click(30, kFrameTop)},
        {"a click on the title of the index", indexByKey, click(30, kFrameTop)},
        // In the index the user first goes to the entry; choosing it is what must change nothing.
        {"F1, an entry without text, Enter",
         then(indexByKey, keys({KEY_HOME, DOWNARROW, DOWNARROW, DOWNARROW})), keys({ENTER})},
        {"F1, an entry without text, clicked", then(indexByKey, click(kLesson2)), click(kLesson2)},
        {"F1, the contents clicked", then(indexByKey, click(kContents)), click(kContents)},
        {"the F1 = Index hot spot, an entry without text", then(indexByClick, click(kOutsideItem)),
         keys({ENTER})},
        {"the F1 = Index hot spot, a damaged entry", then(indexByClick, click(kMouse)),
         click(kMouse)},
        {"the index after no to the quit question", then(indexAfterNo, click(kOutsideItem)),
         click(kOutsideItem)},
        {"a reference to a topic without text, Enter", keys({TAB, TAB, TAB}), keys({ENTER})},
        {"a reference to a topic without text, clicked", keys({TAB, TAB, TAB}),
         click(kTextLeft + 1 + 19, kTextTop + 2)},
    };
    useDeadFile();
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        expectStays(p.to, p.action);
    }
}

TEST_F(TutorialDeadTopics, WhatCanBeShownStillIs) {
    useDeadFile();
    // The index stays after a refused entry, and another entry is taken.
    after(keys({F8, F1, KEY_HOME, DOWNARROW, DOWNARROW, DOWNARROW, ENTER, UPARROW, ENTER}));
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
    // The lessons that have text follow each other as before.
    after(keys({F8}));
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
    after(keys({TAB, ENTER}));
    expectTopicShown("Keys", "Keys topic 31.");
    // A refused F9 leaves the index open and usable.
    after(keys({F1, F9, DOWNARROW, DOWNARROW, ENTER}));
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
    // The quit question still ends the run.
    start();
    con->pushKeys({F8, F9, F7, F1, F9, F10, YESLOWER, KEY_X});
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(stderrText, "");
}

TEST_F(TutorialDeadTopics, WithoutAnIndexTheIndexHotSpotRingsTheBellLikeF1) {
    useHelpFile(fixture("tutorial_no_index.ovl"));
    const Script lesson1 = keys({F8});
    expectStays(lesson1, keys({F1}));
    expectStays(lesson1, click(12, kFrameBottom));
    expectStays(lesson1, then(click(12, kFrameBottom), click(12, kFrameBottom)));
    expectStays(lesson1, then(keys({F10, NOLOWER}), click(12, kFrameBottom)));
    // The rest works as with an index.
    after(keys({F8, F8}));
    expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
    after(keys({F8, F9}));
    expectTopicShown("Contents", "The contents of the test lessons.");
}

struct StartCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    std::string notice;  // a regular expression for the whole notice
};

TEST_F(TutorialDeadTopics, AStartTopicThatCannotBeShownIsAnErrorNamingTopicAndCode) {
    const StartCase cases[] = {
        {"without text", [](std::vector<uint8_t>& b) { ASSERT_EQ(killTopics(b, {30}), ""); },
         R"(Topic 30 \(Welcome\) cannot be shown\.  Error 18221)"},
        {"damaged", [](std::vector<uint8_t>& b) { damage(b, 30); },
         R"(Topic 30 \(Welcome\) cannot be shown\.  Error 1[0-9]{4})"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = readFile(fixture("tutorial.ovl"));
        c.spoil(bytes);
        writeHelpFile(bytes);
        start();
        con->pushKey(KEY_X);
        ASSERT_TRUE(run());
        // The fatal path: the notice on the screen where the program writes its errors, and the
        // same line on standard error.
        const std::string line = row(10);
        const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_TRUE(std::regex_match(trimmed, std::regex(c.notice))) << trimmed;
        EXPECT_FALSE(screenHas("Thank you"));
        EXPECT_EQ(stderrText, trimmed + "\n");
        EXPECT_EQ(runMotorReport(), trimmed + "\n");
        EXPECT_FALSE(helpWindow.isActive());
    }
}

TEST_F(TutorialDeadTopics, AFileOfAnotherProgramKeepsItsNoticeWhenItsStartTopicFails) {
    std::vector<uint8_t> bytes = readFile(fixture("tutorial_other_id.ovl"));
    ASSERT_EQ(killTopics(bytes, {30}), "");
    writeHelpFile(bytes);
    start();
    con->pushKey(KEY_X);
    ASSERT_TRUE(run());
    EXPECT_TRUE(rowHas(11, "Error 98")) << row(11);
    EXPECT_FALSE(screenHas("cannot be shown"));
    EXPECT_NE(stderrText.find("does not belong to this program"), std::string::npos);
}

}  // namespace
}  // namespace vellor::testing
