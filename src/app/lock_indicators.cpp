#include "app/lock_indicators.h"

#include <QGuiApplication>

#ifdef FALTRIX_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace faltrix {

std::optional<std::array<bool, 3>> lockStates() {
#ifdef FALTRIX_HAVE_XKB
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return std::nullopt;
  unsigned state = 0;
  if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return std::nullopt;
  // The core keyboard's first three indicators are Caps, Num and Scroll Lock.
  return std::array<bool, 3>{(state & 1u) != 0, (state & 2u) != 0, (state & 4u) != 0};
#else
  return std::nullopt;
#endif
}

}  // namespace faltrix
