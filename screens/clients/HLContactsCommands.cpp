/*
 * Gives the contact list its commands: a table of buttons, menus and shortcuts, the rule that
 * enables them, and the code that runs them. Install puts the table and this object into the core;
 * after that a command arrives at Execute, which lets RunCommand act on the focused row or on the
 * list's filter and grouping, writes the user settings, and reads the list again when RunCommand
 * asks for it. CheckEnabled is the shared rule behind the table, the context menu and HasAction.
 * Record pointers lead into the core's nodes and must not be kept across a read.
 */
#include "screens/clients/HLContactsCommands.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

namespace {

// Treats an empty number and HLEmptyGuid alike as no reference.
bool Real(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

// True only if the statement changed at least one row; an update that matches nothing therefore
// counts as a failure for DeleteSelected.
bool Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    THLADQuery q(&c);
    q.SQL = sql;
    q.Params = params;
    q.ExecSQL();
    return q.RowsAffected() > 0;
}

} // namespace

THLContactListCommands::THLContactListCommands(TqdHLTreeContactListBase& list, THLContactListBinding& binding,
                                               TqdHLListCore& core, THLContactsCommandServices services)
    : fList(list), fBinding(binding), fCore(core), fServices(std::move(services)) {}

// The handlers set here capture this, so the object must stay at its address as long as the core
// may call them. What the connects return is kept in fHandler, fRead and fWrite.
void THLContactListCommands::Install() {
    // Table runs once here, so the rights, options and ReadOnly that it tests directly are fixed
    // from now on; only what its lambdas look up themselves follows later changes.
    fCore.Commands = Table();
    fCore.VisibleButtons[pmcctEdit] = false; // shown once the user switches it on
    fHandler = fCore.SetCommandHandler(this);
    // The store is chosen at each event, the core's own one first. The handlers copy this lambda
    // because it is a local of Install, and they do nothing when no store is found.
    const auto store = [this] { return fCore.Store ? fCore.Store : HLUserParamStore(); };
    fRead = fCore.UserparamsRead.Connect([this, store] {
        if (TqdMemIniFile* s = store()) fList.ReadUserparams(*s, fCore.Section());
    });
    fWrite = fCore.UserparamsWriting.Connect([this, store] {
        if (TqdMemIniFile* s = store()) fList.WriteUserparams(*s, fCore.Section());
    });
}

// Group rows carry a TContactListRec too, so a record alone does not prove a contact; Nodetype
// decides. CheckEnabled uses Focused directly where a group row's client number is enough.
const TContactListRec* THLContactListCommands::FocusedContact() const {
    const TContactListRec* rec = Focused();
    return rec && rec->Nodetype == ntctContact ? rec : nullptr;
}

std::string THLContactListCommands::OneLineAddress() const {
    const TContactListRec* rec = FocusedContact();
    return rec ? HLContactAddressText(HLContactTextsOf(*rec), ",") : std::string();
}

namespace {

// The values are positional and must follow the field order of THLContactListKind: five reach
// commands, then edit, delete and new, then their texts. The numbers are plain ints, so two
// swapped ones would still compile and run the wrong command.
constexpr THLContactListKind kListKind{
    pmcctCallPhone, pmcctSendEmail, pmcctOpenWebsite,     pmcctShowInMap, pmcctAddressToClipboard,
    pmcctEdit,      pmcctDelete,    pmcctNewForNewClient, "Bearbeiten",   "Löschen",
    "Neu"};

} // namespace

// Built anew from the focused row at each call. The strings are copies, so the result stays valid
// even if the rows change while a command uses it.
std::optional<THLContactReach> THLContactListCommands::Reach() const {
    const TContactListRec* contact = FocusedContact();
    if (!contact) return std::nullopt;
    return THLContactReach{contact->client_Nr,
                           contact->contact_nr,
                           HLContactPhoneToDial(*contact),
                           HLContactEmailToSend(*contact),
                           contact->website,
                           OneLineAddress(),
                           HLContactAddressText(HLContactTextsOf(*contact), "\r\n", true, true)};
}

