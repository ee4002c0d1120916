// table-preview: deals a game of the catalogue from a deal number and writes the table as the
// main window shows it at a client size (no animation), or prints the piles, or writes the
// chooser's previews of every game. Messages go to stderr; stdout carries only the pile lines.
//
//   table-preview --game N --deal NUMBER --width W --height H --out FILE.png
//   table-preview --game N --deal NUMBER --print-piles
//   table-preview --all-previews FOLDER
// Options: --folder PROGRAM_FOLDER (GAMES.DAT; default: this program's folder),
//          --library TRV.RGF (default: the program folder's).
// Exit codes: 0 done, 1 the game or a file failed, 2 bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include "arguments.h"
#include "core/catalog.h"
#include "core/helpers.h"
#include "preview.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "table-preview: %s\n", why.c_str());
  return 1;
}

bool WritePng(const QImage& image, const QString& file, std::string& error) {
  QImageWriter writer(file, "PNG");
  if (writer.write(image)) return true;
  error = "cannot write " + file.toStdString() + ": " + writer.errorString().toStdString();
  return false;
}

// The chooser's previews: each game dealt from the same number, drawn at a client size of the
// previews' shape, cropped to the piles and scaled down.
int WriteAllPreviews(const ToolArguments& t) {
  const QString folder = QString::fromStdString(t.previewsFolder);
  if (!QDir().mkpath(folder)) return Fail("cannot create the folder " + t.previewsFolder);
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, t.options.programFolder);
  int written = 0;
  std::string error;
  for (int n = 0; n < 10000; ++n) {
    if (FindGameIndex(catalog, n) < 0) continue;
    PreviewOptions g = t.options;
    g.game = n;
    g.width = kPreviewClientWidth;
    g.height = kPreviewClientHeight;
    PreviewTable table;
    if (!table.Prepare(g, error)) return Fail(error);
    const QString file = folder + "/GAME" + QString::fromStdString(IntToZeroPadded(n, 4)) + ".png";
    if (!WritePng(ChooserPreview(table.Picture(), table.UsedArea()), file, error)) return Fail(error);
    ++written;
  }
  if (written == 0) return Fail("no games in " + t.options.programFolder + "GAMES.DAT");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string error;
  const auto t = ParseToolArguments(std::vector<std::string>(argv + 1, argv + argc),
                                    QCoreApplication::applicationDirPath().toStdString() + "/", error);
  if (!t) {
    std::fprintf(stderr, "table-preview: %s\n%s", error.c_str(), kToolUsage);
    return 2;
  }
  if (!t->previewsFolder.empty()) return WriteAllPreviews(*t);
  PreviewTable table;
  if (!table.Prepare(t->options, error)) return Fail(error);
  if (t->printPiles) {
    const std::string lines = table.PileLines();
    if (std::fputs(lines.c_str(), stdout) < 0 || std::fflush(stdout) != 0) return Fail("cannot write the pile lines");
    return 0;
  }
  if (!WritePng(table.Picture(), QString::fromStdString(t->out), error)) return Fail(error);
  return 0;
}
