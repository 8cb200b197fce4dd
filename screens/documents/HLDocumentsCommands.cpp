/*
 * Runs the commands of a document list: it builds the toolbar and menus, decides which commands
 * are enabled or shown, and carries them out through the database and the callbacks in Services.
 * Buttons, menu entries and double clicks end in ExecutePopupmenuCommand, which changes the filter
 * shared through fDefinition or calls a helper, then hands CommandDone two flags: store the user's
 * settings and read the list again. New, edit and delete go on to ExecuteAction, which checks the
 * command again before acting. Each object is registered under its core, so that other lists can
 * find the source of dragged rows. ReadUserparams and WriteUserparams carry the filters, the
 * grouping and the preview from one session to the next.
 */
#include "screens/documents/HLDocumentsCommands.h"
#include "funcs/HLFuncsRights.h"
#include "screens/documents/HLDocumentsDrops.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLImportMail.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsDocumentFolders.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/documents/HLFuncsDMS.h"
#include "platform/mail/HLMailStore.h"
#include "screens/documents/HLDocumentsRefresh.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <shared_mutex>
#include <tuple>

namespace hl {

namespace {

// The key of printing the list, a command of its own beside the list's numbered ones.
constexpr int kPrintKeyCommand = 100;

constexpr struct {
    int Command;
    TqdHLTreeDocumentsGroupBy GroupBy;
    const char* Caption;
} kGroupings[] = {
    {pmcdGroupByNone, hlgbdNone, "&Keine"},
    {pmcdGroupByClient, hlgbdClient, "Kunde"},
    {pmcdGroupBySecuritylevel, hlgbdSecuritylevel, "Sicherheitsstufe"},
    {pmcdGroupByProject, hlgbdProject, "Projekt"},
    {pmcdGroupByTodo, hlgbdTodo, "Aufgabe"},
    {pmcdGroupByCreator, hlgbdCreator, "Ersteller"},
};

// The type filters offered, with the document kind whose text they show.
constexpr struct {
    // The table serves both directions: DropDownMenu offers its rows in this order and
    // HLDocumentsCommandFileType turns a chosen command back into the filter. A row added here
    // also needs a command number between pmcdFilterDocumenttypeShowAll and
    // pmcdFilterDocumenttypeLinkServerHierarchic, because ExecutePopupmenuCommand recognises the
    // type filters by that range.
    int Command;
    TqdHLTreeDocumentsFilterFileType Filter;
    THLDocumentType Type;
} kTypeFilters[] = {
    {pmcdFilterDocumenttypeDatabase, hldsDatabase, dtDatabase},
    {pmcdFilterDocumenttypeDatabaseReadOnly, hldsDatabaseReadOnly, dtDatabaseReadOnly},
    {pmcdFilterDocumenttypeLink, hldsLink, dtLink},
    {pmcdFilterDocumenttypeLinkServer, hldsLinkServer, dtLinkServer},
    {pmcdFilterDocumenttypeLinkServerHierarchic, hldsLinkServerHierarchic, dtLinkServerHierarchic},
};

// Linked and Stored are two separate lists of kinds, not opposites. A kind that is in neither gets
// the menu entries of neither, so test for the one that is meant instead of negating the other.
bool Linked(THLDocumentType type) {
    return type == dtLink || type == dtLinkServer || type == dtLinkServerHierarchic;
}

bool Stored(THLDocumentType type) {
    return type == dtDatabase || type == dtDatabaseReadOnly;
}

// A number counts as set only when it is filled, differs from HLEmptyGuid and has the form of a
// GUID. The checks for a client, project, task or folder use this test, so a placeholder GUID in a
// record reads as "not bound" and not as a binding to something.
bool ValidNr(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid && IsValidGUID(nr);
}

// The dot stays in the result and the case is gone: "Scan.PDF" gives ".pdf", and a name without an
// extension gives an empty string. Comparisons therefore have to include the dot.
std::string LowerExtension(const std::string& fileName) {
    return LowerCase(std::filesystem::path(fileName).extension().string());
}

// Every value is bound as text. A parameter of another type is added to the result afterwards, as
// RecountAttachments does with its integer count.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

} // namespace

// pmcdFilterDateAll is the base from which the date commands are understood. The date menu and
// HLIsDateFilterCommand are given the same base, so all of them have to change together.
TqdHLTreeFilterDate HLDocumentsCommandFilterDate(int command) {
    return HLDateFilterOfCommand(pmcdFilterDateAll, command);
}

// A command without a row in kGroupings answers "no grouping" instead of failing, so callers check
// first that the command is a grouping command at all.
TqdHLTreeDocumentsGroupBy HLDocumentsCommandGroupBy(int command) {
    for (const auto& g : kGroupings)
        if (g.Command == command) return g.GroupBy;
    return hlgbdNone;
}

// "Show all" has no row in kTypeFilters and gets its answer through the final return. Any other
// command missing from the table also reads as "show all", which would drop the filter that is
// set.
TqdHLTreeDocumentsFilterFileType HLDocumentsCommandFileType(int command) {
    for (const auto& t : kTypeFilters)
        if (t.Command == command) return t.Filter;
    return hldsAll;
}

namespace {
// The commands of every document list by the core it shows, for the drops of its rows onto other lists.
std::map<const TqdHLListCore*, THLDocumentsCommands*>& ListsByCore() {
    // never destroyed: lists may end after the program's statics
    static auto* lists = new std::map<const TqdHLListCore*, THLDocumentsCommands*>;
    return *lists;
}
} // namespace

// Null for a null core and for a core without document commands. The drop functions below rely on
// this to turn down drags that come from some other kind of list.
THLDocumentsCommands* THLDocumentsCommands::Of(const TqdHLListCore* core) {
    const auto it = core ? ListsByCore().find(core) : ListsByCore().end();
    return it == ListsByCore().end() ? nullptr : it->second;
}

bool THLDocumentsCommands::MayEditDocuments() const {
    return AnyRight({hlrights::EditDocument});
}

// The entry is removed only while it still points to this object. When a second object was made
// for the same core, its constructor has replaced the entry, and the end of the older one must not
// unregister the newer.
THLDocumentsCommands::~THLDocumentsCommands() {
    if (const auto it = ListsByCore().find(&fCore); it != ListsByCore().end() && it->second == this)
        ListsByCore().erase(it);
}

// The rows belong to the list they were dragged from, so that list does the moving with its own
// user, connection and messages. The result is false when the drag has no document list as its
// source or its user may not edit documents; true does not mean that each row was moved.
bool HLDocumentsDropOnClientOrProject(const THLListDrag& drag, const std::string& client_nr,
                                      const std::string& project_nr) {
    THLDocumentsCommands* source = THLDocumentsCommands::Of(drag.Source);
    return source && source->MayEditDocuments() &&
           source->MoveSelectedNodesToAnotherClientOrProject(client_nr, project_nr);
}

// Answers from the selected rows alone, without reading or writing the database.
bool HLDocumentsCanDropOnClientOrProject(const THLListDrag& drag, bool onProject) {
    const THLDocumentsCommands* source = THLDocumentsCommands::Of(drag.Source);
    return source && source->CanMoveSelectedToClientOrProject(onProject);
}

THLDocumentsCommands::THLDocumentsCommands(TqdHLListCore& core, THLDocumentsListDefinition& definition,
                                           const THLUserContext& user, THLADConnection& connection)
    : THLRecordListCommands(core, user, connection,
                            {.Objectname = "Dokumente",
                             .RecordKind = ntdDocument,
                             .All = hlrights::SeeDocumentsOfCompany,
                             .Workgroup = hlrights::SeeDocumentsOfAssignedWorkgroups,
                             .InChargeOfProject = hlrights::ProjectLeaderSeesDocuments,
                             .InChargeOfWorkgroupUsers = std::string(), // a workgroup leader sees projects' documents
                             .InChargeOfWorkgroupProjects = hlrights::WorkgroupLeaderSeesDocuments,
                             .NewCommand = pmcdNew,
                             .EditCommand = pmcdEdit,
                             .DeleteCommand = pmcdDelete,
                             .PrintCommand = pmcdPrint,
                             .NewRight = hlrights::NewDocument,
                             .EditRight = hlrights::EditDocument,
                             .DeleteRight = hlrights::DeleteDocument,
                             .PrintRight = hlrights::ViewDocuments}),
      fDefinition(definition) {
    // A later object for the same core takes over this entry; the destructor allows for that.
    ListsByCore()[&core] = this;
    // The entries put into the core's command table capture this object, so the core must not run
    // or query them after the object has ended.
    BuildCommands();
}

// Without a document number the command works on the focused row, which is what a click on a
// button means.
void THLDocumentsCommands::RunCommand(int command, const std::string&) {
    ExecutePopupmenuCommand(command);
}

// Either pointer may be null; the switches it would have filled then keep the defaults of the
// struct. The result is a copy, so callers can go on using it without holding any lock.
THLDocumentsSwitches HLDocumentsSwitchesOf(const TSysConfiguration* sys, const TConfiguration* user) {
    THLDocumentsSwitches switches;
    if (sys) {
        // The system settings are shared, so the four values are read under one lock and belong to
        // the same state of the settings. The lock ends with this block and does not cover the
        // user's settings below.
        std::shared_lock lock(sys->Guard());
        switches.RemindersModule = sys->ModuleActiveReminders;
        switches.ClientsModule = sys->ModuleActiveClients;
        switches.OutlookModule = sys->ModuleActiveOutlook;
        switches.ImportEmailsMode = sys->DMSImportEmailsMode;
    }
    if (user) switches.OpenDialogOnDropOfEmail = user->DMSOpenDialogOnDropOfEmail;
    return switches;
}

// Taken afresh from the settings at each call, so a module switched on or off counts from the next
// check of a command. Code that needs one consistent answer over several steps keeps a copy, as
// DropMails does.
THLDocumentsSwitches THLDocumentsCommands::Switches() const {
    return HLDocumentsSwitchesOf(HLContextSystemSettings(fCore.UsedContext()),
                                 HLContextUserSettings(fCore.UsedContext()));
}

bool THLDocumentsCommands::MailStoreOffered() const {
    return Switches().OutlookModule && Services.UserHasOutlook;
}

// One right out of the list is enough; an empty list gives false.
bool THLDocumentsCommands::AnyRight(std::initializer_list<const char*> rights) const {
    for (const char* r : rights)
        if (HLUserHasRightByRules(fUser, r)) return true;
    return false;
}

// The lookup by key comes first, and only rows without a key need the scan over all nodes. The
// node found can therefore be a group row, for which there is a record but no document number.
// Null when nothing is focused.
const THLTreeNode* THLDocumentsCommands::FocusedNode() const {
    if (const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey())) return node;
    // group rows (folders, projects, clients) have no key: the row the widget shows focused
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Focused) return node;
    return nullptr;
}

