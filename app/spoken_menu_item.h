#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>

class QAction;
class QMenu;

namespace tessary {

// What a screen reader learns of a menu item whose spoken name is not its text: the item as
// Qt's own menus present it, role, marks, place, accelerator and press, with that name.
class SpokenMenuItem : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit SpokenMenuItem(QAction* action);

  static constexpr const char* kProperty = "tessarySpokenName";

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  QWindow* window() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString& name) const override;

 private:
  QAction* Action() const;
  QMenu* Menu() const;
};

}  // namespace tessary
