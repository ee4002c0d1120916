// rgfbuild: writes the pictures, cursors and sounds of the resource library TRV.RGF and the
// resource script that windres compiles; the build links the result into the module.
//
//   rgfbuild <card set recipe> <output folder> [<folder of game previews>]
//
// The recipe names the SVG deck of each card set, with the area its corner index covers, and the
// deck the jokers of sets without one of their own come from. The optional
// preview folder may hold GAMEnnnn.png pictures; each becomes the bitmap of that name.
#include <QGuiApplication>
#include <cstdio>

#include "art.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: rgfbuild <card set recipe> <output folder> [<preview folder>]\n");
    return 2;
  }
  QString error;
  std::vector<CardSetRecipe> recipes;
  if (!ReadCardSetRecipes(QString::fromLocal8Bit(argv[1]), &recipes, &error)) {
    std::fprintf(stderr, "rgfbuild: %s\n", qPrintable(error));
    return 1;
  }
  CardSetRecipe jokerDeck;
  std::vector<CardSetRecipe> sets;
  for (const auto& r : recipes) {
    if (r.number == "JKR")
      jokerDeck = r;
    else
      sets.push_back(r);
  }
  if (sets.empty()) {
    std::fprintf(stderr, "rgfbuild: the recipe names no card set\n");
    return 1;
  }
  if (jokerDeck.svgFile.isEmpty()) jokerDeck = sets.front();

  ResourceScript rs(QString::fromLocal8Bit(argv[2]));
  bool ok = AddCardFaces(rs, sets, jokerDeck, &error);
  if (ok) {
    AddCardBacks(rs);
    AddPileMarkers(rs);
    AddStrips(rs);
    AddSuitSymbols(rs);
    AddBackgrounds(rs);
    AddToolbarGlyphs(rs);
    AddTreeIcons(rs);
    AddDescriptionIcons(rs);
    AddCursors(rs);
    AddSounds(rs);
    if (argc == 4) ok = AddGamePreviews(rs, QString::fromLocal8Bit(argv[3]), &error);
  }
  if (ok) ok = rs.Finish(&error);
  if (!ok) {
    std::fprintf(stderr, "rgfbuild: %s\n", qPrintable(error.isEmpty() ? rs.error() : error));
    return 1;
  }
  std::printf("rgfbuild: %d resources\n", rs.count());
  return 0;
}
