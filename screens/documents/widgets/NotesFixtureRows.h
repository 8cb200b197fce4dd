#pragma once
// Rows of the notes list's query for the window's tests and its gallery page, in the query's order by category and
// date: notes of one project, two with a category, one with a conversation partner, one of another creator.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreMemTable.h"

#include <string>

namespace hl {

inline std::string HLNotesFixtureNr(int n) {
    return "{E1000000-0000-0000-0000-0000000000" + std::to_string(10 + n) + "}";
}

inline void HLNotesFixtureRows(THLMemTable& t) {
    for (const char* f : {"note_nr", "creator_nr", "firstname", "lastname", "clientname", "projectname",
                          "mainprojectname", "projectnumber", "notecategory_nr", "categoryname", "client_nr",
                          "project_nr", "parent_project_nr", "todo_nr", "contactname", "subject", "text"})
        t.AddFieldDef(f, TFieldType::ftString);
    t.AddFieldDef("categorycolor", TFieldType::ftInteger);
    t.AddFieldDef("date_created", TFieldType::ftDateTime);
    t.CreateDataSet();
    const struct {
        int N;
        const char *Category, *CategoryName, *First, *Last, *Partner, *Subject, *Text;
        int Day, Hour;
    } rows[] = {
        {1, "{11111111-1111-1111-1111-111111111111}", "", "Anna", "Arndt", "", "Ohne Kategorie", "Notiz ohne Kategorie",
         5, 10},
        {2, "{CA000000-0000-0000-0000-000000000001}", "Besuch", "Ben", "Brandt", "", "Dach besprochen",
         "Dachfenster nach Plan B\r\nAngebot folgt", 2, 15},
        {3, "{CA000000-0000-0000-0000-000000000002}", "Telefon", "Anna", "Arndt", "Klaus Berger", "Anruf Statik",
         "Statiker ruft zurück", 2, 9},
    };
    for (const auto& r : rows) {
        t.Append();
        const auto set = [&t](const char* f, const std::string& v) { t.FieldByName(f).SetValue(Variant(v)); };
        set("note_nr", HLNotesFixtureNr(r.N));
        set("creator_nr", std::string("{A0000000-0000-0000-0000-00000000000") + (r.First[0] == 'A' ? "1}" : "2}"));
        set("firstname", r.First);
        set("lastname", r.Last);
        set("clientname", "Berger Bau");
        set("projectname", "Rohbau");
        set("mainprojectname", "Rohbau");
        set("projectnumber", "P-21");
        set("notecategory_nr", r.Category);
        set("categoryname", r.CategoryName);
        set("client_nr", "{C0000000-0000-0000-0000-000000000001}");
        set("project_nr", "{C0000000-0000-0000-0000-000000000021}");
        set("parent_project_nr", "{C0000000-0000-0000-0000-000000000021}");
        set("todo_nr", "{11111111-1111-1111-1111-111111111111}");
        set("contactname", r.Partner);
        set("subject", r.Subject);
        set("text", r.Text);
        t.FieldByName("categorycolor").SetValue(Variant(0));
        t.FieldByName("date_created").SetAsDateTime(EncodeDateTime(2026, 3, r.Day, r.Hour, 0, 0));
        t.Post();
    }
}

} // namespace hl
