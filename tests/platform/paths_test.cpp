#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/paths.h"
#include "support/fakes.h"

using namespace platform;

namespace {

TEST(Paths, ComponentsMatchWithoutCase) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/Stat.dat", "s");
  EXPECT_EQ(ResolvePath(tmp.path() + "DATA\\STAT.DAT"), tmp.path() + "Data/Stat.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "data/stat.dat"), tmp.path() + "Data/Stat.dat");
  // A missing entry keeps the spelling given, below an existing folder found without case.
  EXPECT_EQ(ResolvePath(tmp.path() + "DATA\\Cfg.dat"), tmp.path() + "Data/Cfg.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "New\\Sub\\f.txt"), tmp.path() + "New/Sub/f.txt");
  EXPECT_TRUE(FileExists(tmp.path() + "dAtA\\sTaT.DaT"));
  EXPECT_FALSE(FileExists(tmp.path() + "DATA\\Cfg.dat"));
}

TEST(Paths, WildCards) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/Stat_e01.dat", "s");
  const std::pair<const char*, bool> cases[] = {
      {"DATA\\Stat_e*.dat", true}, {"DATA\\STAT_E??.DAT", true}, {"DATA\\Stat_e?.dat", false},
      {"DATA\\Series*.dat", false}, {"Data\\*", true},           {"Other\\*", false}};
  for (auto [pattern, hit] : cases) EXPECT_EQ(FileExists(tmp.path() + pattern), hit) << pattern;
  EXPECT_TRUE(WildcardMatch("a*b*c", "AxxBxxC"));
  EXPECT_FALSE(WildcardMatch("a*b", "ab c"));
}

TEST(Paths, FoldersAndDeletion) {
  testing_support::TempFolder tmp;
  EXPECT_TRUE(CreateFolder(tmp.path() + "Data\\custom decks"));
  EXPECT_TRUE(FolderExists(tmp.path() + "DATA\\Custom Decks"));
  EXPECT_TRUE(CreateFolder(tmp.path() + "data"));  // exists already, under another spelling
  EXPECT_FALSE(FolderExists(tmp.path() + "data2"));
  tmp.Write("Data/x", "1");
  EXPECT_TRUE(DeleteFile(tmp.path() + "DATA\\X"));
  EXPECT_FALSE(FileExists(tmp.path() + "Data\\x"));
  EXPECT_FALSE(DeleteFile(tmp.path() + "Data\\x"));
}

TEST(Paths, TempFilesAreUniqueAndEmpty) {
  testing_support::TempFolder tmp;
  std::string a = MakeTempFile(tmp.path(), "rpl");
  std::string b = MakeTempFile(tmp.path(), "rpl");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(ReadFileBytes(a).value(), "");
  EXPECT_EQ(MakeTempFile(tmp.path() + "missing", "rpl"), "");
}

TEST(Paths, ReadLines) {
  testing_support::TempFolder tmp;
  tmp.Write("f.txt", "a\r\nb\nc\r\n\r\nlast");
  auto lines = ReadTextLines(tmp.path() + "F.TXT");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "c", "", "last"}));
  EXPECT_FALSE(ReadTextLines(tmp.path() + "none.txt"));
  // A byte-order mark is no part of the first line; a CR alone ends a line too.
  tmp.Write("g.txt", "\xEF\xBB\xBF[A]\rb\r\rc\r\nd");
  EXPECT_EQ(*ReadTextLines(tmp.path() + "g.txt"), (std::vector<std::string>{"[A]", "b", "", "c", "d"}));
}

TEST(Paths, ReplaceFile) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/Cfg.dat", "old");
  ASSERT_TRUE(ReplaceFile(tmp.path() + "DATA\\CFG.DAT", "new content"));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/Cfg.dat").value(), "new content");
  ASSERT_TRUE(ReplaceFile(tmp.path() + "Data\\fresh.dat", "x"));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/fresh.dat").value(), "x");

  // A write that cannot happen leaves the old file whole and no temporary file behind.
  if (::geteuid() != 0) {
    ::chmod((tmp.path() + "Data").c_str(), 0555);
    EXPECT_FALSE(ReplaceFile(tmp.path() + "Data\\Cfg.dat", "lost"));
    ::chmod((tmp.path() + "Data").c_str(), 0755);
  }
  EXPECT_FALSE(ReplaceFile(tmp.path() + "NoFolder\\Cfg.dat", "lost"));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/Cfg.dat").value(), "new content");
  EXPECT_FALSE(FileExists(tmp.path() + "Data\\rpl*"));
}