bool THLContactListCommands::CheckEnabled(int command) const {
    if (const std::optional<bool> reach = HLContactReachEnabled(kListKind, command, Reach(), ReachEdges()))
        return *reach;
    const bool ro = fCore.ReadOnly;
    const TContactListRec* focused = Focused();
    const TContactListRec* contact = FocusedContact();
    // A focused contact counts as one even when nothing is selected: 0 selected and a focused
    // contact give 1, 3 selected give 3. Edit and reminder need exactly 1, while delete does not
    // look at the number.
    const int selected = std::max(fBinding.SelectedContactCount(fCore), contact ? 1 : 0);
    const bool hasContact = contact && !contact->contact_nr.empty();
    switch (command) {
    // Besides the right, the option and a writable list, a new contact needs a client to belong
    // to: that of the focused row, which may be a client's group row, or the master client.
    // DataWithoutMaster lifts that need.
    case pmcctNewForNewClient:
        return Right(hlrights::NewContact) && !Option(hlopActionDisabledNew) && !ro &&
               ((focused && Real(focused->client_Nr)) || IsValidGUID(fList.MasterClient_Nr) ||
                fServices.DataWithoutMaster);
    case pmcctEdit:
        return Right(hlrights::ViewContacts) && !Option(hlopActionDisabledEdit) && hasContact && !ro && selected == 1;
    case pmcctDelete:
        return Right(hlrights::DeleteContact) && !Option(hlopActionDisabledDelete) && hasContact && !ro;
    case pmcctPrint:
        return Right(hlrights::ViewContacts) && !fBinding.LastRead.SQL.empty() && HLContactsCount(fCore.Nodes()) > 0 &&
               fList.GroupBy != hlgbctDuplicates;
    case pmcctCollapseAll: {
        const auto all = fCore.Nodes().All();
        return std::any_of(all.begin(), all.end(), [](const THLTreeNode* n) { return n->Expanded; });
    }
    case pmcctExpandAll:
        return fCore.Nodes().All().size() > 1 && HLContactsHasGroups(fCore.Nodes());
    case pmcctReminderAdd:
        return Right(hlrights::NewReminder) && hasContact && !ro && selected == 1;
    case pmcctExportToExcel:
        return HLContactsCount(fCore.Nodes()) > 0;
    case pmcctOpenClient:
        return focused && Real(focused->client_Nr);
    case pmcctOpenContact:
        return contact && Real(contact->contact_nr);
    case pmcctSendLetter:
        return !OneLineAddress().empty();
    case pmcctCopyContact:
        return contact && Right(hlrights::NewContact) && !Option(hlopActionDisabledNew) && !ro;
    case pmcctDuplicateCriteriasOpenPopupmenu:
        return fList.GroupBy == hlgbctDuplicates;
    default:
        return true;
    }
}

