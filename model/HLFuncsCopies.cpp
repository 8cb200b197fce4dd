// Copies of tasks, items, catalogue entries, invoices, quotes and documents.
#include "model/HLFuncsCopies.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"

namespace hl {

using namespace rowcopy;
using timedetail::IsKey;
using timedetail::Params;

namespace {

// Written to key columns that have no key to hold, in place of NULL: the four link columns filled
// by LinkDocument, and `projectitem_nr` of copied invoice items.
constexpr const char* kEmpty = "{11111111-1111-1111-1111-111111111111}";

// A fresh creation stamp for the acting user and no cancellation.
void Stamp(TRow& row, const THLUserContext& acting) {
    // Called after the row was read from the source and before it is inserted, so the source's
    // creator and change stamps do not travel along. A cancellation on the source is not passed on
    // either: the copy starts active.
    row.Set("creator_nr", Variant(acting.UserNr));
    // The two stamps use different clocks: the creation time is local, while `lastchange` is UTC,
    // as in the update statements here that set it from `:utcnow`.
    row.SetDate("date_created", Now());
    row.SetDate("lastchange", NowUTC());
    row.Set("lastchangeby_nr", Variant(acting.UserNr));
    row.SetDate("storniert", 0);
    row.Set("storniertvon_nr", Variant::Null());
}

// Picks the copy's name. A given name wins unchanged; otherwise the source name gets the suffix,
// so "Offer" becomes "Offer - Kopie". A source without a name stays without one instead of
// becoming a bare suffix.
std::string Derived(const std::string& name, const std::string& given) {
    if (!given.empty()) return given;
    return name.empty() ? name : name + " - Kopie";
}

// Expects a `select max(...)` statement and adds one to its value: a highest number of 41 gives
// 42. The default of 0 makes 1 the first number.
int NextNumber(THLADConnection& c, const std::string& sql) {
    return HLDBOpenSQLFieldValue(&c, sql, THLDBParams(), std::string(), 0) + 1;
}

// Copies the items of a document (invoice or quote) to the copy; raises on a failure.
void CopyItems(THLADConnection& c, const THLUserContext& acting, const std::string& table, const std::string& key,
               const std::string& parentColumn, const std::string& sourceNr, const std::string& copyNr,
               bool clearProjectItem) {
    // Cancelled items are left behind, and the others are inserted in `orderpos` order. Table and
    // column names are concatenated into the SQL, so they must stay literals from the callers;
    // only the source key is bound as a parameter.
    for (const std::string& item : Keys(c,
                                        "select " + key + " from " + table + " where " + parentColumn +
                                            " = :p and storniert is null order by orderpos",
                                        Params({{"p", sourceNr}}))) {
        TRow row;
        // Raising instead of skipping keeps a copy from being completed with some of its items
        // missing. Callers run this inside their transaction, after the parent row was inserted.
        if (!ReadRow(c, table, key, item, row)) throw Exception("an item could not be read");
        row.Set(key, Variant(CreateGUIDString()));
        row.Set(parentColumn, Variant(copyNr));
        row.SetDate("itemdate", Date());
        // CopyInvoice asks for this and CopyQuote does not: copied invoice items lose their tie to
        // the project item the source was made from, copied quote items keep it.
        if (clearProjectItem) row.Set("projectitem_nr", Variant(std::string(kEmpty)));
        Stamp(row, acting);
        InsertRow(c, table, row);
    }
}

// Links the document to the task, project and client (taken from the task or the project when not given).
void LinkDocument(THLADConnection& c, const THLUserContext& acting, const std::string& documentNr, std::string clientNr,
                  std::string projectNr, const std::string& todoNr) {
    // A project that was passed in takes precedence; the task's project is looked up only when
    // none is given. The order matters, because parent project and client are then derived from
    // whichever project results.
    if (IsKey(todoNr) && !IsKey(projectNr))
        projectNr = HLDBOpenSQLFieldValue(&c, "select project_nr from todo where todo_nr = :t", Params({{"t", todoNr}}),
                                          std::string(), std::string());
    std::string parent;
    if (IsKey(projectNr)) {
        THLDBQueryPtr q = HLDBOpenSql(&c, "select parent_project_nr, client_nr from projects where project_nr = :p",
                                      Params({{"p", projectNr}}), true);
        q->First();
        if (!q->Eof()) {
            parent = q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
            // The project's client only fills a gap and never replaces a given one. Example: a
            // call with task T alone, where T belongs to project P with parent M and client K,
            // writes the row T, P, M, K; with client X given it writes T, P, M, X.
            if (!IsKey(clientNr) && !q->Fields(1).IsNull()) clientNr = q->Fields(1).AsString();
        }
    }
    // Each missing key is replaced on its own, so a document without task, project and client
    // still gets a link row, with the placeholder in all four columns.
    THLDBParams p = Params({{"nr", CreateGUIDString()},
                            {"d", documentNr},
                            {"t", IsKey(todoNr) ? todoNr : kEmpty},
                            {"p", IsKey(projectNr) ? projectNr : kEmpty},
                            {"m", IsKey(parent) ? parent : kEmpty},
                            {"c", IsKey(clientNr) ? clientNr : kEmpty},
                            {"w", acting.UserNr}});
    p.SetDateTime("now", Now());
    std::int64_t rows = 0;
    HLDBExecuteParams("insert into documentprojects (documentproject_nr, document_nr, todo_nr, project_nr, "
                      "parent_project_nr, client_nr, date_created, creator_nr, lastchange) values (:nr, :d, :t, :p, "
                      ":m, :c, :now, :w, :utcnow)",
                      rows, &c, p);
}

// Copies the document row; its new number. Raises on a failure.
std::string CopyDocumentRow(THLADConnection& c, const THLUserContext& acting, const std::string& documentNr) {
    TRow row;
    // A source row that cannot be read gives an empty text, not an exception. Both callers have to
    // test for it: CopyDocument gives up its transaction, CopyTaskRow raises.
    if (!ReadRow(c, "documents", "document_nr", documentNr, row)) return std::string();
    const std::string nr = CreateGUIDString();
    row.Set("document_nr", Variant(nr));
    row.Set("documentnumber", Variant(HLGetNextDocumentnumber(c)));
    // A checkout belongs to the source document; the copy begins checked in, whoever holds the
    // source.
    row.SetDate("checkedoutdate", 0);
    row.Set("checkedoutby_nr", Variant::Null());
    Stamp(row, acting);
    InsertRow(c, "documents", row);
    return nr;
}

// Copies the task row and then its documents, and returns the new key, or an empty text when the
// source cannot be read. It opens no transaction itself; CopyTask supplies it, so that the task,
// document copies and links belong together.
std::string CopyTaskRow(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr,
                        const std::string& projectNr, const std::string& userNr) {
    TRow row;
    if (!ReadRow(c, "todo", "todo_nr", todoNr, row)) return std::string();
    const std::string nr = CreateGUIDString();
    row.Set("todo_nr", Variant(nr));
    // Copying a template gives an ordinary task. The counters and the minutes go to zero because
    // notes, attachments and recorded time are not copied here, only the linked documents are.
    row.Set("istemplate", Variant(0));
    row.Set("notecount", Variant(0));
    row.Set("attachmentcount", Variant(0));
    row.Set("minutesneeded", Variant(0));
    row.Set("todonumber", Variant(NextNumber(c, "select max(todonumber) from todo")));
    // Without a usable project or user key the copy keeps the value of the source task.
    if (IsKey(projectNr)) row.Set("project_nr", Variant(projectNr));
    if (IsKey(userNr)) row.Set("user_nr", Variant(userNr));
    Stamp(row, acting);
    // The task must be inserted before its documents are linked: LinkDocument gets only the new
    // task key and reads `project_nr` back from this row. That way the documents follow the
    // project the copy was given, not that of the source task.
    InsertRow(c, "todo", row);
    for (const std::string& doc : Keys(c,
                                       "select document_nr from documentprojects where todo_nr = :t and storniert is "
                                       "null",
                                       Params({{"t", todoNr}}))) {
        // Each document is duplicated with its own key and number instead of being linked a second
        // time, so later changes to the copy's document row leave the source's alone.
        const std::string copy = CopyDocumentRow(c, acting, doc);
        if (copy.empty()) throw Exception("a document of the task could not be copied");
        LinkDocument(c, acting, copy, std::string(), std::string(), nr);
    }
    return nr;
}

} // namespace

std::string CopyTask(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr,
                     const std::string& projectNr, const std::string& userNr) {
    if (!IsKey(todoNr)) return std::string();
    std::string nr;
    if (!InTransaction(c, [&] {
            nr = CopyTaskRow(c, acting, todoNr, projectNr, userNr);
            return !nr.empty();
        }))
        return std::string();
    // Announced only after the transaction succeeded, so nobody is told of a task that was not
    // kept. The invoice, quote and document copies follow the same order.
    HLItemChanged(hlitTodo, hlicsNew, nr);
    return nr;
}

std::string SaveTaskAsTemplate(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr,
                               const std::string& todogroupNr) {
    // An empty group is allowed and means "keep the present one"; other text that is not a strict
    // GUID is refused before the database is touched.
    if (!IsKey(todoNr) || (!todogroupNr.empty() && !HLIsStrictGUID(todogroupNr))) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        TRow row;
        if (!ReadRow(c, "todo", "todo_nr", todoNr, row)) return false;
        const bool isTemplate = row.Int("istemplate") == 1;
        // A task that already is a template is updated in place and its own key returned; any
        // other task is left as it is and a new row becomes the template.
        nr = isTemplate ? todoNr : CreateGUIDString();
        THLDBParams p = Params({{"t", nr}, {"w", acting.UserNr}});
        if (!isTemplate) {
            row.Set("todo_nr", Variant(nr));
            row.Set("todonumber", Variant(NextNumber(c, "select max(todonumber) from todo")));
            Stamp(row, acting);
            InsertRow(c, "todo", row);
        }
        // NULL makes the `coalesce` below keep the group that is already in the row, be it the
        // source's group carried into the copy or the template's own.
        p.Add("g", IsKey(todogroupNr) ? Variant(todogroupNr) : Variant::Null());
        std::int64_t rows = 0;
        HLDBExecuteParams("update todo set istemplate = 1, notecount = 0, minutesneeded = 0, todogroup_nr = "
                          "coalesce(:g, todogroup_nr), lastchange = :utcnow where todo_nr = :t",
                          rows, &c, p);
        // Exactly one row must have been hit; otherwise the transaction is reported as failed and
        // the caller gets an empty text.
        return rows == 1;
    });
    return ok ? nr : std::string();
}

