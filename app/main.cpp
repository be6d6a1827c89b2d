#include <QApplication>

#include "app/main_window.h"
#include "app/platform_quirks.h"

int main(int /*argc*/, char* argv[]) {
  // The program reads no command line: Qt sees only the program's name.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  tessary::quirks::PrepareProcess();
  QApplication application(qtArgc, qtArgv);
  tessary::quirks::PrepareApplication();

  tessary::MainWindow window;
  window.ShowCentred();
  application.exec();
  tessary::quirks::EndNormally();
  return 0;
}