// Builds the menu at each call, so the marks show the list's current state. An id that has no menu
// gives an empty one.
THLMenuItems THLContactListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    switch (command) {
    case pmcctDuplicateCriteriasOpenPopupmenu: {
        // i serves as the index of the caption, as the criterion and as the offset from
        // pmcctDuplicateCriteriaClient, so the criteria must start at 0 and all three must keep
        // the same order. RunCommand turns the id back the same way.
        const char* captions[] = {"Kunde", "Name", "Telefon", "E-Mail", "Adresse"};
        for (int i = hldpctClient; i <= hldpctAddress; ++i)
            items.push_back(
                HLMenuItem(captions[i], pmcctDuplicateCriteriaClient + i, std::string(),
                           fList.DuplicatesCriterias.Contains(static_cast<TqdHLTreeContactListDuplicate>(i))));
        break;
    }
    case pmcctOptionsOpenPopupMenu:
        items = {HLMenuItem("Alle Kunden anzeigen", pmcctOptionsSetShowAllClients, std::string(),
                            fList.FilterProjectAssignments == hlfsasAll, 1),
                 HLMenuSeparator(),
                 HLMenuItem("Nur Kunden mit Projekten", pmcctOptionsSetShowOnlyClientsWithProjects, std::string(),
                            fList.FilterProjectAssignments == hlfsasProjectsAssigned, 1)};
        break;
    case pmcctGroupByOpenPopupmenu: {
        const auto item = [this](const char* caption, int id, TqdHLTreeContactListGroupBy g) {
            return HLMenuItem(caption, id, std::string(), fList.GroupBy == g, 1);
        };
        items = {item("&Keine", pmcctGroupByNone, hlgbctNone),     HLMenuSeparator(),
                 item("Kunde", pmcctGroupByClient, hlgbctClient),  item("Ort", pmcctGroupByCity, hlgbctCity),
                 item("Land", pmcctGroupByCountry, hlgbctCountry), HLMenuSeparator()};
        // All ten user fields share pmcctGroupByUserdef, so the item's data carries the field
        // number: field 3 sends "3" and is marked when GroupBy is hlgbctUserdef1 + 2. Fields that
        // are hidden or have no caption get no item.
        for (int i = 1; i <= 10; ++i) {
            bool shown = false;
            const std::string caption = fList.UserFieldCaption(i, &shown);
            if (shown && !caption.empty())
                items.push_back(HLMenuItem(caption, pmcctGroupByUserdef, std::to_string(i),
                                           fList.GroupBy == hlgbctUserdef1 + i - 1, 1));
        }
        items.push_back(HLMenuSeparator());
        items.push_back(item("Dublettenprüfung", pmcctGroupByDuplicates, hlgbctDuplicates));
        break;
    }
    case pmcctFilterStatusOpenPopupmenu:
        items = {
            HLMenuItem("Alle anzeigen", pmcctFilterStatusShowAll, std::string(), fList.FilterStatus == hlfsctlAll, 1),
            HLMenuSeparator()};
        break;
    default:
        break;
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLListCommands THLContactListCommands::Table() const {
    THLListCommands commands;
    const auto enabled = [this](int id) { return [this, id](const TqdHLListCore&) { return CheckEnabled(id); }; };
    // Each entry gets the common enabled rule and Execute. Visible is replaced only when one is
    // passed, so a rule that came with the command, as from HLContactRecordButtons, survives.
    const auto add = [&](THLListCommand c, std::function<bool(const TqdHLListCore&)> visible = nullptr) {
        const int id = c.Id;
        c.Enabled = enabled(id);
        if (visible) c.Visible = std::move(visible);
        // Table is const but running a command changes the list, hence the const_cast; the object
        // itself must not be const. The id is captured as a copy, since c is moved into the table
        // right after.
        c.Run = [self = const_cast<THLContactListCommands*>(this),
                 id](TqdHLListCore&, const THLListCommand&, const std::string& data) { self->Execute(id, data); };
        commands.push_back(std::move(c));
    };
    // The returned pointer addresses the last entry of commands and is used before the next add,
    // which may move the entries.
    const auto dropDown = [&](int id, const char* text, const char* hint, int image,
                              std::function<bool(const TqdHLListCore&)> visible = nullptr) {
        THLListCommand c = HLListCommand({}, id, text, hint, image, hlcpFilterToolbar);
        c.Style = hlcsDropDown;
        c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        add(c, std::move(visible));
        return &commands.back();
    };
    const bool ro = fCore.ReadOnly;
    if (Right(hlrights::ClientsVisibleWithoutProject)) {
        THLListCommand* options = dropDown(pmcctOptionsOpenPopupMenu, "Optionen", "Optionen", 172);
        options->Image = [this](const TqdHLListCore&, const THLListCommand&) {
            return fList.FilterProjectAssignments != hlfsasAll ? 269 : 172;
        };
    }
    THLListCommand* criteria =
        dropDown(pmcctDuplicateCriteriasOpenPopupmenu, "Kriterien", "Kriterien für Dublettenprüfung", 65,
                 [this](const TqdHLListCore&) { return fList.GroupBy == hlgbctDuplicates; });
    criteria->Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.DuplicatesCriterias.Empty() ? std::string("Kriterien") : fList.DuplicatesCriteriasText();
    };
    THLListCommand* group = dropDown(pmcctGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    group->Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy == hlgbctNone ? std::string("Gruppierung") : "G:" + fList.GroupByText();
    };
    group->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy == hlgbctNone ? 65 : 106;
    };
    THLListCommand* status = dropDown(pmcctFilterStatusOpenPopupmenu, "Statusfilter", "Statusfilter", 35);
    status->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.FilterStatus != hlfsctlAll ? 124 : 35;
    };

    const auto hasGroups = [](const TqdHLListCore& core) { return HLContactsHasGroups(core.Nodes()); };
    add(HLListCommand({}, pmcctCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar), hasGroups);
    add(HLListCommand({}, pmcctExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar), hasGroups);
    add(HLCommandSeparator());
    // add has given the separator the enabled rule and Run of a normal command; both are replaced
    // here, and its visibility follows the two buttons before it.
    commands.back().Visible = hasGroups;
    commands.back().Enabled = nullptr;
    commands.back().Run = HLDropDownCommandMenu;
    const bool exports = Right(hlrights::ExportData) && fServices.UseExcel && !Option(hlopActionDisabledExport);
    add(HLListCommand({}, pmcctExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar | hlcpContextMenu),
        [exports](const TqdHLListCore&) { return exports; });
    for (THLListCommand& button : HLContactReachButtons(kListKind)) add(std::move(button));
    if (Option(hlopShowButtonRefresh)) {
        THLListCommand refresh =
            HLListCommand({}, pmcctRefresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        refresh.Shortcut = "F5";
        add(refresh);
    }
    if (!Option(hlopActionDisabledPrint)) {
        THLListCommand print = HLListCommand({}, pmcctPrint, "Drucken", "Kontakte drucken", 3, hlcpMainToolbar);
        print.Shortcut = "Ctrl+P";
        add(print, [this](const TqdHLListCore&) { return Right(hlrights::ViewContacts); });
    }
    if (!ro) {
        for (THLListCommand& button : HLContactRecordButtons(kListKind, [this](const char* r) { return Right(r); }))
            add(std::move(button));
    }
    // Commands without a button of their own: the menus' items and the keys.
    for (int id : {pmcctReminderAdd,
                   pmcctOpenClient,
                   pmcctOpenContact,
                   pmcctAddressToClipboard,
                   pmcctCopyContact,
                   pmcctDuplicateCriteriaClient,
                   pmcctDuplicateCriteriaName,
                   pmcctDuplicateCriteriaPhone,
                   pmcctDuplicateCriteriaEmail,
                   pmcctDuplicateCriteriaAddress,
                   pmcctOptionsSetShowAllClients,
                   pmcctOptionsSetShowOnlyClientsWithOwnProjects,
                   pmcctOptionsSetShowOnlyClientsWithProjects,
                   pmcctGroupByNone,
                   pmcctGroupByClient,
                   pmcctGroupByCity,
                   pmcctGroupByCountry,
                   pmcctGroupByUserdef,
                   pmcctGroupByDuplicates,
                   pmcctFilterStatusShowAll}) {
        // No caption, image or place: the entry exists so that the id has its enabled rule, its
        // Run and, for two of them, a shortcut.
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        if (id == pmcctReminderAdd) c.Shortcut = "Ctrl+R";
        if (id == pmcctAddressToClipboard) c.Shortcut = "Ctrl+C";
        add(c);
    }
    return commands;
}

