/*
 * Emulates a PC text screen of 80 by 25 cells in memory. Output services write through
 * virtualSegment, which is normally the physical screen, through the composition copy while a
 * ComposedDraw is active, or through another buffer. Standard text output, window clearing and
 * scrolling write to the physical array directly. moveScreen and noteRowMove record row copies as
 * rectangle scrolls; takeScreenMoves hands them on and dropScreenMoves forgets them. pumpEvents
 * fills the 15-word key ring that readKeyWord and keyPressed drain, and the cursor, mode and
 * window state feed what presentScreen shows.
 */
#include "platform/crt.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cell_compare.h"
#include "platform/console.h"

namespace vellor {

namespace {

// Every physical index is computed as (row - 1) * kColumns + col - 1 from these two sizes,
// whatever virtualWidth holds.
constexpr int kColumns = 80;
constexpr int kRows = 25;
// A space on attribute 0x07. textMode and resetCrtForTests clear the screen with it.
constexpr CellWord kBlank = makeCell(' ', 0x07);
// Capacity of keyRing. putKey silently drops a key once this many are queued.
constexpr size_t kKeyBufferSize = 15;
constexpr uint64_t kBellGapMs = 250;  // a burst of errors rings once, not a hundred times

// Row-major cells of the physical screen; row r, column c is at index (r - 1) * 80 + c - 1.
std::vector<CellWord> physical(kColumns* kRows, kBlank);

// The "adapter": the mode the display is in, set by textMode. Until a mode is set it follows
// the console: a terminal without colours is a monochrome adapter.
bool hardwareModeSet = false;
// Holds only the low byte of the mode given to textMode; the font flag is kept apart in fontOn.
int hardwareMode = CO80;
bool fontOn = false;

int cursorCol = 1;  // absolute, 1-based
int cursorRow = 1;
// Scan-line shape of the cursor; bit 0x2000 marks it hidden for crtCursorForDisplay and
// classifyCursorType.
uint16_t cursorShape = 0x0607;

// Circular queue: keyHead is the oldest key, keyCount the number queued, and the next free slot is
// (keyHead + keyCount) % 15.
std::array<uint16_t, kKeyBufferSize> keyRing{};
size_t keyHead = 0;
size_t keyCount = 0;

// bellRungOnce lets the very first bell ring whatever lastBellMs holds.
bool bellRungOnce = false;
uint64_t lastBellMs = 0;

// Without a console, or with a colour console, this reports CO80 until textMode sets a mode.
int detectedMode() {
    if (hardwareModeSet) return hardwareMode;
    Console* c = console();
    return (c && !c->hasColor()) ? MONO : CO80;
}

bool monoScanLines() {
    return (currentMode & 0xFF) == MONO;
}

// windMin and windMax pack a 0-based row in the high byte and a 0-based column in the low byte.
// For example, windMax 0x184F gives winRight 80 and winBottom 25.
int winLeft() {
    return (windMin & 0xFF) + 1;
}
int winTop() {
    return (windMin >> 8) + 1;
}
int winRight() {
    return (windMax & 0xFF) + 1;
}
int winBottom() {
    return (windMax >> 8) + 1;
}

void setFullWindow() {
    windMin = 0;
    windMax = static_cast<uint16_t>(((screenHeight - 1) << 8) | (screenWidth - 1));
}

// Negative sizes count as zero, so inBuffer then rejects every index.
size_t bufferCells() {
    return static_cast<size_t>(std::max(0, virtualWidth)) *
           static_cast<size_t>(std::max(0, virtualHeight));
}

// Linear index of a 1-based position in the output buffer; may be out of range.
long linear(int row, int col) {
    // For example, row 2, column 3 at width 80 gives 82. Rows and columns outside the buffer are
    // not rejected here, so callers test the result with inBuffer.
    return static_cast<long>(row - 1) * virtualWidth + (col - 1);
}

bool inBuffer(long index) {
    return virtualSegment != nullptr && index >= 0 && static_cast<size_t>(index) < bufferCells();
}

// Stores are counted only between countScreenCellsStored(true) and countScreenCellsStored(false).
uint64_t physicalStores = 0;
bool countingStores = false;

// Every service stores through here: a cell that already holds the value is left alone, so a
// redraw costs the screen (and whoever watches it) only the cells that really change.
inline void store(CellWord* cell, CellWord value) {
    if (*cell == value) return;
    *cell = value;
    // Stores into the composition are not counted here; the ComposedDraw destructor counts them
    // when it copies rows back.
    if (countingStores && virtualSegment == videoSegment) ++physicalStores;
}

// Writes the physical screen by index whatever virtualSegment points at. The caller keeps the
// index below 2000.
void storePhysical(size_t index, CellWord value) {
    if (physical[index] == value) return;
    physical[index] = value;
    if (countingStores) ++physicalStores;
}

// Scrolls rows top..bottom of columns left..right of the physical screen up by one line.
void scrollUp(int left, int top, int right, int bottom) {
    // The row argument is 1-based, so row * kColumns is the start of the row below. Rows are
    // copied top to bottom, so each source row is read before it is overwritten.
    for (int row = top; row < bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            storePhysical((row - 1) * kColumns + col - 1, physical[row * kColumns + col - 1]);
        }
    }
    // The freed bottom row of the rectangle is blanked in the current textAttr.
    for (int col = left; col <= right; ++col)
        storePhysical((bottom - 1) * kColumns + col - 1, makeCell(' ', textAttr));
}

void newLine() {
    // On the window's last row the window scrolls up one line and the cursor stays on that row.
    if (cursorRow < winBottom()) {
        ++cursorRow;
    } else {
        scrollUp(winLeft(), winTop(), winRight(), winBottom());
    }
}

void putKey(uint16_t key) {
    if (keyCount == kKeyBufferSize) return;
    keyRing[(keyHead + keyCount) % kKeyBufferSize] = key;
    ++keyCount;
}

}  // namespace

