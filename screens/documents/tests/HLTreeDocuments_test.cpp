// The document list without a database: the sort order per grouping and column, the grouping's caption, the cell
// texts and hints of a row, the group counts and what the focused row stands for.
#include "screens/documents/HLDocumentsRefresh.h"
#include "screens/documents/HLTreeDocuments.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

THLTreeNode* AddRow(THLTreeNode& parent, TDocumentRec rec) {
    THLTreeNode* node = parent.Add({rec.title}, rec.document_nr);
    node->Kind = rec.Nodetype;
    node->Record = std::move(rec);
    return node;
}

TDocumentRec Row(THLDocumentNodeType kind, std::string nr = std::string()) {
    TDocumentRec r;
    r.Nodetype = kind;
    r.document_nr = std::move(nr);
    return r;
}

} // namespace

TEST(DocumentsSortOrder, GroupingFolderAndColumn) {
    const struct {
        TqdHLTreeDocumentsGroupBy GroupBy;
        bool Folder;
        int Column;
        bool Descending;
        const char* Expected;
    } cases[] = {
        {hlgbdNone, false, hldcTitle, false, "d.title asc "},
        {hlgbdNone, true, hldcTitle, true, "df.foldername, d.documentfolder_nr,d.title desc "},
        {hlgbdNone, true, hldcFolder, true, "df.foldername, d.documentfolder_nr desc"},
        {hlgbdClient, false, hldcClientname, false, "c.clientname"},
        {hlgbdCreator, false, hldcClientname, false, "d.creator_nr,c.clientname asc "},
        {hlgbdSecuritylevel, true, hldcFilesize, false,
         "d.securitylevel,df.foldername, d.documentfolder_nr,d.filesize asc "},
        {hlgbdTodo, false, hldcProjectname, false,
         "c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr,t.todo_nr"},
        {hlgbdNone, false, hldcCreator, false, "u.lastname, u.firstname asc "},
    };
    for (const auto& c : cases) {
        THLDocumentsFilter f;
        f.GroupBy = c.GroupBy;
        f.GroupByFolder = c.Folder;
        f.SortColumn = c.Column;
        f.SortDescending = c.Descending;
        EXPECT_EQ(HLDocumentsSortOrder(f), c.Expected) << int(c.GroupBy) << " " << c.Column;
    }
}

TEST(DocumentsGroupByText, CaptionWithFolder) {
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdNone, false), "");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdNone, true), "Ordner");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdProject, false), "Projekt");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdSecuritylevel, true), "Ordner/Sicherheitsst.");
}

TEST(DocumentsCells, TextsOfADocumentRow) {
    TDocumentRec r = Row(ntdDocument, "d1");
    r.title = "Plan";
    r.documenttype = dtLink;
    r.filename = "/x/plan.pdf";
    r.CheckedOutBy = "Anna";
    r.nodecomment = "a\r\nb\tc";
    r.filedate = EncodeDate(2026, 3, 2);
    const struct {
        int Column;
        std::int64_t Size;
        int Number;
        const char* Expected;
    } cases[] = {
        {hldcTitle, 0, 0, "Plan"},
        {hldcDocumentNumber, 0, 0, " "},
        {hldcDocumentNumber, 0, 12, "12"},
        {hldcDocumenttype, 0, 0, "Verknüpfung"},
        {hldcDocumentstate, 0, 0, "    Anna"},
        {hldcFilesize, 0, 0, " "},
        {hldcFiledate, 0, 0, "02.03.2026"},
        {hldcDateCreated, 0, 0, " "},
        {hldcComment, 0, 0, "a.b c"},
        {hldcClientname, 0, 0, " "},
    };
    for (const auto& c : cases) {
        r.filesize = c.Size;
        r.documentnumber = c.Number;
        EXPECT_EQ(HLDocumentCellText(r, c.Column), c.Expected) << c.Column;
    }
    r.filesize = 1536;
    EXPECT_NE(HLDocumentCellText(r, hldcFilesize).find("1"), std::string::npos);
    EXPECT_NE(HLDocumentCellText(r, hldcFilesize).find("KB"), std::string::npos);
    TDocumentRec folder = Row(ntdDocumentFolder);
    folder.documentfoldername = "Verträge";
    EXPECT_EQ(HLDocumentCellText(folder, 0), "Verträge");
    EXPECT_EQ(HLDocumentCellText(folder, 2), "");
}

