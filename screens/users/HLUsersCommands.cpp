#include "screens/users/HLUsersCommands.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/users/HLUsersExport.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsPasswordReset.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsUsers.h"
#include "model/prices/HLPrices.h"

#include <cmath>

namespace hl {

namespace {

std::string DisplayName(const THLUserContext& acting, const TUserRec& rec) {
    return HLBuildUsername(acting, rec.firstname, rec.lastname, rec.title, rec.nickname, rec.persnr, rec.user_nr, false,
                           false);
}

bool IsUserRow(const TUserRec* rec) {
    return rec && rec->nodetype == ntuUser && rec->groupby.empty();
}

} // namespace

// The command's menu item, enabled by the command rules when its work is installed.
THLMenuItem THLUsersCommands::Item(const std::string& caption, TqdHLTreeUsersPopupmenuCommand command, int image,
                                   bool visible) const {
    THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
    item.Enabled = Enabled(command);
    item.Visible = visible;
    return item;
}

namespace {

// The administrator's commands the desktop runs with its own dialogs (THLUsersCommandServices::Desktop).
bool IsDesktopCommand(TqdHLTreeUsersPopupmenuCommand command) {
    switch (command) {
    case pmcuAdminCmdResetSettings:
    case pmcuAdminCmdCopySettingsToClipboard:
    case pmcuAdminCmdPasteSettingsFromClipboard:
    case pmcuAdminCmdCopySettings:
    case pmcuAdminCmdClearDontShow:
    case pmcuAdminCmdClearFormSettings:
    case pmcuAdminCmdResetPasswordHLADMIN:
    case pmcuAdminCmdEditSettings:
        return true;
    default:
        return false;
    }
}

TDateTime WithoutSeconds(TDateTime t) {
    return std::floor(t * 24 * 60 + 1e-6) / (24 * 60);
}

} // namespace

THLUsersCommands::THLUsersCommands(TqdHLListCore& core, THLUsersListBinding& binding, THLUsersCommandServices services)
    : fCore(core), fBinding(binding), fList(binding.List()), fServices(std::move(services)) {}

const TSysConfiguration& THLUsersCommands::Sys() const {
    static const TSysConfiguration fallback;
    if (fServices.Sys) return *fServices.Sys;
    const TSysConfiguration* sys = HLContextSystemSettings(fList.Env.Context);
    return sys ? *sys : fallback;
}

bool THLUsersCommands::Installed(TqdHLTreeUsersPopupmenuCommand command) const {
    const THLUsersCommandServices& s = fServices;
    switch (command) {
    case pmcuNew:
        return static_cast<bool>(s.New);
    case pmcuEdit:
        return static_cast<bool>(s.Edit);
    case pmcuPrint:
        return static_cast<bool>(s.Print);
    case pmcuExportToExcel:
        return static_cast<bool>(s.ExportOptions);
    case pmcuReminderAdd:
        return static_cast<bool>(s.Reminder);
    case pmcuAdminCmdUpdateLock:
        return static_cast<bool>(s.InputDateTime);
    case pmcuAddDomainUsers:
        return static_cast<bool>(s.SelectNetworkUsers);
    default:
        return !IsDesktopCommand(command) || static_cast<bool>(s.Desktop);
    }
}

THLListCommands THLUsersCommands::Table() {
    const auto run = [this](TqdHLTreeUsersPopupmenuCommand c) {
        return [this, c](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(c, "", data);
        };
    };
    const auto enabled = [this](TqdHLTreeUsersPopupmenuCommand c) {
        return [this, c](const TqdHLListCore&) { return fBinding.CheckEnabled(c); };
    };
    const auto installed = [this](TqdHLTreeUsersPopupmenuCommand c) {
        return [this, c](const TqdHLListCore&) { return Installed(c); };
    };
    const auto right = [this](const char* r, TqdHLTreeOption off, bool writes) {
        return [this, r, off, writes](const TqdHLListCore& core) {
            return fList.HasRight(r) && !core.HasOption(off) && !(writes && (core.ReadOnly || fList.ReadOnly));
        };
    };
    const auto command = [&](TqdHLTreeUsersPopupmenuCommand c, const char* text, int image, const char* hint,
                             std::function<bool(const TqdHLListCore&)> visible) {
        THLListCommand cmd;
        cmd.Id = c;
        cmd.Text = text;
        cmd.ImageIndex = image;
        cmd.Hint = hint;
        cmd.Enabled = enabled(c);
        cmd.Installed = installed(c);
        cmd.Visible = std::move(visible);
        cmd.Run = run(c);
        return cmd;
    };
    const auto expandable = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    const auto admin = [this](const TqdHLListCore&) {
        return fList.IsAdmin() && fList.OptionsExt.Contains(hloeuShowAdminMenu);
    };
    THLListCommands t;
    t.push_back(command(pmcuNew, "Neuer Mitarbeiter", 0, "Neuer Mitarbeiter",
                        right(hlrights::NewUser, hlopActionDisabledNew, true)));
    t.push_back(command(pmcuDelete, "&Löschen", 1, "Mitarbeiter löschen",
                        right(hlrights::users::DeleteUsers, hlopActionDisabledDelete, true)));
    t.push_back(command(pmcuEdit, "&Bearbeiten", 2, "Mitarbeiter bearbeiten",
                        right(hlrights::EditUsers, hlopActionDisabledEdit, true)));
    t.push_back(command(pmcuPrint, "&Drucken", 3, "Mitarbeiterliste drucken",
                        right(hlrights::ViewUsers, hlopActionDisabledPrint, false)));
    t.push_back(HLCommandSeparator());
    t.push_back(command(pmcuExportToExcel, "Export", 70, "Export nach Excel", [this](const TqdHLListCore& core) {
        return fList.HasRight(hlrights::ExportData) && fList.Env.ExcelEnabled &&
               !core.HasOption(hlopActionDisabledExport);
    }));
    t.push_back(HLCommandSeparator());
    t.push_back(command(pmcuDeactivate, "Deaktivieren", 132, "Mitarbeiterkonto deaktivieren", admin));
    t.push_back(HLCommandSeparator());
    THLListCommand adminMenu =
        command(pmcuAdminOpenPopupmenu, "Administrator", 82, "Fernsteuerungsbefehl ausführen", admin);
    adminMenu.Style = hlcsDropDown;
    adminMenu.Menu = [this](const TqdHLListCore&) { return BuildPopupMenuAdmin(); };
    adminMenu.Run = HLDropDownCommandMenu;
    t.push_back(adminMenu);
    t.push_back(HLCommandSeparator());
    t.push_back(command(pmcuExpandAll, "Auf", 67, "Alles aufklappen", expandable));
    t.push_back(command(pmcuCollapseAll, "Zu", 66, "Alles zuklappen", expandable));
    THLListCommand groupBy = command(pmcuGroupByOpenPopupmenu, "&Gruppierung", 65, "Gruppierung ändern", {});
    groupBy.Places = hlcpFilterToolbar;
    groupBy.Style = hlcsDropDown;
    groupBy.Menu = [this](const TqdHLListCore&) { return BuildPopupMenuGroupBy(); };
    groupBy.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy() == hlgbuNone ? std::string("Gruppierung")
                                            : "G:" + TqdHLTreeUsersBase::GetGroupByCaption(fList.GroupBy());
    };
    groupBy.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy() == hlgbuNone ? 65 : 106;
    };
    groupBy.Run = HLDropDownCommandMenu;
    t.push_back(groupBy);
    // The commands of the menus only.
    for (int c = pmcuAdminCmdLogoutAll; c <= pmcuGroupByCompanySite; ++c) {
        const auto cmd = static_cast<TqdHLTreeUsersPopupmenuCommand>(c);
        if (cmd == pmcuExpandAll || cmd == pmcuCollapseAll || cmd == pmcuGroupByOpenPopupmenu) continue;
        THLListCommand m = command(cmd, "", -1, "", {});
        m.Places = hlcpContextMenu;
        m.Configurable = false;
        if (cmd == pmcuReminderAdd) m.Shortcut = "Ctrl+R";
        t.push_back(m);
    }
    return t;
}

