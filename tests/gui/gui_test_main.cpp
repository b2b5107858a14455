/*
 * Implements the harness and its helpers, then runs every GUI test class in one process. The
 * harness constructor points XDG_CONFIG_HOME at its own temporary folder and installs the message
 * and file-name hooks, which capture `this`; the destructor stops the application before it
 * removes them. `main` sets the OpenGL format first, creates the one QApplication, and then runs
 * each test class in turn through QTest::qExec.
 */
#include <QApplication>
#include <QSurfaceFormat>
#include <QTest>

#include "gui_harness.h"
#include "gui_tests.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {

GuiHarness::GuiHarness() {
  // This is set before start() creates the application, so the settings are read from and written
  // to the empty temporary folder.
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  // Answers are used front first. With answers {Cancel, Ok}, the first message gets Cancel, the
  // second gets Ok, and any later message gets defaultAnswer.
  UiHooks::message = [this](const Message& message) {
    messages.push_back(message);
    if (answers.empty()) return defaultAnswer(message);
    const MessageAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  UiHooks::fileName = [this](const QString&, const QString&, const QString&, bool) {
    return nextFileName;
  };
}

GuiHarness::~GuiHarness() {
  // The application is ended while the hooks still point at this harness, so messages sent during
  // the exit are still recorded. The hooks are cleared afterwards because they capture `this`.
  stop();
  UiHooks::message = nullptr;
  UiHooks::fileName = nullptr;
}

bool GuiHarness::start(const QStringList& arguments) {
  // The new application is built before the assignment destroys any earlier one.
  app_ = std::make_unique<CFaltrixApp>();
  // The program name goes first, as argv[0] would.
  const bool started = app_->initInstance(QStringList{"faltrix"} + arguments);
  // The events run even when the start fails, before the result is returned.
  settle();
  return started;
}

void GuiHarness::stop() {
  app_.reset();
}

void settle(int milliseconds) {
  QTest::qWait(milliseconds);
  QApplication::processEvents();
}

QString shownTitle(const QWidget* window) {
  return window->windowTitle().replace("[*]", window->isWindowModified() ? "*" : "");
}

void showModelOnly(CFaltrixView* view) {
  view->settings().showAxisSystem = 0;
  // F5 toggles the blinking, so it is pressed only while the caption blinks; otherwise it would
  // start the blinking.
  if (view->captionBlinking()) QTest::keyClick(view, Qt::Key_F5);
}

CFaltrixView* startWithCube(GuiHarness& gui) {
  const QString path = gui.tempFile("cube.stl");
  writeBinaryStl(path.toStdString(), "cube", cubeFacets(10.0f));
  if (!gui.start({path})) return nullptr;
  // This longer wait, on top of the one in start(), lets the first frame of the model appear
  // before the focus is set.
  settle(200);
  CFaltrixView* view = gui.frame()->view();
  view->setFocus();
  return view;
}

int countPixels(CFaltrixView* view, const std::function<bool(const QColor&)>& wanted) {
  settle(50);
  const QImage image = view->grabFramebuffer();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += wanted(image.pixelColor(x, y));
  return count;
}

bool checked(GuiHarness& gui, int id) {
  // The check states are refreshed first; otherwise the action could still show a state from
  // before the last command.
  gui.frame()->updateCommandUi();
  return gui.frame()->action(id)->isChecked();
}

}  // namespace faltrix::test

int main(int argc, char* argv[]) {
  // The default format is set before QApplication exists: a compatibility profile 2.1 with a
  // 24-bit depth buffer.
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(format);
  QApplication application(argc, argv);
  // qExec returns the number of failures of one class. Every class runs even after an earlier one
  // fails, and the sum is reduced to an exit code of 0 or 1.
  int failures = 0;
  faltrix::test::ShellTest shell;
  failures += QTest::qExec(&shell, argc, argv);
  faltrix::test::DocumentTest document;
  failures += QTest::qExec(&document, argc, argv);
  faltrix::test::SettingsTest settings;
  failures += QTest::qExec(&settings, argc, argv);
  faltrix::test::OutputTest output;
  failures += QTest::qExec(&output, argc, argv);
  faltrix::test::NormalsCommandTest normals;
  failures += QTest::qExec(&normals, argc, argv);
  faltrix::test::TopologyCommandTest topology;
  failures += QTest::qExec(&topology, argc, argv);
  faltrix::test::RepairCommandTest repair;
  failures += QTest::qExec(&repair, argc, argv);
  faltrix::test::ConversionCommandTest conversion;
  failures += QTest::qExec(&conversion, argc, argv);
  faltrix::test::TransformTest transform;
  failures += QTest::qExec(&transform, argc, argv);
  faltrix::test::NavigationTest navigation;
  failures += QTest::qExec(&navigation, argc, argv);
  faltrix::test::BoundaryDisplayTest boundary;
  failures += QTest::qExec(&boundary, argc, argv);
  faltrix::test::OverlaysTest overlays;
  failures += QTest::qExec(&overlays, argc, argv);
  faltrix::test::CutsTest cuts;
  failures += QTest::qExec(&cuts, argc, argv);
  faltrix::test::MeasureTest measure;
  failures += QTest::qExec(&measure, argc, argv);
  faltrix::test::DisplaySettingsTest displaySettings;
  failures += QTest::qExec(&displaySettings, argc, argv);
  return failures == 0 ? 0 : 1;
}
