/*
 * Builds a fixed list of update statements for one client and runs them in order inside one
 * transaction, with the client number as the single bound value. The order matters: the projects
 * are marked first, and the later statements find their rows through projects already marked. A
 * failure at any step leads to a rollback attempt and the result false.
 */
#include "funcs/HLFuncsClientDelete.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"

#include <vector>

namespace hl {

namespace {

// The tables whose rows of the client's deleted projects are marked deleted, in this order.
constexpr const char* kDependantTables[] = {"times", "projectitems", "invoices", "quotes", "todo", "ctilog", "history"};

// Depends on the projects update having run earlier in the same transaction; before it, this would
// match just the projects deleted in the past.
constexpr const char* kDeletedProjectsOfClient =
    "project_nr in (select project_nr from projects where client_nr = :client_nr and storniert is not null)";

// Used for exceptions from starting and committing; a failing statement is reported by its false
// result and not shown from here.
void ShowFailure(const std::string& text) {
    HLShowErrorMessage("FEHLER: " + text + "\r\n\r\n", "Datenbankfehler");
}

} // namespace

bool HLDeleteClientByNrInDB(const std::string& clientNr, THLADConnection& connection) {
    if (HLCheckGuidEmpty(clientNr)) return false;
    THLADConnection* c = &connection;
    THLDBParams p;
    p.Add("client_nr", Variant(clientNr));

    std::vector<std::string> statements = {
        "update clients set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr "
        "where client_nr = :client_nr",
        "update projects set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr "
        "where client_nr = :client_nr and storniert is null",
        std::string("update userprojects set storniert = :now, lastchange = :utcnow where storniert is null and ") +
            kDeletedProjectsOfClient,
    };
    // Joining the table name into the text is possible because it comes from the constant list
    // above; the client number stays a bound value.
    for (const char* table : kDependantTables)
        statements.push_back(std::string("update {id ") + table +
                             "} set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr "
                             "where storniert is null and " +
                             kDeletedProjectsOfClient);

    // Nothing has been changed yet if this throws, so this path returns without a rollback.
    try {
        c->StartTransaction();
    } catch (const std::exception& e) {
        ShowFailure(e.what());
        return false;
    }
    for (const std::string& sql : statements) {
        if (!HLDBExecSql(c, sql, p, true)) {
            try {
                // InTransaction is asked first because the failure may already have ended the
                // transaction; an exception from the rollback is swallowed so that the caller
                // still gets false.
                if (c->InTransaction()) c->Rollback();
            } catch (const std::exception&) {
                // the engine ended the transaction itself
            }
            return false;
        }
    }
    try {
        c->Commit();
    } catch (const std::exception& e) {
        ShowFailure(e.what());
        // The commit error is shown before the rollback, so a second error during the rollback
        // cannot hide it.
        try {
            if (c->InTransaction()) c->Rollback();
        } catch (const std::exception&) {
        }
        return false;
    }
    return true;
}

} // namespace hl
