// The part common to help windows: one window over one help file with two modes. In help mode it
// shows the current topic's text (ScrollingHelpWindow); in index mode it is the pick list of
// topic names that it inherits. Each mode has its own frame and cursor, exchanged on a change
// of mode. The history queue hwStack holds the places to go back to; its newest entry is always
// what the next process() shows.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "frame/frame.h"
#include "help/help_line_model.h"
#include "help/helpfile_reader.h"
#include "pick/more_rec.h"
#include "pick/pick_list.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "platform/staticqueue.h"

namespace vellor {

class AbstractHelpWindow;

// One place in the history: topic, the lines on the top and bottom rows, the horizontal scroll
// and the cursor relative to the interior (1-based).
struct ShStackRec {
    uint16_t sTopic = 0;
    ShLineRec first;
    ShLineRec last;
    int16_t horOfs = 1;
    uint8_t cursX = 1;
    uint8_t cursY = 1;
};

inline constexpr size_t MAXPREVIOUSTOPICS = 20;  // slots of the history; one always stays free

// The hook called for CCNESTED; true ends the display loop.
using HwNestedFunc = bool (*)(AbstractHelpWindow& w);
bool noNestedAction(AbstractHelpWindow& w);

// The commands that end a help window's loops besides its own: CCPREVTOPIC.
extern const ByteSet helpExitCommands;

class AbstractHelpWindow : public PickList, public HelpFileReader {
  public:
    std::string hwHelpFile;     // the help file's name, the full path once found
    uint16_t hwPrvTopic = 0;    // topic whose text is in the topic buffer; 0 forces a load
    uint16_t hwPckTopic = 0;    // topic chosen last in the index
    uint8_t hwPickPad = 1;      // background characters on each side of an index item
    uint8_t hwHelpPad = 1;      // blank columns on each side of the help text
    uint8_t hwTopicHdr = 255;   // help-frame header showing the topic name; 255 none
    uint8_t hwPrevHotSpot = 0;  // hot code that goes back one topic
    FrameCharType hwPrevSpotPos = FRTL;
    MoreRec hwMoreRec;               // the help frame's more header
    Frame hwFrame;                   // the frame of the mode that is not showing
    CursorType hwCursor = CUHIDDEN;  // cursor of the mode that is not showing
    uint8_t hwCursorX = 0;
    uint8_t hwCursorY = 0;
    StaticQueue<ShStackRec> hwStack;
    HwNestedFunc hwUserNested = noNestedAction;

    AbstractHelpWindow() = default;
    ~AbstractHelpWindow() override;

    // Opens and checks the help file, builds the pick-list part and the help frame. x2 = 0 asks
    // for the width the file was laid out for. False with the reason in initStatus.
    bool initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                    const std::string& helpFile, PkListProc pickOrientation, uint16_t helpOptions);
    void done() override;

    // --- topics and history ---------------------------------------------------------------
    // Asks for a topic to be shown by the next process(); 0 asks for the topic index.
    void setTopic(uint16_t topic);
    uint16_t currentTopic() const { return hwCurTopic; }
    StaticQueue<ShStackRec>* topicStackPtr() { return &hwStack; }
    uint16_t getTopicChoice() const { return hwPckTopic; }
    // Whether setTopic(topic) would be shown by the next process(): 0, or the error code that
    // showing it would fail with (its text or name cannot be read; for 0, the index has no
    // items or its names cannot be read). Nothing on the screen or in the history changes.
    uint16_t topicLoadError(uint16_t topic);
    // Tells the user that a request cannot be met, through the error procedure (the bell by
    // default); nothing stays pending that would stop the window's loops.
    void refuseWithBell(uint16_t code);

    // --- frames, headers, modes -------------------------------------------------------------
    void addTopicHeader(uint8_t padSize, uint8_t maxLen, HeaderPosType posn);
    void addMoreHelpHeader(const std::string& moreString, HeaderPosType posn,
                           const std::string& upString, const std::string& downString,
                           const std::string& sepString, uint8_t upPos, uint8_t downPos,
                           uint8_t sepPos);
    void initHelpFrame();
    void setPrevTopicHotSpot(uint8_t hotCode, FrameCharType framePos);
    void hwChangeHeader(uint8_t hdrNum, const std::string& s);
    void hwSetHelpMode(bool on);
    bool helpModeActive() const { return (hwFlags & HWHELPMODEACTIVE) != 0; }

    // --- construction steps -----------------------------------------------------------------
    void hwSetWidth(uint32_t options, int x1, int& x2);
    void hwSetHelpAttrs(const ColorSet& colors);
    void hwRawInit();
    void hwInitPart2();
    // Attribute of a flexible code: 0..3 plain and A..C, 4 selected and 5 unselected reference.
    uint8_t hwSetAttr(uint8_t code) const;

    // --- index mode --------------------------------------------------------------------------
    void itemString(uint16_t item, PkMode mode, PkItemType& itype, std::string& s) override;
    void hwPickHelpTopic();
    // Runs the index from help mode; true when the help display loop must end.
    bool hwHelpIndex();
    // An index entry whose topic cannot be shown is not taken: the bell, and the index stays.
    bool mayChoose(uint16_t item) override;

    // --- what a help window defines ---------------------------------------------------------
    void draw() override;
    void updateContents() override;
    void processSelf() override;
    virtual uint16_t currentXrefTopic() = 0;
    virtual void hwSetupForScrollBars() = 0;
    virtual void hwUpdateScrollBars() = 0;
    virtual void hwNewTopic(uint16_t topic) = 0;
    virtual void hwPushNewTopic(uint16_t topic) = 0;
    virtual void hwPushCurTopic() = 0;
    virtual void hwPopCurTopic() = 0;
    virtual void hwUpdateHelp() = 0;
    virtual void hwShowTopTopic() = 0;

  protected:
    // How the last run of the index went: a command ended it, the names could not be loaded,
    // or there was nothing to pick.
    enum class PickOutcome : uint8_t { Ran, NamesFailed, NoItems };
    PickOutcome lastPick_ = PickOutcome::Ran;

    // Pick-list colour entry (0..31 of the row in use) for an attribute code.
    static void helpAttrEntry(uint8_t code, int& itype, int& selected, int& index);
};

}  // namespace vellor