TEST(DocumentsHints, TitleStatusAndLength) {
    TDocumentRec r = Row(ntdDocument, "d1");
    r.title = "Plan";
    r.documenttype = dtLink;
    r.filename = "/x/plan.pdf";
    r.nodecomment = "Notiz";
    r.LastChangeBy_Nr = "u1";
    r.LastChange = EncodeDateTime(2026, 3, 2, 9, 30, 0);
    const auto names = [](const std::string& nr) { return nr == "u1" ? std::string("Anna") : std::string(); };
    EXPECT_EQ(HLDocumentHint(r, hldcTitle, names),
              "Letzte Änderung am 02.03.2026 09:30:00 von Anna\n\n"
              "Dokumentname: Plan\n\nDateiname: /x/plan.pdf\n\nBeschreibung: Notiz");
    EXPECT_EQ(HLDocumentHint(r, hldcDocumentstate, names), "");
    r.documentstate = dsCheckedOut;
    r.CheckedOutBy = "Bert";
    r.CheckedOutDate = EncodeDateTime(2026, 3, 3, 8, 0, 0);
    EXPECT_EQ(HLDocumentHint(r, hldcDocumentstate), "Ausgecheckt von: Bert\nam 03.03.2026 08:00:00");
    r.title = std::string(1200, 'x');
    const std::string hint = HLDocumentHint(r, hldcTitle);
    EXPECT_EQ(hint.size(), 1000u);
    EXPECT_EQ(hint.substr(997), "...");
}

TEST(DocumentsTree, GroupCountsAndSelection) {
    THLTreeNodes nodes;
    TDocumentRec client = Row(ntdClient);
    client.client_Nr = "c1";
    THLTreeNode* group = AddRow(nodes.Root(), client);
    TDocumentRec folderRec = Row(ntdDocumentFolder);
    folderRec.documentfolder_nr = "f1";
    THLTreeNode* folder = AddRow(*group, folderRec);
    TDocumentRec doc = Row(ntdDocument, "d1");
    doc.client_Nr = std::string(HLEmptyGuid);
    doc.project_nr = "p1";
    doc.creator_nr = "u1";
    doc.documentfolder_nr = "f1";
    THLTreeNode* d1 = AddRow(*folder, doc);
    doc.document_nr = "d2";
    doc.project_nr = "p2";
    AddRow(*folder, doc);
    THLTreeNode* loose = AddRow(nodes.Root(), Row(ntdDocument, "d3"));
    HLRecalcDocumentGroupSum(nodes);
    EXPECT_EQ(HLDocumentRecord(*group)->totalcount, 2);
    EXPECT_EQ(folder->StaticText(0), "/ 2");

    EXPECT_EQ(HLSelectedDocumentNr(d1), "d1");
    EXPECT_EQ(HLSelectedDocumentNr(folder), "");
    EXPECT_EQ(HLSelectedDocumentFolderNr(d1), "");
    EXPECT_EQ(HLSelectedDocumentFolderNr(folder), "f1");
    EXPECT_EQ(HLSelectedDocumentFolderNr(loose), "");
    EXPECT_EQ(HLSelectedProjectNr(d1), "p1");
    EXPECT_EQ(HLSelectedClientNr(group), "c1");
    EXPECT_EQ(HLSelectedClientNr(d1), "");
    EXPECT_EQ(HLSelectedCreatorNr(d1), "u1");
    EXPECT_EQ(HLSelectedDocumentNr(nullptr), "");
    EXPECT_EQ(HLFindDocumentNode(nodes, "d3"), loose);

    EXPECT_TRUE(HLDeleteDocumentNodesOfProject(nodes, "p1"));
    EXPECT_EQ(HLDocumentRecord(*group)->totalcount, 1);
    EXPECT_EQ(HLFindDocumentNode(nodes, "d1"), nullptr);
}

TEST(DocumentsItemChanged, ActionPerItemAndState) {
    using A = THLDocumentsItemChangeAction;
    const struct {
        bool Visible, Initialized;
        THLItemType Type;
        THLItemChangedState State;
        A Expected;
    } cases[] = {
        {true, true, hlitProject, hlicsDelete, {hldicRemoveProject}},
        {true, true, hlitProject, hlicsNew, {hldicIgnore}},
        {true, true, hlitDocument, hlicsRereadList, {hldicReread}},
        {true, true, hlitDocument, hlicsGoto, {hldicGoto}},
        {true, true, hlitDocument, hlicsDelete, {hldicRemoveDocument}},
        {true, true, hlitDocument, hlicsDisplayStatus, {hldicDisplayStatus}},
        {true, true, hlitDocument, hlicsUpdateAndSelect, {hldicAddDocument, true, true}},
        {true, true, hlitDocument, hlicsUpdateAndKeepSelection, {hldicAddDocument, false, false}},
        {true, true, hlitDocument, hlicsNew, {hldicAddDocument, false, true}},
        {true, true, hlitDocument, hlicsHandled, {hldicIgnore}},
        {false, true, hlitDocument, hlicsNew, {hldicIgnore}},
        {true, false, hlitDocument, hlicsNew, {hldicIgnore}},
        {true, true, hlitHistory, hlicsNew, {hldicIgnore}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLDocumentsItemChangeAction(c.Visible, c.Initialized, c.Type, c.State), c.Expected)
            << int(c.Type) << " " << int(c.State);
}

} // namespace hl