std::string CopyProjectItem(THLADConnection& c, const THLUserContext& acting, const std::string& itemNr,
                            const std::string& projectNr, const std::string& name) {
    if (!IsKey(itemNr) || (!projectNr.empty() && !HLIsStrictGUID(projectNr))) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        TRow row;
        if (!ReadRow(c, "projectitems", "projectitem_nr", itemNr, row)) return false;
        nr = CreateGUIDString();
        row.Set("projectitem_nr", Variant(nr));
        // The copy starts as not yet accounted, even when the source item was.
        row.SetDate("date_accounted", 0);
        row.Set("projectitemname", Variant(Derived(row.Text("projectitemname"), name)));
        if (IsKey(projectNr)) row.Set("project_nr", Variant(projectNr));
        Stamp(row, acting);
        InsertRow(c, "projectitems", row);
        return true;
    });
    // `nr` is filled before the insert, so it can hold a key even when the copy failed. Only `ok`
    // decides whether it is handed out; the other copies here rely on the same test.
    return ok ? nr : std::string();
}

std::string CopyCatalogItem(THLADConnection& c, const THLUserContext& acting, const std::string& itemNr,
                            const std::string& name) {
    if (!IsKey(itemNr)) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        TRow row;
        if (!ReadRow(c, "catalogitems", "catalogitem_nr", itemNr, row)) return false;
        nr = CreateGUIDString();
        row.Set("catalogitem_nr", Variant(nr));
        row.Set("itemname", Variant(Derived(row.Text("itemname"), name)));
        // The item gets a number of its own, one above the highest in the catalogue, while columns
        // not set here are carried over from the source.
        row.Set("itemnumber", Variant(NextNumber(c, "select max(itemnumber) from catalogitems")));
        Stamp(row, acting);
        InsertRow(c, "catalogitems", row);
        return true;
    });
    return ok ? nr : std::string();
}

