#pragma once
// The rules of the time-entry viewer window without widgets: the date range of an invoice (its items' billing
// periods) or of the caller, the client of the invoice or project, which filter panels are shown, the header text,
// the filters the embedded list reads with, and the range of the entries it read.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "screens/timestamps/HLTimeEdit.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"

#include <string>

namespace hl {

class THLTreeNodes;

struct THLTimestampsViewerArgs {
    std::string InvoiceNr, ClientNr, ProjectNr, TodoNr;
    bool ReadOnly = false;
    TDateTime DateFrom = 0, DateTill = 0;
    TqdHLTreeTimestampsFilterStatus FilterStatus = hlfstsAll;
    TFilterBookingArchive FilterBookingArchive = hlfbaAll;
};

class THLTimestampsViewerPresenter {
public:
    explicit THLTimestampsViewerPresenter(THLTimestampDialogEnv env = THLTimestampDialogEnv());
    THLTimestampDialogEnv Env;
    THLTimestampsViewerArgs Args; // after Open: with the range and the client found
    bool InvoicePanelVisible = false, ProjectPanelVisible = false, TodoPanelVisible = false;
    std::string HeaderText;

    void Open(const THLTimestampsViewerArgs& args);
    // The list's filters and masters for its read.
    void ApplyTo(TqdHLTreeTimestampsBase& list) const;
};

// "Hier sehen Sie alle in %s enthaltenen Zeitstempel." with the kind of what is shown.
std::string HLTimestampsViewerHeader(const THLTimestampsViewerArgs& args);
// The earliest start and the latest end of the entries below the root; false when there are none.
bool HLTimestampsReadRange(const THLTreeNodes& nodes, TDateTime& first, TDateTime& last);

} // namespace hl
