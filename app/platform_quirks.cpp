#include "app/platform_quirks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QSinglePointEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "safe_write/posix_io.h"

namespace tessary::quirks {
namespace {

QtMessageHandler defaultHandler = nullptr;
bool endingNormally = false;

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

void EndWithSuccess() {
  if (endingNormally) return;
  std::fflush(nullptr);
  _exit(0);
}

void KeepNoSettings() {
  for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, scope, QStringLiteral("/dev/null"));
  }
}

void PreferX11() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  qputenv("QT_QPA_PLATFORM", x11 || !wayland ? "xcb" : "wayland");
}

// Room that a window manager's title bar takes beside the title: icon, buttons and margins.
constexpr int kTitleBarAllowance = 120;

// Qt reads it once, as it connects to the X server.
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
bool setNoSharedMemory = false;

void SendPicturesOverTheConnection() {
  if (qEnvironmentVariableIsSet(kNoSharedMemory)) return;
  qputenv(kNoSharedMemory, "1");
  setNoSharedMemory = true;
}

}  // namespace

void PrepareProcess() {
  KeepNoSettings();
  PreferX11();
  SendPicturesOverTheConnection();
  std::atexit(EndWithSuccess);
  defaultHandler = qInstallMessageHandler(EndQuietlyWithoutWindowSystem);
}

namespace {

// Sends the window system's keys that reach a closed menu to the focus widget instead.
class ClosedMenuKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous() || !receiver->isWidgetType()) {
      return false;
    }
    const auto* menu = qobject_cast<QMenu*>(static_cast<QWidget*>(receiver)->window());
    if (!menu || menu->isVisible() || !menu->parentWidget()) return false;
    // The window the menu belongs to, whether or not Qt has made it active again yet.
    QWidget* focus = menu->parentWidget()->window()->focusWidget();
    if (!focus || focus->window() == menu) return false;
    QCoreApplication::sendEvent(focus, event);
    return true;
  }
};

}  // namespace

void PrepareApplication() {
  // The connection is made: programs started from here get the environment as it was.
  if (setNoSharedMemory) qunsetenv(kNoSharedMemory);
  qApp->installEventFilter(new ClosedMenuKeys(qApp));
  qInstallMessageHandler(defaultHandler);
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QGuiApplication::setDesktopFileName(QStringLiteral("net.tessary.painter"));
}

void EndNormally() {
  endingNormally = true;
}

void FrameCentring::Centre(QWidget& window) {
  const QRect screenArea = window.screen()->geometry();
  centredFor_ = window.frameGeometry().size();
  window.move(screenArea.left() + std::max(0, (screenArea.width() - centredFor_.width()) / 2),
              screenArea.top() + std::max(0, (screenArea.height() - centredFor_.height()) / 2));
}

void FrameCentring::Follow(QWidget& window, const QEvent& event) {
  if (event.type() == QEvent::Move && centredFor_.isValid() && window.isVisible() &&
      window.frameGeometry().size() != centredFor_) {
    Centre(window);
  }
}

void UndoAutomaticCheck(QAction& action) {
  if (action.isCheckable() && !action.actionGroup()) action.setChecked(!action.isChecked());
}

void WidenToShowTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int width =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowButtonsAsText(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
}

void HideCompletionPopups(QFileDialog& dialog) {
  for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
    if (completer->popup()) completer->popup()->hide();
  }
}

namespace {

// The name as it stood before the input that chose a type, put back once Qt has changed it.
class NameKeeper : public QObject {
 public:
  NameKeeper(QComboBox& types, QLineEdit& name) : QObject(&types), name_(name) {
    for (QObject* chooser : {static_cast<QObject*>(&types), static_cast<QObject*>(types.view()),
                             static_cast<QObject*>(types.view()->viewport())}) {
      chooser->installEventFilter(this);
    }
    // Connected after the dialog's own, so that it comes after Qt's change.
    connect(&types, &QComboBox::activated, this, [this] {
      if (name_.text() != kept_) name_.setText(kept_);
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
        kept_ = name_.text();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QLineEdit& name_;
  QString kept_;
};

}  // namespace

void KeepNameOnTypeChoice(QFileDialog& dialog) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (types && name) new NameKeeper(*types, *name);
}

QString FoldersNamedInBytes::Showable(const std::string& folder) {
  const QString decoded = QFile::decodeName(QByteArray::fromStdString(folder));
  if (QFile::encodeName(decoded).toStdString() == folder) return decoded;
  auto held = held_.find(folder);
  // The folder held was moved away and another given its name: the name's folder is shown.
  struct stat named {};
  struct stat kept {};
  if (held != held_.end() && (stat(folder.c_str(), &named) != 0 ||
                              fstat(held->second.fd(), &kept) != 0 || !SameInode(named, kept))) {
    held_.erase(held);
    held = held_.end();
  }
  if (held == held_.end()) {
    UniqueFd descriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.IsOpen()) return decoded;
    held = held_.emplace(folder, std::move(descriptor)).first;
  }
  return QString::fromLatin1(FdPath(held->second.fd()).text) + QLatin1Char('/');
}

std::string FoldersNamedInBytes::RealPath(const std::string& chosen) const {
  for (const auto& [folder, descriptor] : held_) {
    const std::string shown = std::string(FdPath(descriptor.fd()).text) + "/";
    if (!chosen.starts_with(shown)) continue;
    // The folder where it is now: the one the dialog showed, even if it was moved meanwhile.
    const std::string now = PathOfFd(descriptor.fd(), folder);
    const std::string inside = chosen.substr(shown.size());
    return now.ends_with('/') ? now + inside : now + "/" + inside;
  }
  return chosen;
}

QPoint TooltipPlace(const QPoint& pointer, const QSize& size) {
  constexpr QPoint kOffset{2, 16};
  constexpr int kPointerHeight = 24;
  QPoint place = pointer + kOffset;
  if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
    const QRect area = screen->geometry();
    if (place.x() + size.width() > area.right()) place.setX(area.right() - size.width());
    if (place.y() + size.height() > area.bottom()) {
      place.setY(pointer.y() - kPointerHeight - size.height());
    }
    place.setX(std::max(place.x(), area.left()));
  }
  return place;
}

