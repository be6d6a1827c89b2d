#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/accessibility.h"
#include "app/icons.h"
#include "app/platform_quirks.h"
#include "app/window_controls_style.h"
#include "commands/accessible_names.h"
#include "commands/command_dispatch.h"
#include "commands/command_table.h"
#include "commands/program_version.h"
#include "commands/window_layout.h"
#include "picture/palette.h"
#include "tools/tool_handlers.h"

namespace tessary {

MainWindow::MainWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromUtf8(kProgramName) + u' ' + QString::fromUtf8(kProgramVersion));
  setWindowIcon(WindowIcon());
  setFixedSize(kWindowWidth, kWindowHeight);
  // A main window asks for hover events to show a resize cursor over its dock and toolbar
  // areas' separators; this one has none, and Qt would send it one for every pointer movement
  // over the canvas, through the menu bar's event filter too.
  setAttribute(Qt::WA_Hover, false);

  InstallAccessibleRoles();
  auto* inner = new QWidget(this);
  setCentralWidget(inner);
  QtToolkit::Controls controls;
  controls.window = this;
  BuildCanvasAndPalette(inner, controls);
  BuildMenus(controls);
  auto* style = new WindowControlsStyle;
  style->setParent(this);
  BuildMenuKeyboard(style);
  BuildToolbar(inner, style);
  QStatusBar* statusBar = BuildStatusBar(controls);
  toolkit_ = std::make_unique<QtToolkit>(*session_.workspace, std::move(controls));

  ShowStart(session_, *toolkit_);

  colorTooltip_ = new ColorTooltip(this, statusBar, session_.editing);
  // Every pointer movement over the window counts for the colour tooltip, buttons held or not.
  setMouseTracking(true);
  for (QWidget* child : findChildren<QWidget*>()) child->setMouseTracking(true);
}

void MainWindow::ShowCentred() {
  centring_.Centre(*this);
  showNormal();
  raise();
  activateWindow();
}

bool MainWindow::event(QEvent* event) {
  centring_.Follow(*this, *event);
  if (event->type() == QEvent::Show) quirks::FloorPointerPositions(*this);
  return QMainWindow::event(event);
}

void MainWindow::BuildCanvasAndPalette(QWidget* inner, QtToolkit::Controls& controls) {
  Workspace& workspace = *session_.workspace;
  controls.canvas = new CanvasWidget(
      workspace.canvas,
      [this](CanvasEventKind kind, int x, int y, MouseButtons held) {
        HandleCanvasEvent(Tools(), kind, x, y, held);
      },
      inner);
  controls.canvas->setObjectName(QStringLiteral("canvas"));
  controls.canvas->setAccessibleName(QString::fromStdString(CanvasName()));
  controls.canvas->move(kCanvasLeft, 0);

  const auto onPalette = [this](int buttonId, PaletteEventKind kind) {
    HandlePaletteEvent(Tools(), buttonId, kind);
  };
  const auto onArrow = [this](int from, int to) { MovePaletteFocus(from, to); };
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    auto* button = new SwatchButton(entry + 1, workspace.SwatchImage[entry], paletteClicks_,
                                    onPalette, onArrow, inner);
    // The strip is one stop of the Tab key, at the button the arrows last reached.
    button->setFocusPolicy(entry == 0 ? Qt::TabFocus : Qt::NoFocus);
    button->setAccessibleName(button->toolTip());
    button->setAccessibleDescription(
        QString::fromStdString(DescribeEntry(static_cast<PaletteIndex>(entry))));
    const SwatchPlace place = SwatchPlaceOf(entry);
    button->move(place.x, place.y);
    controls.palette.push_back(button);
  }
  // Qt finds the widget under the pointer from the top of the stacking order down; the canvas,
  // which takes nearly every movement, is found first instead of after the 72 buttons.
  controls.canvas->raise();
  palette_ = controls.palette;
}