TEST(Paths, ReplaceReportsTheStepThatFailed) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/s.dat", "old");
  const ReplaceStep steps[] = {ReplaceStep::CreateTemp, ReplaceStep::Write, ReplaceStep::Rename};
  for (ReplaceStep step : steps) {
    SetReplaceFaultForTesting(step);
    ReplaceResult r = ReplaceFileReporting(tmp.path() + "DATA\\S.DAT", "new content");
    SetReplaceFaultForTesting(ReplaceStep::None);
    EXPECT_EQ(r.failedAt, step);
    EXPECT_EQ(r.tempPath.empty(), step == ReplaceStep::CreateTemp);
    EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/s.dat").value(), "old");
    EXPECT_FALSE(FileExists(tmp.path() + "Data\\rpl*"));
  }
  ReplaceResult r = ReplaceFileReporting(tmp.path() + "DATA\\S.DAT", "new content");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.tempPath.rfind(tmp.path() + "Data/rpl", 0), 0u);
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/s.dat").value(), "new content");
}

// A link is written through: its target gets the content (by a temporary file in the target's
// folder) and the link stays a link.
TEST(Paths, ReplaceWritesThroughALink) {
  testing_support::TempFolder tmp;
  tmp.Write("real/Cfg.dat", "old");
  ASSERT_TRUE(CreateFolder(tmp.path() + "Data"));
  ASSERT_EQ(::symlink((tmp.path() + "real/Cfg.dat").c_str(), (tmp.path() + "Data/Cfg.dat").c_str()), 0);
  ASSERT_TRUE(ReplaceFile(tmp.path() + "DATA\\Cfg.dat", "new"));
  struct stat st;
  ASSERT_EQ(::lstat((tmp.path() + "Data/Cfg.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "real/Cfg.dat").value_or(""), "new");
  EXPECT_FALSE(FileExists(tmp.path() + "real\\rpl*"));
  EXPECT_FALSE(FileExists(tmp.path() + "Data\\rpl*"));
  // A relative link, and a link to a file not there yet (created as the link names it).
  ASSERT_EQ(::symlink("../real/Other.dat", (tmp.path() + "Data/Other.dat").c_str()), 0);
  ASSERT_TRUE(ReplaceFile(tmp.path() + "Data\\Other.dat", "made"));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "real/Other.dat").value_or(""), "made");
  ASSERT_EQ(::lstat((tmp.path() + "Data/Other.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A file whose mode allows no writing is not rewritten behind that mode's back.
TEST(Paths, ReplaceRefusesAFileThatIsNotWritable) {
  testing_support::TempFolder tmp;
  tmp.Write("Cfg.dat", "kept");
  ASSERT_EQ(::chmod((tmp.path() + "Cfg.dat").c_str(), 0444), 0);
  EXPECT_FALSE(ReplaceFile(tmp.path() + "Cfg.dat", "lost"));
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Cfg.dat").value_or(""), "kept");
  EXPECT_FALSE(FileExists(tmp.path() + "rpl*"));
  ASSERT_EQ(::chmod((tmp.path() + "Cfg.dat").c_str(), 0644), 0);
  EXPECT_TRUE(ReplaceFile(tmp.path() + "Cfg.dat", "changed"));
}

// With both spellings of a folder, the one that holds the file asked for is taken; the exact
// spelling wins when both or neither do.
TEST(Paths, TheSpellingThatHoldsTheFileWins) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/Stat.dat", "s");
  tmp.Write("DATA/Cfg.dat", "c");
  EXPECT_EQ(ResolvePath(tmp.path() + "DATA\\Stat.dat"), tmp.path() + "Data/Stat.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "Data\\cfg.dat"), tmp.path() + "DATA/Cfg.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "DATA\\Cfg.dat"), tmp.path() + "DATA/Cfg.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "Data\\New.dat"), tmp.path() + "Data/New.dat");
  EXPECT_EQ(ResolvePath(tmp.path() + "DATA\\New.dat"), tmp.path() + "DATA/New.dat");
  EXPECT_EQ(ReadFileBytes(tmp.path() + "DATA\\Stat.dat").value_or(""), "s");
}

TEST(Paths, ReplaceFailsCleanlyWhenTheDiskIsFull) {
  // /dev/full takes no bytes; a target there cannot be replaced, and the call says so.
  EXPECT_FALSE(ReplaceFile("/dev/full/x", "data"));
}

TEST(Paths, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  // A file size limit makes the write of the new content fail after its first bytes, as a full
  // disk would; this works for every user, root included.
  testing_support::TempFolder tmp;
  tmp.Write("Data/Cfg.dat", "[Preference]\r\nGame=1\r\n");
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = before;
  limited.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool replaced = ReplaceFile(tmp.path() + "DATA\\Cfg.dat", std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadFileBytes(tmp.path() + "Data/Cfg.dat").value_or(""), "[Preference]\r\nGame=1\r\n");
  EXPECT_FALSE(FileExists(tmp.path() + "Data\\rpl*"));
}

}  // namespace
