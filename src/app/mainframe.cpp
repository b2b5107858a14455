/*
 * Builds the main window's menus, shortcuts, toolbars and status bar from the command table, and
 * routes each command id to the view, to saving, to the frame itself or to the application by the
 * row's owner. The constructor first wires the view's callbacks and the document's progress
 * reporter to the frame. buildMenus must run before buildToolbars, because toolbars reuse the
 * actions by id, and updateCommandUi does nothing until all three toolbars exist. After every
 * command the check marks and the window title are refreshed. setDocument records the open file,
 * and a FileReloadWatcher follows that path when automatic reload is on.
 */
#include "app/mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/app.h"
#include "app/icons.h"
#include "app/lock_indicators.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

constexpr const char* AutoReloadKey = "Ansicht/AutomatischNeuLaden";

}  // namespace

CMainFrame::CMainFrame(CFaltrixApp& app, CFaltrixDoc& doc, const std::string& configFolder,
                       const std::string& documentsFolder)
    : app_(app), doc_(doc), reporter_(this) {
  // The document reports progress through this frame until the destructor replaces it with a
  // silent reporter.
  doc_.reporter = &reporter_;
  view_ = new CFaltrixView(this, doc_, configFolder, documentsFolder);
  view_->sendCommand = [this](int id) { onCommand(id); };
  view_->documentChanged = [this] {
    modified_ = true;
    updateTitle();
  };
  view_->showInfo = [this](const QString& text) {
    if (infoText_) infoText_->setText(text);
  };
  view_->checksChanged = [this] { updateCommandUi(); };
  view_->documentPath = [this] { return pathName_; };
  view_->openConvertedFile = [this](const QString& path) { openDocumentFile(path); };
  // The progress dialog lets the window system in while the core fills the store: the view must
  // not draw a half-loaded model meanwhile.
  reporter_.busyChanged = [this](bool busy) { view_->setUpdatesEnabled(!busy); };
  view_->handOverDocumentOptions();
  setCentralWidget(view_);
  setWindowIcon(programIcon());
  buildMenus();
  buildStatusBar();
  buildToolbars();
  setAcceptDrops(true);
  // The auto-reload choice is kept in QSettings and defaults to off. It is set here so that the
  // first setDocument already watches accordingly.
  reloadWatcher_.setEnabled(QSettings().value(AutoReloadKey, false).toBool());
  // Automatic reloads pass false, while the Neu laden command passes true.
  connect(&reloadWatcher_, &FileReloadWatcher::changed, this, [this] { reload(false); });
  resize(1024, 768);
  updateTitle();
  // Called after the toolbars exist, so the first check marks show the initial state.
  updateCommandUi();
}

CMainFrame::~CMainFrame() {
  // The document outlives the frame; it must not call back into a destroyed window.
  static SilentReporter silent;
  doc_.reporter = &silent;
}

// Builds menus lazily and caches them by full path. For "&Ansicht/Standardansicht" the last slash
// is at index 8, so menuFor("&Ansicht") returns the cached top menu and "Standardansicht" is added
// under it. Every menu refreshes the check marks just before it opens.
QMenu* CMainFrame::menuFor(const QString& path) {
  if (QMenu* menu = menus_.value(path)) return menu;
  const int slash = path.lastIndexOf('/');
  QMenu* menu = slash < 0 ? menuBar()->addMenu(path)
                          : menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
  menus_.insert(path, menu);
  connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandUi);
  return menu;
}

