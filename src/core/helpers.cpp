#include "core/helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window_surface.h"

using platform::Rect;
using platform::TColor;

std::string ReplaceSubstring(const std::string& s, int pos, int count, const std::string& r) {
  size_t start = pos < 1 ? 0 : std::min(size_t(pos - 1), s.size());
  size_t end = count < 0 ? start : std::min(s.size(), start + size_t(count));
  return s.substr(0, start) + r + s.substr(end);
}

std::string RightChars(const std::string& s, int n) {
  if (n <= 0) return "";
  if (size_t(n) >= s.size()) return s;
  return s.substr(s.size() - size_t(n));
}

std::string RepeatChar(char c, int n) { return n > 0 ? std::string(size_t(n), c) : std::string(); }
std::string SpaceString(int n) { return RepeatChar(' ', n); }

std::string PadRightTo(const std::string& s, int width) {
  if (width <= 0) return "";
  if (s.size() >= size_t(width)) return s.substr(0, size_t(width));
  return s + SpaceString(width - int(s.size()));
}

std::string TrimTrailingSpaces(const std::string& s) { return platform::TrimBlanks(s, false, true); }
std::string TrimLeadingSpaces(const std::string& s) { return platform::TrimBlanks(s, true, false); }

std::string IntToZeroPadded(int64_t value, int width) {
  if (width <= 0) return "";
  std::string text = std::to_string(value);
  if (text.size() > size_t(width)) return std::string(size_t(width), '*');
  if (value < 0) return "-" + std::string(size_t(width) - text.size(), '0') + text.substr(1);
  return std::string(size_t(width) - text.size(), '0') + text;
}

int LargerOf(int a, int b) { return a > b ? a : b; }

int64_t PowerInt(int64_t base, int exponent) {
  int64_t r = 1;
  for (int i = 0; i < exponent; ++i) r *= base;
  return r;
}

void WaitProcessingMessages(int64_t ms) { platform::GetClock().Wait(ms, true); }
// What was drawn on the window before a busy wait is shown before the wait, since no paint
// event is handled during it.
void BusyWait(int64_t ms) {
  platform::FlushWindowSurface();
  platform::GetClock().Wait(ms, false);
}
void DrawingBusyWait(int64_t ms) { BusyWait(ms); }

void ShowInfoMessage(const std::string& text) {
  platform::GetDialogs().MessageBox(platform::BoxIcon::Information, platform::ProgramTitle(), text);
}

void SystemBeep(int kind) { platform::GetDialogs().Beep(kind); }

void FillVerticalGradient(platform::Canvas& canvas, const Rect& rect, TColor top, TColor bottom) {
  const TColor t = platform::ColorToRGB(top);
  const TColor b = bottom & 0xFFFFFF;
  const int height = rect.bottom - rect.top;
  auto h = [&](int k) { return int(std::lround(double(k) * height / 256.0)); };
  auto channel = [](int bc, int tc, int i) { return int(std::lround(bc + double(tc - bc) * i / 256.0)); };
  for (int i = 0; i < 256; ++i) {
    int y0 = i == 255 ? rect.top : rect.bottom - h(i + 1);
    int y1 = rect.bottom - h(i);
    TColor c = platform::RGBColor(channel(platform::RedOf(b), platform::RedOf(t), i),
                                  channel(platform::GreenOf(b), platform::GreenOf(t), i),
                                  channel(platform::BlueOf(b), platform::BlueOf(t), i));
    canvas.FillRect(Rect{rect.left, y0, rect.right, y1}, c);
  }
}

int64_t ScreenColorCount(int bitsPerPixel, int planes) {
  if (bitsPerPixel > 24) return 999999999;
  return PowerInt(PowerInt(2, bitsPerPixel), planes);
}

int64_t ScreenColorCount() {
  platform::ScreenInfo s = platform::GetScreen();
  return ScreenColorCount(s.bitsPerPixel, s.planes);
}

namespace {
bool Within(int v, int lo, int hi) { return lo <= v && v <= hi; }
bool InRect(int x, int y, const Rect& p) { return Within(x, p.left, p.right) && Within(y, p.top, p.bottom); }

// The first of D.top, D.top + 50, ... (up to D.bottom) within P's vertical span.
bool SampledHeightWithin(const Rect& d, const Rect& p) {
  for (int64_t y = d.top; y <= d.bottom; y += 50)
    if (Within(int(y), p.top, p.bottom)) return true;
  return false;
}
}  // namespace

