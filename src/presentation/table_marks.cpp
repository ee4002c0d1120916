#include "presentation/table_marks.h"

#include <algorithm>
#include <array>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/piles.h"
#include "core/resources.h"
#include "core/settings.h"
#include "platform/ini_file.h"
#include "platform/pictures.h"
#include "platform/screen.h"
#include "presentation/card_drawing.h"
#include "presentation/hit_test.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;
using platform::TColor;

namespace {

constexpr std::array<TColor, 15> kHighlightColors = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xDCB9FF,
                                                     0x4646FF, 0x80FFFF, 0xA00000, 0x808000, 0x408000,
                                                     0xFF80FF, 0x400080, 0x008080, 0x000080, 0xC0C0C0};

platform::BrushStyle BrushOfStyle(int style, platform::BrushStyle current) {
  switch (style) {
    case 2: return platform::BrushStyle::Solid;
    case 3: return platform::BrushStyle::BDiagonal;
    case 4: return platform::BrushStyle::Cross;
    case 5: return platform::BrushStyle::DiagCross;
    default: return current;
  }
}

// Runs a drawing on the screen and on BackBuffer, y shifted by the scroll position on the latter.
template <typename F>
void OnBoth(DrawContext& dc, F draw) {
  Canvas screen = dc.Screen();
  Canvas back = dc.Back();
  draw(screen, 0);
  draw(back, dc.Scroll());
}

void CentredText(Canvas& c, int x, int y, int w, int h, const std::string& text) {
  c.TextOut(x + (w - c.TextWidth(text)) / 2, y + (h - c.TextHeight(text)) / 2, text);
}

}  // namespace

std::string BackgroundBitmap(int number) { return "B" + IntToZeroPadded(number, 3); }

TColor HighlightColorByIndex(int index) {
  return index >= 0 && index < int(kHighlightColors.size()) ? kHighlightColors[size_t(index)] : 0;
}

void DrawHighlightMark(DrawContext& dc, int x, int y, int w, int h, Canvas& canvas, int style, int colorIndex,
                       bool full) {
  if (style == 0) return;
  y = dc.BackY(canvas, y);
  const platform::Pen savedPen = canvas.pen;
  const platform::Brush savedBrush = canvas.brush;
  if (!full) {
    x += 1;
    y += 1;
    w -= 1;
    h -= 1;
  }
  const TColor color = HighlightColorByIndex(colorIndex);
  canvas.brush.style = BrushOfStyle(style, canvas.brush.style);
  if (style == 1) {
    // Lines 45 degrees down-right from every even row of the left edge and every even column
    // of the top edge, on a white (transparent) bitmap.
    QImage hatch = platform::NewBitmap(w - 1, h - 1);
    Canvas hc(hatch);
    hc.pen = {color, platform::PenStyle::Solid, 1};
    const int H = hatch.height();
    for (int i = 0; i < H; i += 2) {
      hc.MoveTo(0, i);
      hc.LineTo(H, i + H);
    }
    for (int i = 0; i < hatch.width(); i += 2) {
      hc.MoveTo(i, 0);
      hc.LineTo(i + H, H);
    }
    if (!full) PaintCardCorners(dc, hc, {0, 0, dc.CW(), dc.CH()}, platform::kWhite, 59);
    canvas.DrawTransparent(x, y, hatch, platform::kWhite);
  } else if (style >= 2 && style <= 5) {
    canvas.pen = {color, platform::PenStyle::Clear, 1};
    canvas.brush.color = color;
    canvas.Rectangle(x, y, x + w, y + h);
  }
  canvas.pen = savedPen;
  canvas.brush = savedBrush;
}