// The record may be that of a folder, client, project or task row. Callers that need a document
// have to look at Nodetype as well as at null.
const TDocumentRec* THLDocumentsCommands::FocusedRecord() const {
    const THLTreeNode* node = FocusedNode();
    return node ? HLDocumentRecord(*node) : nullptr;
}

// True when no row is focused, so this check alone does not show that there is a document; the
// commands combine it with their own test for a number. "Offer.pdf" passes, while "README" and
// ".profile" do not, since neither has an extension in the sense of std::filesystem.
bool THLDocumentsCommands::ExtensionOk() const {
    const TDocumentRec* rec = FocusedRecord();
    return !rec || !std::filesystem::path(rec->filename).extension().empty();
}

// An empty selection counts as single too, so this only rules out several rows.
bool THLDocumentsCommands::Single() const {
    return SelectedRecords().size() <= 1;
}

// Goes by the FileExists flag in the record and does not look at the disk, which keeps building a
// menu cheap. The flag is as old as the record it stands in.
bool THLDocumentsCommands::LinkedAndPresent(const TDocumentRec& rec) const {
    return Linked(rec.documenttype) && rec.FileExists;
}

// A new document needs something to belong to: the project of the focused row, or the task,
// project, client or table record the list is opened for. A table name counts only together with a
// valid record number. Otherwise Services.DisplayDataWithoutMaster has to allow it. In a list
// without any master, adding is thus possible while a row with a project is focused and not
// possible on an empty list.
bool THLDocumentsCommands::CanAddHere() const {
    const TDocumentRec* rec = FocusedRecord();
    const THLDocumentsFilter& f = fDefinition.Filter;
    return (rec && ValidNr(rec->project_nr)) || ValidNr(f.MasterTodo_Nr) || ValidNr(f.MasterProject_Nr) ||
           ValidNr(f.MasterClient_Nr) || (!f.MasterTablename.empty() && ValidNr(f.MasterObject_Nr)) ||
           Services.DisplayDataWithoutMaster;
}

// The given number, or else that of the focused document, only answers whether there is a document
// at all. Extension, folder and selection are still taken from the rows of the list, so passing
// the number of some other document does not make these checks apply to it.
bool THLDocumentsCommands::CheckEnabled(int command, const std::string& document_nr) const {
    const std::string nr =
        document_nr.empty() ? HLSelectedDocumentNr(fCore.Nodes().Find(fCore.FocusedKey())) : document_nr;
    const bool has = !nr.empty();
    const bool writable = !fCore.ReadOnly;
    const std::size_t selected = SelectedRecords().size();
    const TDocumentRec* focused = FocusedRecord();
    // A document row carries the number of its folder as well, so the kind of the row has to be
    // tested too. The valid number rules out a folder row that stands for no real folder.
    const bool folderRow = focused && ValidNr(focused->documentfolder_nr) && focused->Nodetype == ntdDocumentFolder;
    // the central stores are the system settings' folders
    const TSysConfiguration* sys = HLContextSystemSettings(fCore.UsedContext());
    switch (command) {
    case pmcdOpen:
        // Opening needs exactly one selected row. The edit commands below accept an empty
        // selection too (at most one), as long as a document number is known.
        return Right(hlrights::ViewDocuments) && has && selected == 1;
    case pmcdOpenWith:
        return ExtensionOk() && Right(hlrights::ViewDocuments) && has && selected == 1;
    case pmcdOpenEdit:
        return ExtensionOk() && AnyRight({hlrights::EditDocument, hlrights::ViewDocuments}) &&
               !fCore.HasOption(hlopActionDisabledEdit) && has && writable && selected <= 1;
    case pmcdSendByEmail:
        return ExtensionOk() && has;
    case pmcdCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes());
    case pmcdExpandAll:
        return fCore.Nodes().All().size() > 1 && HLHasExpandableNodes(fCore.Nodes());
    case pmcdSendToSafe:
        return ExtensionOk() && has && writable;
    case pmcdMoveToServer:
        // The context may have no system settings, so the pointer is tested before the path. An
        // empty path means that there is no central store to move to, and the command stays
        // disabled.
        return ExtensionOk() && has && writable && sys && !sys->DMSServerPath.empty();
    case pmcdMoveToServerHierarchic:
        return ExtensionOk() && has && writable && sys && !sys->DMSServerPathHierarchie.empty();
    case pmcdDelete:
        return Right(hlrights::DeleteDocument) && !fCore.HasOption(hlopActionDisabledDelete) && has && writable;
    case pmcdEdit:
        return AnyRight({hlrights::EditDocument, hlrights::ViewDocuments}) &&
               !fCore.HasOption(hlopActionDisabledEdit) && has && writable && selected <= 1;
    case pmcdNew:
    case pmcdNewFromScanner:
        return Right(hlrights::NewDocument) && !fCore.HasOption(hlopActionDisabledNew) && writable && CanAddHere();
    case pmcdPrint:
        return AnyRight({hlrights::ViewDocuments, hlrights::NewDocument, hlrights::EditDocument}) &&
               !fCore.Nodes().Empty();
    case pmcdFolderCreate:
        return Right(hlrights::NewDocumentFolder);
    case pmcdFolderDelete:
        return Right(hlrights::DeleteDocumentFolder) && folderRow;
    case pmcdFolderRename:
        return Right(hlrights::EditDocumentFolder) && folderRow;
    case pmcdImportEmailsFromOutlook:
        // Needs the callback as well, which CheckVisible does not ask for. Where the mail store is
        // offered but the window gave no import, the button is visible and disabled.
        return Right(hlrights::NewDocument) && writable && MailStoreOffered() && Services.ImportEmails.has_value();
    case pmcdReminderAdd:
        return Right(hlrights::NewReminder) && writable && has && Switches().RemindersModule;
    default:
        // A command without a case of its own is enabled. A new command that depends on a right or
        // on a writable list needs a case above.
        return true;
    }
}

// The rules shared by the record lists are asked first, and their answer is final even when it is
// false. Only commands about which they say nothing reach the switch, where a command without a
// case is visible.
bool THLDocumentsCommands::CheckVisible(int command) const {
    // The new-document menu is shown as the new command.
    if (const std::optional<bool> shown = RecordCommandVisible(command == pmcdNewOpenPopupmenu ? pmcdNew : command))
        return *shown;
    switch (command) {
    case pmcdOpen:
        return Right(hlrights::ViewDocuments);
    case pmcdRefresh:
        return fCore.HasOption(hlopShowButtonRefresh);
    case pmcdCollapseAll:
    case pmcdExpandAll:
        return HLHasExpandableNodes(fCore.Nodes());
    case pmcdImportEmailsFromOutlook:
        return Right(hlrights::NewDocument) && MailStoreOffered();
    case pmcdPreviewSwitch:
        return Services.HasPreview;
    case pmcdFilterDateOpenPopupmenu:
        return Services.ShowDateFilter;
    default:
        return true;
    }
}

