#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "app/color_tooltip.h"
#include "app/swatch_field.h"
#include "app/tooltip_window.h"
#include "commands/command_dispatch.h"
#include "shell_test_support.h"

namespace tessary {

// Qt's own tooltip window, where it is shown.
QWidget* QtTooltip() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  }
  return nullptr;
}

// Counts the times a widget is hidden.
struct HideCounter : QObject {
  int count = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    count += event->type() == QEvent::Hide;
    return QObject::eventFilter(watched, event);
  }
};

// The colour tooltip's own window, shown or not.
QWidget* TooltipWindowOf(MainWindow& window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget != &window && widget->windowType() == Qt::ToolTip) return widget;
  }
  return nullptr;
}

// Dialog buttons with icons, as desktop themes give them; the plain test style gives none.
struct IconButtons : QProxyStyle {
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

class MainWindowTest : public MainWindowFixture {
  Q_OBJECT

 private slots:
  void windowIsFixedAndTitled() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Tessary painter 0.9c"));
    QCOMPARE(window->size(), QSize(640, 480));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));
  }

  // A box with a short text is still wide enough for a title bar to show its whole title.
  void messageBoxesAreWideEnoughForTheirTitles() {
    for (const char* title : {"File size", "File error"}) {
      MessageBoxCloser box;
      window->toolkit().ShowMessage(title, "wrong size");
      QCOMPARE(box.title, QString(title));
      QCOMPARE(box.text, QStringLiteral("wrong size"));
      QCOMPARE(box.buttons, 1);
      QFont bold = window->font();
      bold.setBold(true);
      QVERIFY2(box.width >= QFontMetrics(bold).horizontalAdvance(title) + 120,
               qPrintable(QString::number(box.width)));
    }
  }

  // A message box's OK button is its text alone, also where the style gives dialog buttons
  // icons (as X11 without a desktop's own theme does).
  void messageBoxButtonsShowNoIcon() {
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new IconButtons);
    MessageBoxCloser box;
    window->toolkit().ShowMessage("File error", "cannot write:\r\npicture.tsy");
    QApplication::setStyle(style);
    QCOMPARE(box.buttons, 1);
    QVERIFY(!box.okIcon);
  }

  // Thousands of message boxes, their buttons with icons as desktop themes give them, must
  // not pile up memory.
  void messageBoxesKeepMemoryBounded() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer holds freed memory back on purpose");
