// The gallery page of the list-view framework: the clients of a small fixture database in the list widget, with
// the screen's commands, a saved view on the views toolbar, grouping by the first letter and the visibility button.
#include "gallery/HLGallery.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>

#include <memory>

namespace hl {

namespace {

// The clients by first letter: four columns, the statement of the live clients, one group per first letter.
class TClientsDefinition : public IHLListDefinition {
public:
    // The order of these calls fixes the column indexes: ParentOfRow compares Value(0), the
    // "Kunde" column, and fills four texts for a group. The last argument of each call is a field
    // of the select list in BuildSQL, so a field renamed there has to be renamed here too.
    void DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) override {
        HLAddColumn(columns, "Kunde", 190, 60, -1, true, hlcaLeft, 0, "clientname");
        HLAddColumn(columns, "Nummer", 70, 40, -1, true, hlcaRight, 0, "clientid");
        HLAddColumn(columns, "Stichworte", 120, 40, -1, true, hlcaLeft, 0, "keywords");
        HLAddColumn(columns, "Ort", 100, 40, -1, true, hlcaLeft, 0, "userdefined1");
    }
    // client_nr is selected although no column shows it, because ClientList names it as the
    // KeyField. The condition on storniert leaves out client 1008, so seven of the eight fixture
    // rows are read.
    THLListSQL BuildSQL(const TqdHLListCore&) override {
        return THLListSQL{"select client_nr, clientname, clientid, keywords, userdefined1 from clients c where "
                          "c.storniert is null",
                          {}};
    }
    // Groups are found by their caption and made on first use: Anker and Alpen share "A", Berg and
    // Birkenhof "B", Mahler and Meyer "M", and Zander opens "Z", which makes four groups for seven
    // rows. An empty name gives an empty letter and so a group without a caption. The root itself
    // is never returned, so clients don't end up beside the groups.
    THLTreeNode* ParentOfRow(TqdHLListCore& l, THLDataSet& q) override {
        const std::string letter = q.FieldByName("clientname").AsString().substr(0, 1);
        THLTreeNode& root = l.ChangingNodes().Root(); // inside the read
        THLTreeNode* group = nullptr;
        for (auto& node : root.Children)
            if (node->Value(0) == letter) group = node.get();
        if (!group) {
            // One text for each declared column; only the first is filled, and it is the one the
            // search above compares.
            group = root.Add({letter, "", "", ""});
            group->FontStyle.Include(fsBold);
            group->Expanded = true;
        }
        return group;
    }
    void FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet&) override { node.ImageIndex = 0; }
};

// The order of the members matters, as they are destroyed from last to first: List goes before the
// Definition, Store and Connection it points to, and Dir removes the folder with the database file
// only after the connection is gone.
struct TListDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    TqdMemIniFile Store;
    TClientsDefinition Definition;
    TqdHLListCore List;
};

// The fixture: a clients table with eight clients, one of them deleted.
void FillDatabase(THLADConnection& c) {
    c.ExecuteDirect("create table clients (client_nr varchar(38) primary key, clientname varchar(100), clientid "
                    "integer, keywords varchar(80), userdefined1 varchar(80), storniert timestamp)");
    const struct {
        int Number;
        const char *Name, *Keywords, *Field;
        bool Deleted;
    } clients[] = {
        {1001, "Anker Hafenbau GmbH", "Hafen, Stahl", "Bremen", false},
        {1002, "Alpen Schreinerei", "Holz", "Rosenheim", false},
        {1003, "Berg & Söhne KG", "Bau", "Kassel", false},
        {1004, "Birkenhof Gärtnerei", "Garten", "Lüneburg", false},
        {1005, "Mahler Maschinen AG", "Maschinen", "Chemnitz", false},
        {1006, "Meyer Logistik", "Transport", "Hamburg", false},
        {1007, "Zander Elektro", "Elektro", "Leipzig", false},
        {1008, "Alt & Co. (aufgelöst)", "", "", true},
    };
    for (const auto& client : clients) {
        THLDBParams p;
        // The four digits fill up the last block of the key: 1003 becomes
        // {00000000-0000-0000-0000-000000001003}, 38 characters as in the column's definition.
        // ClientList passes this very key to Read, so the two have to stay in step.
        p.Add("n", Variant("{00000000-0000-0000-0000-00000000" + std::to_string(client.Number) + "}"));
        p.Add("name", Variant(std::string(client.Name)));
        p.Add("id", Variant(client.Number));
        p.Add("k", Variant(std::string(client.Keywords)));
        p.Add("f", Variant(std::string(client.Field)));
        std::int64_t rows = 0;
        // The insert names no columns, so its values must follow the order of the create table
        // statement. The last one, storniert, is null for a live client, which is what BuildSQL
        // asks for.
        HLDBExecuteParams(std::string("insert into clients values (:n, :name, :id, :k, :f, ") +
                              (client.Deleted ? ":now" : "null") + ")",
                          rows, &c, p);
    }
}