std::string CopyInvoice(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                        const std::string& invoiceNr, const std::string& name) {
    if (!IsKey(invoiceNr)) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        TRow row;
        if (!ReadRow(c, "invoices", "invoice_nr", invoiceNr, row)) return false;
        nr = CreateGUIDString();
        const TDateTime today = Date();
        // Both dates are taken before the row is overwritten, since the payment term is their
        // difference.
        const TDateTime oldDate = row.Date("invoicedate"), oldDue = row.Date("date_due");
        row.Set("invoice_nr", Variant(nr));
        const std::string number = HLIssueNextInvoicenumber(c, &sys);
        // Without a number the copy is abandoned by raising, before anything was inserted.
        if (number.empty()) throw Exception("no invoice number");
        row.Set("invoicenumber", Variant(number));
        // Keeps the payment term, not the date: an invoice of 1 March due on 15 March, copied on
        // 10 June, is due on 24 June. A source without a due date gives a copy without one.
        row.SetDate("date_due", oldDue != 0 ? today + (oldDue - oldDate) : 0);
        row.SetDate("invoicedate", today);
        for (const char* column : {"date_printed", "date_payed", "date_reminder"}) row.SetDate(column, 0);
        row.Set("payment_received", Variant(Currency()));
        // a payment reference names one invoice: the copy makes its own at its first save or print; never printed
        // nor paid, the copy is not write-protected
        row.Set("referencenumber", Variant());
        row.Set("isreadonly", Variant(0));
        row.Set("invoicename", Variant(Derived(row.Text("invoicename"), name)));
        Stamp(row, acting);
        InsertRow(c, "invoices", row);
        // Runs after the invoice row exists and within the same transaction, so a failing item
        // takes the whole copy down with it.
        CopyItems(c, acting, "invoiceitems", "invoiceitem_nr", "invoice_nr", invoiceNr, nr, true);
        return true;
    });
    if (!ok) return std::string();
    HLItemChanged(hlitInvoice, hlicsNew, nr);
    return nr;
}

