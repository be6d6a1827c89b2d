#include "app/frame_pacer.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

namespace tessary {
namespace {

// A screen that reports no rate, or an odd one, is taken to show 60 frames a second.
int FrameMilliseconds(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const double rate = screen ? screen->refreshRate() : 0.0;
  if (!(rate >= 24.0 && rate <= 1000.0)) return 16;
  return std::max(1, static_cast<int>(std::lround(1000.0 / rate)));
}

}  // namespace

FramePacer::FramePacer(const QWidget& shownOn, std::function<void()> show)
    : shownOn_(shownOn), show_(std::move(show)) {
  frame_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&frame_, &QTimer::timeout, [this] { EndFrame(); });
}

void FramePacer::Request() {
  pending_ = true;
  // After a still frame the changes show as soon as the event that made them is handled.
  if (!frame_.isActive()) frame_.start(0);
}

void FramePacer::EndFrame() {
  if (!pending_) {
    frame_.stop();
    return;
  }
  pending_ = false;
  show_();
  frame_.start(FrameMilliseconds(shownOn_));
}

}  // namespace tessary
