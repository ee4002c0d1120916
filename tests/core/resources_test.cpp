#include <gtest/gtest.h>

#include <cstdlib>

#include <QBuffer>

#include "core/resources.h"
#include "core/run_state.h"
#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/fakes.h"
#include "support/media_fakes.h"

using namespace testing_support;

namespace {

QRgb PatternPixel(int x, int y) { return qRgb(x * 2, y * 4, (x + y) % 256); }

QImage Pattern(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, PatternPixel(x, y));
  return img;
}

struct Fixture {
  TempFolder dir;
  RunState rs;
  RecordingDialogs dialogs;
  RecordingSound sound;
  Fixture() {
    InitSettings(rs.settings, true, dir.path());
    platform::CreateFolder(dir.File("Data"));
  }
  void Library(const std::vector<PeResource>& resources) { SetResLibHandle(rs.state, MakeLibrary(resources)); }
};

TEST(ResBitmaps, FoundMissingAndWithoutLibrary) {
  Fixture f;
  QImage pic;
  EXPECT_FALSE(LoadResBitmap(f.rs.state, pic, "B102"));  // no library loaded
  EXPECT_TRUE(pic.isNull());
  f.Library({BitmapResource("B102", Pattern(4, 3))});
  EXPECT_TRUE(LoadResBitmap(f.rs.state, pic, "b102"));
  EXPECT_EQ(pic.size(), QSize(4, 3));
  EXPECT_FALSE(LoadResBitmap(f.rs.state, pic, "B263"));
  EXPECT_TRUE(pic.isNull());

  QImage target(6, 6, QImage::Format_RGB32);
  target.fill(Qt::black);
  platform::Canvas canvas(target);
  DrawResBitmap(f.rs.state, canvas, "B102");
  EXPECT_EQ(target.pixel(3, 2), PatternPixel(3, 2));
  EXPECT_EQ(target.pixel(4, 3), qRgb(0, 0, 0));
}

// A 100 x 50 picture on 250 x 120: tiles at x = 0, 100, 200, then the first band at y = 50 and
// 100, each whole; the canvas's edge is the only limit.
TEST(TileImage, TilesAcrossThenCopiesTheBandDown) {
  Fixture f;
  QImage target(320, 170, QImage::Format_RGB32);
  target.fill(Qt::black);
  platform::Canvas canvas(target);
  TileImage(f.rs.settings, f.rs.state, canvas, 250, 120, Pattern(100, 50), false, "");
  for (int y = 0; y < 170; y += 3) {
    for (int x = 0; x < 320; x += 3) {
      bool tile = y < 50 ? x < 300 : (y < 150 && x < 250);
      QRgb want = tile ? PatternPixel(x % 100, y % 50) : qRgb(0, 0, 0);
      ASSERT_EQ(target.pixel(x, y), want) << x << "," << y;
    }
  }
  // An empty picture does nothing.
  QImage before = target.copy();
  TileImage(f.rs.settings, f.rs.state, canvas, 250, 120, QImage(), false, "");
  EXPECT_EQ(target, before);
}

// Drawing on a window's canvas shows at once: the window is told of every area painted.
TEST(TileImage, AWindowCanvasIsToldOfWhatWasPainted) {
  struct Recorder : platform::DrawListener {
    platform::Rect all;
    void Drawn(const platform::Rect& r) override { all = platform::UnionRects(all, r); }
  };
  Fixture f;
  f.Library({BitmapResource("B102", Pattern(4, 3))});
  QImage target(320, 170, QImage::Format_RGB32);
  target.fill(Qt::black);
  Recorder tiled, drawn;
  platform::Canvas tiling(target, &tiled);
  TileImage(f.rs.settings, f.rs.state, tiling, 250, 120, Pattern(100, 50), false, "");
  EXPECT_EQ(tiled.all, (platform::Rect{0, 0, 300, 150}));
  EXPECT_EQ(target.pixel(249, 149), PatternPixel(49, 49));
  platform::Canvas drawing(target, &drawn);
  DrawResBitmap(f.rs.state, drawing, "B102");
  EXPECT_EQ(drawn.all, (platform::Rect{0, 0, 4, 3}));
}

