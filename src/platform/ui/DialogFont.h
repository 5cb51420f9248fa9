#pragma once
// The face every dialog window is drawn in. The dialogs place their controls in dialog units
// on a fixed base (DialogUnits); their texts fit those boxes only in a face whose average
// character cell is that base, not in whatever face the desktop gives the application.

class QFont;

namespace plat::ui {

// Liberation Sans (the metric twin of the classic dialog sans serif) at 8 points on a 96
// pixels per inch screen, whatever the screen's own resolution: the base of the dialog units
// is fixed in pixels, so the face is too. Falls back to other sans serif faces when missing.
QFont DialogFont();

} // namespace plat::ui
