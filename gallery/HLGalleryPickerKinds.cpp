// The gallery page of the picker kinds: contact, invoice, project, catalogue item, task and task template with
// chosen records, one with its placeholder, and the date edit, over a small fixture database.
#include "gallery/HLGallery.h"
#include "gallery/HLGalleryCellEditors.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

// Feeds the gallery with pages built on demand: KindEntries pairs a name and a size with a
// builder, and pickerKindPages hands that function over at start-up. The builders take their rows
// from one SQLite database, which KindsConnection creates on first use and then shares by
// reference. The ids in its insert statements are the ones the builders choose later, so rows and
// builders change together. Price lists also need the module switched on in the gallery's program
// database while they are built, which a scope guard does. HLGalleryCellEditorList at the end is
// shared with other gallery pages.
struct TKindsDemo {
    // Declared before Connection so that it is destroyed after it: the connection goes first, then
    // the directory with the database file is removed.
    QTemporaryDir Dir;
    THLADConnection Connection;
};

// These ids stand both in the inserted rows and in the pickers' setters; sharing the constants
// keeps the two from drifting apart.
constexpr const char* kProject = "{B0000000-0000-0000-0000-000000000002}";
constexpr const char* kContact = "{C0000000-0000-0000-0000-000000000001}";
constexpr const char* kTodo = "{D0000000-0000-0000-0000-000000000001}";
constexpr const char* kTemplate = "{D0000000-0000-0000-0000-000000000002}";

// Creates and fills the database on the first call; later calls return the same connection.
// Callers keep its address in their widgets, which holds because the static object outlives each
// page.
THLADConnection& KindsConnection() {
    static std::unique_ptr<TKindsDemo> demo; // lives as long as the gallery
    if (!demo) {
        demo = std::make_unique<TKindsDemo>();
        std::string file = QDir(demo->Dir.path()).filePath("pickerkinds.sqlite").toStdString();
        // The settings and the parameters have to be in place before Open, which works from them.
        demo->Connection.SetCheckCreateRightsAfterConnect(false);
        demo->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        demo->Connection.Open();
        // The statements run in list order, so each table is created before its rows. The inserts
        // name no columns: their values follow the order of the create statement, and a new column
        // needs a value in each matching insert. '{C2}' ties the contact and both projects to the
        // client, and the second project has '{P1}' as its parent. Where a constant is spliced in,
        // the std::string wrapper is needed, since two plain character pointers cannot be added.
        for (const std::string& sql : std::vector<std::string>{
                 "create table clients (client_nr varchar(38), clientname varchar(80), clientid integer)",
                 "insert into clients values ('{C2}', 'Zander Elektro GmbH', 1007)",
                 "create table contacts (contact_nr varchar(38), client_nr varchar(38), firstname varchar(40), name "
                 "varchar(40), title varchar(20), salutation integer, contacttype integer, description varchar(40), "
                 "comment varchar(40), address1 varchar(40), postcode varchar(10), city varchar(40), email1 "
                 "varchar(40), email2 varchar(40), phone1 varchar(20), phone2 varchar(20), mobile varchar(20), "
                 "address2 "
                 "varchar(40), country varchar(40), active integer, storniert timestamp)",
                 std::string("insert into contacts values ('") + kContact +
                     "', '{C2}', 'Petra', 'Zander', null, 3, 0, null, null, 'Werkstr. 4', '28195', 'Bremen', "
                     "'p.zander@example.org', null, '0421 55501', null, null, null, null, 1, null)",
                 "create table projects (project_nr varchar(38), parent_project_nr varchar(38), client_nr "
                 "varchar(38), projectname varchar(40), projectnumber varchar(20), storniert timestamp)",
                 std::string("insert into projects values ('{P1}', '{P1}', '{C2}', 'Neubau Halle 3', 'P-1042', "
                             "null), ('") +
                     kProject + "', '{P1}', '{C2}', 'Elektroinstallation', '', null)",
                 "create table invoices (invoice_nr varchar(38), invoicename varchar(60), invoicedate timestamp, "
                 "invoicenumber varchar(20))",
                 "insert into invoices values ('{I1}', 'Abschlag Elektrik', '2026-03-02 00:00:00', 'RE-2026-118')",
                 "create table catalogitems (catalogitem_nr varchar(38), itemname varchar(60), itemnumber integer)",
                 "insert into catalogitems values ('{K1}', 'Wartung Schaltschrank', 204)",
                 "create table todo (todo_nr varchar(38), text varchar(80), todonumber integer)",
                 std::string("insert into todo values ('") + kTodo + "', 'Kabeltrassen montieren', 17), ('" +
                     kTemplate + "', 'Abnahmeprotokoll erstellen', 0)",
                 "create table pricegroups (pricegroup_nr varchar(38), pricegroupname varchar(40), pricegroupid "
                 "integer, active integer, storniert timestamp)",
                 "insert into pricegroups values ('{G1}', 'Geselle', 1, 1, null), ('{G2}', 'Meister', 2, 1, null)",
                 "create table pricetables (pricetable_nr varchar(38), pricetable_id_nr varchar(38), pricetablename "
                 "varchar(40), date_valid_from timestamp, date_valid_to timestamp, discountpercentage float, "
                 "currency_lcid integer, active integer, storniert timestamp)",
                 "insert into pricetables values ('{T1}', '{T1}', 'Handwerk 2026', '2026-01-01 00:00:00', "
                 "'2026-12-31 00:00:00', 0, 1031, 1, null)",
             })
            demo->Connection.ExecuteDirect(sql);
    }
    return demo->Connection;
}

