#include "app/help_unit.h"

#include <memory>

#include "app/exercise.h"
#include "app/globals.h"
#include "app/io.h"
#include "app/sprite.h"
#include "app/stop.h"
#include "command/command_codes.h"
#include "command/key_tables.h"
#include "frame/frame_types.h"
#include "pick/pick_snaking.h"
#include "platform/colorset.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "platform/strings.h"

namespace vellor {

ScrollingHelpWindow helpWindow;
bool helpInstalled = false;

namespace {

// Text width and height of the tutorial window, for its shadows.
constexpr int kWidth = HELPX2 - HELPX1 + 1;
constexpr int kHeight = HELPY2 - HELPY1 + 1;

void rebind(uint8_t cmd, uint16_t key, const char* failure) {
    helpCommands.addCommand(cmd, 1, key, 0);
    const uint16_t err = helpCommands.getLastError();
    if (err != 0) stopAtOnce(std::string(failure) + longToStr(err));
}

void addShadows(Frame& f, uint8_t shade) {
    f.addCustomShadow(shade, FRBB, 2, 1, kWidth + 2, 1, 0x07, 0x07);
    f.addCustomShadow(shade, FRRR, 1, 1, 2, kHeight + 2, 0x07, 0x07);
}

void addScrollBar(Frame& f, FrameEdgeType edge) {
    f.addCustomScrollBar(edge, 0, 0x7FFFFFFF, 1, 1, 0x20, 0xDB, standardColorSet);
}

}  // namespace

void initHelp(const std::string& fileName) {
    if (!helpWindow.initCustom(HELPX1, HELPY1, HELPX2, HELPY2, standardColorSet, WBORDERED | WCLEAR,
                               fileName, pickSnaking)) {
        fatalErrorString = "Help window failed.  " + longToStr(initStatus);
        return;
    }
    Frame& pickFrame = helpWindow.wFrame;
    Frame& textFrame = helpWindow.hwFrame;

    pickFrame.addHeader(" Index ", HETC);
    helpWindow.enableExplosions(1);
    helpWindow.addTopicHeader(1, 60, HETC);
    helpWindow.addMoreHelpHeader(" Page Up/Page Down ", HEBR, "Page Up", "Page Down", "/", 2, 10,
                                 9);
    textFrame.addHeader(" ESC = Back ", HETL);
    pickFrame.addHeader(" ESC = Back ", HETL);
    textFrame.addHeader(" F1 = Index ", HEBL);
    textFrame.addHeader(" F10 = Quit ", HETR);
    pickFrame.addHeader(" F10 = Quit ", HETR);

    if (mouseInstalled) {
        textFrame.addHotHeader(HETL, HSREGION0, 18);
        pickFrame.addHotHeader(HETL, HSREGION0, 18);
        helpWindow.setPrevTopicHotSpot(HSREGION0, 0);
        textFrame.addHotHeader(HEBL, HSREGION1, 12);
        textFrame.addHotHeader(HETR, HSREGION2, 12);
        pickFrame.addHotHeader(HETR, HSREGION2, 12);
        textFrame.addHotRegion(FRBR, HSREGION3, -18, 0, 7, 1);
        textFrame.addHotRegion(FRBR, HSREGION4, -10, 0, 9, 1);
        pickFrame.addHotRegion(FRTL, HSREGION5, 19, 0, 24, 1);
        textFrame.addHotRegion(FRTL, HSREGION5, 19, 0, 24, 1);
        textFrame.addHotRegion(FRTL, HSREGION6, 0, 1, 1, 19);
        helpCommands.cpOptionsOn(CPENABLEMOUSE);
    }

    addShadows(pickFrame, 0xB0);
    addShadows(textFrame, 0xB1);

    addScrollBar(textFrame, FRRR);
    addScrollBar(pickFrame, FRBB);

    rebind(CCPREVTOPIC, 0x001B, "Failed to change Last Topic.  ");
    rebind(CCQUIT, F10, "Failed to change Quit key.  ");
    rebind(CCUSER0, F2, "Failed to change F2 key.  ");
    rebind(CCUSER1, F9, "Failed to change F9 key.  ");
    rebind(CCUSER2, F7, "Failed to change F7 key.  ");
    rebind(CCUSER3, F8, "Failed to change F8 key.  ");
    if (mouseInstalled) {
        rebind(CCPREVTOPIC, RIGHTMOUSEBUTTON, "Failed to change right mouse button.  ");
    }

    if (soundOn) helpWindow.wOptionsOn(WSOUNDEFFECTS);
}

void checkHelp(uint16_t expected, const std::string& name) {
    const uint16_t found = helpWindow.findTopic(name, defaultTopicMatch);
    if (found != expected) fatalErrorString = "H";
}

void finishHelp() {
    helpWindow.done();
}

void resetHelpUnitForTests() {
    // A run stopped half-way may leave loop flags and choices behind that done() keeps.
    helpWindow.done();
    std::destroy_at(&helpWindow);
    std::construct_at(&helpWindow);
    helpInstalled = false;
}

namespace {

struct Lessons {
    uint16_t first, last, start, extra1, extra2, f9;

