// The layout and cursor state of a pick list, and the navigation rules that work on it alone:
// moving the highlight with the cursor commands, wrapping at the ends, skipping protected items.
// Kept apart from the window so that the grid arithmetic can run (and be tested) without a
// screen; PickList adds the window, the drawing and the command loop on top.
#pragma once

#include <cstdint>

namespace vellor {

// Pick options (pkFlags).
inline constexpr uint16_t PKSTICK = 0x0001;
inline constexpr uint16_t PKEXITATEDGES = 0x0002;
inline constexpr uint16_t PKALTERPAGEROW = 0x0004;
inline constexpr uint16_t PKMOUSEPAGE = 0x0008;
inline constexpr uint16_t PKDRAWACTIVE = 0x0010;
inline constexpr uint16_t PKMINHEIGHT = 0x0020;
inline constexpr uint16_t PKSETDEFAULT = 0x0040;
inline constexpr uint16_t PKOPTFULLEXTENT = 0x0080;
inline constexpr uint16_t PKUSEITEMFORTOPIC = 0x0100;
inline constexpr uint16_t PKMULTICHOICE = 0x0200;
inline constexpr uint16_t PKFLEXWRITE = 0x0400;
inline constexpr uint16_t PKBITSETALLOC = 0x2000;
inline constexpr uint16_t PKNOHIGHLIGHTPAD = 0x4000;

inline constexpr uint16_t DEFPICKOPTIONS = 0x00F5;
inline constexpr uint16_t BADPICKOPTIONS = 0x2600;
inline constexpr uint16_t DEFSECPICKOPTIONS = 0;

// Internal state bits (pkSecFlags).
inline constexpr uint16_t PKITEMSTRACTIVE = 0x0001;
inline constexpr uint16_t PKPICKACTIVE = 0x0002;
inline constexpr uint16_t PKREDRAWPAGE = 0x0004;
inline constexpr uint16_t PKREDRAWONE = 0x0008;
inline constexpr uint16_t PKITEMWRAP = 0x0010;

// Orientations (pkOrient).
inline constexpr uint8_t PKNOORIENT = 0;
inline constexpr uint8_t PKVERTICAL = 1;
inline constexpr uint8_t PKHORIZONTAL = 2;
inline constexpr uint8_t PKSNAKING = 3;

// Item types and the modes in which an item text is asked for.
using PkItemType = uint8_t;
inline constexpr PkItemType PKNORMAL = 0;
inline constexpr PkItemType PKALTERNATE = 1;
inline constexpr PkItemType PKPROTECTED = 2;
inline constexpr PkItemType PKPRIVATE = 3;

using PkMode = uint8_t;
inline constexpr PkMode PKDISPLAY = 0;
inline constexpr PkMode PKSEARCH = 1;
inline constexpr PkMode PKGETTYPE = 2;

inline constexpr uint8_t PKMAXSEARCHLEN = 15;

// Edge moves: the key's direction and where the highlight stands when it is pressed.
using PkMoveType = uint8_t;
inline constexpr PkMoveType LEFTTOP = 0;
inline constexpr PkMoveType UPLEFT = 1;
inline constexpr PkMoveType UPMIDDLE = 2;
inline constexpr PkMoveType UPRIGHT = 3;
inline constexpr PkMoveType RIGHTTOP = 4;
inline constexpr PkMoveType LEFTMIDDLE = 5;
inline constexpr PkMoveType RIGHTMIDDLE = 6;
inline constexpr PkMoveType LEFTBOTTOM = 7;
inline constexpr PkMoveType DOWNLEFT = 8;
inline constexpr PkMoveType DOWNMIDDLE = 9;
inline constexpr PkMoveType DOWNRIGHT = 10;
inline constexpr PkMoveType RIGHTBOTTOM = 11;
inline constexpr PkMoveType PGUP = 12;
inline constexpr PkMoveType PGDN = 13;
inline constexpr int PKNUMMOVES = 14;

class PickState;
// The orientation's procedures that need nothing but this state.
using PkMoveProc = void (*)(PickState& p);
// Item shown at a cell for a given first item; wider than an item number so that cells past
// the last item never wrap around to a small number.
using PkGetCurrentProc = uint32_t (*)(const PickState& p, uint16_t first, uint16_t row,
                                      uint16_t col);
using PkSetCurrentProc = void (*)(PickState& p, uint16_t choice, uint16_t first);

class PickState {
  public:
    uint16_t pkFlags = 0;
    uint8_t pkReqdWidth = 0;  // item width asked for
    uint8_t pkItemWidth = 0;  // cell width in use
    uint8_t pkLeftPad = 0;
    uint8_t pkRightPad = 0;
    uint8_t pkOrient = PKNOORIENT;
    uint8_t pkCols = 0;    // item columns in the window
    uint8_t pkWidth = 0;   // width available for items
    uint8_t pkHeight = 0;  // item rows shown
    uint16_t pkItems = 0;
    uint16_t pkMinRows = 1;
    uint16_t pkMaxRows = 0xFFFF;
    uint16_t pkMaxFirst = 1;  // highest value pkFirst may take
    uint16_t pkItemRows = 0;  // rows the items need with pkCols columns
    uint16_t pkScroll = 0;    // items pkFirst moves by in one scroll step
    uint16_t pkInitChoice = 1;
    uint16_t pkChoice = 1;  // the current item
    uint16_t pkFirst = 1;   // item in the top-left cell
    uint16_t pkRow = 1;     // cell of the current item, 1-based
    uint16_t pkCol = 1;
    uint16_t pkSecFlags = DEFSECPICKOPTIONS;