// Works for a picker type that has a constructor taking the parent and public Connection and
// Context members. Both are set here, before the caller chooses a record. The page owns the picker
// as its Qt parent.
template <class TPicker> TPicker* NewPicker(QWidget* page) {
    auto* picker = new TPicker(page);
    picker->Connection = &KindsConnection();
    picker->Context = HLGalleryDesktopContext();
    return picker;
}

// Returns a page without a parent, so the caller owns it, and deleting it deletes the pickers too.
QWidget* PickerKinds() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* contact = NewPicker<THLPickContact>(page);
    // Added with |= so that the display options already set stay on, and before the contact is
    // chosen.
    contact->DisplayOptions |= THLPickContact::doctShowClientname;
    contact->Setcontact_nr(kContact);
    auto* invoice = NewPicker<THLPickInvoice>(page);
    invoice->Setinvoice_nr("{I1}");
    auto* project = NewPicker<THLPickProject>(page);
    project->Setproject_nr(kProject);
    auto* item = NewPicker<THLPickCatalogItem>(page);
    item->SetCatalogitem_nr("{K1}");
    auto* todo = NewPicker<THLPickTodo>(page);
    todo->Settodo_nr(kTodo);
    auto* todoTemplate = NewPicker<THLPickTodoTemplate>(page);
    // No task number is set on this picker, so it has only the placeholder to show.
    todoTemplate->SetEmptyText("< keine Aufgabe gewählt >");
    // The date edit reads no records, so it is built directly, without connection or context.
    auto* date = new THLPickDate(page);
    date->ColorizeWhenSet = true;
    date->SetDate(EncodeDate(2026, 3, 2));
    form->addRow("Kontakt:", contact);
    form->addRow("Rechnung:", invoice);
    form->addRow("Projekt:", project);
    form->addRow("Leistungsvorlage:", item);
    form->addRow("Aufgabe:", todo);
    form->addRow("Aufgabenvorlage:", todoTemplate);
    form->addRow("Datum:", date);
    return page;
}

