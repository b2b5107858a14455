// What every file dialog of the program shares.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace faltrix {

// Room enough, and columns that fit their contents, so that size, type and date are not cut.
void prepareFileDialog(QFileDialog& dialog);

// The save dialog of a picture file: `caption`, the filters "Name (*.ext …);;…", `proposed`
// selected; a name typed without extension gets the first one of the chosen filter. The chosen
// path, or "" on cancel. Tests answer through UiHooks::fileName.
QString askPictureFileName(QWidget* parent, const QString& caption, const QString& proposed,
                           const QString& filter);

}  // namespace faltrix
