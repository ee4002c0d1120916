#pragma once
// What every fuzz target shares: a headless application object (fonts and images work), message
// boxes that only count, an end of the process that returns to the target instead, and a
// scratch folder for readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Once per process, from LLVMFuzzerInitialize: the application, the quiet dialogs and the
// terminate handler.
void Initialise();

// Thrown where the program would end the process (a missing or damaged data file).
struct Terminated {
  int code;
};

// A fresh folder for this process, with a trailing '/'; removed at exit.
const std::string& ScratchFolder();
// Writes the bytes to a file below the scratch folder (creating its folders) and returns its path.
std::string WriteScratchFile(const std::string& relativePath, const std::string& bytes);

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