// The price-table module on while a control is built: written into the gallery's database as the settings dialog
// writes it, and read by the program as a changed system row; the administrator's context then carries the module.
struct TPriceTablesAllowed {
    // The module is on exactly as long as the guard lives. The destructor writes false rather than
    // an earlier value, so guards must not be nested: the end of the inner one would switch the
    // module off for the outer one.
    TPriceTablesAllowed() { Module(true); }
    ~TPriceTablesAllowed() { Module(false); }
    // Copying is ruled out because the destructor of a copy would switch the module off while the
    // first guard still needs it.
    TPriceTablesAllowed(const TPriceTablesAllowed&) = delete;
    TPriceTablesAllowed& operator=(const TPriceTablesAllowed&) = delete;
    // Reads the whole configuration, changes the one flag and writes everything back, so the other
    // settings keep their values. If reading fails, nothing is written.
    static void Module(bool active) {
        THLADConnection& database = HLGalleryProgramConnection();
        // Despite its name this is the configuration record, not a window.
        TSysConfiguration dialog;
        if (!dialog.ReadConfig(true, &database)) return;
        dialog.ModuleActivePricetables = active;
        // The program takes the database up again only after a successful write; without this step
        // the changed row would not reach the context.
        if (dialog.WriteConfig(true, &database)) HLGalleryUseProgramDatabase();
    }
};

// The contact, price-group and price-table lists; the price lists read while price tables are allowed.
QWidget* PickerCombos() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* contacts = new THLContactPickerCombobox(page);
    contacts->Core().Connection = &KindsConnection();
    // The client comes before the contact; the contact chosen next belongs to this client in the
    // fixture.
    contacts->SetClient_Nr("{C2}");
    contacts->SetContact_Nr(kContact);
    form->addRow("Ansprechpartner:", contacts);

    // Needs a name: an unnamed temporary would end with this statement. It lives until the
    // function returns, so both price combos are built, and the context is fetched, with the
    // module on.
    const TPriceTablesAllowed allowed;
    auto* groups = new THLPricegroupPickerCombobox(page);
    groups->Core().Connection = &KindsConnection();
    groups->Core().Context = HLGalleryDesktopContext();
    groups->SetPricegroup_Nr("{G2}");
    form->addRow("Preisgruppe:", groups);
    auto* tables = new THLPricetablePickerCombobox(page);
    tables->Core().Connection = &KindsConnection();
    tables->Core().Context = HLGalleryDesktopContext();
    // 2 March 2026 lies within the validity of '{T1}', 1 January to 31 December 2026. Move one and
    // the other has to follow.
    tables->SetItemdate(EncodeDate(2026, 3, 2));
    // This is the value of pricetable_id_nr, a column separate from pricetable_nr; the fixture's
    // one row has '{T1}' in both.
    tables->SetPricetable_id_Nr("{T1}");
    form->addRow("Preisliste:", tables);
    return page;
}

// The user parameters of the history lists.
void UseHistoryParams() {
    // Has to run before a dialog with a history is built. The section names must match what the
    // entries pass on: "MRU_Gallery" as it is, and "Taskstate" with 6 for "Taskstate_6".
    TqdMemIniFile& params = HLGalleryUseUserParams();
    params.WriteSectionValuesListUserParam("MRU_Gallery", {"Schulung", "Urlaub"}, 10);
    params.WriteSectionValuesListUserParam("Taskstate_6", {"Abnahme erfolgt"}, 10);
}

QWidget* InputPricegroupPage() {
    // Taken before the context is copied, so that the copy is made while the module is on.
    const TPriceTablesAllowed allowed;
    // the fixture's price groups instead of the gallery's database
    auto context = std::make_shared<THLDesktopContext>(*HLGalleryDesktopContext());
    // Only the copy gets the other main connection; the gallery's shared context keeps its own.
    context->Connections.Main = &KindsConnection();
    return HLBuildInputPricegroup(nullptr, context, "Preisgruppe", "Bitte wählen Sie die Preisgruppe:", "{G1}");
}

