#pragma once
// The controls that the import dialogs over the mail store share: the date-range combo with its free dates, the
// list with check boxes and its select-all and select-none commands, the progress window of a listing or an import.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdHLProgress.h"

#include <QIcon>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace hl {

class THLPickDate;

// "< Alles >" ... "Freie Eingabe" (15 entries), "Dieser Monat" chosen.
QComboBox* HLMakeImportDateRangeCombo(QWidget* parent);
TqdHLTreeFilterDate HLImportDateRange(const QComboBox* combo);
// "Von" " - " "Bis": the program's date fields, today set.
QWidget* HLMakeImportDatePanel(QWidget* parent, THLPickDate*& from, THLPickDate*& till);
TDateTime HLDateOfEdit(const THLPickDate* edit);
// read runs when a date field is left or confirmed with a date that reads; a typed text that names no day is
// answered in its field, the text kept, and the list stays the one of the date before.
void HLConnectImportDates(THLPickDate* from, THLPickDate* till, QObject* context, const std::function<void()>& read);
// The stored range of the section ("cbFilterDateRange", this month when none) and, for the free range only, its
// dates ("edFilterDatumVon", "edFilterDatumBis"); written back the same way.
void HLReadImportFilterParams(const std::string& section, QComboBox* range, THLPickDate* from, THLPickDate* till);
void HLWriteImportFilterParams(const std::string& section, const QComboBox* range, const THLPickDate* from,
                               const THLPickDate* till);
// A report-style list with check boxes and rows as high as those of the program's lists; width 0 stretches the
// column.
QTreeWidget* HLMakeImportCheckList(QWidget* parent, const QStringList& columns, const std::vector<int>& widths);
// The two buttons and the list's menu ("Alle auswählen" Strg+A, "Alle abwählen") check or uncheck every row, each
// enabled only while a row is left to check or uncheck; changed runs after every change of a check mark.
void HLConnectImportCheckList(QTreeWidget* list, QPushButton* all, QPushButton* none,
                              const std::function<void()>& changed);
// The fixed columns at least as wide as given and as their texts need.
void HLFitImportColumns(QTreeWidget* list, const std::vector<int>& widths);
int HLCheckedRows(const QTreeWidget* list);
// A date and time of a list row; empty for none (0).
QString HLImportDateText(TDateTime value);
// The flag picture of flagged mails.
QIcon HLImportFlagIcon();

// The progress window of a listing or an import over the dialog (CreateProgressWindow): the text, width 450,
// "Abbruch" and the elapsed time, no details; shown at once, its bar running until the count is known. Each Step
// shows the item's lines and position, lets the windows handle their events and answers false (stop) after a press
// of "Abbruch", or of Escape in the dialog from the item escapeFrom on (0: Escape does not stop).
class THLImportProgressWindow {
public:
    THLImportProgressWindow(QWidget* dialog, const std::string& text, int max, int escapeFrom);
    // The item index (from 1) of count (-1: not known yet) with its two lines.
    bool Step(int index, int count, const std::string& line1, const std::string& line2);
    TQDHLProgress& Window() { return *fWindow; }
    bool Escaped() const { return fEscaped; }

private:
    QWidget* fDialog;
    std::unique_ptr<TQDHLProgress> fWindow;
    int fEscapeFrom;
    bool fEscaped = false;
};
// The line of a listing's item: "<what> geprüft %d/%d" (without the count while it is not known), none for a
// single item.
std::string HLImportListingLine(const std::string& what, int index, int count);

} // namespace hl
