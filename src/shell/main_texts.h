#pragma once
// The main window's caption, with the game and the deal number.
#include <string>

// "Mirtello 5.6  [<game>]", then "  [<deal number>]" when there is one.
std::string MainCaption(const std::string& gameName, const std::string& dealNumber);
