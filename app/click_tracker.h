#pragma once

#include <Qt>

namespace tessary {

// A click is a press and a release of the same button over the same control.
class ClickTracker {
 public:
  void Press(Qt::MouseButton button) { pressed_ |= button; }
  // True when this release completes a click.
  bool Release(Qt::MouseButton button, bool overControl);

 private:
  Qt::MouseButtons pressed_;
};

}  // namespace tessary
