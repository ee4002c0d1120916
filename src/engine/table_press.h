#pragma once
// One press on the table as the play controller hands it on: the button, the Ctrl key, the
// point and what the hit test found there.
#include <string>

#include "platform/geometry.h"

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;

struct TablePress {
  int button = kLeftButton;
  bool ctrl = false;
  int x = 0, y = 0;
  std::string name;  // the pile hit, "" for none
  int card = 0;      // the card hit, 0 for an empty pile
  platform::Rect rect;  // the hit card's rectangle, or the hit pile's
};

// What a special press rule decided.
struct SpecialPressResult {
  bool lift = false;   // the press goes on to lift the card as a single card
  bool moved = false;  // something was dealt or moved
};