std::optional<THLMenuItems> THLContactListCommands::ContextMenu(const TqdHLListCore& core, int) const {
    const bool ro = core.ReadOnly;
    const TContactListRec* focused = Focused();
    const TContactListRec* contact = FocusedContact();
    // Visible comes from rights and a writable list, Enabled from CheckEnabled on the current row,
    // so an entry may show and still be disabled. Both are fixed when the menu is built.
    const auto item = [this](const std::string& caption, int id, int image, bool visible = true) {
        THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
        m.Visible = visible;
        m.Enabled = CheckEnabled(id);
        return m;
    };
    THLMenuItems items;
    THLMenuItem edit = item("&Bearbeiten", pmcctEdit, 2, Right(hlrights::ViewContacts) && !ro);
    edit.Default = true;
    items.push_back(edit);
    items.push_back(HLMenuSeparator());
    items.push_back(item("Neu", pmcctNewForNewClient, 0, Right(hlrights::NewContact) && !ro));
    items.push_back(item("&Löschen", pmcctDelete, 1, Right(hlrights::DeleteContact) && !ro));
    items.push_back(HLMenuSeparator());
    if (focused && !ro) items.push_back(item("Kunde öffnen", pmcctOpenClient, 29, Right(hlrights::ViewClients)));
    if (contact) items.push_back(item("Kontakt öffnen", pmcctOpenContact, 31, Right(hlrights::ViewContacts)));
    items.push_back(HLMenuSeparator());
    THLMenuItem copy = item("Kontakt duplizieren", pmcctCopyContact, 76, Right(hlrights::NewContact) && !ro);
    copy.Shortcut = "Ctrl+D";
    items.push_back(copy);
    items.push_back(HLMenuSeparator());
    HLContactReachMenu(items, kListKind, Reach(),
                       [&item](const std::string& caption, int id, int image) { return item(caption, id, image); });
    // The two entries are left out only when both buttons are on the main toolbar; if either is
    // missing, both entries appear for a grouped list.
    const bool buttons =
        core.Toolbars.HasMain && core.CommandOnToolbar(pmcctCollapseAll) && core.CommandOnToolbar(pmcctExpandAll);
    if (HLContactsHasGroups(core.Nodes()) && !buttons) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Alles zuklappen", pmcctCollapseAll, 66));
        items.push_back(item("Alles aufklappen", pmcctExpandAll, 67));
    }
    // Without a main toolbar the grouping and status menus become submenus here. Their parent
    // entries have the id -1 and only carry the items that DropDownMenu also builds for the
    // buttons.
    if (!core.Toolbars.HasMain) {
        items.push_back(HLMenuSeparator());
        THLMenuItem group = HLMenuItem("&Gruppierung", -1, std::string(), false, 0, 65);
        group.Items = DropDownMenu(pmcctGroupByOpenPopupmenu);
        items.push_back(group);
        THLMenuItem status = HLMenuItem("Statusfilter", -1, std::string(), false, 0, 35);
        status.Items = DropDownMenu(pmcctFilterStatusOpenPopupmenu);
        items.push_back(status);
    }
    if (contact) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Erinnerung hinzufügen", pmcctReminderAdd, 149,
                             Right(hlrights::NewReminder) && !ro && fServices.ModuleReminders));
    }
    items.push_back(HLMenuSeparator());
    items.push_back(item("Export nach Excel", pmcctExportToExcel, 70,
                         Right(hlrights::ExportData) && !Option(hlopActionDisabledExport) && fServices.UseExcel));
    items.push_back(HLMenuSeparator());
    items.push_back(
        item("Liste &drucken", pmcctPrint, 3, Right(hlrights::ViewContacts) && !Option(hlopActionDisabledPrint)));
    return items;
}