// Both segments start on the physical screen. virtualSegment can be moved to the composition or
// another buffer, while videoSegment marks what presentScreen shows.
CellWord* videoSegment = physical.data();
CellWord* virtualSegment = physical.data();
int virtualWidth = kColumns;
int virtualHeight = kRows;
int screenWidth = kColumns;
int screenHeight = kRows;
uint16_t currentMode = CO80;
uint16_t lastMode = CO80;
uint8_t whichHerc = 0;
uint8_t textAttr = 0x07;
uint16_t windMin = 0;
uint16_t windMax = ((kRows - 1) << 8) | (kColumns - 1);
bool checkBreak = true;
ColorChoice defColorChoice = USEDEFAULT;

int currentWidth() {
    return screenWidth;
}

// --- Screen memory -------------------------------------------------------------------------

CellWord* cellAt(int row, int col) {
    // Returns null for a position outside the output buffer, or when there is no buffer.
    if (row < 1 || col < 1 || row > virtualHeight || col > virtualWidth || !virtualSegment)
        return nullptr;
    return virtualSegment + linear(row, col);
}

void fastWrite(const std::string& st, int row, int col, uint8_t attr) {
    // Runs go on into the next row, since the index is linear. At width 80, four characters from
    // column 79 land in columns 79 and 80 and then in columns 1 and 2 of the next row. Cells
    // outside the buffer are skipped, but they still use up their position.
    long at = linear(row, col);
    for (size_t i = 0; i < st.size(); ++i, ++at)
        if (inBuffer(at)) store(&virtualSegment[at], makeCell(static_cast<uint8_t>(st[i]), attr));
}

void fastWriteAttr(const std::string& st, int row, int col, const std::string& attrs) {
    long at = linear(row, col);
    for (size_t i = 0; i < st.size(); ++i, ++at) {
        if (!inBuffer(at)) continue;
        // When attrs is shorter than st, the remaining cells keep the attribute they already had.
        uint8_t attr =
            i < attrs.size() ? static_cast<uint8_t>(attrs[i]) : cellAttr(virtualSegment[at]);
        store(&virtualSegment[at], makeCell(static_cast<uint8_t>(st[i]), attr));
    }
}

void fastText(const std::string& st, int row, int col) {
    long at = linear(row, col);
    for (size_t i = 0; i < st.size(); ++i, ++at)
        if (inBuffer(at))
            store(&virtualSegment[at],
                  makeCell(static_cast<uint8_t>(st[i]), cellAttr(virtualSegment[at])));
}

void fastVert(const std::string& st, int row, int col, uint8_t attr) {
    // Only the column is checked up front; each row is tested by inBuffer as the run goes down.
    if (col < 1 || col > virtualWidth) return;
    for (size_t i = 0; i < st.size(); ++i) {
        long at = linear(row + static_cast<int>(i), col);
        if (inBuffer(at)) store(&virtualSegment[at], makeCell(static_cast<uint8_t>(st[i]), attr));
    }
}