void MarkCompletedFoundations(DrawContext& dc, int index) {
  RunState& rs = dc.rs;
  const platform::IniFile ini = SettingsFile(rs.settings);
  const int style = ini.ReadInteger(ini::Preference, "HighLights_Foundations_Mark", 0);
  const int color = ini.ReadInteger(ini::Preference, "HighLights_Foundations_Color", 0);
  const int count = ActiveFoundationCount(rs.gameParams);
  const int first = index == -1 ? 0 : index, last = index == -1 ? count - 1 : index;
  const TableView v = dc.View();
  for (int a = std::max(first, 0); a <= last && a < kFoundationPileCount; ++a) {
    const int cards = int(rs.piles.foundationPiles[size_t(a)].size() / 3);
    const int full = dc.Param(gp::FoundationFullCounts(a + 1));
    if (!(cards == full || (full == -1 && cards == dc.Param(gp::FoundationMaxCards)))) continue;
    const std::string name = PileName("Dest", a + 1);
    const int x = PileCardLeft(v, name, a, 0, false), y = PileCardTop(v, name, 0, false);
    Canvas back = dc.Back();
    Canvas screen = dc.Screen();
    DrawHighlightMark(dc, x, y, dc.CW(), dc.CH(), back, style, color, false);
    DrawHighlightMark(dc, x, y, dc.CW(), dc.CH(), screen, style, color, false);
    InvalidateAndUpdate(dc.window, CardRectAt(dc, x, y));
  }
}

void InvertCardHighlight(DrawContext& dc, Canvas& canvas, bool screen, const Rect& r) {
  Canvas back = dc.Back();
  if (screen)
    canvas.InvertRect(r);
  else
    back.InvertRect(dc.BackRect(r));
  Canvas bg = dc.Background();
  CopyAllCorners(dc, bg, r, back, r);
  CopyAllCorners(dc, bg, r, canvas, r);
}

void RedrawSelectedCards(DrawContext& dc, Canvas& canvas, bool screen) {
  const int special = dc.Param(gp::SpecialRule);
  if (!(special == 3 || special == 4 || special == 33 || dc.Param(gp::SelectionGame) != 0)) return;
  const std::string selection = dc.rs.piles.foundationPiles[0];
  const TableView v = dc.View();
  std::vector<Rect> rects;
  for (size_t k = 0; k < selection.size() / 3; ++k) {
    const int card = CellValue(selection, k);
    if (card <= 0) continue;
    Rect r;
    GetCardRect(v, card, r);
    DrawCardFace(dc, card, r.left, r.top, kPileKindTableau, -1, canvas, false);
    rects.push_back(r);
  }
  RefreshMainWindow(dc);
  for (const Rect& r : rects) InvertCardHighlight(dc, canvas, screen, CardRectAt(dc, r.left, r.top));
}

void CopyBackgroundToCanvas(DrawContext& dc, Canvas& canvas) {
  const platform::ScreenInfo s = platform::GetScreen();
  const int w = std::max(s.width, canvas.Width()), h = std::max(s.height, canvas.Height());
  canvas.CopyFrom(dc.pics.TableBackground, {0, 0, w, h}, {0, 0});
}

namespace {

// TableBackground laid onto the canvas. On BackBuffer, when it holds the background with a few
// areas drawn over it, only those areas are copied back.
void LayCachedBackground(DrawContext& dc, Canvas& canvas, const Rect& area) {
  TablePictures& pics = dc.pics;
  if (!dc.IsBackBuffer(canvas)) {
    canvas.CopyFrom(pics.TableBackground, area, {0, 0});
    return;
  }
  Canvas back(pics.BackBuffer);  // not recorded: what it restores is the background
  if (pics.BackBufferOverBackground && !pics.BackBufferDrawn.Everything()) {
    for (const Rect& r : pics.BackBufferDrawn.Rects()) back.CopyFrom(pics.TableBackground, r, {r.left, r.top});
  } else {
    back.CopyFrom(pics.TableBackground, area, {0, 0});
  }
  pics.BackBufferDrawn.Clear();
  pics.BackBufferOverBackground = true;
}

}  // namespace