std::string CopyQuote(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                      const std::string& quoteNr, const std::string& name) {
    if (!IsKey(quoteNr)) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        TRow row;
        if (!ReadRow(c, "quotes", "quote_nr", quoteNr, row)) return false;
        nr = CreateGUIDString();
        row.Set("quote_nr", Variant(nr));
        const std::string number = HLIssueNextQuotenumber(c, &sys);
        if (number.empty()) throw Exception("no quote number");
        row.Set("quotenumber", Variant(number));
        row.SetDate("quotedate", Date());
        // The copy is dated today and has not been printed, accepted or declined, whatever
        // happened to the source quote.
        for (const char* column : {"date_printed", "date_accepted", "date_declined"}) row.SetDate(column, 0);
        row.Set("quotename", Variant(Derived(row.Text("quotename"), name)));
        Stamp(row, acting);
        InsertRow(c, "quotes", row);
        CopyItems(c, acting, "quoteitems", "quoteitem_nr", "quote_nr", quoteNr, nr, false);
        return true;
    });
    if (!ok) return std::string();
    HLItemChanged(hlitQuote, hlicsNew, nr);
    return nr;
}

std::string CopyDocument(THLADConnection& c, const THLUserContext& acting, const std::string& documentNr,
                         const std::string& clientNr, const std::string& projectNr, const std::string& todoNr) {
    if (!IsKey(documentNr)) return std::string();
    // Checks the three optional keys together before any work starts: empty ones pass and are
    // filled in or replaced by LinkDocument, malformed ones end the call with an empty text.
    for (const std::string* key : {&clientNr, &projectNr, &todoNr})
        if (!key->empty() && !HLIsStrictGUID(*key)) return std::string();
    std::string nr;
    const bool ok = InTransaction(c, [&] {
        nr = CopyDocumentRow(c, acting, documentNr);
        if (nr.empty()) return false;
        LinkDocument(c, acting, nr, clientNr, projectNr, todoNr);
        return true;
    });
    if (!ok) return std::string();
    HLItemChanged(hlitDocument, hlicsNew, nr);
    return nr;
}

bool SetQuoteState(THLADConnection& c, const std::string& quoteNr, int state) {
    if (!IsKey(quoteNr)) return false;
    THLDBParams p = Params({{"q", quoteNr}});
    p.Add("s", Variant(state));
    // The write protection follows the state in the same statement, so the two cannot drift apart:
    // state 3 locks the quote, and a change from 3 to any other value unlocks it again.
    p.Add("r", Variant(state == 3 ? 1 : 0));
    return HLDBExecSql(&c, "update quotes set state = :s, isreadonly = :r, lastchange = :utcnow where quote_nr = :q", p,
                       true);
}

} // namespace hl