// The order counts: the selected number is taken before the command can change rows or focus, the
// settings are written after it so that a new grouping or filter is included, and then the read
// gets the remembered number.
void THLContactListCommands::Execute(int command, const std::string& data) {
    const std::string keep = fBinding.SelectedContact_Nr(fCore);
    const bool reread = RunCommand(command, data);
    fCore.WriteUserparams(std::string(), 0);
    if (reread) fCore.Read(keep);
    fCore.DisplayStatus();
}

// The result asks Execute to read the list again and says nothing about success. True comes from
// refresh and from changes of filter, grouping or criteria; new, edit and delete update the list
// themselves and give false.
bool THLContactListCommands::RunCommand(int command, const std::string& data) {
    if (HLContactReachRun(kListKind, command, Reach(), ReachEdges())) return false;
    const TContactListRec* contact = FocusedContact();
    const TContactListRec* focused = Focused();
    const auto open = [this](const std::string& target) {
        if (!target.empty()) fServices.Open(target);
    };
    switch (command) {
    case pmcctNewForNewClient:
        ExecuteAction(THLListAction::New, std::string());
        return false;
    case pmcctEdit:
        ExecuteAction(THLListAction::Edit, std::string());
        return false;
    case pmcctDelete:
        ExecuteAction(THLListAction::Delete, std::string());
        return false;
    case pmcctPrint:
        Print(std::string(), true);
        return false;
    case pmcctRefresh:
        return true;
    case pmcctCollapseAll:
    case pmcctExpandAll:
        fCore.ChangeValues([command](THLTreeNodes& nodes) {
            for (THLTreeNode* node : nodes.All())
                if (!node->Children.empty()) node->Expanded = command == pmcctExpandAll;
        });
        return false;
    case pmcctReminderAdd:
        if (contact && fServices.AddReminder)
            (*fServices.AddReminder)(contact->contact_nr, contact->firstname + " " + contact->lastname);
        return false;
    case pmcctExportToExcel: {
        // The export works from LastRead over the connection, not from the rows on screen. file
        // goes in empty for the export to set and is opened only if the export succeeded.
        std::string file;
        if (fCore.Connection &&
            HLContactsExportToFile(*fCore.Connection, fBinding.LastRead, exExcel, file, false, fServices.Export))
            open(file);
        return false;
    }
    case pmcctOpenClient:
        if (focused && Real(focused->client_Nr) && fServices.EditClient) (*fServices.EditClient)(focused->client_Nr);
        return false;
    case pmcctOpenContact:
        if (contact && fServices.EditContact) (*fServices.EditContact)(contact->contact_nr, contact->client_Nr);
        return false;
    case pmcctDuplicateCriteriasOpenPopupmenu:
    case pmcctOptionsOpenPopupMenu:
    case pmcctGroupByOpenPopupmenu:
    case pmcctFilterStatusOpenPopupmenu:
        fCore.DropDownRequested(command);
        return false;
    case pmcctDuplicateCriteriaClient:
    case pmcctDuplicateCriteriaName:
    case pmcctDuplicateCriteriaPhone:
    case pmcctDuplicateCriteriaEmail:
    case pmcctDuplicateCriteriaAddress: {
        // Undoes the offset used in DropDownMenu: pmcctDuplicateCriteriaClient gives criterion 0,
        // the next id criterion 1. Choosing a criterion again removes it.
        const auto c = static_cast<TqdHLTreeContactListDuplicate>(command - pmcctDuplicateCriteriaClient);
        if (fList.DuplicatesCriterias.Contains(c))
            fList.DuplicatesCriterias.Exclude(c);
        else
            fList.DuplicatesCriterias.Include(c);
        return true;
    }
    case pmcctOptionsSetShowAllClients:
        fList.FilterProjectAssignments = hlfsasAll;
        return true;
    case pmcctOptionsSetShowOnlyClientsWithOwnProjects:
        fList.FilterProjectAssignments = hlfsasProjectsAssignedOwn;
        return true;
    case pmcctOptionsSetShowOnlyClientsWithProjects:
        fList.FilterProjectAssignments = hlfsasProjectsAssigned;
        return true;
    case pmcctGroupByNone:
    case pmcctGroupByClient:
    case pmcctGroupByCity:
    case pmcctGroupByCountry:
        // Relies on the four ids and the four groupings having the same order: an id two past
        // pmcctGroupByNone gives hlgbctNone + 2.
        fList.GroupBy = static_cast<TqdHLTreeContactListGroupBy>(hlgbctNone + (command - pmcctGroupByNone));
        return true;
    case pmcctGroupByUserdef: {
        // Missing or non-numeric data gives 0 and is refused with the grouping unchanged, so only
        // 1 to 10 get through.
        const int field = data.empty() ? 0 : std::atoi(data.c_str());
        if (field < 1 || field > 10) return false;
        // Must agree with hlgbctUserdef1 + field - 1, which the menu marks: field 1 gives 4 and
        // field 10 gives 13, so hlgbctUserdef1 has to be 4.
        fList.GroupBy = static_cast<TqdHLTreeContactListGroupBy>(field + 3);
        return true;
    }
    case pmcctGroupByDuplicates:
        fList.GroupBy = hlgbctDuplicates;
        return true;
    case pmcctFilterStatusShowAll:
        fList.FilterStatus = hlfsctlAll;
        return true;
    default:
        return false; // duplicating a contact and writing a letter have no action
    }
}