// A list with its time, duration and SQL-combo cell editors open.
QWidget* MoreCellEditors() {
    // Editors open in the first row only, so the factory's fixed start values repeat that row:
    // 8:00, 150 minutes for "2:30" (2 * 60 + 30) and '{G2}' for "Meister". The second row stays
    // plain text.
    return HLGalleryCellEditorList(
        {"Beginn", "Dauer", "Preisgruppe"}, {{"08:00", "2:30", "Meister"}, {"13:15", "1:00", "Geselle"}},
        [](const QModelIndex& index) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
            switch (index.column()) {
            case 0:
                return std::make_unique<TqdHLTimePropertyEditLink>(EncodeTime(8, 0, 0, 0));
            case 1:
                return std::make_unique<TqdHLDurationPropertyEditLink>(150);
            default: {
                auto link = std::make_unique<TqdHLSQLComboboxPropertyEditLink>(
                    "select pricegroup_nr, pricegroupname from pricegroups order by pricegroupname", "{G2}",
                    "pricegroupname", "pricegroup_nr");
                // Set before the link is handed over, as its query reads the pricegroups table of
                // the fixture.
                link->Connection = &KindsConnection();
                return link;
            }
            }
        },
        {90, 110});
}

// The builders are only named here; a page and its database come into being when its entry is
// made.
std::vector<THLGalleryEntry> KindEntries() {
    return {{"picker_kinds", QSize(520, 250), PickerKinds},
            {"picker_combos", QSize(420, 120), PickerCombos},
            {"cell_editors_more", QSize(380, 110), MoreCellEditors},
            {"input_times", QSize(250, 150),
             [] {
                 return HLBuildInputTimes(nullptr, "Zeitraum", "Von:", "Bis:", EncodeTime(8, 0, 0, 0),
                                          EncodeTime(16, 30, 0, 0));
             }},
            {"input_mru_text", QSize(350, 110),
             [] {
                 // The history is written first, so that the dialog built next finds it;
                 // "Schulung" is one of its entries.
                 UseHistoryParams();
                 return HLBuildInputMRUText(nullptr, "Grund", "Bitte geben Sie den Grund ein:", "MRU_Gallery",
                                            "Schulung");
             }},
            {"input_pricegroup", QSize(260, 110), InputPricegroupPage},
            {"input_task_state", QSize(280, 200), [] {
                 UseHistoryParams();
                 return HLBuildInputTaskState(nullptr, "Status ändern", {"Erledigt am:", "Neuer Status:", "Bemerkung:"},
                                              "Taskstate", 6, "Abnahme erfolgt", EncodeDate(2026, 3, 2));
             }}};
}

} // namespace

// Builds a flat text list and opens the editors of its first row. The caller owns the view; model
// and delegate are its children and go with it. At least one row is expected, since the editors
// are opened on row 0.
QTreeView* HLGalleryCellEditorList(const QStringList& headers, const std::vector<QStringList>& rows,
                                   TqdHLEditLinkDelegate::TLinkFactory factory, const std::vector<int>& widths) {
    auto* view = new QTreeView;
    auto* model = new QStandardItemModel(0, static_cast<int>(headers.size()), view);
    model->setHorizontalHeaderLabels(headers);
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row) items.append(new QStandardItem(text));
        // The model takes over the items with the row.
        model->appendRow(items);
    }
    view->setModel(model);
    view->setRootIsDecorated(false);
    // The view does not own its delegate, hence the parent. It must be set before the editors are
    // opened, because the delegate creates them.
    view->setItemDelegate(new TqdHLEditLinkDelegate(std::move(factory), view));
    // The list may be shorter than the columns: {90, 110} sizes the first two of three and leaves
    // the last as it is. The header has these sections only once the model is set.
    for (std::size_t column = 0; column < widths.size(); ++column)
        view->header()->resizeSection(static_cast<int>(column), widths[column]);
    for (int column = 0; column < model->columnCount(); ++column) view->openPersistentEditor(model->index(0, column));
    return view;
}

// Its constructor receives KindEntries during static initialisation; nothing else here refers to
// that function, so without this object the entries would be unreachable.
const THLGalleryPages pickerKindPages(&KindEntries);

} // namespace hl
