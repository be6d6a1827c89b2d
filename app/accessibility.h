#pragma once

class QAction;
class QString;
class QWidget;

namespace tessary {

// Gives the painter's own widgets what a screen reader expects: palette buttons are buttons
// with a press for each colour, the canvas a canvas, the status fields labels whose text is
// their value, the toolbar only the buttons it shows, the menu items their marks.
// Installing again changes nothing.
void InstallAccessibleRoles();

// A menu item as a screen reader has it: named by its label, with words that say more where
// the label says little (empty where it says enough).
void DescribeMenuItem(QAction& item, const QString& words);

// Tells a listening screen reader that a status field's value changed; costs nothing when none
// listens, as the value is read from the field when asked for.
void AnnounceValueChange(QWidget& field);

}  // namespace tessary
