#pragma once
// A main window for the geometry tests: sizes set by the test, invalidations recorded.
#include <optional>
#include <vector>

#include "presentation/window_port.h"

struct FakeTableWindow final : TableWindowPort {
  WindowSize outer{816, 600};
  WindowSize client{808, 561};
  std::optional<int> mainToolBarBottom = 40;
  std::optional<int> secondToolBarBottom;
  int scrollPosition = 0;
  std::optional<platform::Point> cursor;
  std::vector<platform::Rect> invalidated;
  int updates = 0;

  WindowSize OuterSize() const override { return outer; }
  WindowSize ClientSize() const override { return client; }
  std::optional<int> MainToolBarBottom() const override { return mainToolBarBottom; }
  std::optional<int> SecondToolBarBottom() const override { return secondToolBarBottom; }
  int ScrollPosition() const override { return scrollPosition; }
  std::optional<platform::Point> CursorInClient() const override { return cursor; }
  void Invalidate(const platform::Rect& r) override { invalidated.push_back(r); }
  void UpdateNow() override { ++updates; }
};
