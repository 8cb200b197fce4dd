#pragma once
// What the invoice and the quote list's commands share on the list core: the filter toolbar (date, status and
// grouping with their drop-down menus, collapse and expand), the export menu, refresh, edit, delete and new, the
// duplicate and the reminder of the focused document, the deletion of the selected documents after the question,
// the list's user parameters and its answer to the change broadcast. A kind of document list says by its table
// (THLDocListKind) which numbers these commands have, which rights, record type, texts and stored keys are its
// own; its class adds the commands only it has and the rules of when its commands are enabled.
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "exchange/FormExportOptions.h"
#include "exchange/HLFuncsExport.h"
#include "model/HLItemChanged.h"
#include "screens/invoices/HLDocListBinding.h"
#include "screens/invoices/HLDocOpeners.h"
#include "screens/invoices/HLInvoiceExport.h"
#include "screens/invoices/HLInvoiceListPrint.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace hl {

class THLUserContext;
struct THLDesktopContext;

// What the host fills for either list: the windows the shared commands open. Those the host does not give open
// nothing.
struct THLDocListServices {
    THLDialogOwner Owner = nullptr;
    // The client dialog for the client; true when it may have changed. By default the program's client dialog (the
    // open-dialog broadcast).
    std::function<bool(const std::string& clientNr)> EditClient = &HLDocOpenClient;
    // A new reminder of the document with its text (the reminders' dialog); true when saved.
    std::function<bool(const std::string& nr, const std::string& objectText)> AddReminder =
        [](const std::string&, const std::string&) { return false; };
    // The broadcast of a change (HLItemChanged).
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr)> ItemChanged =
        [](THLItemType type, THLItemChangedState state, const std::string& nr) { HLItemChanged(type, state, nr); };
    // The context the documents are printed, previewed and mailed with (its print outputs and connection); none:
    // the output commands do nothing.
    std::shared_ptr<const THLDesktopContext> Output;
    // The options of a workbook export over the owner, stored under the list's settings, in the list user's
    // settings; false when cancelled. By default the options dialog.
    std::function<bool(THLDialogOwner owner, THLExportOptions& options, const std::string& settingsGuid,
                       const TConfiguration* userSettings)>
        ExportOptions = ShowExportOptions;
    // Opens a written export file; by default the desktop's program for it (ShellOpen).
    std::function<void(const std::string& file)> OpenFile = [](const std::string& file) { ShellOpen(file); };
    // The user-defined date range; false when cancelled (asked only by a kind that asks for it; by default the
    // range is not changed).
    std::function<bool(TDateTime& from, TDateTime& till)> InputDateRange = [](TDateTime&, TDateTime&) { return false; };
};

// The list's switches beside the user's rights.
struct THLDocListFacts {
    bool ShowFilterStatus = true, ShowDateFilter = true, ShowDateFilterUserdefined = false, ShowRefresh = false;
    bool ClientsModule = true;
    bool ShowExport = true;
    bool ShowEditTemplate = true; // "Vorlage bearb." offered (with the print-template right)
    bool UseExcel = false;        // the workbook export is offered
};

// A grouping of the grouping menu: its command, its value, its caption and whether it needs the clients module.
struct THLDocListGrouping {
    int Command, GroupBy;
    const char* Caption;
    bool NeedsClients;
};
// A status filter of the status menu in its order: its command, its value, its caption, a separator before it.
struct THLDocListStatus {
    int Command, State;
    const char* Caption;
    bool SeparatorBefore;
};

