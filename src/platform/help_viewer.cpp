/*
 * Shows help topics in windows with a page browser, a searchable index and a history. HelpWindows
 * loads and caches the decoded file and keeps one HelpViewer per window name; its Show methods
 * load first, then find or create the viewer, set the page and bring the window forward. Inside a
 * viewer each page is an address such as topic:12, which TopicBrowser turns into HTML on request,
 * so links, history and reloading take one path. The decoded data is constant and shared, and a
 * newly loaded file is handed to the existing viewers.
 */
#include "platform/help_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace platform {
namespace {

const char kTopicScheme[] = "topic";

QUrl TopicUrl(int id) { return QUrl(QString("%1:%2").arg(kTopicScheme).arg(id)); }
QUrl ContentsUrl() { return QUrl(QString("%1:contents").arg(kTopicScheme)); }

// The topic id a topic address names: a number, or the contents; 0 for anything else.
int TopicOfUrl(const QUrl& url, const HelpFileData* data) {
  // For topic:12 the scheme is "topic" and the path "12". Zero can stand for failure because ids
  // start at 1.
  if (url.scheme() != kTopicScheme) return 0;
  if (url.path() == "contents") return data ? data->contents : 0;
  bool ok = false;
  int id = url.path().toInt(&ok);
  return ok && id >= kFirstHelpTopicId && id <= kLastHelpTopicId ? id : 0;
}

// A text browser that shows only the help file's own topics: every other resource (pictures,
// files, web addresses) is refused.
class TopicBrowser final : public QTextBrowser {
 public:
  explicit TopicBrowser(QWidget* parent) : QTextBrowser(parent) {}

  // HelpViewer::SetData keeps this equal to its own data_. It is null until then, and pages come
  // out as missing topics.
  std::shared_ptr<const HelpFileData> data;

  QVariant loadResource(int type, const QUrl& url) override {
    // Pages pass this test because the viewer calls setSource with HtmlResource.
    if (type != QTextDocument::HtmlResource || url.scheme() != kTopicScheme) return {};
    int id = TopicOfUrl(url, data.get());
    const HelpTopic* topic = data ? data->Find(id) : nullptr;
    std::string html = topic ? HelpTopicHtml(*topic, *data) : MissingHelpTopicHtml(id);
    // The page is pure ASCII, as AppendEscaped writes higher bytes as numeric references, so the
    // conversion loses nothing.
    return QString::fromLatin1(html.data(), qsizetype(html.size()));
  }
};

// Up, Down, Page Up and Page Down in the search box move through the index list.
class SearchKeys final : public QObject {
 public:
  SearchKeys(QObject* parent, QListWidget* list) : QObject(parent), list_(list) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(list_, event);
        // OpenSelectedIndexEntry wants the current item to be selected too, so the row reached by
        // the key is selected explicitly.
        if (list_->currentItem()) list_->currentItem()->setSelected(true);
        // Consumes the key, so the search box does not act on it as well; the focus stays there
        // and typing can go on.
        return true;
      default:
        return false;
    }
  }

 private:
  QListWidget* list_;
};

const char kStyleSheet[] =
    "h1 { font-size: 16pt; color: #1d4f2a; margin-bottom: 8px; }"
    "h2 { font-size: 12pt; color: #1d4f2a; margin-top: 12px; }"
    "a { color: #0b4f9c; }"
    "td { padding-right: 14px; }";

}  // namespace

