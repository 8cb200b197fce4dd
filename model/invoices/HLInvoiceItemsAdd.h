#pragma once
// Adding lines to an invoice's line list without widgets: free and layout lines at their insert position, lines
// from the service catalogue and from project items, lines pasted as tab-separated text, the block of open time
// entries and its take-over (as one grand sum or as single sums), and the arithmetic and texts of a billing
// period. Everything stays in the list until it is saved; time entries are bound only by the save.
#include "core/HLFormatSettings.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;

// --- new rows ---------------------------------------------------------------------------------------------------
// A free line: the default VAT rate for a rate of -1 or less, today for a date without a day part, unit,
// catalogue item and category "none"; a non-empty comment gets its comment row.
TInvoiceItemRec HLNewItemRow(const std::string& itemNr, const std::string& text, const std::string& comment, double vat,
                             double quantity, Currency price, TDateTime itemDate, double defaultVat);
// A layout line (heading, text, subtotal, separator, page break) or a plain item of the list's masters.
TInvoiceItemRec HLNewElementRow(THLInvoiceItemType kind, const std::string& itemNr, const std::string& text,
                                const std::string& comment);
// Inserts the row after the focused item (a heading before it); without a focused item before the summary
// rows. Returns the inserted row.
TInvoiceItemRec& HLInsertItemRow(THLItemList& list, TInvoiceItemRec row, const std::string& focusedNr = "");

// --- the catalogue and project items ----------------------------------------------------------------------------
// The line of a catalogue item; false when it (or its unit or category row) is not found.
bool HLItemFromCatalog(THLADConnection& connection, const std::string& catalogitemNr, TInvoiceItemRec& row);
// The line of a project item; false when not found. A billing-period project item's total is the item's price,
// its price the total per billed hour (0 below one minute); its time entries are bound at the save.
bool HLItemFromProjectItem(THLADConnection& connection, const std::string& projectitemNr,
                           const THLItemTotalsSettings& settings, TInvoiceItemRec& row);

// --- the clipboard ----------------------------------------------------------------------------------------------
struct THLClipboardItem {
    TDateTime Date = 0;
    std::string Text;
    double Quantity = 0;
    Currency Price;
    std::string UnitNr; // "Stunden", "Stück" or empty
    std::string UnitName;
};
// One pasted line "date TAB text TAB quantity TAB price [TAB unit]": valid when the date reads as a date of the
// settings, the text is not empty and the quantity (and a price, when given) read as numbers after filtering.
bool HLParseClipboardInvoiceItem(std::string_view line, THLClipboardItem& item,
                                 const TFormatSettings& fs = FormatSettings());
// The valid lines of a pasted text, in order; invalid ones are skipped.
std::vector<THLClipboardItem> HLParseClipboardInvoiceItems(std::string_view text,
                                                           const TFormatSettings& fs = FormatSettings());
inline constexpr const char* kHLClipboardNoItemsText =
    "Es wurden keine gültigen Rechnungsposten in der Zwischenablage gefunden.\r\n\r\nFormat:\r\nDatum TAB "
    "Beschreibung TAB Anzahl TAB Preis";
// "Wollen Sie %d Rechnungsposten aus der Zwischenablage einfügen?"
std::string HLClipboardQuestion(int count);
// Adds the lines at the end of the items (default VAT rate) and recomputes; returns how many were added.
int HLAddClipboardItems(THLItemList& list, const std::vector<THLClipboardItem>& items,
                        const THLItemTotalsSettings& settings);

// --- open time entries ------------------------------------------------------------------------------------------
// One sum of open time entries, as the reporting sums give it.
struct THLOpenTimeSum {
    std::string ReportItemName;
    std::string UserName;
    std::string User_Nr;
    std::string Client_Nr;
    std::string Project_Nr;
    std::string Todo_Nr;
    int TotalMinutesNeeded = 0;
    Currency TotalPriceExtern;
    Currency PricePerBillingUnit;
    int BillingUnit = 0;
    TDateTime DateMin = 0;
    TDateTime DateMax = 0;
    THLTimeStampState State = hltssAccountNormal;
};
struct THLOpenTimesOptions {
    std::string MasterClient_Nr;
    std::string MasterProject_Nr;
    TDateTime DateFrom = 0; // the period shown; 0: the sum's own
    TDateTime DateTill = 0;
    bool SumUpByUser = true;
    bool SumUpModeIsUser = false;
    int CategoryColor = 0;
};
// Replaces the block of open time entries by one of the sums (none when no sum has minutes) and recomputes.
void HLSetOpenTimes(THLItemList& list, const std::vector<THLOpenTimeSum>& sums, const THLOpenTimesOptions& options,
                    const THLItemTotalsSettings& settings, const TFormatSettings& fs = FormatSettings());
// The buttons of the take-over question: "Gesamtsumme in Rechnung übernehmen" only from two sums on.
std::vector<std::string> HLOpenTimesTakeOverButtons(int sums);
enum class THLOpenTimesTakeOver { Cancel, GrandSum, SingleSums };
// Takes the block over into the invoice; false when there is no block or the choice is Cancel.
bool HLTakeOverOpenTimes(THLItemList& list, THLOpenTimesTakeOver choice, const THLItemTotalsSettings& settings,
                         const TFormatSettings& fs = FormatSettings());

// --- billing periods --------------------------------------------------------------------------------------------
// "from - till" in short dates, one date when both give the same text or one is 0, empty for none.
std::string HLDaterangeText(TDateTime from, TDateTime till, const TFormatSettings& fs = FormatSettings());
// The text of a billing period: with a project or a date "from - till | project", else the earliest and latest
// entry "first - last" or "Abrechnungszeitraum"; " | task" appended, "employee | " in front.
std::string HLBillingPeriodItemText(TDateTime from, TDateTime till, const std::string& projectName,
                                    const std::string& taskText, const std::string& employeeName, TDateTime firstEntry,
                                    TDateTime lastEntry, const TFormatSettings& fs = FormatSettings());
// Writes a billing period into the row: hours from the minutes (halves to even), price = total per hour (the
// total below one minute or at 0 hours), VAT at the default rate, the billing-period catalogue item, unit
// "Stunden", category "Zeiten", the period comment; the row's entries are bound at the next save.
void HLApplyBillingPeriod(TInvoiceItemRec& row, int minutes, Currency total, Currency pricePerHour,
                          const THLItemTotalsSettings& settings, const TFormatSettings& fs = FormatSettings());

} // namespace hl
