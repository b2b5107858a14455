// What every file dialog of the program shares.
#pragma once

class QFileDialog;

namespace faltrix {

// Room enough, and columns that fit their contents, so that size, type and date are not cut.
void prepareFileDialog(QFileDialog& dialog);

}  // namespace faltrix
