#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "support/fakes.h"

using platform::IniFile;
using testing_support::TempFolder;

namespace {

std::string Bytes(const std::string& path) { return platform::ReadFileBytes(path).value_or("<missing>"); }

const std::string kHandEdited = std::string(MIRTELLO_FIXTURES) + "/settings/hand_edited.dat";

TEST(IniFile, MissingFileGivesDefaults) {
  TempFolder dir;
  IniFile ini(dir.File("none.ini"));
  EXPECT_EQ(ini.ReadString("Preference", "Game_name", "Freecell"), "Freecell");
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 0);
  EXPECT_FALSE(platform::FileExists(dir.File("none.ini")));  // reading creates nothing
}

TEST(IniFile, ReadsAHandEditedFile) {
  // LF line ends, names in other cases, blanks around keys and values, a duplicate key and a
  // value that looks like a section header.
  IniFile ini(kHandEdited);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Preference", "Background_def", "Y"},  // key spelled otherwise, blanks around '='
      {"PREFERENCE", "Game_Name", "Spider"},  // trailing blanks dropped
      {"Preference", "Show_Time", "N"},       // key indented
      {"Preference", "UserDefault", "Bob[Users]"},
      {"Users", "User001", "Alice"},          // the first of two equal keys
      {"Users", "USER002", "Bob[Users]"},
      {"Users", "User003", "<default>"},      // missing key
      {"Autoplay", "Games", "<default>"},     // missing section
      {"Parameters", "Run_Exe", "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected) << c.key;
}

TEST(IniFile, IntegerReads) {
  TempFolder dir;
  dir.Write("n.ini",
            "[N]\r\na=12\r\nb=-5\r\nc= +3 \r\nd=abc\r\ne=12abc\r\nf=\r\ng=99999999999\r\nh=-2147483648\r\n"
            "i=2147483648\r\nj=1.5\r\nk=-\r\n");
  IniFile ini(dir.File("n.ini"));
  struct Case {
    const char* key;
    int32_t expected;
  };
  const Case cases[] = {{"a", 12}, {"b", -5},  {"c", 3},  {"d", 77},          {"e", 77},  {"f", 77},
                        {"g", 77}, {"h", INT32_MIN}, {"i", 77}, {"j", 77}, {"k", 77}, {"missing", 77}};
  for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger("n", c.key, 77), c.expected) << c.key;
}

TEST(IniFile, WritesCreateFileSectionAndKey) {
  TempFolder dir;
  IniFile ini(dir.File("w.ini"));
  struct Step {
    const char* section;
    const char* key;
    const char* value;
    const char* file;  // the whole file afterwards
  };
  const Step steps[] = {
      {"Preference", "Game", "1", "[Preference]\r\nGame=1\r\n"},
      {"Users", "User001", "Player 1", "[Preference]\r\nGame=1\r\n\r\n[Users]\r\nUser001=Player 1\r\n"},
      // A new key goes to the end of its section, before the blank line that parts sections.
      {"preference", "Show_Time", "N",
       "[Preference]\r\nGame=1\r\nShow_Time=N\r\n\r\n[Users]\r\nUser001=Player 1\r\n"},
      // An existing key changes where it stands and keeps its spelling.
      {"PREFERENCE", "game", "12",
       "[Preference]\r\nGame=12\r\nShow_Time=N\r\n\r\n[Users]\r\nUser001=Player 1\r\n"},
      {"Users", "User001", "",
       "[Preference]\r\nGame=12\r\nShow_Time=N\r\n\r\n[Users]\r\nUser001=\r\n"},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(ini.WriteString(s.section, s.key, s.value)) << s.key;
    EXPECT_EQ(Bytes(dir.File("w.ini")), s.file) << s.key;
  }
  EXPECT_TRUE(ini.WriteInteger("Parameters", "Run_Exe", -3));
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), -3);
  // Nothing but the file is left in the folder (the temporary file was renamed over it).
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(IniFile, WriteIntoHandEditedFileKeepsEverythingElse) {
  TempFolder dir;
  dir.Write("Cfg.dat", *platform::ReadFileBytes(kHandEdited));
  IniFile ini(dir.File("Cfg.dat"));
  // The value "Bob[Users]" of [preference] is no header: the key lands in the real section.
  ASSERT_TRUE(ini.WriteString("Users", "User003", "Carol"));
  const std::string expected =
      "; edited by hand, LF line ends\r\n[preference]\r\nBackground_Def = Y\r\ngame_name=Spider  \r\n"
      "GAME=0012\r\nCursor=abc\r\nUserDefault=Bob[Users]\r\n  Show_Time=N\r\nSpeed_Move_Card=250\r\n\r\n"
      "[Users]\r\nUser001=Alice\r\nuser001=Shadowed\r\nUser002 = Bob[Users]\r\nUser003=Carol\r\n\r\n"
      "[Parameters]\r\nRun_Exe=7\r\n";
  EXPECT_EQ(Bytes(dir.File("Cfg.dat")), expected);
  // The first of two equal keys is the one changed.
  ASSERT_TRUE(ini.WriteString("users", "USER001", "Ann"));
  EXPECT_EQ(ini.ReadString("Users", "User001", ""), "Ann");
  EXPECT_NE(Bytes(dir.File("Cfg.dat")).find("user001=Shadowed\r\n"), std::string::npos);
}

