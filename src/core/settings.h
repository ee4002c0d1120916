#pragma once
// The settings buffer and the settings file.
//
// The buffer is three text blocks A, B and C of 250 characters, and a field is addressed by a
// position and a length: positions 1-249 are block A at index p, 251-499 block B at p - 250,
// 501-999 block C at p - 500 (indexes count from 1). 250, 500 and 1000 on address nothing.
// Every field is text: switches "Y" / "N", numbers as decimal text.
//
// The settings file is the ini file ProgramFolder + SettingsFileName ("DATA\Cfg.dat"), opened
// and closed inside every operation.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ini_file.h"

class TMainGame;

constexpr int kSettingsBlockLength = 250;

struct SettingField {
  int pos;
  int len;
};

// Every field of the buffer.
namespace sb {
constexpr SettingField SettingsFileName{1, 20};
constexpr SettingField DeckBackNumber{21, 3};
constexpr SettingField CardSetNumber{24, 3};
constexpr SettingField BackgroundDefault{27, 1};
constexpr SettingField BackgroundColor{28, 15};
constexpr SettingField BackgroundPicture{43, 4};
constexpr SettingField BackgroundFixedColor{47, 15};
constexpr SettingField GameNumber{62, 4};
constexpr SettingField ShowTime{66, 1};
constexpr SettingField CardsAnimate{67, 1};
constexpr SettingField LanguageBase{68, 6};
constexpr SettingField CardMoveDelay{74, 2};
constexpr SettingField ShowStatusBar{76, 1};
constexpr SettingField CurrentPlayer{77, 30};
constexpr SettingField ScoringSystem{120, 2};
constexpr SettingField CurrentScore{122, 6};
constexpr SettingField CardSizeLetter{128, 1};
constexpr SettingField SavedCardSetNumber{129, 3};
constexpr SettingField FadeBackground{135, 1};
constexpr SettingField ShowScore{136, 1};
constexpr SettingField SoundsEnabled{141, 1};
constexpr SettingField SoundsAbout{142, 1};
constexpr SettingField SoundsAutoplay{143, 1};
constexpr SettingField SoundsGameWon{144, 1};
constexpr SettingField SoundsShuffle{149, 1};
constexpr SettingField RandomBackground{152, 1};
constexpr SettingField DealNumber{153, 15};
constexpr SettingField TableCursor{172, 2};
constexpr SettingField SoundsPairing{175, 1};
constexpr SettingField SoundsStock{176, 1};
constexpr SettingField SoundsTableau{177, 1};
constexpr SettingField CardsShadowed{178, 1};
constexpr SettingField UntidyPiles{179, 1};
constexpr SettingField SoundsFaceUp{180, 1};
constexpr SettingField SoundsCardDown{181, 1};
constexpr SettingField SoundsCardUp{182, 1};
constexpr SettingField SoundsRedeal{183, 1};
constexpr SettingField SoundsFoundation{184, 1};
constexpr SettingField QuitGameConfirm{185, 1};
constexpr SettingField RandomCard{187, 1};
constexpr SettingField RandomDeck{188, 1};
constexpr SettingField GameName{189, 50};
constexpr SettingField AutomaticFaceUp{239, 1};
constexpr SettingField SavedCardSizeLetter{240, 1};
constexpr SettingField DealAnimation{241, 1};
constexpr SettingField RedealAnimation{242, 1};
constexpr SettingField ShowToolTips{244, 1};
constexpr SettingField CustomBackgroundInUse{246, 1};
constexpr SettingField RightClickToFoundations{247, 1};
constexpr SettingField RightClickToTableaus{248, 1};
constexpr SettingField DoubleClickToFoundations{249, 1};
constexpr SettingField DoubleClickToTableaus{251, 1};
constexpr SettingField SoundsRedealWithoutAnimation{252, 1};
constexpr SettingField ShowPartialHiddenCard{255, 1};
constexpr SettingField CustomDeckInUse{256, 1};
constexpr SettingField CustomCardSetInUse{257, 1};
constexpr SettingField ProgramFolder{501, 200};
}  // namespace sb

