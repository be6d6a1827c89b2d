#include "app/spoken_menu_item.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>
#include <QWindow>

namespace tessary {

SpokenMenuItem::SpokenMenuItem(QAction* action) : QAccessibleObject(action) {}

QAction* SpokenMenuItem::Action() const {
  return static_cast<QAction*>(object());
}

QMenu* SpokenMenuItem::Menu() const {
  for (QObject* user : Action()->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(user)) return menu;
  }
  return nullptr;
}

QAccessibleInterface* SpokenMenuItem::parent() const {
  QMenu* menu = Menu();
  return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

// Qt's bridge to the desktop's accessibility bus has no check or radio menu item and drops the
// checkable state; as a check box or radio button the item is announced as one that can be
// marked, and whether it is.
QAccessible::Role SpokenMenuItem::role() const {
  const QAction* action = Action();
  if (!action->isCheckable()) return QAccessible::MenuItem;
  const QActionGroup* group = action->actionGroup();
  return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State SpokenMenuItem::state() const {
  QAccessible::State state;
  const QAction* action = Action();
  QMenu* menu = Menu();
  state.disabled = !action->isEnabled();
  state.invisible = !action->isVisible() || !menu || !menu->isVisible();
  state.focusable = action->isEnabled();
  state.focused = menu && menu->activeAction() == action;
  state.checkable = action->isCheckable();
  state.checked = action->isChecked();
  return state;
}

QString SpokenMenuItem::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) return Action()->text();
  if (kind == QAccessible::Description) return Action()->property(kProperty).toString();
  if (kind == QAccessible::Accelerator) {
    return Action()->shortcut().toString(QKeySequence::NativeText);
  }
  return {};
}

QRect SpokenMenuItem::rect() const {
  QMenu* menu = Menu();
  if (!menu) return {};
  const QRect local = menu->actionGeometry(Action());
  return {menu->mapToGlobal(local.topLeft()), local.size()};
}

QWindow* SpokenMenuItem::window() const {
  QMenu* menu = Menu();
  return menu ? menu->windowHandle() : nullptr;
}

void* SpokenMenuItem::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return QAccessibleObject::interface_cast(type);
}

QStringList SpokenMenuItem::actionNames() const {
  return Action()->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

// The caller waits for the action's answer, and a command may open a modal dialog: the
// command runs once the answer is on its way.
void SpokenMenuItem::doAction(const QString& name) {
  if (name != pressAction() || !Action()->isEnabled()) return;
  if (QMenu* menu = Menu(); menu && menu->isVisible()) menu->close();
  QTimer::singleShot(0, Action(), [action = Action()] {
    if (action->isEnabled()) action->trigger();
  });
}

QStringList SpokenMenuItem::keyBindingsForAction(const QString& name) const {
  if (name != pressAction() || Action()->shortcut().isEmpty()) return {};
  return {Action()->shortcut().toString(QKeySequence::NativeText)};
}

}  // namespace tessary