bool THLContactListCommands::HasAction(THLListAction action) const {
    switch (action) {
    case THLListAction::New:
        return CheckEnabled(pmcctNewForNewClient);
    case THLListAction::Edit:
        return CheckEnabled(pmcctEdit);
    case THLListAction::Delete:
        return CheckEnabled(pmcctDelete);
    }
    return false;
}

// Repeats the right and option checks because it can be called without going through CheckEnabled.
// An empty contact_nr stands for the selected contact. False also covers an editor that returns no
// number.
bool THLContactListCommands::ExecuteAction(THLListAction action, const std::string& contact_nr) {
    if (fCore.ReadOnly) return false;
    const TContactListRec* focused = Focused();
    const std::string nr = contact_nr.empty() ? fBinding.SelectedContact_Nr(fCore) : contact_nr;
    switch (action) {
    case THLListAction::New: {
        if (!Right(hlrights::NewContact) || Option(hlopActionDisabledNew) || !fServices.EditContact) return false;
        // The master client wins over the focused row's client, and without either the editor gets
        // an empty number. The copy is taken before the read below, after which focused must not
        // be used.
        const std::string client = IsValidGUID(fList.MasterClient_Nr) ? fList.MasterClient_Nr
                                   : focused                          ? focused->client_Nr
                                                                      : std::string();
        const std::string created = (*fServices.EditContact)(std::string(), client);
        if (created.empty()) return false;
        fCore.Read(created);
        fBinding.SelectNr(fCore, created);
        return true;
    }
    case THLListAction::Edit: {
        if (!Right(hlrights::ViewContacts) || Option(hlopActionDisabledEdit) || nr.empty() || !fServices.EditContact)
            return false;
        const TContactListRec* rec = HLContactRecOf(HLContactsFindByNr(fCore.Nodes(), nr));
        if ((*fServices.EditContact)(nr, rec ? rec->client_Nr : std::string()).empty()) return false;
        fCore.Read(nr);
        return true;
    }
    case THLListAction::Delete:
        if (!Right(hlrights::DeleteContact) || Option(hlopActionDisabledDelete) || nr.empty()) return false;
        return DeleteSelected(true);
    }
    return false;
}

