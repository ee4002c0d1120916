// The chooser's game previews: every game drawn whole at the client size they are drawn at, and
// each preview cropped to the piles.
#include <gtest/gtest.h>

#include <QPainter>

#include "core/catalog.h"
#include "preview.h"

namespace {

const std::string kFolder = std::string(MIRTELLO_PROGRAM_FOLDER) + "/";

// No pile of any game reaches the edge of the client area or beyond it, where the preview would
// cut it: everything drawn lies at least a pixel inside.
TEST(GamePreviews, EveryGameFitsWholeInsideThePreviewTable) {
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, kFolder);
  int games = 0;
  for (int n = 0; n < 10000; ++n) {
    if (FindGameIndex(catalog, n) < 0) continue;
    ++games;
    PreviewOptions o;
    o.programFolder = kFolder;
    o.game = n;
    o.width = kPreviewClientWidth;
    o.height = kPreviewClientHeight;
    PreviewTable table;
    std::string error;
    ASSERT_TRUE(table.Prepare(o, error)) << n << ": " << error;
    const QRect used = table.UsedArea();
    ASSERT_FALSE(used.isEmpty()) << n;
    EXPECT_TRUE(QRect(1, 1, o.width - 2, o.height - 2).contains(used))
        << "game " << n << " draws at " << used.left() << "," << used.top() << " - " << used.right() << ","
        << used.bottom() << " in a client of " << o.width << " x " << o.height;
  }
  EXPECT_GT(games, 0);
}

// A preview is the used area with a margin at the previews' shape: a small table is shown at its
// own scale, a large one shrunk whole; the corner pixel is the transparent colour.
TEST(GamePreviews, CroppedToTheUsedAreaAtThePreviewsShape) {
  QImage table(1280, 789, QImage::Format_RGB32);
  table.fill(qRgb(0, 96, 0));
  const QRect cards(500, 300, 150, 100);
  QPainter(&table).fillRect(cards, Qt::white);
  QImage p = ChooserPreview(table, cards);
  ASSERT_EQ(p.size(), QSize(300, 185));
  EXPECT_EQ(p.pixel(0, 0), qRgb(255, 0, 255));
  EXPECT_EQ(p.pixel(150, 92), qRgb(255, 255, 255));  // centred
  EXPECT_EQ(p.pixel(10, 92), qRgb(0, 96, 0));        // not enlarged: the table around shows

  const QRect wide(40, 300, 1160, 200);
  table.fill(qRgb(0, 96, 0));
  QPainter(&table).fillRect(wide, Qt::white);
  p = ChooserPreview(table, wide);
  ASSERT_EQ(p.size(), QSize(300, 185));
  // About 1176 pixels across become 300: the margins at the ends show the table, the middle the
  // cards, and the rows above and below them the table.
  EXPECT_EQ(p.pixel(0, 92), qRgb(0, 96, 0));
  EXPECT_EQ(p.pixel(299, 92), qRgb(0, 96, 0));
  EXPECT_EQ(p.pixel(150, 92), qRgb(255, 255, 255));
  EXPECT_EQ(p.pixel(150, 20), qRgb(0, 96, 0));
}

}  // namespace
