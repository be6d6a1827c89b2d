#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>

#include "app/canvas_widget.h"
#include "app/spoken_menu_item.h"
#include "app/swatch_button.h"
#include "app/swatch_field.h"

namespace tessary {
namespace {

QAccessibleInterface* PainterWidgetInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("QAction") &&
      object->property(SpokenMenuItem::kProperty).isValid()) {
    return new SpokenMenuItem(static_cast<QAction*>(object));
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String(SwatchButton::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Button);
  }
  if (className == QLatin1String(CanvasWidget::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Canvas);
  }
  if (className == QLatin1String(SwatchField::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::StaticText);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  // Each window installs it; the factory is listed once.
  QAccessible::removeFactory(PainterWidgetInterface);
  QAccessible::installFactory(PainterWidgetInterface);
}

void SetSpokenName(QAction& item, const QString& name) {
  item.setProperty(SpokenMenuItem::kProperty, name);
}

void ShowAccessibleValue(QWidget& field, const QString& value) {
  if (field.accessibleDescription() == value) return;
  field.setAccessibleDescription(value);
  QAccessibleEvent changed(&field, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace tessary