    bool isOutsideEntry(uint16_t t) const {
        return t == start || t == extra1 || t == extra2 || t == f9;
    }
};

// Shows a topic the user asked for, when it can be shown. One that cannot (no text, a damaged
// record, an unreadable name, an index without items) only rings the bell: the user stays where
// they were, in the topic whose place the window put back on its history when its loop ended,
// or in the index.
void goToTopic(uint16_t topic) {
    const uint16_t code = helpWindow.topicLoadError(topic);
    if (code == 0) {
        helpWindow.setTopic(topic);
        return;
    }
    helpWindow.refuseWithBell(code);
    if (!helpWindow.helpModeActive()) helpWindow.setTopic(0);
}

// Names a topic for an error notice; what the file holds is shown only where it is plain text.
std::string topicForNotice(uint16_t topic) {
    std::string name;
    helpWindow.hwGetTopicName(topic, name);
    std::string shown;
    for (const char c : name) shown += c >= 0x20 && c < 0x7F ? c : '?';
    std::string s = "Topic " + longToStr(topic);
    if (!shown.empty()) s += " (" + shown + ")";
    return s;
}

// Whether the question ended the run: true when the user confirmed.
bool quitSequence() {
    helpWindow.erase();
    if (sure(28, 10, "Quit?  Are you sure? (Y/n)")) return true;
    if (helpWindow.currentTopic() == 0) helpWindow.setTopic(0);
    theSprite.move(38, 10);
    helpWindow.draw();
    return false;
}

void previousLesson(const Lessons& l) {
    const uint16_t t = helpWindow.currentTopic();
    if (t >= l.first + 1 && t <= l.last) goToTopic(t - 1);
    if (l.isOutsideEntry(t) || t == l.first) goToTopic(l.last);
    if (helpWindow.currentTopic() == 0) helpWindow.setTopic(0);
}

void nextLesson(const Lessons& l) {
    const uint16_t t = helpWindow.currentTopic();
    if (t >= l.first && t + 1 <= l.last) goToTopic(t + 1);
    if (l.isOutsideEntry(t) || t == l.last) goToTopic(l.first);
    if (helpWindow.currentTopic() == 0) helpWindow.setTopic(0);
}

// A hot spot that stands for a key: the topic stays and the key is replayed. The place the
// window recorded for the click is its one hand-over entry, which the next process() takes off
// to resume there; removing it as well would resume at the entry before it (the previous topic,
// or the index when there is none).
void keepTopicAndPress(uint16_t key) {
    stuffKey(key);
}

// Whether the click ended the run. The click is taken as the window judged it, where the button
// came up: judged again where it went down, a press on the text released on a hot spot would
// reach here as a click on nothing.
bool clickSequence(const Lessons& l) {
    FramePosType framePos = FROUTSIDEFRAME;
    uint8_t hotCode = HSNONE;
    helpWindow.posResults(framePos, hotCode);
    switch (hotCode) {
        case HSREGION0:
            break;
        case HSREGION1:
            goToTopic(0);
            break;
        case HSREGION2:
            return quitSequence();
        case HSREGION3:
            keepTopicAndPress(PAGEUP);
            break;
        case HSREGION4:
            keepTopicAndPress(PAGEDOWN);
            break;
        case HSREGION5:
            goToTopic(l.f9);
            break;
        case HSREGION6:
            keepTopicAndPress(TAB);
            break;
        default:
            // No hot spot of the tutorial: a click the window let through (a reference to a
            // topic that could not be shown ends its loop this way). An index item is chosen
            // by the index itself, never here; its number is no topic.
            if (!helpWindow.helpModeActive()) helpWindow.setTopic(0);
            break;
    }
    return false;
}

}  // namespace

void showHelp(uint16_t firstLesson, uint16_t lastLesson, uint16_t startTopic, uint16_t extraTopic1,
              uint16_t extraTopic2, uint16_t f9Topic) {
    const Lessons l{firstLesson, lastLesson, startTopic, extraTopic1, extraTopic2, f9Topic};
    if (mouseInstalled) showMouse();
    // Without its first topic the tutorial cannot begin; that is an error, not a quiet end. A
    // file that failed the integrity check keeps that notice, which says more.
    if (const uint16_t code = helpWindow.topicLoadError(startTopic); code != 0) {
        if (fatalErrorString.empty())
            fatalErrorString =
                topicForNotice(startTopic) + " cannot be shown.  Error " + longToStr(code);
        if (mouseInstalled) hideMouse();
        return;
    }
    helpWindow.setTopic(startTopic);
    bool done = false;
    while (!done) {
        helpWindow.process();
        switch (helpWindow.getLastCommand()) {
            case CCERROR:
                done = true;
                break;
            case CCSELECT:
                // A reference to a topic without text also ends with this command; only a choice
                // made in the index names a topic to show.
                if (!helpWindow.helpModeActive()) goToTopic(helpWindow.getTopicChoice());
                break;
            case CCQUIT:
                if (quitSequence()) return;
                break;
            case CCMOUSESEL:
                if (clickSequence(l)) return;
                break;
            case CCUSER0:
                helpWindow.erase();
                doExercise(helpWindow.currentTopic());
                helpWindow.draw();
                break;
            case CCUSER1:
                goToTopic(f9Topic);
                break;
            case CCUSER2:
                previousLesson(l);
                break;
            case CCUSER3:
                nextLesson(l);
                break;
            default:
                break;
        }
    }
    helpWindow.erase();
    if (mouseInstalled) hideMouse();
}

}  // namespace vellor
