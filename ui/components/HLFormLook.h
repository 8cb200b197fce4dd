#pragma once
// The per-user settings the windows' look follows (the look, the background colour, the font scale of the lists,
// windows kept on the screen): the desktop library installs the settings of its context at start; without them
// the windows take the defaults.

namespace hl {

class TConfiguration;

void HLSetFormLookSettings(const TConfiguration* settings);
const TConfiguration* HLFormLookSettings();

} // namespace hl
