// SPDX-License-Identifier: MIT
#include "main/window_frame.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QSize>

namespace {

// Watches the window until its frame is known, fits it once, then goes.
class FrameFitter : public QObject {
 public:
  FrameFitter(QWidget& window, const QRect& frame)
      : QObject(&window), window_(window), frame_(frame) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
          Fit();
          break;
        default:
          break;
      }
    }
    return false;
  }

 private:
  void Fit() {
    const QRect outer = window_.frameGeometry();
    const QRect inner = window_.geometry();
    // The filter stays installed here, so the next show, move or resize tries again; without a
    // frame it waits until the window is destroyed.
    if (outer == inner) return;  // no frame (yet)
    // Removed first, since resize() and move() below can send events that would re-enter Fit().
    window_.removeEventFilter(this);
    // With a 640 x 480 target and an outer size 8 wider and 30 taller than the client area, the
    // client becomes 632 x 450.
    const QSize margins = outer.size() - inner.size();
    window_.resize(frame_.size() - margins);
    if (outer.topLeft() != frame_.topLeft()) window_.move(frame_.topLeft());
    // Deferred because eventFilter() of this very object is still running.
    deleteLater();
  }

  QWidget& window_;
  const QRect frame_;
};

}  // namespace

void PlaceWindowFrame(QWidget& window, const QRect& frame) {
  window.move(frame.topLeft());
  window.resize(frame.size());
  new FrameFitter(window, frame);  // owned by the window
}
