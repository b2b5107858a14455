// Button and menu images: our own drawings (resources/icons), and for the generic file actions the
// desktop's icon theme where it has them.
#pragma once

#include <QIcon>

namespace faltrix {

QIcon commandIcon(int id);
// The program icon (also installed for the desktop).
QIcon programIcon();

}  // namespace faltrix
