/*
 * Pairs each release with its press, clearing the press wherever the release lands.
 */
#include "app/click_tracker.h"

namespace tessary {

bool ClickTracker::Release(Qt::MouseButton button, bool overControl) {
  const bool wasPressed = pressed_.testFlag(button);
  pressed_.setFlag(button, false);
  return wasPressed && overControl;
}

}  // namespace tessary
