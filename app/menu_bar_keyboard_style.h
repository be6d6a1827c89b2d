#pragma once

#include <QProxyStyle>

namespace tessary {

// The application's style, except that a lone Alt press moves the keyboard to the menu bar.
class MenuBarKeyboardStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace tessary