// A number of zero or less writes nothing.
void fastFill(int number, char ch, int row, int col, uint8_t attr) {
    long at = linear(row, col);
    for (int i = 0; i < number; ++i, ++at)
        if (inBuffer(at)) store(&virtualSegment[at], makeCell(static_cast<uint8_t>(ch), attr));
}

void changeAttribute(int number, int row, int col, uint8_t attr) {
    long at = linear(row, col);
    for (int i = 0; i < number; ++i, ++at)
        if (inBuffer(at)) store(&virtualSegment[at], makeCell(cellChar(virtualSegment[at]), attr));
}

// Bytes 1, 2 and 3 pick attrs[1..3] and take no cell; the same byte again returns to attrs[0]. For
// example, "a\1b\1c" writes a in attrs[0], b in attrs[1] and c in attrs[0].
void flexWrite(const std::string& st, int row, int col, const uint8_t attrs[4]) {
    long at = linear(row, col);
    int current = 0;
    for (char c : st) {
        uint8_t ch = static_cast<uint8_t>(c);
        if (ch >= 1 && ch <= 3) {
            current = (current == ch) ? 0 : ch;
            continue;
        }
        if (inBuffer(at)) store(&virtualSegment[at], makeCell(ch, attrs[current]));
        ++at;
    }
}

// Counts the cells flexWrite would use: every byte except 1, 2 and 3.
int flexLen(const std::string& st) {
    return static_cast<int>(std::count_if(st.begin(), st.end(), [](char c) {
        uint8_t ch = static_cast<uint8_t>(c);
        return ch < 1 || ch > 3;
    }));
}

// Stops at the end of the buffer, so st may come back shorter than number.
void fastRead(int number, int row, int col, std::string& st) {
    st.clear();
    long at = linear(row, col);
    for (int i = 0; i < number; ++i, ++at) {
        if (!inBuffer(at)) break;
        st.push_back(static_cast<char>(cellChar(virtualSegment[at])));
    }
}

void readAttribute(int number, int row, int col, std::string& attrs) {
    attrs.clear();
    long at = linear(row, col);
    for (int i = 0; i < number; ++i, ++at) {
        if (!inBuffer(at)) break;
        attrs.push_back(static_cast<char>(cellAttr(virtualSegment[at])));
    }
}

namespace {
// A copy of the physical screen that receives output while a ComposedDraw is active.
std::vector<CellWord> composition;
bool composing = false;

// The moves noted so far; the run of row moves being gathered is the last one.
constexpr size_t kMostMoves = 8;
// Once more than kMostMoves separate moves arrive, all of them are dropped and movesOverflowed
// ignores the rest until takeScreenMoves or dropScreenMoves resets it.
std::vector<ScreenMove> moves;
bool movesOverflowed = false;
// The run being gathered: its rows moved so far and the row the next one goes to.
bool gathering = false;
int runNextRow = 0;

// A row part copied from one row to another of the same buffer (the physical screen, or the
// composition on its way there): part of a scrolled rectangle.
void noteRowMove(const CellWord* base, const CellWord* source, CellWord* dest, size_t words) {
    // Only a copy that keeps its column and stays within one row of an 80 by 25 layout counts as a
    // move; anything else goes unrecorded.
    const long from = source - base;
    const long to = dest - base;
    const long cells = static_cast<long>(kColumns) * kRows;
    if (from < 0 || from + static_cast<long>(words) > cells) return;
    if (from % kColumns != to % kColumns || from == to) return;
    const int col = static_cast<int>(from % kColumns) + 1;
    const int right = col + static_cast<int>(words) - 1;
    if (right > kColumns) return;  // not within one row
    const int fromRow = static_cast<int>(from / kColumns) + 1;
    const int toRow = static_cast<int>(to / kColumns) + 1;
    // A positive shift means the text moved up. For example, row 5 copied to row 4 gives shift 1,
    // rows 4..5 and runNextRow 5. Then row 6 copied to row 5 matches and extends the bottom to 6.
    const int shift = fromRow - toRow;
    if (movesOverflowed) return;
    if (gathering && !moves.empty()) {
        ScreenMove& m = moves.back();
        if (m.left == col && m.right == right && m.shift == shift && toRow == runNextRow) {
            // The next row of the same scroll: upwards the rows go top to bottom, downwards
            // bottom to top.
            if (shift > 0) {
                m.bottom = fromRow;
                ++runNextRow;
            } else {
                m.top = fromRow;
                --runNextRow;
            }
            return;
        }
    }
    // One move too many gives up on all of them rather than keeping an incomplete list.
    if (moves.size() >= kMostMoves) {
        moves.clear();
        movesOverflowed = true;
        gathering = false;
        return;
    }
    // Top and bottom span both the source and the destination rows of this first copy.
    ScreenMove m{col, right, std::min(fromRow, toRow), std::max(fromRow, toRow), shift};
    moves.push_back(m);
    gathering = true;
    runNextRow = shift > 0 ? toRow + 1 : toRow - 1;
}

}  // namespace

