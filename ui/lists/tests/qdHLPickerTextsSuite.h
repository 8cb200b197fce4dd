/*
 * Runs the pickers' display texts, the automatic contact choice and the project search against
 * real rows instead of comparing SQL text. The fixture fills clients, contacts and projects before
 * each test; tests that need invoices, items, tasks or other project states add them on top and
 * then call the functions with the fixture's connection C(). Row keys are made from small numbers
 * with Id(). The tests are written with TEST_P, so they run only once a source file including this
 * header instantiates the suite.
 */
#pragma once
// The display texts of the contact, invoice, project, catalogue-item and task pickers and the contact picker's
// automatic choice, on a database at the program's level.
#include "ui/lists/qdHLPickerSQL.h"
#include "ui/lists/qdHLPickerTexts.h"
#include "ui/lists/qdHLSQLComboBoxRules.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::lists {

using patchlevel::Id;

// The rows are chosen so that order and visibility can be told apart: client 1 is open to level 0,
// client 2 needs level 4, and the contacts sort by name as Abel, Adler, Zeller, which is the
// reverse of their key order.
class PickerTexts : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the called setup only returns from that function, so it
        // has to be checked here before the first insert.
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("insert into clients (client_nr, clientname, clientid, securitylevel, active) values ('" + Id(1) +
             "', 'Anker GmbH', 7, 0, 1)");
        Exec("insert into clients (client_nr, clientname, clientid, securitylevel, active) values ('" + Id(2) +
             "', 'Geheim AG', 8, 4, 1)");
        const struct {
            int N, Client;
            const char *First, *Name, *Email;
        } contacts[] = {{11, 1, "Zora", "Zeller", "z@example.org"},
                        {12, 1, "Bert", "Adler", nullptr},
                        {13, 2, "Anna", "Abel", "a@example.org"}};
        for (const auto& c : contacts) {
            THLDBParams p;
            p.Add("n", Variant(Id(c.N)));
            p.Add("c", Variant(Id(c.Client)));
            p.Add("f", Variant(std::string(c.First)));
            p.Add("l", Variant(std::string(c.Name)));
            // Bert Adler has no e-mail address: an empty Variant is bound instead of a string, and
            // the choice by e-mail has to pass over him.
            p.Add("e", c.Email ? Variant(std::string(c.Email)) : Variant());
            Exec("insert into contacts (contact_nr, client_nr, firstname, name, email1, contacttype, active) values "
                 "(:n, :c, :f, :l, :e, 0, 1)",
                 p);
        }
        // A main project 21 with the sub-project 22, and the deleted project 23.
        const struct {
            // A main project names itself as its parent, as 21 does; 22 and 23 point to 21.
            int N, Parent;
            const char *Name, *Number;
            bool Deleted;
        } projects[] = {{21, 21, "Neubau", "P-1", false}, {22, 21, "Elektrik", "", false}, {23, 21, "Alt", "", true}};
        for (const auto& pr : projects) {
            THLDBParams p;
            p.Add("n", Variant(Id(pr.N)));
            p.Add("p", Variant(Id(pr.Parent)));
            p.Add("c", Variant(Id(1)));
            p.Add("name", Variant(std::string(pr.Name)));
            p.Add("num", Variant(std::string(pr.Number)));
            // The column storniert is filled for the deleted project and null for the other two.
            Exec(std::string("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                             "projectnumber, storniert) values (:n, :p, :c, :name, :num, ") +
                     (pr.Deleted ? ":now" : "null") + ")",
                 p);
        }
    }
};

