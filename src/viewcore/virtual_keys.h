// Virtual-key codes of the keys the view reacts to: the camera's key table is indexed by them, and
// the window maps its toolkit's key codes onto them.
#pragma once

namespace faltrix::vk {

inline constexpr int Shift = 0x10, Control = 0x11, PageUp = 0x21, PageDown = 0x22, Left = 0x25,
                     Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, F5 = 0x74, F9 = 0x78;
// Letters use their upper-case ASCII codes.
inline constexpr int X = 'X', Y = 'Y', Z = 'Z';

}  // namespace faltrix::vk
