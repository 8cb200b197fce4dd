#include "ui/qdQtPlugins.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstdlib>

namespace hl {

void HLUseSystemQtPluginsOnly() {
    // Without an application object Qt keeps the paths it started from and, when the object is created, adds the
    // program folder and takes away only what was taken away from that start. So the program folder is made part
    // of the start (as if it came from QT_PLUGIN_PATH) and then taken away with everything but the system's folder.
    ::setenv("QT_PLUGIN_PATH", ExtractFileDir(GetProgramFileName()).c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    (void)QCoreApplication::libraryPaths();
    ::unsetenv("QT_PLUGIN_PATH");
    QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
}

} // namespace hl
