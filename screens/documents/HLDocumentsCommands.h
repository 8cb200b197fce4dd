#pragma once
// The commands of the document list: their numbers, the enabled and visible rules, the toolbar with its option,
// type-filter, date-filter and grouping drop-downs, the context menu, the dispatch, the list's user parameters, and
// the operations that change the database (deleting the selected documents with their links and the tasks'
// attachment counts, moving links to another client, project, task or folder, checking out and in, saving as
// files). What opens a window or hands a file to the desktop (opening, the document dialog, e-mail, reminders, the
// file stores, the folder dialogs, printing) goes through the services the desktop or a test fills. Plain C++ over
// the list core.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/documents/HLDocumentsPrint.h"
#include "screens/documents/HLTreeDocuments.h"
#include "screens/history/HLRecordListCommands.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLItemChangedReceiver;
class THLUserContext;
class TConfiguration;
class TSysConfiguration;

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeDocumentsPopupmenuCommand : int {
    pmcdOpen,
    pmcdOpenWith,
    pmcdOpenEdit,
    pmcdFindOnDisk,
    pmcdSendByEmail,
    pmcdRefresh,
    pmcdCollapseAll,
    pmcdExpandAll,
    pmcdReminderAdd,
    pmcdSendToSafe,
    pmcdSaveAs,
    pmcdCheckOut,
    pmcdCheckIn,
    pmcdFileProperties,
    pmcdMoveToServer,
    pmcdMoveToServerHierarchic,
    pmcdDelete,
    pmcdEdit,
    pmcdNew,
    pmcdNewFolder,
    pmcdNewFromScanner,
    pmcdNewFromClipboard,
    pmcdNewTextfile,
    pmcdPrint,
    pmcdNewOpenPopupmenu,
    pmcdFolderCreate,
    pmcdFolderDelete,
    pmcdFolderRename,
    pmcdRepairSyncedFile,
    pmcdImportEmailsFromOutlook,
    pmcdPreviewOn,
    pmcdPreviewOff,
    pmcdPreviewSwitch,
    pmcdOptionsOpenPopupMenu,
    pmcdOptionsShowTaskDocuments,
    pmcdOptionsFollowServerFileLinks,
    pmcdGroupByOpenPopupmenu,
    pmcdGroupByNone,
    pmcdGroupByClient,
    pmcdGroupBySecuritylevel,
    pmcdGroupByProject,
    pmcdGroupByTodo,
    pmcdGroupByCreator,
    pmcdGroupByFolderOn,
    pmcdGroupByFolderOff,
    pmcdFilterDateAll,
    pmcdFilterDateToday,
    pmcdFilterDateYesterday,
    pmcdFilterDateThisWeek,
    pmcdFilterDateLastWeek,
    pmcdFilterDateThisMonth,
    pmcdFilterDateLastMonth,
    pmcdFilterDateThisYear,
    pmcdFilterDateLastYear,
    pmcdFilterDateUserdefined,
    pmcdFilterDateOpenPopupmenu,
    pmcdFilterDocumenttypeOpenPopupMenu,
    pmcdFilterDocumenttypeShowAll,
    pmcdFilterDocumenttypeDatabase,
    pmcdFilterDocumenttypeDatabaseReadOnly,
    pmcdFilterDocumenttypeLink,
    pmcdFilterDocumenttypeTemplate,
    pmcdFilterDocumenttypeLinkServer,
    pmcdFilterDocumenttypeLinkServerHierarchic,
};

// The date filter, grouping and type filter a command sets (none: the first value).
TqdHLTreeFilterDate HLDocumentsCommandFilterDate(int command);
TqdHLTreeDocumentsGroupBy HLDocumentsCommandGroupBy(int command);
TqdHLTreeDocumentsFilterFileType HLDocumentsCommandFileType(int command);

