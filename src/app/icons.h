// Button images: the desktop's icon theme where a standard icon fits, small drawn images otherwise.
#pragma once

#include <QIcon>

namespace faltrix {

QIcon commandIcon(int id);
// The program icon (also installed for the desktop).
QIcon programIcon();

}  // namespace faltrix
