/*
 * Shows the contact list, offers its commands and prints it with the columns as they are arranged
 * on screen. The constructor starts from the services a caller may give, fills the gaps with the
 * desktop's dialogs, installs the commands and creates the tree last. PrintList turns the report
 * options, the column layout and the binding's last read into a report. Reading and printing both
 * depend on the core's connection, which is tested when it is needed.
 */
#include "screens/clients/widgets/qdHLTreeContactList.h"
#include "data/HLConfigSys.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/documents/widgets/FormReminderEdit.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/clients/HLContactsCommands.h"
#include "screens/clients/HLContactsPrint.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/clients/widgets/HLContactListEdges.h"
#include "screens/clients/widgets/qdHLTreeClients.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

TqdHLTreeContactList::TqdHLTreeContactList(THLClientsEnvironment env, QWidget* parent,
                                           const THLContactsCommandServices* given)
    : QWidget(parent), fContacts(std::move(env)), fBinding(fContacts), fReceiver(fCore, fBinding) {
    // Works on a copy, so the caller's services are left unchanged while the empty ones are filled
    // in here.
    THLContactsCommandServices services = given ? *given : THLContactsCommandServices{};
    fCore.Context = fContacts.Env.Context;
    fCore.SetDefinition(&fBinding);
    fCore.ClassName = fBinding.ContactListClass; // the source of its dragged rows
    fCore.Objectname = "Kontakte";
    fBinding.CtrlHeld = [] { return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0; };
    fCore.SortColumnDefault = hlctName;
    fCore.VisibilityRights = TqdHLTreeContactListBase::VisibilityRights();
    fReceiver.IsVisible = [this] { return isVisible(); };
    // Changed user-field definitions: their captions read again, the header made anew.
    fReceiver.UpdateUserdefs = [this] {
        // Without a connection the captions and the header stay as they were.
        if (!fCore.Connection) return;
        fContacts.Env.UserFields = HLClientsReadUserFields("userfields_contacts", *fCore.Connection);
        fCore.CreateHeader();
    };
    HLFillContactListEdges(services, this, fContacts.Env.Context, fCore);
    // Comes after the shared services are filled in, so the dialog here is used when neither the
    // caller nor that step has set one.
    if (!services.EditClient)
        services.EditClient = [this](const std::string& client_nr) {
            THLClientEditEnvironment dialog;
            dialog.Dialog.Context = fContacts.Env.Context;
            dialog.Dialog.Connection = fCore.Connection;
            dialog.Clients = fContacts.Env;
            EditClient(this, client_nr, dialog);
        };
    // The workbook after its options and its place (the file dialog asks before a file is replaced).
    services.Export.ShowOptions = [this](THLExportOptions& options) {
        // Set without testing for an earlier value, so it also replaces a given one, unlike the
        // services around it.
        return HLExportAskWorkbook(this, options, fCore.TreeGUID(), HLContextUserSettings(fCore.UsedContext()));
    };
    if (!services.Print) services.Print = [this](bool preview) { return PrintList(preview); };
    // A reminder on the contact, with the reminders module.
    const TSysConfiguration* sys = HLContextSystemSettings(fContacts.Env.Context);
    // With given services the caller's own switch counts. Without system settings the default of
    // the services stays.
    if (!given && sys) services.ModuleReminders = sys->ModuleActiveReminders;
    if (!services.AddReminder)
        services.AddReminder = [this](const std::string& contact_nr, const std::string& objecttext) {
            std::string reminder;
            ShowReminderEdit(this, fCore.Connection, fContacts.User(), fCore.Context, reminder, objecttext, "contacts",
                             contact_nr);
        };
    // Takes the services over by move, so nothing set on them afterwards would have an effect.
    fCommands = std::make_unique<THLContactListCommands>(fContacts, fBinding, fCore, std::move(services));
    fCommands->Install();
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = &fReceiver;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeContactList::~TqdHLTreeContactList() {
    // The tree works on the core, a member, so it has to go before the members do.
    delete fTree;
}

// The flag is not used: a call with or without preview goes through the same options dialog and
// the same print dialog.
bool TqdHLTreeContactList::PrintList(bool) {
    if (!fCore.Connection) return false;
    // The options: title, template and, with the clients module, whether client numbers are printed.
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "Contacts";
    options.reporttitle = "Kontakte";
    options.showheader = true;
    options.orientation = 1;
    options.canchangefontsize = true;
    const TSysConfiguration* sys = HLContextSystemSettings(fContacts.Env.Context);
    if (sys) options.templatename = sys->Printtemplate;
    // A missing context counts as having the clients module.
    const bool clients = !fContacts.Env.Context || fContacts.Env.Context->Modules.Clients;
    if (clients) {
        // Caption and value share slot 0, and the user's answer is read back from that same slot
        // after the dialog.
        options.arrOptionalParameter[0] = "Kundennummern anzeigen";
        options.arrOptionalParameterValue[0] = Variant(true);
    }
    if (!ShowReportOptions(this, options, fCore.UsedContext())) return false;
    THLContactsPrintArgs args;
    args.Title = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.FontSize = options.fontsize;
    // Set before the client name below, which is looked up with the same choice. Without the
    // clients module the slot was not filled and is not read.
    args.ShowClientNumbers = clients && options.arrOptionalParameterValue[0].AsBoolean();
    if (IsValidGUID(fContacts.MasterClient_Nr))
        args.ClientName = HLGetClientname(fContacts.MasterClient_Nr, args.ShowClientNumbers, fCore.Connection);
    args.GroupBy = fContacts.GroupBy;
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = fCore.Columns();
    // Captions are taken for hidden columns too, so that the numbers in VisibleColumns fit as
    // indexes into them.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        args.Captions.push_back(columns[i].Caption);
        if (columns[i].Visible) shown.emplace_back(columns[i].Position, static_cast<int>(i));
    }
    // Pairs sort by position first. With column 0 at position 2, column 1 at position 0 and column
    // 2 hidden, the pairs (2,0) and (0,1) become (0,1) and (2,0), and VisibleColumns gets 1, 0.
    std::sort(shown.begin(), shown.end());
    for (const auto& [position, column] : shown) args.VisibleColumns.push_back(column);
    const auto report = HLContactsBuildReport(
        args, HLContactsPrintDataset(*fCore.Connection, fBinding.LastRead, fContacts, args.ShowClientNumbers),
        HLFRSettingsOf(sys));
    if (!report) return false;
    // The client's number goes along only if a name was found for it; otherwise the print belongs
    // to no client.
    return PrintReport(this, fCore.UsedContext(), *report, args.Title, HLContactsPrintFileName(args), std::string(),
                       true, args.ClientName.empty() ? std::string() : fContacts.MasterClient_Nr, std::string(),
                       std::string());
}

} // namespace hl
