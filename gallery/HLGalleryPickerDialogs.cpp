// The gallery page of the selection dialogs: workgroup, contact, invoice, user, client and task, each over a small
// fixture database with a few rows and the held record selected.
#include "gallery/HLGallery.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "ui/lists/widgets/FormUserSelectionNetwork.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <QFormLayout>
#include <QTreeWidget>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace hl {

namespace {

struct TPickerDialogDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
};

THLADConnection& DemoConnection() {
    static std::unique_ptr<TPickerDialogDemo> demo; // lives as long as the gallery
    if (demo) return demo->Connection;
    demo = std::make_unique<TPickerDialogDemo>();
    THLADConnection& c = demo->Connection;
    c.SetCheckCreateRightsAfterConnect(false);
    std::string file = QDir(demo->Dir.path()).filePath("dialogs.sqlite").toStdString();
    c.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
    c.Open();
    for (const char* sql : {
             "create table workgroups (workgroup_nr varchar(38), groupname varchar(40), shortcut varchar(10), "
             "description varchar(80), storniert timestamp)",
             "insert into workgroups values ('{W1}', 'Montage', 'MO', 'Aufbau und Inbetriebnahme', null), ('{W2}', "
             "'Vertrieb', 'VT', 'Angebote und Kundenbesuche', null), ('{W3}', 'Verwaltung', 'VW', null, null)",
             "create table clients (client_nr varchar(38), clientname varchar(80), clientid integer, clientreference "
             "varchar(20), securitylevel integer, active integer, storniert timestamp)",
             "insert into clients values ('{C1}', 'Anker Hafenbau GmbH', 1001, null, 0, 1, null), ('{C2}', 'Berg & "
             "Söhne KG', 1003, null, 0, 1, null), ('{C3}', 'Mahler Maschinen AG', 1005, null, 0, 1, null), ('{C4}', "
             "'Zander Elektro', 1007, null, 0, 1, null)",
             "create table clientcategory (clientcategory_nr varchar(38), categoryname varchar(80), active integer, "
             "storniert timestamp)",
             "create table contacts (contact_nr varchar(38), client_nr varchar(38), firstname varchar(40), name "
             "varchar(40), email1 varchar(80), active integer, storniert timestamp)",
             "insert into contacts values ('{K1}', '{C1}', 'Anna', 'Berger', 'a.berger@anker.example', 1, null), "
             "('{K2}', '{C1}', 'Otto', 'Lang', 'o.lang@anker.example', 1, null), ('{K3}', '{C3}', 'Gerd', 'Mahler', "
             "null, 1, null)",
             "create table invoices (invoice_nr varchar(38), invoicedate timestamp, invoicenumber varchar(20), "
             "invoicename varchar(80), client_nr varchar(38), date_printed timestamp, date_due timestamp, date_payed "
             "timestamp, total float, istemplate integer, storniert timestamp)",
             "insert into invoices values ('{I1}', '2026-03-02', '1024', 'Montage Halle 2', '{C1}', '2026-03-02', "
             "'2026-03-16', null, 4820.5, 0, null), ('{I2}', '2026-03-05', '1025', 'Wartung März', '{C3}', null, "
             "'2026-03-19', null, 690, 0, null)",
             "create table users (user_nr varchar(38), persnr integer, nickname varchar(20), firstname varchar(40), "
             "lastname varchar(40), email varchar(80), storniert timestamp)",
             "insert into users values ('{U1}', 12, 'aberger', 'Anna', 'Berger', 'anna@firma.example', null), ('{U2}', "
             "40, 'bkaiser', 'Bernd', 'Kaiser', null, null), ('{U3}', 41, 'cengel', 'Carla', 'Engel', null, null)",
             "create table projects (project_nr varchar(38), projectnumber varchar(20), projectname varchar(80), "
             "client_nr "
             "varchar(38), parent_project_nr varchar(38), storniert timestamp)",
             "insert into projects values ('{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', 'P-17', 'Halle 2', '{C1}', "
             "'{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', null)",
             "create table todocategory (todocategory_nr varchar(38), categoryname varchar(80), active integer, "
             "storniert timestamp)",
             "insert into todocategory values ('{T1}', 'Montage', 1, null)",
             "create table todo (todo_nr varchar(38), todonumber integer, priority integer, text varchar(200), "
             "project_nr varchar(38), todocategory_nr varchar(38), donedate timestamp, istemplate integer, storniert "
             "timestamp)",
             "insert into todo values ('{D1}', 5, 3, 'Kabel verlegen', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', "
             "'{T1}', null, 0, null), ('{D2}', 6, 2, "
             "'Schaltschrank prüfen', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', null, null, 0, null), ('{D3}', 9, 3, "
             "'Abnahme vorbereiten', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', "
             "null, null, 0, null)",
         })
        c.ExecuteDirect(sql);
    return c;
}

