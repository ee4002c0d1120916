#pragma once
// What the program reads of the display. Tests set the values they need.
namespace platform {

struct ScreenInfo {
  int width = 1920;
  int height = 1080;
  int bitsPerPixel = 32;
  int planes = 1;
  int pixelsPerInch = 96;
};

// The primary screen when the GUI runs (or the values a test set), else the defaults above.
ScreenInfo GetScreen();
void SetScreenOverride(const ScreenInfo* info);  // nullptr reads the real screen again

}  // namespace platform
