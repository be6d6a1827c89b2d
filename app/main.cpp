#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <csignal>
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

// The painter keeps nothing between runs: Qt's own settings (the file dialog's history and
// folder) go to a place that can be neither read nor written.
void KeepNoSettings() {
  for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, scope, QStringLiteral("/dev/null"));
  }
}

bool endingNormally = false;

// The toolkit ends the process with exit code 1 when the display connection breaks (the X
// server gone, or the window killed by it); the painter ends with 0 in every case.
void EndWithSuccess() {
  if (endingNormally) return;
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace

int main(int /*argc*/, char* argv[]) {
  // The program reads no command line: Qt sees only the program's name.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  KeepNoSettings();
  // A write past the file-size limit then fails and is reported instead of ending the painter.
  std::signal(SIGXFSZ, SIG_IGN);
  std::atexit(EndWithSuccess);
  defaultHandler = qInstallMessageHandler(EndQuietlyWithoutWindowSystem);
  QApplication application(qtArgc, qtArgv);
  qInstallMessageHandler(defaultHandler);
  // Every pointer movement the window system reports reaches the pen: no merging of queued
  // movements while the painter is busy. Set only now, since the X11 platform switches the
  // merging on while the application starts.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

  tessary::MainWindow window;
  window.ShowCentred();
  application.exec();
  endingNormally = true;
  return 0;
}
