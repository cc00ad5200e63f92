#include "platform/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/keymap.h"

namespace vellor {
namespace {

TEST(TerminalInput, KeyCapabilitiesByNameOrByTheirSequence) {
    struct Case {
        const char* name;
        const char* value;
        uint16_t word;
    };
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
    EXPECT_EQ(items[3].x, 11);
    EXPECT_EQ(items[3].y, 4);
    EXPECT_TRUE(items[3].press);
    EXPECT_EQ(items[4].kind, TerminalInputItem::Answer);
    EXPECT_EQ(items[4].answer, "\x1b[?69;2$y");
    EXPECT_EQ(items[5].key, unicodeKeyWord(U'\u00e9'));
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
    EXPECT_EQ(items[0].answer, "\x1bP>|tmux 3.3a");
    EXPECT_EQ(items[1].key, asciiKeyWord('x'));
    EXPECT_EQ(items[2].answer, "\x1bP>|XTerm(390)");
    EXPECT_EQ(items[3].key, asciiKeyWord('y'));
}

}  // namespace
}  // namespace vellor
