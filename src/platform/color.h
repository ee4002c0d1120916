#pragma once
// Colours as the program stores them: a 32-bit value with red in the low byte, green in the
// second and blue in the third. A value with the top bit set names a system colour by its index
// in the low byte (-2147483633 is system colour 15, the button face).
#include <cstdint>

#include <QColor>

namespace platform {

using TColor = int32_t;

constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor kSystemColorFlag = TColor(0x80000000u);
constexpr TColor SystemColor(int index) { return TColor(uint32_t(kSystemColorFlag) | uint32_t(index & 0xFF)); }
constexpr TColor kButtonFace = SystemColor(15);

// The plain colour of a value: system colours become their red, green and blue.
TColor ColorToRGB(TColor c);
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

}  // namespace platform
