#pragma once

#include <QProxyStyle>

namespace tessary {

// The application's style with the window's own ways: a lone Alt press moves the keyboard to
// the menu bar, and the toolbar's buttons stand edge to edge, with no margin around them.
// A style rather than a style sheet: a sheet is parsed at start and puts its own style between
// the toolbar, its buttons and every paint of theirs.
class WindowControlsStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override {
    switch (metric) {
      case PM_ToolBarFrameWidth:
      case PM_ToolBarItemMargin:
      case PM_ToolBarItemSpacing:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace tessary
