#include "presentation/joker_indicator.h"

#include <algorithm>

#include "core/cards.h"
#include "core/piles.h"
#include "core/resources.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;

std::string SuitSymbol(int suit) {
  static const char* const kNames[] = {"SUIT_HEARTS", "SUIT_DIAMONDS", "SUIT_CLUBS", "SUIT_SPADES"};
  return suit >= 0 && suit < 4 ? kNames[suit] : "";
}

std::string JokerLabelText(int rank, int pixelsPerInch) {
  const std::string r = RankText(rank);
  return r + (r.size() == 1 ? " = " : "=") + (pixelsPerInch == 96 ? "Joker" : "J");
}

platform::Font JokerLabelFont() {
  // The room between the text's start (x + 2) and the suit picture (x + 48), less a blank pixel.
  constexpr int kRoom = 45;
  static const platform::Font chosen = [] {
    QImage scratch = platform::NewBitmap(1, 1);
    Canvas c(scratch);
    auto widest = [&] {
      int w = 0;
      for (int rank = 1; rank <= 13; ++rank) w = std::max(w, c.TextWidth(JokerLabelText(rank, 96)));
      return w;
    };
    // The label font first, then narrower faces, then smaller sizes: the first whose widest text fits.
    const std::string faces[] = {LabelFont().name, "DejaVu Sans Condensed", "Liberation Sans Narrow"};
    for (int points : {8, 7, 6})
      for (const std::string& face : faces) {
        c.font = LabelFont();
        c.font.name = face;
        c.font.points = points;
        if (widest() <= kRoom) return c.font;
      }
    return c.font;
  }();
  return chosen;
}

void DrawJokerIndicator(DrawContext& dc, int f, int y, int suit, int state, int rank) {
  if (f < 0 || f >= kFoundationPileCount) return;
  const int x = dc.Word(mg::FoundationBaseX.first + f) + dc.CW() / 2 - 29;
  const int h = LabelHeight(dc);
  Canvas screen = dc.Screen();
  Canvas back = dc.Back();
  if (rank < 1 || rank > 13) {
    const platform::Rect area{x, y, x + kJokerLabelWidth, y + h};
    CopyBackgroundArea(dc, screen, area);
    CopyBackgroundArea(dc, back, area);
    return;
  }
  dc.rs.gameObject.SetWord(mg::JokerIndicatorState, state);
  DrawLabelBox(dc, x, y, x + kJokerLabelWidth, y + h);
  QImage symbol;
  if (const std::string name = SuitSymbol(suit); !name.empty()) LoadResBitmap(dc.rs.state, symbol, name);
  const std::string text = JokerLabelText(rank, dc.window.PixelsPerInch());
  for (auto [c, dy] : {std::pair<Canvas*, int>{&screen, 0}, {&back, dc.Scroll()}}) {
    c->font = JokerLabelFont();
    c->brush = {platform::kWhite, platform::BrushStyle::Solid};
    c->pen.style = platform::PenStyle::Clear;
    c->TextOut(x + 2, y + dy, text);
    c->Draw(x + 48, y + 2 + dy, symbol);
    c->pen.style = platform::PenStyle::Solid;
  }
  RefreshMainWindow(dc);
}

void JokerStandIn(const std::string& text, int p, int& rank, int& suit) {
  suit = CardSuit(CellValue(text, 0));
  rank = 14;
  const size_t k = size_t(std::max(p - 1, 0)) / 3;
  if (k == 0) {
    if (text.size() > 3) {
      const int above = CellValue(text, 1);
      rank = CardRank(above) - 1;
      suit = CardSuit(above);
    }
  } else {
    const int below = CellValue(text, k - 1);
    rank = CardRank(below) + 1;
    if (CardRank(below) == 13) rank = text.size() < 42 ? 1 : 14;
  }
}

void UpdateJokerIndicators(DrawContext& dc) {
  RunState& rs = dc.rs;
  const int count = ActiveFoundationCount(rs.gameParams);
  int i = count, p = 0;  // no joker: past the last foundation, position 0
  for (int f = 0; f < count && p == 0; ++f) {
    const std::string& text = rs.piles.foundationPiles[size_t(f)];
    for (size_t k = 0; k < text.size() / 3; ++k)
      if (IsJoker(CellValue(text, k))) {
        i = f;
        p = int(k) * 3 + 1;
        break;
      }
  }
  const int state = i * 100 + p + 100;
  if (state == rs.gameObject.Word(mg::JokerIndicatorState)) return;
  const int y = rs.gameObject.Word(mg::FoundationBaseY.first) - 20;
  for (int f = 0; f < count; ++f)
    if (f != i) DrawJokerIndicator(dc, f, y, 0, state, 14);
  if (p == 0) return;
  int rank = 14, suit = 0;
  JokerStandIn(rs.piles.foundationPiles[size_t(i)], p, rank, suit);
  int drawnState = state;
  if (rank == 14) {
    rs.gameObject.SetWord(mg::JokerIndicatorState, -1);
    drawnState = -1;
  }
  DrawJokerIndicator(dc, i, y, suit, drawnState, rank);
}
