// What a screen reader learns of the window through Qt's accessibility interface.
#include <QAccessible>
#include <QApplication>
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
  QString text;  // through the text interface, null without one
};

Seen Accessible(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  if (!face) return {QAccessible::NoRole, {}, {}, {}};
  QAccessibleTextInterface* text = face->textInterface();
  return {face->role(), face->text(QAccessible::Name), face->text(QAccessible::Description),
          text ? text->text(0, text->characterCount()) : QString()};
}

QStringList Actions(QObject* object) {
  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(object)->actionInterface();
  return actions ? actions->actionNames() : QStringList();
}

}  // namespace

class AccessibilityTest : public MainWindowFixture {
  Q_OBJECT

 private slots:
  // Named by what the tooltip shows, so that saying it finds the button; the words of the views
  // come as the description.
  void toolbarButtonsAreNamedByTheirTooltips() {
    QAccessibleInterface* toolbar =
        QAccessible::queryAccessibleInterface(window->findChild<QToolBar*>("toolbar"));
    QStringList seen;
    for (int i = 0; i < toolbar->childCount(); ++i) {
      const Seen button = Accessible(toolbar->child(i)->object());
      QCOMPARE(button.role, QAccessible::Button);
      seen << button.name + "|" + button.description;
    }
    QCOMPARE(seen,
             QStringList({"Draw Line|Draw Line", "Draw Circle|Draw Circle", "Pick Color|Pick Color",
                          "Pen Tool|Pen Tool", "Flood Fill|Flood Fill", "Undo|Undo",
                          "view ZX|ZX Spectrum view", "view tsy|Mixed colour view"}));
  }

  // The extension button Qt keeps hidden is no child of the toolbar for a screen reader.
  void theHiddenExtensionButtonIsNotAChild() {
    auto* toolbar = window->findChild<QToolBar*>("toolbar");
    QToolButton* extension = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
    QVERIFY(extension && extension->isHidden());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(toolbar);
    QCOMPARE(face->childCount(), 8);
    QCOMPARE(face->indexOfChild(QAccessible::queryAccessibleInterface(extension)), -1);
  }

  // Every button of the toolbar has a name, the hidden extension button included.
  void noToolbarButtonIsUnnamed() {
    for (QToolButton* button :
         window->findChild<QToolBar*>("toolbar")->findChildren<QToolButton*>()) {
      QVERIFY2(!Accessible(button).name.isEmpty(), qPrintable(button->objectName()));
    }
  }

  // From the first frame, as the text a reader reads and as the description.
  void statusFieldsSayTheirValuesAtStart() {
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    for (SwatchField* field : fields) {
      const Seen seen = Accessible(field);
      QCOMPARE(seen.text, QStringLiteral("color 0: ink black, paper black"));
      QCOMPARE(seen.description, seen.text);
    }
    auto* cell = window->findChild<CellField*>("cellField");
    QVERIFY(QAccessible::queryAccessibleInterface(cell)->textInterface());
    QVERIFY(Accessible(cell).text.isEmpty());
  }

