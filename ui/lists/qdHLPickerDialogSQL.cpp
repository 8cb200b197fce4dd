/*
 * Supplies each selection dialog with the columns it shows and the statement that fills them.
 * HLBuildPickerDialogSQL starts from a fixed select, adds a condition and its bound parameter for
 * a filter that is set, and appends the sort order last. The column fields in HLPickerDialogList
 * have to exist under the same names in that select, so the two switches must change together. A
 * search text is tried as a number first; workgroups and contacts ignore that number, tasks use it
 * beside the text, and the other kinds search by it alone.
 */
#include "ui/lists/qdHLPickerDialogSQL.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/lists/qdHLPickerSQL.h"

#include <tuple>

namespace hl {

namespace {

void Where(THLListSQL& sql, const std::string& condition) {
    sql.SQL = SQLAddWhere(sql.SQL, condition);
}

void Bind(THLListSQL& sql, const char* name, const Variant& value) {
    sql.Params.Add(name, value);
}

// The search text as a record number; -1 for any other text.
int SearchNumber(const std::string& text) {
    // "12" gives 12. "-5" parses but is turned into -1 as well, so callers need only test for
    // number >= 0.
    int number = -1;
    if (!TryStrToInt(Trim(text), number) || number < 0) return -1;
    return number;
}

// Both texts "%text%" and the text itself are bound; the text is cleaned of braces and brackets.
void BindSearch(THLListSQL& sql, const std::string& text) {
    // " Mei[er " is bound as "%Meier%". The one :search value serves every like in the condition
    // added just before.
    Bind(sql, "search", Variant("%" + HLCleanSearchtext(Trim(text), true) + "%"));
}

// Rows without a level pass at any level: with level 3 the values 0, 3 and null are admitted, 4 is
// not. The alias must name a table already in the from clause of the statement.
void Security(THLListSQL& sql, const char* alias, int level) {
    Where(sql, std::string("(") + alias + ".securitylevel <= :seclevel or " + alias + ".securitylevel is null)");
    Bind(sql, "seclevel", Variant(level));
}

// Turns caption, field and width into tree columns in the order given; the remaining HLAddColumn
// arguments are the same for all of them.
THLTreeColumns Columns(std::initializer_list<std::tuple<const char*, const char*, int>> columns) {
    THLTreeColumns result;
    for (const auto& [caption, field, width] : columns)
        HLAddColumn(result, caption, width, 30, -1, true, hlcaLeft, 0, field);
    return result;
}

} // namespace

// KeyField is the first column of the matching select and is not among the displayed columns, so
// the key has to be read from the row by this name.
THLPickerDialogList HLPickerDialogList(THLPickerDialogKind kind) {
    switch (kind) {
    case THLPickerDialogKind::Workgroup:
        return {
            "workgroup_nr", "Arbeitsgruppen",
            Columns({{"Name", "groupname", 180}, {"Kürzel", "shortcut", 70}, {"Beschreibung", "description", 200}})};
    case THLPickerDialogKind::Contact:
        return {"contact_nr", "Kontakte",
                Columns({{"Vorname", "firstname", 110},
                         {"Nachname", "name", 130},
                         {"Kunde", "clientname", 160},
                         {"E-Mail", "email1", 150}})};
    case THLPickerDialogKind::Invoice:
        return {"invoice_nr", "Rechnungen",
                Columns({{"Datum", "invoicedate", 80},
                         {"Nummer", "invoicenumber", 70},
                         {"Betreff", "invoicename", 160},
                         {"Kunde", "clientname", 140},
                         {"Gedruckt", "date_printed", 80},
                         {"Fällig", "date_due", 80},
                         {"Bezahlt", "date_payed", 80},
                         {"Brutto", "total", 80}})};
    case THLPickerDialogKind::User:
        return {"user_nr", "Mitarbeiter",
                Columns({{"Pers.-Nr.", "persnr", 70},
                         {"Benutzername", "nickname", 100},
                         {"Vorname", "firstname", 110},
                         {"Nachname", "lastname", 120},
                         {"E-Mail", "email", 150}})};
    case THLPickerDialogKind::Client:
        return {"client_nr", "Kunden", Columns({{"Nr.", "clientid", 70}, {"Name", "clientname", 250}})};
    case THLPickerDialogKind::Todo:
        return {"todo_nr", "Aufgaben",
                Columns({{"Nr.", "todonumber", 60},
                         {"Priorität", "priority", 60},
                         {"Betreff", "text", 220},
                         {"Projekt", "projectname", 150}})};
    }
    // Reached only with a value outside the enumeration; the caller then gets an empty key, an
    // empty name and no columns.
    return {};
}

THLListSQL HLBuildPickerDialogSQL(THLPickerDialogKind kind, const THLPickerDialogFilter& f) {
    THLListSQL sql;
    const std::string text = Trim(f.Searchtext);
    // -1 stands for an empty text as well as for one that is no number, so the branches below
    // still test text.empty() before they add a text search.
    const int number = text.empty() ? -1 : SearchNumber(text);
    switch (kind) {
    case THLPickerDialogKind::Workgroup:
        sql.SQL = "select workgroup_nr, groupname, shortcut, description from workgroups w where w.storniert is null";
        if (!text.empty()) {
            // The outer parentheses keep the "or" together; without them it would also loosen the
            // storniert test joined to it by "and".
            Where(sql, "({ucase(w.groupname)} like {ucase(:search)} or {ucase(w.shortcut)} like {ucase(:search)})");
            BindSearch(sql, text);
        }
        sql.SQL += " order by groupname";
        break;
    case THLPickerDialogKind::Contact:
        // The inner join drops contacts whose client has storniert set, and it brings in the alias
        // "c" that Security needs further down.
        sql.SQL =
            "select ct.contact_nr, ct.client_nr, ct.firstname, ct.name, c.clientname, ct.email1 from contacts ct "
            "inner join clients c on c.client_nr = ct.client_nr where ct.storniert is null and c.storniert is null "
            "and ct.active <> 0";
        if (!text.empty()) {
            Where(sql, "({ucase(ct.firstname)} like {ucase(:search)} or {ucase(ct.name)} like {ucase(:search)})");
            BindSearch(sql, text);
        }
        if (!f.ClientNr.empty()) {
            Where(sql, "ct.client_nr = :client");
            Bind(sql, "client", Variant(f.ClientNr));
        }
        Security(sql, "c", f.Securitylevel);
        sql.SQL += " order by ct.name, ct.firstname";
        break;
    case THLPickerDialogKind::Invoice:
        // The left join keeps invoices that have no client row; their clientname is null in the
        // list.
        sql.SQL = "select iv.invoice_nr, iv.invoicedate, iv.invoicenumber, iv.invoicename, c.clientname, "
                  "iv.date_printed, iv.date_due, iv.date_payed, iv.total from invoices iv left join clients c on "
                  "c.client_nr = iv.client_nr where iv.storniert is null and (iv.istemplate is null or iv.istemplate "
                  "= 0)";
        // A number replaces the name search: "2024" finds the invoice with that number, not
        // invoices with 2024 in their name. It is bound as a string here, whereas persnr and
        // clientid are compared with an integer.
        if (number >= 0) {
            Where(sql, "iv.invoicenumber = :number");
            Bind(sql, "number", Variant(std::to_string(number)));
        } else if (!text.empty()) {
            Where(sql, "{ucase(iv.invoicename)} like {ucase(:search)}");
            BindSearch(sql, text);
        }
        if (f.OnlyOpen) Where(sql, "iv.date_payed is null");
        if (!f.ClientNr.empty()) {
            Where(sql, "iv.client_nr = :client");
            Bind(sql, "client", Variant(f.ClientNr));
        }
        sql.SQL += " order by iv.invoicedate desc, iv.invoicenumber desc";
        break;
    case THLPickerDialogKind::User:
        sql.SQL = "select u.user_nr, u.persnr, u.nickname, u.firstname, u.lastname, u.email from users u where "
                  "u.storniert is null";
        if (number >= 0) {
            Where(sql, "u.persnr = :number");
            Bind(sql, "number", Variant(number));
        } else if (!text.empty()) {
            Where(sql, "({ucase(u.firstname)} like {ucase(:search)} or {ucase(u.lastname)} like {ucase(:search)} or "
                       "{ucase(u.nickname)} like {ucase(:search)})");
            BindSearch(sql, text);
        }
        if (!f.WorkgroupNr.empty()) {
            // With exists a user is listed once even if several membership rows match, which a
            // join would not ensure.
            Where(sql, "exists (select wu.user_nr from workgroupusers wu where wu.user_nr = u.user_nr and "
                       "wu.storniert is null and wu.workgroup_nr = :workgroup)");
            Bind(sql, "workgroup", Variant(f.WorkgroupNr));
        }
        if (!f.ProjectNr.empty()) {
            Where(sql, "exists (select up.user_nr from userprojects up where up.user_nr = u.user_nr and up.storniert "
                       "is null and up.project_nr = :project)");
            Bind(sql, "project", Variant(f.ProjectNr));
        }
        if (!f.ExcludeProjectNr.empty()) {
            // A separate parameter name lets this filter work together with ProjectNr: users of
            // one project who are not in another. An assignment with storniert set does not
            // exclude the user.
            Where(sql, "not exists (select up.user_nr from userprojects up where up.user_nr = u.user_nr and "
                       "up.storniert is null and up.project_nr = :excludeproject)");
            Bind(sql, "excludeproject", Variant(f.ExcludeProjectNr));
        }
        // The parentheses keep an "or" inside the caller's condition from bypassing the filters
        // before it. The Trim test avoids adding empty parentheses for a blank condition.
        if (!Trim(f.FilterSQL).empty()) Where(sql, "(" + f.FilterSQL + ")");
        sql.SQL += " order by u.lastname, u.firstname";
        break;
    case THLPickerDialogKind::Client:
        sql.SQL = "select c.client_nr, c.clientid, c.clientname from clients c where c.storniert is null";
        if (number >= 0) {
            Where(sql, "c.clientid = :number");
            Bind(sql, "number", Variant(number));
        } else if (!text.empty()) {
            // The name only has to contain the text, but clientreference must equal it in full,
            // hence a second parameter without the percent signs.
            Where(sql, "({ucase(c.clientname)} like {ucase(:search)} or c.clientreference = :text)");
            BindSearch(sql, text);
            Bind(sql, "text", Variant(HLCleanSearchtext(text, true)));
        }
        if (f.OnlyActive) Where(sql, "c.active <> 0");
        if (!f.CategoryNr.empty()) {
            Where(sql, "exists (select cc.client_nr from clientclientcategory cc where cc.client_nr = c.client_nr "
                       "and cc.storniert is null and cc.clientcategory_nr = :category)");
            Bind(sql, "category", Variant(f.CategoryNr));
        }
        // Needs no parameter, because the subquery refers to the client of the outer row.
        if (f.OnlyClientsHavingProjects)
            Where(sql, "exists (select p.project_nr from projects p where p.client_nr = c.client_nr and p.storniert "
                       "is null)");
        Security(sql, "c", f.Securitylevel);
        sql.SQL += " order by c.clientname";
        break;
    case THLPickerDialogKind::Todo:
        // The null test admits tasks without an istemplate value; in SQL a comparison of null with
        // 1 is not true, so "<> 1" alone would drop them.
        sql.SQL = "select t.todo_nr, t.todonumber, t.priority, t.text, p.projectname from todo t left join projects p "
                  "on p.project_nr = t.project_nr where t.storniert is null and t.donedate is null and (t.istemplate "
                  "is null or t.istemplate <> 1)";
        if (!text.empty()) {
            // A number does not replace the text search here: "12" finds task 12 and also tasks
            // with 12 in their text. For "abc" the number is -1, which still has to be bound
            // because the condition names :number.
            Where(sql, "({ucase(t.text)} like {ucase(:search)} or t.todonumber = :number)");
            BindSearch(sql, text);
            Bind(sql, "number", Variant(number));
        }
        if (!f.CategoryNr.empty()) {
            Where(sql, "t.todocategory_nr = :category");
            Bind(sql, "category", Variant(f.CategoryNr));
        }
        if (!f.ProjectNr.empty()) {
            Where(sql, "t.project_nr = :project");
            Bind(sql, "project", Variant(f.ProjectNr));
        }
        // The sort order follows the last condition, so Where is only ever applied to a statement
        // without an order by.
        sql.SQL += " order by t.todonumber";
        break;
    }
    return sql;
}

} // namespace hl