// Fills the core's table once, from the constructor. The entries returned by the two helpers are
// completed before the next one is added, since a growing table may move its entries; keep to that
// when adding commands. The loop near the end gives each remaining number from pmcdOpen to the
// last type filter an entry without a button, so it relies on these numbers being consecutive and
// on the buttons having been added before it.
void THLDocumentsCommands::BuildCommands() {
    THLListCommands& table = fCore.Commands;
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places) { return AddCommand(id, text, hint, image, places); };
    const auto dropDown = [this](int id, const std::string& text, const std::string& hint, int image,
                                 std::uint8_t places) { return AddDropDown(id, text, hint, image, places); };
    // Ctrl+P prints the list only where it may be changed (the print entries stay for a read-only list); it comes
    // first, so that the key finds it before the print command, whose button names the key.
    THLListCommand printKey;
    printKey.Id = kPrintKeyCommand;
    printKey.Shortcut = "Ctrl+P";
    printKey.Places = hlcpNone;
    printKey.Configurable = false;
    printKey.Enabled = [this](const TqdHLListCore&) { return !fCore.ReadOnly && CheckEnabled(pmcdPrint); };
    printKey.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) {
        ExecutePopupmenuCommand(pmcdPrint, std::string());
    };
    table.push_back(std::move(printKey));
    // The filter toolbar.
    dropDown(pmcdOptionsOpenPopupMenu, "Optionen", std::string(), 172, hlcpFilterToolbar);
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    dropDown(pmcdFilterDocumenttypeOpenPopupMenu, "Dateityp", "Filter auf Dateityp", 35, hlcpFilterToolbar)->Image =
        [this](const TqdHLListCore&, const THLListCommand&) {
            // The picture is worked out from the current filter: 35 while all kinds are shown, 124
            // as soon as one kind is chosen. The date filter and the grouping below show an active
            // setting in the same way.
            return fDefinition.Filter.FilterFiletype == hldsAll ? 35 : 124;
        };
    dropDown(pmcdFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar)->Image =
        [this](const TqdHLListCore&, const THLListCommand&) { return FilterDate == hlfdDateAll ? 16 : 123; };
    THLListCommand* grouping =
        dropDown(pmcdGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
    // Grouping by folder is independent of the other grouping, so either of them counts. The two
    // callbacks below copy this lambda because they outlive the method; a reference to it would
    // dangle.
    const auto grouped = [this] { return fDefinition.Filter.GroupBy != hlgbdNone || fDefinition.Filter.GroupByFolder; };
    grouping->Image = [grouped](const TqdHLListCore&, const THLListCommand&) { return grouped() ? 106 : 65; };
    grouping->Caption = [this, grouped](const TqdHLListCore&, const THLListCommand&) {
        return grouped() ? "G:" + HLDocumentsGroupByText(fDefinition.Filter.GroupBy, fDefinition.Filter.GroupByFolder)
                         : std::string("Gruppierung");
    };
    // On the main toolbar (when the list has no filter toolbar) the filters stand apart from the rest.
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // The main toolbar.
    command(pmcdCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    command(pmcdExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    // The e-mail import and the refresh each with a separator of its own (a hidden button leaves a doubled one,
    // which the tool bar drops).
    command(pmcdImportEmailsFromOutlook, "E-Mail-Import", "E-Mails aus der Mailablage holen", 236, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    command(pmcdRefresh, "Aktualisieren", std::string(), 186, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    THLListCommand* preview =
        command(pmcdPreviewSwitch, "Vorschau", "Dokumentvorschau ein/ausblenden", 104, hlcpMainToolbar);
    preview->Style = hlcsCheck;
    preview->Checked = [this](const TqdHLListCore&) { return ShowPreview; };
    command(pmcdOpen, "Öffnen", std::string(), 18, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    THLListCommand* print = command(pmcdPrint, "Liste &drucken", "Dokumentliste drucken", 3, hlcpMainToolbar);
    print->Shortcut = "Ctrl+P";
    // its drop-down prints the current view or a stored one
    print->Style = hlcsDropDown;
    print->Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
    command(pmcdEdit, "&Bearbeiten", "Dokument bearbeiten", 2, hlcpMainToolbar);
    command(pmcdDelete, "&Löschen", "Dokument löschen", 1, hlcpMainToolbar);
    dropDown(pmcdNewOpenPopupmenu, "Neu", "Neues Dokument einfügen", 0, hlcpMainToolbar);
    // The commands of the menus, without buttons.
    for (int id = pmcdOpen; id <= pmcdFilterDocumenttypeLinkServerHierarchic; ++id)
        if (!fCore.FindCommand(id)) command(id, std::string(), std::string(), -1, hlcpNone);
    // This pass comes after the loop because the entries for the reminder and the repair may have
    // been created only there. Whether a repair exists is asked through a callback, since Services
    // is not handed to the constructor and need not be filled yet at this point.
    for (THLListCommand& c : table) {
        if (c.Id == pmcdReminderAdd) c.Shortcut = "Ctrl+R";
        if (c.Id == pmcdRepairSyncedFile)
            c.Installed = [this](const TqdHLListCore&) { return Services.RepairFile.has_value(); };
    }
    // Edit and the e-mail import are on the toolbar only when the user shows them.
    fCore.VisibleButtons[pmcdEdit] = false;
    fCore.VisibleButtons[pmcdImportEmailsFromOutlook] = false;
}

// Builds the content of a drop-down button from the current filter each time it is asked for, so
// the ticks are up to date. Choices of which just one holds are given group 3, actions and
// independent switches group 0. A command that opens no menu gives an empty list.
THLMenuItems THLDocumentsCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLDocumentsFilter& f = fDefinition.Filter;
    const bool captions = fCore.Toolbars.FilterCaptions;
    const auto item = [&](const std::string& caption, int id, bool checked, int group) {
        AddMenuChoice(items, caption, id, checked, group);
    };
    switch (command) {
    case pmcdNewOpenPopupmenu:
        item("Dokument hinzufügen", pmcdNew, false, 0);
        item("Ordner hinzufügen", pmcdNewFolder, false, 0);
        item("Dokument einscannen", pmcdNewFromScanner, false, 0);
        item("Leere Textdatei", pmcdNewTextfile, false, 0);
        if (Services.ClipboardHasText()) item("Text aus Zwischenablage", pmcdNewFromClipboard, false, 0);
        break;
    case pmcdOptionsOpenPopupMenu:
        // The title is added only when the filter buttons carry no captions, because the menu is
        // then the place that names itself.
        if (!captions) HLMenuInsertTitle(items, "Optionen");
        // The switch makes sense only where documents of tasks are mixed with others. A list
        // opened for one task or for a record of some table does not offer it.
        if (f.MasterTablename.empty() && !ValidNr(f.MasterTodo_Nr))
            item("Dokumente von Aufgaben anzeigen", pmcdOptionsShowTaskDocuments, f.ShowTaskDocuments, 0);
        item("Eigenschaften von Dateiverknüpfungen einlesen", pmcdOptionsFollowServerFileLinks, f.FollowServerFileLinks,
             0);
        break;
    case pmcdGroupByOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
        item("&Keine", pmcdGroupByNone, f.GroupBy == hlgbdNone, 3);
        items.push_back(HLMenuSeparator());
        // Documents of a table record have no client, project or task (see NewPresets), so
        // grouping by these would put all of them into one group.
        if (f.MasterTablename.empty()) {
            if (Switches().ClientsModule) item("Kunde", pmcdGroupByClient, f.GroupBy == hlgbdClient, 3);
            item("Projekt", pmcdGroupByProject, f.GroupBy == hlgbdProject, 3);
            item("Aufgabe", pmcdGroupByTodo, f.GroupBy == hlgbdTodo, 3);
        }
        item("Ersteller", pmcdGroupByCreator, f.GroupBy == hlgbdCreator, 3);
        item("Sicherheitsstufe", pmcdGroupBySecuritylevel, f.GroupBy == hlgbdSecuritylevel, 3);
        items.push_back(HLMenuSeparator());
        // One entry serves as a switch: it sends the command for the opposite of the present
        // state. While grouping by folder is on, the entry is ticked and sends
        // pmcdGroupByFolderOff.
        item("Ordner", f.GroupByFolder ? pmcdGroupByFolderOff : pmcdGroupByFolderOn, f.GroupByFolder, 0);
        break;
    case pmcdFilterDateOpenPopupmenu:
        items = DateFilterMenu(pmcdFilterDateAll, FilterDate, Services.ShowDateFilterUserdefined);
        break;
    case pmcdFilterDocumenttypeOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Dateityp");
        item("Alle anzeigen", pmcdFilterDocumenttypeShowAll, f.FilterFiletype == hldsAll, 3);
        items.push_back(HLMenuSeparator());
        for (const auto& t : kTypeFilters)
            item(HLGetDocumenttypetext(t.Type), t.Command, f.FilterFiletype == t.Filter, 3);
        break;
    default:
        break;
    }
    return items;
}

// The entries follow the focused row: a document, a folder or neither. Entries that are not shown
// are left out instead of being disabled, and later steps depend on that when they look at the
// last entry in the list.
std::optional<THLMenuItems> THLDocumentsCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const auto item = [&](const std::string& caption, int id, int image, bool shown) {
        AddMenuCommand(items, caption, id, image, shown);
    };
    const bool writable = !fCore.ReadOnly;
    const TDocumentRec* rec = FocusedRecord();
    const bool document = rec && rec->Nodetype == ntdDocument;
    const bool folderRow = rec && rec->Nodetype == ntdDocumentFolder;
    const bool single = Single();
    const bool add = Right(hlrights::NewDocument) && writable;

    item("&Bearbeiten", pmcdEdit, 2, document && AnyRight({hlrights::EditDocument, hlrights::NewDocument}) && writable);
    // The list is empty here when the edit entry was left out; otherwise its last entry is the
    // edit command, which becomes the default.
    if (!items.empty()) items.back().Default = true;
    items.push_back(HLMenuSeparator());
    item("Dokument hinzufügen", pmcdNew, 0, add);
    item("Ordner hinzufügen", pmcdNewFolder, 133, add);
    item("Dokument einscannen", pmcdNewFromScanner, 6, add);
    item("Leere Textdatei", pmcdNewTextfile, 5, add);
    item("Text aus Zwischenablage", pmcdNewFromClipboard, 103, add && Services.ClipboardHasText());
    item("&Löschen", pmcdDelete, 1, document && Right(hlrights::DeleteDocument) && writable);
    items.push_back(HLMenuSeparator());
    // The import is offered in this menu only while its toolbar button is hidden, as it is until
    // the user shows it. Otherwise the same command would be offered twice.
    const bool toolbarImport = fCore.IsToolbarButtonVisible(pmcdImportEmailsFromOutlook);
    if (!ValidNr(fDefinition.Filter.MasterTodo_Nr) && writable && MailStoreOffered() && !toolbarImport) {
        items.push_back(HLMenuSeparator());
        item("E-Mails aus der Mailablage holen", pmcdImportEmailsFromOutlook, 236,
             Right(hlrights::NewTodo) && MailStoreOffered());
    }
    if (folderRow) {
        item("Ablagekategorie löschen", pmcdFolderDelete, 79, Right(hlrights::DeleteDocumentFolder) && writable);
        item("Ablagekategorie umbenennen", pmcdFolderRename, 80,
             AnyRight({hlrights::EditDocumentFolder, hlrights::NewDocumentFolder}) && writable);
    }
    if (document) {
        const bool present = LinkedAndPresent(*rec);
        const bool editor = Right(hlrights::EditDocument);
        item("Öffnen", pmcdOpen, 18, single && !rec->document_nr.empty());
        // In a read-only list the edit entry is missing, so opening becomes the default. The last
        // entry is checked because the open entry itself is left out when several rows are
        // selected or the document has no number.
        if (fCore.ReadOnly && !items.empty() && items.back().Command == pmcdOpen) items.back().Default = true;
        item("Öffnen mit ...", pmcdOpenWith, -1, present && single);
        if (rec->documenttype == dtDatabase && editor)
            item("Öffnen zur Bearbeitung", pmcdOpenEdit, -1, writable && single);
        items.push_back(HLMenuSeparator());
        const std::string ext = LowerExtension(rec->filename);
        // The repair is meant for documents kept in the database whose names end in .pdf, .jpg or
        // .jpeg. The comparison works for "SCAN.JPG" too, because the extension was put into lower
        // case.
        if (Stored(rec->documenttype) && editor && (ext == ".pdf" || ext == ".jpg" || ext == ".jpeg"))
            item("Synchronisierte Datei reparieren", pmcdRepairSyncedFile, 283, writable);
        if (!items.empty() && items.back().Command == pmcdRepairSyncedFile && !Services.RepairFile)
            items.back().Enabled = false; // the window gave no repair
        items.push_back(HLMenuSeparator());
        if (Linked(rec->documenttype)) item("Datei auf Festplatte finden", pmcdFindOnDisk, 9, present && single);
        // This test and the ones for the central store compare the numeric values of
        // THLDocumentType. Inserting or renumbering a kind changes which documents get these
        // entries, even though no line here mentions the kind.
        if (rec->documenttype < 5) item("Per E-Mail versenden", pmcdSendByEmail, 8, true);
        if (Stored(rec->documenttype)) item("Speichern unter ...", pmcdSaveAs, 13, true);
        if (Linked(rec->documenttype))
            item("Dokument in Datensafe schicken", pmcdSendToSafe, 10, present && single && writable);
        if (rec->documenttype <= dtLink || rec->documenttype == dtLinkServerHierarchic)
            item("Dokument in zentrale Ablage schicken", pmcdMoveToServer, 178, writable);
        if (rec->documenttype < 4)
            item("Dokument in zentrale Ablage (Projektstruktur) schicken", pmcdMoveToServerHierarchic, 178, writable);
        if (rec->documenttype == dtDatabase && editor) {
            items.push_back(HLMenuSeparator());
            // Checking out locks the document for one user, and only that user is offered checking
            // in. For a document checked out by someone else neither entry appears. A checked-in
            // document offers only checking out, and both need a writable list and at most one
            // selected row.
            const bool out = rec->documentstate == dsCheckedOut;
            item("Auschecken (Sperren)", pmcdCheckOut, -1, writable && !out && single);
            item("Einchecken (Entsperren)", pmcdCheckIn, -1,
                 writable && out && rec->CheckedOutBy_Nr == fUser.UserNr && single);
        }
        if (present) {
            items.push_back(HLMenuSeparator());
            item("Dateiattribute", pmcdFileProperties, -1, single);
        }
    }
    // Without a main toolbar there are no buttons for folding the groups, so the menu takes these
    // commands over, together with the grouping menu that DropDownMenu builds.
    if (!fCore.Toolbars.HasMain) {
        if (HLHasExpandableNodes(fCore.Nodes())) {
            items.push_back(HLMenuSeparator());
            item("Alles zuklappen", pmcdCollapseAll, 66, true);
            item("Alles aufklappen", pmcdExpandAll, 67, true);
        }
        items.push_back(HLMenuSeparator());
        THLMenuItem groups = HLMenuItem("&Gruppierung", -1, std::string(), false, 0, 65);
        groups.Items = DropDownMenu(pmcdGroupByOpenPopupmenu);
        items.push_back(std::move(groups));
    }
    if (Services.HasPreview) {
        items.push_back(HLMenuSeparator());
        THLMenuItem m = HLMenuItem("Vorschau anzeigen\t\t" + HLShortcutText("Ctrl+V"),
                                   ShowPreview ? pmcdPreviewOff : pmcdPreviewOn, std::string(), ShowPreview);
        items.push_back(std::move(m));
    }
    if (document) {
        items.push_back(HLMenuSeparator());
        item("Erinnerung hinzufügen\t\t" + HLShortcutText("Ctrl+R"), pmcdReminderAdd, 149,
             Right(hlrights::NewReminder) && writable && Switches().RemindersModule);
    }
    items.push_back(HLMenuSeparator());
    item("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmcdPrint, 3,
         Right(hlrights::ViewDocuments) && !fCore.HasOption(hlopActionDisabledPrint));
    // The sections above add their separators without knowing whether any of their entries are
    // shown, so empty sections leave several in a row. This has to be the last step, after all
    // entries are in place.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

void THLDocumentsCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    // A range filter chosen again takes its range from today again.
    THLDocumentsFilter& f = fDefinition.Filter;
    HLChooseDateFilter(filter, FilterDate, f.FilterDateFrom, f.FilterDateTill, Services.ChooseDateRange, true);
}

// The number is settled first: the given one, else that of the focused document, else empty. It is
// also the result. The focused record may be null or belong to a group row, so the cases test what
// they need from it. A change to the filter sets both flags, because the rows shown change and the
// choice has to be remembered.
std::string THLDocumentsCommands::ExecutePopupmenuCommand(int command, const std::string& document_nr) {
    std::string nr = document_nr.empty() ? HLSelectedDocumentNr(fCore.Nodes().Find(fCore.FocusedKey())) : document_nr;
    const TDocumentRec* rec = FocusedRecord();
    THLDocumentsFilter& f = fDefinition.Filter;
    bool reread = false, writeParams = false;
    switch (command) {
    case pmcdOpen:
    case pmcdOpenWith:
    case pmcdOpenEdit:
        if (!nr.empty()) {
            // Only opening for editing rereads the list when a change is reported. For plain
            // viewing and for "open with" the answer has no effect.
            const bool changed = Services.Open(nr, command == pmcdOpenEdit, command == pmcdOpenWith);
            reread = command == pmcdOpenEdit && changed;
        }
        break;
    case pmcdFindOnDisk:
        if (rec) Services.FindOnDisk(rec->filename);
        break;
    case pmcdFileProperties:
        if (rec && Linked(rec->documenttype)) Services.FileProperties(rec->filename);
        break;
    case pmcdSendByEmail: {
        std::vector<std::string> numbers;
        for (const THLTreeNode* node : SelectedRecords())
            if (const TDocumentRec* r = HLDocumentRecord(*node)) numbers.push_back(r->document_nr);
        if (!numbers.empty()) Services.SendByEmail(numbers);
        break;
    }
    case pmcdRefresh:
        reread = true;
        break;
    case pmcdCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcdExpandAll:
        fCore.FullExpand();
        break;
    case pmcdReminderAdd:
        if (rec && rec->Nodetype == ntdDocument) Services.AddReminder(nr, rec->title);
        break;
    case pmcdSendToSafe:
        if (rec && rec->Nodetype == ntdDocument) reread = SendToSafe(*rec);
        break;
    case pmcdSaveAs:
        SaveAs();
        break;
    case pmcdCheckOut:
    case pmcdCheckIn:
        if (!nr.empty())
            reread = command == pmcdCheckOut ? CheckOutDocument(nr, &fConnection) : CheckInDocument(nr, &fConnection);
        break;
    case pmcdMoveToServer:
    case pmcdMoveToServerHierarchic:
        reread = MoveToServer(command == pmcdMoveToServerHierarchic);
        break;
    case pmcdDelete:
        // Delete, edit and new leave the reread flag unset: ExecuteAction updates the list itself,
        // and only when something was really done. Setting the flag here would read the list a
        // second time, or read it after a cancelled dialog.
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmcdEdit:
        ExecuteAction(THLListAction::Edit, nr);
        break;
    case pmcdNew:
        ExecuteAction(THLListAction::New, nr);
        break;
    case pmcdNewFolder:
        // Scans and folder links use the focused row to fill in a missing client or project and
        // the folder. The clipboard text and the empty text file below take only the client,
        // project and task the list is opened for.
        NewDocument(Services.NewFolderLink, NewPresets());
        break;
    case pmcdNewFromScanner:
        NewDocument(Services.NewFromScanner, NewPresets());
        break;
    case pmcdNewFromClipboard:
        NewDocument(Services.NewFromClipboard, MasterPresets());
        break;
    case pmcdNewTextfile:
        NewDocument(Services.NewTextfile, MasterPresets());
        break;
    case pmcdPrint:
        Print(nr, true);
        break;
    case pmcdNewOpenPopupmenu:
    case pmcdOptionsOpenPopupMenu:
    case pmcdGroupByOpenPopupmenu:
    case pmcdFilterDateOpenPopupmenu:
    case pmcdFilterDocumenttypeOpenPopupMenu:
        // The button only asks the core to open its menu; DropDownMenu delivers the entries, and
        // the chosen one comes back here as a command of its own.
        fCore.DropDownRequested(command);
        break;
    case pmcdFolderCreate: {
        std::string folder;
        HLNewDocumentFolder(Services.Owner, folder, fConnection);
        break;
    }
    case pmcdFolderDelete:
        // CheckEnabled is asked here for the right and also because it makes sure that the focused
        // row is a folder with a valid number. A document row has a folder number too and must not
        // lead to its folder being deleted.
        if (rec && CheckEnabled(command))
            reread = HLDeleteDocumentFolder(Services.Owner, rec->documentfolder_nr, fConnection);
        break;
    case pmcdFolderRename:
        if (rec && CheckEnabled(command)) {
            std::string name = rec->documentfoldername.empty() ? rec->foldername : rec->documentfoldername;
            reread = HLRenameDocumentFolder(Services.Owner, rec->documentfolder_nr, name, fConnection);
        }
        break;
    case pmcdRepairSyncedFile: {
        const std::vector<const THLTreeNode*> rows = SelectedRecords();
        if (rows.empty() || !Services.RepairFile) break;
        if (!HLShowQuestionOnForm(Services.Owner,
                                  Format("Wollen Sie wirklich %d synchronisierte Dateien reparieren?",
                                         static_cast<std::int64_t>(rows.size())),
                                  "Datei reparieren"))
            break;
        // The question is asked once for the whole selection. Rows without a record and documents
        // that are not kept in the database are passed over.
        for (const THLTreeNode* node : rows)
            if (const TDocumentRec* r = HLDocumentRecord(*node); r && Stored(r->documenttype))
                (*Services.RepairFile)(r->document_nr);
        break;
    }
    case pmcdImportEmailsFromOutlook:
        if (Services.ImportEmails && (*Services.ImportEmails)()) {
            // The other lists learn of the new documents from this notice, with this list named as
            // the sender. Its own rows are renewed through the reread flag.
            HLItemChanged(hlitDocument, hlicsRereadList, std::string(), std::string(), Services.Self);
            reread = true;
        }
        break;
    case pmcdPreviewOn:
    case pmcdPreviewOff:
    case pmcdPreviewSwitch:
        // The switch command turns the present state round, while the other two set it outright:
        // with the preview already on, pmcdPreviewOn leaves it on and pmcdPreviewSwitch turns it
        // off.
        ShowPreview = command == pmcdPreviewSwitch ? !ShowPreview : command == pmcdPreviewOn;
        Services.ShowPreview(ShowPreview);
        writeParams = true;
        break;
    case pmcdOptionsShowTaskDocuments:
        f.ShowTaskDocuments = !f.ShowTaskDocuments;
        reread = writeParams = true;
        break;
    case pmcdOptionsFollowServerFileLinks:
        f.FollowServerFileLinks = !f.FollowServerFileLinks;
        reread = writeParams = true;
        break;
    case pmcdGroupByFolderOn:
    case pmcdGroupByFolderOff:
        f.GroupByFolder = command == pmcdGroupByFolderOn;
        reread = writeParams = true;
        break;
    default:
        // Groupings and type filters are recognised by the range of their numbers, so the order of
        // the command constants matters. A grouping command placed after pmcdGroupByCreator would
        // not be noticed here.
        if (command >= pmcdGroupByNone && command <= pmcdGroupByCreator) {
            f.GroupBy = HLDocumentsCommandGroupBy(command);
            reread = writeParams = true;
        } else if (HLIsDateFilterCommand(pmcdFilterDateAll, command)) {
            SetFilterDate(HLDocumentsCommandFilterDate(command));
            if (Services.FilterDateChanged) Services.FilterDateChanged();
            reread = writeParams = true;
        } else if (command >= pmcdFilterDocumenttypeShowAll && command <= pmcdFilterDocumenttypeLinkServerHierarchic) {
            // The template command lies inside the range but has no row in kTypeFilters. Without
            // this test the lookup would answer "show all" and the current filter would be lost.
            if (command != pmcdFilterDocumenttypeTemplate) f.FilterFiletype = HLDocumentsCommandFileType(command);
            reread = writeParams = true;
        }
        break;
    }
    // All commands that reach the end of the switch come together here, so settings are stored and
    // rows reread at most once per command. The number lets the reread go back to the same
    // document.
    CommandDone(writeParams, reread, nr);
    return nr;
}

// True only when something was done: a disabled command, a cancelled dialog and a failed edit all
// give false. An empty guid stands for the focused document.
bool THLDocumentsCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    const std::string nr = guid.empty() ? HLSelectedDocumentNr(fCore.Nodes().Find(fCore.FocusedKey())) : guid;
    switch (action) {
    case THLListAction::New:
        return CheckEnabled(pmcdNew) && !NewDocument(Services.NewFromFile, NewPresets()).empty();
    case THLListAction::Edit: {
        const TDocumentRec* rec = FocusedRecord();
        if (!CheckEnabled(pmcdEdit, nr) || !rec) return false;
        // The number is copied before the dialog opens. The record belongs to a node of the list,
        // and the reread below replaces the nodes while still needing the number.
        const std::string document = rec->document_nr;
        // The dialog is opened with the number of the binding to client, project and task, not
        // with the document's own number. The reread afterwards goes by the document number.
        if (!Services.EditDocument(rec->documentproject_nr)) return false;
        fCore.Read(document);
        return true;
    }
    case THLListAction::Delete:
        return CheckEnabled(pmcdDelete, nr) && DeleteByNr(nr, true);
    }
    return false;
}

// The double click counts as handled in every case, also on a group row or when the document may
// not be opened.
bool THLDocumentsCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind == ntdDocument && CheckEnabled(pmcdOpen)) ExecutePopupmenuCommand(pmcdOpen, node.Key);
    return true;
}

