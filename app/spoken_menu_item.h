#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>

class QAction;
class QMenu;

namespace tessary {

// What a screen reader learns of a menu item: named by its label, with the words of its
// description, its marks, place, accelerator and a press that returns before the command runs.
class SpokenMenuItem : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit SpokenMenuItem(QAction* action);

  // The item's description; an action carrying it is a menu item of the painter's.
  static constexpr const char* kProperty = "tessaryDescription";

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override;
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