// What tells one kind of document list from the other.
struct THLDocListKind {
    THLItemType Item;                            // the record type of the broadcasts
    const char *SeeAllRight, *SeeWorkgroupRight; // the rows a user sees
    const char* ViewRight;                       // the workbook export of the context menu
    // The numbers of the shared commands in the kind's table.
    int New, Edit, Delete, Refresh, CollapseAll, ExpandAll, EditClient, EditTemplate, Duplicate, ReminderAdd;
    int ExportMenu, ExportToCSV, ExportToXML, ExportToExcel;
    int GroupByMenu, GroupByUserdef, DateMenu, DateAll, StatusMenu;
    std::span<const THLDocListGrouping> Groupings; // in menu order, "Keine" first
    int GroupByUserdef1, GroupByLast;              // the first user field's grouping, the last grouping
    std::span<const THLDocListStatus> States;      // in menu order, "Alle anzeigen" first
    int StateLast, DatefieldLast;                  // the values a stored filter may have
    const char* StatusHint;                        // the status button's hint
    const char* DeleteTitle;                       // the deletion question's title
    const char* StateKey;                          // the stored key of the status filter
    bool AsksDateRange;                            // "Freie Eingabe" asks for the range (InputDateRange)
    bool AnswersGoto;                              // a go-to broadcast focuses the row
    std::string (*DeleteQuestion)(int count, const std::string& number, const std::string& subject);
    bool (*DeleteInDB)(THLADConnection& connection, const std::vector<std::string>& nrs, const std::string& userNr);
    std::string (*Copy)(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& sys,
                        const std::string& nr);
};

class THLDocListCommands : protected IHLListCommandHandler, public THLItemChangedReceiver {
public:
    THLDocListCommands(const THLDocListCommands&) = delete;
    THLDocListCommands& operator=(const THLDocListCommands&) = delete;
    ~THLDocListCommands() override;

    THLDocListFacts Facts;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;

    virtual bool CheckEnabled(int command) const = 0;
    // Runs a command of the table or a menu item (its data: the user field's number).
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    // The focused row's record (null for none), the focused document's (null for a group, the sum row or none)
    // and the selected document rows in tree order (the focused one when none is selected).
    const THLDocListRec* FocusedRow() const;
    const THLDocListRec* FocusedDocument() const;
    std::vector<const THLTreeNode*> SelectedDocuments() const;
    // After the question (when asked) the selected documents are deleted in one transaction, their rows removed,
    // the row after the last one focused, the sums computed again and the deletions announced; false when nothing
    // went.
    bool DeleteSelected(bool ask);
    // The copy of the focused document selected after the list is read again and announced; its key, empty when
    // none was made.
    std::string DuplicateFocused();
    void SetFilterDate(TqdHLTreeFilterDate filter);
    // The grouping button's caption: "G:" and the grouping's caption, or "Gruppierung".
    std::string GroupByCaption() const;
    // The documents of the list in its order.
    std::vector<THLDocListRec> PrintDocuments() const;
    // The listed documents written to a file (exCSV, exXML, exExcel); false when nothing was written.
    virtual bool ExportToFile(THLExportmode mode, std::string& fileName) = 0;
    // The drop-down menus of the buttons.
    THLMenuItems DropDownMenu(int command) const;

    void ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string& data,
                     const THLItemChangedReceiver* self) override;