TEST_P(PickerTexts, ContactsAndTheirAutomaticChoice) {
    // An empty key gives an empty text, while a key without a row gives the invalid text, so no
    // choice and a lost contact can be told apart.
    EXPECT_EQ(HLPickContactDisplaytext("", false, C()), "");
    EXPECT_EQ(HLPickContactDisplaytext(Id(99), false, C()), "< ungültiger Kontakt >");
    const std::string name = HLPickContactDisplaytext(Id(11), false, C());
    EXPECT_NE(name.find("Zora Zeller"), std::string::npos) << name;
    EXPECT_EQ(HLPickContactDisplaytext(Id(11), true, C()), "Anker GmbH - " + name);

    // Runs the automatic choice and returns the contact key followed by the second column, the
    // client key, in one string; no row gives an empty string. Id(12) + Id(1) therefore checks
    // both keys at once.
    const auto first = [this](THLPickerContactAutoSelectMode mode, const std::string& client, int level) {
        const THLListSQL sql = HLPickContactAutoSelectSQL(mode, "", client, level);
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        return q->Eof() ? std::string() : q->FieldByName("contact_nr").AsString() + q->Fields(1).AsString();
    };
    using M = THLPickerContactAutoSelectMode;
    EXPECT_EQ(first(M::asmFirst, "", 0), Id(12) + Id(1));          // by name: Adler before Zeller
    EXPECT_EQ(first(M::asmFirst, "", 5), Id(13) + Id(2));          // Abel, once the client may be seen
    EXPECT_EQ(first(M::asmFirstWithEmail, "", 0), Id(11) + Id(1)); // the first with an e-mail address
    // The fixture stores no phone numbers, so even level 5 finds nobody.
    EXPECT_EQ(first(M::asmFirstWithPhone, "", 5), "");
    EXPECT_EQ(first(M::asmFirst, Id(2), 0), ""); // the client alone, still above the user's level
}

// The contact list of one client in name order, and the hint of a contact with an e-mail address alone.
TEST_P(PickerTexts, ContactList) {
    const THLListSQL sql = HLContactComboSQL(Id(1));
    THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
    std::vector<std::string> keys;
    for (q->First(); !q->Eof(); q->Next()) keys.push_back(q->FieldByName("contact_nr").AsString());
    // Adler (12) comes before Zeller (11), so the order follows the name and not the key; contact
    // 13 belongs to the other client.
    EXPECT_EQ(keys, (std::vector<std::string>{Id(12), Id(11)}));
    q->First();
    EXPECT_NE(HLContactComboText(*q).find("Bert Adler"), std::string::npos);
    const std::string hint = HLContactComboHint(Id(11), C());
    // The expected ending has 21 characters, 8 for "E-Mail: " and 13 for the address.
    EXPECT_EQ(hint.substr(hint.size() - 21), "E-Mail: z@example.org") << hint;
    EXPECT_EQ(HLContactComboHint(Id(99), C()), "");
}

