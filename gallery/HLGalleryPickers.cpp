// The gallery page of the picker edits: a client picker with a chosen client, the user picker on the empty user,
// a workgroup picker with its placeholder, the plain search field and the workgroup and activity lists, over a small
// fixture database.
#include "gallery/HLGallery.h"
#include "gallery/HLGalleryCellEditors.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <QDir>
#include <QFormLayout>
#include <QTemporaryDir>

#include <memory>

namespace hl {

namespace {

// Supplies the gallery with two pages of widgets and a row of input dialogs, all built on demand
// through the table in PickerEntries. The picker page reads a SQLite database that DemoConnection
// creates on first use and keeps for later pages; the dialogs get their start values directly from
// the table. Each picker is given its connection or context first and its record or placeholder
// after that. The cell editors come from the shared list builder, which asks a factory for one
// editor link per column.
struct TPickerDemo {
    // Must stay above Connection: members are destroyed in reverse order, so the connection is
    // gone before the directory is removed.
    QTemporaryDir Dir;
    THLADConnection Connection;
};

// Fills the database once and returns the same connection from then on, so the widgets may keep
// its address. The file lies in a temporary directory of its own, apart from the databases of
// other gallery pages.
THLADConnection& DemoConnection() {
    static std::unique_ptr<TPickerDemo> demo; // lives as long as the gallery
    if (!demo) {
        demo = std::make_unique<TPickerDemo>();
        std::string file = QDir(demo->Dir.path()).filePath("pickers.sqlite").toStdString();
        demo->Connection.SetCheckCreateRightsAfterConnect(false);
        // The path and the setting above have to be known before Open.
        demo->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        demo->Connection.Open();
        demo->Connection.ExecuteDirect("create table clients (client_nr varchar(38), clientname varchar(80), "
                                       "clientid integer)");
        // The inserts list no columns, so the values must keep the order of the create statement
        // before them.
        demo->Connection.ExecuteDirect("insert into clients values ('{C2}', 'Zander Elektro GmbH', 1007)");
        demo->Connection.ExecuteDirect("create table workgroups (workgroup_nr varchar(38), groupname varchar(40), "
                                       "storniert timestamp)");
        demo->Connection.ExecuteDirect("insert into workgroups values ('{W1}', 'Montage', null), ('{W2}', "
                                       "'Vertrieb', null)");
        demo->Connection.ExecuteDirect("create table activities (activity_nr varchar(38), activityname "
                                       "varchar(40), shortcut varchar(8), active integer, storniert timestamp)");
        demo->Connection.ExecuteDirect("insert into activities values ('{A1}', 'Beratung', 'BE', 1, null), "
                                       "('{A2}', 'Montage', 'MO', 1, null)");
    }
    return demo->Connection;
}

// The page has no parent and belongs to the caller; the widgets are its children and are deleted
// with it.
QWidget* Pickers() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* client = new THLPickClient(page);
    client->Connection = &DemoConnection();
    client->Context = HLGalleryDesktopContext();
    client->Setclient_nr("{C2}");
    auto* user = new THLPickUser(page);
    user->Connection = &DemoConnection();
    user->Context = HLGalleryDesktopContext();
    // The fixture has no table of users, so no row of it stands behind this number.
    user->Setuser_nr("{11111111-1111-1111-1111-111111111111}");
    // Gets a context but no connection and no number: it is here to show its placeholder.
    auto* workgroup = new THLWorkgroupPicker(page);
    workgroup->Context = HLGalleryDesktopContext();
    workgroup->SetEmptyText("< Keine Arbeitsgruppe gewählt >");
    auto* search = new THLSearchEdit(page);
    search->SetEmptyText("Suchen");
    form->addRow("Kunde:", client);
    form->addRow("Mitarbeiter:", user);
    form->addRow("Arbeitsgruppe:", workgroup);
    form->addRow("Suche:", search);
    auto* workgroups = new THLWorkgroupPickerCombobox(page);
    workgroups->Core().Connection = &DemoConnection();
    workgroups->Core().Context = HLGalleryDesktopContext();
    // Opened explicitly, because no workgroup is chosen here; the activity list below is given a
    // number instead.
    workgroups->Open();
    form->addRow("Arbeitsgruppen:", workgroups);
    auto* activity = new THLActivityPickerCombobox(page);
    activity->Core().Connection = &DemoConnection();
    // '{A2}' is the activity "Montage" with the shortcut "MO".
    activity->SetActivity_Nr("{A2}");
    form->addRow("Tätigkeit:", activity);
    return page;
}

// A list with its cell editors open: the text with a button, the yes/no choice and the number.
QWidget* CellEditors() {
    // The shared builder opens editors in the first row, so "Montage Halle 2", "J" and "7,5"
    // appear in them, while the second row shows how plain cells look beside them. The links carry
    // no start value of their own. The single width applies to the first column.
    return HLGalleryCellEditorList({"Tätigkeit", "Abrechenbar", "Stunden"},
                                   {{"Montage Halle 2", "J", "7,5"}, {"Beratung", "N", "2"}},
                                   [](const QModelIndex& index) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
                                       switch (index.column()) {
                                       case 0:
                                           // The button needs a handler; an empty one lets it be
                                           // shown and pressed without opening anything.
                                           return std::make_unique<TqdHLButtonPropertyEditLink>([](QWidget*) {});
                                       case 1:
                                           return std::make_unique<TqdHLBooleanPropertyEditLink>();
                                       default:
                                           return std::make_unique<TqdHLNumberPropertyEditLink>(2);
                                       }
                                   },
                                   {170});
}