#endif
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new IconButtons);
    const auto cycle = [this] {
      MessageBoxCloser box;
      window->toolkit().ShowMessage("Fill", "try another color");
    };
    for (int i = 0; i < 100; ++i) cycle();
    const long before = ResidentKilobytes();
    for (int i = 0; i < 2000; ++i) cycle();
    const long growth = ResidentKilobytes() - before;
    QApplication::setStyle(style);
    qInfo("2000 message boxes: resident memory grew by %ld KB", growth);
    QVERIFY2(growth < 2 * 1024, qPrintable(QStringLiteral("grew by %1 KB").arg(growth)));
  }

  void menusHaveTheirLabelsInOrder() {
    const QStringList expected = {
        "File:New\tCtrl+N|Open\tCtrl+O|Save\tCtrl+S|-|Quit\tCtrl+Q",
        "View:ZX|tsy|-|Grid",
        "Draw:Undo\tCtrl+Z|-|Pen|Pick Color|Line|Fill|Circle",
    };
    QStringList actual;
    for (QAction* menu : window->menuBar()->actions()) {
      QStringList items;
      for (QAction* item : menu->menu()->actions()) {
        // What the menu shows: the shortcut stands right-aligned after the text, as a tab
        // in the label would put it.
        const QString shortcut = item->shortcut().toString(QKeySequence::NativeText);
        items << (item->isSeparator() ? "-"
                                      : item->text() + (shortcut.isEmpty() ? "" : "\t" + shortcut));
      }
      actual << menu->text() + ":" + items.join('|');
    }
    QCOMPARE(actual, expected);
  }

  void startMarksShowMixedViewNoGridAndPen() {
    QVERIFY(MenuItem(*window, "tsy")->isChecked());
    QVERIFY(!MenuItem(*window, "ZX")->isChecked());
    QVERIFY(MenuItem(*window, "ZX")->actionGroup() &&
            MenuItem(*window, "ZX")->actionGroup()->isExclusive());
    QVERIFY(!MenuItem(*window, "Grid")->isChecked());
    for (const char* tool : {"Pick Color", "Line", "Fill", "Circle"}) {
      QVERIFY(!MenuItem(*window, tool)->isChecked());
    }
    QVERIFY(MenuItem(*window, "Pen")->isChecked());
  }

  void menuItemsMoveTheMarks() {
    MenuItem(*window, "Grid")->trigger();
    QVERIFY(MenuItem(*window, "Grid")->isChecked());
    MenuItem(*window, "Grid")->trigger();
    QVERIFY(!MenuItem(*window, "Grid")->isChecked());
    MenuItem(*window, "Line")->trigger();
    QVERIFY(MenuItem(*window, "Line")->isChecked());
    QVERIFY(!MenuItem(*window, "Pen")->isChecked());
    MenuItem(*window, "Line")->trigger();
    QVERIFY2(MenuItem(*window, "Line")->isChecked(), "choosing the active tool keeps its mark");
    QCOMPARE(window->session().editing.ActiveTool, CmdLine);
    MenuItem(*window, "ZX")->trigger();
    QVERIFY(MenuItem(*window, "ZX")->isChecked());
    QVERIFY(!MenuItem(*window, "tsy")->isChecked());
  }

  void toolbarHasEightPlainButtonsInOrder() {
    auto* toolbar = window->findChild<QToolBar*>("toolbar");
    QVERIFY(toolbar);
    QCOMPARE(toolbar->pos(), QPoint(0, 0));
    QVERIFY(toolbar->width() <= 30);
    QStringList tooltips;
    for (QAction* action : toolbar->actions()) {
      tooltips << action->toolTip();
      QVERIFY(!action->isCheckable());
      QVERIFY(!action->icon().isNull());
    }
    QCOMPARE(tooltips, QStringList({"Draw Line", "Draw Circle", "Pick Color", "Pen Tool",
                                    "Flood Fill", "Undo", "view ZX", "view tsy"}));
    const QList<QToolButton*> buttons = toolbar->findChildren<QToolButton*>();
    QToolButton* pen = nullptr;
    for (QToolButton* button : buttons) {
      if (button->defaultAction() && button->defaultAction()->toolTip() == "Pen Tool") pen = button;
    }
    QVERIFY(pen);
    MenuItem(*window, "Fill")->trigger();
    QTest::mouseClick(pen, Qt::LeftButton);
    QVERIFY(MenuItem(*window, "Pen")->isChecked());
    QVERIFY(!pen->isChecked() && !pen->isDown());
    for (QToolButton* button : buttons) {
      if (button->isVisible()) QVERIFY(button->geometry().right() < 30);
    }
  }

  // The toolbar's buttons stand edge to edge down from its top-left corner: no frame, margin or
  // spacing around them.
  void toolbarButtonsStandEdgeToEdge() {
    auto* toolbar = window->findChild<QToolBar*>("toolbar");
    int top = 0;
    for (QAction* action : toolbar->actions()) {
      const QRect place = toolbar->widgetForAction(action)->geometry();
      QCOMPARE(place.topLeft(), QPoint(0, top));
      top = place.bottom() + 1;
    }
  }

  // The button Qt shows when the toolbar is too short for its buttons is named for a listener.
  void toolbarExtensionHasASpokenName() {
    auto* extension = window->findChild<QToolButton*>("qt_toolbar_ext_button");
    QVERIFY(extension);
    QCOMPARE(extension->accessibleName(), QStringLiteral("More tools"));
  }

  // A focused toolbar button is pressed by Enter as by Space, as the palette's buttons are.
  void toolbarButtonsArePressedByEnterAndSpace() {
    auto* toolbar = window->findChild<QToolBar*>("toolbar");
    QWidget* zx = toolbar->widgetForAction(toolbar->actions()[6]);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      MenuItem(*window, "tsy")->trigger();
      zx->setFocus();
      QTest::keyClick(zx, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QVERIFY2(MenuItem(*window, "ZX")->isChecked(), qPrintable(QKeySequence(key).toString()));
      QCOMPARE(QApplication::focusWidget(), zx);
    }
    MenuItem(*window, "tsy")->trigger();
    QTest::keyClick(zx, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY2(MenuItem(*window, "tsy")->isChecked(), "Ctrl+Return is not the button's");
  }

  void controlsSitWhereTheLayoutPutsThem() {
    QWidget* inner = window->centralWidget();
    QCOMPARE(inner->geometry().left(), 0);
    QCOMPARE(inner->geometry().top(), window->menuBar()->height());
    QCOMPARE(Canvas(*window)->geometry(), QRect(30, 0, 512, 384));
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    QCOMPARE(buttons.size(), 72);
    for (int i = 0; i < 72; ++i) {
      QCOMPARE(buttons[i]->geometry(), QRect((i % 36) * 17, 385 + (i / 36) * 17, 16, 16));
      QCOMPARE(buttons[i]->toolTip(), QStringLiteral("color %1").arg(i));
    }
    QStatusBar* statusBar = window->statusBar();
    QVERIFY(statusBar->height() >= 30);
    QCOMPARE(statusBar->geometry().bottom(), window->height() - 1);
    QCOMPARE(statusBar->width(), 640);
    QVERIFY(inner->geometry().bottom() < statusBar->geometry().top());
    QVERIFY(inner->height() >= 419);
    const QList<SwatchField*> fields = statusBar->findChildren<SwatchField*>();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0]->geometry().left(), 0);
    QCOMPARE(fields[0]->width(), 16);
    QCOMPARE(fields[1]->geometry().left(), 16);
    auto* cellField = statusBar->findChild<CellField*>("cellField");
    QCOMPARE(cellField->geometry().left(), 32);
    QCOMPARE(cellField->width(), 170);
  }

  void theCellFieldShowsEveryCellTextAsALabelWould() {
    QCOMPARE(CellTextShownUnlikeALabel(*window), std::nullopt);
  }

  void aNewCellTextLeavesNothingOfTheOldOne() {
    QCOMPARE(CellTextRepaintedUnlikeAWholeRedraw(*window), std::nullopt);
  }

  // "keeps": the content stays as it was.
  void colorTooltipFollowsTheRule_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("content");
    QTest::newRow("0") << 0 << "keeps";
    QTest::newRow("1") << 1 << "Left:12";
    QTest::newRow("15") << 15 << "Left:12";
    QTest::newRow("16") << 16 << "keeps";
    QTest::newRow("17") << 17 << "Right:71";
    QTest::newRow("31") << 31 << "Right:71";
    QTest::newRow("32") << 32 << "keeps";
    QTest::newRow("33") << 33 << "";
    QTest::newRow("outside") << -1 << "keeps";
  }
  void colorTooltipFollowsTheRule() {
    QFETCH(int, x);
    QFETCH(QString, content);
    const std::optional<TooltipContent> rule = ColorTooltipRule(x, 12, 71);
    QCOMPARE(rule.has_value(), content != "keeps");
    if (!rule) return;
    using Side = TooltipContent::Side;
    const QString said = rule->side == Side::None
                             ? QString()
                             : QStringLiteral("%1:%2")
                                   .arg(rule->side == Side::Left ? "Left" : "Right")
                                   .arg(rule->color);
    QCOMPARE(said, content);
  }

  void pointerMovesUpdateTheTooltipWithTheCurrentColours() {
    PaletteButtons(*window)[12]->setFocus();
    Click(PaletteButtons(*window)[12], {4, 4});
    Click(PaletteButtons(*window)[71], {4, 4}, Qt::RightButton);
    QStatusBar* statusBar = window->statusBar();
    QTest::mouseMove(statusBar, QPoint(5, 10));
    QCOMPARE(window->colorTooltip().Text(), QStringLiteral("Left:12"));
    QTest::mouseMove(statusBar, QPoint(20, 10));
    QCOMPARE(window->colorTooltip().Text(), QStringLiteral("Right:71"));
    // Over the canvas's two leftmost columns x is 30 and 31.
    QTest::mouseMove(Canvas(*window), QPoint(1, 100));
    QCOMPARE(window->colorTooltip().Text(), QStringLiteral("Right:71"));
    QTest::mouseMove(Canvas(*window), QPoint(100, 100));
    QCOMPARE(window->colorTooltip().Text(), QString());
  }

  // The colour tooltip, a window of its own, sits where Qt puts its own tooltips.
  void colorTooltipSitsWhereQtPutsItsOwnTooltips() {
    const QPoint pointer = window->mapToGlobal(QPoint(100, 300));
    QToolTip::showText(pointer, QStringLiteral("Left:12"));
    QTRY_VERIFY(QtTooltip());
    const QPoint qtPlace = QtTooltip()->pos();
    QToolTip::hideText();
    TooltipWindow own;
    own.ShowAt(pointer, QStringLiteral("Left:12"));
    QCOMPARE(own.pos(), qtPlace);
  }

  void colorTooltipBelongsToTheWholeStatusBar() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const ColorTooltip& tooltip = window->colorTooltip();
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    QTest::mouseMove(fields[0], QPoint(8, 10));
    QTRY_VERIFY_WITH_TIMEOUT(tooltip.IsShown(), 500);
    QCOMPARE(tooltip.ShownText(), QStringLiteral("Left:0"));
    // Onto the next field's first column: the text stays and the rest there shows it again.
    // The tip is hidden once, when its time is up, not when the pointer crosses.
    QWidget* tip = TooltipWindowOf(*window);
    QVERIFY(tip);
    HideCounter hides;
    tip->installEventFilter(&hides);
    QTest::mouseMove(fields[1], QPoint(0, 10));
    QCOMPARE(tooltip.ShownText(), QStringLiteral("Left:0"));
    QTRY_VERIFY_WITH_TIMEOUT(!tooltip.IsShown(), 5000);
    QCOMPARE(hides.count, 1);
    QTest::mouseMove(fields[1], QPoint(4, 10));
    QTRY_VERIFY_WITH_TIMEOUT(tooltip.IsShown(), 500);
    QCOMPARE(tooltip.ShownText(), QStringLiteral("Right:0"));
    QTest::mouseMove(Canvas(*window), QPoint(100, 100));
    QVERIFY2(!tooltip.IsShown(), "leaving the status bar hides the tooltip");
  }

  // Qt tells a quick press on the next swatch, within its double-click distance of the last,
  // as a double click's second: it is a press of that swatch, and its click chooses it. Two
  // presses on one swatch stay a double click, whose second is no click.
  void aQuickClickOnTheNextSwatchChoosesIt() {
    const auto swatches = PaletteButtons(*window);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      Click(swatches[12], {15, 8}, button);
      SendMouse(swatches[13], QEvent::MouseButtonDblClick, {0, 8}, button, button);
      SendMouse(swatches[13], QEvent::MouseButtonRelease, {0, 8}, button, Qt::NoButton);
      const EditingState& editing = window->session().editing;
      QCOMPARE(button == Qt::LeftButton ? editing.LeftColor : editing.RightColor, 13);
    }
    Click(swatches[20], {8, 8});
    Click(swatches[21], {8, 8});
    // Another colour between the two, which a second click of 21 would take back.
    window->session().editing.LeftColor = 5;
    SendMouse(swatches[21], QEvent::MouseButtonDblClick, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(swatches[21], QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window->session().editing.LeftColor, 5);
  }

  void viewSwitchRepaintsPaletteAndCanvas() {
    SwatchButton* three = PaletteButtons(*window)[3];
    const QImage mixedButton = three->grab().toImage();
    QCOMPARE(mixedButton.pixelColor(0, 0), QColor(96, 96, 96));
    window->session().workspace->model.CellMap[0] = 3;
    auto* toolbar = window->findChild<QToolBar*>("toolbar");
    toolbar->actions()[6]->trigger();  // view ZX
    const QImage zxButton = three->grab().toImage();
    QCOMPARE(zxButton.pixelColor(0, 0), QColor(0, 0, 192));
    QCOMPARE(zxButton.pixelColor(2, 0), QColor(192, 192, 0));
    const QImage canvas = Canvas(*window)->grab().toImage();
    QCOMPARE(canvas.pixelColor(2, 2), QColor(0, 0, 192));
    QCOMPARE(canvas.pixelColor(2, 4), QColor(192, 192, 0));
    QVERIFY(MenuItem(*window, "ZX")->isChecked());
    toolbar->actions()[7]->trigger();  // view tsy
    QCOMPARE(three->grab().toImage(), mixedButton);
    QVERIFY(MenuItem(*window, "tsy")->isChecked());
  }

  void shortcutsActWhateverHasFocus() {
    Click(PaletteButtons(*window)[20], {4, 4});
    PaletteButtons(*window)[20]->setFocus();
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window->session().workspace->model.CellAt(7, 7), 20);
    Canvas(*window)->setFocus();
    MenuItem(*window, "Fill")->trigger();
    Click(PaletteButtons(*window)[5], {4, 4});
    Click(Canvas(*window), {100, 100});
    QCOMPARE(window->session().workspace->model.CellAt(7, 7), 5);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->session().workspace->model.CellAt(7, 7), 20);
  }

  // With one of the menus open the shortcuts act too: the menus close, the command runs and
  // the keys go back where they were.
  void shortcutsActWhileAMenuIsOpen() {
    QMenuBar* bar = window->menuBar();
    SwatchButton* focused = PaletteButtons(*window)[30];
    struct Case {
      int menu;   // File or View
      int color;  // the left colour chosen before the shortcut (and filled with before Undo)
      Qt::Key key;
      int expected;  // a cell's entry afterwards
    };
    for (const Case& test :
         {Case{0, 20, Qt::Key_N, 20}, Case{1, 5, Qt::Key_N, 5}, Case{1, 7, Qt::Key_Z, 5}}) {
      Click(PaletteButtons(*window)[test.color], {4, 4});
      if (test.key == Qt::Key_Z) {  // a fill with the colour to undo
        MenuItem(*window, "Fill")->trigger();
        Click(Canvas(*window), {100, 100});
        QCOMPARE(window->session().workspace->model.CellAt(7, 7), test.color);
      }
      focused->setFocus();
      QTest::keyClick(window.get(), Qt::Key_F10);
      QMenu* open = bar->actions()[test.menu]->menu();
      if (test.menu == 1) QTest::keyClick(bar->actions()[0]->menu(), Qt::Key_Right);
      QTRY_VERIFY(open->isVisible());
      QTest::keyClick(open, test.key, Qt::ControlModifier);
      QTRY_VERIFY(!open->isVisible());
      QCOMPARE(window->session().workspace->model.CellAt(7, 7), test.expected);
      QVERIFY(!bar->activeAction());
      QTRY_COMPARE(QApplication::focusWidget(), focused);
    }
  }

  // A menu the Alt key opened leaves the menu bar's keyboard too once a shortcut has closed it:
  // the arrows move through the strip again.
  void aShortcutInAMenuAltOpenedGivesTheKeysBack() {
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->actions()[0]->menu();
    PaletteButtons(*window)[30]->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Alt);
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_N,
                    Qt::ControlModifier);
    QTRY_VERIFY(!file->isVisible());
    QTest::keyClick(window->windowHandle(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(PaletteButtons(*window)[31]));
  }

  // The five command shortcuts are the menu items' own, for the whole window; F10 besides.
  void fiveShortcutsForTheWholeWindow() {
    QStringList keys;
    for (QAction* menu : window->menuBar()->actions()) {
      for (QAction* item : menu->menu()->actions()) {
        if (item->shortcut().isEmpty()) continue;
        QCOMPARE(item->shortcutContext(), Qt::WindowShortcut);
        keys << item->shortcut().toString();
      }
    }
    keys.sort();
    QCOMPARE(keys, QStringList({"Ctrl+N", "Ctrl+O", "Ctrl+Q", "Ctrl+S", "Ctrl+Z"}));
    QStringList others;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
      others << shortcut->key().toString();
    QCOMPARE(others, QStringList{"F10"});
  }

  // F10 and a lone Alt take the keyboard to the menu bar; arrows and Return walk it, Escape
  // leaves it. Return on View's first item runs "ZX".
  void theMenuBarIsReachableFromTheKeyboard() {
    QMenuBar* bar = window->menuBar();
    QTest::keyClick(window.get(), Qt::Key_F10);
    QTRY_VERIFY(bar->actions()[0]->menu()->isVisible());
    QTest::keyClick(bar->actions()[0]->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!bar->actions()[0]->menu()->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());

    QTest::keyPress(window.get(), Qt::Key_Alt);
    QTest::keyRelease(window.get(), Qt::Key_Alt);
    QTRY_VERIFY(bar->activeAction() == bar->actions()[0]);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), bar->actions()[1]);
    QTest::keyClick(bar, Qt::Key_Return);
    QMenu* view = bar->actions()[1]->menu();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->activeAction(), MenuItem(*window, "ZX"));  // opened from the keyboard
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QVERIFY(MenuItem(*window, "ZX")->isChecked());
  }

  void saveShortcutOpensTheSaveDialog() {
    QString title;
    QTimer::singleShot(0, [&title] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      title = dialog->windowTitle();
      dialog->close();
    });
    PaletteButtons(*window)[3]->setFocus();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("Please choose file to save"));
  }

  void quitClosesTheWindow() {
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
  }

  void unknownCommandsAreIgnored() {
    const auto before = window->session().workspace->model.CellMap;
    for (int id : {-1, 7, 14, 99}) {
      QCOMPARE(DispatchCommand(window->session(), window->toolkit(), id), AfterCommand::Continue);
    }
    QCOMPARE(window->session().workspace->model.CellMap, before);
    QCOMPARE(DispatchCommand(window->session(), window->toolkit(), CmdQuit), AfterCommand::Quit);
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::MainWindowTest)
#include "main_window_test.moc"