bool THLDocumentsCommands::Print(const std::string& guid, bool preview) {
    return CheckEnabled(pmcdPrint) && Services.Print(guid, preview);
}

// Takes the filter, the query and the visible columns in their order from the list, so that the
// printout matches the screen. The query stays empty until the core is initialised.
THLDocumentsPrintArgs THLDocumentsCommands::PrintArgs() const {
    THLDocumentsPrintArgs args;
    args.Filter = fDefinition.Filter;
    if (fCore.IsInitialized()) args.SQL = fDefinition.BuildSQL(fCore);
    args.VisibleColumns = HLVisibleColumnsInOrder(fCore);
    args.Anonymised = Right(hlrights::AnonymizeUsers);
    return args;
}

THLDocumentPresets THLDocumentsCommands::MasterPresets() const {
    const THLDocumentsFilter& f = fDefinition.Filter;
    return HLDocumentPresetsFor(f.MasterClient_Nr, f.MasterProject_Nr, f.MasterTodo_Nr);
}

// What the list is opened for comes first, and the focused row fills only the gaps. In a list for
// client A with a row of project P focused, the new document gets client A and project P. The
// folder of the focused row is taken in both branches.
THLDocumentPresets THLDocumentsCommands::NewPresets() const {
    const THLDocumentsFilter& f = fDefinition.Filter;
    const THLTreeNode* focused = FocusedNode();
    THLDocumentPresets p;
    // Documents of one record of any table belong to that record only: no client, project or task.
    if (f.MasterTablename.empty()) {
        p = MasterPresets();
        if (!ValidNr(p.Project_Nr)) p.Project_Nr = HLSelectedProjectNr(focused);
        if (!ValidNr(p.Client_Nr)) p.Client_Nr = HLSelectedClientNr(focused);
    } else {
        p.Tablename = f.MasterTablename;
        p.Object_Nr = f.MasterObject_Nr;
    }
    p.DocumentFolder_Nr = HLSelectedDocumentFolderNr(focused);
    return p;
}

