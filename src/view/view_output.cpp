// The view's picture output: BMP file, clipboard snapshot, printing with preview and set-up, and
// the fixed graphic area sizes. Every output takes the picture on the screen, never a new size.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <algorithm>
#include <ctime>

#include "app/qt_reporter.h"
#include "dialogs/dlgdruckbild.h"
#include "dialogs/file_dialogs.h"
#include "model/modelstore.h"
#include "output/print_layout.h"
#include "version.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

// The fixed sizes of "Größe Grafikbereich".
constexpr struct {
  // id is the command number matched in setGraphicAreaFromCommand; any other id fits the area to
  // the page.
  int id, width, height;
} graphicAreas[] = {
    {32916, 1024, 768}, {32912, 800, 600}, {32914, 640, 480}, {32918, 256, 256}, {32919, 128, 128}};

// The footer's letters, in points.
constexpr int kFooterPoints = 9;

constexpr const char* BmpFilter = "Bitmap-Dateien (*.bmp);;Alle Dateien (*)";

QImage captureImage(const Capture& capture) {
  const int w = capture.header.width, h = capture.header.height;
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      // Capture rows run bottom-up and hold blue, green, red; the image gets rows top-down in red,
      // green, blue, e.g. image row 0 of a 768-row picture comes from capture row 767.
      const uint8_t* p = capture.at(x, h - 1 - y);  // the capture runs bottom-up
      line[3 * x] = p[2];
      line[3 * x + 1] = p[1];
      line[3 * x + 2] = p[0];
    }
  }
  return image;
}

// Lets the window system apply a resize or state change of the main window.
void waitForFrame(const QWidget* frame, const QSize& target) {
  // Pumps events every 5 ms for at most 300 ms, ending early once the frame has the target size;
  // an invalid target always waits the full time.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) {
    QApplication::processEvents();
    if (target.isValid() && frame->size() == target) break;
    QThread::msleep(5);
  }
  QApplication::processEvents();
}

}  // namespace

void CFaltrixView::captureWindowImage(bool whiteBackground) {
  // The old capture is dropped first so a failing grab leaves none behind.
  capture_ = {};
  // Letters that are white on the screen turn black for the white page.
  printColours_ = whiteBackground;
  // printColours_ is set only around the grab, whose repaint then draws axis letters in print
  // colours; the screen goes back to normal colours afterwards.
  const QImage frame = grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  printColours_ = false;
  capture_ = makeCapture(frame.width(), frame.height());
  for (int y = 0; y < frame.height(); ++y) {
    const uchar* line = frame.constScanLine(y);
    for (int x = 0; x < frame.width(); ++x) {
      // Stored bottom-up in blue, green, red order, the inverse of captureImage.
      uint8_t* p = capture_.at(x, frame.height() - 1 - y);
      p[0] = line[3 * x + 2];
      p[1] = line[3 * x + 1];
      p[2] = line[3 * x];
    }
  }
  // Replaces the background colour so the printed page has white there.
  if (whiteBackground) whitenBackground(capture_, settings_.backgroundColor);
}

std::string CFaltrixView::proposedPictureName(const std::string& extension) const {
  // Without the place of the "*" that marks unsaved changes.
  const QString title = window()->windowTitle().remove(QStringLiteral("[*]"));
  return pictureNameFromTitle(title.toStdString(), extension);
}

void CFaltrixView::saveBmp() {
  const std::string proposed = proposedPictureName(".bmp");
  const QString chosen = askPictureFileName(this, "Speichern als Bitmap Datei",
                                            QString::fromStdString(proposed), BmpFilter);
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  const QString path = QString::fromStdString(withPictureExtension(chosen.toStdString(), ".bmp"));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QFile file(path);
  // The file is opened before capturing, so a path that cannot be written skips the capture.
  bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (written) {
    captureWindowImage(false);
    const std::vector<uint8_t> bytes = bmpFileBytes(capture_);
    // The capture is released as soon as its bytes are encoded.
    capture_ = {};
    // A short write is reported like a file that cannot be created: no half picture passes as
    // saved.
    written = file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
              qint64(bytes.size());
    // A failing flush also counts as not written.
    written = file.flush() && written;
    file.close();
  }
  QApplication::restoreOverrideCursor();
  if (!written)
    showMessage(pictureSaveErrorMessage("BMP", QFileInfo(path).absoluteFilePath().toStdString()),
                this);
}

