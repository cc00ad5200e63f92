// The help window that shows topic text in a scrolling view with cross-references, flexible
// attributes and a history of visited places, and the topic index as a pick list.
#pragma once

#include <cstdint>
#include <string>

#include "help/abstract_help_window.h"
#include "help/help_text_view.h"

namespace vellor {

class ScrollingHelpWindow;

// Receives a copied block (raw bytes of the topic buffer); true ends the display loop.
using ShSendFunc = bool (*)(const uint8_t* block, uint16_t length, ScrollingHelpWindow& w);
// The default receiver: ignores the block.
bool noBlockSend(const uint8_t* block, uint16_t length, ScrollingHelpWindow& w);

class ScrollingHelpWindow : public AbstractHelpWindow, public HelpTextView {
  public:
    ShSendFunc shSend = noBlockSend;

    ScrollingHelpWindow() = default;
    ~ScrollingHelpWindow() override;

    // initDeluxe with DEFHELPOPTIONS.
    bool initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                    const std::string& helpFile, PkListProc pickOrientation);
    bool initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                    const std::string& helpFile, PkListProc pickOrientation, uint16_t helpOptions);
    // The last construction step: the history and the horizontal range; 0 or an error code.
    uint16_t shFinalInit();
    void done() override;

    // --- commands ---------------------------------------------------------------------------
    // Acts on cwCmd; true ends the display loop.
    bool shEvaluateCmd();
    bool shEvaluateMouseCmd();
    bool shSelectXref();
    bool shBlockCopy();
    void shSetMaxScroll();

    // --- topics, history, the display loop ---------------------------------------------------
    uint16_t currentXrefTopic() override;
    void hwSetupForScrollBars() override;
    void hwUpdateScrollBars() override;
    void hwNewTopic(uint16_t topic) override;
    void hwPushNewTopic(uint16_t topic) override;
    void hwPushCurTopic() override;
    void hwPopCurTopic() override;
    void hwUpdateHelp() override;
    void hwShowTopTopic() override;

  protected:
    TopicText viewText() const override;
    HelpTextArea viewArea() const override;
    int viewCursorX() const override { return wCursorX; }
    int viewCursorY() const override { return wCursorY; }
    void viewSetCursor(int x, int y) override;
    uint8_t viewAttr(uint8_t code) override { return hwSetAttr(code); }
    uint8_t viewBackChar() const override { return static_cast<uint8_t>(wBackChar); }
    bool viewBlockMarking() const override { return (hwFlags & HWBLOCKMARK) != 0; }
    uint8_t viewBlockAttr() const override { return colorMono(shBlockColor, shBlockMono); }
    void viewScrollRows(int rows) override { scrollVert(rows); }
    void viewRedraw() override { hwUpdateHelp(); }

  private:
    bool textScrolls() const { return shInitBotOfs != NOLINE && shInitBotOfs < shMaxBotOfs; }
    void resetMoreHeader();
    void updateMoreHeader();
};

}  // namespace vellor
