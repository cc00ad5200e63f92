// A pick list: a command window that shows numbered items 1..N as a grid of equal cells and lets
// the user move a highlight over them and choose one. The texts are not stored here: the list
// asks its owner for an item's text whenever it draws it (itemString). How the items are laid
// out is the orientation's business (pickSnaking, pick_snaking.h), installed at construction.
#pragma once

#include <cstdint>
#include <string>

#include "frame/frame_types.h"
#include "pick/more_rec.h"
#include "pick/pick_state.h"
#include "platform/bitset.h"
#include "platform/colorset.h"
#include "window/command_window.h"

namespace vellor {

class PickList;

// Item text for lists built with initDeluxe.
using PkStringProc = void (*)(uint16_t item, PkMode mode, PkItemType& itype, std::string& s,
                              PickList& p);
// Orientation set-up, command-handler set-up, and the orientation's procedures that need the
// window; also the move hook called before each command is fetched.
using PkListProc = void (*)(PickList& p);
// The command handler: true ends processing; it may change cmd.
using PkCommandProc = bool (*)(uint16_t& cmd, PickList& p);
using PkSearchProc = bool (*)(PickList& p);
// A click on a scroll bar: its edge, the press position and the bar's value there.
using PkSetScrollProc = void (*)(PickList& p, FramePosType edge, uint8_t x, uint8_t y,
                                 int32_t value);
// Redraws cheaply after a one-step scroll; false when it did not.
using PkScrolledProc = bool (*)(PickList& p, uint16_t prevChoice, uint16_t prevFirst,
                                uint16_t prevRow, uint16_t prevCol);

class PickList : public CommandWindow, public PickState {
  public:
    uint8_t pkXL = 0, pkYL = 0, pkXH = 0, pkYH = 0;  // rectangle given to the constructor
    uint8_t pkColorPtr = 0;                          // half of pkColors in use: 0 mono, 1 colour
    // [display][item type][highlighted][attribute of a flexible text]
    uint8_t pkColors[2][4][2][4] = {};
    std::string pkSearchStr;  // typed search text; always empty here
    uint8_t pkSearchStart = 1;
    uint8_t pkSearchHdr = 255;  // header showing the search text; 255 none
    uint8_t pkSearchLen = 0;
    MoreRec pkMoreRec;
    PkListProc pkOrientInit = nullptr;
    PkListProc pkReinit = nullptr;     // pkMaxFirst, pkScroll, scroll-bar ranges
    PkListProc pkUpdScrBar = nullptr;  // sliders to the current position
    PkSetScrollProc pkSetScroll = nullptr;
    PkScrolledProc pkScrolled = nullptr;
    PkListProc pkCommandInit = nullptr;
    PkCommandProc pkCommand = nullptr;
    PkStringProc pkString = nullptr;
    PkListProc pkMove = nullptr;
    PkSearchProc pkSearcher = nullptr;
    BitSet pkSelectSet;
    std::string pkLeftSel, pkRightSel;  // markers around selected items; empty here
    uint16_t pkBlkStart = 0;

    PickList() = default;
    ~PickList() override;

    bool initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                    uint8_t itemWidth, uint16_t numItems, PkStringProc stringProc,
                    PkListProc orientInit, PkListProc commandInit, uint16_t pickOptions);
    // For descendants that override itemString: default pick options, and a string procedure
    // that stops the program if it is ever reached.
    bool initAbstract(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                      uint8_t itemWidth, uint16_t numItems, PkListProc orientInit,
                      PkListProc commandInit);
    void done() override;

    // Item text and type; by default from pkString.
    virtual void itemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s);
    // itemString plus selection markers and side padding.
    virtual void completeItemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s);
    virtual void preMove();
    virtual bool itemSearch();
    virtual void selectItem(uint16_t item);
    virtual void deselectItem(uint16_t item);
    // Brings the screen up to date after a command.
    virtual void pkUpdatePick(uint16_t prevFirst, uint16_t prevChoice, uint8_t prevRow,
                              uint8_t prevCol);
    void updateContents() override;
    void processSelf() override;

    bool isProtected(uint16_t item) override;
    uint16_t getLastChoice() const { return pkChoice; }
    // Whether choosing the item may end processing; a refusal keeps the list running with the
    // highlight where it is (the owner has told the user why).
    virtual bool mayChoose(uint16_t item);
    // Evaluates the last click where the button came up (the pointer's place, as the mouse
    // left it after the release) and gives that place, absolute. Whatever the click does is
    // measured from there alone, so that a slider dragged along its bar takes effect where it
    // is let go, and the window and its owner never judge one click at two places.
    void evaluateClickPos(int& x, int& y);

    void pkSetPickAttr(PkItemType itype, bool selected, uint8_t color, uint8_t mono);
    // The layout, done when processing starts and on repaints while not processing.
    void pkInitPick();

    // Drawing (pick_draw.cpp).
    void pkDrawItem(uint32_t item, uint16_t row, uint16_t col, bool highlighted);
    void pkDrawPage(bool highlightCurrent);
    void pkPadRows();
    void pkPadCols();
    void pkScrollLeft(uint16_t prevChoice, uint16_t prevRow, uint16_t prevCol);
    void pkScrollRight(uint16_t prevChoice, uint16_t prevRow, uint16_t prevCol);

    // Commands (pick_process.cpp, pick_mouse.cpp).
    bool pkProcessMouseCommand(uint16_t& cmd, bool toggle);
    // cmd, or CCNONE when cmd would take the highlight around a corner.
    uint16_t pkCheckWrap(uint16_t cmd);
    void pkResetSearchStr();

    // Selection set for multiple choice.
    bool allocateSelectSet(uint16_t n);
    bool isSelected(uint16_t item) const;

    // The more indicator (more_rec.cpp).
    void pkUpdateMoreRec(MoreRec& mr, bool canGoUp, bool canGoDown, bool scrollable);
    void pkResetMoreRec(MoreRec& mr, bool scrollable);

  private:
    uint8_t itemAttr(PkItemType itype, bool highlighted, int index = 0) const;
};

// Command-handler set-up for single-choice lists, and the handler itself.
void singleChoice(PickList& p);
bool singleChoiceCommand(uint16_t& cmd, PickList& p);
// The defaults installed by the constructor.
void noMoveAction(PickList& p);
bool pickNoSearch(PickList& p);

}  // namespace vellor
