// What a screen reader learns of the window through Qt's accessibility interface.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/swatch_button.h"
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
                                 "Undo", "ZX Spectrum view", "Mixed colour view"}));
  }

  // Every button of the toolbar has a name, the hidden extension button included.
  void noToolbarButtonIsUnnamed() {
    for (QToolButton* button :
         window->findChild<QToolBar*>("toolbar")->findChildren<QToolButton*>()) {
      QVERIFY2(!Accessible(button).name.isEmpty(), qPrintable(button->objectName()));
    }
  }

  // After colours are picked and the pointer is over a cell, the status fields say which.
  // (Announcing the change needs a screen reader's bus, which the offscreen platform has not.)
  void statusFieldsSayTheirValues() {
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    auto* cell = window->findChild<QLabel*>("cellField");
    const QList<SwatchButton*> palette = PaletteButtons(*window);
    QTest::mouseClick(palette[3], Qt::LeftButton);
    QTest::mouseClick(palette[13], Qt::RightButton);
    QTest::mouseMove(Canvas(*window), QPoint(5 * 16 + 3, 7 * 16 + 3));
    QTRY_COMPARE(Accessible(cell).description, QStringLiteral("5:7"));
    QCOMPARE(Accessible(cell).name, QStringLiteral("Cell"));
    QCOMPARE(Accessible(fields[0]).description, QStringLiteral("color 3: ink yellow, paper blue"));
    QCOMPARE(Accessible(fields[1]).description,
             QStringLiteral("color 13: ink red, paper black, bright"));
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

  // Menu items are named by their text alone, the views by what they show; the shortcut is
  // their accelerator.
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
    QCOMPARE(names, QStringList({"New=Ctrl+N", "Open=Ctrl+O", "Save=Ctrl+S", "Quit=Ctrl+Q",
                                 "ZX Spectrum view", "Mixed colour view", "Grid", "Undo=Ctrl+Z",
                                 "Pen", "Pick Color", "Line", "Fill", "Circle"}));
  }

  // A view item named for speaking is still the menu's radio item: its mark, its place and
  // pressing it are those of the item on the screen.
  void aSpokenViewItemActsAsTheMenuItem() {
    QAction* zx = MenuItem(*window, "ZX");
    QVERIFY(zx);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(zx);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QVERIFY(item->state().checkable);
    QVERIFY(!item->state().checked);
    QMenu* menu = zx->menu() ? zx->menu() : qobject_cast<QMenu*>(zx->parent());
    QVERIFY(menu);
    QCOMPARE(item->parent()->object(), menu);
    auto* press = item->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(zx->isChecked());
    QVERIFY(item->state().checked);
    QVERIFY(!MenuItem(*window, "tsy")->isChecked());
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::AccessibilityTest)
#include "accessibility_test.moc"
