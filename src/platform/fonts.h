#pragma once
// The font families installed for the screen.
#include <string>
#include <vector>

namespace platform {

// Family names in Latin-1; names that Latin-1 cannot hold are left out.
std::vector<std::string> InstalledFontFamilies();

}  // namespace platform
