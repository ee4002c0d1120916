#pragma once
// The statistics files' own routines. Some of these files are in ini layout, read and written
// as bytes (not through the settings file's ini layer, whose rules differ):
//   - lines end in CR LF (LF alone is read as well); every line written ends in CR LF;
//   - a section begins with a line that begins with "[" + name + "]" (a header is never found
//     inside a line) and runs to the next line that begins with "[";
//   - an entry line is key "=" value; the key is the text before the first "="; section and
//     key names compare with case, and the first matching line wins.
// Others are lists of fixed-column lines (the game log, the score file).
//
// Every change goes through a temporary file "rpl..." in the file's folder that is flushed and
// renamed over the file, so a crash or a full disk leaves either the old or the new file. A
// failure shows its message in the information box and the routine returns false.
//
// Names that become file structure (section names and keys, player names in fixed columns)
// must pass StatsNameRefusal; the writers refuse any other name and change nothing.
#include <cstdint>
#include <string>
#include <vector>

struct SettingsBuffer;

// The files below ProgramFolder (names compare without case).
inline constexpr const char* kStatFileName = "Data\\Stat.dat";
inline constexpr const char* kGameLogFileName = "Data\\Stat_log.dat";
inline constexpr const char* kScoreFileName = "DATA\\STAT_SCR.DAT";
inline constexpr const char* kCounterFileName = "Data\\Stat_uni.dat";

inline constexpr const char* kStatsFileVersion = "0300";
// The width of the player's name in the fixed-column files, and so the longest player name.
constexpr int kPlayerNameWidth = 30;
// The game log's columns (counted from 1).
constexpr int kLogGameNumberColumn = 26;
constexpr int kLogGameNumberWidth = 4;
constexpr int kLogPlayerColumn = 82;
// The score file's lines: the player's column, and the length of a line before its " x".
constexpr int kScorePlayerColumn = 39;
constexpr int kScoreLineLength = 89;

// Why the name cannot be stored as a player's name (a section name, a key and a fixed column
// of maxLength characters), or "" when it can: it must hold a character that is not a blank,
// no "[", "]", "=", ";", line break or other control character, and at most maxLength
// characters.
std::string StatsNameRefusal(const std::string& name, int maxLength = kPlayerNameWidth);

// A unique new empty file "<folder>/<prefix>..." (the system's temporary folder when folder is
// empty); false when none could be made.
bool CreateTempFileName(const std::string& folder, const std::string& prefix, std::string& name);
// Deletes the file; a missing file is no error. Always true.
bool DeleteFileByName(const std::string& path);
// Creates the file empty when it does not exist; true when it was created.
bool CreateEmptyFile(const std::string& path);
// Creates programFolder + "Data\Stat.dat" with its version heading when it does not exist;
// true when it was created.
bool CreateStatFile(const std::string& programFolder);

// The 0-based offset of the first occurrence of the text in the file, searched in 8192-byte
// blocks that overlap by the text's length, so a text across a block boundary is found. False
// when the file is missing, the text is empty or does not occur.
bool FindTextInFile(const std::string& path, const std::string& text, int64_t& offset);

// Values start as a copy of defaults (missing defaults are ""); each key found in the section
// takes the text after its line's "=". True when every key was found; false for a missing file.
bool ReadSectionValues(const std::string& path, const std::string& section, const std::vector<std::string>& keys,
                       std::vector<std::string>& values, const std::vector<std::string>& defaults);
// The names of all sections: of every line beginning with "[", its characters from the second
// to the last but one.
std::vector<std::string> ReadSectionNames(const std::string& path);
// The non-empty lines of the section.
std::vector<std::string> ReadSectionLines(const std::string& path, const std::string& section);

// Writes one entry. An existing key with a value of the same width keeps its place and only
// its value's bytes change; a value of another width, or a new key (added last), rewrites the
// section; a missing section is appended. A missing file shows the file-open error.
bool WriteSectionValue(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& value);
// Replaces the body of an existing section by one line key "=" value per pair and one empty
// line; false when the section is missing.
bool RewriteSection(const std::string& path, const std::string& section, const std::vector<std::string>& keys,
                    const std::vector<std::string>& values);
// Appends a line break, the section's header and one line key "=" value per pair at the end of
// an existing file.
bool AppendSection(const std::string& path, const std::string& section, const std::vector<std::string>& keys,
                   const std::vector<std::string>& values);
// Every line whose characters from column (counted from 1) on begin with oldText gets newText
// in their place. False when the file is missing or could not be rewritten.
bool ReplaceInFile(const std::string& path, int column, const std::string& oldText, const std::string& newText);

// Puts the bytes in the file's place through a temporary file in its folder; a failure shows
// its message and leaves the old file as it was.
bool ReplaceStatsFile(const std::string& path, const std::string& bytes);

// At the first activation of the main window: a score file older than version "0300" gets the
// new heading and its score lines cut or padded to their fixed length followed by " x"; then the
// old value "S" of Preference / Cards_Animate and Preference / ConfirmQuit becomes "Y" in the
// settings file. Nothing happens without a score file.
void UpgradeScoreFile(const SettingsBuffer& settings);

// Renames the player in the statistics file (keys), the game log and the score file (the
// fixed columns) and in the counter file (the player's section). Both names lose their
// trailing blanks; a new name that cannot be stored is refused with its message and nothing
// changes. Missing files are skipped.
bool RenamePlayerInStats(const std::string& programFolder, const std::string& oldName, const std::string& newName);