// The gallery's context with system settings of client management (the client filter of the contact dialog needs
// it).
THLPickerDialogEnvironment Environment() {
    static TSysConfiguration settings;
    settings.ModuleActiveClients = true;
    THLDesktopContext context = *HLGalleryDesktopContext();
    context.Settings.System = &settings;
    THLPickerDialogEnvironment environment;
    environment.Connection = &DemoConnection();
    environment.ProgramFileName = "horalog";
    environment.Context = std::make_shared<const THLDesktopContext>(std::move(context));
    return environment;
}

template <class TForm> QWidget* Dialog(const std::string& held, const std::function<void(TForm&)>& prepare = {}) {
    auto* form = new TForm(nullptr, Environment());

    form->SetHeld(held);
    if (prepare) prepare(*form);
    return form;
}

// The five quick-entry edits in their placeholder state (shown enabled, as for a user with the rights) and one with
// a typed line.
QWidget* QuickEntries() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const auto add = [form](const char* label, THLCustomQuickEntry* edit) {
        edit->setReadOnly(false);
        edit->setEnabled(true);
        edit->Button()->setEnabled(true);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    add("Aufgabe:", new THLQuickTaskEntry(HLGalleryDesktopContext(), page));
    add("Projekt:", new THLQuickProjectEntry(HLGalleryDesktopContext(), page));
    add("Leistung:", new THLQuickProjectItemEntry(HLGalleryDesktopContext(), page));
    add("Historie:", new THLQuickHistoryEntry(HLGalleryDesktopContext(), page));
    add("Notiz:", new THLQuickNoteEntry(HLGalleryDesktopContext(), page))
        ->SetSearchtext("Rückruf erbeten morgen um 10:00");
    return page;
}

// The network user selection in its multiple mode over a fixed account list, two accounts ticked.
QWidget* NetworkUsers() {
    static THLFakeUserAccounts accounts;
    accounts.FAccounts = {{"aberger", "Anna Berger"},
                          {"bkaiser", "Bernd Kaiser"},
                          {"cengel", "Carla Engel"},
                          {"dmahler", "Dieter Mahler"},
                          {"scanner", ""}};
    auto* form = new TfrmUserSelectionNetwork(nullptr, true, &accounts);
    form->List();
    form->lvUsers->topLevelItem(0)->setCheckState(0, Qt::Checked);
    form->lvUsers->topLevelItem(2)->setCheckState(0, Qt::Checked);
    return form;
}

std::vector<THLGalleryEntry> PickerDialogEntries() {
    const QSize size(582, 456);
    return {{"quick_entries", QSize(380, 170), QuickEntries},
            {"network_users", QSize(396, 400), NetworkUsers},
            {"picker_dialog_workgroup", size, [] { return Dialog<TFrmQDHLPickerWorkgroup>("{W2}"); }},
            {"picker_dialog_contact", QSize(582, 500),
             [] {
                 return Dialog<TFrmQDHLPickerContact>("{K1}", [](TFrmQDHLPickerContact& form) {
                     form.myclient_nr = "{C1}";
                     form.FilterByClient = true;
                 });
             }},
            {"picker_dialog_invoice", size, [] { return Dialog<TFrmQDHLPickerInvoice>("{I1}"); }},
            {"picker_dialog_user", size, [] { return Dialog<TFrmQDHLPickerUser>("{U2}"); }},
            {"picker_dialog_client", size, [] { return Dialog<TFrmQDHLPickerClient>("{C3}"); }},
            {"picker_dialog_todo", size, [] {
                 return Dialog<TFrmQDHLPickerTodo>("{D1}", [](TFrmQDHLPickerTodo& form) {
                     form.myproject_nr = "{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}";
                 });
             }}};
}

} // namespace

static const THLGalleryPages pages(&PickerDialogEntries);

} // namespace hl
