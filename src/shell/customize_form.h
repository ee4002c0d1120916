#pragma once
// The Customize dialog TfrmCustomize_Pellaro: the card back, the table background (a colour,
// optionally faded, or a picture), the time and score panels, the two confirmations and the
// master sound switch, with a sample of the back over the background and one of the background
// alone. OK stores the choices in the settings buffer and the settings file and redraws the
// table; Cancel, or closing the window, keeps the old look and redraws the table as it was.
//
//   ShowCustomize(mainWindow);
#include <QImage>

#include <string>

#include "platform/color.h"
#include "shell/advanced_form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmMain;

// Node states of the background tree: 0 or less the default background (every group), 1 the
// user colour, 2 to 1000 a picture number, above 1000 a colour.
constexpr int kUserColourNode = 1;
constexpr int kLastPictureNode = 1000;
// The card-back sample's place and size on the Decks page's sample.
constexpr int kBackSampleX = 15, kBackSampleY = 15, kBackSampleWidth = 71, kBackSampleHeight = 96;

class TfrmCustomize_Pellaro : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 400;
  static constexpr int kClientHeight = 300;
  static constexpr int kHelpContext = 1019;

  explicit TfrmCustomize_Pellaro(TfrmMain& w);

  // The look saved when the dialog opened.
  struct Look {
    std::string cardSizeLetter, cardSetNumber, fadeBackground, deckBackNumber, backgroundPicture, backgroundColor,
        backgroundFixedColor, backgroundDefault, untidyPiles;
  };

  // ---- Events ----
  void FormShow();
  void btnOKClick();
  void btnAnnullaClick();
  void btnAiutoClick();
  void trvCardBackChange();
  void trvBackGroundChange();
  void chkFadeBackgroundClick();
  void TabbedNotebook1Change();

  // The state of the selected node of a tree (nullopt: nothing selected).
  static std::optional<int> SelectedState(const QTreeWidget& tree);
  // Selects the first node (in tree order) with the state; false when there is none.
  static bool SelectState(QTreeWidget& tree, int state);
  bool Cancelled() const { return cancelled_; }
  platform::TColor UserColour() const { return userColour_; }

  QTabWidget* TabbedNotebook1 = nullptr;
  QPushButton *btnOK = nullptr, *btnAnnulla = nullptr, *btnAiuto = nullptr;
  QGroupBox* grpButtons = nullptr;
  QCheckBox *chkTBLargeIcons = nullptr, *chkTBFlatBtn = nullptr, *chkShowTime = nullptr, *chkShowScore = nullptr;
  QCheckBox *chkConfirmQuitGame = nullptr, *chkConfirmOnExit = nullptr, *chkWinningAnimation = nullptr;
  QTreeWidget* trvCardBack = nullptr;
  QTreeWidget* trvBackGround = nullptr;
  QLabel *lblDecks = nullptr, *lblBackGround = nullptr;
  QCheckBox* chkFadeBackground = nullptr;
  QCheckBox* chkSoundsEnabled = nullptr;
  // The samples: the background on the Backgrounds page, the background and the back on the
  // Decks page.
  QLabel *imgSfondoEsempio = nullptr, *imgSfondoEsempio2 = nullptr, *imgDorsoEsempio = nullptr;
  QImage backgroundSample, backgroundSample2, backSample;

 protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;

 private:
  void ApplyTableLook();
  void RestoreLookSettings();
  void ShowBackgroundPreview();
  void ShowCardBackPreview();
  void RefreshSamples(bool keepSize);
  void PaintColorSample(QImage& image, platform::TColor colour);
  void PaintKindSample(QImage& image, int kind);
  void ShowSamples();
  void FillImageList();
  void BuildTrees();

  TfrmMain& w_;
  bool cancelled_ = true;
  bool shown_ = false;
  Look saved_;
  platform::TColor userColour_ = 0;
};

// Tools > Customize...: the dialog created under the hourglass with the main window as owner,
// then shown modally and freed.
void ShowCustomize(TfrmMain& w);
// The main window's table cursor as the settings buffer's TableCursor names it (10: the default).
void ApplyTableCursorSetting(TfrmMain& w);
