// Clicks as users make them: the button goes down on one cell and comes up on another. A click
// counts where the button came up, in the window and in the lesson loop alike, so a slip does
// exactly what a clean click on the release cell does (a press on the slider released lower on
// the bar drags the text there), and never jumps to a stray topic or ends the tutorial. Also a
// press whose release never comes: the next key still works.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

struct Cell {
    int col, row;
};

// What a click must do, read off the screen.
enum class Does {
    MoveCursor,      // the text cursor goes to the release cell; topic and text stay
    Nothing,         // the screen and the cursor stay exactly as they were
    ShowIndex,       // as F1
    AskQuit,         // as F10
    PageDown,        // as Page Down
    PageUp,          // as Page Up
    ShowContents,    // as F9
    GoBack,          // as Esc
    NextReference,   // as Tab
    ScrollDown,      // the text moves up one line, the cursor stays on its cell
    ScrollUp,        // the text moves down one line, the cursor with it
    MoveText,        // the text moves to the place the bar stands for, the cursor stays
    MoveHighlight,   // index: the item under the release is highlighted, the index stays
    ChooseItem,      // index: as Enter
    FollowReference  // as Enter on the reference under the cursor
};

struct Slip {
    const char* name;
    std::vector<uint16_t> before;  // keys that lead to where the click happens
    Cell press, release;
    Does does;
};

// From the start: F9 to the contents, its second reference back to the long start topic, so
// that the history holds the contents and the text can page and scroll.
const std::vector<uint16_t> kWelcome = {F9, TAB, TAB, ENTER};
// The same with the text paged down once.
const std::vector<uint16_t> kWelcomePaged = {F9, TAB, TAB, ENTER, PAGEDOWN};
// The index over the start topic: items 30, 9, 10, 11, 23, 31, 32, 40 snake down two rows in
// columns 11 cells wide from column 8, the first one highlighted.
const std::vector<uint16_t> kIndex = {F9, TAB, TAB, ENTER, F1};
// The cursor on the first reference of the start topic ("Keys", row 5, column 15).
const std::vector<uint16_t> kOnReference = {F9, TAB, TAB, ENTER, TAB};

constexpr Cell kText{40, 10};
constexpr Cell kPadding{8, 15};        // the blank column left of the text
constexpr Cell kLeftBorder{7, 15};     // the left border: Tab (13)
constexpr Cell kBottomBorder{53, 22};  // the bottom border left of " Page Up"
constexpr Cell kF1Index{12, 22};       // 8
constexpr Cell kF10Quit{65, 2};        // 9
constexpr Cell kPageUp{57, 22};        // 10
constexpr Cell kPageUpEdge{54, 22};    // 10, its first cell
constexpr Cell kPageDown{65, 22};      // 11
constexpr Cell kTitle{30, 2};          // 12
constexpr Cell kEscBack{12, 2};        // 7
constexpr Cell kUpArrow{72, 3};        // the right scroll bar
constexpr Cell kDownArrow{72, 21};
constexpr Cell kBar{72, 12};
constexpr Cell kSlider{72, 4};  // at the top of the bar while the text is at its top
constexpr Cell kOutside{3, 10};
// Where index item i stands.
constexpr Cell itemCell(int i) {
    return Cell{8 + 11 * ((i - 1) / 2) + 2, 3 + (i - 1) % 2};
}
constexpr Cell kItem3 = itemCell(3);  // "Lesson 1"
constexpr Cell kItem1 = itemCell(1);  // highlighted
constexpr Cell kReference{15, 5};     // "Keys"

