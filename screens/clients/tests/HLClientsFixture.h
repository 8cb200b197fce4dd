/*
 * Fills a test database with a small, fixed set of clients and logs in one user, Anna, whose
 * rights and security level each test can change. The rows are written and committed first; then
 * the program start is built on the connection and reads Anna's context from them. That context is
 * one shared object: the environment passes it to each list, and a later login overwrites its
 * content, so lists that already exist work with the new rights. Tests look at the data either
 * through Read, which runs the list's query directly, or through TCoreList, which puts the same
 * list on the list core.
 */
#pragma once
// The clients, contacts, categories and projects of the client-area suites on a database at the program's level.
#include "screens/clients/HLClientsRows.h"
#include "screens/clients/HLTreeClients.h"
#include "screens/clients/HLTreeClientsBase.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::clients {

using patchlevel::Id;

// The numbers passed to Id are grouped by kind: users 1 and 2, the group 8 and its membership 9,
// categories from 31, their links to clients from 41, clients from 51, projects from 61, contacts
// from 81. New rows should keep to this, and clients must stay within 50 to 59 for Read to report
// them.
class ClientsDB : public patchlevel::PatchlevelDatabase {
public:
    const std::string kEmpty{HLEmptyGuid};
    // kOther serves as the creator of clients that are not Anna's; no user row is inserted for it
    // here.
    const std::string kMe = Id(1), kOther = Id(2), kGroup = Id(8), kCat1 = Id(31), kCat2 = Id(32);
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    // Bound to fContext's content, so it must stay declared after fContext: members are
    // initialised in the order of their declaration.
    THLUserContext& fUser = fContext->User.Context();

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the called function returns from that function alone, so
        // without this check the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The client with the empty number is added only when the database does not bring it
        // along.
        if (Count("select count(*) from clients where client_nr = :nr", P({{"nr", kEmpty}})) == 0)
            Exec("insert into clients (client_nr, clientname, active) values (:nr, 'Leer', 1)", P({{"nr", kEmpty}}));
        Exec("insert into users (user_nr, shortcut, firstname, securitylevel, mainworkgroup_nr, active) values (:nr, "
             "'anna', 'Anna', 2, :wg, 1)",
             P({{"nr", kMe}, {"wg", kGroup}}));
        Exec("insert into workgroups (workgroup_nr, groupname) values (:nr, 'Nord')", P({{"nr", kGroup}}));
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
             P({{"nr", Id(9)}, {"wg", kGroup}, {"u", kMe}}));
        // Each row differs where a filter can tell: 51 is Anna's own, 52 is inactive and has a
        // currency, 53 has level 4 above Anna's 2, 54 is marked deleted, 56 belongs to her group
        // and has no creation date. With her default rights the menu suite expects 51, 52 and 56.
        // Changing a row or adding one shifts such expected lists.
        const struct {
            int N, Id, Level, Active, Currency;
            const char *Name, *Reference, *Keywords, *Userdef1;
            std::string Creator, Workgroup;
            int Contact, Year, Month, Day;
            bool Deleted;
        } clients[] = {
            {51, 4711, 0, 1, 0, "Alpha GmbH", "R-1", "", "rot", kMe, kEmpty, 81, 2024, 3, 5, false},
            {52, 12, 0, 0, 1031, "Beta AG", "K-2", "", "", kOther, kEmpty, 82, 2023, 1, 1, false},
            {53, 13, 4, 1, 0, "Gamma KG", "", "", "", kOther, kEmpty, 0, 2023, 1, 1, false},
            {54, 14, 0, 1, 0, "Delta", "", "", "", kOther, kEmpty, 0, 2023, 1, 1, true},
            {56, 20, 0, 1, 0, "Epsilon", "", "Stammkunde", "", kOther, kGroup, 89, 0, 0, 0, false}, // no such contact
        };
        for (const auto& c : clients) {
            THLDBParams v = P({{"nr", Id(c.N)},
                               {"name", c.Name},
                               {"ref", c.Reference},
                               {"kw", c.Keywords},
                               {"u1", c.Userdef1},
                               {"creator", c.Creator},
                               {"wg", c.Workgroup},
                               {"contact", Id(c.Contact)}});
            v.Add("id", Variant(c.Id));
            v.Add("lvl", Variant(c.Level));
            v.Add("act", Variant(c.Active));
            v.Add("cur", Variant(c.Currency));
            // Year 0 stands for no date: 0.0 is bound merely as a filler, since the statement
            // below then contains a literal null in place of :created. Currency 0 is handled the
            // same way.
            v.SetDateTime("created", c.Year ? EncodeDateTime(c.Year, c.Month, c.Day, 10, 0, 0) : 0.0);
            Exec(std::string("insert into clients (client_nr, clientname, clientid, clientreference, keywords, "
                             "userdefined1, securitylevel, active, currency_lcid, creator_nr, created_workgroup_nr, "
                             "maincontact_nr, date_created, storniert) values (:nr, :name, :id, :ref, :kw, :u1, :lvl, "
                             ":act, ") +
                     (c.Currency ? ":cur" : "null") + ", :creator, :wg, :contact, " + (c.Year ? ":created" : "null") +
                     ", " + (c.Deleted ? ":now" : "null") + ")",
                 v);
        }
        // The two contacts complement each other: 81 has a phone number and an e-mail address but
        // no normalised number, 82 has just the normalised one, so client 52 offers nothing to
        // dial.
        const struct {
            int N, Client;
            const char *First, *Last, *City, *Phone, *Cti, *Mail, *Nameaddress;
            int Christmas, Birthday;
        } contacts[] = {
            {81, 51, "Anna", "Meier", "Berlin", "030/123 45", "", "a@x.de", "", 1, 0},
            {82, 52, "Bodo", "Brandt", "Hamburg", "", "|+494099|", "", "Brandt Logistik", 0, 1},
        };
        for (const auto& c : contacts) {
            THLDBParams v = P({{"nr", Id(c.N)},
                               {"client", Id(c.Client)},
                               {"first", c.First},
                               {"last", c.Last},
                               {"city", c.City},
                               {"phone", c.Phone},
                               {"cti", c.Cti},
                               {"mail", c.Mail},
                               {"cna", c.Nameaddress}});
            v.Add("xmas", Variant(c.Christmas));
            v.Add("bday", Variant(c.Birthday));
            v.SetDateTime("birthday", EncodeDate(2000, 4, 10));
            Exec("insert into contacts (contact_nr, client_nr, firstname, name, city, phone1, cti_phone, email1, "
                 "clientnameaddress, send_card_christmas, send_card_birthday, birthday, salutation) values (:nr, "
                 ":client, :first, :last, :city, :phone, :cti, :mail, :cna, :xmas, :bday, :birthday, 0)",
                 v);
        }
        for (const auto& [nr, name] : {std::pair{kCat1, "Kat1"}, std::pair{kCat2, "Kat2"}})
            Exec("insert into clientcategory (clientcategory_nr, categoryname, active) values (:nr, :name, 1)",
                 P({{"nr", nr}, {"name", name}}));
        // Client 52 is in both categories and 51 in Kat1 alone; the other clients have none, which
        // covers several, one and no category.
        for (const auto& [nr, client, cat] :
             {std::tuple{41, 51, kCat1}, std::tuple{42, 52, kCat1}, std::tuple{43, 52, kCat2}})
            Exec("insert into clientclientcategory (clientclientcategory_nr, client_nr, clientcategory_nr) values "
                 "(:nr, :c, :cat)",
                 P({{"nr", Id(nr)}, {"c", Id(client)}, {"cat", cat}}));
        // The project is its own parent, as :nr fills both columns. It is the one project inserted
        // here, so a filter for clients with projects leaves 52.
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, user_nr) values "
             "(:nr, :nr, :c, 'Bau', 0, :u)",
             P({{"nr", Id(61)}, {"c", Id(52)}, {"u", kMe}}));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
             P({{"nr", Id(62)}, {"u", kMe}, {"p", Id(61)}}));
        Commit();
        // Must come before ResetUser, which logs Anna in through fStart.
        fStart = std::make_unique<TProgramStart>(*C());
        ResetUser();
    }
    // The program start was built on the connection, so it is released before the base class tears
    // the database down. After a skipped SetUp it is still null and the reset does nothing.
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