TEST(TileImage, PictureFromTheLibraryAJpegOrABitmapFile) {
  Fixture f;
  f.Library({BitmapResource("B263", Pattern(10, 10))});
  f.dir.Write("back.bmp", MakeBmpFile(Pattern(8, 8)));
  // A JPEG named in capitals is still a JPEG.
  QImage jpegSource(16, 16, QImage::Format_RGB32);
  jpegSource.fill(qRgb(200, 30, 30));
  QByteArray jpeg;
  QBuffer buf(&jpeg);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(jpegSource.save(&buf, "JPG", 95));
  f.dir.Write("PHOTO.JPG", jpeg.toStdString());

  QImage target(40, 40, QImage::Format_RGB32);
  platform::Canvas canvas(target);
  target.fill(Qt::black);
  TileImage(f.rs.settings, f.rs.state, canvas, 40, 40, QImage(), true, "B263");
  EXPECT_EQ(target.pixel(13, 27), PatternPixel(3, 7));

  target.fill(Qt::black);
  TileImage(f.rs.settings, f.rs.state, canvas, 40, 40, QImage(), false, "back");  // folder and ".bmp" added
  EXPECT_EQ(target.pixel(9, 17), PatternPixel(1, 1));

  target.fill(Qt::black);
  TileImage(f.rs.settings, f.rs.state, canvas, 40, 40, QImage(), false, f.dir.File("PHOTO.JPG"));
  QRgb p = target.pixel(35, 35);
  EXPECT_NEAR(qRed(p), 200, 12);
  EXPECT_NEAR(qGreen(p), 30, 12);
}

TEST(ImageFiles, AMissingFileStopsWithAnErrorCode) {
  Fixture f;
  TerminateGuard guard;
  const std::string path = f.dir.path() + "Pics\\nowhere.jpg";
  try {
    QImage pic;
    LoadJpegFile(pic, path);
    FAIL() << "the program went on";
  } catch (const ProcessTerminated& e) {
    EXPECT_NE(e.code, 0);
  }
  ASSERT_EQ(f.dialogs.boxes.size(), 1u);
  EXPECT_EQ(f.dialogs.boxes[0].icon, platform::BoxIcon::Error);
  EXPECT_EQ(f.dialogs.boxes[0].title, "Error");
  EXPECT_EQ(f.dialogs.boxes[0].text, "Cannot find images file:\r" + f.dir.path() + "Pics/nowhere.jpg" +  // shown native
                                         "\rSome program components cannot be shown correctly.\r"
                                         "Copy the file into the directory that above is specified\r"
                                         "or reinstall the program.");
  QImage target(4, 4, QImage::Format_RGB32);
  platform::Canvas canvas(target);
  EXPECT_THROW(TileImage(f.rs.settings, f.rs.state, canvas, 4, 4, QImage(), false, "missing"), ProcessTerminated);
}

TEST(ImageFiles, ExistingButUnreadableFilesGiveEmptyPictures) {
  Fixture f;
  f.dir.Write("broken.bmp", "BM not really");
  f.dir.Write("broken.jpg", "\xFF\xD8\xFF garbage");
  QImage pic = Pattern(2, 2);
  EXPECT_FALSE(LoadBmpFile(f.rs.settings, pic, "broken"));
  EXPECT_TRUE(pic.isNull());
  pic = Pattern(2, 2);
  EXPECT_FALSE(LoadJpegFile(pic, f.dir.File("broken.jpg")));
  EXPECT_TRUE(pic.isNull());
  EXPECT_TRUE(f.dialogs.boxes.empty());
}

