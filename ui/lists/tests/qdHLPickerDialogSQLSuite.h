/*
 * Fills a database with a few linked rows, builds the list statement of each dialog kind from a
 * filter, runs it and compares the keys that come back. The fixture inserts clients, contacts,
 * invoices, users and tasks that differ in just the property a filter tests, so each filter has a
 * row to keep and one to drop. The single parameterized test needs a test file that includes this
 * header and instantiates the suite.
 */
#pragma once
// The lists of the selection dialogs on a database at the program's level: number and text search per kind, the
// filters of each dialog, and outside text that stays a bound value.
#include "ui/lists/qdHLPickerDialogSQL.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::lists {

using patchlevel::Id;

class PickerDialogList : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the call above ends only that call. Without this return
        // the inserts would run against a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        using V = Variant;
        // clients 11 (active, category 81), 12 (inactive), 13 (security level 5)
        Row("clients", {{"client_nr", V(Id(11))},
                        {"clientname", V("Anker GmbH")},
                        {"clientid", V(7)},
                        {"clientreference", V("R-1")},
                        {"active", V(1)},
                        {"securitylevel", V(0)}});
        Row("clients", {{"client_nr", V(Id(12))},
                        {"clientname", V("Zander AG")},
                        {"clientid", V(1024)},
                        {"active", V(0)},
                        {"securitylevel", V(0)}});
        // The level of 5 hides this client from a filter that leaves Securitylevel at its default
        // and shows it to one that sets 9. Its number 9 is therefore not found by a plain search.
        Row("clients", {{"client_nr", V(Id(13))},
                        {"clientname", V("Geheim KG")},
                        {"clientid", V(9)},
                        {"active", V(1)},
                        {"securitylevel", V(5)}});
        Row("clientclientcategory",
            {{"clientclientcategory_nr", V(Id(91))}, {"client_nr", V(Id(11))}, {"clientcategory_nr", V(Id(81))}});
        Row("projects", {{"project_nr", V(Id(61))}, {"projectname", V("Halle 2")}, {"client_nr", V(Id(11))}});
        // contacts of clients 11 and 13
        Row("contacts", {{"contact_nr", V(Id(21))},
                         {"client_nr", V(Id(11))},
                         {"firstname", V("Anna")},
                         {"name", V("Berger")},
                         {"active", V(1)}});
        Row("contacts", {{"contact_nr", V(Id(22))},
                         {"client_nr", V(Id(11))},
                         {"firstname", V("Otto")},
                         {"name", V("Lang")},
                         {"active", V(1)}});
        // Active itself, but it belongs to the client with level 5, so it must disappear and
        // reappear together with that client.
        Row("contacts", {{"contact_nr", V(Id(23))},
                         {"client_nr", V(Id(13))},
                         {"firstname", V("Gerd")},
                         {"name", V("Anders")},
                         {"active", V(1)}});
        // invoices: 1024 open, 1025 paid
        Row("invoices", {{"invoice_nr", V(Id(41))},
                         {"invoicenumber", V("1024")},
                         {"invoicename", V("Montage")},
                         {"client_nr", V(Id(11))}});
        // The payment date is what makes an invoice count as paid. Invoice 41 leaves the column
        // out and stays open.
        Row("invoices", {{"invoice_nr", V(Id(42))},
                         {"invoicenumber", V("1025")},
                         {"invoicename", V("Wartung")},
                         {"client_nr", V(Id(12))},
                         {"date_payed", V::FromDateTime(EncodeDate(2026, 3, 2))}});
        // users 31 (persnr 1024, workgroup 51, project 61), 32
        Row("users",
            {{"user_nr", V(Id(31))}, {"firstname", V("Anna")}, {"lastname", V("Berger")}, {"persnr", V(1024)}});
        // In no workgroup and on no project, so this user is the one left over when project 61 is
        // excluded.
        Row("users", {{"user_nr", V(Id(32))}, {"firstname", V("Bernd")}, {"lastname", V("Kaiser")}, {"persnr", V(40)}});
        Row("workgroups", {{"workgroup_nr", V(Id(51))}, {"groupname", V("Montage")}, {"shortcut", V("MO")}});
        Row("workgroupusers", {{"workgroupuser_nr", V(Id(52))}, {"workgroup_nr", V(Id(51))}, {"user_nr", V(Id(31))}});
        Row("userprojects", {{"userproject_nr", V(Id(62))}, {"project_nr", V(Id(61))}, {"user_nr", V(Id(31))}});
        // tasks 71 (open, project 61, category 82), 72 (done), 73 (template)
        Row("todo", {{"todo_nr", V(Id(71))},
                     {"todonumber", V(5)},
                     {"text", V("Kabel verlegen")},
                     {"project_nr", V(Id(61))},
                     {"todocategory_nr", V(Id(82))},
                     {"istemplate", V(0)}});
        // All three tasks contain "Kabel", so a text search for it separates them only by the done
        // date and the template flag.
        Row("todo", {{"todo_nr", V(Id(72))},
                     {"todonumber", V(6)},
                     {"text", V("Kabel bestellen")},
                     {"donedate", V::FromDateTime(EncodeDate(2026, 3, 2))},
                     {"istemplate", V(0)}});
        Row("todo", {{"todo_nr", V(Id(73))}, {"todonumber", V(7)}, {"text", V("Kabel Vorlage")}, {"istemplate", V(1)}});
    }

    // Inserts one row from pairs of column and value. The column name doubles as the name of the
    // parameter, so {"a", 1}, {"b", 2} becomes "(a, b) values (:a, :b)". Table and column names go
    // into the statement as text and must be literals of the test; the values are bound. An
    // unnamed column is left to the database.
    void Row(const std::string& table, std::initializer_list<std::pair<const char*, Variant>> values) {
        std::string names, marks;
        THLDBParams p;
        for (const auto& [name, value] : values) {
            names += std::string(names.empty() ? "" : ", ") + name;
            marks += std::string(marks.empty() ? ":" : ", :") + name;
            p.Add(name, value);
        }
        Exec("insert into " + table + " (" + names + ") values (" + marks + ")", p);
    }

    // Runs the statement as the dialog would and returns the keys in the order of the result, so
    // the expected lists also check the sorting.
    std::vector<std::string> Keys(THLPickerDialogKind kind, const THLPickerDialogFilter& filter) {
        const THLListSQL sql = HLBuildPickerDialogSQL(kind, filter);
        const std::string key = HLPickerDialogList(kind).KeyField;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        std::vector<std::string> keys;
        for (q->First(); !q->Eof(); q->Next()) {
            // every declared column is a column of the result
            for (const THLTreeColumn& column : HLPickerDialogList(kind).Columns) (void)q->FieldByName(column.Field);
            const std::string k = q->FieldByName(key).AsString();
            // Keeps only keys from the ranges used by this suite, because the database may hold
            // other rows that would upset the comparison. The range is compared as text, which
            // relies on two-digit Ids sorting like their numbers.
            if (k == Id(11) || k == Id(12) || k == Id(13) || (k >= Id(21) && k <= Id(99))) keys.push_back(k);
        }
        return keys;
    }
};

