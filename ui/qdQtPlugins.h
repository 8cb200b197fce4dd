#pragma once
// Where the windowed programs take Qt plugins from. Qt also looks in the program's own folder and in the folders of
// QT_PLUGIN_PATH, and loads from there a plugin for a key the system's folder lacks (a platform theme, an
// accessibility bridge). The service account may write the program folder, and root runs the control window, so
// the programs take plugins from the system's plugin folder only.
namespace hl {

// The library paths set to the system's plugin folder alone, the program folder and the plugin folders of the
// environment (QT_PLUGIN_PATH, QT_QPA_PLATFORM_PLUGIN_PATH) left out. Call it before the application object is
// created: the platform and its theme are loaded while it is created.
void HLUseSystemQtPluginsOnly();

} // namespace hl