protected:
    // The core, the binding, its filter, the user, the connection, the settings, the services and the kind must
    // outlive the commands.
    THLDocListCommands(const THLDocListKind& kind, TqdHLListCore& core, THLDocListBinding& binding,
                       THLDocListFilter& filter, THLDocListServices& services, const THLUserContext& user,
                       THLADConnection& connection, const TSysConfiguration& sys);

    // The kind's own: a new document of the client and project (its key, empty when none was saved; no hook:
    // none), a document opened (true when saved; no hook: false), the commands only the kind has (true: the list
    // is read again with select focused), its own drop-down menus, the status filter's value and the date field.
    virtual std::optional<std::string> NewDocument(const std::string& clientNr, const std::string& projectNr) = 0;
    virtual std::optional<bool> EditDocument(const std::string& nr) = 0;
    virtual bool RunOwnCommand(int command, const std::string& data, std::string& select) = 0;
    virtual THLMenuItems OwnMenu(int command) const = 0;
    virtual int FilterState() const = 0;
    virtual void SetFilterState(int state) = 0;
    virtual int FilterDatefield() const = 0;
    virtual void SetFilterDatefield(int field) = 0;

    // A command of the table (enabled and run by CheckEnabled and ExecutePopupmenuCommand), a button dropping its
    // menu, a menu entry enabled by CheckEnabled.
    THLListCommand* AddCommand(int id, const std::string& text, const std::string& hint, int image, std::uint8_t places,
                               const std::string& shortcut = std::string());
    THLListCommand* AddDropDown(int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places);
    THLMenuItem Item(const std::string& caption, int command, int image) const;
    // The date, status and grouping buttons with collapse and expand; the commands of the menus, without buttons.
    void RegisterFilters();
    void RegisterMenuCommands();
    // "Aktualisieren" on the main toolbar with a separator after it (without the fact: a command without a button);
    // the context menu's duplicate entry (its text) and reminder entry with their keys, without buttons.
    void RegisterRefresh();
    void RegisterKeyCommands(const std::string& duplicate);
    // "Kunde öffnen" over a client row; the status sub-menu (without a main toolbar); the workbook export.
    void ClientMenu(THLMenuItems& items) const;
    void StatusSubMenu(THLMenuItems& items) const;
    void ExcelMenu(THLMenuItems& items) const;

    bool Right(const char* right) const;
    bool Editable() const;
    // The enabled rules all kinds share (editing the client row's client, collapse, expand); none for the others.
    std::optional<bool> SharedEnabled(int command) const;
    void Broadcast(THLItemType type, THLItemChangedState state, const std::string& nr) const;
    // The print's arguments all kinds share: the grouping, the user fields' captions, the visible columns in header
    // order, the template, and the header texts: the project's (the parent's first) and its client's names, else
    // the client's, and the date range of the filter.
    THLInvoiceListPrintArgs DocPrintArgs() const;
    // The documents written to a file by the kind's export (HLInvoiceExportToFile, HLQuoteExportToFile) with the
    // export options stored under settingsGuid; false when nothing was written.
    using TDocExportToFile = bool (*)(THLADConnection&, const std::vector<std::string>&, THLExportmode, std::string&,
                                      const THLInvoiceExportSettings&, const std::function<bool(THLExportOptions&)>&,
                                      THLDialogOwner);
    bool ExportDocuments(TDocExportToFile exportToFile, const std::vector<std::string>& nrs,
                         const std::string& settingsGuid, THLExportmode mode, std::string& fileName);

    const THLDocListKind& fKind;
    TqdHLListCore& fCore;
    THLDocListBinding& fDocs;
    THLDocListFilter& fFilter;
    THLDocListServices& fServices;
    const THLUserContext& fUser;
    THLADConnection& fConnection;
    const TSysConfiguration& fSys;
    THLConnections fEvents;
    bool fEditingTemplate = false;

private:
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool DoubleClick(const THLTreeNode& node) override;
    void ReadUserparams();
    void WriteUserparams();
};

// The commands of a kind of document list over its binding (whose filter holds the status filter as its member State
// and the date field as Datefield) and its services (whose optional members New and Edit open a new document and a
// stored one; unset: none), which the host fills.
template <class TBinding, class TServices, auto State, auto Datefield, auto New, auto Edit>
class THLDocListCommandsOf : public THLDocListCommands {
public:
    TServices Services;

protected:
    // The kind, the core, the binding, the user, the connection and the settings must outlive the commands.
    THLDocListCommandsOf(const THLDocListKind& kind, TqdHLListCore& core, TBinding& binding, const THLUserContext& user,
                         THLADConnection& connection, const TSysConfiguration& sys)
        : THLDocListCommands(kind, core, binding, binding.Filter, Services, user, connection, sys), fBinding(binding) {}

    TBinding& fBinding;

private:
    std::optional<std::string> NewDocument(const std::string& clientNr, const std::string& projectNr) final {
        if (!(Services.*New)) return std::nullopt;
        return (*(Services.*New))(clientNr, projectNr);
    }
    std::optional<bool> EditDocument(const std::string& nr) final {
        if (!(Services.*Edit)) return std::nullopt;
        return (*(Services.*Edit))(nr);
    }
    int FilterState() const final { return static_cast<int>(fBinding.Filter.*State); }
    void SetFilterState(int state) final { Set(fBinding.Filter.*State, state); }
    int FilterDatefield() const final { return static_cast<int>(fBinding.Filter.*Datefield); }
    void SetFilterDatefield(int field) final { Set(fBinding.Filter.*Datefield, field); }
    template <class TEnum> static void Set(TEnum& member, int value) { member = static_cast<TEnum>(value); }
};

} // namespace hl