void CMainFrame::buildMenus() {
  for (const char* top : menuOrder()) menuFor(QString::fromUtf8(top));
  for (const Command& command : commandTable()) {
    const QString prompt = QString::fromUtf8(command.prompt);
    const int lineBreak = prompt.indexOf('\n');
    auto* action = new QAction(QString::fromUtf8(command.text), this);
    // The prompt text before "\n" goes to the status bar and the text after it becomes the
    // tooltip. A prompt without "\n" gets an empty tooltip, and Qt then shows the action text
    // instead.
    action->setStatusTip(lineBreak < 0 ? prompt : prompt.left(lineBreak));
    action->setToolTip(lineBreak < 0 ? QString() : prompt.mid(lineBreak + 1));
    action->setIcon(commandIcon(command.id));
    action->setIconVisibleInMenu(true);
    // Key(0) is the table's "no key" marker, so such rows get no shortcut.
    if (command.key[0].key() != Qt::Key(0)) action->setShortcut(QKeySequence(command.key[0]));
    action->setCheckable(command.check != Check::None);
    action->setData(command.id);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { onCommand(id); });
    actions_.insert(id, action);
    if (*command.menu == '\0') {
      addAction(action);  // keys of the second ids and buttons of the cut toolbar
      continue;
    }
    QMenu* menu = menuFor(QString::fromUtf8(command.menu));
    QAction* separator = command.separatorBefore ? menu->addSeparator() : nullptr;
    // Only the Exit row has its separator remembered. Recent files are inserted before that
    // separator, so they land after the placeholder and above Beenden.
    if (id == cmd::Exit) recentEnd_ = separator;
    menu->addAction(action);
    if (id == cmd::RecentFile) recentPlaceholder_ = action;
  }
  rebuildRecentFiles();
}

// Requires buildMenus to have set recentPlaceholder_ and recentEnd_. Old entries are deleted and
// missing files are dropped first, so the numbering restarts at 1. The disabled placeholder is
// visible only while the list is empty.
void CMainFrame::rebuildRecentFiles() {
  for (QAction* action : recentActions_) delete action;
  recentActions_.clear();
  app_.dropMissingRecentFiles();
  const QStringList files = app_.recentFiles();
  QMenu* menu = menus_.value("&Datei");
  recentPlaceholder_->setVisible(files.isEmpty());
  recentPlaceholder_->setEnabled(false);
  QAction* before = recentEnd_;
  for (int i = 0; i < files.size(); ++i) {
    auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(files[i]), this);
    action->setStatusTip(recentPlaceholder_->statusTip());
    const QString path = files[i];
    // The path is captured by value, so each entry opens its own file even after the list changes.
    connect(action, &QAction::triggered, this, [this, path] { openDocumentFile(path); });
    menu->insertAction(before, action);
    recentActions_.push_back(action);
  }
}

void CMainFrame::buildToolbars() {
  for (const ToolbarLayout& layout : toolbarTable()) {
    QToolBar* bar = addToolBar(QString::fromUtf8(layout.title));
    bar->setObjectName(QString::fromUtf8(layout.title));
    bar->setIconSize(QSize(16, 16));
    for (int id : layout.buttons) {
      if (id == 0)
        bar->addSeparator();
      else
        bar->addAction(actions_.value(id));
    }
    connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::updateCommandUi);
    toolbars_.push_back(bar);
  }
  // Index 2 is the third layout, Planare Schnitte.
  toolbars_[2]->hide();  // "Planare Schnitte" starts hidden at every start
}

void CMainFrame::buildStatusBar() {
  QStatusBar* bar = statusBar();
  // The figures of the measurement and the cut's section stay while prompts come and go.
  infoText_ = new QLabel(bar);
  infoText_->setObjectName("infoText");
  infoText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bar->addPermanentWidget(infoText_);
  for (const char* text : LockIndicators) {
    auto* label = new QLabel(text, bar);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setEnabled(false);
    bar->addPermanentWidget(label);
    indicators_.push_back(label);
  }
  // Lock keys change without a window event; the lights follow every 250 ms.
  auto* lights = new QTimer(this);
  // When the platform reports no lock states, the lights keep their last state, which is disabled
  // from the start.
  connect(lights, &QTimer::timeout, this, [this] {
    if (const auto states = lockStates())
      for (int i = 0; i < 3; ++i) indicators_[i]->setEnabled((*states)[i]);
  });
  lights->start(250);
  // Whenever a temporary message clears, the idle prompt returns, so the bar never stays blank.
  connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& message) {
    if (message.isEmpty()) bar->showMessage(IdlePrompt);
  });
  bar->showMessage(IdlePrompt);
}