HelpViewer::HelpViewer(const std::string& windowName) : QWidget(nullptr, Qt::Window), name_(windowName) {
  // Keeps an open help window from holding the application running after its last main window has
  // closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setObjectName(ToQt("help_" + windowName));
  resize(680, 540);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, 6, 6, 6);
  auto* bar = new QHBoxLayout;
  auto button = [&](const QString& text, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  QToolButton* contents = button("&Contents", QStyle::SP_DirHomeIcon);
  QToolButton* indexButton = button("&Index", QStyle::SP_FileDialogContentsView);
  indexButton->setCheckable(true);
  back_ = button("&Back", QStyle::SP_ArrowBack);
  forward_ = button("&Forward", QStyle::SP_ArrowForward);
  bar->addStretch(1);
  top->addLayout(bar);

  auto* split = new QSplitter(Qt::Horizontal, this);
  indexPanel_ = new QWidget(split);
  auto* side = new QVBoxLayout(indexPanel_);
  side->setContentsMargins(0, 0, 0, 0);
  auto* prompt = new QLabel("&Type the first letters of the word you are looking for:", indexPanel_);
  prompt->setWordWrap(true);
  search_ = new QLineEdit(indexPanel_);
  search_->setObjectName("help_search");
  prompt->setBuddy(search_);
  index_ = new QListWidget(indexPanel_);
  index_->setObjectName("help_index");
  search_->installEventFilter(new SearchKeys(search_, index_));
  auto* display = new QPushButton("&Display", indexPanel_);
  side->addWidget(prompt);
  side->addWidget(search_);
  side->addWidget(index_, 1);
  side->addWidget(display);
  auto* browser = new TopicBrowser(split);
  // Stops the browser from following links itself; clicks arrive through anchorClicked, where the
  // scheme is tested.
  browser->setOpenLinks(false);
  // Must come before the first page, because a default style sheet affects only HTML that is set
  // after it.
  browser->document()->setDefaultStyleSheet(kStyleSheet);
  browser_ = browser;
  split->addWidget(indexPanel_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({230, 450});
  top->addWidget(split, 1);
  indexPanel_->hide();

  connect(contents, &QToolButton::clicked, this, [this] { OpenContents(); });
  connect(indexButton, &QToolButton::toggled, this, [this](bool on) { ShowIndex(on); });
  connect(back_, &QToolButton::clicked, this, [this] { Back(); });
  connect(forward_, &QToolButton::clicked, this, [this] { Forward(); });
  // textEdited fires for the user's typing and not for setText, so filling the box from code does
  // not move the selection.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) { SearchIndex(t); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { OpenSelectedIndexEntry(); });
  connect(index_, &QListWidget::itemActivated, this, [this] { OpenSelectedIndexEntry(); });
  connect(display, &QPushButton::clicked, this, [this] { OpenSelectedIndexEntry(); });
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    // Only the file's own topics are followed; nothing outside the help file is opened.
    if (url.scheme() == kTopicScheme) browser_->setSource(url, QTextDocument::HtmlResource);
  });
  // Links, history steps and OpenTopic all end in this signal, so caption and buttons need no
  // update at each of those places.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    UpdateCaption();
    UpdateButtons();
  });
  connect(browser_, &QTextBrowser::backwardAvailable, this, [this] { UpdateButtons(); });
  connect(browser_, &QTextBrowser::forwardAvailable, this, [this] { UpdateButtons(); });
  // Keeps the index button's check in step when the index is shown from code.
  indexButton->setObjectName("help_index_button");
  auto* backKey = new QShortcut(QKeySequence::Back, this);
  connect(backKey, &QShortcut::activated, this, [this] { Back(); });
  auto* forwardKey = new QShortcut(QKeySequence::Forward, this);
  connect(forwardKey, &QShortcut::activated, this, [this] { Forward(); });
  auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, [this] { close(); });
  UpdateButtons();
  UpdateCaption();
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::SetData(std::shared_ptr<const HelpFileData> data) {
  data_ = std::move(data);
  // The cast holds because the constructor puts a TopicBrowser in browser_. The new data must be
  // in place before reload asks loadResource for the page.
  static_cast<TopicBrowser*>(browser_)->data = data_;
  FillIndex();
  // An empty source means that no topic has been opened yet.
  if (!browser_->source().isEmpty()) browser_->reload();
  UpdateCaption();
}

// The id is not checked: one without a topic shows the missing-topic page.
void HelpViewer::OpenTopic(int id) { browser_->setSource(TopicUrl(id), QTextDocument::HtmlResource); }

void HelpViewer::OpenContents() {
  // Going by number gives the history the same address as a direct jump to that topic. Without
  // data, the address by name leads to the missing-topic page.
  if (data_) OpenTopic(data_->contents);
  else browser_->setSource(ContentsUrl(), QTextDocument::HtmlResource);
}

int HelpViewer::CurrentTopic() const {
  int id = TopicOfUrl(browser_->source(), data_.get());
  // A missing-topic page has an address with a number too; the lookup makes it count as 0.
  return data_ && data_->Find(id) ? id : 0;
}

QString HelpViewer::CurrentTitle() const { return browser_->documentTitle(); }

void HelpViewer::Back() { browser_->backward(); }
void HelpViewer::Forward() { browser_->forward(); }
bool HelpViewer::CanGoBack() const { return browser_->isBackwardAvailable(); }
bool HelpViewer::CanGoForward() const { return browser_->isForwardAvailable(); }

