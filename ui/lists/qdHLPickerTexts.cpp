/*
 * Builds the text a picker shows for a chosen record, and the statement that finds a contact
 * automatically. The display functions share one path: an empty key returns an empty string before
 * any query, then the record is read by its key, and a missing row becomes an empty text or a "<
 * ungültig... >" placeholder. Invoices, catalogue items and projects are read here through
 * ReadRow; contact and task names come from the shared name functions. Projects take two steps:
 * HLPickProjectRead fills a THLPickProjectInfo once, and the two text functions format it by
 * option bits without touching the database again.
 */
#include "ui/lists/qdHLPickerTexts.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"

namespace hl {

namespace {

// The row of a record by its number, or null when there is none.
THLDBQueryPtr ReadRow(const std::string& sql, const std::string& number, THLADConnection* connection) {
    THLDBParams params;
    // The key is bound under the name "nr", so each statement passed in has to call its key
    // parameter :nr.
    params.Add("nr", Variant(number));
    THLDBQueryPtr q = HLDBOpenSql(connection, sql, params, true);
    // Callers must test for null before reading a field; a query that is returned already stands
    // on the record's row.
    if (q->Eof()) return nullptr;
    return q;
}

} // namespace

std::string HLPickContactDisplaytext(const std::string& contactNr, bool showClientname, THLADConnection* connection) {
    // An empty key means nothing is chosen and gives an empty text; the placeholder below is kept
    // for a key that leads to no name.
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    const std::string text = HLGetContactnameExt(contactNr, false, true, false, showClientname, connection);
    return text.empty() ? "< ungültiger Kontakt >" : text;
}

THLListSQL HLPickContactAutoSelectSQL(THLPickerContactAutoSelectMode mode, const std::string& filterSQL,
                                      const std::string& filterClientNr, int securitylevel) {
    // The text already ends in an Order by, so further conditions go in through SQLAddWhere and
    // cannot simply be appended. The statement does not limit the number of rows: the automatic
    // choice is the first row in name order.
    THLListSQL sql{"select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert is null and "
                   "ct.storniert is null and ct.active <> 0 and c.active <> 0 and c.client_nr = ct.client_nr Order "
                   "by ct.name, ct.firstname",
                   {}};
    // Trimmed for the test, so that a filter of blanks adds no empty condition.
    if (!Trim(filterSQL).empty()) sql.SQL = SQLAddWhere(sql.SQL, filterSQL);
    if (!filterClientNr.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "ct.client_nr = :filterclient");
        sql.Params.Add("filterclient", Variant(filterClientNr));
    }
    // A client without a security level stays visible to everyone. With securitylevel 3, clients
    // of level 3 and below and those with null pass, and a client of level 4 drops out.
    sql.SQL = SQLAddWhere(sql.SQL, "(c.securitylevel <= :seclevel or c.securitylevel is null) ");
    sql.Params.Add("seclevel", Variant(securitylevel));
    // asmNone and asmFirst reach the default branch and add no condition, so here both give the
    // same statement.
    switch (mode) {
    case THLPickerContactAutoSelectMode::asmFirstWithEmail:
        sql.SQL = SQLAddWhere(sql.SQL, "ct.email1 is not null or email2 is not null");
        break;
    case THLPickerContactAutoSelectMode::asmFirstWithAddress:
        sql.SQL = SQLAddWhere(sql.SQL, "ct.address1 is not null or address2 is not null");
        break;
    case THLPickerContactAutoSelectMode::asmFirstWithPhone:
        sql.SQL = SQLAddWhere(sql.SQL, "ct.phone1 is not null or phone2 is not null or mobile is not null");
        break;
    default:
        break;
    }
    return sql;
}

// The paid condition is part of the statement, so with onlyPaid an unpaid invoice finds no row and
// looks the same to the caller as an unknown one.
std::string HLPickInvoiceDisplaytext(const std::string& invoiceNr, bool onlyPaid, THLADConnection* connection) {
    if (HLCheckGuidEmpty(invoiceNr)) return std::string();
    // A paid invoice is one with a payment date.
    THLDBQueryPtr q = ReadRow(std::string("select invoicename,invoicedate,invoicenumber from invoices where "
                                          "invoice_nr = :nr") +
                                  (onlyPaid ? " and date_payed is not null" : ""),
                              invoiceNr, connection);
    if (!q) return std::string();
    return DateToStr(q->FieldByName("invoicedate").AsDateTime()) + " " + q->FieldByName("invoicenumber").AsString() +
           " " + q->FieldByName("invoicename").AsString();
}

