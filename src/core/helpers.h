#pragma once
// General helpers: texts, waits, boxes, the gradient, rectangles, folders and coded texts.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

// Texts; positions count from 1.
std::string ReplaceSubstring(const std::string& s, int pos, int count, const std::string& replacement);
std::string RightChars(const std::string& s, int n);
std::string RepeatChar(char c, int n);
std::string SpaceString(int n);
std::string PadRightTo(const std::string& s, int width);
std::string TrimTrailingSpaces(const std::string& s);
std::string TrimLeadingSpaces(const std::string& s);
std::string IntToZeroPadded(int64_t value, int width);
int LargerOf(int a, int b);
int64_t PowerInt(int64_t base, int exponent);

// Waits on the clock of the platform layer.
void WaitProcessingMessages(int64_t ms);
void BusyWait(int64_t ms);
void DrawingBusyWait(int64_t ms);

void ShowInfoMessage(const std::string& text);
void SystemBeep(int kind);

// 256 bands from the top colour (at the top) to the bottom colour.
void FillVerticalGradient(platform::Canvas& canvas, const platform::Rect& rect, platform::TColor top,
                          platform::TColor bottom);
int64_t ScreenColorCount(int bitsPerPixel, int planes);
int64_t ScreenColorCount();  // of the screen

// The card rectangle D against the pile rectangle P; both bounds count as inside.
bool RectsOverlap(const platform::Rect& d, const platform::Rect& p);
int32_t RectsOverlapArea(const platform::Rect& d, const platform::Rect& p);

bool DirExists(const std::string& path);

// Coded texts.
std::string ShiftCharsText(const std::string& text);
std::string AddKeyText(const std::string& text, const std::string& key);
std::string SubtractKeyText(const std::string& text, const std::string& key);
int32_t TextCheckValue(const std::string& text);
// Modes 1 and 2: the three two-character pieces of a 10-character body (places 2, 5, 8 and
// 3, 6, 9, counted from 1); "" for a shorter text. Modes 3 and 4: every second character.
std::string PickInterleavedChars(const std::string& text, int mode);
// The 10-character body that PickInterleavedChars (modes 1 and 2) takes apart: the six
// characters at their places and the four filler characters, in order, in the others. "" for
// another mode or other lengths.
std::string PlaceInterleavedChars(const std::string& six, const std::string& filler, int mode);
