#include "core/settings.h"

#include <algorithm>

#include "core/game_object.h"
#include "core/helpers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

constexpr const char* kSettingsFileName = "DATA\\Cfg.dat";

// Where a field starts: its block (0 A, 1 B, 2 C) and the 1-based index inside it; block -1
// for a position that addresses nothing, including 751-999, which lie past block C's end.
struct Place {
  int block = -1;
  int index = 0;
};

Place PlaceOf(int pos) {
  Place at;
  if (pos >= 1 && pos <= 249) at.block = 0;
  else if (pos >= 251 && pos <= 499) at.block = 1;
  else if (pos >= 501 && pos <= 999) at.block = 2;
  at.index = pos - 250 * at.block;
  if (at.block < 0 || at.index > kSettingsBlockLength) at.block = -1;
  return at;
}

}  // namespace

void WriteSetting(SettingsBuffer& buffer, int pos, int len, const std::string& value) {
  const Place at = PlaceOf(pos);
  if (at.block < 0 || len <= 0) return;
  const int room = kSettingsBlockLength - at.index + 1;
  const std::string text = PadRightTo(TrimLeadingSpaces(value), std::min(len, room));
  buffer.blocks[size_t(at.block)].replace(size_t(at.index - 1), text.size(), text);
}

std::string ReadSetting(const SettingsBuffer& buffer, int pos, int len) {
  const Place at = PlaceOf(pos);
  if (at.block < 0 || len <= 0) return "";
  return TrimTrailingSpaces(buffer.blocks[size_t(at.block)].substr(size_t(at.index - 1), size_t(len)));
}

int32_t ReadSettingNumber(const SettingsBuffer& buffer, SettingField f, int32_t def) {
  return platform::ParseInt32(TrimLeadingSpaces(ReadSetting(buffer, f))).value_or(def);
}

void InitSettings(SettingsBuffer& buffer, bool initialise, const std::string& programFolder) {
  if (!initialise) return;
  for (std::string& block : buffer.blocks) block.assign(size_t(kSettingsBlockLength), ' ');
  std::string folder = programFolder;
  if (folder.empty()) folder = "./";
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  buffer.programFolder = folder;
  WriteSetting(buffer, sb::ProgramFolder, folder);  // the field keeps what fits of it
  WriteSetting(buffer, sb::SettingsFileName, kSettingsFileName);
}

void OpenSettings(SettingsBuffer& buffer) { InitSettings(buffer, true, platform::ExecutableFolder()); }
void CloseSettings(SettingsBuffer& buffer) { InitSettings(buffer, false, ""); }

const std::string& ProgramFolder(const SettingsBuffer& buffer) { return buffer.programFolder; }

platform::IniFile SettingsFile(const SettingsBuffer& buffer) {
  return platform::IniFile(ProgramFolder(buffer) + ReadSetting(buffer, sb::SettingsFileName));
}

int GetRunCount(const SettingsBuffer& buffer) {
  return SettingsFile(buffer).ReadInteger(ini::Parameters, "Run_Exe", 0);
}