// Hands the moves over and resets the record. Consecutive moves of the same rectangle and
// direction merge while the combined shift fits in its height. For example, rows 2..25 scrolled up
// by 1 twice become one move with shift 2, since 2 ≤ 23.
std::vector<ScreenMove> takeScreenMoves() {
    std::vector<ScreenMove> taken;
    // The same rectangle scrolled again the same way is one bigger move.
    for (const ScreenMove& m : moves) {
        if (!taken.empty()) {
            ScreenMove& last = taken.back();
            const int sum = last.shift + m.shift;
            if (last.left == m.left && last.right == m.right && last.top == m.top &&
                last.bottom == m.bottom && (last.shift > 0) == (m.shift > 0) &&
                std::abs(sum) <= m.bottom - m.top) {
                last.shift = sum;
                continue;
            }
        }
        taken.push_back(m);
    }
    moves.clear();
    movesOverflowed = false;
    gathering = false;
    return taken;
}

// presentScreen calls this when the screen already shows what is stored, so old moves do not
// describe the next change.
void dropScreenMoves() {
    moves.clear();
    movesOverflowed = false;
    gathering = false;
}

// A destination wholly outside the physical screen is copied with memmove. The copy is still noted
// when the destination lies in the composition.
void moveScreen(const CellWord* source, CellWord* dest, size_t words) {
    if (words == 0 || !source || !dest || source == dest) return;
    const CellWord* screenEnd = videoSegment + physical.size();
    if (dest + words <= videoSegment || dest >= screenEnd) {
        if (composing && dest >= composition.data() &&
            dest < composition.data() + composition.size())
            noteRowMove(composition.data(), source, dest, words);
        std::memmove(dest, source, words * sizeof(CellWord));
        return;
    }
    // Moves on the physical screen are noted only while videoSegment is the physical array itself.
    if (videoSegment == physical.data()) noteRowMove(videoSegment, source, dest, words);
    // Onto the physical screen: cell by cell, in the direction that is safe for overlap.
    auto copy = [&](size_t i) {
        // As in store, cells that already hold the value are neither written nor counted.
        if (dest[i] == source[i]) return;
        dest[i] = source[i];
        if (countingStores && dest + i >= videoSegment && dest + i < screenEnd) ++physicalStores;
    };
    // Copying forwards when dest is below source, and backwards otherwise, keeps overlapping
    // ranges intact.
    if (dest < source) {
        for (size_t i = 0; i < words; ++i) copy(i);
    } else {
        for (size_t i = words; i-- > 0;) copy(i);
    }
}

// Takes effect only when nothing is composing and output goes straight to the shown screen.
// Otherwise active_ stays false and drawing goes on directly.
ComposedDraw::ComposedDraw() {
    if (composing || virtualSegment != videoSegment || !videoSegment) return;
    composition.assign(physical.begin(), physical.end());
    virtualSegment = composition.data();
    composing = true;
    active_ = true;
}

// Points output back at the screen, then copies back only the rows that differ. Each changed row
// adds its number of changed cells to the store count.
ComposedDraw::~ComposedDraw() {
    if (!active_) return;
    virtualSegment = videoSegment;
    composing = false;
    // Rows the drawing left as they were are passed over a row at a time.
    for (size_t row = 0; row < physical.size(); row += kColumns) {
        if (std::memcmp(&physical[row], &composition[row], kColumns * sizeof(CellWord)) == 0)
            continue;
        if (countingStores)
            physicalStores +=
                kColumns - countEqualCells(&physical[row], &composition[row], kColumns);
        std::memcpy(&physical[row], &composition[row], kColumns * sizeof(CellWord));
    }
}