TEST(IniFile, RefusesWritesThatWouldChangeTheStructure) {
  TempFolder dir;
  dir.Write("s.ini", "[A]\r\nk=1\r\n");
  IniFile ini(dir.File("s.ini"));
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {{"A", "k", "1\r\n[B]"}, {"A", "x=y", "1"}, {"A]", "k", "1"}, {"A", "[B]", "1"},
                        {"", "k", "1"},         {"A", " ", "1"},   {"A\n", "k", "1"}};
  for (const Case& c : cases) EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.key << c.value;
  EXPECT_EQ(Bytes(dir.File("s.ini")), "[A]\r\nk=1\r\n");
}

TEST(IniFile, WindowsStylePathAndNoCache) {
  TempFolder dir;
  dir.Write("Data/Cfg.dat", "[Preference]\r\nGame=3\r\n");
  IniFile ini(dir.path() + "DATA\\cfg.DAT");
  EXPECT_EQ(ini.ReadInteger("Preference", "Game", 0), 3);
  // Changed behind its back: the next read sees the file as it is now.
  dir.Write("Data/Cfg.dat", "[Preference]\r\nGame=4\r\n");
  EXPECT_EQ(ini.ReadInteger("Preference", "Game", 0), 4);
  ASSERT_TRUE(ini.WriteString("Preference", "Game", "5"));
  EXPECT_EQ(Bytes(dir.File("Data/Cfg.dat")), "[Preference]\r\nGame=5\r\n");
  // One folder and one file: nothing was created under the other spelling.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::recursive_directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

// Names given with blanks around them are the names without: they match on reading, and a
// write changes the one line rather than adding another copy.
TEST(IniFile, NamesAreTrimmedOnReadingAndWriting) {
  TempFolder dir;
  IniFile ini(dir.File("t.ini"));
  ASSERT_TRUE(ini.WriteString(" Preference ", " Game ", "1"));
  EXPECT_EQ(ini.ReadString(" Preference ", " Game ", ""), "1");
  EXPECT_EQ(ini.ReadString("Preference", "Game", ""), "1");
  ASSERT_TRUE(ini.WriteString(" Preference", "Game ", "2"));
  EXPECT_EQ(Bytes(dir.File("t.ini")), "[Preference]\r\nGame=2\r\n");
}

// A byte-order mark before the first header and CR-only line ends: every section is read, and
// a write changes the file's own lines instead of adding a second copy of a section.
TEST(IniFile, ByteOrderMarkAndCarriageReturnLineEnds) {
  TempFolder dir;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"mark", "\xEF\xBB\xBF[Preference]\r\nGame=3\r\n\r\n[Users]\r\nUser001=Ann\r\n"},
      {"CR", "[Preference]\rGame=3\r\r[Users]\rUser001=Ann\r"},
      {"mark and CR", "\xEF\xBB\xBF[Preference]\rGame=3\r\r[Users]\rUser001=Ann\r"},
  };
  for (const Case& c : cases) {
    dir.Write("b.ini", c.bytes);
    IniFile ini(dir.File("b.ini"));
    EXPECT_EQ(ini.ReadInteger("Preference", "Game", 0), 3) << c.what;
    EXPECT_EQ(ini.ReadString("Users", "User001", ""), "Ann") << c.what;
    ASSERT_TRUE(ini.WriteString("Preference", "Game", "4")) << c.what;
    EXPECT_EQ(Bytes(dir.File("b.ini")), "[Preference]\r\nGame=4\r\n\r\n[Users]\r\nUser001=Ann\r\n") << c.what;
  }
}

TEST(IniFile, WriteFailsInAMissingFolder) {
  TempFolder dir;
  IniFile ini(dir.File("nowhere/Cfg.dat"));
  EXPECT_FALSE(ini.WriteString("Preference", "Game", "1"));
  EXPECT_FALSE(platform::FolderExists(dir.File("nowhere")));
}

}  // namespace