bool THLContactListCommands::Print(const std::string&, bool preview) {
    return fServices.Print && CheckEnabled(pmcctPrint) && (*fServices.Print)(preview);
}

// Returns false on a group row, leaving the click to the caller. On a contact it returns true even
// if the edit was refused or cancelled.
bool THLContactListCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind != ntctContact) return false;
    Execute(pmcctEdit);
    return true;
}

bool THLContactListCommands::DeleteSelected(bool ask) {
    if (!fCore.Connection) return false;
    const std::vector<std::string> nrs = fBinding.SelectedContacts(fCore);
    if (nrs.empty()) return false;
    const TContactListRec* first = HLContactRecOf(HLContactsFindByNr(fCore.Nodes(), nrs.front()));
    const std::string text = nrs.size() == 1
                                 ? "Wollen Sie den Kontakt\r\n\r\n\"" + (first ? first->contactname : std::string()) +
                                       "\"\r\n\r\nwirklich löschen?"
                                 : "Wollen Sie die " + std::to_string(nrs.size()) + " Kontakte wirklich löschen?";
    if (ask && !HLShowQuestionOnForm(nullptr, text, "Kontakt löschen", std::string(), 0, "icoDelete")) return false;
    // One transaction covers all numbers. If an update changes no row, the lambda returns false
    // and no row is taken from the list, even if earlier numbers had matched.
    const bool ok = rowcopy::InTransaction(*fCore.Connection, [&] {
        for (const std::string& nr : nrs) {
            THLDBParams p;
            p.Add("nr", Variant(nr));
            // The contact is marked in storniert rather than deleted. The condition on null makes
            // a contact that is already marked, for example by another user, match no row, and
            // then the whole delete fails.
            if (!Exec(*fCore.Connection,
                      "update contacts set storniert = :now , LastChange = :utcnow , storniertvon_nr = :hluser_nr "
                      "where Contact_Nr = :nr and storniert is null",
                      p))
                return false;
        }
        return true;
    });
    if (!ok) return false;
    // Runs after the transaction, so the tree and the change notices reflect only deletes that
    // went through.
    for (const std::string& nr : nrs) {
        fBinding.RemoveNr(fCore, nr);
        HLItemChanged(hlitContact, hlicsDelete, nr);
    }
    // After the removals the selection is cleared and put on the row that now has the focused key;
    // with no such row this step is skipped.
    if (const THLTreeNode* next = fCore.Nodes().Find(fCore.FocusedKey())) {
        fCore.ClearSelection(true);
        fCore.SetNodeState(*next, true, true);
        fCore.SetFocusedKey(next->Key);
    }
    fCore.DisplayStatus();
    return true;
}

} // namespace hl