// Common path of the ways to create a document: check, run the given step, then read the list with
// the new number. An empty number means cancelled or failed and leaves the list as it is. The step
// has to be set, since calling an empty std::function throws.
std::string THLDocumentsCommands::NewDocument(const std::function<std::string(const THLDocumentPresets&)>& how,
                                              const THLDocumentPresets& presets) {
    if (!CheckEnabled(pmcdNew)) return std::string();
    const std::string nr = how(presets);
    if (!nr.empty()) fCore.Read(nr);
    return nr;
}

// Turns a linked document into one stored in the database. The copy is added first and the old
// binding is removed only once there is a new number, so a cancelled dialog leaves the document as
// it was. The kind is fixed to dtDatabase, because a dialog that allowed another link would defeat
// the purpose.
bool THLDocumentsCommands::SendToSafe(const TDocumentRec& rec) {
    if (!Services.AddWithDialog) return false;
    if (!HLShowQuestionOnForm(Services.Owner, "Wollen Sie das gewählte Dokument wirklich in den Datensafe schicken?"))
        return false;
    // Copied before the dialog runs, because the record belongs to a row of the list and the list
    // may change while the dialog is open.
    const std::string link = rec.documentproject_nr;
    THLDocumentPresets presets;
    presets.Client_Nr = rec.client_Nr;
    presets.Project_Nr = rec.project_nr;
    presets.DocumentType = dtDatabase;
    presets.TypeFixed = true;
    presets.LinksAllowed = true;
    const std::string added = (*Services.AddWithDialog)(rec.filename, presets);
    if (added.empty()) return false;
    return RemoveDocumentFromProject(link, false, &fConnection, Services.Owner);
}