const Slip kSlips[] = {
    // Pressed on the text: whatever lies under the release acts.
    {"text to F1 = Index", kWelcome, kText, kF1Index, Does::ShowIndex},
    {"text to F10 = Quit", kWelcome, kText, kF10Quit, Does::AskQuit},
    {"text to Page Up", kWelcomePaged, kText, kPageUp, Does::PageUp},
    {"text to Page Down", kWelcome, kText, kPageDown, Does::PageDown},
    {"text to the title", kWelcome, kText, kTitle, Does::ShowContents},
    {"text to the left border", kWelcome, kText, kLeftBorder, Does::NextReference},
    {"text to ESC = Back", kWelcome, kText, kEscBack, Does::GoBack},
    {"text to the up arrow", kWelcomePaged, kText, kUpArrow, Does::ScrollUp},
    {"text to the down arrow", kWelcome, kText, kDownArrow, Does::ScrollDown},
    {"text to the slider's bar", kWelcome, kText, kBar, Does::MoveText},
    {"text to outside the window", kWelcome, kText, kOutside, Does::Nothing},
    {"text to other text", kWelcome, kText, Cell{20, 6}, Does::MoveCursor},
    // One-cell slips next to a hot spot: the release landed on it.
    {"padding one cell onto the left border", kWelcome, kPadding, kLeftBorder, Does::NextReference},
    {"bottom border one cell onto Page Up", kWelcomePaged, kBottomBorder, kPageUpEdge,
     Does::PageUp},
    {"left border one cell onto the padding", kWelcome, kLeftBorder, kPadding, Does::Nothing},
    {"Page Up one cell onto the bottom border", kWelcomePaged, kPageUpEdge, kBottomBorder,
     Does::Nothing},
    {"outside the window onto the text", kWelcome, kOutside, kText, Does::MoveCursor},
    // Pressed on a hot spot (8 to 13, and the window's own 7), released elsewhere: the hot spot
    // is let go of and does nothing; what is under the release acts.
    {"F1 = Index to the text", kWelcome, kF1Index, kText, Does::MoveCursor},
    {"F10 = Quit to the text", kWelcome, kF10Quit, kText, Does::MoveCursor},
    {"Page Up to the text", kWelcomePaged, kPageUp, kText, Does::MoveCursor},
    {"Page Down to the text", kWelcome, kPageDown, kText, Does::MoveCursor},
    {"title to the text", kWelcome, kTitle, kText, Does::MoveCursor},
    {"left border to the text", kWelcome, kLeftBorder, kText, Does::MoveCursor},
    {"ESC = Back to the text", kWelcome, kEscBack, kText, Does::MoveCursor},
    {"Page Down to outside the window", kWelcome, kPageDown, kOutside, Does::Nothing},
    {"title to F10 = Quit", kWelcome, kTitle, kF10Quit, Does::AskQuit},
    {"F10 = Quit to the title", kWelcome, kF10Quit, kTitle, Does::ShowContents},
    // The scroll bar: the slider is dragged by pressing on it and letting go lower on the bar.
    {"down arrow to the text", kWelcome, kDownArrow, kText, Does::MoveCursor},
    {"down arrow to F1 = Index", kWelcome, kDownArrow, kF1Index, Does::ShowIndex},
    {"bar to the text", kWelcome, kBar, kText, Does::MoveCursor},
    {"bar to the down arrow", kWelcome, kBar, kDownArrow, Does::ScrollDown},
    {"slider to the text", kWelcome, kSlider, kText, Does::MoveCursor},
    {"slider to the middle of the bar", kWelcome, kSlider, kBar, Does::MoveText},
    {"slider to the end of the bar", kWelcome, kSlider, Cell{72, 20}, Does::MoveText},
    {"slider to itself", kWelcome, kSlider, kSlider, Does::Nothing},
    // A reference under the cursor is followed where the release was.
    {"reference to the title", kOnReference, kReference, kTitle, Does::ShowContents},
    {"text to the reference under the cursor", kOnReference, kText, kReference,
     Does::FollowReference},
    // The index: an item, the current item, the hot spots, outside.
    {"index item to the title", kIndex, kItem3, kTitle, Does::ShowContents},
    {"index item to ESC = Back", kIndex, kItem3, kEscBack, Does::GoBack},
    {"index item to F10 = Quit", kIndex, kItem3, kF10Quit, Does::AskQuit},
    {"index item to outside the window", kIndex, kItem3, kOutside, Does::Nothing},
    {"index item to the current item", kIndex, kItem3, kItem1, Does::ChooseItem},
    {"current index item to the title", kIndex, kItem1, kTitle, Does::ShowContents},
    {"current index item to another item", kIndex, kItem1, kItem3, Does::MoveHighlight},
    {"index title to an item", kIndex, kTitle, kItem3, Does::MoveHighlight},
    {"index ESC = Back to an item", kIndex, kEscBack, kItem3, Does::MoveHighlight},
    {"index F10 = Quit to an item", kIndex, kF10Quit, kItem3, Does::MoveHighlight},
    {"index scroll bar to an item", kIndex, Cell{40, 22}, kItem3, Does::MoveHighlight},
    {"outside the index onto an item", kIndex, kOutside, kItem3, Does::MoveHighlight},
};

