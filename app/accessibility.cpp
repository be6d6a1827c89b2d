/*
 * Gives Qt's accessibility layer its view of the program's widgets and menu items. Once
 * InstallAccessibleRoles has registered PainterWidgetInterface, Qt calls it with a class name and
 * an object, and gets back a new interface or nullptr. The button, status field and toolbar
 * interfaces keep no copy of what they report: each answer is worked out from the live widget at
 * the time of the call. Changes therefore need no bookkeeping here, only the event
 * AnnounceValueChange sends so that a reader knows to ask again.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QToolBar>

#include "app/canvas_widget.h"
#include "app/cell_field.h"
#include "app/spoken_menu_item.h"
#include "app/swatch_button.h"
#include "app/swatch_field.h"

namespace tessary {
namespace {

// Serves as the action's identifier as well as its name: the list, description, key and doAction
// all compare against this one constant.
constexpr const char* kRightColorAction = "Set right colour";

// A palette button: Press chooses the left colour, as a left click does; a second action the
// right one.
class SwatchButtonInterface : public QAccessibleWidget {
 public:
  explicit SwatchButtonInterface(SwatchButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    return {pressAction(), QString::fromLatin1(kRightColorAction)};
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == pressAction()) return QStringLiteral("Sets the left colour");
    if (name == QLatin1String(kRightColorAction)) return QStringLiteral("Sets the right colour");
    return {};
  }
  void doAction(const QString& name) override {
    // The cast holds because the factory builds this interface only for a class name matching
    // SwatchButton. A name that is neither action falls through both tests and does nothing.
    auto* button = static_cast<SwatchButton*>(widget());
    if (name == pressAction()) button->Choose(PaletteEventKind::LeftClick);
    if (name == QLatin1String(kRightColorAction)) button->Choose(PaletteEventKind::RightClick);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Return")};
    if (name == QLatin1String(kRightColorAction)) return {QStringLiteral("Shift+Return")};
    return {};
  }
};

// A status field: a label whose text is its current value, read from the field each time, so
// that it is right from the first frame and nothing is kept up to date for nobody. The value is
// its description too, for readers that look there.
class StatusFieldInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StatusFieldInterface(QWidget* field)
      : QAccessibleWidget(field, QAccessible::StaticText) {}

  QString Value() const {
    if (auto* swatch = qobject_cast<SwatchField*>(widget())) {
      return QString::fromStdString(DescribeColor(swatch->color()));
    }
    // The factory creates this interface for SwatchField and CellField alone, so what is not the
    // first must be the second. Another field class needs its own branch here before the factory
    // may accept it.
    return static_cast<CellField*>(widget())->text();
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The text interface is the second base, at another address than the first. As the result
    // travels as void*, the cast must adjust the pointer here; returning plain this would hand Qt
    // the wrong base.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) return Value();
    // The name still comes from the base class, which takes it from the widget's accessible name.
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  QString text(int startOffset, int endOffset) const override {
    // endOffset is exclusive: offsets 3 and 7 give the four characters from index 3 to 6.
    return Value().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Value().size()); }
  // The text interface requires these methods, but a read-only label has no selection or caret:
  // queries give fixed empty answers and the setters do nothing.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = -1;
    return {};
  }
};

// The toolbar without what it hides: Qt's extension button, shown only when the buttons do not
// fit, stays out of a screen reader's way until then.
class ToolbarInterface : public QAccessibleWidget {
 public:
  explicit ToolbarInterface(QToolBar* toolbar) : QAccessibleWidget(toolbar, QAccessible::ToolBar) {}

  // childCount, child and indexOfChild all go through Shown, so their indexes agree. An index
  // holds only until a button is shown or hidden.
  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // A child whose object is not a widget casts to null, which Shown does not contain, so the
    // result is -1.
    return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QObject* child : widget()->children()) {
      auto* button = qobject_cast<QWidget*>(child);
      // isHidden asks whether the widget itself was hidden, not whether it is on screen, so the
      // buttons stay listed while the whole window is not yet shown.
      if (button && !button->isWindow() && !button->isHidden()) shown.push_back(button);
    }
    return shown;
  }
};

QAccessibleInterface* PainterWidgetInterface(const QString& className, QObject* object) {
  // Tested before the widget cast, as an action is no widget. Only actions given words by
  // DescribeMenuItem qualify, and an empty string still counts, since the property is then valid.
  if (className == QLatin1String("QAction") &&
      object->property(SpokenMenuItem::kProperty).isValid()) {
    return new SpokenMenuItem(static_cast<QAction*>(object));
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String(SwatchButton::staticMetaObject.className())) {
    return new SwatchButtonInterface(static_cast<SwatchButton*>(widget));
  }
  if (className == QLatin1String(CanvasWidget::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Canvas);
  }
  if (className == QLatin1String(SwatchField::staticMetaObject.className()) ||
      className == QLatin1String(CellField::staticMetaObject.className())) {
    return new StatusFieldInterface(widget);
  }
  if (className == QLatin1String("QToolBar")) {
    return new ToolbarInterface(static_cast<QToolBar*>(widget));
  }
  // nullptr means no answer from here, which leaves the object to Qt's other factories.
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  // Each window installs it; the factory is listed once.
  QAccessible::removeFactory(PainterWidgetInterface);
  QAccessible::installFactory(PainterWidgetInterface);
}

void DescribeMenuItem(QAction& item, const QString& words) {
  item.setProperty(SpokenMenuItem::kProperty, words);
}

void AnnounceValueChange(QWidget& field) {
  if (!QAccessible::isActive()) return;
  // The event is a description change because StatusFieldInterface reports the value as its
  // description. It can live on the stack, as it is used only during the call.
  QAccessibleEvent changed(&field, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace tessary
