#pragma once

namespace tessary {

// Gives the painter's own widgets the roles a screen reader expects: palette buttons are
// buttons, the canvas a canvas, the colour fields static text. Installs once per process.
void InstallAccessibleRoles();

}  // namespace tessary