// One document goes through the save dialog. Several ask for one folder, and each is written there
// under the name part of its file name. With several, true means that a folder was chosen and not
// that each file could be written, since single results are not looked at.
bool THLDocumentsCommands::SaveAs() {
    const std::vector<const THLTreeNode*> rows = SelectedRecords();
    if (rows.empty()) return false;
    if (rows.size() == 1) {
        const TDocumentRec* r = HLDocumentRecord(*rows.front());
        return r && !SaveDocumentToFile(r->document_nr, std::string(), true, Services.Owner, &fConnection,
                                        Services.SaveDialog)
                         .empty();
    }
    // The last folder is remembered per list, in the list's own store or else in that of the user.
    // There may be neither; the desktop folder is then suggested and the choice is not kept.
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    std::string folder =
        store ? store->ReadString(section, "SaveAsFolder", Services.DesktopFolder) : Services.DesktopFolder;
    if (!Services.SelectFolder(folder)) return false;
    for (const THLTreeNode* node : rows)
        if (const TDocumentRec* r = HLDocumentRecord(*node))
            SaveDocumentToFile(r->document_nr,
                               (std::filesystem::path(folder) / ExtractFileName(r->filename)).generic_string(), false,
                               Services.Owner, &fConnection);
    if (store) store->WriteUserParam(section, "SaveAsFolder", Variant(folder));
    return true;
}

bool THLDocumentsCommands::MoveToServer(bool hierarchic) {
    const std::vector<const THLTreeNode*> rows = SelectedRecords();
    if (rows.empty() || !Services.MoveToServer) return false;
    const std::string text =
        hierarchic ? "Wollen Sie wirklich die %d Dokumente in die Zentralablage (Projektstruktur) verschieben?"
                   : "Wollen Sie wirklich die %d Dokumente in die Zentralablage verschieben?";
    if (!HLShowQuestionOnForm(Services.Owner, Format(text, static_cast<std::int64_t>(rows.size())),
                              "Dokument verschieben"))
        return false;
    // The numbers are gathered before anything is moved, so the loop below no longer depends on
    // nodes that a change to the list could replace.
    std::vector<std::string> numbers;
    for (const THLTreeNode* node : rows)
        if (const TDocumentRec* r = HLDocumentRecord(*node)) numbers.push_back(r->document_nr);
    bool moved = false;
    // The call stands left of the "or" on purpose. The other way round, the first success would
    // stop the evaluation and the remaining documents would stay where they are. With results
    // true, false, true, all three are tried and the answer is true.
    for (const std::string& nr : numbers) moved = (*Services.MoveToServer)(nr, hierarchic) || moved;
    return moved;
}

// Nothing is removed from the tables: the document and then its bindings are marked with a time in
// storniert, and the queries here that look for live bindings ask for rows without that mark. The
// condition "storniert is null" keeps the time and user of an earlier deletion. The bindings are
// touched only when the first update succeeded. The time and user parameters are filled in by the
// database layer, since only the document number is passed.
bool THLDocumentsCommands::DeleteByNrInDB(const std::string& document_nr) {
    if (document_nr.empty()) return false;
    const THLDBParams p = Params({{"document_nr", document_nr}});
    if (!HLDBExecSql(&fConnection,
                     "update documents set storniert = :now, LastChange = :utcnow , storniertvon_nr = :hluser_nr "
                     "where Document_nr = :document_nr and storniert is null",
                     p, true))
        return false;
    return HLDBExecSql(&fConnection,
                       "update documentprojects set storniert = :now, LastChange = :utcnow where Document_nr = "
                       ":document_nr and storniert is null",
                       p, true);
}

// Counts the live bindings instead of subtracting one, so the result is right however many
// documents were removed. The task is written only when its stored count differs: with 3 bindings
// left and 4 stored it becomes 3, with 3 stored neither the row nor its LastChange is touched. The
// notice goes out in both cases.
void THLDocumentsCommands::RecountAttachments(const std::string& todo_nr) {
    const int count = HLDBOpenSQLFieldValue<int>(
        &fConnection, "select count(*) as anzahl from documentprojects where todo_nr = :todo_nr and storniert is null",
        Params({{"todo_nr", todo_nr}}), std::string(), 0, true);
    THLDBParams p = Params({{"todo_nr", todo_nr}});
    p.Add("count", Variant(count));
    HLDBExecSql(&fConnection,
                "update todo set attachmentcount = :count , LastChange = :utcnow where todo_nr = :todo_nr and "
                "attachmentcount <> :count",
                p, true);
    HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todo_nr, std::string(), nullptr);
}

// The number only has to belong to a document in this list; what gets deleted is the whole
// selection. With three rows selected, the number of one of them leads to one question about three
// documents. An empty number, an unknown one or an empty selection gives false.
bool THLDocumentsCommands::DeleteByNr(const std::string& document_nr, bool ask) {
    if (document_nr.empty() || !HLFindDocumentNode(const_cast<THLTreeNodes&>(fCore.Nodes()), document_nr)) return false;
    std::vector<const THLTreeNode*> rows = SelectedRecords();
    if (rows.empty()) return false;
    THLRecordDelete how;
    how.Caption = "Dokument löschen";
    how.AskOne =
        "Wollen Sie das Dokument\r\n\r\n\"" + HLDocumentRecord(*rows.front())->title + "\"\r\n\r\nwirklich löschen?";
    how.AskMany = "Wollen Sie die %d Dokumente wirklich löschen?";
    how.StatusWhenCancelled = true;
    how.Regroup = [](THLTreeNodes& nodes) { HLRecalcDocumentGroupSum(nodes); };
    std::vector<THLRecordToDelete> records;
    for (const THLTreeNode* node : rows) {
        const TDocumentRec& r = *HLDocumentRecord(*node);
        // The callbacks hold copies of the numbers, because the rows they come from disappear
        // during the deletion. The recount belongs to the second callback: it counts bindings
        // without the deletion mark, so it is right only after the database step of the first.
        records.push_back({r.document_nr, [this, nr = r.document_nr] { return DeleteByNrInDB(nr); },
                           [this, nr = r.document_nr, todo = r.todo_nr] {
                               if (ValidNr(todo)) RecountAttachments(todo);
                               HLItemChanged(hlitDocument, hlicsDelete, nr, std::string(), Services.Self);
                           }});
    }
    return HLDeleteRecords(fCore, fConnection, Services.Owner, records, ask, how);
}

// A binding may not end up contradicting itself. A document bound to a task cannot change its
// project, since the task would stay with the old one, and a document bound to a project cannot
// change only its client. The user is told why here, so callers simply skip the document when the
// answer is false.
bool THLDocumentsCommands::CheckMoveAllowed(const TDocumentRec& rec, bool toProject) const {
    if (toProject && ValidNr(rec.todo_nr)) {
        HLShowInfoMessageOnForm(Services.Owner,
                                "Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit der "
                                "Aufgabe\r\n\r\n'" +
                                    HLGetTodoname(rec.todo_nr, true, &fConnection) + "'\r\n\r\nverknüpft ist.",
                                "Dokument kann nicht verschoben werden");
        return false;
    }
    if (!toProject && ValidNr(rec.project_nr)) {
        HLShowInfoMessageOnForm(Services.Owner,
                                "Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit dem "
                                "Projekt\r\n\r\n'" +
                                    HLGetProjectname(rec.project_nr, true, true, &fConnection) +
                                    "'\r\n\r\nverknüpft ist.",
                                "Dokument kann nicht verschoben werden");
        return false;
    }
    return true;
}

bool THLDocumentsCommands::WriteLink(const std::string& sql, const THLDBParams& params) {
    return HLDBExecSql(&fConnection, sql, params, true);
}

