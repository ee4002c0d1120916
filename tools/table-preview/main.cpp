// table-preview: deals a game of the catalogue from a deal number and writes the table as the
// main window shows it at a client size (no animation), or prints the piles, or writes the
// chooser's previews of every game.
//
//   table-preview --game N --deal NUMBER --width W --height H --out FILE.png
//   table-preview --game N --deal NUMBER --print-piles
//   table-preview --all-previews FOLDER
// Options: --folder PROGRAM_FOLDER (GAMES.DAT; default: this program's folder),
//          --library TRV.RGF (default: the program folder's).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include "core/catalog.h"
#include "core/helpers.h"
#include "preview.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "table-preview: %s\n"
               "usage: table-preview --game N --deal NUMBER [--width W --height H] (--out FILE.png | --print-piles)\n"
               "       table-preview --all-previews FOLDER\n"
               "       options: --folder PROGRAM_FOLDER  --library TRV.RGF\n",
               why.c_str());
  return 2;
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(std::isdigit(static_cast<unsigned char>(s[i])) || (i == 0 && s[i] == '-'))) return false;
  out = std::atoi(s.c_str());
  return true;
}

bool ValidDealNumber(const std::string& s) {
  if (s.empty() || s.size() > 13) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  PreviewOptions o;
  o.programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  std::string out, previews;
  bool printPiles = false, haveGame = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--print-piles") {
      printPiles = true;
    } else if (!value(v)) {
      return Usage("unknown option or missing value: " + a);
    } else if (a == "--game") {
      if (!ParseInt(v, o.game) || o.game < 0) return Usage("--game needs a game number");
      haveGame = true;
    } else if (a == "--deal") {
      if (!ValidDealNumber(v)) return Usage("--deal needs a deal number of 1 to 13 digits");
      o.dealNumber = IntToZeroPadded(0, int(13 - v.size())) + v;
    } else if (a == "--width") {
      if (!ParseInt(v, o.width)) return Usage("--width needs a number");
    } else if (a == "--height") {
      if (!ParseInt(v, o.height)) return Usage("--height needs a number");
    } else if (a == "--out") {
      out = v;
    } else if (a == "--folder") {
      o.programFolder = v.empty() || v.back() == '/' ? v : v + "/";
    } else if (a == "--library") {
      o.libraryPath = v;
    } else if (a == "--all-previews") {
      previews = v;
    } else {
      return Usage("unknown option: " + a);
    }
  }
  std::string error;
  if (!previews.empty()) {
    // The chooser's previews: each game dealt from the same number, drawn at a client size
    // of the previews' shape and scaled down.
    QDir().mkpath(QString::fromStdString(previews));
    GamesCatalog catalog;
    LoadGamesCatalog(catalog, o.programFolder);
    int written = 0;
    for (int n = 0; n < 10000; ++n) {
      if (FindGameIndex(catalog, n) < 0) continue;
      PreviewOptions g = o;
      g.game = n;
      g.width = 960;
      g.height = 592;
      PreviewTable table;
      if (!table.Prepare(g, error)) {
        std::fprintf(stderr, "table-preview: %s\n", error.c_str());
        return 1;
      }
      const QString file = QString::fromStdString(previews) + "/GAME" + QString::fromStdString(IntToZeroPadded(n, 4)) + ".png";
      if (!ChooserPreview(table.Picture()).save(file, "PNG")) {
        std::fprintf(stderr, "table-preview: cannot write %s\n", file.toLocal8Bit().constData());
        return 1;
      }
      ++written;
    }
    if (written == 0) {
      std::fprintf(stderr, "table-preview: no games in %sGAMES.DAT\n", o.programFolder.c_str());
      return 1;
    }
    return 0;
  }
  if (!haveGame) return Usage("--game is missing");
  if (!printPiles && out.empty()) return Usage("--out or --print-piles is missing");
  PreviewTable table;
  if (!table.Prepare(o, error)) {
    std::fprintf(stderr, "table-preview: %s\n", error.c_str());
    return 1;
  }
  if (printPiles) {
    std::fputs(table.PileLines().c_str(), stdout);
    return 0;
  }
  if (!table.Picture().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "table-preview: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
