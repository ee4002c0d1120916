#pragma once
// The card size the geometry works with: CardWidth and CardHeight of the table pictures and the
// CardSizeLetter setting.
#include "core/run_state.h"

struct CardMetrics {
  int width = 71;
  int height = 96;
  char letter = 'B';  // S, B, M or L
};

inline CardMetrics CardMetricsOf(const RunState& rs) {
  const std::string letter = ReadSetting(rs.settings, sb::CardSizeLetter);
  return {rs.pictures.CardWidth, rs.pictures.CardHeight, letter.empty() ? ' ' : letter[0]};
}