  // After colours are picked and the pointer is over a cell, the status fields say which.
  // (Announcing the change needs a screen reader's bus, which the offscreen platform has not.)
  void statusFieldsSayTheirValues() {
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    auto* cell = window->findChild<CellField*>("cellField");
    const QList<SwatchButton*> palette = PaletteButtons(*window);
    QTest::mouseClick(palette[3], Qt::LeftButton);
    QTest::mouseClick(palette[13], Qt::RightButton);
    QTest::mouseMove(Canvas(*window), QPoint(5 * 16 + 3, 7 * 16 + 3));
    QTRY_COMPARE(Accessible(cell).text, QStringLiteral("5:7"));
    QCOMPARE(Accessible(cell).description, QStringLiteral("5:7"));
    QCOMPARE(Accessible(cell).name, QStringLiteral("Cell"));
    QCOMPARE(Accessible(fields[0]).text, QStringLiteral("color 3: ink yellow, paper blue"));
    QCOMPARE(Accessible(fields[1]).text, QStringLiteral("color 13: ink red, paper black, bright"));
    QCOMPARE(Accessible(fields[1]).description, Accessible(fields[1]).text);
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
      QCOMPARE(Actions(buttons[e.entry]), QStringList({"Press", "Set right colour"}));
    }
  }

  // Press chooses the left colour as a left click does, the second action the right colour.
  void paletteActionsChooseTheColours() {
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    QAccessibleActionInterface* twelve =
        QAccessible::queryAccessibleInterface(buttons[12])->actionInterface();
    twelve->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(int(window->session().editing.LeftColor), 12);
    QCOMPARE(int(window->session().editing.RightColor), 0);
    QAccessible::queryAccessibleInterface(buttons[40])
        ->actionInterface()
        ->doAction("Set right colour");
    QCOMPARE(int(window->session().editing.RightColor), 40);
    QCOMPARE(int(window->session().editing.LeftColor), 12);
  }

  // The strip from the keyboard: one Tab stop, arrows through its two rows of 36, Enter or
  // Space for the left colour and with Shift for the right one.
  void thePaletteFromTheKeyboard_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("right twice, Enter") << "Right Right Return" << 2 << 2 << 0;
    QTest::newRow("right, Space") << "Right Space" << 1 << 1 << 0;
    QTest::newRow("down, Shift+Enter") << "Down Shift+Return" << 36 << 0 << 36;
    QTest::newRow("Shift+Space") << "Right Right Right Shift+Space" << 3 << 0 << 3;
    QTest::newRow("no row above") << "Up Return" << 0 << 0 << 0;
    QTest::newRow("no row below") << "Down Down Right Return" << 37 << 37 << 0;
    QTest::newRow("no column left") << "Left Down Left Return" << 36 << 36 << 0;
    QTest::newRow("back and up") << "Down Right Right Left Up Return" << 1 << 1 << 0;
    QTest::newRow("both colours") << "Right Return Down Shift+Return" << 37 << 1 << 37;
    // With a modifier but Shift the key is not the palette's.
    QTest::newRow("Ctrl, Alt") << "Right Ctrl+Return Ctrl+Right Alt+Space" << 1 << 0 << 0;
  }
  void thePaletteFromTheKeyboard() {
    QFETCH(QString, keys);
    QFETCH(int, focused);
    QFETCH(int, left);
    QFETCH(int, right);
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    buttons[0]->setFocus(Qt::TabFocusReason);
    for (const QString& key : keys.split(' ')) {
      QWidget* target = QApplication::focusWidget();
      QVERIFY(target);
      const QKeySequence sequence(key);
      QTest::keyClick(target, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
    }
    QCOMPARE(QApplication::focusWidget(), buttons[focused]);
    QCOMPARE(int(window->session().editing.LeftColor), left);
    QCOMPARE(int(window->session().editing.RightColor), right);
    int stops = 0;
    for (SwatchButton* button : buttons) stops += button->focusPolicy() == Qt::TabFocus;
    QCOMPARE(stops, 1);
  }

  // Tab goes from the strip through the toolbar and back; a click takes no focus.
  void tabReachesThePaletteAndTheToolbar() {
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    buttons[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(buttons[0], Qt::Key_Right);
    QStringList names;
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      names << Accessible(QApplication::focusWidget()).name;
    }
    QCOMPARE(names, QStringList({"Draw Line", "Draw Circle", "Pick Color", "Pen Tool", "Flood Fill",
                                 "Undo", "view ZX", "view tsy", "color 1"}));
    Click(buttons[20], QPoint(8, 8));
    QCOMPARE(QApplication::focusWidget(), buttons[1]);
    QCOMPARE(int(window->session().editing.LeftColor), 20);
  }

  // The focused button shows a frame once the keyboard is used, not for the focus the window
  // gives it as it opens.
  void theKeyboardFocusIsSeen() {
    SwatchButton* first = PaletteButtons(*window)[0];
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
    QTest::keyClick(first, Qt::Key_Right);
    SwatchButton* second = PaletteButtons(*window)[1];
    const QImage framed = second->grab().toImage();
    QCOMPARE(framed.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(framed.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(first->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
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
    const Seen cell = Accessible(window->findChild<CellField*>("cellField"));
    QCOMPARE(cell.role, QAccessible::StaticText);
    QCOMPARE(cell.name, QStringLiteral("Cell"));
  }

  // Menu items are named by their text alone, the views described by what they show; the
  // shortcut is their accelerator.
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
        const QString description = item->text(QAccessible::Description);
        names << item->text(QAccessible::Name) + (accelerator.isEmpty() ? "" : "=" + accelerator) +
                     (description.isEmpty() ? "" : "|" + description);
      }
    }
    QCOMPARE(names, QStringList({"New=Ctrl+N", "Open=Ctrl+O", "Save=Ctrl+S", "Quit=Ctrl+Q",
                                 "ZX|ZX Spectrum view", "tsy|Mixed colour view", "Grid",
                                 "Undo=Ctrl+Z", "Pen", "Pick Color", "Line", "Fill", "Circle"}));
  }

  // An item that carries a mark is announced as one that can be marked: a radio button in the
  // views' group, a check box otherwise.
  void markedItemsSayTheyCanBeMarked_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("checked");
    QTest::newRow("ZX") << "ZX" << int(QAccessible::RadioButton) << false;
    QTest::newRow("tsy") << "tsy" << int(QAccessible::RadioButton) << true;
    QTest::newRow("Grid") << "Grid" << int(QAccessible::CheckBox) << false;
    QTest::newRow("Pen") << "Pen" << int(QAccessible::CheckBox) << true;
    QTest::newRow("Fill") << "Fill" << int(QAccessible::CheckBox) << false;
    QTest::newRow("Open") << "Open" << int(QAccessible::MenuItem) << false;
    QTest::newRow("Undo") << "Undo" << int(QAccessible::MenuItem) << false;
  }
  void markedItemsSayTheyCanBeMarked() {
    QFETCH(QString, label);
    QFETCH(int, role);
    QFETCH(bool, checked);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(MenuItem(*window, label));
    QVERIFY(item);
    QCOMPARE(int(item->role()), role);
    QCOMPARE(bool(item->state().checkable), role != QAccessible::MenuItem);
    QCOMPARE(bool(item->state().checked), checked);
  }

  // A view item is still the menu's radio item: its mark, its place and pressing it are those of
  // the item on the screen. The press answers first and the command runs after, so that a
  // command's dialog does not keep the caller waiting.
  void aViewItemActsAsTheMenuItem() {
    QAction* zx = MenuItem(*window, "ZX");
    QVERIFY(zx);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(zx);
    QVERIFY(item);
    QVERIFY(!item->state().checked);
    QMenu* menu = zx->menu() ? zx->menu() : qobject_cast<QMenu*>(zx->parent());
    QVERIFY(menu);
    QCOMPARE(item->parent()->object(), menu);
    auto* press = item->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!zx->isChecked());
    QTRY_VERIFY(zx->isChecked());
    QVERIFY(item->state().checked);
    QVERIFY(!MenuItem(*window, "tsy")->isChecked());
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::AccessibilityTest)
#include "accessibility_test.moc"