void PaintBackgroundKind(DrawContext& dc, Canvas& canvas, int kind, TColor color, TColor fixedColor, bool preview,
                         const std::string& file) {
  RunState& rs = dc.rs;
  TablePictures& pics = dc.pics;
  const int w = pics.BackBuffer.width() + 1, h = pics.BackBuffer.height() + 1;
  const Rect area{0, 0, w, h};
  const bool manyColours = ScreenColorCount() > 256;
  // A fixed colour makes any kind but the default a colour.
  const bool colour = kind != kBackgroundDefault && (kind == kBackgroundColour || fixedColor != 0);
  const bool fade = ReadSetting(rs.settings, sb::FadeBackground) == "Y";
  const bool fromFile = kind == kBackgroundFile && !colour;
  std::string name, path;
  if (fromFile) {
    name = file.empty() ? SettingsFile(rs.settings).ReadString(ini::Preference, "Customized_Background", "") : file;
    const bool hasFolder = name.find_first_of("/\\") != std::string::npos;
    path = hasFolder ? name : ProgramFolder(rs.settings) + name + ".bmp";
  }
  // The state a painting leaves on the canvas, also when the picture is copied instead.
  auto finish = [&](Canvas& c) {
    c.pen.style = platform::PenStyle::Solid;
    c.brush.style = platform::BrushStyle::Solid;
    if (kind == kBackgroundDefault)
      c.brush.color = manyColours ? platform::RGBColor(0, 0x60, 0) : platform::RGBColor(0, 0x80, 0);
    else if (colour)
      c.brush.color = fixedColor > 0 ? fixedColor : color;
  };
  auto showDrawn = [&] {
    if (platform::WindowSurface* s = dc.window.Surface(); s && &canvas.Image() == &s->Image()) s->Drawn(area);
  };
  // Everything the picture depends on. Only the plain and colour kinds are kept: they cover the
  // whole area, where a picture may leave parts of the canvas as they were. A preview is never
  // kept, and neither is a picture for a canvas larger than TableBackground (before the buffers
  // are sized).
  const bool keep = !preview && (kind == kBackgroundDefault || colour) && !pics.TableBackground.isNull() &&
                    pics.TableBackground.size() == pics.BackBuffer.size() &&
                    canvas.Width() <= pics.TableBackground.width() && canvas.Height() <= pics.TableBackground.height();
  std::string key;
  if (keep)
    key = std::to_string(kind) + "|" + std::to_string(color) + "|" + std::to_string(fixedColor) + "|" +
          (manyColours ? "many" : "few") + "|" + (fade ? "fade" : "flat") + "|" + std::to_string(w) + "x" +
          std::to_string(h);
  if (!key.empty() && key == pics.TableBackgroundKey) {
    if (&canvas.Image() != &pics.TableBackground) LayCachedBackground(dc, canvas, area);
    finish(canvas);
    showDrawn();
    return;
  }
  QImage picture;
  if (fromFile) {
    // A file that is there but cannot be used (unreadable, damaged, too large) is refused with
    // its reason, and dropped as a missing one is.
    const bool found = PictureFileExists(path);
    platform::PictureResult loaded;
    if (found) loaded = IsJpegName(path) ? platform::LoadJpegPicture(path) : platform::LoadBmpPicture(path);
    picture = loaded.image;
    if (!loaded.ok()) {
      ShowInfoMessage(found ? "The Customized background image cannot be used: " + name + "\r(" + loaded.error + ")"
                            : "Customized background image not found: " + name);
      WriteSetting(rs.settings, sb::CustomBackgroundInUse, "N");
      WriteSetting(rs.settings, sb::BackgroundDefault, "Y");
      platform::IniFile ini = SettingsFile(rs.settings);
      ini.WriteString(ini::Preference, "Customized_Background", "");
      ini.WriteString(ini::Preference, "Background_Def", "Y");
      PaintTableBackground(dc, canvas);
      return;
    }
  }
  auto paint = [&](Canvas& c) {
    c.pen.style = platform::PenStyle::Clear;
    c.brush.style = platform::BrushStyle::Solid;
    if (kind == kBackgroundDefault) {
      c.brush.color = manyColours ? platform::RGBColor(0, 0x60, 0) : platform::RGBColor(0, 0x80, 0);
      c.Rectangle(area);
    } else if (colour) {
      const TColor fill = fixedColor > 0 ? fixedColor : color;
      c.brush.color = fill;
      c.Rectangle(area);
      if (fade && manyColours) FillVerticalGradient(c, area, fill, platform::kBlack);
    } else if (kind == kBackgroundFile) {
      TileImage(rs.settings, rs.state, c, w, h, picture, false, "");
    } else {
      // Picture numbers start at 3: 1 and 2 are the colour and file kinds.
      const std::string res = BackgroundBitmap(kind);
      if (kind > 499)
        DrawResBitmap(rs.state, c, res);
      else
        TileImage(rs.settings, rs.state, c, w, h, QImage(), true, res);
    }
    c.pen.style = platform::PenStyle::Solid;
  };
  if (preview) {
    paint(canvas);
  } else if (keep) {
    // Painted once into TableBackground, then copied where it is wanted.
    Canvas bg = dc.Background();
    paint(bg);
    pics.TableBackgroundKey = key;
    pics.BackBufferOverBackground = false;
    if (&canvas.Image() != &pics.TableBackground) LayCachedBackground(dc, canvas, area);
    finish(canvas);
  } else {
    pics.TableBackgroundKey.clear();
    pics.BackBufferOverBackground = false;
    paint(canvas);
    if (&canvas.Image() != &pics.TableBackground) {
      Canvas bg = dc.Background();
      paint(bg);
    }
  }
  showDrawn();
}

