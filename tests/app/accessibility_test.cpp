// What a screen reader learns of the window through Qt's accessibility interface.
#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/swatch_field.h"
#include "shell_test_support.h"

namespace tessary {
namespace {

struct Seen {
  QAccessible::Role role;
  QString name;
  QString description;
};

Seen Accessible(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  if (!face) return {QAccessible::NoRole, {}, {}};
  return {face->role(), face->text(QAccessible::Name), face->text(QAccessible::Description)};
}

}  // namespace

class AccessibilityTest : public MainWindowFixture {
  Q_OBJECT

 private slots:
  void toolbarButtonsAreNamedByTheirTooltips() {
    const QList<QToolButton*> buttons =
        window->findChild<QToolBar*>("toolbar")->findChildren<QToolButton*>();
    QStringList names;
    for (QToolButton* button : buttons) {
      if (!button->isVisible()) continue;  // the toolbar's own extension button
      const Seen seen = Accessible(button);
      QCOMPARE(seen.role, QAccessible::Button);
      names << seen.name;
    }
    QCOMPARE(names, QStringList({"Draw Line", "Draw Circle", "Pick Color", "Pen Tool", "Flood Fill",
                                 "Undo", "view ZX", "view tsy"}));
  }

  void paletteButtonsAreButtonsThatSayTheirColours() {
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    QCOMPARE(buttons.size(), 72);
    struct Expected {
      int entry;
      const char* description;
    };
    for (const Expected& e :
         {Expected{0, "ink black, paper black"}, Expected{3, "ink yellow, paper blue"},
          Expected{12, "ink red, paper black"}, Expected{13, "ink red, paper black, bright"},
          Expected{11, "ink white, paper white, bright"}}) {
      const Seen seen = Accessible(buttons[e.entry]);
      QCOMPARE(seen.role, QAccessible::Button);
      QCOMPARE(seen.name, QStringLiteral("color %1").arg(e.entry));
      QCOMPARE(seen.description, QString(e.description));
    }
  }

  void canvasAndStatusFieldsAreNamed() {
    const Seen canvas = Accessible(Canvas(*window));
    QCOMPARE(canvas.role, QAccessible::Canvas);
    QCOMPARE(canvas.name, QStringLiteral("Picture, 32 by 24 cells"));
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(Accessible(fields[0]).name, QStringLiteral("Left colour"));
    QCOMPARE(Accessible(fields[0]).role, QAccessible::StaticText);
    QCOMPARE(Accessible(fields[1]).name, QStringLiteral("Right colour"));
    const Seen cell = Accessible(window->findChild<QLabel*>("cellField"));
    QCOMPARE(cell.role, QAccessible::StaticText);
    QCOMPARE(cell.name, QStringLiteral("Cell"));
  }

  // Menu items are named by their text alone; the shortcut is their accelerator.
  void menuItemsAreNamedWithoutTheirShortcutText() {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
    QVERIFY(bar);
    QStringList names;
    for (int m = 0; m < bar->childCount(); ++m) {
      QAccessibleInterface* title = bar->child(m);
      QAccessibleInterface* menu = title->childCount() ? title->child(0) : nullptr;
      QVERIFY(menu);
      for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        if (item->role() == QAccessible::Separator) continue;
        const QString accelerator = item->text(QAccessible::Accelerator);
        names << item->text(QAccessible::Name) + (accelerator.isEmpty() ? "" : "=" + accelerator);
      }
    }
    QCOMPARE(names,
             QStringList({"New=Ctrl+N", "Open=Ctrl+O", "Save=Ctrl+S", "Quit=Ctrl+Q", "ZX", "tsy",
                          "Grid", "Undo=Ctrl+Z", "Pen", "Pick Color", "Line", "Fill", "Circle"}));
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::AccessibilityTest)
#include "accessibility_test.moc"