// The settings file's sections.
namespace ini {
inline constexpr const char* Preference = "Preference";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* Users = "Users";
inline constexpr const char* Autoplay = "Autoplay";
inline constexpr const char* ShowMessages = "Show_Messages";
inline constexpr const char* Parameters = "Parameters";
}  // namespace ini

struct SettingsBuffer {
  std::array<std::string, 3> blocks{std::string(kSettingsBlockLength, ' '), std::string(kSettingsBlockLength, ' '),
                                    std::string(kSettingsBlockLength, ' ')};
  // The program folder whole, read through ProgramFolder(). Its field (501,200) holds only the
  // first 200 characters of a longer path.
  std::string programFolder;
  // Settings / Random_Game_Type as read at start-up, written back unchanged at shut-down.
  int32_t randomGameType = 2;
};

// Stores the value without its leading blanks, cut or blank-padded to len. Positions that
// address nothing are ignored, and a field is clamped to its block (a block never grows).
void WriteSetting(SettingsBuffer& buffer, int pos, int len, const std::string& value);
// The len characters at pos without trailing blanks; "" for an unwritten field or a position
// that addresses nothing.
std::string ReadSetting(const SettingsBuffer& buffer, int pos, int len);
inline void WriteSetting(SettingsBuffer& buffer, SettingField f, const std::string& value) {
  WriteSetting(buffer, f.pos, f.len, value);
}
inline std::string ReadSetting(const SettingsBuffer& buffer, SettingField f) {
  return ReadSetting(buffer, f.pos, f.len);
}
// The numeric value of a field ("0001", "1" and "-001" alike); def when it is not a number.
int32_t ReadSettingNumber(const SettingsBuffer& buffer, SettingField f, int32_t def);

// With initialise: all blocks blank, then ProgramFolder (with a trailing separator added when
// missing) and SettingsFileName "DATA\Cfg.dat". Without: nothing.
void InitSettings(SettingsBuffer& buffer, bool initialise, const std::string& programFolder);
// At start-up (the executable's folder) and at shut-down.
void OpenSettings(SettingsBuffer& buffer);
void CloseSettings(SettingsBuffer& buffer);

// ProgramFolder in full, with its trailing separator.
const std::string& ProgramFolder(const SettingsBuffer& buffer);
// The settings file, ProgramFolder + SettingsFileName.
platform::IniFile SettingsFile(const SettingsBuffer& buffer);

// Parameters / Run_Exe, 0 when missing.
int GetRunCount(const SettingsBuffer& buffer);

// The start-up copy of the settings file into the buffer and the game object, with its repairs:
// every Preference key of the buffer's fields (defaults as listed in settings.cpp), the in-use
// switches of the custom pictures, TableCursor, ScoringSystem "01", the words
// StatisticsDisabled, FoundationMarkStyle, RandomGameType and AutoplayScope, the first-run
// players when no player is current, and the start count Run_Exe (up to 51).
// The caller applies what the window shows (tool bars, panels, status bar, cursor, Autoplay
// command, card-set check, colour advice) from the buffer and the file afterwards.
// False when a write to the settings file failed (a data folder or file that cannot be
// written): every start would then look like the first, and the start-up tells the user once.
bool CopySettingsToBuffer(SettingsBuffer& buffer, TMainGame& game);

// The shut-down write of Settings / Random_Game_Type: the value as the start-up copy read it
// (RandomGameType holds it only as a 16-bit word). False when the write failed.
bool WriteBackRandomGameType(const SettingsBuffer& buffer);

// The reading part of CopySettingsToBuffer: every value it takes from the file, with defaults and
// repairs, and no write to the file. A file that does not exist gives a fresh installation's
// settings.
void ReadSettingsIntoBuffer(const platform::IniFile& file, SettingsBuffer& buffer, TMainGame& game);

// The system colour of button faces as the settings store it.
constexpr int32_t kButtonFaceColor = -2147483633;
// Run_Exe stops counting here.
constexpr int kRunCountLimit = 51;
