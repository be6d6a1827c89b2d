#include <QApplication>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tessary::MainWindow window;
  window.ShowCentred();
  application.exec();
  return 0;
}
