// VER, CLS, ECHO, REM, PAUSE, VOL, LABEL, DATE, TIME, PATH, PROMPT and SET.
#include "dos/commands.h"

namespace vellor::dos {

namespace {

// Spaces and tabs are stripped from both ends; text that is all blanks gives an empty string.
std::string trimmed(std::string_view text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(" \t");
    return std::string(text.substr(a, b - a + 1));
}

// The text after the command word: one separator dropped, the rest kept as typed.
std::string message(const Args& a) {
    // A non-empty tail begins with the separator after the command word, which is dropped here.
    // For example, a tail of " hello  " gives "hello  ".
    if (a.tail.empty()) return {};
    return a.tail.substr(1);
}

// January and February are counted as the end of the previous year, so leap days fall last. The
// day of the week is then the year, plus its leap-year corrections, plus a per-month offset and
// the day, taken modulo 7, with 0 being Sunday.
const char* weekday(uint16_t date) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    int y = dateYear(date);
    int m = dateMonth(date);
    int d = dateDay(date);
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) --y;
    return kDays[(y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + d) % 7];
}

}  // namespace

Routine cmdVer(Machine& m, const Args&) {
    m.outLine();
    m.outLine("DOS Version 5.00");
    co_return;
}

Routine cmdCls(Machine& m, const Args&) {
    if (m.outputToScreen()) {
        m.screen().clear();
    } else {
        m.out("\x1b[2J");  // what a redirected CLS writes
    }
    co_return;
}

Routine cmdEcho(Machine& m, const Args& a) {
    std::string text = message(a);
    std::string word = upper(trimmed(text));
    // Bare ECHO or ECHO followed only by blanks reports the state. "ECHO." prints an empty line,
    // because the dot is the separator dropped by message and the branch below prints an empty
    // text.
    if (a.tail.empty() || (word.empty() && a.tail[0] != '.')) {
        m.outLine(m.echo() ? "ECHO is on" : "ECHO is off");
        co_return;
    }
    // ON and OFF are recognized regardless of case and surrounding blanks, so "echo  on " switches
    // echo on.
    if (word == "ON" || word == "OFF") {
        m.setEcho(word == "ON");
        co_return;
    }
    // Any other text is printed with its spacing kept after the one dropped separator.
    m.outLine(text);
}

Routine cmdRem(Machine&, const Args&) {
    co_return;
}

Routine cmdPause(Machine& m, const Args&) {
    bool go = true;
    // The result of the key prompt is not used; PAUSE simply waits.
    co_await m.pressAnyKey(go);
}

Routine cmdVol(Machine& m, const Args& a) {
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    // With no parameter an empty spec is resolved, and the drive shown is whatever drive resolve
    // reports in p.drive.
    std::string spec = a.params.empty() ? std::string() : a.params[0];
    co_await m.resolve(spec, p, ok);
    if (!ok) co_return;
    Drive* d = m.drive(p.drive);
    m.outLine();
    if (d->label().empty()) {
        m.outLine(std::string(" Volume in drive ") + p.drive + " has no label");
    } else {
        m.outLine(std::string(" Volume in drive ") + p.drive + " is " + d->label());
    }
    m.outLine(" Volume Serial Number is " + serialText(d->serial()));
}

namespace {

// A label of up to 11 characters; the characters not allowed in names are refused, except
// the space.
bool validLabel(const std::string& label) {
    // Only the characters are checked here; callers handle length, refusing over 11 at the prompt
    // and cutting the directly given form.
    for (char c : label) {
        if (c != ' ' && !isNameChar(static_cast<uint8_t>(c))) return false;
    }
    return true;
}

}  // namespace

Routine cmdLabel(Machine& m, const Args& a) {
    std::string rest = trimmed(a.tail);
    char letter = m.currentDrive();
    // A leading "X:" selects the drive and the rest becomes the label, so "b: work" labels drive B
    // as "WORK".
    if (rest.size() >= 2 && rest[1] == ':') {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        rest = trimmed(rest.substr(2));
    }
    ResolvedPath p;
    bool ok = false;
    std::string driveText(1, letter);
    driveText += ':';
    // Resolving "X:" checks the drive letter before the drive is used; on failure the command
    // ends.
    co_await m.resolve(driveText, p, ok);
    if (!ok) co_return;
    Drive* d = m.drive(p.drive);
    std::string label = upper(rest);
    // With no label given, the current label and serial are shown and a new label is asked for.
    if (label.empty()) {
        if (d->label().empty()) {
            m.outLine(std::string(" Volume in drive ") + p.drive + " has no label");
        } else {
            m.outLine(std::string(" Volume in drive ") + p.drive + " is " + d->label());
        }
        m.outLine(" Volume Serial Number is " + serialText(d->serial()));
        m.outLine();
        for (;;) {
            m.out("Volume label (11 characters, ENTER for none)? ");
            auto line = co_await m.readLine();
            if (!line) {
                m.requestBreak();
                co_return;
            }
            label = upper(trimmed(*line));
            // At the prompt, a label that is too long or contains refused characters makes the
            // question repeat instead of being cut.
            if (label.size() > 11 || !validLabel(label)) {
                m.outLine("Invalid characters in volume label");
                continue;
            }
            break;
        }
        // An empty answer does nothing when there is no label; otherwise deletion must be
        // confirmed, and only exactly Y or N, after trimming and case folding, ends the loop.
        if (label.empty()) {
            if (d->label().empty()) co_return;
            m.outLine();
            for (;;) {
                m.out("Delete current volume label (Y/N)? ");
                auto answer = co_await m.readLine();
                if (!answer) {
                    m.requestBreak();
                    co_return;
                }
                std::string ans = upper(trimmed(*answer));
                if (ans == "Y") {
                    d->setLabel("");
                    co_return;
                }
                if (ans == "N") co_return;
            }
        }
    }
    // After the prompt the label is already 11 characters or fewer, so this cut only affects a
    // label given on the command line.
    if (label.size() > 11) label.resize(11);  // longer labels are cut, as LABEL does
    if (!validLabel(label)) {
        m.outLine("Invalid characters in volume label");
        co_return;
    }
    d->setLabel(label);
}

