// Construction, layout, item texts and the selection set of a pick list.
#include "pick/pick_list.h"

#include <cstdio>
#include <cstdlib>

#include "command/key_tables.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"

namespace vellor {

namespace {

// Reached only if a list built for overriding itemString does not override it: a programming
// error that cannot be recovered from.
[[noreturn]] void abstractItemString(uint16_t, PkMode, PkItemType&, std::string&, PickList&) {
    std::fputs("Runtime error 211: call of an abstract method (pick list item text)\n", stderr);
    // Never returns, so no cell is drawn from a text the owner never supplied.
    std::abort();
}

}  // namespace

PickList::~PickList() {
    // In the destructor this call binds to PickList::done, not to a descendant's override.
    done();
}

bool PickList::initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                          uint8_t itemWidth, uint16_t numItems, PkStringProc stringProc,
                          PkListProc orientInit, PkListProc commandInit, uint16_t pickOptions) {
    pkXL = static_cast<uint8_t>(x1);
    pkYL = static_cast<uint8_t>(y1);
    pkXH = static_cast<uint8_t>(x2);
    pkYH = static_cast<uint8_t>(y2);
    // The selection set is never allocated yet, whatever the options claim.
    pkFlags = pickOptions & ~PKBITSETALLOC;
    pkSecFlags = DEFSECPICKOPTIONS;
    pkLeftPad = pkRightPad = 0;
    pkReqdWidth = pkItemWidth = itemWidth;
    pkItems = numItems;
    pkMinRows = 1;
    pkMaxRows = 0xFFFF;
    pkOrient = PKNOORIENT;
    pkSearchStr.clear();
    pkSearchStart = 1;
    pkSearchHdr = 255;
    // Every position starts at item 1; the orientation's pkSetCurrent later places the grid.
    pkChoice = pkInitChoice = pkFirst = pkRow = pkCol = 1;
    pkString = stringProc;
    pkCommandInit = commandInit;
    // Runs before the window itself is built.
    if (commandInit) commandInit(*this);
    pkMove = noMoveAction;
    pkSearcher = pickNoSearch;
    pkClearMoreRec(pkMoreRec);
    pkLeftSel.clear();
    pkRightSel.clear();
    pkBlkStart = 0;

    // Protected items look the same highlighted or not; private items borrow the alternate
    // colours.
    pkSetPickAttr(PKNORMAL, false, colors.textColor, colors.textMono);
    pkSetPickAttr(PKNORMAL, true, colors.selItemColor, colors.selItemMono);
    pkSetPickAttr(PKALTERNATE, false, colors.altItemColor, colors.altItemMono);
    pkSetPickAttr(PKALTERNATE, true, colors.altSelItemColor, colors.altSelItemMono);
    pkSetPickAttr(PKPROTECTED, false, colors.proItemColor, colors.proItemMono);
    pkSetPickAttr(PKPROTECTED, true, colors.proItemColor, colors.proItemMono);
    pkSetPickAttr(PKPRIVATE, false, colors.altItemColor, colors.altItemMono);
    pkSetPickAttr(PKPRIVATE, true, colors.altSelItemColor, colors.altSelItemMono);

    // Sized first against the requested rectangle, so PKMINHEIGHT can shrink the window before it
    // is built. Example: a 10-row rectangle with pkHeight left at 4 by pkSizeItems gets y2 = y1+3.
    pkWidth = static_cast<uint8_t>(x2 - x1 + 1);
    pkHeight = static_cast<uint8_t>(y2 - y1 + 1);
    pkSizeItems();
    if ((pkFlags & PKMINHEIGHT) != 0 && pkHeight < y2 - y1 + 1) y2 = y1 + pkHeight - 1;

    if (!CommandWindow::initCustom(x1, y1, x2, y2, colors, options | WUSERCONTENTS, pickCommands,
                                   UCPICK))
        return false;

    pkOrientInit = orientInit;
    if (orientInit) orientInit(*this);
    // The orientation must set pkOrient in range and both pkGetCurrent and pkSetCurrent; otherwise
    // the window already built is torn down and initStatus reports it.
    if (pkOrient == PKNOORIENT || pkOrient > PKSNAKING || pkGetCurrent == nullptr ||
        pkSetCurrent == nullptr) {
        done();
        initStatus = ECBADPICKORIENT;
        return false;
    }
    setCursor(CUHIDDEN);
    return true;
}

bool PickList::initAbstract(int x1, int y1, int x2, int y2, const ColorSet& colors,
                            uint32_t options, uint8_t itemWidth, uint16_t numItems,
                            PkListProc orientInit, PkListProc commandInit) {
    return initDeluxe(x1, y1, x2, y2, colors, options, itemWidth, numItems, abstractItemString,
                      orientInit, commandInit, DEFPICKOPTIONS);
}

void PickList::done() {
    if ((pkFlags & PKBITSETALLOC) != 0) {
        pkSelectSet.done();
        pkFlags &= ~PKBITSETALLOC;
    }
    pkDoneMoreRec(pkMoreRec);
    CommandWindow::done();
}