void MainWindow::MovePaletteFocus(int fromButtonId, int toButtonId) {
  SwatchButton* from = palette_[fromButtonId - 1];
  SwatchButton* to = palette_[toButtonId - 1];
  to->setFocusPolicy(Qt::TabFocus);
  to->setFocus(Qt::OtherFocusReason);
  from->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::BuildMenus(QtToolkit::Controls& controls) {
  for (const Menu& menu : MenuTable()) {
    QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(menu.title));
    QActionGroup* radioGroup = nullptr;
    for (const MenuItem& item : menu.items) {
      if (!item.label) {
        qmenu->addSeparator();
        continue;
      }
      // The label's shortcut text is the action's shortcut: Qt shows it right-aligned as the
      // tab would, and screen readers get the item's name without it.
      const std::string_view text = ItemText(item);
      const std::string_view shortcut = ItemShortcut(item);
      QAction* action = qmenu->addAction(QString::fromUtf8(text.data(), text.size()));
      DescribeMenuItem(*action, QString::fromUtf8(SpokenName(item.id)));
      const CommandId id = item.id;
      if (!shortcut.empty()) {
        action->setShortcut(QKeySequence::fromString(
            QString::fromUtf8(shortcut.data(), shortcut.size()), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
      }
      if (IsMarkedCommand(id)) {
        action->setCheckable(true);
        controls.markedItems[id] = action;
      }
      if (IsRadioCommand(id)) {
        if (!radioGroup) radioGroup = new QActionGroup(qmenu);
        radioGroup->addAction(action);
      }
      connect(action, &QAction::triggered, this, [this, action, id] {
        quirks::UndoAutomaticCheck(*action);
        RunCommand(id);
      });
    }
  }
}

void MainWindow::BuildMenuKeyboard(QStyle* style) {
  // A lone Alt and F10 take the keyboard to the menu bar, as in other desktop programs.
  menuBar()->setStyle(style);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  f10->setContext(Qt::WindowShortcut);
  connect(f10, &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
  quirks::KeepOpenMenuItemHeard(*menuBar());
  quirks::ShortcutsThroughOpenMenus(*menuBar());
}

void MainWindow::BuildToolbar(QWidget* inner, QStyle* style) {
  auto* toolbar = new QToolBar(inner);
  toolbar->setStyle(style);
  toolbar->setObjectName(QStringLiteral("toolbar"));
  toolbar->setOrientation(Qt::Vertical);
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const ToolbarButton& button : ToolbarTable()) {
    QAction* action = toolbar->addAction(ToolbarIcon(button.icon), QString());
    action->setToolTip(QString::fromUtf8(button.tooltip));
    QWidget* widget = toolbar->widgetForAction(action);
    // Reached by Tab like any button; a click still leaves the focus where it was.
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setAccessibleName(action->toolTip());
    widget->setAccessibleDescription(QString::fromUtf8(SpokenName(button.id)));
    const CommandId id = button.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  quirks::NameToolbarExtension(*toolbar);
  quirks::PressOnEnter(*toolbar);
  const QSize size = toolbar->sizeHint();
  // Within the column left of the canvas.
  toolbar->setGeometry(0, 0, std::min(size.width(), kCanvasLeft), size.height());
}

QStatusBar* MainWindow::BuildStatusBar(QtToolkit::Controls& controls) {
  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("statusBar"));
  statusBar->setSizeGripEnabled(false);
  statusBar->setFixedHeight(kStatusBarHeight);
  setStatusBar(statusBar);

  const Swatch& first = session_.workspace->SwatchImage[0];
  for (int field = 0; field < 2; ++field) {
    auto* swatchField = new SwatchField(0, first, statusBar);
    swatchField->setGeometry(field * kColorFieldWidth, 0, kColorFieldWidth, kStatusBarHeight);
    swatchField->setAccessibleName(QString::fromUtf8(ColorFieldName(field)));
    controls.colorFields[field] = swatchField;
  }
  controls.cellField = new CellField(statusBar);
  controls.cellField->setObjectName(QStringLiteral("cellField"));
  controls.cellField->setAccessibleName(QString::fromUtf8(kCellFieldName));
  // A fixed size: a new text then repaints the field without laying out the status bar.
  controls.cellField->setFixedSize(kCellFieldWidth, kStatusBarHeight);
  controls.cellField->move(2 * kColorFieldWidth, 0);
  return statusBar;
}

ToolContext MainWindow::Tools() {
  return {*session_.workspace, session_.editing, *toolkit_};
}

void MainWindow::RunCommand(int id) {
  if (DispatchCommand(session_, *toolkit_, id) == AfterCommand::Quit) close();
}

}  // namespace tessary
