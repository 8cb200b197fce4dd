/*
 * Builds an in-memory table of four sample documents, so that list code can run without a
 * database. It declares the text, integer and date columns, creates the table, then appends and
 * posts one row per entry of a small array. Values that differ between documents come from that
 * array or are derived from it, while client, creator and main project are constants. Document
 * numbers come from a helper that a test can call as well, to name the row it expects.
 */
#pragma once
// Rows of the document list's query for the window's tests and its gallery page, in the query's order by project
// and folder: documents of one client in two projects and two folders, one of them checked out, one a link, one
// with a description.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBCoreMemTable.h"

#include <string>

namespace hl {

// The prefix leaves room for two digits in the last group, so n may run from 0 to 89: n = 1 ends
// in 11, n = 4 ends in 14. A larger n would make the text longer than a GUID.
inline std::string HLDocumentsFixtureNr(int n) {
    return "{D0000000-0000-0000-0000-0000000000" + std::to_string(10 + n) + "}";
}

// Expects a table without these fields or rows, since it adds the definitions and creates the data
// set itself.
inline void HLDocumentsFixtureRows(THLMemTable& t) {
    for (const char* f : {"document_nr", "title", "filename", "creator_nr", "documentfolder_nr", "foldername",
                          "comment", "clientname", "projectname", "mainprojectname", "firstname", "lastname",
                          "client_nr", "project_nr", "todo_nr", "documentproject_nr", "checkedoutby_nr"})
        t.AddFieldDef(f, TFieldType::ftString);
    for (const char* f : {"type", "state", "documentnumber", "securitylevel", "filesize", "client_color"})
        t.AddFieldDef(f, TFieldType::ftInteger);
    for (const char* f : {"filedate", "date_created"}) t.AddFieldDef(f, TFieldType::ftDateTime);
    t.CreateDataSet();
    // N identifies the document and is not its position: the last row has N = 2, hence document
    // number 102 and a document_nr ending in 12. It also supplies the single last digit of
    // documentproject_nr, so it must stay between 1 and 9.
    const struct {
        int N;
        const char *Title, *File, *Folder, *Project, *Comment;
        int Type, State, Size, Day;
    } rows[] = {
        {1, "Angebot Rohbau", "angebot.pdf", "Angebote", "Rohbau", "", dtDatabase, dsNone, 48213, 2},
        {3, "Bauvertrag", "/srv/ablage/bauvertrag.pdf", "Verträge", "Rohbau", "", dtLink, dsNone, 0, 4},
        {4, "Bauzeitenplan", "plan.xlsx", "Verträge", "Rohbau", "", dtDatabaseReadOnly, dsCheckedIn, 20480, 5},
        {2, "Nachtragsangebot Dach", "nachtrag.docx", "Angebote", "Dach", "Mit Dachfenstern", dtDatabase, dsCheckedOut,
         1536, 3},
    };
    // Folder and project keys follow from the first letter of the names: "Angebote" gives a folder
    // key ending in A, and a project starting with D ends in 22, others in 21. A new name with the
    // same first letter would share the key.
    for (const auto& r : rows) {
        t.Append();
        const auto set = [&t](const char* f, const std::string& v) { t.FieldByName(f).SetValue(Variant(v)); };
        set("document_nr", HLDocumentsFixtureNr(r.N));
        set("title", r.Title);
        set("filename", r.File);
        set("creator_nr", "{A0000000-0000-0000-0000-000000000001}");
        set("documentfolder_nr", std::string("{F0000000-0000-0000-0000-00000000000") + r.Folder[0] + "}");
        set("foldername", r.Folder);
        set("comment", r.Comment);
        set("clientname", "Berger Bau");
        set("projectname", r.Project);
        set("mainprojectname", "Haus Berger");
        set("firstname", "Anna");
        set("lastname", "Arndt");
        set("client_nr", "{C0000000-0000-0000-0000-000000000001}");
        set("project_nr", std::string("{C0000000-0000-0000-0000-0000000000") + (r.Project[0] == 'D' ? "22}" : "21}"));
        set("todo_nr", "{11111111-1111-1111-1111-111111111111}");
        set("documentproject_nr", "{E0000000-0000-0000-0000-00000000000" + std::to_string(r.N) + "}");
        set("checkedoutby_nr", r.State == dsCheckedOut ? "{A0000000-0000-0000-0000-000000000002}" : "");
        t.FieldByName("type").SetValue(Variant(r.Type));
        t.FieldByName("state").SetValue(Variant(r.State));
        t.FieldByName("documentnumber").SetValue(Variant(100 + r.N));
        t.FieldByName("securitylevel").SetValue(Variant(0));
        t.FieldByName("filesize").SetValue(Variant(r.Size));
        t.FieldByName("client_color").SetValue(Variant(0));
        // Day sets both dates, so a document's creation falls on its file date, at nine o'clock.
        t.FieldByName("filedate").SetAsDateTime(EncodeDate(2026, 3, r.Day));
        t.FieldByName("date_created").SetAsDateTime(EncodeDateTime(2026, 3, r.Day, 9, 0, 0));
        t.Post();
    }
}

} // namespace hl