    PkGetCurrentProc pkGetCurrent = nullptr;
    PkSetCurrentProc pkSetCurrent = nullptr;
    PkMoveProc pkPrimMoves[PKNUMMOVES] = {};

    PickState() = default;
    PickState(const PickState&) = delete;
    PickState& operator=(const PickState&) = delete;
    virtual ~PickState() = default;

    // True for an item that cannot become current. Here: only items beyond the list; a pick
    // list asks the item's type.
    virtual bool isProtected(uint16_t item);

    // First sizing step: item width, columns, item rows and shown rows from pkWidth, pkHeight.
    void pkSizeItems();
    // Wrapping is on unless the list ends processing at its edges, and then only while all
    // items fit on one page or the list does not stick at its ends.
    void pkSetWrapMode();
    bool pkWrapOn() const { return (pkSecFlags & PKITEMWRAP) != 0; }

    uint32_t pkItemAt(uint16_t row, uint16_t col) const {
        return pkGetCurrent(*this, pkFirst, row, col);
    }
    // A cell holds an item (not beyond the last one).
    bool pkValidPos(uint16_t row, uint16_t col) const;
    // Back to the nearest valid cell: up the column, then the bottom of the previous column.
    void pkValidateChoiceRowFirst();
    // Back to the nearest valid cell: left along the row, then the end of the row above.
    void pkValidateChoiceColFirst();
    // One scroll step back or forward; at the end, with wrapping, to the other end.
    void pkLowerFirstChoice();
    void pkRaiseFirstChoice();
    // Home, End, the arrows and the page keys; true (with cmd changed to the matching
    // CCEXIT... code) when the move runs off an edge of a list that exits there.
    bool pkProcessCursorCommand(uint16_t& cmd);
    // After a command that did not end processing: may the highlight stay on the current item?
    // `done` false asks the caller to apply `lastCmd` once more.
    void pkCheckProtected(bool& done, uint16_t& seen1, uint16_t& seen2, uint16_t lastCmd);
    // Nearest unprotected item from the current one, searching backwards for the commands that
    // move forward and forwards for every other one.
    void pkGetUnprotected(uint16_t cmd);

  private:
    uint32_t protectedRepeats_ = 0;
};

}  // namespace vellor