// Runs every case against the same rows. The cases only read, so their order does not matter.
TEST_P(PickerDialogList, SearchAndFiltersOfEveryKind) {
    using K = THLPickerDialogKind;
    // Leaves everything but the text at its default, which means active clients, open invoices and
    // tasks, and a security level below 5.
    const auto filter = [](const char* text) {
        THLPickerDialogFilter f;
        f.Searchtext = text;
        return f;
    };
    struct Case {
        const char* Name;
        K Kind;
        THLPickerDialogFilter Filter;
        std::vector<std::string> Expected;
    };
    // The searches by text and number. "an" finds Anna Berger by her first name and Otto Lang by
    // his last name, while Gerd Anders also matches but stays hidden with his client. "40x" must
    // not be cut down to personnel number 40.
    std::vector<Case> cases = {
        {"user by personnel number", K::User, filter("1024"), {Id(31)}},
        {"user by name", K::User, filter("kai"), {Id(32)}},
        {"user: letters never match the number", K::User, filter("40x"), {}},
        {"client by number", K::Client, filter("9"), {}}, // above the security level
        {"client by reference", K::Client, filter("R-1"), {Id(11)}},
        {"contact by first or last name", K::Contact, filter("an"), {Id(21), Id(22)}}, // not the secret client's
        {"invoice by number", K::Invoice, filter("1024"), {Id(41)}},
        {"invoice by text", K::Invoice, filter("mont"), {Id(41)}},
        {"invoice: paid ones only with all", K::Invoice, filter("1025"), {}},
        {"task text, open and no template", K::Todo, filter("kabel"), {Id(71)}},
        {"task by number", K::Todo, filter("5"), {Id(71)}},
        {"workgroup by shortcut", K::Workgroup, filter("mo"), {Id(51)}},
        {"bound value, never SQL", K::Client, filter("x') or ('1'='1"), {}},
    };
    // The filter is started afresh for nearly every case so that no condition carries over. The
    // list stores a copy, so changing f later does not alter a case already added.
    THLPickerDialogFilter f = filter("");
    f.WorkgroupNr = Id(51);
    cases.push_back({"user of the workgroup", K::User, f, {Id(31)}});
    f = filter("");
    f.ProjectNr = Id(61);
    cases.push_back({"user of the project", K::User, f, {Id(31)}});
    f = filter("");
    f.ExcludeProjectNr = Id(61);
    cases.push_back({"users of the project left out", K::User, f, {Id(32)}});
    f = filter("");
    // This condition is SQL written against the alias u of the users table. Number 1024 meets it
    // and 40 does not.
    f.FilterSQL = "u.persnr > 100";
    cases.push_back({"the caller's condition", K::User, f, {Id(31)}});
    f = filter("");
    f.Securitylevel = 9;
    cases.push_back({"active clients only", K::Client, f, {Id(11), Id(13)}});
    // Builds on the filter before it and keeps level 9, so the inactive client joins the other
    // two. The keys come sorted by name: Anker, Geheim, Zander.
    f.OnlyActive = false;
    cases.push_back({"all clients", K::Client, f, {Id(11), Id(13), Id(12)}});
    f = filter("");
    f.CategoryNr = Id(81);
    cases.push_back({"clients of a category", K::Client, f, {Id(11)}});
    f = filter("");
    f.OnlyClientsHavingProjects = true;
    cases.push_back({"clients having projects", K::Client, f, {Id(11)}});
    f = filter("an");
    // With the level raised, the contact of client 13 appears, and first, because the rows are
    // sorted by last name: Anders, Berger, Lang.
    f.Securitylevel = 9;
    cases.push_back({"contacts of every client", K::Contact, f, {Id(23), Id(21), Id(22)}});
    f = filter("");
    f.ClientNr = Id(11);
    cases.push_back({"contacts of the client", K::Contact, f, {Id(21), Id(22)}});
    f = filter("1025");
    f.OnlyOpen = false;
    cases.push_back({"paid invoice with all", K::Invoice, f, {Id(42)}});
    f = filter("");
    // Invoice 42 is the only one of client 12 and it is paid, so the filter has to allow paid
    // invoices to find it.
    f.OnlyOpen = false;
    f.ClientNr = Id(12);
    cases.push_back({"invoices of the client", K::Invoice, f, {Id(42)}});
    f = filter("");
    f.CategoryNr = Id(82);
    // Both conditions must hold at once; task 71 is the only one that has a category and a
    // project.
    f.ProjectNr = Id(61);
    cases.push_back({"tasks of category and project", K::Todo, f, {Id(71)}});
    for (const Case& c : cases) EXPECT_EQ(Keys(c.Kind, c.Filter), c.Expected) << c.Name;
}

} // namespace hl::test::lists