void CFaltrixView::copySnapshot() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  captureWindowImage(false);
  // An empty capture leaves the clipboard unchanged.
  if (!capture_.empty()) QApplication::clipboard()->setImage(captureImage(capture_));
  capture_ = {};
  QApplication::restoreOverrideCursor();
}

void CFaltrixView::showPrintPicture() {
  CDlgDruckbild dialog(this);
  dialog.setValues(settings_);
  if (dialog.exec() == QDialog::Accepted) dialog.storeValues(settings_);
}

QPrinter& CFaltrixView::printer() {
  // Created once and kept, so page set-up choices carry over to later prints and previews.
  if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void CFaltrixView::showPrintSetup() {
  QPageSetupDialog dialog(&printer(), this);
  // After the user accepts the page set-up, preparePrinter no longer picks the orientation from
  // the picture.
  if (dialog.exec() == QDialog::Accepted) orientationChosen_ = true;
}

void CFaltrixView::preparePrinter() {
  QPrinter& target = printer();
  const QString path = documentPath ? documentPath() : QString();
  target.setDocName(path.isEmpty() ? QString("Unbenannt") : QFileInfo(path).fileName());
  target.setCreator(QString("Faltrix ") + ProgramVersion);
  // Orientation follows the picture's shape until the user chooses one in page set-up.
  if (!orientationChosen_)
    target.setPageOrientation(printLandscape(capture_.header.width, capture_.header.height)
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
  // Only when the PDF file is where the print goes: a file name turns a printer into a file.
  // A name the user chose for this model stays; another model gets its own.
  if (target.outputFormat() == QPrinter::PdfFormat &&
      (target.outputFileName().isEmpty() || pdfProposedFor_ != path)) {
    target.setOutputFileName(
        QString::fromStdString(pdfPathForModel(path.toStdString(), documentsFolder_)));
    pdfProposedFor_ = path;
  }
}

void CFaltrixView::print(bool withDialog) {
  // The picture is taken before any dialog opens, so it shows the screen as it was.
  captureWindowImage(settings_.printWhiteBackground != 0);
  preparePrinter();
  if (withDialog) {
    QPrintDialog dialog(&printer(), this);
    dialog.setMinMax(1, 1);  // the picture is one page
    if (dialog.exec() != QDialog::Accepted) {
      // A cancelled print releases the capture at once.
      capture_ = {};
      return;
    }
  }
  beginPrinting();
  printPage(printer());
  endPrinting();
}

void CFaltrixView::printPreview() {
  captureWindowImage(settings_.printWhiteBackground != 0);
  preparePrinter();
  beginPrinting();
  QPrintPreviewDialog dialog(&printer(), this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { printPage(*target); });
  // The preview may ask printPage repeatedly; the capture stays until endPrinting releases it.
  dialog.exec();
  endPrinting();
}

// The page shows the picture taken before; the view on the screen stays as it is meanwhile.
void CFaltrixView::beginPrinting() {
  printing_ = true;
}

void CFaltrixView::endPrinting() {
  printing_ = false;
  capture_ = {};
  // The triangles are rebuilt and the view repainted after printing.
  trianglesDirty_ = true;
  update();
}

void CFaltrixView::printPage(QPrinter& target) {
  QPainter painter;
  if (!painter.begin(&target)) return;                  // no printer or file: nothing to draw on
  const int pw = target.width(), ph = target.height();  // printable area in device pixels
  painter.fillRect(0, 0, pw, ph, Qt::white);
  QFont font = painter.font();
  // Nine points in device pixels, e.g. 600 dpi gives 600 * 9 / 72 = 75 pixels; at least 1.
  font.setPixelSize(std::max(1, target.resolution() * kFooterPoints / 72));
  painter.setFont(font);
  const PrintedPage page =
      layoutPrintedPage(capture_.header.width, capture_.header.height, pw, ph,
                        settings_.printCentered != 0, painter.fontMetrics().height());
  const PageRect& place = page.picture;
  // Without a capture the page gets only the footer.
  if (!capture_.empty())
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), captureImage(capture_));
  const QString path = documentPath ? documentPath() : QString();
  std::optional<std::array<double, 3>> extents;
  // Model extents appear in the footer only when there are triangles.
  if (doc_.triangleCount > 0)
    extents = std::array<double, 3>{double(doc_.boundsMax[0]) - doc_.boundsMin[0],
                                    double(doc_.boundsMax[1]) - doc_.boundsMin[1],
                                    double(doc_.boundsMax[2]) - doc_.boundsMin[2]};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string footer =
      printFooterText(QFileInfo(path).fileName().toStdString(), local, extents);
  painter.setPen(Qt::black);
  painter.drawText(QRect(page.footer.x, page.footer.y, page.footer.width, page.footer.height),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(footer));
  painter.end();
}