void PickList::pkSetPickAttr(PkItemType itype, bool selected, uint8_t color, uint8_t mono) {
    // All four flexible-text attributes get the same value: colour into half 1, mono into half 0.
    const int t = itype & 3;
    const int s = selected ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        pkColors[1][t][s][i] = color;
        pkColors[0][t][s][i] = mono;
    }
}

uint8_t PickList::itemAttr(PkItemType itype, bool highlighted, int index) const {
    // Every index is masked into the table's range; for example, type 5 reads the row of type 1.
    return pkColors[pkColorPtr & 1][itype & 3][highlighted ? 1 : 0][index & 3];
}

void PickList::pkInitPick() {
    // Sizes come from the window as it is now, not from the rectangle given to initDeluxe.
    pkWidth = static_cast<uint8_t>(width());
    pkHeight = static_cast<uint8_t>(height());
    pkSizeItems();
    // pkReinit runs after sizing, since it works from the new layout.
    if (pkReinit) pkReinit(*this);
    pkColorPtr = useColor() ? 1 : 0;
    pkSetWrapMode();
    // Places the grid for pkChoice, starting from pkFirst.
    if (pkSetCurrent) pkSetCurrent(*this, pkChoice, pkFirst);
    pkResetMoreRec(pkMoreRec, pkHeight < pkItemRows);
}

void PickList::itemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s) {
    if (pkString) pkString(item, mode, itype, s, *this);
}

void PickList::completeItemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s) {
    if ((pkSecFlags & PKITEMSTRACTIVE) != 0) {
        // Asked again while a text is being fetched (an owner that looks at other items from
        // its itemString): nothing to offer.
        itype = PKPROTECTED;
        s.clear();
        return;
    }
    pkSecFlags |= PKITEMSTRACTIVE;
    itemString(item, mode, itype, s);
    // Markers and padding are added only for display; other modes get the owner's text as it is.
    if (mode == PKDISPLAY) {
        if ((pkFlags & PKBITSETALLOC) != 0) {
            const bool flex = (pkFlags & PKFLEXWRITE) != 0;
            auto visible = [flex](const std::string& m) {
                return flex ? flexLen(m) : static_cast<int>(m.size());
            };
            // An unselected item gets background characters as wide as the markers' visible
            // length, so selected and unselected texts line up: markers "[" and "]" turn "ab" into
            // " ab ".
            if (isSelected(item))
                s = pkLeftSel + s + pkRightSel;
            else
                s = std::string(visible(pkLeftSel), wBackChar) + s +
                    std::string(visible(pkRightSel), wBackChar);
        }
        // Side padding goes outside the selection markers.
        if (pkLeftPad != 0 || pkRightPad != 0)
            s = std::string(pkLeftPad, wBackChar) + s + std::string(pkRightPad, wBackChar);
    }
    pkSecFlags &= ~PKITEMSTRACTIVE;
}

bool PickList::isProtected(uint16_t item) {
    // Item 0 and numbers past the list count as protected.
    if (item == 0 || item > pkItems) return true;
    PkItemType itype = PKNORMAL;
    std::string s;
    // Only the type is wanted; a nested request during a fetch also yields protected.
    completeItemString(item, PKGETTYPE, itype, s);
    return itype == PKPROTECTED;
}

void PickList::preMove() {
    if (pkMove) pkMove(*this);
}

bool PickList::itemSearch() {
    return pkSearcher ? pkSearcher(*this) : false;
}

bool PickList::allocateSelectSet(uint16_t n) {
    // A set already at least n bits large is kept; a smaller one is freed and built again.
    if ((pkFlags & PKBITSETALLOC) != 0 && pkSelectSet.maxBits() >= n) return true;
    pkSelectSet.done();
    pkFlags &= ~PKBITSETALLOC;
    // On failure the flag stays cleared, so isSelected reports nothing and select and deselect do
    // nothing.
    if (pkSelectSet.init(n)) {
        pkFlags |= PKBITSETALLOC;
        return true;
    }
    gotError(ECOUTOFMEMORY, "Insufficient memory");
    return false;
}

bool PickList::isSelected(uint16_t item) const {
    return (pkFlags & PKBITSETALLOC) != 0 && pkSelectSet.bitIsSet(item);
}

void PickList::selectItem(uint16_t item) {
    // Item 0 is ignored, and so is every item while no set is allocated.
    if ((pkFlags & PKBITSETALLOC) != 0 && item != 0) pkSelectSet.setBit(item);
}

void PickList::deselectItem(uint16_t item) {
    if ((pkFlags & PKBITSETALLOC) != 0 && item != 0) pkSelectSet.clearBit(item);
}

// The default move hook does nothing; the default search finds nothing.
void noMoveAction(PickList&) {}

bool pickNoSearch(PickList&) {
    return false;
}

}  // namespace vellor