void HelpViewer::ShowIndex(bool show) {
  indexPanel_->setVisible(show);
  // setChecked emits toggled, which calls ShowIndex again with the same value. The isChecked test
  // ends that after one round.
  if (auto* b = findChild<QToolButton*>("help_index_button"); b && b->isChecked() != show) b->setChecked(show);
  if (show) search_->setFocus();
}

// isVisible would be false while the viewer itself is not on screen; isHidden tells the panel's
// own state even before show().
bool HelpViewer::IndexShown() const { return !indexPanel_->isHidden(); }

QStringList HelpViewer::IndexEntries() const {
  QStringList out;
  for (int i = 0; i < index_->count(); ++i) out << index_->item(i)->text();
  return out;
}

QString HelpViewer::SearchIndex(const QString& text) {
  QString wanted = text.trimmed();
  // Blank input leaves the current selection as it is.
  if (wanted.isEmpty()) return {};
  QListWidgetItem* found = nullptr;
  // A match at the start wins over an earlier one in the middle: with "Account book" and
  // "Bookings", "book" finds the second. Only when this pass finds nothing does the next one look
  // inside the texts.
  for (int i = 0; i < index_->count() && !found; ++i)
    if (index_->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) found = index_->item(i);
  for (int i = 0; i < index_->count() && !found; ++i)
    if (index_->item(i)->text().contains(wanted, Qt::CaseInsensitive)) found = index_->item(i);
  if (!found) {
    // Drops the previous choice, so pressing Enter after a failed search does not open an entry
    // that no longer matches.
    index_->clearSelection();
    index_->setCurrentItem(nullptr);
    return {};
  }
  index_->setCurrentItem(found);
  index_->scrollToItem(found, QAbstractItemView::PositionAtTop);
  return found->text();
}

bool HelpViewer::OpenSelectedIndexEntry() {
  QListWidgetItem* item = index_->currentItem();
  if (!item || !item->isSelected()) return false;
  // FillIndex stored the topic id under this role.
  OpenTopic(item->data(Qt::UserRole).toInt());
  return true;
}

QTextBrowser* HelpViewer::Browser() const { return browser_; }

void HelpViewer::FillIndex() {
  // Clearing comes before the null test, so setting null data empties the index.
  index_->clear();
  if (!data_) return;
  struct Entry {
    QString text;
    int id;
    QString title;
  };
  std::vector<Entry> entries;
  for (const HelpTopic& t : data_->topics) {
    QString title = ToQt(t.title);
    entries.push_back({title, t.id, title});
    // A keyword that equals the title apart from case would only repeat the title's own entry.
    for (const std::string& k : t.keywords)
      if (!SameTextNoCase(k, t.title)) entries.push_back({ToQt(k), t.id, title});
  }
  // An entry that several topics share names the topic's title as well.
  std::vector<bool> shared;
  // Counted before any text changes. With suffixes added in the same pass, the first of two "Fees"
  // entries would become "Fees (Prices)" and the second would no longer find its partner.
  for (const Entry& e : entries)
    shared.push_back(std::count_if(entries.begin(), entries.end(), [&](const Entry& o) {
                       return o.text.compare(e.text, Qt::CaseInsensitive) == 0;
                     }) > 1);
  // A topic titled "Fees" and a topic "Prices" with the keyword "Fees" give "Fees" and "Fees
  // (Prices)"; an entry equal to its own title gets no suffix.
  for (size_t i = 0; i < entries.size(); ++i)
    if (shared[i] && entries[i].text.compare(entries[i].title, Qt::CaseInsensitive) != 0)
      entries[i].text += " (" + entries[i].title + ")";
  // Runs after the suffixes are added, so the order fits the texts shown. Being stable, it leaves
  // equal texts in topic order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
  });
  for (const Entry& e : entries) {
    auto* item = new QListWidgetItem(e.text, index_);
    // The id goes with the item, so opening an entry does not depend on its text, which can repeat
    // or carry a suffix.
    item->setData(Qt::UserRole, e.id);
  }
}

void HelpViewer::UpdateCaption() {
  QString help = ToQt(ProgramTitle()) + " Help";
  QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? help : title + " - " + help);
}

void HelpViewer::UpdateButtons() {
  back_->setEnabled(browser_->isBackwardAvailable());
  forward_->setEnabled(browser_->isForwardAvailable());
}

HelpWindows::HelpWindows() = default;
HelpWindows::~HelpWindows() = default;

