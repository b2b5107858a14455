// The keyboard's lock lights (Caps, Num, Scroll) for the status bar, where the platform tells.
#pragma once

#include <array>
#include <optional>

namespace faltrix {

// Caps Lock, Num Lock, Scroll Lock; nothing when the platform does not tell (not on X11).
std::optional<std::array<bool, 3>> lockStates();

}  // namespace faltrix
