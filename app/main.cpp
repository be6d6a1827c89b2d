#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// Without a window system there is no window to open: the painter ends as after Quit. Qt's
// notice that root has no XDG_RUNTIME_DIR (it makes one) tells a user nothing.
void EndQuietlyWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
  if (type == QtFatalMsg) std::_Exit(0);
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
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

// Where there is an X display (XWayland included) the window is the one the painter asks for,
// centred and with the frame it expects; Wayland leaves placement to the compositor. Wayland
// only where there is no X display, and a platform the user chose stays.
void PreferX11() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  qputenv("QT_QPA_PLATFORM",
          x11 || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland");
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
  PreferX11();
  // A write past the file-size limit then fails and is reported instead of ending the painter.
  std::signal(SIGXFSZ, SIG_IGN);
  std::atexit(EndWithSuccess);
  defaultHandler = qInstallMessageHandler(EndQuietlyWithoutWindowSystem);
  QApplication application(qtArgc, qtArgv);
  // The desktop entry's name: the Wayland app id, by which the desktop finds icon and launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.tessary.painter"));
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
