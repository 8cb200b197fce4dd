// The gallery pages of the imports over the mail store: the e-mail import for tasks and for documents, the task
// import, the client import from the address book, the mail-folder picker, the progress windows of a listing and an
// import and the settings of the store's folders, over a copy of the store's fixture folders and a database with two
// projects.
#include "core/qdFuncsFiles.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "ui/dialogs/FormQDHLProgress.h"
#include "ui/exchange/FormClientsImportOutlook.h"
#include "ui/exchange/FormMailStoreSettings.h"
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"
#include "ui/exchange/FormToDoImportOutlook.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"
#include "ui/exchange/HLImportMailWidgets.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace hl {

namespace {

const std::string kProject = "{00000000-0000-4000-8000-000000000021}";

// The day after the newest fixture mail and task: the imports' first choice, "Dieser Monat", lists the inbox's mails
// and the store's tasks.
const TDateTime kMailDay = 46377 + 12.0 / 24; // 21.12.2026 12:00

// When the address book's cards were written into their folder, in the same month.
const TDateTime kCardsWritten = 46360 + 9.5 / 24; // 04.12.2026 09:30

struct TMailDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    THLUserContext User;
    std::unique_ptr<THLMailStore> Store;
    std::unique_ptr<THLTaskStore> Tasks;
    std::unique_ptr<THLMailImportContext> Ctx;
    bool Ok = false;
};

TMailDemo& Demo() {
    static TMailDemo* demo = [] {
        auto* d = new TMailDemo; // lives as long as the gallery
        const std::string root = d->Dir.path().toStdString();
        std::error_code e;
        std::filesystem::copy(HL_MAIL_FIXTURES, root + "/store", std::filesystem::copy_options::recursive, e);
        // a card's time is when it was written into the folder: the copy's cards were written on a fixed day
        for (const std::string& card : HLAddressBookFiles(root + "/store/contacts"))
            SetFileDateTime(card, kCardsWritten);
        std::string file = QDir(d->Dir.path()).filePath("mail.sqlite").toStdString();
        if (e || !CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        std::int64_t rows = 0;
        for (const auto& [nr, name, number] :
             {std::tuple{kProject, "Messestand", "0815"},
              std::tuple{std::string("{00000000-0000-4000-8000-000000000022}"), "Umbau Büro", "2024-07"}})
            HLDBExecuteParams("insert into projects (project_nr, parent_project_nr, projectname, projectnumber) values "
                              "(:nr, :nr, :name, :number)",
                              rows, &d->Connection,
                              THLDBParams::Texts({{"nr", nr}, {"name", name}, {"number", number}}));
        const std::string client = "{00000000-0000-4000-8000-000000000005}";
        HLDBExecuteParams("insert into clients (client_nr, clientname) values (:c, 'Berg Consulting')", rows,
                          &d->Connection, THLDBParams::Texts({{"c", client}}));
        HLDBExecuteParams("insert into contacts (contact_nr, client_nr, name, email1, active) values "
                          "('{00000000-0000-4000-8000-000000000051}', :c, 'Berg', 'anna@kunde.example', 1)",
                          rows, &d->Connection, THLDBParams::Texts({{"c", client}}));
        if (d->Connection.InTransaction()) d->Connection.Commit();
        d->User.UserNr = "{00000000-0000-4000-8000-000000000001}";
        d->Store = std::make_unique<THLMailStore>(THLMailStoreSettings{{root + "/store/mail"}, "", ""});
        d->Tasks = std::make_unique<THLTaskStore>(root + "/store/tasks");
        d->Ctx = std::make_unique<THLMailImportContext>(THLMailImportContext{d->Connection, d->User, nullptr});
        d->Ok = true;
        return d;
    }();
    return *demo;
}

QWidget* Missing() {
    std::fprintf(stderr, "hl_gallery: mail import: no database\n");
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

QWidget* EmailImport(THLOutlookImportType type, THLOutlookAssignMode mode) {
    TMailDemo& d = Demo();
    if (!d.Ok) return Missing();
    auto* form = new TfrmToDoImportOutlookEmails(*d.Ctx, *d.Store, type);
    form->SetProject(kProject);
    form->SetAssignMode(mode);
    form->SetFolder("Inbox", "1");
    return form;
}

QWidget* TaskImport() {
    TMailDemo& d = Demo();
    if (!d.Ok) return Missing();
    auto* form = new TfrmToDoImportOutlook(*d.Ctx, *d.Tasks);
    form->ReadTasks();
    return form;
}

// The address-book folder of the user's mail-store settings (the settings page shows it too); its cards are the
// fixture folder's copy.
const std::string kAddressBookFolder = "/home/anna/.local/share/kontakte";

QWidget* ClientImport() {
    TMailDemo& d = Demo();
    if (!d.Ok) return Missing();
    const std::string copy = d.Dir.path().toStdString() + "/store/contacts";
    auto* form = new TfrmClientsImportOutlook(
        *d.Ctx, kAddressBookFolder, nullptr,
        [copy](const std::string& folder, const std::string& text, TDateTime from, TDateTime till) {
            return HLListAddressBook(folder == kAddressBookFolder ? copy : folder, text, from, till);
        });
    form->ReadContacts();
    return form;
}

QWidget* FolderPicker() {
    TMailDemo& d = Demo();
    if (!d.Ok) return Missing();
    auto* form = new TFrmQDHLPickerOutlookFolder;
    form->Fill(*d.Store, "Inbox", "1");
    return form;
}

// Folders of a user's profile (the dialog shows them without looking at them), the same on every machine.
QWidget* StoreSettings() {
    auto* form = new TfrmMailStoreSettings;
    form->SetSettings({{"/home/anna/Mail", "/home/anna/Maildir"},
                       "/home/anna/.local/share/aufgaben",
                       "/home/anna/.local/share/kontakte"});
    return form;
}

// The progress window at one step; it lives in the gallery's keeping.
QWidget* ImportProgress(const std::string& text, int index, int count, const std::string& line1,
                        const std::string& line2) {
    static std::vector<std::unique_ptr<THLImportProgressWindow>> windows;
    HLInstallQtProgressWindows();
    windows.push_back(std::make_unique<THLImportProgressWindow>(nullptr, text, -1, 0));
    HLSetProgressWindowFactory(nullptr);
    windows.back()->Step(index, count, line1, line2);
    return static_cast<QWidget*>(windows.back()->Window().Form());
}

std::vector<THLGalleryEntry> MailImportEntries() {
    return {
        {"dialog_mailimport_tasks", QSize(780, 760), [] { return EmailImport(hlolitTodo, hlolamProject); }, kMailDay},
        {"dialog_mailimport_documents_client", QSize(780, 760),
         [] { return EmailImport(hlolitDocument, hlolamAutomaticClient); }, kMailDay},
        {"dialog_taskimport", QSize(760, 520), TaskImport, kMailDay},
        {"dialog_clientimport_addressbook", QSize(920, 460), ClientImport, kMailDay},
        {"picker_mailfolder", QSize(360, 420), FolderPicker},
        {"dialog_mailstore_settings", QSize(560, 460), StoreSettings},
        {"progress_mailimport_listing", QSize(450, 170),
         [] { return ImportProgress("Lese E-Mails ...", 3, 8, std::string(), "E-Mails geprüft 3/8"); }},
        {"progress_mailimport_import", QSize(450, 170),
         [] { return ImportProgress("E-Mail-Import", 2, 5, "Betreff: [0815] Projektbesprechung", "Nachricht 2 / 5"); }},
    };
}

const THLGalleryPages pages(&MailImportEntries);

} // namespace

} // namespace hl