namespace {

// A document's live binding to a client, project and task: the row and its task; empty when it has none. Nullopt
// when it could not be read (the error shown).
std::optional<std::pair<std::string, std::string>> LiveBinding(THLADConnection& c, const std::string& document_nr) {
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select documentproject_nr, todo_nr from documentprojects where document_nr = :d "
                                      "and storniert is null",
                                      Params({{"d", document_nr}}), true);
        // No answer and an empty answer are kept apart. The caller creates a new binding for a
        // document without one, so treating a failed read as "none" could bind the document a
        // second time.
        if (!q) return std::nullopt;
        q->First();
        if (q->Eof()) return std::pair<std::string, std::string>();
        // A task number that is null in the database becomes an empty string, which ValidNr later
        // takes as "no task". When there are several live bindings, the first row is used.
        return std::pair(q->Fields(0).AsString(), q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// For a project, any selection will do, because a document without a binding can be given a new
// one. For a client, each row has to have a binding already, since the move skips those without
// one. An empty selection gives false either way.
bool THLDocumentsCommands::CanMoveSelectedToClientOrProject(bool toProject) const {
    const std::vector<const THLTreeNode*> rows = SelectedRecords();
    if (toProject) return !rows.empty();
    for (const THLTreeNode* node : rows)
        if (HLDocumentRecord(*node)->documentproject_nr.empty()) return false;
    return !rows.empty();
}

// Moves the selected documents one by one; those that are refused or fail are skipped and the rest
// go on. False comes only from an invalid client number. A valid project number makes it a move to
// that project, otherwise only the client changes.
bool THLDocumentsCommands::MoveSelectedNodesToAnotherClientOrProject(const std::string& client_nr,
                                                                     const std::string& project_nr) {
    if (!ValidNr(client_nr)) return false;
    const std::vector<const THLTreeNode*> rows = SelectedRecords();
    const std::size_t count = rows.size();
    const std::string focused = fCore.FocusedKey();
    // Full copies of the records, because the loop removes nodes from the list and would otherwise
    // read records that are gone. The copies are also filled in below with the binding found in
    // the database.
    std::vector<TDocumentRec> records;
    for (const THLTreeNode* node : rows) records.push_back(*HLDocumentRecord(*node));
    const bool toProject = ValidNr(project_nr);
    std::vector<std::string> moved;
    for (TDocumentRec& r : records) {
        if (r.documentproject_nr.empty()) {
            // attached to a record: its binding moves, or it is bound to the project
            if (!toProject) continue;
            const std::optional<std::pair<std::string, std::string>> binding = LiveBinding(fConnection, r.document_nr);
            if (!binding) continue;
            // The copy now has its live binding and task, so the check for a task and the update
            // further down work as they do for an ordinary row.
            std::tie(r.documentproject_nr, r.todo_nr) = *binding;
            if (r.documentproject_nr.empty()) {
                if (AssignDocumentToProject(r.document_nr, client_nr, project_nr, std::string(), std::string(),
                                            std::string(), &fConnection)
                        .empty())
                    continue;
                moved.push_back(r.document_nr);
                if (const THLTreeNode* node = fCore.Nodes().Find(r.document_nr)) fCore.RemoveNode(*node);
                continue;
            }
        }
        if (!CheckMoveAllowed(r, toProject)) continue;
        // Moving to a client leaves the project column alone. That is consistent because
        // CheckMoveAllowed has just turned down each document that still has a project.
        const bool ok =
            toProject
                ? WriteLink(
                      "update documentprojects set client_nr = :client_nr,project_nr = :project_nr,"
                      "lastchange = :utcnow where documentproject_nr = :link ",
                      Params({{"client_nr", client_nr}, {"project_nr", project_nr}, {"link", r.documentproject_nr}}))
                : WriteLink("update documentprojects set client_nr = :client_nr,lastchange = :utcnow where "
                            "documentproject_nr = :link ",
                            Params({{"client_nr", client_nr}, {"link", r.documentproject_nr}}));
        if (!ok) continue;
        moved.push_back(r.document_nr);
        if (const THLTreeNode* node = fCore.Nodes().Find(r.document_nr)) fCore.RemoveNode(*node);
    }
    // The number of selected rows decides, not the number moved. With 12 selected and 3 moved the
    // list is read once as a whole; with 10 or fewer, each moved document is put back as a single
    // entry in its new place, which spares the full query.
    if (count > 10)
        fCore.Read(focused);
    else
        for (const std::string& nr : moved) HLAddDocumentEntry(fCore, fDefinition, fConnection, nr, true, true, false);
    // Rows have left some groups and joined others, so the totals of the groups are worked out
    // again before the status is shown.
    fCore.ChangeValues([](THLTreeNodes& nodes) { HLRecalcDocumentGroupSum(nodes); });
    fCore.DisplayStatus();
    return true;
}

bool THLDocumentsCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return node.Kind == ntdDocument;
}

// Accepts only rows from a list of the same class, and only onto a folder, client, project or task
// row, not onto another document. The dragged document is not passed in: it is taken to be the
// focused one. Drop relies on this check for both records being there.
bool THLDocumentsCommands::CanDrop(const TqdHLListCore& core, const std::string& source,
                                   const THLTreeNode& target) const {
    if (!Right(hlrights::EditDocument) || core.ReadOnly || source != core.ClassName) return false;
    const TDocumentRec* dragged = FocusedRecord();
    const TDocumentRec* row = HLDocumentRecord(target);
    return dragged && dragged->Nodetype == ntdDocument && row &&
           (row->Nodetype == ntdDocumentFolder || row->Nodetype == ntdClient || row->Nodetype == ntdProject ||
            row->Nodetype == ntdTodo);
}

// The folder is a property of the document itself, so this writes to documents, while the other
// moves change its binding in documentprojects.
bool THLDocumentsCommands::WriteDocumentFolder(const TDocumentRec& rec, const std::string& folder_nr) {
    return WriteLink("update documents set documentfolder_nr = :folder,lastchange = :utcnow where document_nr = "
                     ":document_nr ",
                     Params({{"folder", folder_nr}, {"document_nr", rec.document_nr}}));
}

bool THLDocumentsCommands::Drop(const std::string& source, const THLTreeNode& target) {
    if (!CanDrop(fCore, source, target)) return false;
    // A copy, because the notice after the update still needs the number and the list may have
    // changed by then.
    const TDocumentRec dragged = *FocusedRecord();
    const TDocumentRec& row = *HLDocumentRecord(target);
    bool written = false;
    switch (row.Nodetype) {
    case ntdDocumentFolder:
        written = WriteDocumentFolder(dragged, row.documentfolder_nr);
        break;
    case ntdClient:
        written = CheckMoveAllowed(dragged, false) &&
                  WriteLink("update documentprojects set client_nr = :client_nr,lastchange = :utcnow where "
                            "documentproject_nr = :link ",
                            Params({{"client_nr", row.client_Nr}, {"link", dragged.documentproject_nr}}));
        break;
    case ntdProject:
        written =
            CheckMoveAllowed(dragged, true) &&
            WriteLink("update documentprojects set client_nr = (select client_nr from projects where project_nr = "
                      ":project_nr),project_nr = :project_nr,lastchange = :utcnow where documentproject_nr = :link ",
                      Params({{"project_nr", row.project_nr}, {"link", dragged.documentproject_nr}}));
        break;
    case ntdTodo:
        // No check for an existing task or project is needed here: client, project and task are
        // all replaced together, so nothing of the old binding remains that could contradict the
        // new one.
        written = WriteLink("update documentprojects set client_nr = :client_nr,project_nr = :project_nr,"
                            "todo_nr = :todo_nr,lastchange = :utcnow where documentproject_nr = :link ",
                            Params({{"client_nr", row.client_Nr},
                                    {"project_nr", row.project_nr},
                                    {"todo_nr", row.todo_nr},
                                    {"link", dragged.documentproject_nr}}));
        break;
    default:
        break;
    }
    if (written) {
        // No sender is named, unlike after a delete, and the list is not reread here. Showing the
        // document in its new place is left to this notice.
        HLItemChanged(hlitDocument, hlicsUpdateAndSelect, dragged.document_nr, std::string(), nullptr);
        fCore.DisplayStatus();
    }
    return written;
}

// DropFiles uses the dialog callback without testing it again, so the check for the callback has
// to stay part of this condition.
bool THLDocumentsCommands::CanDropFiles() const {
    return Right(hlrights::EditDocument) && !fCore.ReadOnly && Services.AddWithDialog.has_value();
}

// Works out what dropped documents will belong to; false means that the user did not choose a
// client and the drop is to be given up. For a list of one table record the table and its record
// number are enough, and the target row is not looked at.
bool THLDocumentsCommands::DropPresets(const THLTreeNode* target, bool withFolder, THLDocumentPresets& presets) const {
    const THLDocumentsFilter& f = fDefinition.Filter;
    presets = THLDocumentPresets();
    presets.Tablename = f.MasterTablename;
    presets.Object_Nr = f.MasterObject_Nr;
    presets.DocumentType = dtLink;
    if (!f.MasterTablename.empty()) return true;
    const TDocumentRec* row = target ? HLDocumentRecord(*target) : nullptr;
    // A target row replaces the master entirely, even where its own values are empty. Only a drop
    // outside the rows uses the client, project and task the list is opened for.
    presets.Client_Nr = row ? row->client_Nr : f.MasterClient_Nr;
    presets.Project_Nr = row ? row->project_nr : f.MasterProject_Nr;
    presets.Todo_Nr = row ? row->todo_nr : f.MasterTodo_Nr;
    if (row && row->Nodetype == ntdDocumentFolder && withFolder) presets.DocumentFolder_Nr = row->documentfolder_nr;
    // Nothing to link the documents to: the client is asked for.
    if (presets.Client_Nr.empty() && presets.Project_Nr.empty() && presets.Todo_Nr.empty() && Services.ChooseClient) {
        std::string client;
        if (!(*Services.ChooseClient)(client) || client.empty()) return false;
        presets.Client_Nr = client;
    }
    return true;
}

std::vector<std::string> THLDocumentsCommands::DropFiles(const std::vector<std::string>& files,
                                                         const THLTreeNode* target) {
    std::vector<std::string> added;
    if (!CanDropFiles()) return added;
    THLDocumentPresets presets;
    // The folder of the target row is taken over only for a single file. Several files dropped on
    // a folder row get its client, project and task but no folder.
    if (!DropPresets(target, files.size() == 1, presets)) return added;
    for (const std::string& dropped : files) {
        // A shortcut (a Windows one, or a desktop launcher) stands for its target, its arguments become the
        // document's parameter.
        std::string file = dropped;
        // Each file starts from a fresh copy, so the arguments of one shortcut do not become the
        // parameter of the next file.
        THLDocumentPresets p = presets;
        if (EndsText(".lnk", dropped) || EndsText(".desktop", dropped)) {
            const TShellLinkInfo link = ResolveShellLink(dropped);
            // A shortcut that cannot be resolved to a path is added as the file it is.
            if (!link.PathName.empty()) {
                file = link.PathName;
                p.Parameter = link.Arguments;
                // A symbolic link's relative target starts from the link's own folder.
                std::error_code ec;
                const std::filesystem::path linked(file);
                // A target of "../docs/a.pdf" read from the link "/work/in/x.lnk" becomes
                // "/work/docs/a.pdf"; without this step it would be looked up from the program's
                // current folder. The error code keeps a failing file system query from throwing.
                if (linked.is_relative() && std::filesystem::is_symlink(dropped, ec))
                    file = (std::filesystem::path(dropped).parent_path() / linked).lexically_normal().string();
            }
        }
        const std::string nr = (*Services.AddWithDialog)(file, p);
        // An empty number means that the user cancelled, which ends the whole drop so that no
        // dialog opens for the remaining files. Those already added stay.
        if (nr.empty()) break;
        added.push_back(nr);
    }
    if (!added.empty()) fCore.Read(added.back());
    return added;
}

// Takes mails in two forms: files that already exist and whole messages as bytes, which need a
// temporary file first. Unlike DropFiles it works without the dialog callback, because mails can
// be stored directly. A mail that is not stored does not stop the ones after it.
std::vector<std::string> THLDocumentsCommands::DropMails(const std::vector<std::string>& mailFiles,
                                                         const std::vector<std::string>& messages,
                                                         const THLTreeNode* target) {
    std::vector<std::string> added;
    if (!Right(hlrights::EditDocument) || fCore.ReadOnly) return added;
    THLDocumentPresets presets;
    if (!DropPresets(target, false, presets)) return added;
    presets.Tablename.clear();
    presets.Object_Nr.clear();
    // Mails go to their own folder whatever row they are dropped on, which is why DropPresets was
    // called without the folder.
    presets.DocumentFolder_Nr = kHLEmailDocumentFolder;
    presets.TypeFixed = true;
    // Read once before the loops, so that all mails of one drop are handled by the same settings.
    const THLDocumentsSwitches switches = Switches();
    // One mail: through the dialog or stored at once; a failed store is reported and skipped.
    const auto add = [&](const std::string& file, THLDocumentPresets p) {
        std::string nr;
        if (switches.OpenDialogOnDropOfEmail && Services.AddWithDialog) {
            nr = (*Services.AddWithDialog)(file, p);
        } else {
            // Caught for each mail separately: the error is shown, the number stays empty and the
            // loop continues with the next mail.
            try {
                nr = AddDocumentFromFile(file, p.Title, p.Client_Nr, p.Project_Nr, p.Todo_Nr, p.DocumentFolder_Nr,
                                         fUser.UserNr, p.DocumentType, HLContextSystemSettings(fCore.UsedContext()),
                                         std::string(), std::string(), &fConnection);
            } catch (const std::exception& e) {
                HLShowErrorMessage(e.what());
            }
        }
        if (!nr.empty()) added.push_back(nr);
    };
    for (const std::string& file : mailFiles) {
        THLDocumentPresets p = presets;
        p.DocumentType = HLEmailDocumentType(switches.ImportEmailsMode);
        p.LinksAllowed = false;
        // The dialog gets the file name without its extension as a suggested title, "offer" for
        // "offer.eml". Without the dialog the title stays empty, which stands for the file's name.
        if (switches.OpenDialogOnDropOfEmail) p.Title = std::filesystem::path(file).stem().string();
        add(file, p);
    }
    for (const std::string& bytes : messages) {
        const std::string subject = HLParseMimeMessage(bytes).Subject;
        const std::string file = HLWriteMessageToTempFile(bytes, subject);
        // When the temporary file could not be written there is nothing to add, and only this
        // message is skipped.
        if (file.empty()) continue;
        THLDocumentPresets p = presets;
        p.Title = subject;
        // With the dialog the kind follows the import setting, as it does for mail files. Stored
        // at once, the message goes read-only into the database.
        p.DocumentType =
            switches.OpenDialogOnDropOfEmail ? HLEmailDocumentType(switches.ImportEmailsMode) : dtDatabaseReadOnly;
        add(file, p);
        std::error_code ec;
        // Removed only after the document was added or given up, since adding reads the content
        // from this file. The error code makes a failed removal pass without an exception, so the
        // remaining messages are still handled.
        std::filesystem::remove(file, ec);
    }
    if (!added.empty()) fCore.Read(added.back());
    return added;
}

// Restores the settings that WriteUserparams stores. Without a parameter store the method returns
// at once and all filters keep the values they have.
void THLDocumentsCommands::ReadUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    THLDocumentsFilter& f = fDefinition.Filter;
    f.FilterDatefield = static_cast<TqdHLTreeDocumentFilterDatefield>(params.Choice("FilterDatefield", hlfdfModified));
    f.GroupBy = static_cast<TqdHLTreeDocumentsGroupBy>(params.Choice("GroupBy", hlgbdCreator));
    f.FilterFiletype =
        static_cast<TqdHLTreeDocumentsFilterFileType>(params.Choice("FilterFileType", hldsLinkServerHierarchic));
    f.GroupByFolder = params.Flag("GroupByFolder", true);
    FilterShowAllProjects = params.Flag("FilterShowAllProjects", false);
    ShowPreview = params.Flag("ShowPreview", false);
    // The window learns of the restored state here, since setting the member alone would not show
    // or hide the preview.
    Services.ShowPreview(ShowPreview);
    const auto filter = static_cast<TqdHLTreeFilterDate>(params.Choice("FilterDate", hlfdDateUserdefined));
    // A range of the user's own is taken from the store as it was, because SetFilterDate is given
    // the callback that asks for a range and starting a list should not open a dialog. The other
    // filters go through SetFilterDate and get their range from today, so a stored "this month"
    // means the current month and not that of the last session.
    if (filter == hlfdDateUserdefined) {
        f.FilterDateFrom = params.Value("FilterDateFrom", Variant(f.FilterDateFrom)).AsFloat();
        f.FilterDateTill = params.Value("FilterDateTill", Variant(f.FilterDateTill)).AsFloat();
        FilterDate = filter;
    } else {
        SetFilterDate(filter);
    }
    f.FollowServerFileLinks = params.Flag("FollowServerFileLinks", true);
    f.ShowTaskDocuments = params.Flag("ShowTaskDocuments", true);
}