bool RectsOverlap(const Rect& d, const Rect& p) {
  if (InRect(d.left, d.top, p) || InRect(d.right, d.bottom, p) || InRect(d.right, d.top, p) ||
      InRect(d.left, d.bottom, p))
    return true;
  if (!Within(d.left, p.left, p.right) && !Within(d.right, p.left, p.right)) return false;
  return SampledHeightWithin(d, p);
}

int32_t RectsOverlapArea(const Rect& d, const Rect& p) {
  // Products of 16-bit spans can pass 2^31; they are formed in 64 bits and clamped.
  auto area = [](int64_t w, int64_t h) {
    return int32_t(std::clamp<int64_t>(w * h, INT32_MIN, INT32_MAX));
  };
  if (InRect(d.left, d.top, p)) return area(p.right - d.left, p.bottom - d.top);
  if (InRect(d.right, d.bottom, p)) return area(d.right - p.left, d.bottom - p.top);
  if (InRect(d.right, d.top, p)) return area(d.right - p.left, p.bottom - d.top);
  if (InRect(d.left, d.bottom, p)) return area(p.right - d.left, d.bottom - p.top);
  bool leftIn = Within(d.left, p.left, p.right);
  if (!leftIn && !Within(d.right, p.left, p.right)) return 0;
  if (!SampledHeightWithin(d, p)) return 0;
  return leftIn ? area(p.right - d.left, d.bottom - d.top) : area(d.right - p.left, d.bottom - d.top);
}

bool DirExists(const std::string& path) { return platform::FolderExists(path); }

std::string ShiftCharsText(const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 33 && c <= 79) ch = char(c + 47);
    else if (c >= 80 && c <= 126) ch = char(c - 47);
  }
  return out;
}

std::string AddKeyText(const std::string& text, const std::string& key) {
  if (key.empty()) return text;
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = char((static_cast<unsigned char>(text[i]) + static_cast<unsigned char>(key[i % key.size()])) & 0xFF);
  return out;
}

std::string SubtractKeyText(const std::string& text, const std::string& key) {
  if (key.empty()) return text;
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = char((static_cast<unsigned char>(text[i]) - static_cast<unsigned char>(key[i % key.size()]) + 256) & 0xFF);
  return out;
}

int32_t TextCheckValue(const std::string& text) {
  // A position-weighted polynomial value modulo the prime 2^31 - 1: a changed character or a
  // changed order changes it.
  const uint64_t kMod = 2147483647u;
  uint64_t v = 7;
  for (size_t i = 0; i < text.size(); ++i) {
    uint64_t c = static_cast<unsigned char>(text[i]);
    v = (v * 257 + (c + 1) * (i + 1)) % kMod;
  }
  return int32_t(v);
}

namespace {
// The places (0-based) of the three two-character pieces of modes 1 and 2 in a 10-character
// body; the other four places hold filler.
constexpr size_t kPiecePlaces[2][3] = {{1, 4, 7}, {2, 5, 8}};
}  // namespace

std::string PickInterleavedChars(const std::string& text, int mode) {
  std::string out;
  if (mode == 1 || mode == 2) {
    const auto& places = kPiecePlaces[mode - 1];
    if (text.size() < places[2] + 2) return "";
    for (size_t start : places) out += text.substr(start, 2);
  } else if (mode == 3 || mode == 4) {
    auto at = [&](size_t pos) { return pos < text.size() ? std::string(1, text[pos]) : std::string(); };
    size_t first = mode == 4 ? 1 : 0;
    for (size_t i = 0; i < 12; ++i) out += at(first + 2 * i);
  }
  return out;
}

std::string PlaceInterleavedChars(const std::string& six, const std::string& filler, int mode) {
  if ((mode != 1 && mode != 2) || six.size() != 6 || filler.size() != 4) return "";
  const auto& places = kPiecePlaces[mode - 1];
  std::string body(10, ' ');
  for (size_t i = 0; i < 3; ++i) body.replace(places[i], 2, six.substr(2 * i, 2));
  size_t f = 0;
  for (size_t pos = 0; pos < body.size(); ++pos) {
    bool piece = false;
    for (size_t start : places) piece = piece || pos == start || pos == start + 1;
    if (!piece) body[pos] = filler[f++];
  }
  return body;
}