struct THLDocumentsServices {
    THLDialogOwner Owner = nullptr;
    // The list's own receiver, which the broadcast of its changes skips.
    const THLItemChangedReceiver* Self = nullptr;
    // The list's widget gives the dialogs and the desktop's work; by default nothing is opened, shown, sent or
    // printed, a dialog answers "cancelled" and the date range stays as it is.
    // The document opened to view it (openWith: with a program of the user's choice) or to edit it; true when the
    // document may have changed (editing only).
    std::function<bool(const std::string& document_nr, bool edit, bool openWith)> Open = [](const std::string&, bool,
                                                                                            bool) { return false; };
    // The file (or folder) shown in the desktop's file manager, and its properties.
    std::function<void(const std::string& fileName)> FindOnDisk = [](const std::string&) {};
    std::function<void(const std::string& fileName)> FileProperties = [](const std::string&) {};
    // The documents sent by e-mail (their numbers in the list's order).
    std::function<void(const std::vector<std::string>& document_nrs)> SendByEmail =
        [](const std::vector<std::string>&) {};
    // A new reminder for the document with its title as text.
    std::function<void(const std::string& document_nr, const std::string& title)> AddReminder =
        [](const std::string&, const std::string&) {};
    // The document dialog adding the linked file as a stored document (presets: its client and project, kind
    // fixed); the new document's number, empty when cancelled.
    std::optional<THLHook<std::string(const std::string& fileName, const THLDocumentPresets& presets)>> AddWithDialog;
    // The save dialog of a single document, and the folder of several ("Zielverzeichnis auswählen"; false:
    // cancelled).
    THLDocumentSaveDialog SaveDialog = [](THLDocumentSaveDialogRequest&) { return false; };
    std::function<bool(std::string& folder)> SelectFolder = [](std::string&) { return false; };
    std::string DesktopFolder; // the first folder offered
    // The document's file moved into the central store (hierarchic: the project-structure store); true when done.
    std::optional<THLHook<bool(const std::string& document_nr, bool hierarchic)>> MoveToServer;
    // The stored file repaired.
    std::optional<THLHook<bool(const std::string& document_nr)>> RepairFile;
    // The document dialog for a link row; true when saved.
    std::function<bool(const std::string& documentproject_nr)> EditDocument = [](const std::string&) { return false; };
    // New documents with the presets: from a file (or a folder link), the scanner, the clipboard's text, an empty
    // text file; the new document's number, empty when nothing was added.
    using TNewDocument = std::function<std::string(const THLDocumentPresets& presets)>;
    static std::string NothingAdded(const THLDocumentPresets&) { return std::string(); }
    TNewDocument NewFromFile = NothingAdded, NewFolderLink = NothingAdded, NewFromScanner = NothingAdded,
                 NewFromClipboard = NothingAdded, NewTextfile = NothingAdded;
    std::function<bool()> ClipboardHasText = [] { return false; }; // the list's widget reads the clipboard
    std::optional<THLHook<bool()>> ImportEmails;                   // the e-mail import; true when documents came in
    // The client of a drop that gives none ("Kunde für Dokument wählen"); false: cancelled, the drop ends.
    std::optional<THLHook<bool(std::string& client_nr)>> ChooseClient;
    std::function<bool(const std::string& document_nr, bool preview)> Print = [](const std::string&, bool) {
        return false;
    };
    // The date range of the user-defined date filter; false: cancelled.
    std::function<bool(TDateTime& from, TDateTime& till)> ChooseDateRange = [](TDateTime&, TDateTime&) { return true; };
    // Fired after a date-filter command, before the re-read.
    THLEvent<void()> FilterDateChanged;
    // The preview panel (none: no preview command), shown or hidden.
    std::function<void(bool shown)> ShowPreview = [](bool) {};
    bool HasPreview = false;

    // The mail store of the user's settings has folders (the mail import is offered with the mail-client module of
    // the list's settings).
    bool UserHasOutlook = false;
    bool DisplayDataWithoutMaster = false;
    bool ShowDateFilter = true, ShowDateFilterUserdefined = true;
};

// What the document list decides by of the settings of its context: the modules of the system settings, the kind of
// imported mails (the system's DMSImportEmailsMode) and whether dropped mails open the document dialog (the user's
// DMSOpenDialogOnDropOfEmail). Without settings: the reminders and clients on, the mail client off, mails stored
// at once in the database.
struct THLDocumentsSwitches {
    bool RemindersModule = true, ClientsModule = true, OutlookModule = false;
    bool OpenDialogOnDropOfEmail = false;
    int ImportEmailsMode = 0;
};
THLDocumentsSwitches HLDocumentsSwitchesOf(const TSysConfiguration* sys, const TConfiguration* user);

class THLDocumentsCommands : public THLRecordListCommands {
public:
    // Registers its commands in the core and answers the core's actions and context menu while it lives.
    THLDocumentsCommands(TqdHLListCore& core, THLDocumentsListDefinition& definition, const THLUserContext& user,
                         THLADConnection& connection);
    ~THLDocumentsCommands() override;
    // The commands of the document list that shows the core; null for any other core.
    static THLDocumentsCommands* Of(const TqdHLListCore* core);
    // The user holds "Dokumente bearbeiten".
    bool MayEditDocuments() const;

    THLDocumentsServices Services;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    bool FilterShowAllProjects = false;
    bool ShowPreview = false;

    bool CheckEnabled(int command, const std::string& document_nr = std::string()) const override;
    bool CheckVisible(int command) const override;
    // Runs the command for the document (empty: the focused one); the document's number.
    std::string ExecutePopupmenuCommand(int command, const std::string& document_nr = std::string());