QWidget* ClientList() {
    static std::vector<std::unique_ptr<TListDemo>> demos; // the lists live as long as the gallery
    // Every call builds a demo of its own with its own folder and database. The vector holds
    // pointers, so a demo keeps its address when the vector grows; the list relies on that, since
    // it points to its neighbours in the same struct.
    demos.push_back(std::make_unique<TListDemo>());
    TListDemo& d = *demos.back();
    std::string file = QDir(d.Dir.path()).filePath("clients.sqlite").toStdString();
    d.Connection.SetCheckCreateRightsAfterConnect(false);
    d.Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
    d.Connection.Open();
    FillDatabase(d.Connection);

    TqdHLListCore& list = d.List;
    list.SetTreeGUID("{6B1C2E50-0F1D-4C55-9E0B-3C1D2A4B5C6D}");
    list.Store = &d.Store;
    // The section name contains the GUID given to SetTreeGUID above; a change of one needs the
    // same change in the other.
    d.Store.WriteString("TreeOptions_{6B1C2E50-0F1D-4C55-9E0B-3C1D2A4B5C6D}_1", "Configname", "Nach Ort [Kunden]");
    list.Connection = &d.Connection;
    list.Objectname = "Kunden";
    list.Toolbars.HasViews = true;
    list.Toolbars.MainCaptions = true;
    list.Options.Include(hlopShowFilterVisibility);
    // Both arguments are ignored: the facts are made up on the spot, with a user whose check
    // answers true for whatever string it is asked.
    list.Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
        THLVisibilityFacts facts;
        facts.User = THLDesktopUser(THLUserContext(), [](const std::string&) { return true; });
        return facts;
    };
    list.SetDefinition(&d.Definition);
    list.KeyField = "client_nr";
    const auto command = [](int id, const char* text, int image, const char* shortcut) {
        THLListCommand c;
        c.Id = id;
        c.Text = text;
        c.ImageIndex = image;
        c.Shortcut = shortcut;
        c.Places = hlcpMainToolbar | hlcpContextMenu;
        return c;
    };
    list.Commands = {command(1, "Neu", 4, "Ins"), command(2, "Bearbeiten", 7, "Return"),
                     command(3, "Löschen", 5, "Del"), HLCommandSeparator(), command(4, "Drucken", 14, "Ctrl+P")};
    // The tree is built over a list that already has its connection, store, definition and
    // commands, so new settings belong above this line. Read comes after Initialize and gets the
    // key of client 1003, "Berg & Söhne KG".
    auto* tree = new TqdHLCustomTree(list);
    tree->Initialize(0);
    tree->Read(std::string("{00000000-0000-0000-0000-000000001003}"));
    return tree;
}

std::vector<THLGalleryEntry> ListEntries() {
    return {{"list_clients", QSize(560, 330), ClientList}};
}

const THLGalleryPages pages(&ListEntries);

} // namespace

} // namespace hl
