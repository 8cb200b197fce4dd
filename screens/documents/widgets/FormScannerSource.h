#pragma once
// The source dialog of scanning ("Scanner auswählen"): the scanners present, the one chosen last selected; a double
// click or "OK" takes the selected one.
#include "platform/scanner/HLScanner.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <vector>

class QListWidget;

namespace hl {

class TFrmScannerSource : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    // index: the scanner chosen last (-1: none, the first is selected).
    TFrmScannerSource(QWidget* owner, const std::vector<THLScannerSource>& sources, int index);
    QListWidget* lbSources = nullptr;
    // The selected scanner; -1 for none.
    int Selected() const;
};

// The dialog for the sources; true with the chosen one's index when taken with OK.
bool HLChooseScannerSource(QWidget* owner, const std::vector<THLScannerSource>& sources, int& index);

} // namespace hl