TEST(ImageFiles, JpegNamesAndPlainNames) {
  for (const char* name : {"a.jpg", "A.JPG", "x.Jpeg", "y.jpe", "photo.jpg.bak"}) EXPECT_TRUE(IsJpegName(name)) << name;
  for (const char* name : {"a.bmp", "jpg", "a.jp"}) EXPECT_FALSE(IsJpegName(name)) << name;
  for (const char* name : {"Mine", "my deck 2", "a.b"}) EXPECT_TRUE(IsPlainFileName(name)) << name;
  for (const char* name : {"", "..", "../x", "a\\b", "a/b", "..\\..\\etc", "*", "a?", "x\r"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

// Each sound plays only when its own switch and the master switch allow it.
TEST(Sounds, SwitchesDecide) {
  Fixture f;
  f.Library({WaveResource("Won"), WaveResource("Redeal")});
  struct Case {
    const char* enabled;
    bool eventSwitch;
    bool plays;
  };
  for (const Case& c : {Case{"Y", true, true}, Case{"Y", false, false}, Case{"N", true, false}, Case{"N", false, false}}) {
    f.sound.events.clear();
    WriteSetting(f.rs.settings, sb::SoundsEnabled, c.enabled);
    PlayEventSound(f.rs.settings, f.rs.state, "Won", c.eventSwitch);
    PlayEventSoundLoop(f.rs.settings, f.rs.state, "Redeal", c.eventSwitch);
    std::vector<PlayedSound> want;
    if (c.plays) want = {{"Won", false}, {"Redeal", true}};
    EXPECT_EQ(f.sound.events, want) << c.enabled << c.eventSwitch;
  }
}

TEST(Sounds, AMissingNameStopsAndStopAlwaysStops) {
  Fixture f;
  f.Library({WaveResource("Shuffle")});
  WriteSetting(f.rs.settings, sb::SoundsEnabled, "Y");
  PlayEventSoundLoop(f.rs.settings, f.rs.state, "shuffle", true);
  EXPECT_TRUE(f.sound.playing);
  PlayEventSound(f.rs.settings, f.rs.state, "Eddy", true);  // not in the library
  EXPECT_FALSE(f.sound.playing);

  // A loop started while sounds were on ends even after they were switched off.
  PlayEventSoundLoop(f.rs.settings, f.rs.state, "Shuffle", true);
  WriteSetting(f.rs.settings, sb::SoundsEnabled, "N");
  StopSound();
  EXPECT_FALSE(f.sound.playing);
  EXPECT_EQ(f.sound.events.back(), (PlayedSound{"", false}));
}

TEST(Sounds, SplashFollowsTheSettingsFile) {
  struct Case {
    const char* cfg;
    bool plays;
    const char* enabled;
  };
  const Case cases[] = {
      {"", true, "Y"},
      {"[Preference]\r\nSounds_Enabled=N\r\n", false, "N"},
      {"[Preference]\r\nSounds_Splash=N\r\n", false, "Y"},
      {"[preference]\r\nsounds_enabled=Y\r\nSOUNDS_SPLASH=Y\r\n", true, "Y"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Library({WaveResource("Splash")});
    if (*c.cfg) f.dir.Write("Data/Cfg.dat", c.cfg);
    PlaySplashSound(f.rs.settings, f.rs.state);
    EXPECT_EQ(f.sound.current == "Splash", c.plays) << c.cfg;
    EXPECT_EQ(ReadSetting(f.rs.settings, sb::SoundsEnabled), c.enabled) << c.cfg;
  }
}

TEST(Cursors, TheTwelveNamesAndTheirNumbers) {
  Fixture f;
  std::vector<PeResource> res = CursorResources("CUR_ARROW1A", 1, 2, 3);
  for (auto& r : CursorResources("cur_left_hand2b", 2, 9, 4)) res.push_back(r);
  f.Library(res);
  platform::ClearCursorShapes();
  LoadTableCursors(f.rs.state);
  ASSERT_NE(platform::CursorShape(10), nullptr);
  EXPECT_EQ(platform::CursorShape(10)->hotSpot, (platform::Point{2, 3}));
  ASSERT_NE(platform::CursorShape(25), nullptr);
  EXPECT_EQ(platform::CursorShape(25)->hotSpot, (platform::Point{9, 4}));
  EXPECT_EQ(platform::CursorShape(11), nullptr);  // missing: the default cursor stays
  EXPECT_EQ(kTableCursorSet[9].number, 23);

  // "10" is the arrow on the table and while dragging; 15 drags with 25.
  WriteSetting(f.rs.settings, sb::TableCursor, "10");
  EXPECT_EQ(TableCursorFor(f.rs.settings, false).shape(), Qt::ArrowCursor);
  EXPECT_EQ(TableCursorFor(f.rs.settings, true).shape(), Qt::ArrowCursor);
  WriteSetting(f.rs.settings, sb::TableCursor, "15");
  EXPECT_EQ(TableCursorFor(f.rs.settings, false).shape(), Qt::ArrowCursor);  // 15 has no picture here
  QCursor drag = TableCursorFor(f.rs.settings, true);
  EXPECT_EQ(drag.shape(), Qt::BitmapCursor);
  EXPECT_EQ(drag.hotSpot(), QPoint(9, 4));
  EXPECT_STREQ(kTableCursorSet[9].name, "CUR_RIGHT_HAND2B");
  platform::ClearCursorShapes();
}

TEST(Links, KindsAndAddresses) {
  RecordingDialogs dialogs;
  RecordingShell shell;
  struct Case {
    const char* kind;
    std::string target;
    const char* opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {"HTTP", "example.org/page", "http://example.org/page"},
      {"http", "example.org", "http://example.org"},
      {"HTTP", "https://example.org/a?b=1", "https://example.org/a?b=1"},
      {"HTTP", "http://example.org/", "http://example.org/"},
      {"HTTP", "example.org/a b", "http://example.org/a%20b"},
      {"EMAIL", "news@example.org", "mailto:news@example.org"},
      {"email", "news@example.org?subject=" + LinkText("Hi & cc=all"),
       "mailto:news@example.org?subject=Hi%20%26%20cc%3Dall"},
  };
  for (const Case& c : cases) {
    shell.opened.clear();
    EXPECT_TRUE(OpenLink(c.kind, c.target)) << c.target;
    EXPECT_EQ(shell.opened, std::vector<std::string>{c.opened}) << c.target;
  }
  // A capital scheme is not a scheme to the test: "http://" goes in front.
  shell.opened.clear();
  OpenLink("HTTP", "HTTP://example.org");
  for (const std::string& u : shell.opened) EXPECT_EQ(u.rfind("http://HTTP", 0), 0u);
  EXPECT_TRUE(dialogs.boxes.empty());

  shell.opened.clear();
  EXPECT_FALSE(OpenLink("FTP", "example.org"));
  EXPECT_FALSE(OpenLink("", "example.org"));
  EXPECT_TRUE(shell.opened.empty());
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(dialogs.boxes[0].text, "Error in parameters");

  shell.answer = false;  // the desktop refuses
  EXPECT_FALSE(OpenLink("HTTP", "example.org"));
  // ShellOpen runs no programs and opens no files.
  shell.answer = true;
  EXPECT_LE(ShellOpen("/bin/sh", "", "", kShowNoActivate), 32);
  EXPECT_LE(ShellOpen("http://example.org", "-x", "", kShowNoActivate), 32);
  EXPECT_GT(ShellOpen("http://example.org/" + std::string(200, 'a'), "", "", kShowNoActivate), 32);  // no length limit
}

TEST(Fonts, InstalledFaceNamesCompareWithoutCase) {
  EXPECT_FALSE(FontInstalled("No Such Font At All 4711"));
  auto families = platform::InstalledFontFamilies();
  if (families.empty()) GTEST_SKIP() << "no fonts installed";
  EXPECT_TRUE(FontInstalled(platform::UpperCase(families.front())));
}

}  // namespace

namespace {

// The library the build makes holds the twelve cursors and every event sound, in a form the
// sound service accepts.
TEST(BuiltLibrary, CursorsAndSounds) {
  RunState rs;
  SetResLibHandle(rs.state, platform::ResourceModule::Open(std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF"));
  ASSERT_NE(GetResLibHandle(rs.state), nullptr);
  ASSERT_TRUE(GetResLibHandle(rs.state)->IsOpen());
  platform::ClearCursorShapes();
  LoadTableCursors(rs.state);
  for (const TableCursorEntry& c : kTableCursorSet) {
    const platform::CursorImage* shape = platform::CursorShape(c.number);
    ASSERT_NE(shape, nullptr) << c.name;
    EXPECT_FALSE(shape->image.isNull()) << c.name;
    EXPECT_TRUE(QRect(QPoint(0, 0), shape->image.size()).contains(shape->hotSpot.x, shape->hotSpot.y)) << c.name;
  }
  platform::ClearCursorShapes();
  for (const char* name : {"Won", "Stock", "Autoplay", "Foundation", "Tableau", "Eddy", "Pairing", "Shuffle", "Redeal",
                           "Red_no_a", "card_up", "card_down", "Face_up", "About", "Splash"}) {
    auto wave = GetResLibHandle(rs.state)->LoadWave(name);
    ASSERT_TRUE(wave) << name;
    EXPECT_TRUE(platform::SdlSound().Play(name, *wave, false)) << name;
  }
  platform::SdlSound().Stop();
  platform::ShutdownSound();
}

}  // namespace
