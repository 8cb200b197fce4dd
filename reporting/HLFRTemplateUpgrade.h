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

// Removes the column unless its visibility variable is set and, as text in lower case, is not "false" (a missing
// variable removes it). True when memos were removed.
bool RemoveHiddenColumn(THLReport& report, const std::string& column);

} // namespace hl
