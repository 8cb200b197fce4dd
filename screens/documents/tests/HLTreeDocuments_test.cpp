// The document list without a database: the sort order per grouping and column, the grouping's caption, the cell
// texts and hints of a row, the group counts and what the focused row stands for.
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/documents/HLDocumentsRefresh.h"
#include "screens/documents/HLTreeDocuments.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace hl {

namespace {

// Builds a tree row the way the functions under test expect it: the title as caption of column 0,
// the document number as key, the kind on the node and the whole record behind it. The record
// comes by value, so a test can change and reuse its own copy for the next row. Caption, key and
// kind are read before the record is moved away, so the move has to stay last.
THLTreeNode* AddRow(THLTreeNode& parent, TDocumentRec rec) {
    THLTreeNode* node = parent.Add({rec.title}, rec.document_nr);
    node->Kind = rec.Nodetype;
    node->Record = std::move(rec);
    return node;
}

// Fields other than kind and number keep their defaults. Group and folder rows pass no number and
// so get an empty key.
TDocumentRec Row(THLDocumentNodeType kind, std::string nr = std::string()) {
    TDocumentRec r;
    r.Nodetype = kind;
    r.document_nr = std::move(nr);
    return r;
}

} // namespace

// The texts are compared whole, blanks included, since they go into a statement as they are. The
// direction belongs to the last key only: by title descending under folders gives ascending folder
// keys and then "d.title desc ". Sorting by the folder column itself adds no second key but puts
// the direction on the folder number. Grouping by client and sorting by client name gives the name
// once, without a direction.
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

// The folder part comes first and a slash joins it to the grouping's own caption; without a
// grouping "Ordner" stands alone, and with neither the caption is empty.
TEST(DocumentsGroupByText, CaptionWithFolder) {
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdNone, false), "");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdNone, true), "Ordner");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdProject, false), "Projekt");
    EXPECT_EQ(HLDocumentsGroupByText(hlgbdSecuritylevel, true), "Ordner/Sicherheitsst.");
}

// One record serves the whole table; the loop overwrites only its size and number. A value that is
// not set shows as a single blank, not as an empty text: number 0 gives " ", number 12 gives "12".
TEST(DocumentsCells, TextsOfADocumentRow) {
    TDocumentRec r = Row(ntdDocument, "d1");
    r.title = "Plan";
    r.documenttype = dtLink;
    r.filename = "/x/plan.pdf";
    // The state stays at its default here, yet the status cell shows the name, after four blanks.
    r.CheckedOutBy = "Anna";
    // A cell has one line, so the line break becomes a full stop and the tab a blank: "a\r\nb\tc"
    // is shown as "a.b c".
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
    // 1536 bytes are 1.5 KB. Only the digit and the unit are looked for, which leaves the decimal
    // sign and the rounding open.
    r.filesize = 1536;
    EXPECT_NE(HLDocumentCellText(r, hldcFilesize).find("1"), std::string::npos);
    EXPECT_NE(HLDocumentCellText(r, hldcFilesize).find("KB"), std::string::npos);
    // A folder row has text in column 0 only, its folder name. Its other cells are really empty,
    // unlike the blank of a document row.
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
    // Stands in for the lookup of user names: the record holds only the number of the last editor,
    // and an unknown number gives an empty name.
    const auto names = [](const std::string& nr) { return nr == "u1" ? std::string("Anna") : std::string(); };
    // The parts come in a fixed order, the last change first, with an empty line between them.
    EXPECT_EQ(HLDocumentHint(r, hldcTitle, names),
              "Letzte Änderung am 02.03.2026 09:30:00 von Anna\n\n"
              "Dokumentname: Plan\n\nDateiname: /x/plan.pdf\n\nBeschreibung: Notiz");
    // Nobody has checked the document out yet, so the status column has no hint although the title
    // column has one.
    EXPECT_EQ(HLDocumentHint(r, hldcDocumentstate, names), "");
    r.documentstate = dsCheckedOut;
    r.CheckedOutBy = "Bert";
    r.CheckedOutDate = EncodeDateTime(2026, 3, 3, 8, 0, 0);
    // No name lookup is passed here: the name is taken from the record's CheckedOutBy as it
    // stands.
    EXPECT_EQ(HLDocumentHint(r, hldcDocumentstate), "Ausgecheckt von: Bert\nam 03.03.2026 08:00:00");
    // A title of 1200 characters makes the hint longer than its limit of 1000. It is cut so that
    // the three dots are inside the limit, at positions 997 to 999.
    r.title = std::string(1200, 'x');
    const std::string hint = HLDocumentHint(r, hldcTitle);
    EXPECT_EQ(hint.size(), 1000u);
    EXPECT_EQ(hint.substr(997), "...");
}

