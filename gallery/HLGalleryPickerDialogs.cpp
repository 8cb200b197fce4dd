// The gallery page of the selection dialogs: workgroup, contact, invoice, user, client and task, each over a few rows
// of the gallery's database and the held record selected.
#include "gallery/HLGallery.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "ui/lists/widgets/FormUserSelectionNetwork.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <QFormLayout>
#include <QTreeWidget>

#include <memory>

namespace hl {

namespace {

// The rows of the dialogs, in the gallery's own database.
void FillRows(THLADConnection& c) {
    // The order of the statements follows the references: clients come before their contacts,
    // invoices and project, and the project and the category before the tasks. The project names
    // itself as its parent. PickerDialogEntries repeats some of these keys, so a changed key has
    // to be changed there as well.
    for (const char* sql : {
             "insert into workgroups (workgroup_nr, groupname, shortcut, description) values ('{W1}', 'Montage', "
             "'MO', 'Aufbau und Inbetriebnahme'), ('{W2}', 'Vertrieb', 'VT', 'Angebote und Kundenbesuche'), ('{W3}', "
             "'Verwaltung', 'VW', null)",
             "insert into clients (client_nr, clientname, clientid, securitylevel, active) values ('{C1}', 'Anker "
             "Hafenbau GmbH', 1001, 0, 1), ('{C2}', 'Berg & Söhne KG', 1003, 0, 1), ('{C3}', 'Mahler Maschinen AG', "
             "1005, 0, 1), ('{C4}', 'Zander Elektro', 1007, 0, 1)",
             "insert into contacts (contact_nr, client_nr, firstname, name, email1, active) values ('{K1}', '{C1}', "
             "'Anna', 'Berger', 'a.berger@anker.example', 1), ('{K2}', '{C1}', 'Otto', 'Lang', "
             "'o.lang@anker.example', 1), ('{K3}', '{C3}', 'Gerd', 'Mahler', null, 1)",
             "insert into invoices (invoice_nr, invoicedate, invoicenumber, invoicename, client_nr, date_printed, "
             "date_due, total, istemplate) values ('{I1}', '2026-03-02', '1024', 'Montage Halle 2', '{C1}', "
             "'2026-03-02', '2026-03-16', 4820.5, 0), ('{I2}', '2026-03-05', '1025', 'Wartung März', '{C3}', null, "
             "'2026-03-19', 690, 0)",
             "insert into users (user_nr, persnr, nickname, firstname, lastname, email, active) values ('{U1}', 12, "
             "'aberger', 'Anna', 'Berger', 'anna@firma.example', 1), ('{U2}', 40, 'bkaiser', 'Bernd', 'Kaiser', null, "
             "1), ('{U3}', 41, 'cengel', 'Carla', 'Engel', null, 1)",
             "insert into projects (project_nr, projectnumber, projectname, client_nr, parent_project_nr) values "
             "('{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', 'P-17', 'Halle 2', '{C1}', "
             "'{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}')",
             "insert into todocategory (todocategory_nr, categoryname, active) values ('{T1}', 'Montage', 1)",
             "insert into todo (todo_nr, todonumber, priority, text, project_nr, todocategory_nr, istemplate) values "
             "('{D1}', 5, 3, 'Kabel verlegen', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', '{T1}', 0), ('{D2}', 6, 2, "
             "'Schaltschrank prüfen', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', null, 0), ('{D3}', 9, 3, 'Abnahme "
             "vorbereiten', '{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}', null, 0)",
         })
        c.ExecuteDirect(sql);
}

// Only the address of FillRows is handed over during static initialization; the connection arrives
// later as its argument.
const THLGalleryProgramRows rows(&FillRows);

// Put together anew for each dialog, when its entry is built, so the gallery's connection and
// context are not asked for during static initialization.
THLPickerDialogEnvironment Environment() {
    THLPickerDialogEnvironment environment;
    environment.Connection = &HLGalleryProgramConnection();
    environment.ProgramFileName = "horalog";
    environment.Context = HLGalleryDesktopContext();
    return environment;
}

// The held key is set first, then prepare runs on the concrete form type, so it can reach members
// that only that dialog has. Without a second argument the function is empty, tests false and is
// skipped.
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
    // Takes the common base class, so one helper serves all five kinds of edit, and returns the
    // edit so that a call can be chained to it, as the last line does with its typed text.
    const auto add = [form](const char* label, THLCustomQuickEntry* edit) {
        edit->setReadOnly(false);
        edit->setEnabled(true);
        // The button is enabled by a call of its own, next to the one for the edit.
        edit->Button()->setEnabled(true);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    // The page is given as parent, so the edits are deleted together with it.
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
    // Static because the form gets the address and outlives this function. The list is assigned
    // rather than appended to, so a second call doesn't double the accounts.
    static THLFakeUserAccounts accounts;
    accounts.FAccounts = {{"aberger", "Anna Berger"},
                          {"bkaiser", "Bernd Kaiser"},
                          {"cengel", "Carla Engel"},
                          {"dmahler", "Dieter Mahler"},
                          {"scanner", ""}};
    auto* form = new TfrmUserSelectionNetwork(nullptr, true, &accounts);
    // The rows have to be listed before they can be ticked: topLevelItem returns null for an index
    // that isn't there, so the ticks below need at least three rows. In the order of the accounts,
    // 0 and 2 are aberger and cengel.
    form->List();
    form->lvUsers->topLevelItem(0)->setCheckState(0, Qt::Checked);
    form->lvUsers->topLevelItem(2)->setCheckState(0, Qt::Checked);
    return form;
}

std::vector<THLGalleryEntry> PickerDialogEntries() {
    // Shared by the dialogs except the one for contacts, which is 44 pixels higher.
    const QSize size(582, 456);
    return {{"quick_entries", QSize(380, 170), QuickEntries},
            {"network_users", QSize(396, 400), NetworkUsers},
            {"picker_dialog_workgroup", size, [] { return Dialog<TFrmQDHLPickerWorkgroup>("{W2}"); }},
            {"picker_dialog_contact", QSize(582, 500),
             [] {
                 // The held contact {K1} belongs to client {C1}, so it fits the filter set here.
                 // Of the three contacts in FillRows, {K1} and {K2} have this client and {K3} has
                 // another; a held key from a different client would contradict the filter.
                 return Dialog<TFrmQDHLPickerContact>("{K1}", [](TFrmQDHLPickerContact& form) {
                     form.myclient_nr = "{C1}";
                     form.FilterByClient = true;
                 });
             }},
            {"picker_dialog_invoice", size, [] { return Dialog<TFrmQDHLPickerInvoice>("{I1}"); }},
            {"picker_dialog_user", size, [] { return Dialog<TFrmQDHLPickerUser>("{U2}"); }},
            {"picker_dialog_client", size, [] { return Dialog<TFrmQDHLPickerClient>("{C3}"); }},
            {"picker_dialog_todo", size, [] {
                 // All three tasks in FillRows belong to this project, the held {D1} among them.
                 return Dialog<TFrmQDHLPickerTodo>("{D1}", [](TFrmQDHLPickerTodo& form) {
                     form.myproject_nr = "{5E0B7A1C-3D2F-4A6B-9C8D-1E2F3A4B5C6D}";
                 });
             }}};
}

} // namespace

// Stands outside the unnamed namespace, but static keeps the name local to this file; other
// gallery files have a pages object too.
static const THLGalleryPages pages(&PickerDialogEntries);

} // namespace hl
