#pragma once
// Files and folders named the way the program names them: Windows-style relative names
// ("DATA\Cfg.dat") under the program folder, with backslashes as separators and every
// component matched without regard to case against what exists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();

// Maps a Windows-style path to the file system: '\' becomes '/', and each component is
// matched case-insensitively against the entries that exist. Where a folder holds several
// spellings of a component, the one under which the rest of the path exists wins, the exact
// spelling first; with none, the exact spelling (or the first found). Components that do not
// exist keep the spelling given, so new entries are created as spelled.
std::string ResolvePath(const std::string& path);

// True when a file or folder exists. The last component may hold the wild cards '*' and '?',
// matched without regard to case.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Creates the folder and any missing parent folders. True when the folder exists afterwards.
bool CreateFolder(const std::string& path);

bool DeleteFile(const std::string& path);
// Renames within one file system; replaces an existing target atomically.
bool RenameFile(const std::string& from, const std::string& to);

// Creates a new empty file with a unique name "<folder>/<prefix>XXXXXX" and returns its path,
// or an empty text when that fails.
std::string MakeTempFile(const std::string& folder, const std::string& prefix);

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Reads a text file as lines; CR LF, LF and CR alone end a line, and a UTF-8 byte-order mark
// at the start is no part of the first. nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames
// it over the target. A link is written through: the target is the file it leads to, and the
// link stays. A file whose mode allows no writing is refused. On any failure the old file stays
// whole and the result is false.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// ReplaceFile that says which step failed, for callers that name it in their message.
enum class ReplaceStep { None, CreateTemp, Write, Rename };
struct ReplaceResult {
  ReplaceStep failedAt = ReplaceStep::None;
  std::string tempPath;  // the temporary file; removed again after a failure
  bool ok() const { return failedAt == ReplaceStep::None; }
};
ReplaceResult ReplaceFileReporting(const std::string& path, const std::string& bytes);

// Test hook: every following replacement fails at the given step, the way a full disk (Write:
// the temporary file takes half of the bytes, then the write fails) or a refused rename would.
// ReplaceStep::None ends it.
void SetReplaceFaultForTesting(ReplaceStep step);

// Case-insensitive wild-card match of one name ('*' any run, '?' one character).
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace platform
