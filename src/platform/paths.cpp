/*
 * Lets Windows-style paths, with either slash and any letter case, work on a case-sensitive file
 * system, and offers file operations on top of that. ResolvePath splits the path and matches it
 * part by part against what exists; the public file functions send their paths through it before
 * the system call. ReplaceFileReporting writes a temporary file beside the target and renames it
 * over the target, so a failed write leaves the old content standing. Failures come back as false,
 * nullopt, an empty string or a ReplaceResult.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/text.h"

namespace platform {
namespace {

char Lower(char c) { return LowerCaseChar(c); }
bool SameNoCase(const std::string& a, const std::string& b) { return SameTextNoCase(a, b); }

// lstat does not follow links, so a link whose target is gone still counts as an existing entry.
bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// Empty parts are dropped, so doubled and trailing slashes vanish. A leading slash vanishes too;
// callers must note beforehand whether the path was absolute.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The result can be opened as a folder in each case: "a" gives ".", "/a" gives "/" and "/a/b"
// gives "/a".
std::string ParentOf(const std::string& path) {
  auto pos = path.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return path.substr(0, pos);
}

std::string NameOf(const std::string& path) {
  auto pos = path.find_last_of('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace

std::string ExecutableFolder() {
  char buf[PATH_MAX + 1];
  ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return "./";
  // readlink writes no terminating zero, so the length comes from its return value.
  std::string p(buf, size_t(n));
  return ParentOf(p) + "/";
}

namespace {

// The entries of dir named like name without regard to case, other than name itself.
std::vector<std::string> OtherSpellings(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  // A folder that cannot be read counts as holding no other spelling.
  if (!d) return found;
  while (dirent* e = ::readdir(d))
    if (e->d_name != name && SameNoCase(e->d_name, name)) found.push_back(e->d_name);
  ::closedir(d);
  std::sort(found.begin(), found.end());  // the same choice whatever the folder's order
  return found;
}

// Resolves parts[i..] below out; true when every part exists. A folder is read only when the
// spelling given is missing or does not hold the rest: then the first other spelling under
// which the rest exists is taken, else the spelling given (or the first other one).
bool ResolveParts(const std::vector<std::string>& parts, size_t i, std::string& out) {
  // The loop itself only steps over "." and ".."; any other part ends in a return, with the parts
  // after it resolved by recursion. For "Data/map" where Data lacks map but data holds it, the
  // attempt under Data fails and data/map is taken.
  for (; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "." || part == "..") {
      out = Join(out, part);
      continue;
    }
    const bool last = i + 1 == parts.size();
    const std::string exact = Join(out, part);
    const bool exactExists = Exists(exact);
    std::string fallback;
    if (exactExists) {
      if (last) {
        out = exact;
        return true;
      }
      // A failed attempt leaves its best path in fallback, which is used further down if no other
      // spelling holds the rest.
      fallback = exact;
      if (ResolveParts(parts, i + 1, fallback)) {
        out = fallback;
        return true;
      }
    }
    const std::vector<std::string> others = OtherSpellings(out, part);
    if (!exactExists && others.empty()) {
      // The remaining parts are added as given, so the result can still name a file about to be
      // created.
      for (; i < parts.size(); ++i) out = Join(out, parts[i]);  // below a missing entry nothing exists
      return false;
    }
    if (!exactExists && last) {
      out = Join(out, others.front());
      return true;
    }
    for (const std::string& name : others) {
      std::string below = Join(out, name);
      if (ResolveParts(parts, i + 1, below)) {
        out = below;
        return true;
      }
    }
    if (exactExists) {
      out = fallback;
    } else {
      out = Join(out, others.front());
      // The loop above has already failed with this spelling, so the return value tells nothing
      // new; the call is made for the path it builds in out.
      ResolveParts(parts, i + 1, out);
    }
    return false;
  }
  return true;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::string out = absolute ? "/" : "";
  // The result is ignored on purpose: a path that does not exist still resolves to the best
  // spelling found.
  ResolveParts(Split(path), 0, out);
  if (out.empty()) out = ".";
  return out;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // star is the position of the last '*' seen, and mark is where in name the text after that star
  // is being tried.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // "*ab" against "aab", the try at 0 fails on the second 'a', and the try at 1 succeeds.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool FileExists(const std::string& path) {
  std::string resolved = ResolvePath(path);
  std::string name = NameOf(resolved);
  // Wildcards count in the last part only; without them any entry will do, a folder included.
  if (name.find_first_of("*?") == std::string::npos) return Exists(resolved);
  std::string dir = ParentOf(resolved);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  bool hit = false;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    // Skipping these two keeps "*" from matching in an empty folder.
    if (entry == "." || entry == "..") continue;
    if (WildcardMatch(name, entry)) {
      hit = true;
      break;
    }
  }
  ::closedir(d);
  return hit;
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) {
  std::string resolved = ResolvePath(path);
  std::string cur = resolved[0] == '/' ? "/" : "";
  for (const std::string& part : Split(resolved)) {
    cur = Join(cur, part);
    // EEXIST is also reported when a plain file has the name, so the FolderExists check at the end
    // decides.
    if (::mkdir(cur.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return FolderExists(resolved);
}

// unlink removes a link itself, not its target, and fails on a folder.
bool DeleteFile(const std::string& path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

std::string MakeTempFile(const std::string& folder, const std::string& prefix) {
  std::string tmpl = Join(ResolvePath(folder), prefix + "XXXXXX");
  // mkstemp overwrites the six X in place, so it needs a writable, zero-terminated buffer. It also
  // creates the file, which the caller must then remove or rename.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return {};
  ::close(fd);
  return std::string(buf.data());
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and a partial
  // read is not passed on as the whole file.
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) return std::nullopt;
  return data;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  auto data = ReadFileBytes(path);
  if (!data) return std::nullopt;
  const std::string& d = *data;
  std::vector<std::string> lines;
  lines.reserve(size_t(std::count(d.begin(), d.end(), '\n')) + 1);
  // Whole lines at a time (the game data file is a quarter of a megabyte), ended by CR LF, LF or
  // a lone CR, after a UTF-8 byte-order mark.
  size_t start = d.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // A line break at the very end adds no empty line: "a\r\nb\r\n" gives two lines, while "a\n\nb"
  // gives three.
  while (start < d.size()) {
    const size_t end = d.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.emplace_back(d, start, d.size() - start);
      break;
    }
    lines.emplace_back(d, start, end - start);
    start = end + 1;
    if (d[end] == '\r' && start < d.size() && d[start] == '\n') ++start;
  }
  return lines;
}

namespace {
// The step that replacements are made to fail at; it stays set until SetReplaceFaultForTesting
// changes it.
ReplaceStep g_replaceFault = ReplaceStep::None;

// The file a write of path changes: a link's target (followed through further links), else
// the path itself.
std::string WriteTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink(path.c_str(), buf, PATH_MAX);
    if (n <= 0) return path;
    const std::string link(buf, size_t(n));
    // A relative link target counts from the folder that holds the link, not from the current
    // folder.
    path = link[0] == '/' ? link : Join(ParentOf(path), link);
  }
  return path;  // a loop of links: the rename then fails like any write into nowhere
}

}  // namespace

void SetReplaceFaultForTesting(ReplaceStep step) { g_replaceFault = step; }

bool ReplaceFile(const std::string& path, const std::string& bytes) { return ReplaceFileReporting(path, bytes).ok(); }

ReplaceResult ReplaceFileReporting(const std::string& path, const std::string& bytes) {
  ReplaceResult result;
  // Links are followed first because rename would otherwise replace the link itself and leave its
  // target unchanged.
  const std::string target = WriteTarget(ResolvePath(path));
  // A file whose mode allows no writing is left alone (also for a user the mode does not bind):
  // no temporary file can replace it.
  struct stat old;
  const bool writable =
      ::stat(target.c_str(), &old) != 0 || ((old.st_mode & 0222) != 0 && ::access(target.c_str(), W_OK) == 0);
  // The temporary file goes into the target's own folder, since rename does not work across file
  // systems.
  if (writable && g_replaceFault != ReplaceStep::CreateTemp) result.tempPath = MakeTempFile(ParentOf(target), "rpl");
  if (result.tempPath.empty()) {
    result.failedAt = ReplaceStep::CreateTemp;
    return result;
  }
  const std::string& tmp = result.tempPath;
  const size_t wanted = g_replaceFault == ReplaceStep::Write ? bytes.size() / 2 : bytes.size();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_TRUNC);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < wanted) {
    // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by
    // a signal is repeated.
    ssize_t n = ::write(fd, bytes.data() + done, wanted - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      done += size_t(n);
    }
  }
  // The data is forced to disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (g_replaceFault == ReplaceStep::Write) ok = false;
  if (!ok) {
    result.failedAt = ReplaceStep::Write;
  } else {
    // Keep the old file's permissions where there is one.
    struct stat st;
    // mkstemp creates the file for its owner alone, so the mode is set before the rename makes it
    // visible under the target's name.
    if (::stat(target.c_str(), &st) == 0) ::chmod(tmp.c_str(), st.st_mode & 07777);
    else ::chmod(tmp.c_str(), 0644);
    if (g_replaceFault == ReplaceStep::Rename || ::rename(tmp.c_str(), target.c_str()) != 0)
      result.failedAt = ReplaceStep::Rename;
  }
  // The temporary file is removed after a failure, though result.tempPath still holds its name.
  if (!result.ok()) ::unlink(tmp.c_str());
  return result;
}

}  // namespace platform