void PaintTableBackground(DrawContext& dc, Canvas& canvas) {
  SettingsBuffer& s = dc.rs.settings;
  if (TrimTrailingSpaces(ReadSetting(s, sb::BackgroundPicture)).empty()) WriteSetting(s, sb::BackgroundPicture, "0");
  if (TrimTrailingSpaces(ReadSetting(s, sb::BackgroundColor)).empty())
    WriteSetting(s, sb::BackgroundColor, std::to_string(kButtonFaceColor));
  if (TrimTrailingSpaces(ReadSetting(s, sb::BackgroundFixedColor)).empty())
    WriteSetting(s, sb::BackgroundFixedColor, "32768");
  const int picture = ReadSettingNumber(s, sb::BackgroundPicture, 0);
  // Only the colour kind is given the colours, so that a fixed colour cannot hide a picture.
  if (ReadSetting(s, sb::BackgroundDefault) == "Y")
    PaintBackgroundKind(dc, canvas, kBackgroundDefault, 0, 0, false, "");
  else if (ReadSetting(s, sb::CustomBackgroundInUse) == "Y")
    PaintBackgroundKind(dc, canvas, kBackgroundFile, 0, 0, false, "");
  else if (picture != 0)
    PaintBackgroundKind(dc, canvas, picture, 0, 0, false, "");
  else
    PaintBackgroundKind(dc, canvas, kBackgroundColour, ReadSettingNumber(s, sb::BackgroundColor, 0),
                        ReadSettingNumber(s, sb::BackgroundFixedColor, 0), false, "");
}

void DrawLabelBox(DrawContext& dc, int left, int top, int right, int bottom) {
  OnBoth(dc, [&](Canvas& c, int dy) {
    const platform::Pen savedPen = c.pen;
    const platform::Brush savedBrush = c.brush;
    c.pen = {platform::kBlack, platform::PenStyle::Clear, 1};
    c.brush = {platform::kWhite, platform::BrushStyle::Solid};
    c.Rectangle(left, top + dy, right, bottom + dy);
    c.pen = {platform::kBlack, platform::PenStyle::Solid, 1};
    c.MoveTo(left + 1, bottom - 1 + dy);
    c.LineTo(right - 1, bottom - 1 + dy);
    c.LineTo(right - 1, top + dy);
    c.pen = savedPen;
    c.brush = savedBrush;
  });
}

