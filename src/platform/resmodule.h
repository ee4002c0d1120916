#pragma once
// Reader of PE32 resource-only modules (the resource library of the program). Only the resource
// directory is parsed; no code of the module is ever run. Every offset, size and count from the
// file is checked against the file, so a damaged or hostile module gives an open error or a
// missing resource, never a read outside the file.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "platform/cursors.h"

namespace platform {

// Windows resource types the program reads.
constexpr int kResTypeCursor = 1;
constexpr int kResTypeBitmap = 2;
constexpr int kResTypeGroupCursor = 12;

// The directory walk reads at most this many entries in all (a real module has a few thousand),
// so directories that overlap one another cannot make the open take quadratic time.
constexpr size_t kMaxDirectoryEntriesRead = size_t(1) << 18;
// Cursor images are at most this wide and high; larger ones are refused from their headers.
constexpr int kMaxCursorSide = 256;

// Handle values of a failed open: like module handles, every failure is below 32.
constexpr intptr_t kModuleFileNotFound = 2;
constexpr intptr_t kModuleBadFormat = 11;
constexpr intptr_t kModuleFirstValid = 32;

class ResourceModule {
 public:
  // Opens a module file. Always yields a module object: a failed one has a handle below 32,
  // an error text and no resources.
  static std::unique_ptr<ResourceModule> Open(const std::string& path);
  // The same from bytes in memory (tests build modules this way).
  static std::unique_ptr<ResourceModule> FromBytes(std::string bytes);
  ~ResourceModule();
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // The module handle value: 32 or more when open, else the failure code (2 missing file,
  // 11 not a resource module).
  intptr_t Handle() const { return handle_; }
  bool IsOpen() const { return handle_ >= kModuleFirstValid; }
  const std::string& Error() const { return error_; }

  // The raw bytes of a resource; names are compared without regard to case. The type is a
  // numeric type or a type name ("WAVE"). nullopt when the module lacks it.
  std::optional<std::string> Find(int type, const std::string& name) const;
  std::optional<std::string> Find(const std::string& typeName, const std::string& name) const;

  // A bitmap resource decoded to RGB32; a null image when missing or undecodable.
  QImage LoadBitmap(const std::string& name) const;
  // The images of a group cursor, in the group's order; empty when missing or undecodable.
  // At most kMaxCursorGroupImages are decoded.
  std::vector<CursorImage> LoadCursorGroup(const std::string& name) const;
  // The image of a group cursor whose size the group states closest to 32 x 32; only that image
  // is decoded (the next closest when it cannot be). nullopt when there is none.
  std::optional<CursorImage> LoadCursor(const std::string& name) const;
  // The RIFF WAVE bytes of a resource of the type "WAVE".
  std::optional<std::string> LoadWave(const std::string& name) const;

  // Names of the resources of a type (upper case), for diagnostics and tests.
  std::vector<std::string> Names(int type) const;
  // Directory entries the open read, for diagnostics and tests.
  size_t DirectoryEntriesRead() const { return entriesRead_; }

  static constexpr size_t kMaxCursorGroupImages = 64;

 private:
  ResourceModule() = default;
  void Fail(intptr_t code, std::string error);
  void Opened();  // parses bytes_; a failure leaves no resources
  bool Parse();
  void ParseTypes();

  // A type or a name of the directory: a number, or a text folded to upper case.
  struct Key {
    bool isId = false;
    uint16_t id = 0;
    std::string name;
    auto operator<=>(const Key&) const = default;
  };
  struct Span {
    size_t offset = 0;
    size_t size = 0;
  };
  std::optional<std::string> FindKey(const Key& type, const Key& name) const;
  std::optional<CursorImage> DecodeCursorImage(uint16_t id) const;

  std::string owned_;        // the bytes of a module made in memory
  void* map_ = nullptr;      // or the file mapped read-only
  size_t mapSize_ = 0;
  std::string_view bytes_;  // the module's bytes, from either
  intptr_t handle_ = 0;
  std::string error_;
  size_t resourceBase_ = 0;  // file offset of the resource directory
  size_t resourceSize_ = 0;
  uint32_t resourceRva_ = 0;
  struct Section {
    uint32_t rva, virtualSize, rawOffset, rawSize;
  };
  std::vector<Section> sections_;
  std::map<Key, std::map<Key, Span>> resources_;
  size_t entriesRead_ = 0;
};

// Decodes a device-independent bitmap without its file header (a bitmap resource) by putting a
// file header in front; a null image when the data is not a valid bitmap.
QImage DecodeDib(const std::string& dib);

}  // namespace platform
