/*
 * Soft-deletes documents by running a list of parameterised updates once per document inside a
 * single transaction, and words the question asked beforehand. HLSoftDeleteInDB is the general
 * loop; HLDeleteInvoicesInDB feeds it the invoice statements and the two time-entry states. The
 * statements run in array order for one invoice before the next invoice starts, and one exception
 * undoes them all.
 */
#include "screens/invoices/HLInvoiceDelete.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <exception>

namespace hl {

namespace {

// Billed time entries (state 2) become open (state 0) again.
constexpr int kTimeOpen = 0, kTimeBilled = 2;

// The order matters: the third statement finds the billed entries through their invoiceitem_nr,
// which the fourth clears on the remaining ones. Swapped, the billed entries would lose the link
// before they could be reopened. The subselects don't test storniert on the lines, so they still
// find the lines the second statement has just stamped.
const char* const kStatements[] = {
    "update invoices set storniert = :now, LastChange = :utcnow, storniertvon_nr = :deleter "
    "where invoice_nr = :nr and storniert is null",
    "update invoiceitems set storniert = :now, lastchange = :utcnow where invoice_nr = :nr and storniert is null",
    "update times set state = :open, invoiceitem_nr = null, LastChange = :utcnow where state = :billed and "
    "invoiceitem_nr in (select invoiceitem_nr from invoiceitems where invoice_nr = :nr) and storniert is null",
    "update times set invoiceitem_nr = null, LastChange = :utcnow where invoiceitem_nr in "
    "(select invoiceitem_nr from invoiceitems where invoice_nr = :nr) and storniert is null",
    "update reminders set storniert = :now, LastChange = :utcnow where object_nr = :nr and storniert is null",
};

} // namespace

bool HLSoftDeleteInDB(THLADConnection& connection, const std::vector<std::string>& nrs, const std::string& userNr,
                      const std::vector<const char*>& statements,
                      const std::vector<std::pair<const char*, int>>& extra) {
    // An empty list starts no transaction and shows no message.
    if (nrs.empty()) return false;
    connection.StartTransaction();
    try {
        for (const std::string& nr : nrs) {
            THLDBParams p;
            p.Add("nr", Variant(nr));
            p.Add("deleter", Variant(userNr));
            for (const auto& [name, value] : extra) p.Add(name, Variant(static_cast<std::int64_t>(value)));
            for (const char* sql : statements) {
                std::int64_t rows = 0;
                // The row count is not looked at: an update that matches nothing, such as an
                // invoice without reminders, counts as success.
                HLDBExecuteParams(sql, rows, &connection, p);
            }
        }
        connection.Commit();
        return true;
    } catch (const std::exception& e) {
        // The rollback comes before the message, so the transaction doesn't stay open while the
        // user reads it.
        connection.Rollback();
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

bool HLDeleteInvoicesInDB(THLADConnection& connection, const std::vector<std::string>& invoiceNrs,
                          const std::string& userNr) {
    return HLSoftDeleteInDB(connection, invoiceNrs, userNr, {std::begin(kStatements), std::end(kStatements)},
                            {{"open", kTimeOpen}, {"billed", kTimeBilled}});
}

std::string HLDeleteInvoicesQuestion(int count, const std::string& number, const std::string& subject) {
    if (count > 1) return "Wollen Sie die " + std::to_string(count) + " Rechnungen wirklich löschen?";
    // Number "17" with subject "Umbau" is named "17 - Umbau"; without a subject just "17", with no
    // dangling dash.
    const std::string name = subject.empty() ? number : number + " - " + subject;
    return "Wollen Sie die Rechnung\n\n\"" + name + "\"\n\nwirklich löschen?";
}

} // namespace hl
