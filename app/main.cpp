#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// Without a window system there is no window to open: the painter ends as after Quit.
void EndQuietlyWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
  if (type == QtFatalMsg) std::_Exit(0);
  if (defaultHandler) {
    defaultHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  defaultHandler = qInstallMessageHandler(EndQuietlyWithoutWindowSystem);
  QApplication application(argc, argv);
  qInstallMessageHandler(defaultHandler);

  tessary::MainWindow window;
  window.ShowCentred();
  application.exec();
  return 0;
}