THLMenuItems THLUsersCommands::BuildPopupMenuGroupBy() const {
    const auto item = [this](const char* caption, TqdHLTreeUsersPopupmenuCommand c, TqdHLTreeUsersGroupBy g) {
        THLMenuItem i = HLMenuItem(caption, c, std::string(), fList.GroupBy() == g, 2);
        i.Default = i.Checked;
        return i;
    };
    THLMenuItems items{item("&Keine", pmcuGroupByNone, hlgbuNone), HLMenuSeparator(),
                       item("Alphabet", pmcuGroupByAlphabet, hlgbuAlphabet)};
    if (fList.WorkgroupsActive())
        items.push_back(item(fList.Env.WorkgroupMode == hlwmSingleworkgroup ? "Arbeitsgruppe" : "Hauptarbeitsgruppe",
                             pmcuGroupByWorkgroup, hlgbuWorkgroup));
    items.push_back(item("Rechtegruppe", pmcuGroupByUsergroup, hlgbuUsergroup));
    items.push_back(item("Anmeldemodus", pmcuGroupByLoginmode, hlgbuLoginmode));
    if (fList.Env.ProjecttimeModule && fList.Env.WorktimeModule)
        items.push_back(item("Zugriffsmodus", pmcuGroupByAccessmode, hlgbuAccessmode));
    items.push_back(item("Sicherheitsstufe", pmcuGroupBySecuritylevel, hlgbuSecuritylevel));
    if (fList.UserWorksWithWorktime()) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Standort", pmcuGroupByCompanySite, hlgbuCompanysite));
        items.push_back(item("Abteilung", pmcuGroupByDepartment, hlgbuDepartment));
    }
    return items;
}