struct Shown {
    std::vector<CellWord> cells;
    int cursorCol = 0, cursorRow = 0;
    bool cursorVisible = false;
    uint16_t topic = 0;
    bool helpMode = false;
    bool operator==(const Shown&) const = default;
};

class TutorialSlip : public TutorialTest {
  protected:
    Shown shown() const {
        Shown s;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) s.cells.push_back(con->shownCell(r, c));
        s.cursorCol = con->cursorCol();
        s.cursorRow = con->cursorRow();
        s.cursorVisible = con->cursorVisible();
        s.topic = helpWindow.currentTopic();
        s.helpMode = helpWindow.helpModeActive();
        return s;
    }
    // The screen after the keys, then the extra events: the run must still wait for input.
    Shown after(const std::vector<uint16_t>& keys, const std::function<void()>& more = {}) {
        start();
        for (const uint16_t k : keys) con->pushKey(k);
        if (more) more();
        EXPECT_FALSE(run()) << "the run ended";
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
    // The cells of the text area on a row.
    static std::vector<CellWord> textRowOf(const Shown& s, int r) {
        const auto from = s.cells.begin() + (r - 1) * 80 + (kTextLeft - 1);
        return std::vector<CellWord>(from, from + (kTextRight - kTextLeft + 1));
    }
    // The same as these keys pressed after the slip's own keys.
    void expectAsKeys(const Slip& s, const Shown& got, std::vector<uint16_t> keys) {
        std::vector<uint16_t> all = s.before;
        all.insert(all.end(), keys.begin(), keys.end());
        const Shown want = after(all);
        EXPECT_TRUE(got == want) << "got:\n" << describe(got) << "\nwant:\n" << describe(want);
    }
};