namespace {

struct TextKey {
  const char* key;
  SettingField field;
  const char* def;
};

// Preference keys copied as text, in the order of the buffer's fields. Cards_Shadowed follows
// Cards_Animate (its default is what that one stored) and is handled on its own.
constexpr TextKey kTextKeys[] = {
    {"Show_ToolTips", sb::ShowToolTips, "Y"},
    {"Card_Size", sb::CardSizeLetter, "B"},
    {"Background_def", sb::BackgroundDefault, "N"},
    {"Background_bmp", sb::BackgroundPicture, ""},
    {"Show_Time", sb::ShowTime, "Y"},
    {"Cards_Animate", sb::CardsAnimate, "Y"},
    {"StatusBar", sb::ShowStatusBar, "N"},
    {"UserDefault", sb::CurrentPlayer, ""},
    {"Fade_Background", sb::FadeBackground, "Y"},
    {"Show_Score", sb::ShowScore, "Y"},
    {"Random_Background", sb::RandomBackground, "N"},
    {"Piles_TT", sb::UntidyPiles, "N"},
    {"ConfirmQuitGame", sb::QuitGameConfirm, "N"},
    {"Random_Card", sb::RandomCard, "N"},
    {"Random_Deck", sb::RandomDeck, "N"},
    {"Game_name", sb::GameName, "Freecell"},
    {"Automatic_FaceUp", sb::AutomaticFaceUp, "Y"},
    {"Deal_Animation", sb::DealAnimation, "Y"},
    {"Redeal_Animation", sb::RedealAnimation, "Y"},
    {"RightClick_To_Foundations", sb::RightClickToFoundations, "Y"},
    {"RightClick_To_Tableaus", sb::RightClickToTableaus, "Y"},
    {"DoubleClick_To_Foundations", sb::DoubleClickToFoundations, "Y"},
    {"DoubleClick_To_Tableaus", sb::DoubleClickToTableaus, "N"},
    {"Show_Partial_Hidden_Card", sb::ShowPartialHiddenCard, "Y"},
    {"Sounds_Enabled", sb::SoundsEnabled, "Y"},
    {"Sounds_About", sb::SoundsAbout, "Y"},
    {"Sounds_Autoplay", sb::SoundsAutoplay, "Y"},
    {"Sounds_GameWon", sb::SoundsGameWon, "Y"},
    {"Sounds_Shuffle", sb::SoundsShuffle, "Y"},
    {"Sounds_Pairing", sb::SoundsPairing, "Y"},
    {"Sounds_Stock", sb::SoundsStock, "Y"},
    {"Sounds_Tableau", sb::SoundsTableau, "Y"},
    {"Sounds_FaceUp", sb::SoundsFaceUp, "Y"},
    {"Sounds_CardDown", sb::SoundsCardDown, "Y"},
    {"Sounds_CardUp", sb::SoundsCardUp, "Y"},
    {"Sounds_Redeal", sb::SoundsRedeal, "Y"},
    {"Sounds_Foundation", sb::SoundsFoundation, "Y"},
    {"Sounds_Redeal_Without_Animation", sb::SoundsRedealWithoutAnimation, "Y"},
};

// Preference keys holding a number. A number that does not fit its field, or lies outside the
// values the program can use, is never cut (that would store another number): it is clamped
// into the range or replaced by the fallback.
struct NumberKey {
  const char* key;
  SettingField field;
  int32_t def;
  int32_t min, max;
  bool clamp;        // else out of range gives fallback
  int32_t fallback;
  bool zeroPadded;   // written with leading zeros to the field's width
};

constexpr NumberKey kNumberKeys[] = {
    {"Back_Card", sb::DeckBackNumber, 11, 0, 999, false, 11, true},
    {"Background_Col", sb::BackgroundColor, kButtonFaceColor, INT32_MIN, INT32_MAX, false, 0, false},
    {"Background_Fixed_Col", sb::BackgroundFixedColor, 32768, INT32_MIN, INT32_MAX, false, 0, false},
    {"Game", sb::GameNumber, 1, -999, 9999, false, -1, true},  // -1: no game
    {"Language", sb::LanguageBase, 20000, -99999, 999999, false, 20000, false},
    {"Speed_Move_Card", sb::CardMoveDelay, 10, 0, 99, true, 0, false},
    {"Cursor", sb::TableCursor, 10, 10, 15, false, 10, false},  // 10-15: the table cursors
};

void CopyNumber(const platform::IniFile& file, SettingsBuffer& buffer, const NumberKey& k) {
  int32_t v = file.ReadInteger(ini::Preference, k.key, k.def);
  if (v < k.min || v > k.max) v = k.clamp ? std::clamp(v, k.min, k.max) : k.fallback;
  WriteSetting(buffer, k.field, k.zeroPadded ? IntToZeroPadded(v, k.field.len) : std::to_string(v));
}

// No current player: the first player the file lists becomes current; without any, the three
// first-run players are created.
// False when a write failed.
bool EnsureCurrentPlayer(platform::IniFile& file, SettingsBuffer& buffer) {
  if (!ReadSetting(buffer, sb::CurrentPlayer).empty()) return true;
  std::string current;
  for (int n = 1; n <= 20 && current.empty(); ++n)
    current = file.ReadString(ini::Users, "User" + IntToZeroPadded(n, 3), "");
  bool written = true;
  if (current.empty()) {
    current = "Player 1";
    for (int n = 1; n <= 3; ++n)
      written = file.WriteString(ini::Users, "User" + IntToZeroPadded(n, 3), "Player " + std::to_string(n)) && written;
  }
  written = file.WriteString(ini::Preference, "UserDefault", current) && written;
  WriteSetting(buffer, sb::CurrentPlayer, current);
  return written;
}

}  // namespace

