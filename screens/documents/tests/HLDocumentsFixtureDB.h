#pragma once
// The database of the document list's tests: users, clients, projects, a task, two storage folders and ten documents
// with their links, on the kind of the test, and the tree of a query as text.
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/documents/HLDocumentsRefresh.h"
#include "screens/documents/HLTreeDocuments.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::documents {

using patchlevel::Id;

// The tree as text: one line per row, indented by its level, with its kind (F folder, D document, C client,
// S security level, P project, U creator, T task), its caption or title and, for groups, the count.
inline std::string DocumentsTreeDump(const THLTreeNode& parent, int level = 0) {
    std::string dump;
    for (const auto& child : parent.Children) {
        const TDocumentRec* r = HLDocumentRecord(*child);
        const char kind = "FDCSPUT"[r ? r->Nodetype : 1];
        dump += std::string(static_cast<std::size_t>(level) * 2, ' ') + kind + " " + child->Value(0);
        if (r && r->Nodetype != ntdDocument) dump += " " + child->StaticText(0);
        dump += "\n" + DocumentsTreeDump(*child, level + 1);
    }
    return dump;
}

// Print outputs that take the options as they are and keep what the print dialog was given.
struct TRecordingPrintOutputs : THLDocumentPrintOutputs {
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        Options = options;
        if (Choose) Choose(options);
        return !Cancel;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Text = pages.PlainText();
        Info = info;
        ++Shown;
        return true;
    }
    std::function<void(THLReportOptions&)> Choose;
    bool Cancel = false;
    THLReportOptions Options;
    std::string Text;
    THLDocumentPrintInfo Info;
    int Shown = 0;
};

class DocumentsQueryDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kEmpty{HLEmptyGuid};
    const std::string kMe = Id(1), kOther = Id(2), kAlpha = Id(5), kBeta = Id(6), kTask = Id(31);
    const std::string kGeneral = Id(41), kContracts = Id(42), kInvoice = Id(71);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        const auto ensure = [&](const std::string& table, const std::string& key, auto&& insert) {
            if (Count("select count(*) from " + table + " where " + key + " = :nr", P({{"nr", kEmpty}})) == 0) insert();
        };
        ensure("clients", "client_nr", [&] { data.Client().Key(kEmpty).Cancelled().Insert(); });
        ensure("projects", "project_nr", [&] { data.Project(kEmpty).Key(kEmpty).Parent(kEmpty).Cancelled().Insert(); });
        ensure("todo", "todo_nr", [&] { data.Task(kEmpty).Key(kEmpty).Cancelled().Insert(); });
        data.User().Key(kMe).FirstName("Anna").LastName("Ahorn").Insert();
        data.User().Key(kOther).FirstName("Bert").LastName("Birke").Insert();
        data.Client().Key(kAlpha).Name("Alpha").Insert();
        data.Client().Key(kBeta).Name("Beta").Insert();
        data.Project(kAlpha).Key(Id(21)).Main().Name("Bau").Insert();
        data.Project(kAlpha).Key(Id(22)).Parent(Id(21)).Name("Dach").Insert();
        data.Project(kBeta).Key(Id(23)).Main().Name("Haus").Insert();
        data.Project(kAlpha).Key(Id(24)).Main().Name("Alt").Now("archived").Insert();
        data.Task(Id(21)).Key(kTask).Text("Pläne").Insert();
        data.Row("documentfolders", "documentfolder_nr").Key(kGeneral).Set("foldername", "Allgemein").Insert();
        data.Row("documentfolders", "documentfolder_nr").Key(kContracts).Set("foldername", "Verträge").Insert();
        const struct {
            int N;
            const char* Title;
            int Type, Number, Level;
            std::string Folder, Creator;
            TDateTime Created, FileDate;
            bool Cancelled;
        } docs[] = {
            {51, "Angebot", dtDatabase, 1, 0, kGeneral, kMe, EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 2), false},
            {52, "Plan", dtDatabase, 2, 0, kContracts, kMe, EncodeDate(2026, 3, 3), EncodeDate(2026, 2, 1), false},
            {53, "Vertrag", dtLink, 3, 0, kContracts, kOther, EncodeDate(2026, 3, 4), 0, false},
            {54, "Aufgabenplan", dtDatabase, 4, 0, kGeneral, kMe, EncodeDate(2026, 3, 5), 0, false},
            {55, "Doppelt", dtDatabaseReadOnly, 5, 0, kGeneral, kMe, EncodeDate(2026, 3, 6), 0, false},
            {56, "Archiv", dtDatabase, 6, 0, kGeneral, kMe, EncodeDate(2026, 3, 7), 0, false},
            {57, "Gelöscht", dtDatabase, 7, 0, kGeneral, kMe, EncodeDate(2026, 3, 8), 0, true},
            {58, "O'Brien Notiz", dtDatabase, 8, 0, kGeneral, kMe, EncodeDate(2026, 3, 9), 0, false},
            {59, "Geheim", dtDatabase, 9, 3, kGeneral, kMe, EncodeDate(2026, 3, 10), 0, false},
            {60, "Rechnungsbeleg", dtDatabase, 10, 0, kGeneral, kMe, EncodeDate(2026, 3, 11), 0, false},
        };
        for (const auto& d : docs)
            data.Document()
                .Key(Id(d.N))
                .Set({{"title", std::string(d.Title)},
                      {"type", d.Type},
                      {"state", 0},
                      {"documentnumber", d.Number},
                      {"securitylevel", d.Level},
                      {"documentfolder_nr", d.Folder},
                      {"creator_nr", d.Creator},
                      {"filename", std::string(d.Type == dtLink ? "/nicht/da/vertrag.pdf" : "datei.pdf")},
                      {"filesize", 1536}})
                .Date("date_created", d.Created)
                .Date("filedate", d.FileDate)
                .CancelledIf(d.Cancelled)
                .Insert();
        const struct {
            int N, Document;
            std::string Client, Project, Todo;
        } links[] = {
            {81, 51, kAlpha, Id(21), kEmpty}, {82, 52, kAlpha, Id(22), kEmpty}, {83, 53, kAlpha, Id(21), kEmpty},
            {84, 54, kAlpha, Id(21), kTask},  {85, 55, kAlpha, Id(21), kEmpty}, {86, 55, kBeta, Id(23), kEmpty},
            {87, 56, kAlpha, Id(24), kEmpty}, {88, 57, kAlpha, Id(21), kEmpty}, {89, 58, kBeta, kEmpty, kEmpty},
            {90, 59, kAlpha, Id(21), kEmpty},
        };
        for (const auto& l : links)
            data.DocumentLink(Id(l.Document))
                .Key(Id(l.N))
                .Set({{"client_nr", l.Client}, {"project_nr", l.Project}, {"todo_nr", l.Todo}})
                .Insert();
        data.Row("documentlinks", "documentlink_nr")
            .Key(Id(91))
            .Set({{"document_nr", Id(60)}, {"tablename", std::string("invoices")}, {"object_nr", kInvoice}})
            .Insert();
        LogIn({});
        Commit();
        fStart = std::make_unique<TProgramStart>(*C()); // the program starts on the database
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // I log in: my own rights group holds exactly the rights given, my row the security level given.
    void LogIn(const std::vector<std::string>& rights, int securitylevel = 0) {
        THLDBParams p;
        p.Add("level", Variant(securitylevel));
        p.Add("me", Variant(kMe));
        Exec("update users set securitylevel = :level where user_nr = :me", p);
        fUser = LoginWithOwnRights(*C(), kMe, rights);
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    std::string Dump(const THLDocumentsFilter& filter, const std::string& document_nr = std::string()) {
        const THLListSQL sql = HLBuildDocumentsSQL(filter, fUser, document_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        THLTreeNodes nodes;
        THLDocumentsTreeBuilder builder(nodes, filter, fUser);
        for (; !q.Eof(); q.Next()) builder.AddItem(q);
        HLRecalcDocumentGroupSum(nodes);
        return DocumentsTreeDump(nodes.Root());
    }

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
};

} // namespace hl::test::documents
