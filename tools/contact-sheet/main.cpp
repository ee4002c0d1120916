// contact-sheet: lays the card art of a resource library out on a few PNG pictures, to look at
// it as a player sees it: every face of every set and size, their corners as far as a fanned
// pile shows them (enlarged), the backs as the program loads them with a face-down column of
// each, the pile markers on the default table, the tool-bar glyphs, and a few fanned tables
// (table-GAME-SIZE-SET.png).
//
//   contact-sheet --out FOLDER [--folder PROGRAM_FOLDER] [--library TRV.RGF]
//
// PROGRAM_FOLDER holds GAMES.DAT (default: this program's folder); the library defaults to the
// program folder's. Exit codes: 0 done, 1 a file failed, 2 bad arguments.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include "core/cards.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/resmodule.h"
#include "platform/screen.h"
#include "preview.h"
#include "presentation/card_images.h"

namespace {

const QColor kTable(0, 128, 0);
const QColor kSheet(70, 70, 70);

struct Size {
  char letter;
  int w, h, cellW, cellH;
  int stepY, stepX;  // what a vertical and a horizontal fan leave visible of a covered card
};
const Size kSizes[] = {{'S', 85, 115, 85, 115, 18, 12},
                       {'B', 71, 96, 71, 96, 18, 12},
                       {'M', 59, 80, 59, 80, 14, 10},
                       {'L', 25, 32, 71, 96, 3, 3}};
const char* const kSets[] = {"001", "003", "004"};
const char* const kBacks[] = {"001", "003", "006", "007", "011", "014", "019", "020"};

QImage Enlarged(const QImage& img, int factor) { return img.scaled(img.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation); }

// A picture built of rows of tiles, each row with a caption.
class Sheet {
 public:
  explicit Sheet(QColor ground) : ground_(ground) {}
  void Caption(const QString& text) { rows_.push_back({text, {}}); }
  void Add(const QImage& tile) { rows_.back().tiles.push_back(tile); }
  QImage Picture() const {
    int w = 0, h = kPad;
    for (const auto& r : rows_) {
      int rw = kPad, rh = 0;
      for (const auto& t : r.tiles) rw += t.width() + kPad, rh = std::max(rh, t.height());
      w = std::max(w, rw);
      h += kCaption + rh + kPad;
    }
    QImage out(std::max(w, 400), h, QImage::Format_RGB32);
    out.fill(ground_);
    QPainter p(&out);
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(qGray(ground_.rgb()) > 128 ? Qt::black : Qt::white);
    int y = kPad;
    for (const auto& r : rows_) {
      p.drawText(kPad, y + 12, r.caption);
      y += kCaption;
      int x = kPad, rh = 0;
      for (const auto& t : r.tiles) {
        p.drawImage(x, y, t);
        x += t.width() + kPad;
        rh = std::max(rh, t.height());
      }
      y += rh + kPad;
    }
    return out;
  }

