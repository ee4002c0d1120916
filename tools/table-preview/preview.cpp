#include "preview.h"

#include <QPainter>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/state.h"
#include "engine/deal.h"
#include "platform/resmodule.h"
#include "presentation/card_drawing.h"
#include "presentation/card_images.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

namespace {

class NoScoring final : public DealScoring {
 public:
  void AddToScore(int) override {}
  void ComputeScore() override {}
};

// The shadows are on in a fresh installation; the layout leaves room for them.
constexpr int kShadowOffset = 9;

}  // namespace

PreviewTable::~PreviewTable() {
  // The table's screen stands in for the real one only while the table lives.
  if (rs_) platform::SetScreenOverride(nullptr);
}

bool PreviewTable::Prepare(const PreviewOptions& o, std::string& error) {
  options_ = o;
  if (o.width < 1 || o.height < 1 || o.width > kMaxPreviewSize || o.height > kMaxPreviewSize) {
    error = "the client size must lie between 1 x 1 and " + std::to_string(kMaxPreviewSize) + " x " +
            std::to_string(kMaxPreviewSize);
    return false;
  }
  // A screen just large enough for the window.
  const WindowSize outer = NotionalOuterSize({o.width, o.height});
  screen_ = platform::ScreenInfo{std::max(outer.width, 640), std::max(outer.height, 480), 32, 1, 96};
  platform::SetScreenOverride(&screen_);
  rs_ = std::make_unique<RunState>();
  window_ = std::make_unique<PreviewWindow>(WindowSize{o.width, o.height});
  dc_ = std::make_unique<DrawContext>(*rs_, *window_);
  RunState& rs = *rs_;
  InitSettings(rs.settings, true, o.programFolder);
  LoadGamesCatalog(rs.gamesCatalog, o.programFolder);
  if (FindGameIndex(rs.gamesCatalog, o.game) < 0) {
    error = "game " + std::to_string(o.game) + " is not in " + o.programFolder + "GAMES.DAT";
    return false;
  }
  if (!LoadGameParams(rs.gamesCatalog, o.game, rs.gameParams, rs.ruleRowBackup)) {
    error = "the rules of game " + std::to_string(o.game) + " cannot be read";
    return false;
  }
  const std::string library = o.libraryPath.empty() ? o.programFolder + "TRV.RGF" : o.libraryPath;
  std::shared_ptr<platform::ResourceModule> module = platform::ResourceModule::Open(library);
  if (!module || !module->IsOpen()) {
    error = "the resource library " + library + " cannot be opened";
    return false;
  }
  SetResLibHandle(rs.state, std::move(module));
  // A fresh installation's settings: those of a settings file that does not exist. The built-in
  // card set's default follows the screen's colours, so it is fixed here.
  ReadSettingsIntoBuffer(platform::IniFile(""), rs.settings, rs.gameObject);
  WriteSetting(rs.settings, sb::CardSetNumber, "001");
  WriteSetting(rs.settings, sb::GameNumber, IntToZeroPadded(o.game, 4));
  WriteSetting(rs.settings, sb::DealNumber, o.dealNumber);
  rs.drag.ShadowOffset = kShadowOffset;
  FillCardTable(rs.cardTable);
  // The smaller cards a game's table size class asks for on this screen, as a new game gets them.
  const int sizeClass = rs.gameParams[gp::TableSizeClass];
  if ((sizeClass == 1 && screen_.width < 650) || (sizeClass == 2 && screen_.width < 810)) SetCardSizeLetter(rs, 'M');
  SetupCardSize(rs);
  SetFanOffsets(rs);
  // Every pile absent before the layout places those the game has, as a new game starts.
  TMainGame& g = rs.gameObject;
  for (int e = 0; e < kStockGroupSize; ++e) g.SetStockPileX(e, kNoStockPile), g.SetStockPileY(e, kNoStockPile);
  for (int j = 0; j < kFoundationPileCount; ++j) g.SetFoundationX(j, kNoFoundation), g.SetFoundationY(j, kNoFoundation);
  for (int j = 0; j < kReservePileCount; ++j) g.SetReserveX(j, kNoReserve), g.SetReserveY(j, kNoReserve);
  rs.tableau.Reset();
  LayoutTable(rs, *window_);
  rs.piles.Clear();
  NoScoring scoring;
  if (!DealNewGame(rs, scoring)) {
    error = "game " + std::to_string(o.game) + " deals no cards";
    return false;
  }
  SetStateFlag(rs.state, GameRunningFlag, 1);
  SizeTableBuffers(*dc_);
  window_->Surface()->Resize(o.width, o.height);
  Redraw();
  return true;
}

void PreviewTable::Redraw() {
  platform::Canvas back = dc_->Back();
  PaintTableBackground(*dc_, back);
  DrawTable(*dc_, back, false);
}

QImage PreviewTable::Picture() const {
  return rs_->pictures.BackBuffer.copy(0, 0, options_.width, options_.height).convertToFormat(QImage::Format_RGB32);
}

std::string PreviewTable::PileLines() const {
  const RunState& rs = *rs_;
  const GameParamsT& p = rs.gameParams;
  const TMainGame& g = rs.gameObject;
  std::string out;
  auto line = [&](const std::string& name, const PileText& text) { out += name + " " + text + "\n"; };
  const char* const stockNames[kStockGroupSize] = {"Mazzo", "Mazzo_Vis", "Mazzo_Waste"};
  for (int e = 0; e < kStockGroupSize; ++e) {
    const PileText& text = rs.piles.stockGroup[size_t(e)];
    if (g.GetStockPileX(e) > kNoStockPile || !text.empty()) line(stockNames[e], text);
  }
  auto rows = [&](const char* prefix, const PileList& list, int count) {
    for (int i = 0; i < count; ++i) line(PileName(prefix, i + 1), list[size_t(i)]);
  };
  rows("Dest", rs.piles.foundationPiles, ActiveFoundationCount(p));
  rows("Fila", rs.piles.tableauPiles, ActiveTableauCount(p));
  rows("Appogg", rs.piles.reservePiles, ActiveReserveCount(p));
  return out;
}

QImage ChooserPreview(const QImage& table) {
  QImage small = table.scaled(300, 185, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  small.setPixel(0, 0, qRgb(255, 0, 255));
  return small;
}
