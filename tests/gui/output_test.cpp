/*
 * Checks how the view's picture leaves the program: as a BMP through a save command, on the
 * clipboard, as a PDF page, and as PNG, JPEG or BMP at a chosen size. It also checks the commands
 * that fix the graphic area's size, the picture options dialog, the warning when there is no
 * default printer, and that the command-line renderer matches the screen. Most tests start from
 * one cube loaded into a 320 x 240 view. File dialogs are answered through UiHooks::fileName, and
 * modal dialogs are answered by timers or whenModal. Messages are read from the harness instead of
 * being shown.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/commands.h"
#include "dialogs/dlgbildgroesse.h"
#include "gui_harness.h"
#include "gui_tests.h"
#include "modal_answer.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// Starts with a cube of the object colour, saved as part.stl, in a 320 x 240 view.
CFaltrixView* startWithPartInSmallView(GuiHarness& gui) {
  // The STL file's base name "part" is what the save and print commands later offer as the
  // proposed file name and the document name.
  const QString path = gui.tempFile("part.stl");
  writeBinaryStl(path.toStdString(), "cube", cubeFacets(10.0f));
  if (!gui.start({path})) return nullptr;
  CFaltrixView* view = gui.frame()->view();
  view->setGraphicAreaSize(320, 240, false);
  // Gives the resize and the first paint time to happen before any pixels are read.
  settle(200);
  return view;
}

// The lit top face of the cube: a light grey like the object colour.
bool isObjectGrey(const QColor& c) {
  // The channels must lie within 8 of each other, so a tinted axis or background pixel does not
  // count as the object.
  return c.red() > 150 && std::abs(c.red() - c.green()) < 8 && std::abs(c.red() - c.blue()) < 8;
}

}  // namespace

// The harness records file dialog arguments and messages, so the test sees the caption and
// proposed name without any window being shown.
void OutputTest::savesBmpOfTheViewThroughTheCommand() {
  GuiHarness gui;
  CFaltrixView* view = startWithPartInSmallView(gui);
  QVERIFY(view);
  QCOMPARE(view->size(), QSize(320, 240));
  QString caption, proposed;
  UiHooks::fileName = [&](const QString& c, const QString& p, const QString&, bool) {
    caption = c;
    proposed = p;
    return gui.tempFile("view");  // no extension: ".bmp" is added
  };
  // onCommand runs synchronously, so the file exists and any message has been recorded by the time
  // it returns.
  gui.frame()->onCommand(32786);
  QCOMPARE(caption, QString("Speichern als Bitmap Datei"));
  QCOMPARE(proposed, QString("part.bmp"));
  QVERIFY(gui.messages.empty());

  const QString saved = gui.tempFile("view.bmp");
  // The file holds device pixels, not logical ones, so the expected size is scaled by the view's
  // pixel ratio.
  const QSize pixels = view->size() * view->devicePixelRatio();
  // A 24-bit BMP has a 54-byte header and rows padded to 4 bytes. At 320 px: (960 + 3) / 4 * 4 =
  // 960 bytes a row, and 960 * 240 + 54 = 230454. At 321 px a row would be 964 bytes.
  QCOMPARE(QFileInfo(saved).size(),
           54 + qint64((3 * pixels.width() + 3) / 4 * 4) * pixels.height());
  QImage image;
  QVERIFY(image.load(saved, "BMP"));
  QCOMPARE(image.size(), pixels);
  const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
  QVERIFY2(isObjectGrey(centre), qPrintable(centre.name()));
  // The mask drops the alpha byte, so only the black background colour near the corner is
  // compared.
  QCOMPARE(image.pixelColor(2, 2).rgb() & 0xFFFFFF, 0x000000u);
  // The file shows the screen: same picture as the view's own framebuffer.
  const QImage screen = view->grabFramebuffer();
  QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).rgb(),
           screen.pixelColor(screen.width() / 2, screen.height() / 2).rgb());

  // A file that cannot be created is reported with its path.
  const QString blocked = gui.tempFile("missing/view.bmp");
  // Its folder does not exist, so the file cannot be created and the command must report the path
  // it tried.
  UiHooks::fileName = [&](const QString&, const QString&, const QString&, bool) { return blocked; };
  gui.frame()->onCommand(32786);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(gui.messages[0].text),
           "BMP Datei kann nicht gespeichert werden: " + blocked + " !!!");
  QCOMPARE(gui.messages[0].caption, std::string("Fehler beim Speichern"));
  QCOMPARE(gui.messages[0].icon, MessageIcon::Error);
  QVERIFY(!QFile::exists(blocked));

  // Cancel writes nothing.
  UiHooks::fileName = [](const QString&, const QString&, const QString&, bool) {
    // An empty name acts as Cancel in the dialog.
    return QString();
  };
  gui.frame()->onCommand(32786);
  // The count stays at the earlier error's 1: cancelling neither writes a file nor adds a message.
  QCOMPARE(gui.messages.size(), std::size_t{1});
}

void OutputTest::snapshotPutsTheViewOnTheClipboard() {
  GuiHarness gui;
  CFaltrixView* view = startWithPartInSmallView(gui);
  QVERIFY(view);
  // Clearing first ensures that the image read back was put there by the command and is not left
  // from an earlier one.
  QApplication::clipboard()->clear();
  gui.frame()->onCommand(57634);
  const QImage image = QApplication::clipboard()->image();
  QCOMPARE(image.size(), view->size() * view->devicePixelRatio());
  const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
  QVERIFY2(isObjectGrey(centre), qPrintable(centre.name()));
}

void OutputTest::graphicAreaCommandsSetTheViewSize() {
  GuiHarness gui;
  QVERIFY(gui.start());
  CMainFrame* frame = gui.frame();
  // Each command id is paired with the exact view size it must produce, whatever size the window
  // had before.
  const std::pair<int, QSize> cases[] = {
      {32914, {640, 480}}, {32912, {800, 600}}, {32916, {1024, 768}}, {32918, {256, 256}}};
  for (auto [id, size] : cases) {
    frame->onCommand(id);
    // The resize goes through the window system, so the test waits before measuring.
    settle();
    QCOMPARE(frame->view()->size(), size);
  }
  // From a maximised window the command first restores it.
  frame->showMaximized();
  settle(200);
  frame->onCommand(32914);
  settle();
  QVERIFY(!frame->isMaximized());
  QCOMPARE(frame->view()->size(), QSize(640, 480));
}

void OutputTest::printsThePictureOntoAPdfPage() {
  GuiHarness gui;
  CFaltrixView* view = startWithPartInSmallView(gui);
  QVERIFY(view);
  // The PDF file is named after the model, in its folder.
  const QString pdf = gui.tempFile("part.pdf");
  // Switching the view's printer to PDF lets every print command below write a file instead of
  // using a real printer.
  view->printer().setOutputFormat(QPrinter::PdfFormat);
  const ColorFloats background = view->settings().backgroundColorFloats;

  // Cancelling the print dialog prints nothing.
  QTimer::singleShot(200, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  gui.frame()->onCommand(57607);
  QVERIFY(!QFile::exists(pdf));

  // Without a dialog, the printer keeps the output file name the view gave it, here part.pdf next
  // to the model.
  gui.frame()->onCommand(57608);  // direct print: no dialog
  // The 1000-byte floor tells a file with a drawn page apart from an empty one.
  QVERIFY(QFileInfo(pdf).size() > 1000);
  QPrinter& printer = view->printer();
  QCOMPARE(printer.docName(), QString("part.stl"));
  QVERIFY(printer.creator().startsWith("Faltrix "));
  // The view is 320 x 240: a landscape page.
  QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // A file name the user chose for the model stays for its next print.
  printer.setOutputFileName(gui.tempFile("chosen.pdf"));
  gui.frame()->onCommand(57608);
  QVERIFY(QFileInfo(gui.tempFile("chosen.pdf")).size() > 1000);
  // After the job the printing flag is cleared.
  QVERIFY(!view->isPrinting());
  QVERIFY(gui.messages.empty());
  // The white background of the job is undone afterwards.
  QCOMPARE(view->settings().backgroundColorFloats, background);

  // The preview draws the page while it is open and ends the job when it closes.
  bool printingWhileOpen = false;
  // This timer fires while the preview dialog is still open, which is the only time isPrinting can
  // be seen as true.
  QTimer::singleShot(300, [&] {
    printingWhileOpen = view->isPrinting();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  gui.frame()->onCommand(57609);
  QVERIFY(printingWhileOpen);
  QVERIFY(!view->isPrinting());
  QCOMPARE(view->settings().backgroundColorFloats, background);
}

void OutputTest::printPictureDialogStoresOnOkOnly() {
  GuiHarness gui;
  QVERIFY(gui.start());
  ViewSettings& s = gui.frame()->view()->settings();
  // Both options are stored as ints, with 1 meaning on.
  QCOMPARE(s.printCentered, 1);  // the picture is centred unless the user says otherwise
  QCOMPARE(s.printWhiteBackground, 1);
  const auto answer = [](bool accept) {
    QTimer::singleShot(100, [accept] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // These two check boxes hold printCentered and printWhiteBackground; both are cleared before
      // every answer, so only accept or reject decides the result.
      dialog->findChild<QCheckBox*>("ctl1005")->setChecked(false);
      dialog->findChild<QCheckBox*>("ctl1006")->setChecked(false);
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
  };
  answer(false);
  gui.frame()->onCommand(32785);
  // Rejecting the dialog left both stored values at 1, even though the boxes were cleared.
  QCOMPARE(s.printCentered, 1);
  QCOMPARE(s.printWhiteBackground, 1);
  answer(true);
  gui.frame()->onCommand(32785);
  QCOMPARE(s.printCentered, 0);
  QCOMPARE(s.printWhiteBackground, 0);
}

void OutputTest::fullPageWithoutDefaultPrinterWarns() {
  // With a default printer the command would go ahead, so the warning path can only be checked on
  // a machine without one.
  if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
  GuiHarness gui;
  QVERIFY(gui.start());
  const QSize before = gui.frame()->view()->size();
  gui.frame()->onCommand(32921);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(gui.messages[0].text, std::string("Standard Drucker unbekannt!!!"));
  QCOMPARE(gui.messages[0].caption, std::string("Kein Standard Drucker"));
  QCOMPARE(gui.messages[0].icon, MessageIcon::Exclamation);
  // The warning comes before any resize, so the view keeps its size.
  QCOMPARE(gui.frame()->view()->size(), before);
}

void OutputTest::savesPngAndJpegAtTheViewOrAnEnteredSize() {
  GuiHarness gui;
  CFaltrixView* view = startWithPartInSmallView(gui);
  QVERIFY(view);
  const QSize pixels = view->size() * view->devicePixelRatio();
  QString proposed;
  QString answer;
  UiHooks::fileName = [&](const QString&, const QString& p, const QString&, bool) {
    proposed = p;
    return answer;
  };
  // Size dialog: the view's size, an entered size, or cancel (then no file dialog).
  const auto save = [&](const QString& file, QSize size, bool accept) {
    // An empty file name makes the hook answer like a cancelled file dialog.
    answer = file.isEmpty() ? QString() : gui.tempFile(file);
    proposed.clear();
    bool seen = false;
    // whenModal answers the size dialog while onCommand waits in it. Without an entered size the
    // view's own size stays chosen, and without accept the dialog is left to close some other way.
    whenModal<CDlgBildGroesse>(&seen, [&](CDlgBildGroesse* dialog) {
      if (size.isValid()) {
        dialog->findChild<QRadioButton*>("customSize")->setChecked(true);
        dialog->findChild<QSpinBox*>("width")->setValue(size.width());
        dialog->findChild<QSpinBox*>("height")->setValue(size.height());
      }
      if (accept) dialog->accept();
    });
    gui.frame()->onCommand(cmd::SavePicture);
    QVERIFY(seen);
  };
  const struct {
    const char* file;
    QSize size;
    const char* format;
    QSize expected;
  } cases[] = {{"view", QSize(), "png", pixels},  // no extension: ".png" is added
               {"big.jpg", QSize(640, 200), "jpeg", QSize(640, 200)},
               {"small.bmp", QSize(100, 300), "bmp", QSize(100, 300)}};
  for (const auto& c : cases) {
    save(c.file, c.size, true);
    // The proposed name is always the model's name with .png, whatever name and format are finally
    // chosen.
    QCOMPARE(proposed, QString("part.png"));
    // This mirrors the command: a name without a suffix gets ".png", so "view" is saved as
    // view.png.
    const QString path = gui.tempFile(
        QFileInfo(c.file).suffix().isEmpty() ? QString(c.file) + ".png" : QString(c.file));
    QImageReader reader(path);
    // QImageReader detects the format from the file's content, which shows that the suffix the
    // user typed chose the encoder. For example, "small.bmp" is written as a real BMP.
    QCOMPARE(reader.format(), QByteArray(c.format));
    const QImage image = reader.read();
    QCOMPARE(image.size(), c.expected);
    // The model is framed in the middle whatever the size.
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    // The threshold is lower than in isObjectGrey because JPEG compression and other sizes shift
    // the grey.
    QVERIFY2(centre.red() > 120, qPrintable(QString(c.file) + " " + centre.name()));
    QVERIFY(image.pixelColor(1, 1).red() < 30);
  }
  QVERIFY(gui.messages.empty());
  // The view on the screen is untouched by an offscreen picture.
  QCOMPARE(view->size(), QSize(320, 240));

  save("never.png", QSize(), false);
  // The size dialog was not accepted, so the file dialog was never asked and the proposed name
  // stays cleared.
  QVERIFY(proposed.isEmpty());
  QVERIFY(!QFileInfo::exists(gui.tempFile("never.png")));

  save("missing/folder.png", QSize(), true);
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(
      QString::fromStdString(gui.messages[0].text),
      "PNG Datei kann nicht gespeichert werden: " + gui.tempFile("missing/folder.png") + " !!!");
}

// faltrix-cli render draws with the view's code, camera fit, light and colours: without a display
// it gives the picture of the view on the screen.
void OutputTest::renderCommandDrawsThePictureOfTheView() {
  GuiHarness gui;
  CFaltrixView* view = startWithPartInSmallView(gui);
  QVERIFY(view);
  showModelOnly(view);
  view->update();
  settle(100);
  const QImage screen = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);

  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removing DISPLAY forces the command-line tool to render without a window system, which is the
  // case being compared against the screen.
  environment.remove("DISPLAY");
  cli.setProcessEnvironment(environment);
  const QString picture = gui.tempFile("part.png");
  const QSize size = screen.size();
  // The size is taken from the grabbed framebuffer, so device pixels match one to one even on
  // high-density screens.
  cli.start(FALTRIX_CLI_PATH, {"render", gui.tempFile("part.stl"), picture, "--view", "top",
                               "--size", QString("%1x%2").arg(size.width()).arg(size.height())});
  // Rendering is given up to a minute before the test fails.
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  const QImage rendered = QImage(picture).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(rendered.size(), size);
  int differing = 0, model = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QColor a = screen.pixelColor(x, y), b = rendered.pixelColor(x, y);
      // The top-left pixel is taken as the background, so this counts the pixels that show
      // something other than background.
      model += a.rgb() != screen.pixelColor(0, 0).rgb();
      // A pixel counts as differing when its channel differences add up to more than 6, which
      // allows small rounding differences between the two renderers.
      differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) >
                   6;
    }
  // For 320 x 240 = 76800 pixels, more than 3840 must show the model, so an empty picture cannot
  // pass, and at most 76 may differ.
  QVERIFY2(model > size.width() * size.height() / 20, qPrintable(QString::number(model)));
  QVERIFY2(differing <= size.width() * size.height() / 1000,
           qPrintable(QString::number(differing)));
}

}  // namespace faltrix::test