 private:
  static constexpr int kPad = 6, kCaption = 16;
  struct Row {
    QString caption;
    std::vector<QImage> tiles;
  };
  QColor ground_;
  std::vector<Row> rows_;
};

// A run state with the library, loaded as the program loads a size, set and back.
struct Loaded {
  RunState rs;
  platform::ScreenInfo screen{1920, 1080, 32, 1, 96};
  Loaded(const std::string& folder, std::shared_ptr<platform::ResourceModule> lib, char size, const char* set,
         const char* back) {
    platform::SetScreenOverride(&screen);
    InitSettings(rs.settings, true, folder);
    ReadSettingsIntoBuffer(platform::IniFile(""), rs.settings, rs.gameObject);
    SetResLibHandle(rs.state, std::move(lib));
    FillCardTable(rs.cardTable);
    WriteSetting(rs.settings, sb::CardSizeLetter, std::string(1, size));
    WriteSetting(rs.settings, sb::CardSetNumber, set);
    WriteSetting(rs.settings, sb::DeckBackNumber, back);
    SetupCardSize(rs);
  }
  ~Loaded() { platform::SetScreenOverride(nullptr); }
};

// The cards as a pile shows them: a face-down column, a column of faces and a row of faces.
QImage Fanned(const std::vector<QImage>& cards, int w, int h, int stepX, int stepY, bool across) {
  const int n = int(cards.size());
  QImage out(across ? w + (n - 1) * stepX + 8 : w + 8, across ? h + 8 : h + (n - 1) * stepY + 8, QImage::Format_RGB32);
  out.fill(kTable);
  QPainter p(&out);
  for (int i = 0; i < n; ++i) p.drawImage(4 + (across ? i * stepX : 0), 4 + (across ? 0 : i * stepY), cards[size_t(i)], 0, 0, w, h);
  return out;
}

bool Write(const QImage& img, const QString& file) {
  if (img.save(file, "PNG")) return true;
  std::fprintf(stderr, "contact-sheet: cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/", library, out;
  bool good = argc % 2 == 1;
  for (int i = 1; good && i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--out")
      out = v;
    else if (a == "--folder" && !v.empty())
      folder = v.back() == '/' ? v : v + "/";
    else if (a == "--library")
      library = v;
    else
      good = false;
  }
  if (!good || out.empty()) {
    std::fprintf(stderr, "usage: contact-sheet --out FOLDER [--folder PROGRAM_FOLDER] [--library TRV.RGF]\n");
    return 2;
  }
  if (library.empty()) library = folder + "TRV.RGF";
  std::shared_ptr<platform::ResourceModule> lib = platform::ResourceModule::Open(library);
  if (!lib->IsOpen()) {
    std::fprintf(stderr, "contact-sheet: the resource library %s cannot be opened\n", library.c_str());
    return 1;
  }
  const QString dir = QString::fromStdString(out);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "contact-sheet: cannot create the folder %s\n", out.c_str());
    return 1;
  }
  bool ok = true;

  // Faces, whole and by their visible corner.
  for (const Size& s : kSizes) {
    Sheet faces(kTable), corners(kSheet);
    for (const char* set : kSets) {
      Loaded l(folder, lib, s.letter, set, "011");
      const auto& f = l.rs.pictures.CardFaces;
      for (int suit = 0; suit < 4; ++suit) {
        faces.Caption(QString("set %1, size %2").arg(set).arg(s.letter));
        for (int k = 0; k < 13; ++k) faces.Add(f[size_t(suit * 13 + k)].copy(0, 0, s.w, s.h));
        if (suit == 0) faces.Add(f[52].copy(0, 0, s.w, s.h));
      }
      corners.Caption(QString("set %1, size %2: the top-left %3 x %4 pixels, enlarged 6 times")
                          .arg(set).arg(s.letter).arg(s.stepX).arg(s.stepY));
      for (int i = 0; i < 53; ++i) {
        if (i % 27 == 0 && i) corners.Caption("");
        corners.Add(Enlarged(f[size_t(i)].copy(0, 0, s.stepX, s.stepY), 6));
      }
    }
    ok = ok && Write(faces.Picture(), dir + QString("/faces-%1.png").arg(s.letter));
    ok = ok && Write(corners.Picture(), dir + QString("/corners-%1.png").arg(s.letter));
  }

  // Backs as loaded (stretched where the program stretches them), each with a face-down column.
  {
    Sheet backs(kTable);
    for (const Size& s : kSizes) {
      backs.Caption(QString("backs at size %1, each with five face-down cards under a face").arg(s.letter));
      for (const char* b : kBacks) {
        Loaded l(folder, lib, s.letter, "001", b);
        const QImage back = l.rs.pictures.DeckBack.copy(0, 0, s.w, s.h);
        backs.Add(back);
        std::vector<QImage> column(5, back);
        column.push_back(l.rs.pictures.CardFaces[0]);
        backs.Add(Fanned(column, s.w, s.h, 0, s.letter == 'L' ? 3 : 4, false));
      }
    }
    ok = ok && Write(backs.Picture(), dir + "/backs.png");
  }

