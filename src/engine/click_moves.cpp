#include "engine/click_moves.h"

#include "engine/drops.h"
#include "engine/end_of_game.h"
#include "engine/pairing_rules.h"
#include "engine/stack_rules.h"
#include "presentation/hit_test.h"

using platform::Rect;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool SettingOn(const RunState& rs, SettingField f) { return ReadSetting(rs.settings, f) == "Y"; }

}  // namespace

bool AutoMoveCard(EngineContext& engine, bool isDoubleClick, bool isRightClick, bool /*thirdFlag*/,
                  bool /*stackRuleFlag*/, bool reservesAllowed, const std::string& name, int card, const Rect& rect) {
  RunState& rs = engine.rs;
  const GameParamsT& p = rs.gameParams;
  if (card < 1 || IsCardFaceDown(rs.cardTable, card)) return false;
  bool eligible = false, single = true;
  if (StartsWith(name, "Dest")) {
    const int n = PileNumberInName(name, 4);
    const int takeBack = p[gp::FoundationTakeBack];
    const PileText& pile = PileAt(rs.piles.foundationPiles, n - 1);
    eligible = TopCard(pile) == card && (takeBack == 1 || (takeBack == 2 && CellCount(pile) > 1));
  } else if (name == "Mazzo_Vis") {
    eligible = TopCard(rs.piles.stockGroup[kWasteEntry]) == card;
  } else if (StartsWith(name, "Fila")) {
    // A covered card always travels with its stack (unless the fan moves cards alone), also when
    // the caller asks for no stack test: alone it would leave from under the cards above it.
    if (p[gp::StackMoveRule] != 0) {
      if (IsTableauTopCard(rs.piles, p, card)) {
        eligible = true;
      } else {
        eligible = CanMoveStackSize(rs, card, false);
        single = p[gp::TableauFanType] == 12;
      }
    }
  } else if (StartsWith(name, "Appogg")) {
    eligible = IsTopOfTableauOrReserve(rs, card) || p[gp::ReserveAccessRule] == -11;
  }
  if (isDoubleClick) SetStateFlag(rs.state, IgnoreNextPressFlag, 1);
  bool moved = false;
  if (eligible) {
    bool foundations, tableau;
    if (p[gp::ClickMovesAlways] == 1) {
      foundations = tableau = true;
    } else if (isDoubleClick) {
      foundations = SettingOn(rs, sb::DoubleClickToFoundations);
      tableau = SettingOn(rs, sb::DoubleClickToTableaus);
    } else if (isRightClick) {
      foundations = SettingOn(rs, sb::RightClickToFoundations);
      tableau = SettingOn(rs, sb::RightClickToTableaus);
    } else {
      foundations = tableau = false;
    }
    if (foundations || tableau)
      moved = MoveCardToBestPile(engine, card, rect, foundations, reservesAllowed, tableau, false, single);
  }
  if (GetStateFlag(rs.state, GameWonFlag)) EndCurrentGame(engine);
  return moved;
}

bool RightClickAutoMove(EngineContext& engine, const std::string& name, int card, const Rect& rect) {
  const RunState& rs = engine.rs;
  if (SettingOn(rs, sb::RightClickToFoundations) || SettingOn(rs, sb::RightClickToTableaus))
    AutoMoveCard(engine, false, true, false, true, true, name, card, rect);
  return false;
}

void DoubleClickAutoMove(EngineContext& engine, bool isDoubleClick, bool stackRuleFlag) {
  RunState& rs = engine.rs;
  // A drag still in progress keeps its card; the double click has nothing to move then.
  if (!GetStateFlag(rs.state, GameRunningFlag) || rs.gameObject.Word(mg::DraggedCard) != 0) return;
  int card = 0;
  Rect rect;
  std::string name;
  HitTestTable(engine.dc.View(), rs.gameObject.Word(mg::PressX), rs.gameObject.Word(mg::PressY), card, rect, name);
  if (name == "Mazzo") {
    SetStateFlag(rs.state, IgnoreNextPressFlag, 0);
    return;
  }
  if (SettingOn(rs, sb::DoubleClickToFoundations) || SettingOn(rs, sb::DoubleClickToTableaus))
    AutoMoveCard(engine, isDoubleClick, false, false, stackRuleFlag, true, name, card, rect);
}