// The tree is a client group with a folder holding d1 and d2, and d3 loose at the top level. The
// selection functions are asked with rows of each sort, since each one answers only for the rows
// it is meant for.
TEST(DocumentsTree, GroupCountsAndSelection) {
    THLTreeNodes nodes;
    TDocumentRec client = Row(ntdClient);
    client.client_Nr = "c1";
    THLTreeNode* group = AddRow(nodes.Root(), client);
    TDocumentRec folderRec = Row(ntdDocumentFolder);
    folderRec.documentfolder_nr = "f1";
    THLTreeNode* folder = AddRow(*group, folderRec);
    TDocumentRec doc = Row(ntdDocument, "d1");
    // The empty GUID means no client, so the selected client of this document is expected as an
    // empty text and not as the GUID.
    doc.client_Nr = std::string(HLEmptyGuid);
    doc.project_nr = "p1";
    doc.creator_nr = "u1";
    doc.documentfolder_nr = "f1";
    THLTreeNode* d1 = AddRow(*folder, doc);
    // The row d1 has its own copy of the record, so changing doc makes a second document without
    // touching the first.
    doc.document_nr = "d2";
    doc.project_nr = "p2";
    AddRow(*folder, doc);
    THLTreeNode* loose = AddRow(nodes.Root(), Row(ntdDocument, "d3"));
    // The counts are not kept up by adding rows; they are worked out here. The client group counts
    // through its folder: two documents below f1 give 2 for the folder and 2 for the group.
    HLRecalcDocumentGroupSum(nodes);
    EXPECT_EQ(HLDocumentRecord(*group)->totalcount, 2);
    EXPECT_EQ(folder->StaticText(0), "/ 2");

    EXPECT_EQ(HLSelectedDocumentNr(d1), "d1");
    EXPECT_EQ(HLSelectedDocumentNr(folder), "");
    // The document's record names folder f1, but the folder number is given only when the focused
    // row is the folder itself.
    EXPECT_EQ(HLSelectedDocumentFolderNr(d1), "");
    EXPECT_EQ(HLSelectedDocumentFolderNr(folder), "f1");
    EXPECT_EQ(HLSelectedDocumentFolderNr(loose), "");
    EXPECT_EQ(HLSelectedProjectNr(d1), "p1");
    EXPECT_EQ(HLSelectedClientNr(group), "c1");
    EXPECT_EQ(HLSelectedClientNr(d1), "");
    EXPECT_EQ(HLSelectedCreatorNr(d1), "u1");
    // With no focused row the functions get a null pointer and have to answer with an empty text.
    EXPECT_EQ(HLSelectedDocumentNr(nullptr), "");
    EXPECT_EQ(HLFindDocumentNode(nodes, "d3"), loose);

    // Only d1 belongs to p1. The count of the group falls from 2 to 1 without a further call of
    // the recount, so the deletion does that itself. The row is then looked up by number, because
    // the pointer d1 must not be used once its row is gone.
    EXPECT_TRUE(HLDeleteDocumentNodesOfProject(nodes, "p1"));
    EXPECT_EQ(HLDocumentRecord(*group)->totalcount, 1);
    EXPECT_EQ(HLFindDocumentNode(nodes, "d1"), nullptr);
}

// Groups and folders opened before a read open again: each row's first key of folder, client, project, creator and
// group is kept, and a row opens when any of its keys is among them.
TEST(DocumentsTree, ExpandedGroupsOpenAgain) {
    // Builds the same tree each time, as a new read would, and returns the client group, the
    // folder and the security-level group as rows 0, 1 and 2. The pointers belong to the tree
    // passed in, so they are fetched again for each tree.
    const auto build = [](THLTreeNodes& nodes) {
        TDocumentRec client = Row(ntdClient);
        client.client_Nr = "c1";
        client.groupby = "Alpha";
        THLTreeNode* group = AddRow(nodes.Root(), client);
        TDocumentRec folderRec = Row(ntdDocumentFolder);
        folderRec.documentfolder_nr = "f1";
        // The folder has two keys. When the open rows are saved its folder number comes first and
        // is the one kept, but on reopening the client number matches as well.
        folderRec.client_Nr = "c1";
        THLTreeNode* folder = AddRow(*group, folderRec);
        AddRow(*folder, Row(ntdDocument, "d1"));
        TDocumentRec level = Row(ntdSecuritylevel);
        // This row has no folder, client, project or creator, so its group value is the first key
        // found.
        level.groupby = "3";
        level.title = "Vertraulich"; // the row's caption
        THLTreeNode* secret = AddRow(nodes.Root(), level);
        AddRow(*secret, Row(ntdDocument, "d2"));
        return std::vector<THLTreeNode*>{group, folder, secret};
    };
    THLTreeNodes before;
    std::vector<THLTreeNode*> rows = build(before);
    // The folder is open while the client group above it stays closed; its key has to be saved all
    // the same.
    rows[1]->Expanded = true;
    rows[2]->Expanded = true;
    const std::vector<std::string> keys = HLDocumentsExpandedGroupKeys(before);
    EXPECT_EQ(keys, (std::vector<std::string>{"f1", "3"}));
    THLTreeNodes after;
    rows = build(after);
    HLExpandDocumentGroups(after, keys);
    EXPECT_FALSE(rows[0]->Expanded) << "the client group was closed";
    EXPECT_TRUE(rows[1]->Expanded);
    EXPECT_TRUE(rows[2]->Expanded) << "a security-level group by its group key";
    THLTreeNodes again;
    rows = build(again);
    // One key can open several rows: c1 is the client of the group and also of the folder below
    // it.
    HLExpandDocumentGroups(again, {"c1"});
    EXPECT_TRUE(rows[0]->Expanded);
    EXPECT_TRUE(rows[1]->Expanded) << "the folder carries its client";
    THLTreeNodes byCaption;
    rows = build(byCaption);
    // Value(0) is the caption "Vertraulich", which AddRow took from the title. The group key of
    // this row is "3", so only the comparison with the caption can open it.
    HLExpandDocumentGroups(byCaption, {rows[2]->Value(0)});
    EXPECT_TRUE(rows[2]->Expanded) << "by its caption";
    EXPECT_FALSE(rows[0]->Expanded);
}