void DrawArrowMark(DrawContext& dc, int left, int top, int right) {
  OnBoth(dc, [&](Canvas& c, int dy) {
    const platform::Pen saved = c.pen;
    c.pen = {platform::kWhite, platform::PenStyle::Solid, 3};
    c.MoveTo(left, top + dy);
    c.LineTo(right, top + dy);
    c.MoveTo(right - 2, top - 1 + dy);
    c.LineTo(right - 12, top - 6 + dy);
    c.MoveTo(right - 2, top + dy);
    c.LineTo(right - 12, top + 5 + dy);
    c.pen = saved;
  });
}

void DrawSignBetweenColumns(DrawContext& dc, const std::string& text, int column) {
  if (column < 0 || column >= kTableauPileCount) return;
  const auto& tx = dc.rs.tableau.TableauX;
  const int h = LabelHeight(dc);
  const int x = tx[size_t(column)] + dc.CW() + (tx[1] - tx[0] - dc.CW() - 14) / 2;
  const int y = dc.rs.tableau.TableauY[size_t(column)] + (dc.CH() - h) / 2;
  DrawLabelBox(dc, x, y, x + 14, y + h);
  // Centred by the main window's font, written in the boards' label font.
  QImage none;
  Canvas measure(none);
  measure.font = dc.window.WindowFont();
  const int textX = x + (14 - measure.TextWidth(text)) / 2, textY = y + (h - measure.TextHeight(text)) / 2;
  OnBoth(dc, [&](Canvas& c, int dy) {
    c.font = LabelFont();
    c.brush = {platform::kWhite, platform::BrushStyle::Solid};
    c.TextOut(textX, textY + dy, text);
  });
}

void DrawSumsBoard(DrawContext& dc) {
  const auto& tx = dc.rs.tableau.TableauX;
  const auto& ty = dc.rs.tableau.TableauY;
  const int cw = dc.CW(), ch = dc.CH();
  // The row boxes are plain white rectangles with the centred sum.
  for (int r = 0; r < 4; ++r) {
    const int x = tx[3] + cw + 20, y = ty[size_t(4 * r)] + (ch - 18) / 2;
    const std::string text = "Sum = " + std::to_string(dc.Word(mg::SumTargets.first + r));
    OnBoth(dc, [&](Canvas& c, int dy) {
      c.pen.style = platform::PenStyle::Clear;
      c.brush = {platform::kWhite, platform::BrushStyle::Solid};
      c.font = LabelFont();
      c.Rectangle(x, y + dy, x + 58, y + 18 + dy);
      CentredText(c, x, y + dy, 58, 18, text);
      c.pen.style = platform::PenStyle::Solid;
    });
  }
  for (int column : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}) DrawSignBetweenColumns(dc, "+", column);
  for (int r = 1; r < 4; ++r) {
    const int upper = ty[size_t(4 * (r - 1))], lower = ty[size_t(4 * r)];
    const int top = lower - (lower - upper - ch) / 2;
    DrawLabelBox(dc, tx[0], top, tx[3] + cw, top + 2);
  }
}

bool PatchBackgroundUnderCard(DrawContext& dc, int card) {
  const TableView v = dc.View();
  const int fan = dc.Param(gp::TableauFanType);
  int x = -1, y = -1;
  bool found = false;
  if (fan == 8) {
    found = FindCardInGridLayout(v, 0, card, x, y);
  } else if (fan == 9) {
    for (int c = 0; c < ActiveTableauCount(dc.rs.gameParams) && !found; ++c) found = FindCardInGridLayout(v, c, card, x, y);
  }
  if (!found) return false;
  const int scroll = dc.Word(mg::ScrollOffset);
  Canvas back = dc.Back();
  back.CopyFrom(dc.pics.TableBackground, {x, y + scroll, x + dc.CW(), y + scroll + dc.CH()}, {x, y + scroll});
  return true;
}

platform::Font LabelFont() { return platform::Font{"MS Sans Serif", 8, platform::kBlack, false}; }

int LabelHeight(const DrawContext& dc) { return dc.window.PixelsPerInch() == 96 ? 16 : 17; }
