#pragma once
// The file dialog of the exports and imports on the desktop: the save or open dialog with the request's title,
// filters, default extension and folder, the proposed name preselected. A save never replaces an existing file
// without the user's word: the question goes through the interaction interface, and No lets him choose again.
#include "exchange/HLFuncsExport.h"

#include <QStringList>

#include <string>

namespace hl {

// The filter of a request ("Name (*.a;*.b)|*.a;*.b|...") as Qt's name filters ("Name (*.a *.b)").
QStringList HLExportFileDialogFilters(const std::string& filter);

// The dialog for one request, modal over the request's owner: true with the chosen name (the default extension
// added to a name without one).
bool HLRunExportFileDialog(const THLExportFileDialogRequest& request, std::string& fileName);

// Installs it as the file dialog of every export and import (HLSetExportFileDialog).
void HLInstallExportFileDialog();

} // namespace hl