// The pictures of the rows: folders, clients, projects and creators from the document pictures, security levels
// from theirs, documents by their file's kind; a document with a description has the corner mark in the title and
// the description; with the description shown those cells wrap.
TEST(DocumentsCells, PicturesMarksAndWrapping) {
    THLUserContext user;
    THLDocumentsListDefinition definition(user);
    TqdHLListCore core;
    TqdMemIniFile store;
    // Store, tree GUID and definition are all set before Initialize.
    core.Store = &store;
    core.SetTreeGUID("{8E0D7C11-2A4B-4C6D-9E8F-0A1B2C3D4E5F}");
    core.SetDefinition(&definition);
    core.Initialize();
    THLTreeNodes nodes;
    struct Case {
        THLDocumentNodeType Kind;
        int Column;
        int Image;
    };
    // The mark and the wrapping checked further down depend on Description, which is filled here;
    // nodecomment stays empty.
    TDocumentRec doc = Row(ntdDocument, "d1");
    doc.filename = "plan.pdf";
    doc.Securitylevel = 2;
    doc.Description = "Zweite Fassung";
    TDocumentRec level = Row(ntdSecuritylevel);
    level.Securitylevel = 3;
    // A security level's picture is the base index plus the level: level 3 on the group row gives
    // base + 3, level 2 in the document's own column base + 2. The document's title picture comes
    // from its file name, plan.pdf.
    for (const Case& c :
         {Case{ntdDocumentFolder, hldcTitle, 0}, Case{ntdClient, hldcTitle, 5}, Case{ntdProject, hldcTitle, 1},
          Case{ntdTodo, hldcTitle, 1}, Case{ntdCreator, hldcTitle, 6},
          Case{ntdSecuritylevel, hldcTitle, kHLDocumentsSecurityImages + 3}, Case{ntdDocument, hldcTitle, 3},
          Case{ntdDocument, hldcSecuritylevel, kHLDocumentsSecurityImages + 2}}) {
        // Documents and security levels need the filled records from above; for the other kinds
        // the kind alone decides the picture.
        const TDocumentRec rec = c.Kind == ntdDocument ? doc : c.Kind == ntdSecuritylevel ? level : Row(c.Kind);
        const THLTreeNode* node = AddRow(nodes.Root(), rec);
        const std::optional<THLCellStyle> style = definition.CellStyle(core, *node, c.Column);
        ASSERT_TRUE(style) << c.Kind;
        EXPECT_EQ(style->ImageList, hlciProjectTree) << c.Kind << " " << c.Column;
        EXPECT_EQ(style->ImageIndex, c.Image) << c.Kind << " " << c.Column;
    }
    // The status column: the checked-out picture on red, the checked-in picture, nothing for a document never
    // checked out.
    for (const auto& [state, image, red] :
         {std::tuple{dsCheckedOut, kHLDocumentsCheckedOutImage, true},
          std::tuple{dsCheckedIn, kHLDocumentsCheckedInImage, false}, std::tuple{dsNone, -1, false}}) {
        TDocumentRec rec = doc;
        rec.documentstate = state;
        // A document without a state still gets a style, only with picture -1 and no red
        // background.
        const std::optional<THLCellStyle> style =
            definition.CellStyle(core, *AddRow(nodes.Root(), rec), hldcDocumentstate);
        ASSERT_TRUE(style);
        EXPECT_EQ(style->ImageIndex, image) << state;
        // The colour counts only when the style has a background at all, so the value of an unused
        // colour field cannot fail the check.
        EXPECT_EQ(style->HasBackground() && style->Background == 0x4444DD, red) << state;
    }
    const THLTreeNode* node = AddRow(nodes.Root(), doc);
    // The extension is compared without regard to case. With true as second argument the path
    // counts as a folder and gets the folder picture 0, whatever its name.
    EXPECT_EQ(HLDocumentFileImage("Liste.XLSX", false), 4);
    EXPECT_EQ(HLDocumentFileImage("/srv/ablage", true), 0);
    EXPECT_EQ(HLDocumentFileImage("bild.png", false), 1);
    EXPECT_TRUE(definition.CellStyle(core, *node, hldcTitle)->CornerMark);
    EXPECT_TRUE(definition.CellStyle(core, *node, hldcComment)->CornerMark);
    EXPECT_FALSE(definition.CellStyle(core, *node, hldcFilename)->CornerMark);
    EXPECT_FALSE(definition.CellStyle(core, *node, hldcTitle)->Wrap) << "the description is hidden";
    // Same row and same definition: only the visibility in the core changes, so the style has to
    // look it up at each call.
    core.SetColumnVisible(hldcComment, true);
    EXPECT_TRUE(definition.CellStyle(core, *node, hldcTitle)->Wrap);
    EXPECT_TRUE(definition.CellStyle(core, *node, hldcComment)->Wrap);
}

