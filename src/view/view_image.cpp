// "Speichern als Bild": the view's picture as a PNG, JPEG or BMP file through Qt's image writers,
// at the view's size or at a size the user enters. A picture of another size is drawn anew into
// an offscreen buffer; like a resized window it frames the model in the present direction.
#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>

#include "app/qt_reporter.h"
#include "dialogs/dlgbildgroesse.h"
#include "dialogs/file_dialogs.h"
#include "output/bmp_image.h"
#include "output/print_layout.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

constexpr const char* PictureFilter =
    "PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg);;Bitmap-Dateien (*.bmp);;Alle Dateien (*)";

// "PNG", "JPEG" or "BMP" by the file's extension; PNG for any other.
QByteArray formatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "jpg" || suffix == "jpeg") return "JPEG";
  if (suffix == "bmp") return "BMP";
  return "PNG";
}

}  // namespace

double CFaltrixView::textScale() const {
  return pictureScale_ > 0 ? pictureScale_ : devicePixelRatioF();
}

QImage CFaltrixView::renderPicture(QSize size) {
  const QSize onScreen = QSize(width(), height()) * devicePixelRatioF();
  if (size == onScreen) return grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  makeCurrent();
  QImage image;
  QOpenGLFramebufferObject buffer(size, QOpenGLFramebufferObject::Depth);
  if (buffer.isValid() && buffer.bind()) {
    const OglView kept = camera_;
    camera_.setViewport(0, size.width(), size.height(), 0);
    QOpenGLPaintDevice textTarget(size);
    pictureDevice_ = &textTarget;
    // Texts keep their size relative to the picture, as on the screen.
    pictureScale_ = double(size.width()) / std::max(1, width());
    paintGL();
    pictureDevice_ = nullptr;
    pictureScale_ = 0;
    camera_ = kept;
    image = buffer.toImage().convertToFormat(QImage::Format_RGB888);
    buffer.release();
  }
  doneCurrent();
  update();
  return image;
}

void CFaltrixView::savePicture() {
  const QSize onScreen = QSize(width(), height()) * devicePixelRatioF();
  CDlgBildGroesse sizeDialog(this, onScreen);
  if (sizeDialog.exec() != QDialog::Accepted) return;
  const std::string proposed = proposedPictureName(".png");
  const QString chosen = askPictureFileName(this, "Speichern als Bild",
                                            QString::fromStdString(proposed), PictureFilter);
  if (chosen.isEmpty()) return;
  const QString path =
      QFileInfo(QString::fromStdString(withPictureExtension(chosen.toStdString(), ".png")))
          .absoluteFilePath();
  const QByteArray format = formatOf(path);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QImage picture = renderPicture(sizeDialog.pictureSize());
  QImageWriter writer(path, format);
  if (format == "JPEG") writer.setQuality(95);
  const bool written = !picture.isNull() && writer.write(picture);
  QApplication::restoreOverrideCursor();
  if (!written)
    showMessage(pictureSaveErrorMessage(format.toStdString(), path.toStdString()), this);
}

}  // namespace faltrix
