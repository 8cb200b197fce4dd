/*
 * Builds the date, time and text fields a dialog sets into its own grid. The date and time editors
 * come from tsdialogs and get only limits and tooltips here; placing them is left to the caller,
 * while the text memo is put into the grid at once.
 */
#include "screens/history/widgets/HLEntryDialogFields.h"

#include "core/HLDateTime.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include <QFont>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace hl {

TqdHLDateTimeEdit* HLEntryDateEdit(QWidget* parent) {
    TqdHLDateTimeEdit* edit = tsdialogs::DateEdit(parent);
    edit->MinValue = EncodeDate(1900, 1, 1);
    edit->MaxValue = EncodeDate(2999, 12, 31);
    edit->setToolTip("Datum des Eintrages");
    return edit;
}

TqdHLDateTimeEdit* HLEntryTimeEdit(QWidget* parent) {
    TqdHLDateTimeEdit* edit = tsdialogs::TimeEdit(parent);
    edit->setToolTip("Uhrzeit");
    return edit;
}

QPlainTextEdit* HLAddEntryText(QWidget* parent, QGridLayout* grid, int& row, int textphraseGroup,
                               THLADConnection* connection, std::shared_ptr<const THLDesktopContext> context,
                               const std::string& spellingSection) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setFont(QFont("DejaVu Sans", 9));
    memo->setTabChangesFocus(true);
    HLAttachMemoTextphrases(memo, textphraseGroup, connection, std::nullopt, std::move(context));
    HLAttachMemoSpelling(memo, spellingSection);
    // The call gets the old value of row and the caller's counter moves on, so row - 1 is the
    // memo's row: with row 3 on entry the memo sits in row 3, which takes the stretch, and the
    // caller goes on with row 4.
    tsdialogs::AddRow(grid, row++, "&Text", memo);
    grid->setRowStretch(row - 1, 1);
    return memo;
}

} // namespace hl
