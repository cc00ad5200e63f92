/*
 * Keeps the line being typed beside the screen cells each character took, so erasing can find its
 * way back even after the screen has scrolled. begin records where the line starts, key turns each
 * PC key word into an action, append stores and echoes one character, and eraseLast moves the
 * cursor back over the last character's cells and blanks them. Only an entered line becomes the
 * template that F1 and F3 copy from.
 */
#include "dos/line_editor.h"

namespace vellor::dos {

// Must run before the first key of each line, because eraseLast measures from the row, column and
// scroll count saved here.
void LineEditor::begin(const TextScreen& screen) {
    line_.clear();
    widths_.clear();
    startRow_ = screen.cursorRow();
    startColumn_ = screen.cursorColumn();
    startScrolled_ = screen.scrolled();
}

// Refuses once the line holds kMaxLength characters, so the caller can ring the bell. A control
// byte echoes as a caret plus the byte plus '@', so 0x1A shows as ^Z and takes two cells.
bool LineEditor::append(TextScreen& screen, char ch) {
    if (line_.size() >= kMaxLength) return false;
    line_ += ch;
    auto byte = static_cast<uint8_t>(ch);
    if (byte < 0x20) {
        screen.put('^');
        screen.put(static_cast<uint8_t>(byte + '@'));
        widths_.push_back(2);
    } else {
        screen.put(byte);
        widths_.push_back(1);
    }
    return true;
}

// Only called on a non-empty line. Example: a line begun at column 75 on an 80-column screen, with
// the remaining widths summing to 7, gives linear 82, so one row below the start row, at column 2,
// less any rows scrolled since.
void LineEditor::eraseLast(TextScreen& screen) {
    int cells = widths_.back();
    widths_.pop_back();
    line_.pop_back();
    int used = 0;
    for (uint8_t w : widths_) used += w;
    // Where the erased characters began, allowing for rows scrolled away since the line began.
    int columns = screen.columns();
    long linear = static_cast<long>(startColumn_) + used;
    long row = startRow_ - static_cast<long>(screen.scrolled() - startScrolled_) + linear / columns;
    int column = static_cast<int>(linear % columns);
    // The line's start has scrolled off the top, so the erase begins at the top-left cell.
    if (row < 0) {
        row = 0;
        column = 0;
    }
    screen.setCursor(static_cast<int>(row), column);
    int saveRow = screen.cursorRow();
    int saveColumn = screen.cursorColumn();
    uint64_t scrolledBefore = screen.scrolled();
    for (int i = 0; i < cells; ++i) screen.put(' ');
    // Blanking the last cell of the screen scrolls; undo the move that caused.
    saveRow -= static_cast<int>(screen.scrolled() - scrolledBefore);
    screen.setCursor(saveRow, saveColumn);
}

LineEditor::Result LineEditor::key(TextScreen& screen, uint16_t pcKeyWord, bool& bell) {
    bell = false;
    auto ch = static_cast<uint8_t>(pcKeyWord & 0xFF);
    switch (pcKeyWord) {
        case KEY_ENTER:
            // Only Enter sets the template; Esc and Ctrl-C leave the previous line for F1 and F3.
            template_ = line_;
            screen.newLine();
            return Result::Entered;
        case KEY_ESC:
            screen.put('\\');
            screen.newLine();
            begin(screen);
            return Result::Editing;
        case KEY_BACKSPACE:
            if (line_.empty()) {
                bell = true;
                return Result::Editing;
            }
            eraseLast(screen);
            return Result::Editing;
        case KEY_F1:
            // F1 copies the template character at the position where the line now ends, so it adds
            // nothing once the line is as long as the template.
            if (line_.size() < template_.size()) {
                if (!append(screen, template_[line_.size()])) bell = true;
            }
            return Result::Editing;
        case KEY_F3:
            while (line_.size() < template_.size()) {
                if (!append(screen, template_[line_.size()])) {
                    bell = true;
                    break;
                }
            }
            return Result::Editing;
        case KEY_F6:
        case KEY_CTRL_Z:
            if (!append(screen, EOF_MARK)) bell = true;
            return Result::Editing;
        case KEY_CTRL_C:
            screen.write("^C");
            screen.newLine();
            line_.clear();
            widths_.clear();
            return Result::Cancelled;
        default:
            break;
    }
    // Printable characters: ASCII from the space up and the code page's upper half, but not
    // keys that give a character together with a control scan (Ctrl-letters) nor DEL.
    if (ch >= 0x20 && ch != 0x7F) {
        if (!append(screen, static_cast<char>(ch))) bell = true;
        return Result::Editing;
    }
    // Extended keys, whose character byte is zero, and the remaining control characters end here
    // and leave the line unchanged.
    return Result::Ignored;
}

}  // namespace vellor::dos