TEST_F(TutorialSlip, APressReleasedElsewhereDoesWhatAClickOnTheReleaseCellDoes) {
    // The slider (a blank) stands where the table says, on the bar (full blocks).
    after(kWelcome);
    ASSERT_EQ(ch(kSlider.row, kSlider.col), 0x20) << row(kSlider.row);
    ASSERT_EQ(ch(kBar.row, kBar.col), 0xDB) << row(kBar.row);
    for (const Slip& s : kSlips) {
        SCOPED_TRACE(std::string(s.name) + ": press (" + std::to_string(s.press.col) + "," +
                     std::to_string(s.press.row) + "), release (" + std::to_string(s.release.col) +
                     "," + std::to_string(s.release.row) + ")");
        const Shown before = after(s.before);
        const Shown slipped = after(s.before, [&] {
            con->pushPress(s.press.col, s.press.row, LEFTBUTTON);
            con->pushRelease(s.release.col, s.release.row, 0);
        });
        EXPECT_EQ(exitCode, -1);
        EXPECT_TRUE(stderrText.empty()) << stderrText;
        // Wherever the press: as a clean click where the button came up.
        const Shown clean =
            after(s.before, [&] { con->pushClick(s.release.col, s.release.row, LEFTBUTTON); });
        EXPECT_TRUE(slipped == clean) << "slip:\n"
                                      << describe(slipped) << "\nclean click:\n"
                                      << describe(clean);

        switch (s.does) {
            case Does::MoveCursor: {
                EXPECT_TRUE(slipped.helpMode);
                EXPECT_EQ(slipped.topic, before.topic);
                EXPECT_EQ(slipped.cursorCol, s.release.col);
                EXPECT_EQ(slipped.cursorRow, s.release.row);
                // Only the cursor moved: every cell is as it was.
                EXPECT_TRUE(slipped.cells == before.cells) << describe(slipped);
                break;
            }
            case Does::Nothing:
                EXPECT_TRUE(slipped == before) << "got:\n"
                                               << describe(slipped) << "\nbefore:\n"
                                               << describe(before);
                break;
            case Does::ShowIndex:
                expectIndexShown();
                expectAsKeys(s, slipped, {F1});
                break;
            case Does::AskQuit:
                EXPECT_TRUE(rowHas(10, "Quit?  Are you sure? (Y/n)")) << row(10);
                expectAsKeys(s, slipped, {F10});
                break;
            case Does::PageDown:
                EXPECT_EQ(slipped.topic, 30);
                EXPECT_NE(topicLine(1, 28), "Welcome to the test lessons.");
                expectAsKeys(s, slipped, {PAGEDOWN});
                break;
            case Does::PageUp:
                expectTopicShown("Welcome", "Welcome to the test lessons.");
                expectAsKeys(s, slipped, {PAGEUP});
                break;
            case Does::ShowContents:
                expectTopicShown("Contents", "The contents of the test lessons.");
                expectAsKeys(s, slipped, {F9});
                break;
            case Does::GoBack:
                // From the text to the topic before it; from the index to the text it covered.
                if (before.helpMode)
                    expectTopicShown("Contents", "The contents of the test lessons.");
                else
                    expectTopicShown("Welcome", "Welcome to the test lessons.");
                expectAsKeys(s, slipped, {ESCAPE});
                break;
            case Does::NextReference:
                EXPECT_EQ(helpWindow.currentXrefTopic(), 31);
                expectAsKeys(s, slipped, {TAB});
                break;
            case Does::ScrollDown:
                EXPECT_EQ(slipped.topic, 30);
                EXPECT_EQ(topicLine(1, 28), "                            ");
                EXPECT_EQ(slipped.cursorCol, before.cursorCol);
                EXPECT_EQ(slipped.cursorRow, before.cursorRow);
                break;
            case Does::ScrollUp:
                EXPECT_EQ(slipped.topic, 30);
                for (int r = kTextTop; r < kTextBottom; ++r)
                    EXPECT_TRUE(textRowOf(slipped, r + 1) == textRowOf(before, r)) << r;
                EXPECT_EQ(slipped.cursorCol, before.cursorCol);
                EXPECT_EQ(slipped.cursorRow, before.cursorRow + 1);
                break;
            case Does::MoveText:
                EXPECT_EQ(slipped.topic, 30);
                EXPECT_NE(topicLine(1, 28), "Welcome to the test lessons.");
                EXPECT_EQ(slipped.cursorCol, before.cursorCol);
                EXPECT_EQ(slipped.cursorRow, before.cursorRow);
                break;
            case Does::MoveHighlight:
                expectIndexShown();
                EXPECT_EQ(attr(s.release.row, s.release.col), 0x3E) << row(s.release.row);
                expectAsKeys(s, slipped, {RIGHTARROW});
                break;
            case Does::ChooseItem:
                expectTopicShown("Welcome", "Welcome to the test lessons.");
                expectAsKeys(s, slipped, {ENTER});
                break;
            case Does::FollowReference:
                expectTopicShown("Keys", "Keys topic 31.");
                expectAsKeys(s, slipped, {ENTER});
                break;
        }
    }
}