public:
    // Anna logs in with the rights of her own group: exactly those given, or those given added.
    void LogIn(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kMe, rights);
        LogInAgain();
    }
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kMe, rights);
        LogInAgain();
    }
    // Rights taken from her group with every right that grants them by the rules.
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRightsByRules(C(), kMe, rights);
        LogInAgain();
    }
    // Her row and her groups read again as her next login reads them, into the context every window was given.
    void LogInAgain() { *fContext = fStart->Context(kMe); }
    // Her security level as the user dialog stores it.
    void SetSecuritylevel(int level) {
        THLDBParams p = P({{"nr", kMe}});
        p.Add("lvl", Variant(level));
        Exec("update users set securitylevel = :lvl where user_nr = :nr", p);
        Commit();
        LogInAgain();
    }
    // Back to the starting state: level 2 and the single right to see the company's clients. Both
    // steps log in again, so the context is complete after the second.
    void ResetUser() {
        SetSecuritylevel(2);
        LogIn({hlrights::SeeClientsOfCompany});
    }

    // Null until SetUp has stored the rows. LogInAgain dereferences it unchecked, so a test must
    // leave on a skip before it changes rights or level.
    std::unique_ptr<TProgramStart> fStart;

protected:
    // Takes text values only; numbers and dates are added to the result by the caller, as
    // SetSecuritylevel does with the level.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

public:
    THLClientsEnvironment Environment() {
        THLClientsEnvironment env;
        env.Context = fContext;
        env.Kind = GetParam();
        env.UserFields = {"Farbe"};
        // A fixed March keeps month-dependent results the same on whatever day the tests run.
        env.CurrentMonth = [] { return 3; };
        return env;
    }

    // The client numbers (Id(n) -> n) the list query returns, in its order.
    std::vector<int> Read(const TqdHLTreeClientsBase& list, const std::string& guid_nr = std::string()) {
        const THLListSQL sql = list.BuildSQL(guid_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        // A query that cannot be opened is reported with its SQL, and the test goes on with an
        // empty result instead of ending in an exception.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("client_nr").AsString();
            // Id is reversed by trying 50 to 59. A row with another number, such as the client
            // with the empty number, is dropped silently, while a client returned twice appears
            // twice.
            for (int n = 50; n < 60; ++n)
                if (Id(n) == nr) found.push_back(n);
        }
        return found;
    }

    // The list on the list core.
    struct TCoreList {
        // The order of these members matters: Binding is built from List, and Core keeps working
        // with Binding's address, so Core is declared last and destroyed first.
        TqdHLTreeClientsBase List;
        THLClientsListBinding Binding;
        TqdHLListCore Core;
        explicit TCoreList(ClientsDB& t) : List(t.Environment()), Binding(List) {
            Core.Connection = t.C();
            Core.SetDefinition(&Binding);
            Core.SortColumnDefault = hlclClientname;
            Core.Initialize();
            // All clients are shown, so the inactive 52 is listed too. Nothing is read yet: the
            // test sets its options and commands first and then calls Core.Read.
            Core.SetVisibilitymode(hlvmAll);
        }
    };
};

} // namespace hl::test::clients
