#include "core/resources.h"

#include <QFile>
#include <QFileInfo>

#include "core/helpers.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/resmodule.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"

// ---- Pictures ----

bool LoadResBitmap(const StateRegisters& state, QImage& picture, const std::string& name) {
  const platform::ResourceModule* lib = GetResLibHandle(state);
  picture = lib ? lib->LoadBitmap(name) : QImage();
  return !picture.isNull();
}

void DrawResBitmap(const StateRegisters& state, platform::Canvas& canvas, const std::string& name) {
  QImage picture;
  if (LoadResBitmap(state, picture, name)) canvas.Draw(0, 0, picture);
}

bool IsJpegName(const std::string& name) {
  std::string lower = platform::LowerCase(name);
  return lower.find(".jpg") != std::string::npos || lower.find(".jpe") != std::string::npos;  // ".jpe" covers ".jpeg"
}

void TileImage(const SettingsBuffer& settings, const StateRegisters& state, platform::Canvas& canvas, int width,
               int height, const QImage& picture, bool fromLibrary, const std::string& name) {
  QImage tile;
  if (name.empty()) tile = picture;
  else if (fromLibrary) LoadResBitmap(state, tile, name);
  else if (IsJpegName(name)) LoadJpegFile(tile, name);
  else LoadBmpFile(settings, tile, name);
  const int w = tile.width(), h = tile.height();
  if (w == 0 || h == 0) return;
  // Through the canvas, so that a window's canvas shows the change at once.
  for (int x = 0; x < width; x += w) canvas.Draw(x, 0, tile);
  // The first band, copied down whole; only the canvas's edge cuts it.
  for (int y = h; y < height; y += h) canvas.CopyFrom(canvas.Image(), {0, 0, width, h}, {0, y});
}

bool PictureFileExists(const std::string& path) {
  if (path.empty()) return false;
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(platform::ResolvePath(path)))).isFile();
}

bool CheckImageFile(const std::string& path) {
  if (PictureFileExists(path)) return true;
  platform::GetDialogs().MessageBox(platform::BoxIcon::Error, "Error",
                                    "Cannot find images file:\r" + platform::ResolvePath(path) +
                                        "\rSome program components cannot be shown correctly.\r"
                                        "Copy the file into the directory that above is specified\r"
                                        "or reinstall the program.");
  platform::TerminateProcess(1);  // a failure, so not 0
}

bool LoadBmpFile(const SettingsBuffer& settings, QImage& picture, const std::string& name) {
  bool hasFolder = name.find_first_of("/\\") != std::string::npos;
  std::string path = hasFolder ? name : ProgramFolder(settings) + name + ".bmp";
  CheckImageFile(path);
  platform::PictureResult r = platform::LoadBmpPicture(path);
  picture = r.image;
  return r.ok();
}

bool LoadJpegFile(QImage& picture, const std::string& path) {
  CheckImageFile(path);
  platform::PictureResult r = platform::LoadJpegPicture(path);
  picture = r.image;
  return r.ok();
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 32 || c == '/' || c == '\\' || c == '*' || c == '?' || c == ':') return false;
  return true;
}

// ---- Sounds ----

void PlayWaveResource(const StateRegisters& state, const std::string& name, bool loop) {
  const platform::ResourceModule* lib = GetResLibHandle(state);
  auto wave = lib ? lib->LoadWave(name) : std::nullopt;
  if (wave) platform::GetSound().Play(name, *wave, loop);
  else platform::GetSound().Stop();
}

void PlayEventSound(const SettingsBuffer& settings, const StateRegisters& state, const std::string& name,
                    bool eventSwitch) {
  if (eventSwitch && ReadSetting(settings, sb::SoundsEnabled) == "Y") PlayWaveResource(state, name, false);
}

void PlayEventSoundLoop(const SettingsBuffer& settings, const StateRegisters& state, const std::string& name,
                        bool eventSwitch) {
  if (eventSwitch && ReadSetting(settings, sb::SoundsEnabled) == "Y") PlayWaveResource(state, name, true);
}

void StopSound() { platform::GetSound().Stop(); }

void PlaySplashSound(SettingsBuffer& settings, const StateRegisters& state) {
  platform::IniFile file = SettingsFile(settings);
  WriteSetting(settings, sb::SoundsEnabled, file.ReadString(ini::Preference, "Sounds_Enabled", "Y"));
  PlayEventSound(settings, state, "Splash", file.ReadString(ini::Preference, "Sounds_Splash", "Y") == "Y");
}

// ---- Cursors ----

const std::array<TableCursorEntry, 12> kTableCursorSet = {{
    {"CUR_ARROW1A", 10},
    {"CUR_ARROW2A", 11},
    {"CUR_RIGHT_HAND1A", 12},
    {"CUR_RIGHT_HAND2A", 13},
    {"CUR_LEFT_HAND1A", 14},
    {"CUR_LEFT_HAND2A", 15},
    {"CUR_ARROW1B", 20},
    {"CUR_ARROW2B", 21},
    {"CUR_RIGHT_HAND1B", 22},
    {"CUR_RIGHT_HAND2B", 23},
    {"CUR_LEFT_HAND1B", 24},
    {"CUR_LEFT_HAND2B", 25},
}};

void LoadTableCursors(const StateRegisters& state) {
  std::shared_ptr<platform::ResourceModule> lib = state.ResourceLibrary;
  if (!lib) return;
  // Each cursor is decoded when it is first shown.
  platform::SetCursorSource([lib](int number) -> std::optional<platform::CursorImage> {
    for (const TableCursorEntry& c : kTableCursorSet)
      if (c.number == number) return lib->LoadCursor(c.name);
    return std::nullopt;
  });
}

QCursor TableCursorFor(const SettingsBuffer& settings, bool dragging) {
  int v = ReadSettingNumber(settings, sb::TableCursor, 10);
  if (v == 10) return QCursor(Qt::ArrowCursor);
  return platform::CursorFor(dragging ? v + 10 : v);
}

// ---- Links and fonts ----

bool OpenLink(const std::string& kind, const std::string& target) {
  std::string k = platform::UpperCase(kind);
  std::string address;
  if (k == "EMAIL") {
    address = "mailto:" + target;
  } else if (k == "HTTP") {
    bool hasScheme = target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
    address = hasScheme ? target : "http://" + target;
  } else {
    ShowInfoMessage("Error in parameters");
    return false;
  }
  return ShellOpen(address, "", "", kShowNoActivate) > 32;
}

int ShellOpen(const std::string& file, const std::string& parameters, const std::string&, int) {
  if (!parameters.empty()) return 2;
  return platform::OpenUrl(file);
}

std::string LinkText(const std::string& text) { return platform::PercentEncode(text); }

bool FontInstalled(const std::string& faceName) {
  const std::string wanted = platform::LowerCase(faceName);
  for (const std::string& f : platform::InstalledFontFamilies())
    if (platform::LowerCase(f) == wanted) return true;
  return false;
}
