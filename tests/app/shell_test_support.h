#pragma once

#include <unistd.h>

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/canvas_widget.h"
#include "app/cell_field.h"
#include "app/main_window.h"
#include "app/swatch_button.h"
#include "picture/geometry.h"

namespace tessary {

// A main window shown and exposed, as at start-up.
inline std::unique_ptr<MainWindow> ShowMainWindow() {
  auto window = std::make_unique<MainWindow>();
  window->ShowCentred();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  return window;
}

inline CanvasWidget* Canvas(MainWindow& window) {
  return window.findChild<CanvasWidget*>("canvas");
}

inline QList<SwatchButton*> PaletteButtons(MainWindow& window) {
  return window.findChildren<SwatchButton*>();
}

// The menu item with exactly this label.
inline QAction* MenuItem(MainWindow& window, const QString& label) {
  for (QAction* menu : window.menuBar()->actions()) {
    for (QAction* item : menu->menu()->actions()) {
      if (item->text() == label) return item;
    }
  }
  return nullptr;
}

// Sends a mouse event as Qt delivers it, with an explicit set of held buttons.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, position, button, button);
  SendMouse(widget, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

// Answers the next modal message box with OK and returns its title and text.
class MessageBoxCloser {
 public:
  MessageBoxCloser() {
    QTimer::singleShot(0, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons().size();
        width = box->width();
        okIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        box->button(QMessageBox::Ok)->click();
      }
    });
  }
  QString title;
  QString text;
  qsizetype buttons = 0;
  int width = 0;
  bool okIcon = false;
};

// The process's resident memory.
inline long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every cell's text, and none, in the order the pointer would show them crossing each row.
inline QStringList CellTexts() {
  QStringList texts = {QString()};
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) texts.append(QStringLiteral("%1:%2").arg(x).arg(y));
  }
  return texts;
}

// The first cell text that the window shows in its cell field unlike a plain sunken label in
// the field's place; nothing when the two look the same in all of them.
inline std::optional<QString> CellTextShownUnlikeALabel(MainWindow& window) {
  auto* field = window.findChild<CellField*>("cellField");
  QLabel label(field->parentWidget());
  label.setTextFormat(Qt::PlainText);
  label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label.setGeometry(field->geometry());
  const QRect area(field->mapTo(&window, QPoint()), field->size());
  for (const QString& text : CellTexts()) {
    field->setText(text);
    label.setText(text);
    label.hide();
    field->show();
    const QImage shown = window.grab(area).toImage();
    field->hide();
    label.show();
    const QImage asLabel = window.grab(area).toImage();
    field->show();
    if (shown != asLabel) return text;
  }
  return std::nullopt;
}

// The first cell text after which the window's picture of the field (what it repainted of it
// since the text before) differs from a whole redraw of the field; nothing when none does.
inline std::optional<QString> CellTextRepaintedUnlikeAWholeRedraw(MainWindow& window) {
  auto* field = window.findChild<CellField*>("cellField");
  const QRect area(field->mapTo(&window, QPoint()), field->size());
  QStringList texts = CellTexts();
  // From long texts to short ones too, and down a column, where the text's end changes.
  for (int k = kColumns * kRows; k > 0; k -= 37) texts.append(texts[k]);
  for (int y = 0; y < kRows; ++y)
    texts.append(QStringLiteral("%1:%2").arg(kColumns / 2 + 1).arg(y));
  for (const QString& text : texts) {
    field->setText(text);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage repainted =
        window.screen()
            ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    if (repainted != window.grab(area).toImage().convertToFormat(repainted.format())) return text;
  }
  return std::nullopt;
}

// A QtTest class deriving from this gets a freshly shown main window for each test function.
class MainWindowFixture : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window = ShowMainWindow();
    QVERIFY(window);
    Prepare();
  }
  void cleanup() { window.reset(); }

 protected:
  // What a test class needs of each fresh window, once it is shown.
  virtual void Prepare() {}

  std::unique_ptr<MainWindow> window;
};

}  // namespace tessary