void CMainFrame::onCommand(int id) {
  const Command* command = findCommand(id);
  if (!command) return;
  switch (command->owner) {
    case Owner::View:
      view_->handleCommand(id);
      break;
    // Every Document-owned row goes to saveAs, whatever its id.
    case Owner::Document:
      saveAs();
      break;
    case Owner::Frame:
      handleFrameCommand(id);
      break;
    case Owner::App:
      app_.handleCommand(id);
      break;
  }
  // Refreshed after every command, because toggles and loads change the check states.
  updateCommandUi();
  updateTitle();  // a command may have changed the model
}

void CMainFrame::handleFrameCommand(int id) {
  // Uses isHidden, so a widget that was hidden explicitly is shown again.
  const auto toggle = [](QWidget* widget) { widget->setVisible(widget->isHidden()); };
  switch (id) {
    case cmd::StandardToolbar:
      toggle(toolbars_[0]);
      break;
    case cmd::ShowHideToolbar:
      toggle(toolbars_[1]);
      break;
    case cmd::CutToolbar:
      toggle(toolbars_[2]);
      view_->resetCut();  // showing and hiding the cut toolbar both switch a cut off
      view_->update();
      break;
    case cmd::StatusBar:
      toggle(statusBar());
      break;
    case cmd::Reload:
      reload(true);
      break;
    case cmd::AutoReload:
      reloadWatcher_.setEnabled(!reloadWatcher_.isEnabled());
      // Written at once, so the next start keeps the choice.
      QSettings().setValue(AutoReloadKey, reloadWatcher_.isEnabled());
      break;
    default:
      break;
  }
}

// The frame answers for its own widgets and the watcher, and every other state is asked of the
// view.
bool CMainFrame::frameCheck(Check check) const {
  switch (check) {
    case Check::StandardToolbar:
      return !toolbars_[0]->isHidden();
    case Check::ShowHideToolbar:
      return !toolbars_[1]->isHidden();
    case Check::CutToolbar:
      return !toolbars_[2]->isHidden();
    case Check::StatusBar:
      return !statusBar()->isHidden();
    case Check::AutoReload:
      return reloadWatcher_.isEnabled();
    default:
      return view_->checkState(check);
  }
}

void CMainFrame::updateCommandUi() {
  // Menus and toolbars can signal while they are still being built; this guard keeps toolbars_[2]
  // and the actions from being used before they exist.
  if (toolbars_.size() < 3) return;
  actions_.value(cmd::Reload)->setEnabled(!pathName_.isEmpty());
  for (const Command& command : commandTable())
    if (command.check != Check::None)
      actions_.value(command.id)->setChecked(frameCheck(command.check));
}

// The title shows unsaved changes when either the frame's flag or the document's own change flag
// is set.
bool CMainFrame::isModified() const {
  return modified_ || doc_.anyChangeFlag();
}

void CMainFrame::updateTitle() {
  showTitle(isModified());
}

// "[*]" is where Qt shows the "*" of unsaved changes.
void CMainFrame::showTitle(bool modified) {
  // For example, "teil.stl" becomes "teil.stl[*] - Faltrix", which Qt shows as "teil.stl* -
  // Faltrix" when the document is modified.
  setWindowTitle(title_ + "[*] - Faltrix");
  setWindowModified(modified);
}

void CMainFrame::setDocument(const QString& path) {
  pathName_ = path;
  // An empty path titles the window "Unbenannt". The file is watched again from its present state,
  // so the program's own read does not count as a change.
  title_ = path.isEmpty() ? QString("Unbenannt") : QFileInfo(path).fileName();
  modified_ = false;
  updateTitle();
  reloadWatcher_.watch(path);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // When saveModified returns false, the close is ignored and the window stays open.
  if (saveModified())
    event->accept();
  else
    event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Any URL drag is accepted here, and non-local URLs are filtered out on drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files.push_back(url.toLocalFile());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  activateWindow();
  // One model at a time: the first file is opened, and the user learns that the rest is not.
  if (openAnyFile(files.front()) && files.size() > 1) {
    statusBar()->showMessage(QString("%1 Dateien abgelegt; nur die erste wurde geöffnet: %2")
                                 .arg(files.size())
                                 .arg(QFileInfo(files.front()).fileName()));
  }
}

}  // namespace faltrix
