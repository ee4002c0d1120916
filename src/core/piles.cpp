#include "core/piles.h"

#include <algorithm>
#include <charconv>

#include "core/helpers.h"

namespace {

constexpr int kListSizes[4] = {kStockGroupSize, kFoundationPileCount, kTableauPileCount, kReservePileCount};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int ClampedCount(const GameParamsT& params, int index, int most) {
  return std::clamp(int(params[index]), 0, most);
}

template <typename List>
auto Entry(List& list, int index) -> decltype(&list[0]) {
  return (index >= 0 && size_t(index) < list.size()) ? &list[size_t(index)] : nullptr;
}

// Position of the first cell of pile equal to card, or npos.
size_t FindCell(const PileText& pile, int card) {
  for (size_t i = 0; i < CellCount(pile); ++i) {
    const size_t pos = i * 3;
    // CellValue reads anything but digits as 0; only a real "000" may match an empty slot.
    if (CellValue(pile, i) == card && (card != 0 || pile.compare(pos, 3, kEmptySlot) == 0)) return pos;
  }
  return std::string::npos;
}

// The named pile of a prefixed name, when its number lies inside the list.
template <typename List>
auto NumberedEntry(List& list, const std::string& name, size_t prefixLength) -> decltype(&list[0]) {
  const int n = PileNumberInName(name, prefixLength);
  return (n >= 1 && size_t(n) <= list.size()) ? &list[size_t(n - 1)] : nullptr;
}

template <typename Store>
auto NamedPileOf(Store& store, const std::string& name) -> decltype(&store.stockGroup[0]) {
  if (name == "Mazzo") return Entry(store.stockGroup, kStockEntry);
  if (name == "Mazzo_Vis") return Entry(store.stockGroup, kWasteEntry);
  if (StartsWith(name, "Dest")) return NumberedEntry(store.foundationPiles, name, 4);
  if (StartsWith(name, "Fila")) return NumberedEntry(store.tableauPiles, name, 4);
  if (StartsWith(name, "Appogg")) return NumberedEntry(store.reservePiles, name, 6);
  return nullptr;
}

void AppendCell(PileText& pile, int card) { pile += IntToZeroPadded(card, 3); }

bool IsStoredCard(int card) { return card >= 0 && card <= kCardCount; }

}  // namespace

void PileStore::Clear() {
  auto lists = LiveLists();
  for (size_t i = 0; i < 4; ++i) {
    lists[i]->assign(size_t(kListSizes[i]), PileText());
    savedPileLists[i].assign(size_t(kListSizes[i]), PileText());
    undoSnapshots[i].clear();
    redoSnapshots[i].clear();
  }
  moveRecords = MoveRecordStacks{};
}

const PileText& PileAt(const PileList& list, int index) {
  static const PileText kNone;
  return (index >= 0 && size_t(index) < list.size()) ? list[size_t(index)] : kNone;
}

int ActiveFoundationCount(const GameParamsT& p) { return ClampedCount(p, gp::FoundationCount, kFoundationPileCount); }
int ActiveTableauCount(const GameParamsT& p) { return ClampedCount(p, gp::TableauCount, kTableauPileCount); }
int ActiveReserveCount(const GameParamsT& p) { return ClampedCount(p, gp::ReserveCount, kReservePileCount); }

int PileNumberInName(const std::string& name, size_t prefixLength) {
  if (name.size() <= prefixLength) return 0;
  const char* b = name.data() + prefixLength;
  const char* e = b + std::min<size_t>(2, name.size() - prefixLength);
  int n = 0;
  auto [p, ec] = std::from_chars(b, e, n);
  return (ec == std::errc() && p == e && n > 0) ? n : 0;
}

PileText* NamedPile(PileStore& store, const std::string& name) { return NamedPileOf(store, name); }
const PileText* NamedPile(const PileStore& store, const std::string& name) { return NamedPileOf(store, name); }

int PileKindOfName(const std::string& name) {
  if (StartsWith(name, "Fila")) return kPileKindTableau;
  if (StartsWith(name, "Dest")) return kPileKindFoundation;
  if (StartsWith(name, "Appogg")) return kPileKindReserve;
  if (StartsWith(name, "Mazzo_Vis")) return kPileKindWaste;
  if (StartsWith(name, "Mazzo")) return kPileKindStock;
  if (StartsWith(name, "Waste")) return kPileKindDiscard;
  return kPileKindNone;
}

void PushCard(CardTable& table, PileList& list, int index, int card, const std::string& flag) {
  PileText* pile = Entry(list, index);
  if (pile && IsStoredCard(card)) AppendCell(*pile, card);
  if (card != 0 && !flag.empty()) SetCardFaceFlag(table, card, flag);
}

void PushCardOnNamedPile(PileStore& store, CardTable& table, const std::string& name, int card,
                         const std::string& flag) {
  // The stock takes no card by name; a stock is filled through its list.
  PileText* pile = name == "Mazzo" ? nullptr : NamedPile(store, name);
  if (pile && card >= 1 && card <= kCardCount) AppendCell(*pile, card);
  if (!flag.empty()) SetCardFaceFlag(table, card, flag);
}

bool EditCardInPile(PileList& list, int index, int card, int mode) {
  PileText* pile = Entry(list, index);
  if (!pile) return false;
  const size_t pos = FindCell(*pile, card);
  if (pos == std::string::npos) return false;
  switch (mode) {
    case kEditDelete:
      pile->erase(pos, 3);
      break;
    case kEditBlank:
      pile->replace(pos, 3, kEmptySlot);
      break;
    case kEditDeleteAndSlotBelow: {
      pile->erase(pos, 3);
      // The cell now just below the gap; for a deleted bottom card, the new bottom cell.
      const size_t below = pos >= 3 ? pos - 3 : 0;
      if (below + 3 <= pile->size() && pile->compare(below, 3, kEmptySlot) == 0) pile->erase(below, 3);
      break;
    }
    default:
      break;
  }
  return true;
}

