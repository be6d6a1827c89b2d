#pragma once

class QAction;
class QString;
class QWidget;

namespace tessary {

// Gives the painter's own widgets the roles a screen reader expects: palette buttons are
// buttons, the canvas a canvas, the colour fields static text. Installing again changes nothing.
void InstallAccessibleRoles();

// A menu item that screen readers name otherwise than its text says.
void SetSpokenName(QAction& item, const QString& name);

// Gives a status field its current value for screen readers (as its description, beside its
// fixed name) and announces the change.
void ShowAccessibleValue(QWidget& field, const QString& value);

}  // namespace tessary
