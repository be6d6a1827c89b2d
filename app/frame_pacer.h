#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace tessary {

// Shows changes at most once a display frame. A fast mouse reports several movements a frame;
// painting each would spend the time the next movements need on pictures the screen never
// shows. A change after a frame without any is shown at once, so a click shows without delay.
class FramePacer {
 public:
  // show puts every change requested since it last ran on the screen; the frame is that of
  // the screen shownOn is on.
  FramePacer(const QWidget& shownOn, std::function<void()> show);

  void Request();

 private:
  void EndFrame();

  const QWidget& shownOn_;
  std::function<void()> show_;
  QTimer frame_;
  bool pending_ = false;
};

}  // namespace tessary