// A change is acted on only when the list is both visible and initialized. Of the project changes
// listed, deleting has an effect and a new project has none.
TEST(DocumentsItemChanged, ActionPerItemAndState) {
    using A = THLDocumentsItemChangeAction;
    // Expected lists the action and up to two flags; flags left out are false. They tell the three
    // ways to add a document apart: both set for hlicsUpdateAndSelect, none for
    // hlicsUpdateAndKeepSelection, only the second for hlicsNew.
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

namespace hl {

// A text becomes a stored document through a private temporary file that is gone afterwards, whatever happens.
TEST(DocumentsTextDocument, WrittenEditedAddedAndRemoved) {
    namespace fs = std::filesystem;
    // Added is what the add callback returns, Expected what the whole call returns. The last case
    // has a number in Added although an empty result is expected: it would show up if the add
    // callback ran without an editor.
    struct Case {
        const char* Name;
        bool EditorStarts;
        std::string Added, Expected;
    } cases[] = {
        {"edited and added", true, "{D0000000-0000-0000-0000-000000000001}", "{D0000000-0000-0000-0000-000000000001}"},
        {"the dialog cancelled", true, "", ""},
        {"no editor", false, "{D0000000-0000-0000-0000-000000000001}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string edited, seen, content;
        fs::perms perms{};
        // Links are allowed here on purpose, so that the check below proves the call switches them
        // off in the presets it hands on.
        THLDocumentPresets presets;
        presets.Project_Nr = "{C0000000-0000-0000-0000-000000000021}";
        presets.LinksAllowed = true;
        THLDocumentPresets given;
        // Of the two callbacks the second, the editor, runs first; the first one adds the document
        // and is reached only when the editor has started.
        const std::string nr = HLAddTextAsDocument(
            "Zeile 1\nZeile 2", "hlclipboard_", presets,
            [&](const std::string& file, const THLDocumentPresets& p) {
                seen = file;
                given = p;
                // Content and permissions have to be read inside the callback, because the file no
                // longer exists when the call returns.
                std::ifstream in(file);
                content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                perms = fs::status(file).permissions();
                return c.Added;
            },
            [&](const std::string& file) {
                edited = file;
                return c.EditorStarts;
            });
        EXPECT_EQ(nr, c.Expected);
        // Searching backwards from position 0 finds the prefix only at the very start of the name.
        EXPECT_EQ(fs::path(edited).filename().string().rfind("hlclipboard_", 0), 0u) << edited;
        EXPECT_EQ(fs::path(edited).extension(), ".txt");
        EXPECT_FALSE(fs::exists(edited)) << "removed";
        if (!c.EditorStarts) {
            EXPECT_TRUE(seen.empty()) << "nothing added without the editor";
            continue;
        }
        EXPECT_EQ(seen, edited);
        // The text was passed without a line break at its end; the file gets one.
        EXPECT_EQ(content, "Zeile 1\nZeile 2\n");
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << "the user's own";
        // The project passes through unchanged, while links are off and the type is fixed to
        // dtDatabase: a link would point to a file that is removed straight afterwards.
        EXPECT_EQ(given.Project_Nr, presets.Project_Nr);
        EXPECT_FALSE(given.LinksAllowed);
        EXPECT_TRUE(given.TypeFixed);
        EXPECT_EQ(given.DocumentType, dtDatabase);
    }
}

} // namespace hl