// Pairs each name and size with a builder that runs when the entry is made. All values are fixed,
// so the dialogs start with the same contents on each run.
std::vector<THLGalleryEntry> PickerEntries() {
    return {
        {"pickers", QSize(420, 210), Pickers},
        {"cell_editors", QSize(380, 110), CellEditors},
        {"input_text", QSize(320, 110),
         [] { return HLBuildInputText(nullptr, "Bezeichnung", "Bitte geben Sie eine Bezeichnung ein:", "Montage"); }},
        {"input_amount", QSize(260, 110),
         [] { return HLBuildInputAmount(nullptr, "Betrag", "Bitte geben Sie den Betrag ein:", 1234500, 1031); }},
        {"input_date_range", QSize(260, 150),
         [] {
             return HLBuildInputDateRange(nullptr, "Zeitraum", "Von:", "Bis:", EncodeDate(2026, 3, 2),
                                          EncodeDate(2026, 3, 6));
         }},
        {"input_time", QSize(270, 130),
         [] {
             return HLBuildInputTime(nullptr, "Uhrzeit", "Bitte geben Sie die Uhrzeit ein:", EncodeTime(9, 15, 0, 0),
                                     "Die Uhrzeit gilt für alle markierten Einträge.");
         }},
        {"input_date_time", QSize(270, 110),
         [] {
             // Date and time add up to one value: the date counts whole days and the time is a
             // fraction of a day, so 8:30 adds 510 / 1440, about 0.354.
             return HLBuildInputDateTime(nullptr, "Beginn",
                                         "Beginn:", EncodeDate(2026, 3, 2) + EncodeTime(8, 30, 0, 0));
         }},
        {"input_duration", QSize(300, 130),
         [] {
             THLInputDurationOptions options;
             // Only the link mode differs from the default options here.
             options.LinkMode = hlstmAddToTime;
             return HLBuildInputDuration(nullptr, "Dauer", "Geschätzte Dauer:", 150, options);
         }},
        {"input_memo", QSize(300, 220),
         [] {
             THLInputMemoOptions options;
             // The three lines are deliberately not in alphabetical order, so sorting has a
             // visible effect: "Aufbau" would move above "Montage".
             options.CanSort = true;
             return HLBuildInputMemo(nullptr, "Liste", "Einträge:", "Montage\nAufbau\nWartung", options);
         }},
        {"input_memo_textphrases", QSize(440, 220), [] {
             THLInputMemoOptions options;
             options.TextphrasesGroup = 3; // the phrases are read at the first completion only
             options.TextphrasesAutoCorrect = false;
             // Unlike the plain memo above, the one with text phrases is also given the desktop
             // context.
             options.Context = HLGalleryDesktopContext();
             return HLBuildInputMemo(nullptr, "Bemerkung", "Bemerkung:", "Montage vor Ort, Rückruf am Montag", options);
         }}};
}

} // namespace

// Hands PickerEntries over during static initialisation. Nothing else here refers to the function,
// so the object has to stay although no code reads it.
const THLGalleryPages pickerPages(&PickerEntries);

} // namespace hl
