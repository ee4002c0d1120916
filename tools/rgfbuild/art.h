#pragma once
// The pictures, cursors and sounds of the resource library, each family drawn or rendered by one
// function that adds its resources to the script.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <vector>

#include "resource_script.h"

// Card sizes by letter; "cell" is the suit-sheet cell (L cards sit in the top-left of a B cell).
struct CardSize {
  char letter;
  int width, height;
  int cellWidth, cellHeight;
};
const std::vector<CardSize>& CardSizes();

// Suits in the library's order: hearts, diamonds, clubs, spades.
extern const char kSuitLetters[4];
bool IsRedSuit(int suit);
// A suit symbol filling the unit square (0,0)-(1,1).
QPainterPath SuitPath(int suit);
// The path scaled and moved into a rectangle, keeping the unit square's proportions.
QPainterPath SuitPathIn(int suit, const QRectF& r);

// A transparent ARGB image of that size, for drawing with antialiasing.
QImage Canvas(int w, int h, QColor fill = Qt::transparent);
// Pixels at least half covered are laid over the matte colour, the rest become the key colour,
// so a keyed picture shows no fringe in the key colour.
QImage Keyed(const QImage& argb, QColor key, QColor matte);
// The image laid over one colour (for opaque pictures).
QImage Flatten(const QImage& argb, QColor under);

// The dark one-pixel rim of a card picture. The table repairs the corner group of every card
// (three pixels at each corner, one on the tiny size) from what lies under it; the rim closes
// around it.
const QColor kCardRim(64, 64, 64);
bool InCornerGroup(int x, int y, int w, int h);
void DrawCardRim(QImage& card);

// The part of a deck's card, from its top-left corner, that the deck's own corner index covers,
// as fractions of the card's width and height.
struct DeckIndexArea {
  double width = 0, height = 0;
};

// One card set: its number and the SVG deck it is rendered from.
struct CardSetRecipe {
  QString number;  // "001"
  QString svgFile;
  DeckIndexArea indexArea;
};
// Reads "number path index-width index-height" lines ('#' starts a comment). False with a
// message.
bool ReadCardSetRecipes(const QString& file, std::vector<CardSetRecipe>* out, QString* error);

bool AddCardFaces(ResourceScript& rs, const std::vector<CardSetRecipe>& sets, const CardSetRecipe& jokerDeck,
                  QString* error);
void AddCardBacks(ResourceScript& rs);
void AddPileMarkers(ResourceScript& rs);
void AddStrips(ResourceScript& rs);
void AddSuitSymbols(ResourceScript& rs);
void AddBackgrounds(ResourceScript& rs);
void AddToolbarGlyphs(ResourceScript& rs);
void AddTreeIcons(ResourceScript& rs);
void AddDescriptionIcons(ResourceScript& rs);
void AddCursors(ResourceScript& rs);
void AddSounds(ResourceScript& rs);
// Every "GAMEnnnn.png" of the folder (when it exists) as the preview bitmap of that game.
bool AddGamePreviews(ResourceScript& rs, const QString& folder, QString* error);