void THLDocumentsCommands::WriteUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    const THLDocumentsFilter& f = fDefinition.Filter;
    // Only a range of the user's own is worth storing. For the other filters both dates are
    // written as 0.0, because reading works them out again from the filter itself.
    const bool own = FilterDate == hlfdDateUserdefined;
    params.Write("FilterDateField", Variant(static_cast<int>(f.FilterDatefield)));
    params.Write("GroupBy", Variant(static_cast<int>(f.GroupBy)));
    params.Write("FilterFiletype", Variant(static_cast<int>(f.FilterFiletype)));
    params.Write("GroupByFolder", Variant(f.GroupByFolder));
    params.Write("FilterShowAllProjects", Variant(FilterShowAllProjects));
    params.Write("ShowPreview", Variant(ShowPreview));
    params.Write("FilterDate", Variant(static_cast<int>(FilterDate)));
    params.Write("FilterDateFrom", Variant(own ? f.FilterDateFrom : 0.0));
    params.Write("FilterDateTill", Variant(own ? f.FilterDateTill : 0.0));
    // The open groups and folders for the next start (none read yet: the stored ones stay).
    if (!fCore.Nodes().Empty())
        params.Write("ExpandState", Variant(HLEncodeExpandState(HLDocumentsExpandedGroupKeys(fCore.Nodes()))));
    params.Write("FollowServerFileLinks", Variant(f.FollowServerFileLinks));
    params.Write("ShowTaskDocuments", Variant(f.ShowTaskDocuments));
}

} // namespace hl