int EditCardInPiles(PileStore& store, const GameParamsT& params, int card, int mode) {
  struct Range { PileList* list; int first, count, kind; };
  const Range order[] = {
      {&store.stockGroup, kWasteEntry, 1, kPileKindWaste},
      {&store.tableauPiles, 0, ActiveTableauCount(params), kPileKindTableau},
      {&store.foundationPiles, 0, kFoundationPileCount, kPileKindFoundation},
      {&store.stockGroup, kStockEntry, 1, kPileKindStock},
      {&store.stockGroup, kDiscardEntry, 1, kPileKindDiscard},
      {&store.reservePiles, 0, kReservePileCount, kPileKindReserve},
  };
  for (const Range& r : order)
    for (int i = r.first; i < r.first + r.count; ++i)
      if (EditCardInPile(*r.list, i, card, mode)) return r.kind;
  return kPileKindNotFound;
}

int RemoveCardFromPiles(PileStore& store, const GameParamsT& params, int card) {
  return EditCardInPiles(store, params, card, kEditDelete);
}

int BlankCardInPiles(PileStore& store, const GameParamsT& params, int card) {
  return EditCardInPiles(store, params, card, kEditBlank);
}

int FindCardPile(const PileStore& store, const GameParamsT& params, int card) {
  if (PileHoldsCard(PileAt(store.stockGroup, kStockEntry), card)) return kPileCodeStock;
  if (PileHoldsCard(PileAt(store.stockGroup, kWasteEntry), card)) return kPileCodeWaste;
  for (int n = 1; n <= kFoundationPileCount; ++n)
    if (PileHoldsCard(PileAt(store.foundationPiles, n - 1), card)) return FoundationPileCode(n);
  for (int n = 1; n <= ActiveTableauCount(params); ++n)
    if (PileHoldsCard(PileAt(store.tableauPiles, n - 1), card)) return TableauPileCode(n);
  for (int n = 1; n <= ActiveReserveCount(params); ++n)
    if (PileHoldsCard(PileAt(store.reservePiles, n - 1), card)) return ReservePileCode(n);
  return kPileCodeNone;
}

bool ExtractStackFromPile(PileList& list, int index, int card, bool remove, std::vector<std::string>& out) {
  out.clear();
  PileText* pile = Entry(list, index);
  if (!pile) return false;
  const size_t pos = FindCell(*pile, card);
  if (pos == std::string::npos) return false;
  if (remove) {
    pile->erase(pos);
  } else {
    for (size_t p = pos; p + 3 <= pile->size(); p += 3) out.push_back(pile->substr(p, 3));
  }
  return true;
}

bool ExtractStackFromPiles(PileStore& store, const GameParamsT& params, std::vector<std::string>& out, int card,
                           bool remove) {
  out.clear();
  for (int i = 0; i < ActiveTableauCount(params); ++i)
    if (ExtractStackFromPile(store.tableauPiles, i, card, remove, out)) return true;
  for (int i = 0; i < ActiveReserveCount(params); ++i)
    if (ExtractStackFromPile(store.reservePiles, i, card, remove, out)) return true;
  return false;
}

void GetStackFromCard(const PileStore& store, const GameParamsT& params, std::vector<std::string>& out, int card) {
  // A copy (remove false) leaves the piles as they are.
  ExtractStackFromPiles(const_cast<PileStore&>(store), params, out, card, false);
}

void CutStackFromPile(PileStore& store, const GameParamsT& params, int card) {
  std::vector<std::string> unused;
  ExtractStackFromPiles(store, params, unused, card, true);
}

namespace {
// Entry by entry, so that the live lists keep their fixed counts whatever the source holds.
void CopyEntries(const PileList& from, PileList& to) {
  for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) to[i] = from[i];
}
}  // namespace

void SavePileLists(PileStore& store) {
  auto live = store.LiveLists();
  for (size_t i = 0; i < 4; ++i) store.savedPileLists[i] = *live[i];
}

void RestorePileLists(PileStore& store) {
  auto live = store.LiveLists();
  for (size_t i = 0; i < 4; ++i) CopyEntries(store.savedPileLists[i], *live[i]);
}

int LongestColumn(const PileStore& store, const GameParamsT& params) {
  size_t most = 0;
  for (int i = 0; i < ActiveTableauCount(params); ++i) most = std::max(most, CellCount(PileAt(store.tableauPiles, i)));
  return int(most);
}

int TopCard(const PileText& pile) {
  const size_t n = CellCount(pile);
  return n == 0 ? 0 : CellValue(pile, n - 1);
}

int BottomCard(const PileText& pile) { return CellValue(pile, 0); }

bool PileHoldsCard(const PileText& pile, int card) { return FindCell(pile, card) != std::string::npos; }

int GetPileTopCard(const PileStore& store, const std::string& name) {
  const PileText* pile = NamedPile(store, name);
  return pile ? TopCard(*pile) : 0;
}

bool IsTableauTopCard(const PileStore& store, const GameParamsT& params, int card) {
  for (int i = 0; i < ActiveTableauCount(params); ++i) {
    const PileText& pile = PileAt(store.tableauPiles, i);
    if (!pile.empty() && TopCard(pile) == card) return true;
  }
  return false;
}