    // The focused row's record; null for none.
    const TDocumentRec* FocusedRecord() const;
    // The focused row, also a group row without a key.
    const THLTreeNode* FocusedNode() const;
    // The list's filter and masters.
    const THLDocumentsFilter& DefinitionFilter() const { return fDefinition.Filter; }

    // Asks (with ask) and deletes every selected document with all its links in one transaction; the tasks'
    // attachment counts are counted again, the rows go, the deletions are announced. False for an empty or unlisted
    // number, when not asked Yes or when a deletion failed (then none of the selection is deleted).
    bool DeleteByNr(const std::string& document_nr, bool ask);
    // Cancels the document and its links; false for an empty number or a failed statement.
    bool DeleteByNrInDB(const std::string& document_nr);
    // The links of the selected documents take the client and project (a link bound to a task, or for a client
    // alone to a project, is refused with a message); more than 10 documents read the list again, else each one.
    // False for an empty client.
    // A document attached to one record (a row of the list of a record's documents) moves by its binding to a
    // client and project; one without a binding is bound to the project given (to a client alone it cannot go).
    bool MoveSelectedNodesToAnotherClientOrProject(const std::string& client_nr, const std::string& project_nr);
    // Whether the selected documents can go to a project's row (toProject) or a client's row: the documents attached
    // to one record only to a project's.
    bool CanMoveSelectedToClientOrProject(bool toProject) const;

    // The list's user parameters (see the keys in the source).
    void ReadUserparams() override;
    void WriteUserparams() override;

    // --- the list's commands ----------------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    // What the printed list takes: the filter, the list's current statement (none before the first read), the
    // visible columns in their order and whether user names are anonymised.
    THLDocumentsPrintArgs PrintArgs() const;
    // A document row opens its document; other rows nothing (handled either way).
    bool DoubleClick(const THLTreeNode& node) override;
    // Document rows are dragged; dropped on a folder row the document takes the folder, on a client, project or
    // task row its link moves there.
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;

    // Files from outside dropped on a row (null: where no row is): taken with the right to edit documents by a list
    // that is not read-only. Each file goes through the document dialog (AddWithDialog) with the row's client,
    // project and task (no row: the masters) and, on a folder row, its folder; a cancelled dialog skips the rest.
    // A shortcut (".lnk", ".desktop") goes as its target with its arguments as the parameter.
    // Then the list is read again with the last one. The documents added.
    bool CanDropFiles() const;
    std::vector<std::string> DropFiles(const std::vector<std::string>& files, const THLTreeNode* target);
    // Mails dropped (mail files and the bytes of messages a mail program dropped), with the same rights and the same
    // client, project and task, into the folder "E-Mails": mail files with the kind of the mail-import setting (fixed),
    // messages written to a private temporary file first (titled with their subject, removed afterwards). Without
    // the setting to open the dialog they are stored at once (messages stored read-only), else each goes through the
    // document dialog. Then the list is read again with the last one. The documents added.
    std::vector<std::string> DropMails(const std::vector<std::string>& mailFiles,
                                       const std::vector<std::string>& messages, const THLTreeNode* target);

private:
    void RunCommand(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    bool AnyRight(std::initializer_list<const char*> rights) const;
    // The switches of the settings of the list's context, read when asked.
    THLDocumentsSwitches Switches() const;
    // The mail import is offered: the mail-client module is on and the user's mail store has folders.
    bool MailStoreOffered() const;
    bool ExtensionOk() const;
    bool CanAddHere() const;
    bool LinkedAndPresent(const TDocumentRec& rec) const;
    bool Single() const;
    void SetFilterDate(TqdHLTreeFilterDate filter);
    bool SaveAs();
    bool MoveToServer(bool hierarchic);
    bool SendToSafe(const TDocumentRec& rec);
    bool CheckMoveAllowed(const TDocumentRec& rec, bool toProject) const;
    bool WriteDocumentFolder(const TDocumentRec& rec, const std::string& folder_nr);
    bool WriteLink(const std::string& sql, const THLDBParams& params);
    void RecountAttachments(const std::string& todo_nr);
    // The new document's presets: the list's masters, else what the focused row stands for; the selected folder.
    THLDocumentPresets NewPresets() const;
    // The list's client, project and task only.
    THLDocumentPresets MasterPresets() const;
    // The presets of a drop on the row (null: where no row is); false when the client question was cancelled.
    bool DropPresets(const THLTreeNode* target, bool withFolder, THLDocumentPresets& presets) const;
    std::string NewDocument(const std::function<std::string(const THLDocumentPresets&)>& how,
                            const THLDocumentPresets& presets);
    void BuildCommands();

    THLDocumentsListDefinition& fDefinition;
};

} // namespace hl