void NameToolbarExtension(QToolBar& toolbar) {
  for (QToolButton* extension : toolbar.findChildren<QToolButton*>("qt_toolbar_ext_button")) {
    extension->setAccessibleName(QStringLiteral("More tools"));
  }
}

namespace {

// The menus of the menu bar's titles.
QList<QMenu*> MenusOf(const QMenuBar& menuBar) {
  QList<QMenu*> menus;
  for (const QAction* title : menuBar.actions()) {
    if (title->menu()) menus << title->menu();
  }
  return menus;
}

// While one of the menu bar's menus is open, a focus the window's activation gives its control
// is followed by the open menu's item, told again once that focus has been told.
class OpenMenuItemHeard : public QObject {
 public:
  explicit OpenMenuItemHeard(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
        QAccessible::isActive()) {
      QTimer::singleShot(0, this, [this] { TellItem(); });
    }
    return false;
  }

 private:
  void TellItem() {
    const QAction* title = menuBar_.activeAction();
    QMenu* menu = title ? title->menu() : nullptr;
    if (!menu || !menu->isVisible() || !menu->activeAction()) return;
    QAccessibleEvent focus(menu, QAccessible::Focus);
    focus.setChild(static_cast<int>(menu->actions().indexOf(menu->activeAction())));
    QAccessible::updateAccessibility(&focus);
  }

  QMenuBar& menuBar_;
};

}  // namespace

void KeepOpenMenuItemHeard(QMenuBar& menuBar) {
  // Only while a menu is open: every other event of the program passes no filter of this.
  auto* heard = new OpenMenuItemHeard(menuBar);
  for (QMenu* menu : MenusOf(menuBar)) {
    QObject::connect(menu, &QMenu::aboutToShow, heard,
                     [heard] { qApp->installEventFilter(heard); });
    QObject::connect(menu, &QMenu::aboutToHide, heard, [heard] { qApp->removeEventFilter(heard); });
  }
}

namespace {

// The keys of the window's shortcuts, heard by each of the menu bar's menus.
class ShortcutsThroughMenus : public QObject {
 public:
  explicit ShortcutsThroughMenus(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QMenu* menu : MenusOf(menuBar_)) {
      for (QAction* item : menu->actions()) {
        if (!item->isEnabled() || item->shortcut() != pressed) continue;
        CloseMenus();
        item->trigger();
        return true;
      }
    }
    return false;
  }

 private:
  // As a chosen item closes them: every open menu, and the menu bar gives the keys back.
  void CloseMenus() {
    for (QMenu* menu : MenusOf(menuBar_)) {
      if (menu->isVisible()) menu->hide();
    }
    menuBar_.setActiveAction(nullptr);
    // A menu bar the Alt key took the keys to keeps them until it is left: it is, as by Escape.
    if (menuBar_.hasFocus()) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&menuBar_, &escape);
    }
  }

  QMenuBar& menuBar_;
};

// Enter on a focused button: its click.
class EnterPresses : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

}  // namespace

void ShortcutsThroughOpenMenus(QMenuBar& menuBar) {
  auto* shortcuts = new ShortcutsThroughMenus(menuBar);
  for (QMenu* menu : MenusOf(menuBar)) menu->installEventFilter(shortcuts);
}

void PressOnEnter(QToolBar& toolbar) {
  auto* presses = new EnterPresses(&toolbar);
  for (QAbstractButton* button : toolbar.findChildren<QToolButton*>()) {
    if (button->objectName() != QLatin1String("qt_toolbar_ext_button")) {
      button->installEventFilter(presses);
    }
  }
}

namespace {

class FlooredPointer : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* window, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        break;
      default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->position();
    const QPointF floored(std::floor(at.x()), std::floor(at.y()));
    // A press Qt made a double click of goes on as it is: Qt hands the widget that double
    // click instead, and a copy would not say so.
    if (floored == at || mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) return false;
    QMouseEvent copy(mouse->type(), floored, floored, mouse->globalPosition() - (at - floored),
                     mouse->button(), mouse->buttons(), mouse->modifiers(),
                     mouse->pointingDevice());
    copy.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(window, &copy);
    mouse->setAccepted(copy.isAccepted());
    return true;
  }
};

}  // namespace

void FloorPointerPositions(QWidget& window) {
  QWindow* platformWindow = window.windowHandle();
  if (!platformWindow || platformWindow->findChild<FlooredPointer*>()) return;
  platformWindow->installEventFilter(new FlooredPointer(platformWindow));
}

}  // namespace tessary::quirks