THLMenuItems THLUsersCommands::BuildPopupMenuAdmin() const {
    THLMenuItems items{Item("Sammelerfassung von Domänenbenutzern", pmcuAddDomainUsers, 53), HLMenuSeparator(),
                       Item("Passwort zurücksetzen", pmcuAdminCmdResetPassword, 111)};
    if (fList.Env.DeveloperMode)
        items.push_back(Item("Passwort für HLADMIN zurücksetzen", pmcuAdminCmdResetPasswordHLADMIN, 111));
    for (THLMenuItem i :
         {HLMenuSeparator(), Item("Benutzer abmelden", pmcuAdminCmdLogoutUser),
          Item("Programm beenden", pmcuAdminCmdCloseUser), HLMenuSeparator(),
          Item("Alle Benutzer abmelden", pmcuAdminCmdLogoutAll), Item("Alle Programme beenden", pmcuAdminCmdCloseAll),
          HLMenuSeparator(), Item("Login sperren wegen Wartungsarbeiten", pmcuAdminCmdUpdateLock), HLMenuSeparator(),
          Item("Benutzereinstellungen in die Zwischenablage kopieren", pmcuAdminCmdCopySettingsToClipboard, 43),
          Item("Benutzereinstellungen aus der Zwischenablage einfügen", pmcuAdminCmdPasteSettingsFromClipboard, 103),
          Item("Benutzereinstellungen zu anderen Benutzern kopieren", pmcuAdminCmdCopySettings, 100)})
        items.push_back(i);
    if (fList.Env.DeveloperMode) items.push_back(Item("Benutzereinstellungen bearbeiten", pmcuAdminCmdEditSettings, 2));
    THLMenuItem reset = HLMenuItem("Benutzerspezifische Einstellungen rücksetzen", -1);
    reset.Items = {Item("Vollständig rücksetzen", pmcuAdminCmdResetSettings),
                   Item("\"Dialog nicht mehr anzeigen\" rücksetzen", pmcuAdminCmdClearDontShow),
                   Item("Fenstereinstellungen rücksetzen", pmcuAdminCmdClearFormSettings)};
    items.push_back(reset);
    return items;
}