std::string HLPickCatalogItemDisplaytext(const std::string& catalogitemNr, bool onlyActive,
                                         THLADConnection* connection) {
    if (HLCheckGuidEmpty(catalogitemNr)) return std::string();
    THLDBQueryPtr q = ReadRow(std::string("select itemname, itemnumber from catalogitems where catalogitem_nr = :nr") +
                                  (onlyActive ? " and active <> 0" : ""),
                              catalogitemNr, connection);
    if (!q) return std::string();
    const int number = q->FieldByName("itemnumber").AsInteger();
    const std::string name = q->FieldByName("itemname").AsString();
    // The conditional covers the whole concatenation: 12 and "Lampe" give "[12] Lampe", while 0
    // gives just "Lampe".
    return number > 0 ? "[" + std::to_string(number) + "] " + name : name;
}

std::string HLPickTodoDisplaytext(const std::string& todoNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(todoNr)) return std::string();
    const std::string text = HLGetTodoname(todoNr, true, connection);
    return text.empty() ? "< ungültige Aufgabe >" : text;
}

// Unlike HLPickTodoDisplaytext, this puts no placeholder in for an empty name.
std::string HLPickTodoTemplateDisplaytext(const std::string& todoNr, THLADConnection* connection) {
    if (todoNr.empty()) return std::string();
    return HLGetTodoname(todoNr, false, connection);
}

THLPickProjectInfo HLPickProjectRead(const std::string& projectNr, THLADConnection* connection) {
    THLPickProjectInfo info;
    if (HLCheckGuidEmpty(projectNr)) return info;
    // Both joins are inner, so a project is found only if its parent and its client exist too. A
    // main project therefore has to name itself as its parent, which HLPickProjectDisplaytext
    // recognises by the equal keys.
    THLDBQueryPtr q = ReadRow("select p.projectname,pp.projectname as parent_projectname,c.clientname,p.projectnumber,"
                              "p.client_nr,p.parent_project_nr,p.project_nr FROM projects p, projects pp, clients c "
                              "WHERE p.project_nr = :nr and  p.parent_project_nr = pp.project_nr and p.client_nr = "
                              "c.client_nr and p.storniert is null ",
                              projectNr, connection);
    if (!q) return info;
    info.Found = true;
    info.Projectname = q->FieldByName("projectname").AsString();
    info.ParentProjectname = q->FieldByName("parent_projectname").AsString();
    info.Clientname = q->FieldByName("clientname").AsString();
    info.Projectnumber = q->FieldByName("projectnumber").AsString();
    info.ClientNr = q->FieldByName("client_nr").AsString();
    // Normalises an empty GUID to an empty string, so that a plain empty() test is enough for
    // users of ClientNr.
    if (HLCheckGuidEmpty(info.ClientNr)) info.ClientNr.clear();
    info.ParentProjectNr = q->FieldByName("parent_project_nr").AsString();
    info.ProjectNr = q->FieldByName("project_nr").AsString();
    return info;
}

std::string HLPickProjectDisplaytext(const THLPickProjectInfo& info, TDisplayOptionsProject options) {
    if (!info.Found) return "< ungültiges Projekt >";
    std::string text;
    if ((options & dopShowClientname) && !info.Clientname.empty()) text += info.Clientname + HLPathSeparator;
    // Compares keys, not names, so a subproject that has the same name as its parent still shows
    // both. With client, parent and number switched on, a main project gives client, separator,
    // "[12] ", name.
    if ((options & dopShowParentProjectname) && info.ParentProjectNr != info.ProjectNr)
        text += info.ParentProjectname + HLPathSeparator;
    if ((options & dopShowProjectnumber) && !info.Projectnumber.empty()) text += "[" + info.Projectnumber + "] ";
    return text + info.Projectname;
}

std::string HLPickProjectnameOnly(const THLPickProjectInfo& info, TDisplayOptionsProject options) {
    std::string text;
    // Compares names here, so the parent is left out whenever it would only repeat the project's
    // own name.
    if ((options & dopShowParentProjectname) && info.ParentProjectname != info.Projectname)
        text += info.ParentProjectname + HLPathSeparator;
    text += info.Projectname;
    if ((options & dopShowProjectnumber) && !info.Projectnumber.empty()) text += "[" + info.Projectnumber + "] ";
    return text;
}

} // namespace hl
