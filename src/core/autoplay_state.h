#pragma once
// The Autoplay command as the engine keeps it; the main window shows it (checked and enabled).
#include <optional>

struct AutoplayCommandState {
  bool checked = false;
  // The enabled state last given to the command; none before the first (the command starts
  // enabled).
  std::optional<bool> enabled;
};
