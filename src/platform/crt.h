// Text screen and keyboard services: the cell buffer the whole program draws on, the console
// window and cursor, text modes, colour choice, the keyboard buffer, delays and sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vellor {

// One screen cell as a PC stores it: character in the low byte, attribute in the high byte.
using CellWord = uint16_t;
inline constexpr CellWord makeCell(uint8_t ch, uint8_t attr) {
    return static_cast<CellWord>(ch | (attr << 8));
}
inline constexpr uint8_t cellChar(CellWord c) {
    return static_cast<uint8_t>(c & 0xFF);
}
inline constexpr uint8_t cellAttr(CellWord c) {
    return static_cast<uint8_t>(c >> 8);
}

// Text modes.
inline constexpr int BW40 = 0;
inline constexpr int CO40 = 1;
inline constexpr int BW80 = 2;
inline constexpr int CO80 = 3;
inline constexpr int MONO = 7;
inline constexpr int FONT8X8 = 0x100;

inline constexpr uint8_t HERCINCOLOR = 3;

enum ColorChoice : uint8_t { USEDEFAULT = 0, FORCECOLOR = 1, FORCEMONO = 2 };

enum CursorType : uint8_t { CUNORMAL = 0, CUFAT = 1, CUBLOCK = 2, CUHIDDEN = 3, CUUNKNOWN = 4 };

// --- Screen memory -------------------------------------------------------------------------
// The physical screen: SCREENWIDTH x SCREENHEIGHT cells, what the console backend presents.
extern CellWord* videoSegment;
// Where every fast-write service writes: the physical screen, or a virtual screen while the
// window stack redirects output. virtualWidth/virtualHeight are its size in cells.
extern CellWord* virtualSegment;
extern int virtualWidth;
extern int virtualHeight;

extern int screenWidth;       // SCREENWIDTH: columns of the current mode
extern int screenHeight;      // SCREENHEIGHT: rows of the current mode
int currentWidth();           // CURRENTWIDTH: same as screenWidth
extern uint16_t currentMode;  // CURRENTMODE (low byte mode number)
extern uint16_t lastMode;     // LASTMODE: high byte non-zero while the 8x8 font is on
extern uint8_t whichHerc;     // WHICHHERC
extern uint8_t textAttr;      // TEXTATTR
// Crt window corners: low byte column - 1, high byte row - 1 (absolute).
extern uint16_t windMin;
extern uint16_t windMax;
extern bool checkBreak;  // CHECKBREAK
extern ColorChoice defColorChoice;

// Fast writes at absolute 1-based positions on virtualSegment. Text that runs past the end of
// a row continues on the next row; nothing is written past the end of the buffer.
void fastWrite(const std::string& st, int row, int col, uint8_t attr);
void fastWriteAttr(const std::string& st, int row, int col, const std::string& attrs);
void fastText(const std::string& st, int row, int col);
void fastVert(const std::string& st, int row, int col, uint8_t attr);
void fastFill(int number, char ch, int row, int col, uint8_t attr);
void changeAttribute(int number, int row, int col, uint8_t attr);
// attrs[0] is the normal attribute; characters 1, 2, 3 switch to attrs[1..3] and back.
void flexWrite(const std::string& st, int row, int col, const uint8_t attrs[4]);
int flexLen(const std::string& st);
void fastRead(int number, int row, int col, std::string& st);
void readAttribute(int number, int row, int col, std::string& attrs);
// Overlap-safe copy of cell words.
void moveScreen(const CellWord* source, CellWord* dest, size_t words);
// Cell at an absolute 1-based position of virtualSegment (nullptr when outside).
CellWord* cellAt(int row, int col);
// Stores one cell at an absolute 1-based position of virtualSegment; false when outside.
bool setCell(int row, int col, CellWord value);
// Stores count characters in one attribute from there along the row, as setCell() would
// one by one (cells outside are left out).
void writeCells(int row, int col, const uint8_t* chars, size_t count, uint8_t attr);
// The services above store only cells whose value changes. This counts those stores on the
// physical screen while counting is on: the screen's real work, whatever was redrawn. Off by
// default, as counting costs a comparison of every row a composed drawing changed.
uint64_t screenCellsStored();
void countScreenCellsStored(bool on);

