#pragma once
// The program-wide preferences: read once from the profile at start-up into the preferences
// in force (settings/ModelSettings.h), changed while the program runs by the commands and
// dialogs that edit them, and partly written back at a normal exit. Everything else names these
// values and never reads the profile again. Two of them live with the code that uses them most
// and are read and written back here too: the display unit `MeasureUnit` (geometry/Units.h) and
// the cut resolution `CutResolution` (cutting/elements/CutSettings.h).
//
// Values marked "written back" are stored by WritePreferencesBack(); the others are stored
// only by the dialog that edits them.

#include "cutting/elements/CutSettings.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "settings/StartToolOptions.h"

#include <cstdint>
#include <string>

namespace plat {
class Profile;
}

// Reads every preference of ModelSettings from the profile into the preferences in force;
// absent keys take their defaults. Also sets currentPenWidth from defaultPenWidth, makes the
// pen black and solid when the pen and fill colours are both white, and reads `MeasureUnit` and
// `CutResolution`.
void ReadPreferences(const plat::Profile& profile);

// The tool options, defaults for absent keys.
StartToolOptions ReadStartToolOptions(const plat::Profile& profile);

// Counts the starts in "Settings"/"ShowNb" (modulo 100; a negative count stays as it is) and
// sets "Settings"/"ShowCom" to 1 on the starts that show the information picture: the first,
// then every hundredth. Returns that flag.
bool UpdateInfoPictureCounter(plat::Profile& profile);

// Writes the keys that tell later starts and the logo library about this run. Returns whether
// "Settings"/"FirstTime" said that no earlier run ended normally. `saveAsCode` is the document
// save-as code in force (105 at start-up).
bool WriteFirstRunKeys(plat::Profile& profile, int32_t saveAsCode);

// At a normal exit: writes the values marked "written back" in ModelSettings, in their fixed order, then
// "Settings"/"FirstTime" = 0. Returns false when some value could not be stored.
bool WritePreferencesBack(plat::Profile& profile);
