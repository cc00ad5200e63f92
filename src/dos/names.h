// File-name rules of the FAT disk: 8.3 names, the characters allowed, wildcards, and paths.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellor::dos {

// Attribute bits as in a directory entry.
inline constexpr uint8_t ATTR_READONLY = 0x01;
inline constexpr uint8_t ATTR_HIDDEN = 0x02;
inline constexpr uint8_t ATTR_SYSTEM = 0x04;
inline constexpr uint8_t ATTR_DIRECTORY = 0x10;
inline constexpr uint8_t ATTR_ARCHIVE = 0x20;

std::string upper(std::string_view text);
// Character allowed in a name part (wildcards not included).
bool isNameChar(uint8_t ch);

// Makes a name part of a path into its 8.3 form: upper case, base cut to 8 and extension to 3
// characters as the file system does. Empty when the part is not a valid name (a bad character,
// a second dot, an empty base). "." and ".." are returned unchanged. With wildcards allowed, '*'
// and '?' are kept.
std::string normalizeName(std::string_view part, bool allowWildcards);
bool hasWildcards(std::string_view text);
// Whether a stored 8.3 name matches a normalized pattern: '?' matches one character or none at
// the end of a part, '*' the rest of its part.
bool matchesPattern(std::string_view name, std::string_view pattern);
// Base and extension of a stored name ("AUNT.TXT" -> "AUNT", "TXT").
std::string baseOf(std::string_view name);
std::string extensionOf(std::string_view name);
// New name from an old one and a pattern as REN and COPY build it ("*.BAK" + "A.TXT" -> A.BAK).
std::string applyPattern(std::string_view name, std::string_view pattern);
bool isDeviceName(std::string_view name);  // CON, PRN, NUL, ... with or without an extension

// A path resolved against a drive's current directory.
struct ResolvedPath {
    char drive = 'C';
    std::vector<std::string> parts;  // from the root, "." and ".." applied, 8.3 form
    bool trailingSlash = false;      // written with a final backslash ("C:\" or "WORK\")
    bool valid = true;               // false: a bad name or ".." above the root; names nothing
};

enum class PathError { None, InvalidDrive, InvalidPath };

// Resolves text like "A:", "\WORK\*.TXT", "..\LETTERS", "C:NOTE.TXT" against the current drive
// and the current directory of each drive. Wildcards are allowed only in the last part.
// currentDirOf gives a drive's current directory, or nullptr when there is no such drive.
PathError resolvePath(std::string_view text, char currentDrive,
                      const std::function<const std::vector<std::string>*(char)>& currentDirOf,
                      ResolvedPath& out);

// DOS keeps a directory path of at most 64 characters after the drive ("\WORK\LETTERS").
inline constexpr size_t kMaxDirectoryPath = 64;

// "C:\WORK\LETTERS" from a drive and parts.
std::string pathText(char drive, const std::vector<std::string>& parts);

// Directory-entry dates and times, packed as the FAT stores them.
uint16_t packDate(int year, int month, int day);
uint16_t packTime(int hour, int minute, int second);
int dateYear(uint16_t date);
int dateMonth(uint16_t date);
int dateDay(uint16_t date);
int timeHour(uint16_t time);
int timeMinute(uint16_t time);
std::string formatDate(uint16_t date);  // "05-02-94"
std::string formatTime(uint16_t time);  // " 9:15a"
// Parses "05-02-94" or "5-2-1994"; nullopt when not a valid date.
std::optional<uint16_t> parseDate(std::string_view text);
// Parses "10:15a", "4:40p", "16:40", "16:40:05"; nullopt when not valid.
std::optional<uint16_t> parseTime(std::string_view text);

}  // namespace vellor::dos
