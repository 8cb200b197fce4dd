#pragma once
// Prepared report pages on a printer (QPrinter over the system's print service) and in the print preview, and the
// printer a print goes to: the remembered one when it exists, else the default one, then the set-up that tests
// (and a file printer) install.
#include "reporting/engine/HLRPReport.h"

#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace hl {

// The names of the installed printers and the default printer's name (empty when there is none).
std::vector<std::string> HLFRPrinterNames();
std::string HLFRDefaultPrinterName();

// Selects the printer by name when it is installed, then runs the installed set-up (tests point the printer at a
// PDF file with it). False when there is neither a printer nor an output file.
bool HLFRSetUpPrinter(QPrinter& printer, const std::string& printerName);
// The set-up run after the choice of the printer; empty: none.
void HLSetReportPrinterSetup(std::function<void(QPrinter&)> setup);

// Paints every page, each page on the paper size of its own; false when the printer could not be started.
bool HLFRPrintPages(QPrinter& printer, const THLRPPrepared& pages);
// Prints on the named printer without a dialog; with the printer's own dialog first when asked (false when it was
// cancelled).
bool HLFRPrintReport(QWidget* owner, const THLRPPrepared& pages, const std::string& printerName, bool withDialog,
                     const std::string& title);
// The print preview (modal); printing from it goes to the named printer. True when it was shown.
bool HLFRShowPreview(QWidget* owner, const THLRPPrepared& pages, const std::string& printerName,
                     const std::string& title);

} // namespace hl
