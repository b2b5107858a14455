// Runs the real application object in the test process: a fresh configuration folder per test,
// answers for message boxes and file dialogs, and access to the windows.
#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/mainframe.h"
#include "app/ui_hooks.h"
#include "model/reporter.h"

namespace faltrix::test {

class GuiHarness {
 public:
  // A new, empty XDG configuration folder; every message is recorded and answered from `answers`
  // (the first button once they run out); file dialogs return `nextFileName`.
  GuiHarness();
  ~GuiHarness();

  // Starts the application with the given arguments (after the program name).
  bool start(const QStringList& arguments = {});
  // Ends the application as on exit: the view writes the settings file.
  void stop();

  CMainFrame* frame() const { return app_->mainFrame(); }
  CFaltrixApp& app() { return *app_; }
  QString configFolder() const { return config_.path(); }
  QString settingsFile() const { return config_.path() + "/Faltrix/Faltrix075.cfg"; }
  QString tempFile(const QString& name) const { return files_.path() + "/" + name; }

  std::vector<Message> messages;
  std::vector<MessageAnswer> answers;
  QString nextFileName;

 private:
  QTemporaryDir config_, files_;
  std::unique_ptr<CFaltrixApp> app_;
};

// Lets the event loop run so windows show and paint.
void settle(int milliseconds = 50);

// Switches off the axis system and the blinking caption, so that pixel counts see the model only.
void showModelOnly(CFaltrixView* view);

// Starts the program on a generated 10-unit cube and gives its view the focus; nullptr when the
// start fails.
CFaltrixView* startWithCube(GuiHarness& gui);

// The pixels of the view's next picture for which `wanted` holds.
int countPixels(CFaltrixView* view, const std::function<bool(const QColor&)>& wanted);

// The window's title as the window system shows it: "*" where "[*]" stands while it is modified.
QString shownTitle(const QWidget* window);

// The check mark of command `id`, as the menu shows it now.
bool checked(GuiHarness& gui, int id);

}  // namespace faltrix::test