// True when writes through virtualSegment will end up on the physical screen, either directly or
// through the composition.
bool outputReachesScreen() {
    return virtualSegment != nullptr && (virtualSegment == videoSegment || composing);
}

// Returns false, writing nothing, for a position outside the buffer.
bool setCell(int row, int col, CellWord value) {
    CellWord* cell = cellAt(row, col);
    if (!cell) return false;
    store(cell, value);
    return true;
}

// Clips on both sides. At col -1 with 5 characters, chars[2..4] go to columns 1..3. At col 78 on
// width 80, only chars[0..2] are written.
void writeCells(int row, int col, const uint8_t* chars, size_t count, uint8_t attr) {
    if (row < 1 || row > virtualHeight || !virtualSegment || col > virtualWidth) return;
    size_t first = 0;
    if (col < 1) {
        first = static_cast<size_t>(1 - col);
        if (first >= count) return;
    }
    const size_t last = std::min(count, static_cast<size_t>(virtualWidth - col + 1));
    CellWord* cell = virtualSegment + linear(row, col + static_cast<int>(first));
    for (size_t i = first; i < last; ++i) store(cell++, makeCell(chars[i], attr));
}

uint64_t screenCellsStored() {
    return physicalStores;
}

void countScreenCellsStored(bool on) {
    countingStores = on;
}

// --- Console window and standard text output ------------------------------------------------
// Standard text output always goes to the physical screen, as the console does on a PC.

void window(int x1, int y1, int x2, int y2) {
    // A rectangle that is inverted or off the screen is ignored and leaves the window and cursor
    // as they were.
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > screenWidth || y2 > screenHeight) return;
    windMin = static_cast<uint16_t>(((y1 - 1) << 8) | (x1 - 1));
    windMax = static_cast<uint16_t>(((y2 - 1) << 8) | (x2 - 1));
    cursorCol = x1;
    cursorRow = y1;
}

// x and y are relative to the window. A position outside it leaves the cursor unmoved.
void gotoXY(int x, int y) {
    int col = winLeft() + x - 1;
    int row = winTop() + y - 1;
    if (x < 1 || y < 1 || col > winRight() || row > winBottom()) return;
    cursorCol = col;
    cursorRow = row;
}

int whereX() {
    return cursorCol - winLeft() + 1;
}
int whereY() {
    return cursorRow - winTop() + 1;
}

// Clears only the window, in textAttr, and homes the cursor to its top-left corner.
void clrScr() {
    for (int row = winTop(); row <= winBottom(); ++row)
        for (int col = winLeft(); col <= winRight(); ++col)
            storePhysical((row - 1) * kColumns + col - 1, makeCell(' ', textAttr));
    cursorCol = winLeft();
    cursorRow = winTop();
}

void clrEol() {
    for (int col = cursorCol; col <= winRight(); ++col)
        storePhysical((cursorRow - 1) * kColumns + col - 1, makeCell(' ', textAttr));
}

// Keeps the background bits 0x70. Any c above 15 sets blink, so textColor(30) gives foreground 14
// with 0x80.
void textColor(uint8_t c) {
    uint8_t blink = c > 15 ? 0x80 : 0;
    textAttr = static_cast<uint8_t>((textAttr & 0x70) | (c & 0x0F) | blink);
}

// Keeps the foreground and blink bits (0x8F); only the low three bits of c are used.
void textBackground(uint8_t c) {
    textAttr = static_cast<uint8_t>((textAttr & 0x8F) | ((c & 0x07) << 4));
}

// Carriage return, line feed, backspace and bell act on the cursor; every other byte is stored at
// the cursor in textAttr. After the window's last column the cursor wraps to the next line,
// scrolling if needed.
void writeText(const std::string& s) {
    for (char c : s) {
        uint8_t ch = static_cast<uint8_t>(c);
        switch (ch) {
            case '\r':
                cursorCol = winLeft();
                break;
            case '\n':
                newLine();
                break;
            case '\b':
                // Backspace moves the cursor left within the window but does not erase the cell.
                if (cursorCol > winLeft()) --cursorCol;
                break;
            case '\a':
                terminalBell();
                break;
            default:
                storePhysical((cursorRow - 1) * kColumns + cursorCol - 1, makeCell(ch, textAttr));
                if (cursorCol < winRight()) {
                    ++cursorCol;
                } else {
                    cursorCol = winLeft();
                    newLine();
                }
        }
    }
}