TEST_F(TutorialSlip, TheSliderIsDraggedAlongTheBar) {
    // The slider (the blank on the bar) is pressed and let go lower down: the text moves as a
    // click on the release cell moves it, the slider follows, the cursor stays; dragged back
    // to the top of the bar, the text is at its top again.
    const auto sliderRow = [&] {
        int found = 0;
        for (int r = kUpArrow.row + 1; r < kDownArrow.row; ++r)
            if (ch(r, kBar.col) == 0x20) found = found == 0 ? r : -1;
        return found;  // -1 when more than one blank stands on the bar
    };
    const Shown before = after(kWelcome);
    ASSERT_EQ(sliderRow(), kSlider.row);
    int lastSlider = kSlider.row;
    for (const int to : {kBar.row, 20}) {
        SCOPED_TRACE("released on row " + std::to_string(to));
        const Shown dragged = after(kWelcome, [&] {
            con->pushPress(kSlider.col, kSlider.row, LEFTBUTTON);
            con->pushRelease(kBar.col, to, 0);
        });
        EXPECT_EQ(dragged.topic, 30);
        EXPECT_NE(topicLine(1, 28), "Welcome to the test lessons.");
        EXPECT_EQ(dragged.cursorCol, before.cursorCol);
        EXPECT_EQ(dragged.cursorRow, before.cursorRow);
        const int slider = sliderRow();
        EXPECT_GT(slider, lastSlider) << "the slider did not follow";
        lastSlider = slider;
        const Shown clicked = after(kWelcome, [&] { con->pushClick(kBar.col, to, LEFTBUTTON); });
        EXPECT_TRUE(dragged == clicked) << "drag:\n"
                                        << describe(dragged) << "\nclick:\n"
                                        << describe(clicked);
    }
    // Down to the end, then from where the slider stands now back up to the top.
    after(kWelcome, [&] {
        con->pushPress(kSlider.col, kSlider.row, LEFTBUTTON);
        con->pushRelease(kBar.col, 20, 0);
    });
    const int down = sliderRow();
    ASSERT_GT(down, kSlider.row);
    const Shown back = after(kWelcome, [&] {
        con->pushPress(kSlider.col, kSlider.row, LEFTBUTTON);
        con->pushRelease(kBar.col, 20, 0);
        con->pushPress(kBar.col, down, LEFTBUTTON);
        con->pushRelease(kSlider.col, kSlider.row, 0);
    });
    EXPECT_EQ(sliderRow(), kSlider.row);
    expectTopicShown("Welcome", "Welcome to the test lessons.");
    EXPECT_TRUE(back.cells == before.cells) << describe(back);
}

TEST_F(TutorialSlip, ASlipNeverTakesAnIndexItemForATopic) {
    // Every item of the index pressed and released on each hot spot of the index frame: the hot
    // spot acts, as its key does. Each hot spot pressed and released on every item: the
    // highlight moves there (the highlighted item is chosen). Item numbers are no topic numbers:
    // taken for one, most would end the tutorial (no topics 1 to 8 in the file).
    struct HotSpot {
        Cell cell;
        uint16_t key;  // what a clean click on it does
    };
    const HotSpot spots[] = {{kTitle, F9}, {kEscBack, ESCAPE}, {kF10Quit, F10}};
    for (int item = 1; item <= 8; ++item) {
        const Cell itemAt = itemCell(item);
        for (const HotSpot& spot : spots) {
            SCOPED_TRACE("item " + std::to_string(item) + ", hot spot at (" +
                         std::to_string(spot.cell.col) + "," + std::to_string(spot.cell.row) + ")");
            const Shown onSpot = after(kIndex, [&] {
                con->pushPress(itemAt.col, itemAt.row, LEFTBUTTON);
                con->pushRelease(spot.cell.col, spot.cell.row, 0);
            });
            std::vector<uint16_t> keys = kIndex;
            keys.push_back(spot.key);
            const Shown byKey = after(keys);
            EXPECT_TRUE(onSpot == byKey) << "slip:\n"
                                         << describe(onSpot) << "\nkey:\n"
                                         << describe(byKey);

            after(kIndex, [&] {
                con->pushPress(spot.cell.col, spot.cell.row, LEFTBUTTON);
                con->pushRelease(itemAt.col, itemAt.row, 0);
            });
            if (item == 1) {
                // The highlighted item is chosen, as a clean click chooses it.
                expectTopicShown("Welcome", "Welcome to the test lessons.");
                continue;
            }
            expectIndexShown();
            EXPECT_EQ(attr(itemAt.row, itemAt.col), 0x3E) << row(itemAt.row);
            EXPECT_EQ(helpWindow.getLastChoice(), item);
        }
    }
}