void ReadSettingsIntoBuffer(const platform::IniFile& file, SettingsBuffer& buffer, TMainGame& game) {
  for (const TextKey& k : kTextKeys) {
    WriteSetting(buffer, k.field, file.ReadString(ini::Preference, k.key, k.def));
    if (k.field.pos == sb::CardsAnimate.pos)
      WriteSetting(buffer, sb::CardsShadowed,
                   file.ReadString(ini::Preference, "Cards_Shadowed", ReadSetting(buffer, sb::CardsAnimate)));
  }
  for (const NumberKey& k : kNumberKeys) CopyNumber(file, buffer, k);
  // The built-in card set: set 1 needs more than 256 colours.
  const int32_t cardDefault = ScreenColorCount() > 256 ? 1 : 3;
  CopyNumber(file, buffer, {"Card", sb::CardSetNumber, cardDefault, 0, 999, false, cardDefault, true});

  const struct {
    const char* key;
    SettingField field;
  } inUse[] = {{"Customized_Background", sb::CustomBackgroundInUse},
               {"Customized_Deck", sb::CustomDeckInUse},
               {"Customized_Cards_Set", sb::CustomCardSetInUse}};
  for (const auto& k : inUse)
    WriteSetting(buffer, k.field, file.ReadString(ini::Preference, k.key, "").empty() ? "N" : "Y");

  game.SetWord(mg::StatisticsDisabled, file.ReadString(ini::Preference, "Disable_Statistics", "N") == "Y" ? 1 : 0);
  WriteSetting(buffer, sb::ScoringSystem, "01");
  game.SetWord(mg::FoundationMarkStyle, file.ReadInteger(ini::Preference, "HighLights_Foundations_Mark", 0));
  buffer.randomGameType = file.ReadInteger(ini::Settings, "Random_Game_Type", 2);
  game.SetWord(mg::RandomGameType, buffer.randomGameType);

  // Repairs.
  if (ReadSettingNumber(buffer, sb::DeckBackNumber, 0) == 0) WriteSetting(buffer, sb::DeckBackNumber, "001");
  if (ReadSettingNumber(buffer, sb::BackgroundColor, 0) == 0)
    WriteSetting(buffer, sb::BackgroundColor, std::to_string(kButtonFaceColor));
  if (ReadSetting(buffer, sb::BackgroundPicture).empty()) WriteSetting(buffer, sb::BackgroundPicture, "0");

  game.SetWord(mg::AutoplayScope, file.ReadInteger(ini::Preference, "AutoPlay_All_Games", 1));
}

bool CopySettingsToBuffer(SettingsBuffer& buffer, TMainGame& game) {
  platform::IniFile file = SettingsFile(buffer);
  ReadSettingsIntoBuffer(file, buffer, game);
  bool written = EnsureCurrentPlayer(file, buffer);
  int runs = file.ReadInteger(ini::Parameters, "Run_Exe", 0);
  if (runs < kRunCountLimit) written = file.WriteInteger(ini::Parameters, "Run_Exe", runs + 1) && written;
  return written;
}

bool WriteBackRandomGameType(const SettingsBuffer& buffer) {
  return SettingsFile(buffer).WriteInteger(ini::Settings, "Random_Game_Type", buffer.randomGameType);
}