Routine cmdDate(Machine& m, const Args& a) {
    std::string given = trimmed(a.tail);
    for (;;) {
        if (given.empty()) {
            // The line shows the weekday, then the first six characters of formatDate, then the
            // year in full digits from dateYear.
            m.outLine(std::string("Current date is ") + weekday(m.date()) + " " +
                      formatDate(m.date()).substr(0, 6) + std::to_string(dateYear(m.date())));
            m.out("Enter new date (mm-dd-yy): ");
            auto line = co_await m.readLine();
            if (!line) {
                m.requestBreak();
                co_return;
            }
            given = trimmed(*line);
            // An empty reply keeps the current date.
            if (given.empty()) co_return;
        }
        // A bad date, whether given on the command line or typed at the prompt, prints "Invalid
        // date" and prompts again, because given is cleared.
        if (auto date = parseDate(given)) {
            m.setDate(*date);
            co_return;
        }
        m.outLine("Invalid date");
        given.clear();
    }
}

Routine cmdTime(Machine& m, const Args& a) {
    std::string given = trimmed(a.tail);
    for (;;) {
        if (given.empty()) {
            uint16_t t = m.time();
            int hour = timeHour(t);
            char buf[64];
            // The hour is shown in 12-hour form: hour 0 shows as 12a, 12 as 12p and 13 as 1p. The
            // low five bits of t count seconds in two-second steps, so a value of 7 shows 14
            // seconds, and hundredths are always 00.
            std::snprintf(buf, sizeof buf, "Current time is %2d:%02d:%02d.00%c",
                          hour % 12 == 0 ? 12 : hour % 12, timeMinute(t), (t & 0x1F) * 2,
                          hour >= 12 ? 'p' : 'a');
            m.outLine(buf);
            m.out("Enter new time: ");
            auto line = co_await m.readLine();
            if (!line) {
                m.requestBreak();
                co_return;
            }
            given = trimmed(*line);
            if (given.empty()) co_return;
        }
        if (auto time = parseTime(given)) {
            m.setTime(*time);
            co_return;
        }
        m.outLine("Invalid time");
        given.clear();
    }
}

Routine cmdPath(Machine& m, const Args& a) {
    std::string rest = trimmed(a.tail);
    // An optional "=" is accepted, so "PATH = X" is the same as "PATH X".
    if (!rest.empty() && rest[0] == '=') rest = trimmed(rest.substr(1));
    if (rest.empty()) {
        auto path = m.env("PATH");
        m.outLine(path ? "PATH=" + *path : std::string("No Path"));
        co_return;
    }
    // A lone ";" stores PATH as an empty value.
    if (rest == ";") {
        m.setEnv("PATH", "");
        co_return;
    }
    // The path is stored uppercased; a false result from setEnv means the environment has no room
    // left.
    if (!m.setEnv("PATH", upper(rest))) m.outLine("Out of environment space");
}

Routine cmdPrompt(Machine& m, const Args& a) {
    std::string rest = message(a);
    // PROMPT works from the untrimmed message so that a leading "=" can be dropped before
    // trimming; "PROMPT =$p$g" stores "$p$g".
    if (!rest.empty() && rest[0] == '=') rest = rest.substr(1);
    if (!m.setEnv("PROMPT", trimmed(rest))) m.outLine("Out of environment space");
    co_return;
}

Routine cmdSet(Machine& m, const Args& a) {
    std::string rest = trimmed(a.tail);
    if (rest.empty()) {
        // Variables are listed in the order environment() yields them.
        for (const auto& [name, value] : m.environment()) m.outLine(name + "=" + value);
        co_return;
    }
    size_t eq = rest.find('=');
    // A missing "=" or an empty name, as in "SET =x", is a syntax error.
    if (eq == std::string::npos || eq == 0) {
        m.outLine(MSG_SYNTAX);
        co_return;
    }
    // The name is trimmed but the value is kept exactly, so "SET A = b" stores " b" under "A".
    if (!m.setEnv(trimmed(rest.substr(0, eq)), rest.substr(eq + 1))) {
        m.outLine("Out of environment space");
    }
}

}  // namespace vellor::dos