TEST_F(TutorialSlip, TheRunEndsOnlyThroughTheQuitQuestion) {
    // A long walk of slips between every pair of places in both modes, then the question.
    const Cell places[] = {kText,      kPadding,  kLeftBorder, kBottomBorder, kF1Index,
                           kPageUp,    kPageDown, kTitle,      kEscBack,      kUpArrow,
                           kDownArrow, kBar,      kOutside,    kItem3,        kItem1};
    start();
    for (const Cell& from : places) {
        for (const Cell& to : places) {
            // Never up on the quit hot spot: that is the one way out.
            con->pushPress(from.col, from.row, LEFTBUTTON);
            con->pushRelease(to.col, to.row, 0);
            con->pushRelease(to.col, to.row, 0);  // a release too many changes nothing
        }
        con->pushKey(F1);
    }
    ASSERT_FALSE(run()) << "the run ended without the quit question:\n" << stderrText;
    EXPECT_EQ(exitCode, -1);
    // Pressed on the quit hot spot and let go anywhere else: no question; let go on it, from
    // wherever the press was: the question, and yes ends the run.
    start();
    for (const Cell& to : places) {
        con->pushPress(kF10Quit.col, kF10Quit.row, LEFTBUTTON);
        con->pushRelease(to.col, to.row, 0);
    }
    ASSERT_FALSE(run()) << "the run ended without the quit question:\n" << stderrText;
    EXPECT_FALSE(screenHas("Quit?"));
    for (const Cell& from : places) {
        start();
        SCOPED_TRACE("pressed at (" + std::to_string(from.col) + "," + std::to_string(from.row) +
                     ")");
        con->pushPress(from.col, from.row, LEFTBUTTON);
        con->pushRelease(kF10Quit.col, kF10Quit.row, 0);
        ASSERT_FALSE(run());
        EXPECT_TRUE(rowHas(10, "Quit?  Are you sure? (Y/n)")) << row(10);
    }
    start();
    con->pushPress(kText.col, kText.row, LEFTBUTTON);
    con->pushRelease(kF10Quit.col, kF10Quit.row, 0);
    con->pushKey(YESLOWER);
    con->pushKey(KEY_X);
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(stderrText, "");
}

TEST_F(TutorialSlip, AReleaseThatNeverComesLeavesTheKeysWorking) {
    // The button goes down on the text and nothing more arrives from the mouse: the next key
    // ends the wait as if the button had come up where it went down, and is handled.
    after(kWelcome, [&] {
        con->pushPress(kText.col, kText.row, LEFTBUTTON);
        con->pushKey(F10);
    });
    EXPECT_TRUE(rowHas(10, "Quit?  Are you sure? (Y/n)")) << row(10);

    after(kWelcome, [&] {
        con->pushPress(kText.col, kText.row, LEFTBUTTON);
        con->pushKey(F1);
    });
    expectIndexShown();

    // The click itself counted: the cursor stands where the button went down.
    after(kWelcome, [&] {
        con->pushPress(kText.col, kText.row, LEFTBUTTON);
        con->pushKey(KEY_X);
    });
    EXPECT_EQ(con->cursorCol(), kText.col);
    EXPECT_EQ(con->cursorRow(), kText.row);

    // A press on a hot spot that is never released acts once, then the key: the contents,
    // and Esc back from them.
    after(kWelcome, [&] {
        con->pushPress(kTitle.col, kTitle.row, LEFTBUTTON);
        con->pushKey(ESCAPE);
    });
    expectTopicShown("Welcome", "Welcome to the test lessons.");
    after(kWelcome, [&] {
        con->pushPress(kTitle.col, kTitle.row, LEFTBUTTON);
        con->pushKey(KEY_X);
    });
    expectTopicShown("Contents", "The contents of the test lessons.");

    // The release that turns up late is no click of its own.
    const Shown late = after(kWelcome, [&] {
        con->pushPress(kText.col, kText.row, LEFTBUTTON);
        con->pushKey(KEY_X);
        con->pushRelease(kTitle.col, kTitle.row, 0);
    });
    EXPECT_EQ(late.topic, 30);
    EXPECT_EQ(late.cursorCol, kText.col);
    EXPECT_EQ(late.cursorRow, kText.row);

    // The quit question, reached this way, still ends the run on yes.
    start();
    for (const uint16_t k : kWelcome) con->pushKey(k);
    con->pushPress(kText.col, kText.row, LEFTBUTTON);
    con->pushKeys({F10, YESLOWER, KEY_X});
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace vellor::testing