// Destroys the viewers, so pointers obtained from Window or Open are invalid afterwards. The
// loaded data stays.
void HelpWindows::CloseAll() { windows_.clear(); }

HelpViewer* HelpWindows::Window(const std::string& name) const {
  // find, unlike [], adds no empty entry for an unknown name.
  auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : it->second.get();
}

bool HelpWindows::Load(const std::string& file) {
  std::string path = ResolvePath(file);
  QFileInfo info(QString::fromLocal8Bit(path.c_str()));
  // A stored size is never -1, so a file that has disappeared is not taken for the one already
  // loaded.
  long long size = info.exists() ? info.size() : -1;
  long long time = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
  // Repeated help calls reuse the decoded data; a rewritten file is noticed by its size or
  // modification time.
  if (data_ && path == loadedPath_ && size == loadedSize_ && time == loadedTime_) return true;
  std::optional<std::string> bytes = file.empty() || !info.isFile() ? std::nullopt : ReadFileBytes(path);
  if (!bytes) {
    GetDialogs().MessageBox(BoxIcon::Error, ProgramTitle(),
                            "The help file \"" + file + "\" was not found or cannot be read.");
    // Nothing has been replaced yet, so the earlier data and open windows stay usable. The same
    // holds for the damaged file below.
    return false;
  }
  std::string error;
  std::optional<HelpFileData> data = DecodeHelpFile(*bytes, &error);
  if (!data) {
    GetDialogs().MessageBox(BoxIcon::Error, ProgramTitle(),
                            "The help file \"" + file + "\" is damaged and cannot be shown (" + error + ").");
    return false;
  }
  data_ = std::make_shared<const HelpFileData>(std::move(*data));
  // Recorded only after a successful decode, so a file that failed is read again on the next call.
  loadedPath_ = path;
  loadedSize_ = size;
  loadedTime_ = time;
  // All windows share one data_, so they switch even when the new file has another path. The old
  // data is freed once its last holder lets go.
  for (auto& [name, viewer] : windows_) viewer->SetData(data_);
  return true;
}

HelpViewer* HelpWindows::Open(const std::string& name) {
  // A reference to the map's own entry, so the assignment below stores the viewer there. The
  // callers run Load first, which leaves data_ set.
  std::unique_ptr<HelpViewer>& slot = windows_[name];
  if (!slot) {
    slot = std::make_unique<HelpViewer>(name);
    slot->SetData(data_);
  }
  HelpViewer* viewer = slot.get();
  // Help asked for from a modal dialog would be blocked by it: the viewer is then modal itself
  // (above the dialog) until it is closed, and an ordinary window otherwise.
  QWidget* modal = QApplication::activeModalWidget();
  // A viewer that is itself the active modal window keeps its modality, so another help call does
  // not hide and reshow it.
  Qt::WindowModality wanted = modal == viewer ? viewer->windowModality()
                              : modal          ? Qt::ApplicationModal
                                               : Qt::NonModal;
  if (viewer->windowModality() != wanted) {
    // Qt applies a changed modality only when the window is shown next, so it is hidden first;
    // ShowTopic and ShowContents show it again.
    viewer->hide();
    viewer->setWindowModality(wanted);
  }
  return viewer;
}

void HelpWindows::ShowTopic(const std::string& file, const std::string& window, int id) {
  if (!Load(file)) return;
  // Lower case makes "Rules" and "rules" reach the same viewer.
  std::string name = LowerCase(window);
  if (name.empty()) {
    // data_ is not null once Load has returned true. An unknown id opens in "proc", which then
    // shows the missing-topic page.
    const HelpTopic* topic = data_->Find(id);
    name = topic ? topic->window : "proc";
  }
  HelpViewer* viewer = Open(name);
  viewer->OpenTopic(id);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

void HelpWindows::ShowContents(const std::string& file, const std::string& window) {
  if (!Load(file)) return;
  HelpViewer* viewer = Open(window.empty() ? "proc" : LowerCase(window));
  viewer->OpenContents();
  // Called before show(), so the window appears with its index panel already open.
  viewer->ShowIndex(true);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

HelpWindows& ViewerHelpSystem() {
  // Allocated once and not deleted: a static object would destroy its widgets at program exit,
  // when the application object may be gone.
  static HelpWindows* windows = nullptr;
  if (!windows) {
    windows = new HelpWindows;
    // The viewers are widgets: they go before the application object does.
    if (QCoreApplication::instance())
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { windows->CloseAll(); });
  }
  return *windows;
}

}  // namespace platform
