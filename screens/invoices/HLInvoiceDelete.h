#pragma once
// The deletion of invoices: each invoice soft-deleted with its lines and reminders, its billed time entries open
// again and every time entry's link to its lines cleared, all invoices of one deletion in one transaction.
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;

// Runs the statements for every document (":nr" the document, ":deleter" the user, with the extra parameters)
// in one transaction; a failure rolls everything back, shows the database error and gives false. False without
// documents.
bool HLSoftDeleteInDB(THLADConnection& connection, const std::vector<std::string>& nrs, const std::string& userNr,
                      const std::vector<const char*>& statements,
                      const std::vector<std::pair<const char*, int>>& extra = {});

// Deletes the invoices for the deleting user; true when every statement ran and the transaction was committed.
// A failure rolls the whole deletion back, shows the database error and gives false.
bool HLDeleteInvoicesInDB(THLADConnection& connection, const std::vector<std::string>& invoiceNrs,
                          const std::string& userNr);

// The question before a deletion: the invoice's number and subject for one, the count for several.
std::string HLDeleteInvoicesQuestion(int count, const std::string& number, const std::string& subject);

} // namespace hl
