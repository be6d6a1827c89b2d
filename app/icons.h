#pragma once

#include <QIcon>

namespace tessary {

// Toolbar icons 200 to 207.
QIcon ToolbarIcon(int number);
// 32 x 32 and 16 x 16 versions of the window icon.
QIcon WindowIcon();

}  // namespace tessary