THLMenuItems THLUsersCommands::BuildPopupMenuSetMainWorkgroup(const std::string& workgroup_nr) const {
    THLMenuItems items;
    const bool several = fBinding.SelectedUsersCount() >= 2;
    try {
        THLADQuery q(fCore.Connection);
        q.SQL = "select workgroup_nr,groupname  from workgroups where storniert is null order by groupname ";
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("workgroup_nr").AsString();
            THLMenuItem i =
                HLMenuItem(q.FieldByName("groupname").AsString(), pmcuSetMainWorkgroup, nr, nr == workgroup_nr);
            i.Enabled = (!i.Checked || several) && fList.HasRight(hlrights::EditUsers);
            items.push_back(i);
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return items;
}

THLMenuItems THLUsersCommands::BuildPopupMenuSetPricegroup(const std::string& pricegroup_nr) const {
    THLMenuItems items;
    const bool several = fBinding.SelectedUsersCount() >= 2;
    THLDBParams params;
    const std::string sql = HLGetPricegroupsSQL(Sys().pricetable_id_nr, fList.User(), params);
    try {
        THLDBQueryPtr q = HLDBOpenSql(fCore.Connection, sql, params, true);
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string nr = q->FieldByName("pricegroup_nr").AsString();
            THLMenuItem i =
                HLMenuItem(q->FieldByName("pricegroupname").AsString(), pmcuSetPricegroup, nr, nr == pricegroup_nr);
            i.Enabled = (!i.Checked || several) && fList.HasRight(hlrights::EditUsers);
            items.push_back(i);
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return items;
}

std::optional<THLMenuItems> THLUsersCommands::ContextMenu(const TqdHLListCore& core, int column) const {
    const TUserRec* focused = fBinding.SelectedData();
    const bool canSet = IsUserRow(focused) && !core.ReadOnly && !fList.ReadOnly &&
                        !core.HasOption(hlopActionDisabledEdit) && fList.HasRight(hlrights::EditUsers);
    if (column == vtcuMainWorkgroup && canSet && fList.HasRight(hlrights::users::AssignUsersToWorkgroups))
        return BuildPopupMenuSetMainWorkgroup(focused->MainWorkgroup_Nr);
    if (column == vtcuPricegroup && canSet && fList.Env.PricetablesAllowed)
        return BuildPopupMenuSetPricegroup(focused->pricegroup_nr);
    const bool writes = !core.ReadOnly && !fList.ReadOnly;
    const bool view = fList.HasRight(hlrights::ViewUsers);
    THLMenuItems items;
    THLMenuItem edit =
        Item(fList.HasRight(hlrights::EditUsers) ? "&Bearbeiten" : "&Öffnen", pmcuEdit, 2, view && writes);
    edit.Default = true;
    items.push_back(edit);
    if (edit.Visible) items.push_back(HLMenuSeparator());
    items.push_back(Item("Neuer Mitarbeiter", pmcuNew, 0, fList.HasRight(hlrights::NewUser) && writes));
    items.push_back(Item("&Löschen", pmcuDelete, 1, fList.HasRight(hlrights::users::DeleteUsers) && writes));
    if (fList.OptionsExt.Contains(hloeuShowAdminMenu) && fList.IsAdmin()) {
        items.push_back(HLMenuSeparator());
        THLMenuItem sub = HLMenuItem("Administrator", -1, std::string(), false, 0, 82);
        sub.Items = BuildPopupMenuAdmin();
        items.push_back(sub);
    }
    const bool reminder = fList.HasRight(hlrights::NewReminder) && writes && fList.Env.RemindersModule;
    if (reminder) items.push_back(HLMenuSeparator());
    THLMenuItem r = Item("Erinnerung hinzufügen", pmcuReminderAdd, 149, reminder);
    r.Shortcut = HLShortcutText("Ctrl+R");
    items.push_back(r);
    if (HLHasExpandableNodes(core.Nodes())) {
        items.push_back(HLMenuSeparator());
        items.push_back(Item("Alles zuklappen", pmcuCollapseAll, 66));
        items.push_back(Item("Alles aufklappen", pmcuExpandAll, 67));
    }
    items.push_back(HLMenuSeparator());
    THLMenuItem group = HLMenuItem("&Gruppierung", -1, std::string(), false, 0, 65);
    group.Items = BuildPopupMenuGroupBy();
    items.push_back(group);
    const bool exportShown = view && fList.HasRight(hlrights::ExportData) &&
                             !core.HasOption(hlopActionDisabledExport) && fList.Env.ExcelEnabled;
    if (exportShown) items.push_back(HLMenuSeparator());
    items.push_back(Item("Export nach Excel", pmcuExportToExcel, 70, exportShown));
    const bool print = view && !core.HasOption(hlopActionDisabledPrint);
    if (print) items.push_back(HLMenuSeparator());
    items.push_back(Item("Liste &drucken", pmcuPrint, 3, print));
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

bool THLUsersCommands::ExecuteAction(THLListAction action, const std::string& guid_nr) {
    switch (action) {
    case THLListAction::New:
        ExecutePopupmenuCommand(pmcuNew, guid_nr, "");
        return true;
    case THLListAction::Edit:
        ExecutePopupmenuCommand(pmcuEdit, guid_nr, "");
        return true;
    case THLListAction::Delete:
        return fBinding.ExecuteAction(action, guid_nr);
    }
    return false;
}

bool THLUsersCommands::DoubleClick(const THLTreeNode& node) {
    if (!IsUserRow(HLUserRecOf(&node))) return false;
    ExecutePopupmenuCommand(pmcuEdit, node.Key, "");
    return true;
}

std::string THLUsersCommands::ExecutePopupmenuCommand(TqdHLTreeUsersPopupmenuCommand command,
                                                      const std::string& guid_nr, const std::string& sdata) {
    const std::string selected = fBinding.SelectedUser_Nr();
    const std::string nr = guid_nr.empty() ? selected.substr(0, selected.find(';')) : guid_nr;
    const TUserRec* focused = fBinding.SelectedData();
    bool reread = false;
    switch (command) {
    case pmcuNew:
        if (fList.HasRight(hlrights::NewUser) && !fCore.HasOption(hlopActionDisabledNew) && fServices.New) {
            const std::string created = (*fServices.New)();
            if (!created.empty()) fBinding.AddUserEntry(created);
        }
        break;
    case pmcuEdit:
        if (fList.HasRight(hlrights::ViewUsers) && !fCore.HasOption(hlopActionDisabledEdit) && fServices.Edit &&
            !nr.empty()) {
            (*fServices.Edit)(nr);
            fBinding.AddUserEntry(nr);
        }
        break;
    case pmcuDelete:
        fBinding.ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmcuPrint:
        if (fServices.Print) (*fServices.Print)(nr);
        break;
    case pmcuDeactivate:
        Deactivate(nr);
        break;
    case pmcuAdminCmdLogoutAll:
        if (!HLShowQuestionEx("Wollen Sie wirklich alle Mitarbeiter automatisch ausloggen?", "Befehl senden"))
            return std::string();
        SendToUsers(kHLUsersMsgLogout, true, nr);
        break;
    case pmcuAdminCmdCloseAll:
        if (!HLShowQuestionEx(
                "Wollen Sie wirklich auf allen angeschlossenen Clients den Horalog automatisch beenden lassen?",
                "Befehl senden"))
            return std::string();
        SendToUsers(kHLUsersMsgTerminate, true, nr);
        break;
    case pmcuAdminCmdLogoutUser:
        SendToUsers(kHLUsersMsgLogout, false, focused ? focused->user_nr : std::string());
        break;
    case pmcuAdminCmdCloseUser:
        SendToUsers(kHLUsersMsgTerminate, false, focused ? focused->user_nr : std::string());
        break;
    case pmcuAdminCmdUpdateLock:
        UpdateLock();
        break;
    case pmcuAdminCmdResetPassword:
        if (fCore.Connection && !nr.empty()) HLResetUserPassword(nullptr, *fCore.Connection, fList.User(), nr);
        break;
    case pmcuReminderAdd:
        if (const TUserRec* r = HLUserRecOf(fCore.Nodes().Find(nr)); fServices.Reminder && IsUserRow(r))
            (*fServices.Reminder)("users", nr, DisplayName(fList.User(), *r));
        break;
    case pmcuAddDomainUsers:
        reread = AddNetworkUsers();
        break;
    case pmcuSetMainWorkgroup:
        SetMainWorkgroupForSelected(sdata);
        break;
    case pmcuSetPricegroup:
        SetPricegroupForSelected(sdata);
        break;
    case pmcuExpandAll:
        fCore.FullExpand();
        fCore.DisplayStatus();
        break;
    case pmcuCollapseAll:
        fCore.FullCollapse();
        fCore.DisplayStatus();
        break;
    case pmcuExportToExcel:
        if (Enabled(pmcuExportToExcel)) {
            std::string file;
            THLADConnection* c = HLContextConnection(fList.Env.Context, fCore.Connection);
            if (c && HLUsersExportToFile(fCore.Nodes(), *c, exExcel, file, fServices.ExportOptions->Function(),
                                         fCore.TreeGUID()))
                fServices.OpenFile(file);
        }
        break;
    default:
        if (IsDesktopCommand(command) && fServices.Desktop)
            (*fServices.Desktop)(command, nr, focused ? DisplayName(fList.User(), *focused) : std::string());
        if (command >= pmcuGroupByNone && command <= pmcuGroupByCompanySite) {
            fList.SetGroupBy(command - pmcuGroupByNone);
            reread = true;
        }
        break;
    }
    fCore.WriteUserparams(std::string(), 0);
    if (reread) fCore.Read(nr);
    return std::string();
}

void THLUsersCommands::Deactivate(const std::string& user_nr) {
    const TUserRec* rec = HLUserRecOf(fCore.Nodes().Find(user_nr));
    if (!IsUserRow(rec) || !fCore.Connection) return;
    if (!HLShowQuestionEx(Format("Wollen Sie den Mitarbeiter\r\n\r\n\"%s\"\r\n\r\nwirklich deaktivieren?",
                                 DisplayName(fList.User(), *rec)),
                          "Mitarbeiterkonto deaktivieren"))
        return;
    DeactivateUser(THLOpsContext{*fCore.Connection, fList.User(), Sys()}, user_nr);
}

void THLUsersCommands::SendToUsers(std::uint8_t code, bool all, const std::string& user_nr) {
    if (!fCore.Connection) return;
    std::string stored;
    const auto send = [&](const std::string& to) {
        std::string messaging;
        HLMSGSendMessage(code, to, "", "", 0, "", *fCore.Connection, messaging);
        if (!messaging.empty()) stored = messaging;
    };
    if (all) {
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TUserRec* r = HLUserRecOf(node);
                IsUserRow(r) && r->IsLoggedIn && r->user_nr != fList.User().UserNr)
                send(r->user_nr);
    } else {
        send(user_nr);
    }
    const char* name = code == kHLUsersMsgLogout ? "hlmcLogout" : "hlmcTerminate";
    if (all || !stored.empty()) HLShowInfoMessage(Format("Befehl \"%s\" wurde gesendet.", name), "Fernsteuerung");
}

void THLUsersCommands::UpdateLock() {
    if (!fServices.InputDateTime || !fCore.Connection) return;
    const std::optional<TDateTime> start = (*fServices.InputDateTime)("Von", WithoutSeconds(Now()));
    if (!start) return;
    const std::optional<TDateTime> end = (*fServices.InputDateTime)("Bis", WithoutSeconds(*start) + 1.0 / 24);
    if (!end) return;
    if (!HLShowQuestionEx(Format("Wollen Sie wirklich für alle Mitarbeiter eine Programmsperre von \r\r%s bis "
                                 "%s\r\rverhängen?",
                                 DateTimeToStr(*start), DateTimeToStr(*end)),
                          "Befehl senden"))
        return;
    THLDBParams p;
    p.Add("nr", Variant(CreateGUIDString()));
    p.Add("username", Variant(fList.User().Loginname));
    p.SetDateTime("start", *start);
    p.SetDateTime("till", *end);
    if (!HLDBExecSql(fCore.Connection,
                     "insert into updatelog (updatelog_nr, username, active, nologin, date_start, date_end, "
                     "date_created) values (:nr, :username, 1, 1, :start, :till, :now)",
                     p, true))
        return;
    int h1 = 0, m1 = 0, s = 0, ms = 0, h2 = 0, m2 = 0;
    DecodeTime(*start, h1, m1, s, ms);
    DecodeTime(*end, h2, m2, s, ms);
    const std::string data = Format("%d-%d;%d-%d", h1, m1, h2, m2);
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TUserRec* r = HLUserRecOf(node); IsUserRow(r) && r->user_nr != fList.User().UserNr) {
            std::string messaging;
            HLMSGSendMessage(kHLUsersMsgUpdateLock, r->user_nr, "", data, *end, "", *fCore.Connection, messaging);
        }
}

bool THLUsersCommands::AddNetworkUsers() {
    std::vector<std::string> lines;
    if (!fServices.SelectNetworkUsers || !fCore.Connection || !(*fServices.SelectNetworkUsers)(lines)) return false;
    HLUsersCreateFromNetworkAccounts(THLOpsContext{*fCore.Connection, fList.User(), Sys()}, lines,
                                     fList.FilterWorkgroup_Nr);
    return true;
}

int HLUsersCreateFromNetworkAccounts(const THLOpsContext& ctx, const std::vector<std::string>& lines,
                                     const std::string& workgroup_nr) {
    THLADConnection* c = &ctx.Connection;
    const std::string workgroup =
        !workgroup_nr.empty() ? workgroup_nr
                              : HLDBOpenSQLFieldValue<std::string>(
                                    c, "select workgroup_nr from workgroups where storniert is null and isdefault = 1",
                                    {}, std::string(), std::string(), true);
    std::string usergroup = HLDBOpenSQLFieldValue<std::string>(
        c, "select usergroup_nr from usergroups where storniert is null and isdefault = 1", {}, std::string(),
        std::string(), true);
    if (usergroup.empty()) usergroup = "{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}";
    int created = 0;
    for (const std::string& line : lines) {
        const std::string login = Trim(GetDelimitedField(line, 1, '|'));
        if (login.empty()) continue;
        const std::string fullName = Trim(GetDelimitedField(line, 2, '|'));
        THLDBParams p;
        p.Add("login", Variant(login));
        if (!HLDBOpenSQLFieldValue<std::string>(
                 c, "select user_nr from users where storniert is null and upper(shortcut) = upper(:login)", p,
                 std::string(), std::string(), true)
                 .empty()) {
            HLShowErrorMessage(Format("Der Mitarbeiter \"%s\" ist bereits in der Datenbank enthalten.", login),
                               "Mitarbeiter bereits vorhanden", "{5DB6CA8E-8866-44A0-B10C-FA2E4FC95148}", ctx.Owner);
            continue;
        }
        std::string user_nr;
        if (CreateUser(ctx, user_nr, login, GetDelimitedField(fullName, 1, ' '), GetDelimitedField(fullName, 2, ' '),
                       workgroup, usergroup, 0))
            ++created;
    }
    return created;
}

int THLUsersCommands::SetMainWorkgroupForSelected(const std::string& workgroup_nr) {
    if (workgroup_nr.empty() || !fCore.Connection) return 0;
    const std::string name = HLGetWorkgroupname(fList.User(), workgroup_nr, fCore.Connection);
    int changed = 0;
    const THLOpsContext ctx{*fCore.Connection, fList.User(), Sys()};
    fCore.ChangeValues([&](THLTreeNodes& nodes) {
        for (THLTreeNode* node : nodes.All())
            if (TUserRec* r = HLUserRecOf(node);
                node->Selected && IsUserRow(r) && SetUserMainWorkgroup(ctx, r->user_nr, workgroup_nr)) {
                r->MainWorkgroup_Nr = workgroup_nr;
                r->MainWorkgroupname = name;
                ++changed;
            }
        HLUsersUpdateGroupCounts(nodes);
        for (THLTreeNode* node : nodes.All())
            if (const TUserRec* r = HLUserRecOf(node); IsUserRow(r))
                node->Values[vtcuMainWorkgroup] = HLUsersCellText(*r, vtcuMainWorkgroup, {});
    });
    return changed;
}

int THLUsersCommands::SetPricegroupForSelected(const std::string& pricegroup_nr) {
    if (pricegroup_nr.empty() || !fCore.Connection) return 0;
    const std::string name = HLGetPricegroupname(pricegroup_nr, true, *fCore.Connection);
    int changed = 0;
    const THLOpsContext ctx{*fCore.Connection, fList.User(), Sys()};
    fCore.ChangeValues([&](THLTreeNodes& nodes) {
        for (THLTreeNode* node : nodes.All())
            if (TUserRec* r = HLUserRecOf(node);
                node->Selected && IsUserRow(r) && SetUserPricegroup(ctx, r->user_nr, pricegroup_nr)) {
                r->pricegroup_nr = pricegroup_nr;
                r->pricegroupname = name;
                node->Values[vtcuPricegroup] = HLUsersCellText(*r, vtcuPricegroup, {});
                ++changed;
            }
        HLUsersUpdateGroupCounts(nodes);
    });
    return changed;
}

bool THLUsersCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    const TUserRec* rec = HLUserRecOf(&node);
    return rec && rec->nodetype == ntuUser && !rec->user_nr.empty();
}

} // namespace hl
