// Dialog titles that the window manager shows in full.
#pragma once

class QCoreApplication;

namespace faltrix {

// Widens every dialog, when it is shown, to at least the width its title needs in the title bar
// (a narrow dialog gets "Darstellun… Normalen").
void keepDialogTitlesWhole(QCoreApplication& application);

}  // namespace faltrix
