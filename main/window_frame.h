// SPDX-License-Identifier: MIT
// Placing a top-level window by its outer frame.
//
// Qt places a window by its frame but sizes it by its client area, and the
// frame's margins are known only once a window manager has put a frame
// around the shown window. PlaceWindowFrame() moves the window so that its
// frame's top-left corner is at `frame.topLeft()`, sizes the client area to
// `frame.size()` for now, and, when the window system first reports the
// frame's margins, shrinks the client area by them so that the outer size,
// frame and title bar included, is `frame.size()`. Without a window manager
// there is no frame and the client area keeps `frame.size()`.

#ifndef MAIN_WINDOW_FRAME_H_
#define MAIN_WINDOW_FRAME_H_

#include <QRect>
#include <QWidget>

void PlaceWindowFrame(QWidget& window, const QRect& frame);

#endif  // MAIN_WINDOW_FRAME_H_