  // Pile markers, on the default table at its top and further down.
  {
    const char* const codes[] = {"001", "003", "004", "005", "006", "008", "009", "010", "011", "012", "013",
                                 "014", "015", "016", "017", "018", "019", "020", "021", "022", "_WASTE", "_TABLEAU"};
    for (const char* letter : {"B", "M"}) {
      std::vector<QImage> m;
      for (const char* c : codes) m.push_back(lib->LoadBitmap(std::string("W") + letter + c));
      const int w = m[0].width(), h = m[0].height(), across = 11;
      QImage table(across * (w + 8) + 8, 600, QImage::Format_RGB32);
      QPainter p(&table);
      QLinearGradient fade(0, 0, 0, table.height());
      fade.setColorAt(0, kTable);
      fade.setColorAt(1, Qt::black);
      p.fillRect(table.rect(), fade);
      for (size_t i = 0; i < m.size(); ++i) {
        const int row = int(i) / across;
        p.drawImage(8 + int(i % across) * (w + 8), 10 + row * (h + 8), m[i]);
        p.drawImage(8 + int(i % across) * (w + 8), 330 + row * (h + 8), m[i]);
      }
      p.end();
      ok = ok && Write(table, dir + QString("/markers-%1.png").arg(letter));
    }
  }

  // Tool-bar glyphs on a button face, actual size and enlarged; the key colour shows the face.
  {
    Sheet glyphs(QColor(239, 239, 239));
    for (const char* suffix : {"", "1"}) {
      glyphs.Caption(QString("tool-bar glyphs %1, actual size and enlarged 4 times").arg(*suffix ? "16 x 16" : "32 x 32"));
      std::vector<QImage> row;
      for (const char* g : {"NEW", "OPEN", "AUTOPLAY", "RULES", "EXIT"})
        row.push_back(lib->LoadBitmap(std::string("TB_") + g + suffix));
      row.push_back(lib->LoadBitmap(std::string("TB_AUTOPLAY") + suffix + "_DIS"));
      for (QImage& g : row) {
        const QRgb key = g.pixel(0, g.height() - 1);
        for (int y = 0; y < g.height(); ++y)
          for (int x = 0; x < g.width(); ++x)
            if (g.pixel(x, y) == key) g.setPixel(x, y, qRgb(239, 239, 239));
      }
      for (const QImage& g : row) glyphs.Add(g);
      for (const QImage& g : row) glyphs.Add(Enlarged(g, 4));
    }
    ok = ok && Write(glyphs.Picture(), dir + "/glyphs.png");
  }

  // Fanned tables at every size the player chooses, in each set: columns of faces (Freecell),
  // of backs under faces (Klondike, Spider, Yukon) and rows fanned to the right (La Belle Lucie).
  struct Table {
    int game;
    const char* name;
  };
  for (const Table t : {Table{1, "freecell"}, Table{2, "klondike"}, Table{5, "spider"}, Table{9, "yukon"},
                        Table{19, "la-belle-lucie"}})
    for (const Size& s : kSizes) {
      if (s.letter == 'L') continue;
      for (const char* set : kSets) {
        PreviewOptions o;
        o.programFolder = folder;
        o.libraryPath = library;
        o.game = t.game;
        o.dealNumber = "0000000000005";
        o.width = s.letter == 'S' ? 1100 : s.letter == 'B' ? 900 : 720;
        o.height = s.letter == 'S' ? 700 : s.letter == 'B' ? 580 : 460;
        o.cardSize = s.letter;
        o.cardSet = set;
        PreviewTable table;
        std::string error;
        if (!table.Prepare(o, error)) {
          std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
          return 1;
        }
        ok = ok && Write(table.Picture(), dir + QString("/table-%1-%2-%3.png").arg(t.name).arg(s.letter).arg(set));
      }
    }
  return ok ? 0 : 1;
}