void CFaltrixView::setGraphicAreaSize(int width, int height, bool moveToOrigin) {
  QWidget* frame = window();
  const QSize target(width, height);
  // The frame grows by the gap between wanted and actual view size, since the frame also holds
  // menus and bars; e.g. view 780x560 in frame 800x650 for 800x600 resizes the frame to 820x690.
  // Up to 10 tries allow for a window system that adjusts sizes.
  for (int attempt = 0; attempt < 10 && size() != target; ++attempt) {
    const QSize grown = frame->size() + target - size();
    frame->resize(grown);
    waitForFrame(frame, grown);
    update();
  }
  if (moveToOrigin) {
    frame->move(0, 0);
    frame->show();
  }
}

void CFaltrixView::setGraphicAreaFromCommand(int id) {
  for (const auto& area : graphicAreas) {
    if (area.id != id) continue;
    QWidget* frame = window();
    // A maximised window would not take a new size, so it is restored first.
    frame->showNormal();
    waitForFrame(frame, QSize());
    setGraphicAreaSize(area.width, area.height, false);
    return;
  }
  // Ids not in the table fit the graphic area to the printer page.
  fitGraphicAreaToPage();
}

void CFaltrixView::fitGraphicAreaToPage() {
  // Without a default printer there is no page size to fit, so only a message is shown.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    showMessage(noDefaultPrinterMessage(), this);
    return;
  }
  QPrinter& page = printer();
  const int pw = page.width(), ph = page.height();
  const std::string formName = page.pageLayout().pageSize().name().left(32).toStdString();
  const bool portraitOrientation = page.pageLayout().orientation() == QPageLayout::Portrait;

  QWidget* frame = window();
  // Maximising measures the largest possible view size; the old corner is kept to move back to
  // afterwards.
  frame->showMaximized();
  waitForFrame(frame, QSize());
  const QSize maximised = size();
  const QPoint corner = frame->pos();
  frame->showNormal();
  waitForFrame(frame, QSize());

  const AreaSize area = fullPageAreaSize(maximised.width(), maximised.height(), pw, ph);
  setGraphicAreaSize(area.width, area.height, true);
  // setGraphicAreaSize moved the frame to the origin; it goes back to its earlier corner.
  frame->move(corner);
  frame->show();
  showMessage(
      fullPageNotice(formName, page.printerName().toStdString(), pw < ph, portraitOrientation),
      this);
}

}  // namespace faltrix