TEST_P(PickerTexts, Projects) {
    const THLPickProjectInfo sub = HLPickProjectRead(Id(22), C());
    ASSERT_TRUE(sub.Found);
    EXPECT_EQ(sub.ParentProjectNr, Id(21));
    EXPECT_EQ(sub.ClientNr, Id(1));
    const struct {
        int Project;
        TDisplayOptionsProject Options;
        const char* Text;
    } cases[] = {
        {22, HLDefaultProjectDisplayOptions, "Anker GmbH » Neubau » Elektrik"},
        {21, HLDefaultProjectDisplayOptions, "Anker GmbH » [P-1] Neubau"}, // no parent of its own
        {22, dopShowParentProjectname, "Neubau » Elektrik"},
        {21, dopShowProjectnumber, "[P-1] Neubau"},
        {22, 0, "Elektrik"},
        {23, HLDefaultProjectDisplayOptions, "< ungültiges Projekt >"}, // deleted
        {99, HLDefaultProjectDisplayOptions, "< ungültiges Projekt >"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLPickProjectDisplaytext(HLPickProjectRead(Id(c.Project), C()), c.Options), c.Text) << c.Project;
    // The name alone puts the number behind the name with a closing space, where the display text
    // puts it in front, and it leaves out the client.
    EXPECT_EQ(HLPickProjectnameOnly(HLPickProjectRead(Id(21), C()), HLDefaultProjectDisplayOptions), "Neubau[P-1] ");
    EXPECT_EQ(HLPickProjectnameOnly(sub, HLDefaultProjectDisplayOptions), "Neubau » Elektrik");
}

// The project search: the name anywhere or the number exactly, only in the states 0 and 100 to 109, the client's
// projects with the client filter, main projects alone when asked.
TEST_P(PickerTexts, ProjectSearch) {
    // State 3 lies outside the searchable states, so project 22 drops out until the later update
    // to 105.
    Exec("update projects set state = 3 where project_nr = '" + Id(22) + "'");
    const auto find = [this](const char* text, const std::string& client, bool mainOnly) {
        THLPickerSearch search;
        search.Searchtext = text;
        search.ClientNr = client;
        search.MainprojectsOnly = mainOnly;
        const THLListSQL sql = HLBuildPickerSearchSQL(THLPickerKind::Project, search);
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL + " order by 1", sql.Params, false);
        std::vector<std::string> keys;
        for (q->First(); !q->Eof(); q->Next()) keys.push_back(q->Fields(0).AsString());
        return keys;
    };
    const std::vector<std::string> none, neubau{Id(21)};
    EXPECT_EQ(find("elektrik", "", false), none); // state 3
    EXPECT_EQ(find("neubau", "", false), neubau);
    EXPECT_EQ(find("P-1", "", false), none); // a number search needs "#" and digits
    EXPECT_EQ(find("neubau", Id(2), false), none);
    EXPECT_EQ(find("neubau", Id(1), true), neubau);
    Exec("update projects set state = 105 where project_nr = '" + Id(22) + "'");
    EXPECT_EQ(find("elektrik", Id(1), false), (std::vector<std::string>{Id(22)}));
    EXPECT_EQ(find("elektrik", Id(1), true), none); // not a main project
}

TEST_P(PickerTexts, InvoicesItemsAndTasks) {
    Exec("insert into invoices (invoice_nr, invoicename, invoicedate, invoicenumber) values ('" + Id(31) +
         "', 'Montage', {dt '2026-03-02 00:00:00'}, 'RE-7')");
    EXPECT_EQ(HLPickInvoiceDisplaytext(Id(31), false, C()), "02.03.2026 RE-7 Montage");
    EXPECT_EQ(HLPickInvoiceDisplaytext(Id(31), true, C()), ""); // not paid
    EXPECT_EQ(HLPickInvoiceDisplaytext(Id(99), false, C()), "");

    // Item 41 is inactive with number 12, item 42 is active with number 0. The flag hides the
    // first; the zero number leaves out the brackets and gives plain "Anfahrt".
    Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, active) values ('" + Id(41) +
         "', 'Wartung', 12, 0), ('" + Id(42) + "', 'Anfahrt', 0, 1)");
    EXPECT_EQ(HLPickCatalogItemDisplaytext(Id(41), false, C()), "[12] Wartung");
    EXPECT_EQ(HLPickCatalogItemDisplaytext(Id(41), true, C()), ""); // inactive
    EXPECT_EQ(HLPickCatalogItemDisplaytext(Id(42), true, C()), "Anfahrt");

    Exec("insert into todo (todo_nr, text, todonumber, istemplate) values ('" + Id(51) + "', 'Kabel ziehen', 5, 0)");
    EXPECT_EQ(HLPickTodoDisplaytext(Id(51), C()), "[5] Kabel ziehen");
    EXPECT_EQ(HLPickTodoTemplateDisplaytext(Id(51), C()), "Kabel ziehen");
    EXPECT_EQ(HLPickTodoDisplaytext(Id(99), C()), "< ungültige Aufgabe >");
    // This key gives an empty text, unlike the unknown task 99.
    EXPECT_EQ(HLPickTodoDisplaytext("{11111111-1111-1111-1111-111111111111}", C()), "");
    EXPECT_EQ(HLPickTodoTemplateDisplaytext(Id(99), C()), "");
}

} // namespace hl::test::lists
