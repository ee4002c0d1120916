// The Customize dialog: what it selects when it opens, what OK stores and applies, what Cancel
// keeps, its samples, and the look kept across a restart.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>

#include "core/settings.h"
#include "platform/color.h"
#include "platform/paths.h"
#include "shell/customize_form.h"
#include "shell/shell_fixture.h"
#include "shell/table_widget.h"
#include "support/help_fakes.h"
#include "support/modal_fakes.h"

namespace {

using platform::TColor;

// A TColor has red in its low byte and blue in its third: 16711680 is 255 * 65536, full blue, and
// 32768 is 128 * 256, green at half strength.
constexpr TColor kBlue = 16711680, kGreen = 32768;

// The top of a faded background is its colour, within the gradient's first step.
bool Near(TColor a, TColor b) {
  // Each channel is compared by itself, so a change of hue is caught even where the brightness is
  // the same.
  return std::abs(platform::RedOf(a) - platform::RedOf(b)) <= 10 &&
         std::abs(platform::GreenOf(a) - platform::GreenOf(b)) <= 10 &&
         std::abs(platform::BlueOf(a) - platform::BlueOf(b)) <= 10;
}

// Drives the dialog mostly without a modal loop: a test starts the program, opens the dialog on
// its main window and calls the handlers directly. Settings are checked in two places, Buffer for
// those of the running program and File for the stored preferences, because OK has to update both.
// Start, or the same steps written out, must come before Open, which needs w.
class CustomizeTest : public ShellTest {
 public:
  // FormShow is called by hand because the dialog is not run modally here. The dialog is built on
  // *w, so it has to be destroyed before w is reset.
  std::unique_ptr<TfrmCustomize_Pellaro> Open() {
    auto d = std::make_unique<TfrmCustomize_Pellaro>(*w);
    d->FormShow();
    return d;
  }
  std::string Buffer(SettingField f) const { return ReadSetting(rs->settings, f); }
  // The fallback text makes a key that was never written stand out from a stored value.
  std::string File(const char* key) const { return Settings().ReadString("Preference", key, "(none)"); }
  static std::string Selected(const QTreeWidget& tree) {
    return tree.currentItem() ? tree.currentItem()->text(0).toStdString() : "";
  }
  // Searches all levels for the exact caption. The first match wins if a caption is repeated, and
  // null means there is none.
  static QTreeWidgetItem* Node(QTreeWidget& tree, const char* text) {
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.empty() ? nullptr : found.front();
  }
  // The colour of BackBuffer at the top of the table, right of the cards (the top row of a
  // faded background has the colour itself).
  TColor TablePixel() const {
    // The row just below the main toolbar, or below the second one if the main toolbar has no
    // bottom to give; with neither it is row 6.
    const int y = w->MainToolBarBottom().value_or(w->SecondToolBarBottom().value_or(5)) + 1;
    const QRgb p = rs->pictures.BackBuffer.pixel(rs->pictures.BackBuffer.width() - 40, y);
    return platform::RGBColor(qRed(p), qGreen(p), qBlue(p));
  }
  // The keys must be in the file before Start reads them. With def "Y" the others do not matter:
  // the first case below has a green fixed colour and still opens on Blue. With "N" a fixed colour
  // goes before the user colour, which counts when fixed and picture are both 0.
  void StartWithBackground(const char* def, TColor colour, TColor fixed, int picture) {
    WriteSettings("");
    Settings().WriteString("Preference", "Background_Def", def);
    Settings().WriteInteger("Preference", "Background_Col", colour);
    Settings().WriteInteger("Preference", "Background_Fixed_Col", fixed);
    Settings().WriteInteger("Preference", "Background_bmp", picture);
    Start();
  }
};

TEST_F(CustomizeTest, OpensOnTheNodeOfTheBackgroundInUse) {
  const struct {
    const char* def;
    TColor colour, fixed;
    int picture;
    const char* node;
  } cases[] = {
      {"Y", 0, kGreen, 0, "Blue"},  // the default background: the first entry
      {"N", 255, kGreen, 0, "Green"},
      {"N", 0, 0, 263, "Marble 1"},
      {"N", 255, 0, 0, ""},  // a user colour has no node
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    StartWithBackground(c.def, c.colour, c.fixed, c.picture);
    auto d = Open();
    EXPECT_EQ(Selected(*d->trvBackGround), c.node);
    EXPECT_EQ(d->lblBackGround->text().toStdString(), c.node);
    EXPECT_EQ(Selected(*d->trvCardBack), "Plaiting 1");  // back 011, the default
    // Dialog, window and globals go in this order, each being built on the next. The following
    // case then starts the program afresh from rewritten settings.
    d.reset();
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(CustomizeTest, OkAtOnceOnTheDefaultBackgroundStoresBlue) {
  StartWithBackground("Y", 0, kGreen, 0);
  auto d = Open();
  // Opening has already selected Blue for the default background, so an OK without any choice
  // turns the default off and stores Blue as a fixed colour.
  d->btnOKClick();
  EXPECT_EQ(File("Background_Def"), "N");
  EXPECT_EQ(File("Background_Fixed_Col"), std::to_string(kBlue));
  EXPECT_EQ(File("Background_bmp"), "0");
  EXPECT_EQ(File("Winning_Animation"), "Y");
  EXPECT_EQ(File("Sounds_Enabled"), "Y");
  EXPECT_EQ(Buffer(sb::BackgroundFixedColor), std::to_string(kBlue));
  EXPECT_TRUE(Near(TablePixel(), kBlue));
}

TEST_F(CustomizeTest, OkStoresTheChosenNodeAndTheSwitches) {
  Start();
  auto d = Open();
  // A group node: the default background.
  d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Over 256 colors"));
  // This box works in reverse: ticked, it stores "N" for the sounds. The other three boxes here
  // store their state as it is.
  d->chkSoundsEnabled->setChecked(true);
  d->chkConfirmOnExit->setChecked(true);
  d->chkConfirmQuitGame->setChecked(false);
  d->chkShowScore->setChecked(false);
  d->trvCardBack->setCurrentItem(Node(*d->trvCardBack, "Lake"));
  d->btnOKClick();
  EXPECT_EQ(File("Background_Def"), "Y");
  EXPECT_EQ(Buffer(sb::BackgroundDefault), "Y");
  EXPECT_EQ(File("Sounds_Enabled"), "N");
  EXPECT_EQ(Buffer(sb::SoundsEnabled), "N");
  EXPECT_EQ(File("ConfirmQuit"), "Y");
  EXPECT_EQ(File("ConfirmQuitGame"), "N");
  EXPECT_EQ(Buffer(sb::QuitGameConfirm), "N");
  EXPECT_EQ(File("Show_Score"), "N");
  // The score panel goes at once, without a restart.
  EXPECT_FALSE(w->pnlScore->isVisible());
  // The file keeps the back as a plain number, the buffer as three digits with leading zeros: 20
  // and "020".
  EXPECT_EQ(File("Back_Card"), "20");
  EXPECT_EQ(Buffer(sb::DeckBackNumber), "020");
  EXPECT_TRUE(Near(TablePixel(), platform::RGBColor(0, 0x60, 0)));

  // A picture: its number, no fixed colour; the buffer's user colour ends at 0 after the redraw.
  d = Open();
  // The second dialog is built before the assignment destroys the first, so for a moment both
  // exist on the same window.
  d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Marble 1"));
  d->btnOKClick();
  EXPECT_EQ(File("Background_bmp"), "263");
  EXPECT_EQ(File("Background_Fixed_Col"), "0");
  EXPECT_EQ(File("Background_Def"), "N");
  EXPECT_EQ(Buffer(sb::BackgroundPicture), "263");
  EXPECT_EQ(Buffer(sb::BackgroundColor), "0");
}

TEST_F(CustomizeTest, TheHiddenToolbarBoxesPassTheFilesValuesThrough) {
  WriteSettings("");
  // The two values differ so that swapped boxes, or boxes left at one fixed state, would be
  // noticed.
  Settings().WriteString("Preference", "ToolBar_Large", "Y");
  Settings().WriteString("Preference", "ToolBar_Flat", "N");
  Start();
  auto d = Open();
  // isVisibleTo tells whether the group would show if the dialog did. Plain isVisible is false for
  // everything in a dialog that is not shown.
  EXPECT_FALSE(d->grpButtons->isVisibleTo(d.get()));
  EXPECT_TRUE(d->chkTBLargeIcons->isChecked());
  EXPECT_FALSE(d->chkTBFlatBtn->isChecked());
  // OK writes these boxes although the user cannot see them, so they must have been loaded from
  // the file first; otherwise OK would overwrite it with their initial state.
  d->btnOKClick();
  EXPECT_EQ(File("ToolBar_Large"), "Y");
  EXPECT_EQ(File("ToolBar_Flat"), "N");
  EXPECT_TRUE(w->IsToolBarVisible(MainWindowPort::ToolBar::Large));
  EXPECT_FALSE(w->tbNew->autoRaise());
}

TEST_F(CustomizeTest, CancelAfterBrowsingKeepsEverySettingAndRedrawsTheOldLook) {
  StartWithBackground("N", 0, kGreen, 0);
  // Draws the table first, so that BackBuffer holds the old look when the pixel is taken.
  w->RepaintTable();
  const TColor before = TablePixel();
  EXPECT_TRUE(Near(before, kGreen));
  // The file is compared as bytes, so a change to any key is noticed, not only to those of the
  // look.
  const std::string file = platform::ReadFileBytes(folder.File("DATA/Cfg.dat")).value_or("");
  const SettingField look[] = {sb::CardSizeLetter,    sb::CardSetNumber,        sb::FadeBackground,
                               sb::DeckBackNumber,    sb::BackgroundPicture,    sb::BackgroundColor,
                               sb::BackgroundFixedColor, sb::BackgroundDefault, sb::UntidyPiles};
  std::vector<std::string> saved;
  for (SettingField f : look) saved.push_back(Buffer(f));
  {
    // The scope destroys the dialog before the comparisons, so a change made by its destructor
    // would be caught as well.
    auto d = Open();
    d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Navy"));
    // A click also emits clicked, as a user's does; setChecked would emit toggled alone.
    d->chkFadeBackground->click();
    d->trvCardBack->setCurrentItem(Node(*d->trvCardBack, "Roses"));
    d->TabbedNotebook1->setCurrentIndex(1);
    d->chkSoundsEnabled->setChecked(true);
    d->btnAnnullaClick();
    EXPECT_TRUE(d->Cancelled());
  }
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(Buffer(look[i]), saved[i]) << i;
  EXPECT_EQ(platform::ReadFileBytes(folder.File("DATA/Cfg.dat")).value_or(""), file);
  // Compared exactly, not with Near: the redraw has to give the very same pixel.
  EXPECT_EQ(TablePixel(), before);
}

TEST_F(CustomizeTest, OkWithoutABackgroundNodeKeepsTheBackground) {
  StartWithBackground("N", 255, 0, 0);
  auto d = Open();
  // With a node selected OK would store that node, and the checks below would say nothing about
  // keeping a user colour.
  ASSERT_EQ(d->trvBackGround->currentItem(), nullptr);
  d->btnOKClick();
  EXPECT_EQ(Buffer(sb::BackgroundDefault), "N");
  EXPECT_EQ(Buffer(sb::BackgroundColor), "255");
  EXPECT_EQ(Buffer(sb::BackgroundFixedColor), "0");
  EXPECT_EQ(File("Background_Col"), "255");
  EXPECT_TRUE(Near(TablePixel(), 255));
}

TEST_F(CustomizeTest, TheHelpButtonOpensTheDialogsTopic) {
  Start();
  testing_support::RecordingHelp help;
  auto d = Open();
  d->btnAiuto->click();
  ASSERT_EQ(help.topics.size(), 1u);
  // The button must pass on the dialog's own help context, so both are compared with the same
  // number.
  EXPECT_EQ(help.topics[0].id, 1019);
  EXPECT_EQ(d->HelpContext(), 1019);
}

TEST_F(CustomizeTest, OkKeepsTheTableCursor) {
  WriteSettings("");
  Settings().WriteInteger("Preference", "Cursor", 12);
  Start();
  // Checked before the dialog opens, because a plain cursor at this point would make the last
  // check worthless. Only the shape is compared, so a different bitmap would pass.
  ASSERT_EQ(w->imgSfondo->cursor().shape(), Qt::BitmapCursor);
  auto d = Open();
  d->btnOKClick();
  EXPECT_EQ(w->imgSfondo->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(CustomizeTest, TheSamplesShowTheFadeAndTheBacksCornersOverTheBackground) {
  Start();
  auto d = Open();
  d->chkFadeBackground->setChecked(false);
  d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Blue"));
  // Converts to TColor so that samples can be compared with the constants: a QRgb has blue in its
  // low byte, a TColor has red there.
  auto rgb = [](const QImage& img, int x, int y) {
    const QRgb p = img.pixel(x, y);
    return platform::RGBColor(qRed(p), qGreen(p), qBlue(p));
  };
  const QImage& flat = d->backgroundSample;
  // Without the fade the top and the bottom are exactly the same blue, so no tolerance is needed.
  EXPECT_EQ(rgb(flat, 2, 2), kBlue);
  EXPECT_EQ(rgb(flat, 2, flat.height() - 2), kBlue);
  d->chkFadeBackground->click();
  // The same member as flat above, now redrawn, so the checks of the flat sample had to be
  // finished before the click.
  const QImage& faded = d->backgroundSample;
  EXPECT_TRUE(Near(rgb(faded, 2, 0), kBlue));
  EXPECT_LT(platform::BlueOf(rgb(faded, 2, faded.height() - 1)), 8);
  // The Decks page's sample and the back's corner take the background.
  d->TabbedNotebook1->setCurrentIndex(1);
  EXPECT_TRUE(Near(rgb(d->backgroundSample2, 2, 0), kBlue));
  ASSERT_FALSE(d->backSample.isNull());
  EXPECT_EQ(d->backSample.size(), QSize(kBackSampleWidth, kBackSampleHeight));
  // The back's corner pixel must equal the background sample at the place where the back is laid,
  // so that no foreign colour shows around the card.
  EXPECT_EQ(d->backSample.pixel(0, 0), d->backgroundSample2.pixel(kBackSampleX, kBackSampleY));
  EXPECT_EQ(d->lblDecks->text().toStdString(), "Plaiting 1");
  testing_support::SaveShot(*d, "customize_decks");
  d->TabbedNotebook1->setCurrentIndex(2);
  testing_support::SaveShot(*d, "customize_backgrounds");
  d->TabbedNotebook1->setCurrentIndex(0);
  testing_support::SaveShot(*d, "customize_general");
  d->TabbedNotebook1->setCurrentIndex(3);
  testing_support::SaveShot(*d, "customize_sounds");
  // A picture: tiled into the sample, and copied to the Decks page's sample.
  d->TabbedNotebook1->setCurrentIndex(2);
  d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Brick wall 1"));
  testing_support::SaveShot(*d, "customize_picture");
  d->TabbedNotebook1->setCurrentIndex(1);
  // The same position in both samples must hold the same pixel, which a tile pattern started at
  // another offset could miss.
  EXPECT_EQ(d->backgroundSample2.pixel(5, 5), d->backgroundSample.pixel(5, 5));
  testing_support::SaveShot(*d, "customize_picture_decks");
}

TEST_F(CustomizeTest, TheChosenLookIsKeptAcrossARestart) {
  Start();
  {
    auto d = Open();
    d->trvBackGround->setCurrentItem(Node(*d->trvBackGround, "Teal"));
    d->trvCardBack->setCurrentItem(Node(*d->trvCardBack, "Tropical fish"));
    d->btnOKClick();
  }
  // A game with face-down cards shows the back.
  WriteSetting(rs->settings, sb::GameNumber, "2");
  WriteSetting(rs->settings, sb::GameName, "Klondike");
  w->DealCurrentGame();
  testing_support::SaveShot(*w, "table_after_customize");
  w.reset();
  // Freeing everything and starting again on the same folder plays the restart: only what reached
  // the disk can come back.
  FreeGlobals(rs);
  Start();
  // Teal is 128 * 65536 + 128 * 256, blue and green at half strength without red.
  EXPECT_EQ(Buffer(sb::BackgroundFixedColor), "8421376");
  EXPECT_EQ(Buffer(sb::BackgroundDefault), "N");
  EXPECT_EQ(Buffer(sb::DeckBackNumber), "019");
  w->RepaintTable();
  EXPECT_TRUE(Near(TablePixel(), 8421376));
}

// A bitmap header that states a size and holds no pixels.
std::string BitmapHeader(int32_t width, int32_t height) {
  // Writes 54 bytes: a file header of 14 (mark, file size, reserved, offset of the pixels) and an
  // information header of 40 (its own size, width, height, one plane and 24 bits per pixel, then
  // six zero fields). The stated file size and pixel offset are both 54, where the data ends.
  std::string h = "BM";
  auto u32 = [&](uint32_t v) {
    // Low byte first, as the format wants it: 54 becomes 36 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) h += char((v >> (8 * i)) & 0xFF);
  };
  u32(54);
  u32(0);
  u32(54);
  u32(40);
  u32(uint32_t(width));
  u32(uint32_t(height));
  // The length is given because the literal contains zero bytes; without it the string would end
  // after the first byte.
  h += std::string("\x01\x00\x18\x00", 4);
  for (int i = 0; i < 6; ++i) u32(0);
  return h;
}

TEST_F(CustomizeTest, AnUnusableCustomBackgroundIsRefusedWithItsReason) {
  // Each file fails at a different point: the first has a proper header but a size that would need
  // 1.2 billion bytes of pixels, the second starts like a JPEG and has no picture, the third lacks
  // the bitmap mark. The JPEG reason has no closing bracket, so more text may follow it.
  const struct {
    const char* file;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"huge.bmp", BitmapHeader(20000, 20000), "(the bitmap's size is not acceptable)"},
      {"broken.jpg", "\xFF\xD8\xFF\xE0 not a picture", "(the JPEG picture cannot be decoded"},
      {"text.bmp", "just some words", "(not a Windows bitmap)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteSettings("");
    folder.Write(c.file, c.bytes);
    Settings().WriteString("Preference", "Customized_Background", folder.File(c.file));
    Settings().WriteString("Preference", "Background_Def", "N");
    // Drops the previous case's message, so the count of one below belongs to this start alone.
    dialogs.boxes.clear();
    Start();
    auto d = Open();
    d->btnOKClick();
    // Refused once, at the first painting of the table.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    const std::string text = dialogs.boxes[0].text;
    // rfind from position 0 tests the beginning of the text: message, path and line break must
    // come first, while the reason may stand anywhere after them.
    EXPECT_EQ(text.rfind("The Customized background image cannot be used: " + folder.File(c.file) + "\r", 0), 0u)
        << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // Dropped for good: the table took the default and then the colour chosen (the first node).
    EXPECT_EQ(File("Customized_Background"), "");
    EXPECT_EQ(Buffer(sb::CustomBackgroundInUse), "N");
    EXPECT_TRUE(Near(TablePixel(), kBlue));
    d.reset();
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(CustomizeTest, TheMenuCommandOpensTheDialog) {
  // The program's own hooks, filled as the main block fills them.
  rs = CreateGlobals(folder.path());
  w = std::make_unique<TfrmMain>(*rs, hooks);
  // The hooks need the window and must be in place before FormCreate, so the start is written out
  // here instead of calling Start.
  FillShellHooks(hooks, *w);
  w->FormCreate();
  InitializeApplication(*w);
  RestoreMainWindowPlacement(*w);
  ShowMainWindow(*w);
  testing_support::ScriptedModalRunner runner;
  // The step plays the user. It calls FormShow itself, as otherwise OK would store controls that
  // were never filled.
  runner.steps.push_back([](QDialog& form) {
    auto& d = static_cast<TfrmCustomize_Pellaro&>(form);
    d.FormShow();
    d.btnOKClick();
    return platform::mrOk;
  });
  ASSERT_TRUE(w->mnuCustomize->isEnabled());
  w->mnuCustomize->trigger();
  // The runner notes the name of each form it is given, so this shows that the command opened this
  // dialog, and just once.
  EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmCustomize_Pellaro"}));
  EXPECT_EQ(File("Background_Def"), "N");
}

}  // namespace
