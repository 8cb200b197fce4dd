#pragma once
// Columns that a caller switched off are removed from a document report before it prints: the column X consists
// of the memos "mem" + X (data), "mem" + X + "Col" (header) and "memFiller" + X (filler), and stays only while the
// report variable "mem" + X + "Col_Visible" holds something else than false.
#include <string>

namespace hl {

class THLReport;

// The columns the invoice run (and the order confirmation) and the quote run remove unless they are kept.
inline constexpr const char* kHLInvoiceColumns[] = {"ItemDate",      "ItemPos",  "CatalogNumber", "Discount",
                                                    "DiscountPrice", "Quantity", "Price",         "PriceSum",
                                                    "VATPercentage", "VATPrice"};
inline constexpr const char* kHLQuoteColumns[] = {"ItemPos",       "CatalogNumber", "Quantity", "Discount",
                                                  "DiscountPrice", "Price",         "PriceSum"};

// Brings an invoice template of an older layout up to the names and row formatting the print runs expect: the
// memos of older templates get their current names and looks (each group only while its test name is missing,
// each rename only when the old memo exists and the new name is free), and a template whose item band
// "ddInvoiceitems" brings no rules of its own gets the item-row rules (positions counted and priced, separator
// lines, bold headings, underlined subtotals with their sum, the comment row under positions). Works on the
// report in memory; the file is not changed.
// Then the layout version: a page "Page1" whose tag is below the current version is marked current, asking first
// while the developer switch is on, and its "memItemPos" prints the item's own position number or the running
// counter unless it names "itemposnumber" already.
void UpgradeInvoiceTemplate(THLReport& report);
// The layout version alone; true when the template was marked current.
bool UpgradeInvoiceTemplateVersion(THLReport& report);
inline constexpr int kHLInvoiceTemplateVersion = 8;
// Renames the memo and gives it the look of its kind (0 header fields, 1 column headers, 2 item data, 3 totals,
// 4 fillers, 5 the name only); false when the old memo is missing or the new name is taken.
bool RenameTemplateMemo(THLReport& report, const std::string& oldName, const std::string& newName, int kind);

// Removes the column unless its visibility variable is set and, as text in lower case, is not "false" (a missing
// variable removes it). True when memos were removed.
bool RemoveHiddenColumn(THLReport& report, const std::string& column);

} // namespace hl
