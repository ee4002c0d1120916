#pragma once
// The resource library (pictures, cursors and WAVE sounds by name), picture files, the event
// sounds, the table cursors, links handed to the desktop and the installed-font test.
#include <array>
#include <string>

#include <QCursor>
#include <QImage>

#include "core/settings.h"
#include "core/state.h"
#include "platform/canvas.h"

// ---- Pictures ----

// Loads the library's bitmap into the picture; false, with an empty picture, when the library
// does not hold it (or no library is loaded).
bool LoadResBitmap(const StateRegisters& state, QImage& picture, const std::string& name);
// Copies the named library bitmap whole to the canvas at (0,0).
void DrawResBitmap(const StateRegisters& state, platform::Canvas& canvas, const std::string& name);
// Fills (0,0)-(width,height) of the canvas with copies of a picture: the given one when the
// name is empty, else the library bitmap of that name when fromLibrary, else a JPEG file when
// the name contains ".jpg", ".jpe" or ".jpeg" (without regard to case), else a bitmap file. A
// missing file stops the program through CheckImageFile.
void TileImage(const SettingsBuffer& settings, const StateRegisters& state, platform::Canvas& canvas, int width,
               int height, const QImage& picture, bool fromLibrary, const std::string& name);
// True when the name is a JPEG file's by the test above.
bool IsJpegName(const std::string& name);
// A name without a folder part is ProgramFolder + name + ".bmp", any other is used as it is.
// CheckImageFile first; false (picture empty) when the file is no bitmap this program can read.
bool LoadBmpFile(const SettingsBuffer& settings, QImage& picture, const std::string& name);
// CheckImageFile first; false (picture empty) when the file is not a readable JPEG.
bool LoadJpegFile(QImage& picture, const std::string& path);
// True when the path names an existing file (no wild cards).
bool PictureFileExists(const std::string& path);
// True when the file exists; otherwise the "Error" box and the end of the program (exit code 1).
bool CheckImageFile(const std::string& path);

// A name from the settings that is put inside a folder of the program must be a plain file
// name: not empty, no folder separators, no "..", no wild cards or control characters.
bool IsPlainFileName(const std::string& name);

// ---- Sounds ----

// Plays the library's WAVE resource of that name (replacing any sound), once or looping; a
// name the library does not hold stops the current sound.
void PlayWaveResource(const StateRegisters& state, const std::string& name, bool loop);
// When eventSwitch is true and SoundsEnabled is "Y": PlayWaveResource once / looping.
void PlayEventSound(const SettingsBuffer& settings, const StateRegisters& state, const std::string& name,
                    bool eventSwitch);
void PlayEventSoundLoop(const SettingsBuffer& settings, const StateRegisters& state, const std::string& name,
                        bool eventSwitch);
// Stops the current sound, whatever the switches say (a loop started before sounds were
// switched off must end too).
void StopSound();
// At start-up: SoundsEnabled from Preference / Sounds_Enabled (default "Y"), then the sound
// "Splash" when Preference / Sounds_Splash (default "Y") is "Y". Needs the library loaded.
void PlaySplashSound(SettingsBuffer& settings, const StateRegisters& state);

// ---- Cursors ----

struct TableCursorEntry {
  const char* name;
  int number;
};
extern const std::array<TableCursorEntry, 12> kTableCursorSet;
// Puts the twelve cursors into the screen's cursor table, each decoded when it is first shown;
// a missing one leaves its number with the default cursor.
void LoadTableCursors(const StateRegisters& state);
// The cursor of the table (TableCursor v) or of a drag (v + 10); the value 10 is the system's
// arrow in both cases.
QCursor TableCursorFor(const SettingsBuffer& settings, bool dragging);

// ---- Links and fonts ----

// Kind "EMAIL" (any case): "mailto:" + target. "HTTP": the target when it begins "http://" or
// "https://", else "http://" + target. Any other kind: the box "Error in parameters" and
// false. True when the desktop took the link. Only web and mail links are ever opened.
bool OpenLink(const std::string& kind, const std::string& target);
// Opens a web or mail address with the desktop's handler, with the busy cursor shown meanwhile;
// above 32 when the link was handed over. Parameters are refused (links only, never programs);
// the folder and the show mode do not apply to links. Texts of any length are passed whole.
int ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder, int showMode);
constexpr int kShowNoActivate = 4;
// A text put into a link (a mail's subject or body, a search word): percent-encoded, so that
// it cannot change the link's structure ("&cc=", "#", line breaks).
std::string LinkText(const std::string& text);

// True when a font family of that name (compared in lower case) is installed.
bool FontInstalled(const std::string& faceName);