// A rectangle of the physical screen whose rows moved together: rows top..bottom and columns
// left..right (1-based, inclusive) scrolled by shift rows (up when positive, down when
// negative); the rows it left are drawn anew by whoever moved it.
struct ScreenMove {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int shift = 0;
    bool operator==(const ScreenMove&) const = default;
};
// The moves of whole row parts onto the physical screen since the last call, in order, so that
// the console can move them in the terminal instead of drawing them again. Too many to keep
// give none.
std::vector<ScreenMove> takeScreenMoves();
// Forgets them (the console showed the screen some other way).
void dropScreenMoves();

// Output goes to the physical screen, directly or through a ComposedDraw.
bool outputReachesScreen();

// While one lives, drawing meant for the physical screen is composed on a copy of it, which
// reaches the screen when it ends: a cell painted over in layers (an edge, then the header
// on it) is stored once. Nested ones, and drawing into a virtual screen, go on as they are.
class ComposedDraw {
  public:
    ComposedDraw();
    ~ComposedDraw();
    ComposedDraw(const ComposedDraw&) = delete;
    ComposedDraw& operator=(const ComposedDraw&) = delete;

  private:
    bool active_ = false;
};

// --- Console window, text output, cursor ----------------------------------------------------
void window(int x1, int y1, int x2, int y2);
void gotoXY(int x, int y);  // relative to the Crt window
int whereX();
int whereY();
void clrScr();
void clrEol();
void textColor(uint8_t c);
void textBackground(uint8_t c);
// Standard text output: writes at the cursor in textAttr, wrapping and scrolling inside the Crt
// window. '\r', '\n', '\b' and '\a' behave as on a PC console.
void writeText(const std::string& s);
void writeLine(const std::string& s);

void gotoXYAbs(int col, int row);
int whereXAbs();
int whereYAbs();
// XY: column in the low byte, row in the high byte (1-based, absolute); scanLines: start line
// in the high byte, end line in the low byte (0x2000 = hidden).
void getCursorState(uint16_t& xy, uint16_t& scanLines);
void restoreCursorState(uint16_t xy, uint16_t scanLines);
void normalCursor();
void fatCursor();
void blockCursor();
void hiddenCursor();
void setCursorType(uint16_t scanLines);
uint16_t cursorTypeScanLines(CursorType ct);  // the scan-line word of a cursor type, per mode
CursorType classifyCursorType();

// --- Modes, font, colour ----------------------------------------------------------------------
void textMode(int mode);
bool font8x8Selected();
void selectFont8x8(bool on);
void reinitCrt();
bool useColor();
uint8_t colorMono(uint8_t color, uint8_t mono);
inline constexpr uint8_t AUTOMAPMONO = 0xFF;
uint8_t mapMono(uint8_t color, uint8_t mono);
uint8_t colorMap(uint8_t attr);

// --- Keyboard ---------------------------------------------------------------------------------
bool keyPressed();
// A key already taken in from the console, without asking the console for more.
bool keyBuffered();
uint16_t readKeyWord();
void stuffKey(uint16_t key);  // does nothing when the 15-word buffer is full

// --- Time and sound ---------------------------------------------------------------------------
void delay(int ms);
void sound(int hz);
void noSound();
void terminalBell();

// Puts every piece of state of this module back to its start-up value (tests).
void resetCrtForTests();

// --- For the console layer --------------------------------------------------------------------
// Where the console should show the cursor (absolute, 1-based) and whether its shape is visible.
void crtCursorForDisplay(int& col, int& row, bool& visible);
// Appends a key from the backend to the keyboard buffer (dropped when the buffer is full).
void crtEnqueueKey(uint16_t key);

}  // namespace vellor
