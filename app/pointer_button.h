#pragma once

#include <Qt>

#include "commands/pointer_clicks.h"

namespace tessary {

// Qt's mouse button as the core's clicks tell them apart.
inline PointerButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return PointerButton::Left;
    case Qt::MiddleButton:
      return PointerButton::Middle;
    case Qt::RightButton:
      return PointerButton::Right;
    default:
      return PointerButton::Other;
  }
}

}  // namespace tessary
