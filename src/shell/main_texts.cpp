/*
 * Builds the window title from the game name, cut to 50 bytes, and the deal number if it is not
 * empty.
 */
#include "shell/main_texts.h"

namespace {

constexpr const char* kVersionText = "5.6";
constexpr size_t kCaptionNameLength = 50;

}  // namespace

std::string MainCaption(const std::string& gameName, const std::string& dealNumber) {
  std::string caption = std::string("Mirtello ") + kVersionText + "  [" + gameName.substr(0, kCaptionNameLength) + "]";
  if (!dealNumber.empty()) caption += "  [" + dealNumber + "]";
  return caption;
}
