/*
 * Sets up, refreshes and frees the more indicator. pkInitMoreRec cuts the texts to length, checks
 * that each part fits inside the header text, charges their memory and adds an empty header to the
 * frame, keeping its index in hdrNum. pkUpdateMoreRec rewrites the up, down and separator places
 * of the stored text with either the parts or fill characters. It writes the header only when the
 * shown parts differ from what is stored. pkResetMoreRec blanks those places or empties the
 * header.
 */
#include "pick/more_rec.h"

#include "pick/pick_list.h"
#include "platform/errorcodes.h"

namespace vellor {

namespace {

// A part of the header text: empty, or lying wholly inside a text of `length` characters.
bool partFits(const std::string& part, uint8_t pos, size_t length) {
    if (part.empty()) return true;
    // Positions are 1-based: a 3-character part at 5 covers characters 5 to 7, so it needs length
    // 7 or more (5+3-1).
    return pos >= 1 && pos + part.size() - 1 <= length;
}

void putPart(std::string& text, uint8_t pos, const std::string& part) {
    // A part that would run past the text is skipped rather than growing it, so the header keeps
    // its length.
    if (part.empty() || pos < 1 || pos - 1u + part.size() > text.size()) return;
    text.replace(pos - 1u, part.size(), part);
}

bool holdsPart(const std::string& text, uint8_t pos, const std::string& part) {
    // An empty part counts as present, so a missing up or down text never forces a rewrite.
    if (part.empty()) return true;
    if (pos < 1 || pos - 1u + part.size() > text.size()) return false;
    return text.compare(pos - 1u, part.size(), part) == 0;
}

std::string shownPart(const std::string& part, bool show, char fillCh) {
    // A part that does not apply becomes as many fill characters, so the other parts keep their
    // places.
    return show ? part : std::string(part.size(), fillCh);
}

}  // namespace

void pkClearMoreRec(MoreRec& mr) {
    // The copies are freed first, so a cleared record holds no texts and no charge.
    pkDoneMoreRec(mr);
    mr.hdrNum = 255;
    mr.upP = mr.dnP = mr.sepP = 0;
    mr.fillCh = 0;
}

void pkDoneMoreRec(MoreRec& mr) {
    mr.upStrP.reset();
    mr.dnStrP.reset();
    mr.sepStrP.reset();
    mr.moreStrP.reset();
    // Returns the bytes counted by the take in pkInitMoreRec.
    mr.charge.release();
}

uint16_t pkInitMoreRec(MoreRec& mr, Frame& frame, const std::string& moreStr,
                       HeaderPosType headerPos, const std::string& upStr, const std::string& dnStr,
                       const std::string& sepStr, uint8_t upPos, uint8_t dnPos, uint8_t sepPos,
                       char fillCh) {
    if (mr.inUse()) {
        // The old header is disabled, not removed, before the record is built again.
        if (mr.hdrNum != 255) frame.disableHeader(mr.hdrNum, true);
        pkDoneMoreRec(mr);
    }
    pkClearMoreRec(mr);
    // 255 characters is the most a uint8_t position can reach; each part is cut to MOREMAXPART.
    const std::string more = moreStr.substr(0, 255);
    const std::string up = upStr.substr(0, MOREMAXPART);
    const std::string dn = dnStr.substr(0, MOREMAXPART);
    const std::string sep = sepStr.substr(0, MOREMAXPART);
    // Checked before anything is charged, so a bad position leaves the record cleared with no
    // header.
    if (!partFits(up, upPos, more.size()) || !partFits(dn, dnPos, more.size()) ||
        !partFits(sep, sepPos, more.size()))
        return EPNONFATAL + ECBADPARAM;
    if (!mr.charge.take(more.size() + up.size() + dn.size() + sep.size() + 4))
        return EPNONFATAL + ECOUTOFMEMORY;
    mr.moreStrP = std::make_unique<std::string>(more);
    mr.upStrP = std::make_unique<std::string>(up);
    mr.dnStrP = std::make_unique<std::string>(dn);
    mr.sepStrP = std::make_unique<std::string>(sep);
    mr.upP = upPos;
    mr.dnP = dnPos;
    mr.sepP = sepPos;
    mr.fillCh = fillCh;
    const uint8_t before = frame.getLastHeaderIndex();
    frame.addHeader("", headerPos);
    const uint8_t after = frame.getLastHeaderIndex();
    // Judged by the header count, so that an older error left in the frame does not count.
    if (after != 255 && after != before) {
        mr.hdrNum = after;
        return 0;
    }
    // No header was added: the copies stay allocated while hdrNum stays 255.
    return EPNONFATAL + ECOUTOFMEMORY;
}

void PickList::pkUpdateMoreRec(MoreRec& mr, bool canGoUp, bool canGoDown, bool scrollable) {
    // Nothing to do while the list fits its window, for a header the main frame lacks, or for a
    // record never set up.
    if (!scrollable || !rwValidMainHeader(mr.hdrNum) || !mr.moreStrP) return;
    std::string& text = *mr.moreStrP;
    const std::string up = shownPart(*mr.upStrP, canGoUp, mr.fillCh);
    const std::string dn = shownPart(*mr.dnStrP, canGoDown, mr.fillCh);
    // Only the up and down parts are compared, because the separator follows from them; if both
    // already show correctly, no header write happens.
    if (holdsPart(text, mr.upP, up) && holdsPart(text, mr.dnP, dn)) return;
    putPart(text, mr.upP, up);
    putPart(text, mr.dnP, dn);
    putPart(text, mr.sepP, shownPart(*mr.sepStrP, canGoUp && canGoDown, mr.fillCh));
    changeHeader(mr.hdrNum, text);
}

void PickList::pkResetMoreRec(MoreRec& mr, bool scrollable) {
    // In a scrollable list only the stored text is blanked, not the header itself, so the next
    // pkUpdateMoreRec sees a difference and writes it. A list that fits gets an empty header.
    if (!rwValidMainHeader(mr.hdrNum) || !mr.moreStrP) return;
    if (scrollable) {
        std::string& text = *mr.moreStrP;
        putPart(text, mr.upP, std::string(mr.upStrP->size(), mr.fillCh));
        putPart(text, mr.dnP, std::string(mr.dnStrP->size(), mr.fillCh));
    } else {
        changeHeader(mr.hdrNum, "");
    }
}

}  // namespace vellor
