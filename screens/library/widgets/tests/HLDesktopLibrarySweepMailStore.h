#pragma once
// The mail store of a sweep (HLDesktopLibrarySweep.h): a folder of the test's with a copy of the store's fixtures, set
// in the user's settings, that every sweep fixture whose windows import from the store lays out.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailDialogs.h"
#include "platform/HLRegistryStore.h"
#include "platform/mail/HLMailStore.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/exchange/FormClientsImportOutlook.h"
#include "ui/exchange/FormMailStoreSettings.h"
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"
#include "ui/exchange/FormToDoImportOutlook.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"

#include <filesystem>

namespace hl::test::library {

// The per-user store of the test's, which counts the values written to it.
class TCountingRegistryStore : public THLFakeRegistryStore {
public:
    std::size_t Writes = 0;
    bool WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                    const THLRegistryValue& value) override {
        ++Writes;
        return THLFakeRegistryStore::WriteValue(root, keyPath, name, value);
    }
};

// The mail store in the folder given: its mail, task and address-book folders in the user's settings, every listing
// over the whole time (the fixtures' items are of a month of their own), the user's parameters a store of the test's
// for Anna; a contact of the client wrote one of the inbox's mails. Installed for the lifetime of the object.
class TSweepMailStore {
public:
    TSweepMailStore(const std::string& folder, THLADConnection& connection) {
        std::error_code e;
        std::filesystem::copy(HL_MAIL_FIXTURES, folder, std::filesystem::copy_options::recursive, e);
        EXPECT_FALSE(e) << e.message();
        HLWriteMailStoreSettings(fSettings, kHLMailStoreSettingsKey,
                                 {{folder + "/mail"}, folder + "/tasks", folder + "/contacts"});
        for (const std::string& section :
             {HLEmailImportSection(hlolitTodo), HLEmailImportSection(hlolitDocument), std::string(kHLTaskImportSection),
              std::string(kHLClientsImportOutlookSection)})
            HLWriteUserParam(section, "cbFilterDateRange", Variant(static_cast<int>(hlfdDateAll)));
        std::int64_t rows = 0;
        EXPECT_TRUE(HLDBExecuteParams("insert into contacts (contact_nr, client_nr, firstname, name, email1, active) "
                                      "values (:nr, :client, 'Anna', 'Berg', 'anna@kunde.example', 1)",
                                      rows, &connection, THLDBParams::Texts({{"nr", Id(7)}, {"client", Id(5)}})));
        if (connection.InTransaction()) connection.Commit();
    }
    TSweepMailStore(const TSweepMailStore&) = delete;
    TSweepMailStore& operator=(const TSweepMailStore&) = delete;

    // The values written to the user's settings store.
    std::size_t Writes() const { return fSettings.Writes; }

private:
    TInstalledUserParams fParams{Id(1)};
    TCountingRegistryStore fSettings;
    THLScopedRegistryStore fRegistry{fSettings};
};

// The e-mail import as the task and document lists open it: the folder chosen last given, the mails of the user's
// mail store; each time in the assign mode given (the dialog keeps the mode a click chose).
inline void MailImport(Sweep& s, THLOutlookImportType type, THLOutlookAssignMode mode) {
    HLWriteUserParam(HLEmailImportSection(type), "rbAssignMode", Variant(static_cast<int>(mode)));
    const THLMailImportContext ctx{*s.Connection(), s.Me(), nullptr};
    std::string entryId = "Inbox", storeId = "1";
    ShowImportOutlookEmails(nullptr, ctx, THLMailStore(HLReadUserMailStoreSettings()), Id(21), type, mode, entryId,
                            storeId);
}

// The windows over the mail store, as the lists' commands open them.
inline const std::vector<TSweepRow>& MailStoreRows() {
    static const std::vector<TSweepRow> rows = {
        // the task list's "E-Mail-Import" on the main project
        {"E-Mail-Import Aufgaben", "", {}, 4, [](Sweep& s) { MailImport(s, hlolitTodo, hlolamProject); }},
        // the document list's e-mail import, the mails to the clients of their senders
        {"E-Mail-Import Dokumente", "", {}, 5, [](Sweep& s) { MailImport(s, hlolitDocument, hlolamAutomaticClient); }},
        // the task list's "Aufgaben aus der Mailablage"
        {"Aufgabenimport",
         "",
         {},
         2,
         [](Sweep& s) {
             const THLMailImportContext ctx{*s.Connection(), s.Me(), nullptr};
             ShowImportOutlookTasks(nullptr, ctx, THLTaskStore(HLReadUserMailStoreSettings().TaskFolder));
         }},
        // the client list's import from the address book
        {"Kundenimport Mailablage",
         "",
         {},
         5,
         [](Sweep& s) {
             const THLMailImportContext ctx{*s.Connection(), s.Me(), nullptr};
             ShowClientsImportOutlook(nullptr, ctx, HLReadUserMailStoreSettings().AddressBookFolder);
         }},
        // the e-mail import's folder button
        {"Auswahl Mailordner",
         "",
         {},
         2,
         [](Sweep&) {
             std::string entryId = "Inbox", storeId = "1";
             ShowOutlookFolderPicker(nullptr, THLMailStore(HLReadUserMailStoreSettings()), entryId, storeId);
         }},
        {"Mailablage", "", {}, 6, [](Sweep&) { ShowMailStoreSettings(nullptr); }},
    };
    return rows;
}

} // namespace hl::test::library
