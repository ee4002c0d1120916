#pragma once
// The help viewer: one window per help window name ("proc", "rules", "refer"), each showing
// topics of the help file with links, back and forward, the contents and a searchable index.
// Nothing is fetched: only the help file's own topics are shown.
#include <map>
#include <memory>
#include <string>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/help.h"
#include "platform/help_file.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace platform {

class HelpViewer final : public QWidget {
 public:
  explicit HelpViewer(const std::string& windowName);
  ~HelpViewer() override;

  const std::string& WindowName() const { return name_; }
  void SetData(std::shared_ptr<const HelpFileData> data);

  void OpenTopic(int id);
  void OpenContents();
  // The topic on show: its id, or 0 for none (a missing topic shows its page with id 0).
  int CurrentTopic() const;
  QString CurrentTitle() const;

  void Back();
  void Forward();
  bool CanGoBack() const;
  bool CanGoForward() const;

  void ShowIndex(bool show);
  bool IndexShown() const;
  // The index: every topic's title and keywords, sorted without regard to case.
  QStringList IndexEntries() const;
  // Selects the first entry that begins with the text (else the first that holds it); the
  // selected entry's text, empty when none matches.
  QString SearchIndex(const QString& text);
  // Opens the topic of the selected entry; false when none is selected.
  bool OpenSelectedIndexEntry();

  QTextBrowser* Browser() const;

 private:
  void FillIndex();
  void UpdateCaption();
  void UpdateButtons();

  std::string name_;
  std::shared_ptr<const HelpFileData> data_;
  QTextBrowser* browser_ = nullptr;
  QWidget* indexPanel_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListWidget* index_ = nullptr;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
};

// The help system of the program: reads the help file (again when it changes on disk), keeps
// one viewer per window name and reuses it. A missing or damaged file is a message box; the
// program goes on.
class HelpWindows final : public HelpSystem {
 public:
  HelpWindows();
  ~HelpWindows() override;

  void ShowTopic(const std::string& file, const std::string& window, int id) override;
  void ShowContents(const std::string& file, const std::string& window) override;

  // The viewer of a window name; nullptr when it was never opened.
  HelpViewer* Window(const std::string& name) const;
  void CloseAll();

 private:
  bool Load(const std::string& file);
  HelpViewer* Open(const std::string& name);

  std::shared_ptr<const HelpFileData> data_;
  std::string loadedPath_;
  long long loadedSize_ = -1;
  long long loadedTime_ = -1;
  std::map<std::string, std::unique_ptr<HelpViewer>> windows_;
};

// The program's help windows (created on first use; their windows close when the
// application quits).
HelpWindows& ViewerHelpSystem();

}  // namespace platform
