#include "presentation/draw_context.h"

#include "core/settings.h"

TableView DrawContext::View() const {
  std::string letter = ReadSetting(rs.settings, sb::CardSizeLetter);
  return TableView{rs, CardMetrics{pics.CardWidth, pics.CardHeight, letter.empty() ? 'B' : letter[0]}};
}