void writeLine(const std::string& s) {
    writeText(s + "\r\n");
}

// --- Cursor ---------------------------------------------------------------------------------

void gotoXYAbs(int col, int row) {
    // Absolute screen position; a position off the screen is ignored.
    if (col < 1 || row < 1 || col > screenWidth || row > screenHeight) return;
    cursorCol = col;
    cursorRow = row;
}

int whereXAbs() {
    return cursorCol;
}
int whereYAbs() {
    return cursorRow;
}

// Packs the row into the high byte and the column into the low byte; restoreCursorState unpacks
// the same layout.
void getCursorState(uint16_t& xy, uint16_t& scanLines) {
    xy = static_cast<uint16_t>((cursorRow << 8) | cursorCol);
    scanLines = cursorShape;
}

void restoreCursorState(uint16_t xy, uint16_t scanLines) {
    gotoXYAbs(xy & 0xFF, xy >> 8);
    setCursorType(scanLines);
}

uint16_t cursorTypeScanLines(CursorType ct) {
    // Three sets: the 8x8 font (43/50 lines), the monochrome mode, every other mode.
    static constexpr uint16_t kFont8x8[] = {0x0507, 0x0307, 0x0007};
    static constexpr uint16_t kMono[] = {0x0B0C, 0x090C, 0x000C};
    static constexpr uint16_t kColor[] = {0x0607, 0x0507, 0x0007};
    // Every table is indexed by ct itself, so any type above CUBLOCK gets the hidden shape.
    if (ct > CUBLOCK) return 0x2000;  // hidden and unknown: cursor off
    // The high byte of lastMode carries the FONT8X8 flag that reinitCrt adds.
    if ((lastMode >> 8) != 0) return kFont8x8[ct];
    return monoScanLines() ? kMono[ct] : kColor[ct];
}

void normalCursor() {
    setCursorType(cursorTypeScanLines(CUNORMAL));
}
void fatCursor() {
    setCursorType(cursorTypeScanLines(CUFAT));
}
void blockCursor() {
    setCursorType(cursorTypeScanLines(CUBLOCK));
}
void hiddenCursor() {
    setCursorType(cursorTypeScanLines(CUHIDDEN));
}
void setCursorType(uint16_t scanLines) {
    cursorShape = scanLines;
}

CursorType classifyCursorType() {
    if (cursorShape & 0x2000) return CUHIDDEN;
    // A shape is matched only against the tables of the current mode, so a shape set under another
    // mode or font reads as CUUNKNOWN.
    for (CursorType ct : {CUNORMAL, CUFAT, CUBLOCK})
        if (cursorShape == cursorTypeScanLines(ct)) return ct;
    return CUUNKNOWN;
}

void crtCursorForDisplay(int& col, int& row, bool& visible) {
    col = cursorCol;
    row = cursorRow;
    visible = (cursorShape & 0x2000) == 0;
}

// --- Modes, font, colour ----------------------------------------------------------------------

void textMode(int mode) {
    // The low byte selects the mode and the FONT8X8 bit selects the font. reinitCrt must run
    // before normalCursor, because the cursor tables read the lastMode that reinitCrt sets.
    hardwareModeSet = true;
    hardwareMode = mode & 0xFF;
    fontOn = (mode & FONT8X8) != 0;
    reinitCrt();
    setFullWindow();
    textAttr = 0x07;
    // Setting a mode clears the display and puts the cursor home in its usual shape.
    std::fill(physical.begin(), physical.end(), kBlank);
    cursorCol = cursorRow = 1;
    normalCursor();
}

bool font8x8Selected() {
    return fontOn;
}

// A terminal has one font: the flag is kept so that the state found at start-up comes back at
// exit, and the screen stays 25 rows either way.
void selectFont8x8(bool on) {
    fontOn = on;
    reinitCrt();
}

// The window is reset to the full screen only when it no longer fits.
void reinitCrt() {
    currentMode = static_cast<uint16_t>(detectedMode());
    lastMode = static_cast<uint16_t>(currentMode | (fontOn ? FONT8X8 : 0));
    screenWidth = kColumns;
    screenHeight = kRows;
    whichHerc = 0;
    if (winRight() > screenWidth || winBottom() > screenHeight) setFullWindow();
}

