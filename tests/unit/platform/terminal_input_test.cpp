/*
 * Checks how TerminalInput turns bytes from a terminal into items: keys as PC key words, mouse
 * reports and answers to queries. Key strings come from terminfo capabilities, which
 * wordForCapability maps by name or, for names it does not know, by decoding the sequence. The
 * fixture attaches the reading end of a pipe and adds a few key strings. read writes bytes into
 * the pipe and pulls them back through nextByte and decode until nextByte returns a negative
 * value.
 */
#include "platform/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

// Wide-character declarations are asked for before curses.h. term.h defines capability names such
// as bell and buttons as macros, so both are undefined before later headers use those names.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#undef bell
#undef buttons

#include "platform/keymap.h"

namespace vellor {
namespace {

TEST(TerminalInput, KeyCapabilitiesByNameOrByTheirSequence) {
    struct Case {
        const char* name;
        const char* value;
        uint16_t word;
    };
    // A word of 0 means the capability has no PC key word. In the decoded sequences the modifier
    // parameter 5 gives Ctrl and 2 gives Shift.
    const Case cases[] = {
        {"kcuu1", "\x1bOA", namedKeyWord(NamedKey::Up, 0)},
        {"ka1", "\x1bOw", namedKeyWord(NamedKey::Home, 0)},
        {"kcbt", "\x1b[Z", namedKeyWord(NamedKey::Tab, MODSHIFT)},
        {"kbs", "\x7f", namedKeyWord(NamedKey::Backspace, 0)},
        {"kLFT", "\x1b[1;2D", namedKeyWord(NamedKey::Left, MODSHIFT)},
        {"kf10", "\x1b[21~", namedKeyWord(NamedKey::F10, 0)},
        // Not named: decoded from the sequence, as the terminal sends it.
        {"kLFT5", "\x1b[1;5D", namedKeyWord(NamedKey::Left, MODCTRL)},
        {"kf13", "\x1b[1;2P", namedKeyWord(NamedKey::F1, MODSHIFT)},
        {"kb2", "\x1bOE", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerminalInput::wordForCapability(c.name, c.value), c.word) << c.name;
}

// Bytes as they arrive from a terminal, through a pipe, decoded one item at a time.
class TerminalInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds_), 0);
        // A key string with word 0 is still learnt, so its bytes are consumed as one key and
        // produce no item rather than separate keys.
        input_.attach(fds_[0], true, 25);
        input_.addKeyString("\x1bOA", namedKeyWord(NamedKey::Up, 0));
        input_.addKeyString("\x7f", namedKeyWord(NamedKey::Backspace, 0));
        input_.addKeyString("\x1bOE", 0);
    }
    void TearDown() override {
        close(fds_[0]);
        close(fds_[1]);
    }
    std::vector<TerminalInputItem> read(const std::string& bytes) {
        EXPECT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::vector<TerminalInputItem> items;
        // decode returns true only when a whole item is complete, so a sequence takes several
        // bytes before anything is pushed.
        for (int c; (c = input_.nextByte(50)) >= 0;) {
            TerminalInputItem item;
            if (input_.decode(c, item)) items.push_back(item);
        }
        return items;
    }
    int fds_[2] = {-1, -1};
    TerminalInput input_;
};

TEST_F(TerminalInputTest, KeysMouseReportsAndAnswersComeApart) {
    auto items = read(
        "\x1bOA"
        "a\x7f"
        "\x1bOE"
        "\x1b[<0;12;5M"
        "\x1b[?69;2$y"
        "\xc3\xa9"
        "\x1b");
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].key, namedKeyWord(NamedKey::Up, 0)) << "a key string of the terminal";
    EXPECT_EQ(items[1].key, asciiKeyWord('a'));
    EXPECT_EQ(items[2].key, namedKeyWord(NamedKey::Backspace, 0));
    // The key with no PC word is dropped.
    EXPECT_EQ(items[3].kind, TerminalInputItem::Mouse);
    // The report carries 1-based column 12 and row 5, which the item stores zero-based; the final
    // M marks a press.
    EXPECT_EQ(items[3].x, 11);
    EXPECT_EQ(items[3].y, 4);
    EXPECT_TRUE(items[3].press);
    EXPECT_EQ(items[4].kind, TerminalInputItem::Answer);
    EXPECT_EQ(items[4].answer, "\x1b[?69;2$y");
    EXPECT_EQ(items[5].key, unicodeKeyWord(U'\u00e9'));
    // The last Esc has no byte after it, so it becomes the Esc key word 0x011B only once nextByte
    // gives up.
    EXPECT_EQ(items[6].key, 0x011B) << "Esc alone, after the wait";
}

