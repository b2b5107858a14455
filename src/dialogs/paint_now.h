// Painting a window while the user-interface thread is busy with a long task.
#pragma once

class QWidget;

namespace faltrix {

// Waits (at most half a second, letting no user input through) until the window system shows the
// newly opened `window`, then paints it at once.
void paintNow(QWidget* window);

}  // namespace faltrix