bool useColor() {
    // A forced choice in defColorChoice overrides the mode. A monochrome mode shows colour only
    // when whichHerc is HERCINCOLOR.
    if (defColorChoice != USEDEFAULT) return defColorChoice == FORCECOLOR;
    switch (currentMode & 0xFF) {
        case BW40:
        case BW80:
            return false;
        case MONO:
            return whichHerc == HERCINCOLOR;
        default:
            return true;
    }
}

uint8_t colorMono(uint8_t color, uint8_t mono) {
    return useColor() ? color : mono;
}

uint8_t mapMono(uint8_t color, uint8_t mono) {
    return mono == AUTOMAPMONO ? colorMap(color) : mono;
}

// Bit 7 (blink) is kept. Any background above 1 becomes 0x70, so 0x4E maps to 0x70 and 0x1E maps
// to 0x0F.
uint8_t colorMap(uint8_t attr) {
    uint8_t blink = attr & 0x80;
    uint8_t fg = attr & 0x0F;
    uint8_t bg = (attr >> 4) & 0x07;
    uint8_t mono;
    if (bg > 1) {
        mono = 0x70;
    } else if (fg == 0) {
        mono = bg == 0 ? 0x00 : 0x70;
    } else if (fg == 1) {
        mono = 0x01;
    } else if (fg == 14 || fg == 15) {
        mono = 0x0F;
    } else {
        mono = 0x07;
    }
    return static_cast<uint8_t>(mono | blink);
}

// --- Keyboard -------------------------------------------------------------------------------

bool keyPressed() {
    // Takes at most one event, without waiting, and only when the buffer is empty. A mouse event
    // therefore leaves this false.
    if (keyCount == 0 && console()) pumpEvents(0);
    return keyCount > 0;
}

bool keyBuffered() {
    return keyCount > 0;
}

uint16_t readKeyWord() {
    // Mouse and resize events do not end the wait; only a queued key does.
    while (keyCount == 0) {
        // Without a console there is nobody to type: answer Esc, which every loop of the
        // program takes as "leave", instead of waiting forever.
        if (!console()) return 0x011B;
        pumpEvents(-1);
    }
    uint16_t key = keyRing[keyHead];
    keyHead = (keyHead + 1) % kKeyBufferSize;
    --keyCount;
    return key;
}

// A key stuffed into a full buffer is lost.
void stuffKey(uint16_t key) {
    putKey(key);
}

// --- Time and sound -------------------------------------------------------------------------

// Without a console nothing is shown, so there is nothing to wait for.
void delay(int ms) {
    Console* c = console();
    if (!c || ms <= 0) return;
    // The screen is presented first, so the pause shows the latest drawing.
    presentScreen();
    c->sleepMs(ms);
}

// Tones are silent on a terminal; any tone rings the bell once.
void sound(int hz) {
    if (hz > 0) terminalBell();
}

void noSound() {}

void terminalBell() {
    Console* c = console();
    if (!c) return;
    uint64_t now = c->nowMs();
    // The first bell always rings; after that, at most one bell rings every 250 ms of console
    // time.
    if (bellRungOnce && now - lastBellMs < kBellGapMs) return;
    bellRungOnce = true;
    lastBellMs = now;
    c->bell();
}

void resetCrtForTests() {
    std::fill(physical.begin(), physical.end(), kBlank);
    dropScreenMoves();
    composing = false;
    composition.clear();
    videoSegment = physical.data();
    virtualSegment = physical.data();
    virtualWidth = kColumns;
    virtualHeight = kRows;
    hardwareModeSet = false;
    hardwareMode = CO80;
    fontOn = false;
    screenWidth = kColumns;
    screenHeight = kRows;
    whichHerc = 0;
    textAttr = 0x07;
    checkBreak = true;
    defColorChoice = USEDEFAULT;
    // The full window is set before reinitCrt, so its fit test sees a window that fits. The cursor
    // is set after reinitCrt, so the shape comes from the reset mode.
    setFullWindow();
    reinitCrt();
    cursorCol = cursorRow = 1;
    normalCursor();
    keyHead = keyCount = 0;
    bellRungOnce = false;
    lastBellMs = 0;
}

// The entry used by pumpEvents. Like stuffKey, it drops the key when all 15 slots are full.
void crtEnqueueKey(uint16_t key) {
    putKey(key);
}

}  // namespace vellor