TEST_F(TerminalInputTest, ATerminalsReportIsNeverTakenForKeys) {
    auto items = read(
        "\x1bP>|tmux 3.3a\x1b\\"
        "x"
        "\x1bP>|XTerm(390)\x07"
        "y");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, TerminalInputItem::Answer);
    // A DCS reply may end with ESC backslash or with BEL. The answer keeps the introducer and the
    // text but not the terminator, and the letter that follows is still a key.
    EXPECT_EQ(items[0].answer, "\x1bP>|tmux 3.3a");
    EXPECT_EQ(items[1].key, asciiKeyWord('x'));
    EXPECT_EQ(items[2].answer, "\x1bP>|XTerm(390)");
    EXPECT_EQ(items[3].key, asciiKeyWord('y'));
}

// Every key string of real terminal descriptions reads as the key its capability stands for,
// whether the string was learnt or is decoded as it arrives.
TEST_F(TerminalInputTest, EveryKeyStringOfATerminalReadsAsItsKey) {
    int described = 0;
    for (const char* term : {"xterm-256color", "xterm", "screen", "tmux-256color", "linux",
                             "rxvt-unicode", "vt220", "putty"}) {
        int error = 0;
        // Descriptions this system lacks are skipped, and if none load the whole test is skipped.
        if (setupterm(const_cast<char*>(term), fds_[1], &error) != OK) continue;
        ++described;
        input_.learnKeys();
        const TERMTYPE& type = cur_term->type;
        // Extended strings follow the standard ones, and ext_Names lists extended booleans and
        // numbers before strings, hence the offset.
        const size_t standard = type.num_Strings - type.ext_Strings;
        std::map<std::string, std::vector<std::string>> namesOf;
        for (size_t i = 0; i < type.num_Strings; ++i) {
            const char* name =
                i < standard
                    ? (i < STRCOUNT ? strnames[i] : nullptr)
                    : type.ext_Names[type.ext_Booleans + type.ext_Numbers + (i - standard)];
            const char* value = type.Strings[i];
            // Only key capabilities count. kmous is the mouse prefix, and absent, empty or
            // cancelled strings ((char*)-1) are left out.
            if (!name || name[0] != 'k' || std::string(name) == "kmous" || !value ||
                value == reinterpret_cast<char*>(-1) || !*value)
                continue;
            // Grouping by value finds strings that several capabilities share.
            namesOf[value].push_back(name);
        }
        // All at once, as keys pressed quickly: each string must end where it ends.
        std::string pressed;
        std::vector<std::pair<std::string, uint16_t>> expected;
        // The map iterates in value order, and expected is built in that same order, so items
        // match one to one.
        for (const auto& [value, names] : namesOf) {
            // A string two capabilities share goes to the PC key's name: not asked here.
            if (names.size() != 1) continue;
            const uint16_t word = TerminalInput::wordForCapability(names[0], value);
            if (word == 0) continue;
            pressed += value;
            expected.emplace_back(names[0], word);
        }
        const std::vector<TerminalInputItem> items = read(pressed);
        ASSERT_EQ(items.size(), expected.size()) << term;
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].key, expected[i].second) << term << " " << expected[i].first;
        // Each description must give more than 20 keys, so a broken lookup cannot pass by matching
        // nothing.
        EXPECT_GT(expected.size(), 20u) << term;
        // del_curterm frees the description setupterm loaded before the next one is set up.
        del_curterm(cur_term);
    }
    if (described == 0) GTEST_SKIP() << "no terminal descriptions here";
}

}  // namespace
}  // namespace vellor
