#pragma once
// A tiny writer of PE32 resource-only modules for tests, with the offsets of its parts so that
// tests can damage them on purpose. It also builds the resource bodies the program reads:
// device-independent bitmaps, cursors and WAVE data.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QImage>

namespace testing_support {

struct PeResource {
  // The type: a number (typeId > 0) or a name ("WAVE").
  int typeId = 0;
  std::string typeName;
  // The name: a text, or a number when nameId > 0.
  std::string name;
  int nameId = 0;
  std::string data;
};

struct PeModule {
  std::string bytes;
  size_t sectionTable = 0;     // file offset of the one section header
  size_t optionalHeader = 0;   // file offset of the optional header
  size_t resourceStart = 0;    // file offset of the resource directory
  uint32_t resourceRva = 0;
  // File offsets, per resource in the order given: its data entry, its name directory entry,
  // its language directory, and its data.
  std::vector<size_t> dataEntry, nameEntry, languageDirectory, data;
  std::vector<size_t> typeEntry;  // per resource: the entry of its type in the root directory
};

PeModule BuildPeModule(const std::vector<PeResource>& resources);

void Put16(std::string& b, size_t at, uint16_t v);
void Put32(std::string& b, size_t at, uint32_t v);

// A bitmap resource body (no file header) of the image, 24 bits per pixel, bottom-up.
std::string MakeDib24(const QImage& image);
// A whole Windows bitmap file of the image (24 bits).
std::string MakeBmpFile(const QImage& image);
// A cursor image body: hot spot, then a 32-bit colour DIB with a 1-bit mask (height doubled).
// Pixels whose alpha is 0 are masked out.
std::string MakeCursorBody(const QImage& image, int hotX, int hotY);
// A group cursor body naming cursor images by id (width and height as stated in the group).
std::string MakeGroupCursor(const std::vector<std::pair<int, QSize>>& images);
// A RIFF WAVE of 8-bit mono PCM at 11025 Hz with the given number of samples.
std::string MakeWave(int samples);

}  // namespace testing_support
