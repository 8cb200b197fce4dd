#include "screens/worktimemaster/HLWTVacationAccountList.h"

#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/WTFuncsWarnings.h"
#include "worktime/WTVacationAccounts.h"

namespace hl {

namespace rights = hlrights;

namespace {

const char* const kClosingCaption = "Urlaubsjahresabschluss";

std::string Amount(double value, const char* unit) {
    return FormatFloat("0.00", value) + unit;
}

std::string Days(double days) {
    return Amount(days, " Tg.");
}

std::string ShortDate(TDateTime d) {
    return d > 0 ? DateToStr(d) : std::string(" ");
}

THLWTListDescriptor VacationaccountsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitVacationaccount;
    d.ObjectName = "Urlaubskonto";
    d.Article = "das";
    d.ObjectNamePlural = "Urlaubskonten";
    d.NewMenuCaption = "&Neues Urlaubskonto";
    d.NewHint = "Neues Urlaubskonto anlegen";
    d.RightView = rights::ViewVacationaccount;
    d.RightCreate = rights::NewVacationaccount;
    d.RightEdit = rights::EditVacationaccount;
    d.RightDelete = rights::DeleteVacationaccount;
    d.Ids = {pmcvaNew,       pmcvaEdit,        pmcvaDelete,
             pmcvaPrint,     pmcvaRefresh,     -1,
             pmcvaExpandAll, pmcvaCollapseAll, pmcvaGroupByOpenPopupmenu};
    d.Groupings = {{pmcvaGroupByNone, wtgbvaNone, "&Keine"},
                   {pmcvaGroupByUser, wtgbvaUser, "Mitarbeiter", HLWTGroupingAlwaysOffered, true}};
    d.RecordKinds = {ntvaVacationaccount};
    d.PrintViewsMenu = true;
    d.ExpandAllBelow = 3;
    return d;
}

} // namespace

const TVacationaccountRec* HLVacationaccountRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TVacationaccountRec>(&node->Record) : nullptr;
}

THLVisibilityRights HLWTVacationaccountsVisibilityRights() {
    THLVisibilityRights r;
    r.All = hlrights::SeeVacationaccountsOfCompany;
    r.Workgroup = hlrights::SeeVacationaccountsOfWorkgroups;
    r.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesVacationaccountsOfStaff;
    r.InChargeOfEmployee = hlrights::SupervisorSeesVacationaccountsOfStaff;
    return r;
}

THLWTVacationaccountsList::THLWTVacationaccountsList(TqdHLListCore& core, const THLUserContext& user)
    : fCore(core), fUser(user) {
    fCore.Objectname = "Urlaubskonten";
    fCore.ClassName = "TqdWTTreeVacationaccounts";
    fCore.KeyField = "vacationaccount_nr";
    fCore.VisibilityRights = HLWTVacationaccountsVisibilityRights();
}

std::string THLWTVacationaccountsList::GetSQLSortOrder() const {
    const std::string field = fCore.Header().SortColumn <= 0 ? "u.lastname,u.firstname, va.user_nr" : "va.year";
    return AddOrderByField(GroupBy() == wtgbvaUser ? "va.user_nr" : "", field, fCore.Header().SortDirection);
}

THLListSQL THLWTVacationaccountsList::BuildSQL(const std::string& vacationaccount_nr) const {
    const THLADConnection* c = fCore.Connection;
    const std::string name = c ? SQLUserNameExpressionForKind(c->GetDatabaseType(), "u.firstname", "u.lastname",
                                                              "u.title", "u.nickname", true)
                               : SQLUserNameExpression("u.firstname", "u.lastname", "u.title", "u.nickname", true);
    THLListSQL sql;
    sql.SQL = SQLSetOrderBy("select va.vacationaccount_nr as vacationaccount_nr, va.*, " + name +
                                " as username  from vacationaccounts va, users u  where va.storniert is null and "
                                "u.user_nr = va.user_nr ",
                            GetSQLSortOrder());
    HLWTAddBoundCondition(sql, "va.user_nr = :vamaster", "vamaster", MasterUser_nr);
    if (!FilterUsername.empty()) {
        sql.Params.Add("vaname", Variant("%" + FilterUsername + "%"));
        HLSQLAddCondition(sql, "({fn UCASE(u.firstname)} like {fn UCASE(:vaname)} or {fn UCASE(u.lastname)} like "
                               "{fn UCASE(:vaname)} or {fn UCASE(u.nickname)} like {fn UCASE(:vaname)})");
    }
    HLWTAddUserVisibility(sql, fUser, fCore.VisibilityRights, fCore.Visibilitymode(), HLWTSystemWorkgroupMode(fCore),
                          FilterWorkgroup_Nr, Today());
    HLWTAddBoundCondition(sql, "va.Vacationaccount_Nr = :vaone ", "vaone", vacationaccount_nr);
    return sql;
}

THLListSQL THLWTVacationaccountsList::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql = BuildSQL(std::string());
    if (Kit && !Kit->DisplayDataWithoutMaster && !IsValidGUID(MasterUser_nr)) HLSQLAddCondition(sql, "1 = 0");
    return sql;
}

void THLWTVacationaccountsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    columns.clear();
    const struct {
        const char* Caption;
        int Width, Min, Max;
    } cols[] = {{"Mitarbeiter", 150, 50, 300}, {"Jahr", 50, 40, 400},        {"Typ", 70, 40, -1},
                {"Beginn", 80, 40, -1},        {"Ende", 80, 40, -1},         {"Abgeschlossen", 80, 40, -1},
                {"Genommen", 80, 40, -1},      {"Resturlaub", 80, 40, -1},   {"Anspruch", 80, 40, -1},
                {"Vorjahr", 80, 40, -1},       {"Sonderurlaub", 80, 40, -1}, {"Zusatzurlaub", 80, 40, -1},
                {"Bildungsurlaub", 80, 40, -1}};
    // The additional and educational days are not among the default columns.
    int index = 0;
    for (const auto& c : cols)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, index++ < 11, hlcaLeft, 0, "", core.Dpi);
}

THLTreeNode* THLWTVacationaccountsList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    return GroupBy() == wtgbvaUser ? HLWTUserGroupOf<TVacationaccountRec>(core, row, ntvaUser) : nullptr;
}

void THLWTVacationaccountsList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TVacationaccountRec r;
    const auto f = [&](const char* field) { return columns.Field(row, field).AsFloat(); };
    r.vacationaccount_nr = columns.Text(row, "vacationaccount_nr");
    r.user_nr = columns.Text(row, "user_nr");
    r.username = Trim(columns.Text(row, "username"));
    r.accounttype = static_cast<int>(columns.Integer(row, "accounttype"));
    r.year = static_cast<int>(columns.Integer(row, "year"));
    r.date_begin = columns.Field(row, "date_begin").AsDateTime();
    r.date_end = columns.Field(row, "date_end").AsDateTime();
    r.date_closed = columns.Field(row, "date_closed").AsDateTime();
    r.daystaken = f("daystaken");
    r.daysleft = f("daysleft");
    r.daysentitlement = f("daysentitlement");
    r.dayslastyear = f("dayslastyear");
    r.hourstaken = f("hourstaken");
    r.hoursleft = f("hoursleft");
    r.hoursentitlement = f("hoursentitlement");
    r.hourslastyear = f("hourslastyear");
    r.bonusdaysadditional = f("bonusdaysadditional");
    r.bonusdaysspecial = f("bonusdaysspecial");
    r.bonusdayseducational = f("bonusdayseducational");
    std::string type;
    WTGetVacationaccountTypeText(r.accounttype, type);
    const auto amount = [&r](double hours, double days) {
        return r.accounttype == 0 ? Amount(hours, " h") : r.accounttype == 1 ? Days(days) : std::string();
    };
    node.Values = {r.username,
                   std::to_string(r.year),
                   type,
                   ShortDate(r.date_begin),
                   ShortDate(r.date_end),
                   ShortDate(r.date_closed),
                   amount(r.hourstaken, r.daystaken),
                   amount(r.hoursleft, r.daysleft),
                   amount(r.hoursentitlement, r.daysentitlement),
                   amount(r.hourslastyear, r.dayslastyear),
                   Days(r.bonusdaysspecial),
                   Days(r.bonusdaysadditional),
                   Days(r.bonusdayseducational)};
    node.Key = r.vacationaccount_nr;
    node.Kind = ntvaVacationaccount;
    node.Record = r;
}

void THLWTVacationaccountsList::EndRows(TqdHLListCore& core) {
    HLWTUserGroupTextsOf<TVacationaccountRec>(core, ntvaUser, 13);
}

std::optional<THLCellStyle> THLWTVacationaccountsList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                 int column) const {
    const TVacationaccountRec* r = HLVacationaccountRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->Nodetype == ntvaUser) {
        style.FontColor = kHLWTGroupColor;
        style.FontStyle = THLFontStyles{fsBold};
    } else {
        if (column == 7) style.FontStyle = THLFontStyles{fsBold};
        if (r->date_closed > 0) style.FontColor = clGray;
    }
    HLWTCheckedGradient(node, style);
    return style;
}

THLWTVacationaccountsKit::THLWTVacationaccountsKit(TqdHLListCore& core, THLWTVacationaccountsList& list,
                                                   const THLUserContext& user)
    : THLWTListKit(core, VacationaccountsDescriptor(), user), fList(list) {}

bool THLWTVacationaccountsKit::OpenAccountOfYear(const std::string& user_nr, int yearToOpen) const {
    THLADConnection* c = fCore.Connection;
    std::string vacationaccount_nr;
    return c && OpenVacationAccountForYear(*c, User(), Owner, user_nr, yearToOpen,
                                           HLWTVacationaccountTypeOf(SystemSettings()), 0, 0, 0, vacationaccount_nr);
}

int THLWTVacationaccountsKit::CurrentYear() const {
    return YearOfDate(fList.Today());
}

const TVacationaccountRec* THLWTVacationaccountsKit::FocusedAccount() const {
    return HLVacationaccountRecOf(FocusedRecord());
}

const TVacationaccountRec* THLWTVacationaccountsKit::MasterAccountOfYear(int year) const {
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const TVacationaccountRec* r = HLVacationaccountRecOf(node);
        if (r && r->Nodetype == ntvaVacationaccount && r->user_nr == fList.MasterUser_nr && r->year == year) return r;
    }
    return nullptr;
}

void THLWTVacationaccountsKit::AddCommands(THLListCommands& table) {
    table.push_back(HLCommandSeparator());
    AddCommand(table, pmcvaVacationAdd, "Urlaub eintragen", "Neuen Urlaubsblock erfassen", 342, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    AddCommand(table, pmcvaFinalizeVacationAccountCurrentYear, "Urlaubsabschluss " + std::to_string(CurrentYear() - 1),
               "Jahreswechsel für Urlaubskonto durchführen", 185, hlcpMainToolbar);
    AddCommand(table, pmcvaFinalizeVacationAccount, "Jahr abschließen", std::string(), 185, hlcpNone);
}

bool THLWTVacationaccountsKit::CheckVisible(int command) const {
    const bool master = !fList.MasterUser_nr.empty();
    const TVacationaccountRec* focused = FocusedAccount();
    const bool focusedOpen = focused && focused->date_closed == 0;
    if (command == pmcvaVacationAdd) return master && Right(hlrights::NewAbsence) && !fCore.ReadOnly && focusedOpen;
    if (command == pmcvaFinalizeVacationAccount) return FocusedRecord() != nullptr;
    if (command == pmcvaFinalizeVacationAccountCurrentYear) return MasterAccountOfYear(CurrentYear()) == nullptr;
    return THLWTListKit::CheckVisible(command);
}

bool THLWTVacationaccountsKit::CheckEnabled(int command) const {
    const bool master = !fList.MasterUser_nr.empty();
    const TVacationaccountRec* focused = FocusedAccount();
    if (command == pmcvaVacationAdd) return CheckVisible(command);
    if (command == pmcvaFinalizeVacationAccount) return master && focused && focused->date_closed == 0;
    if (command == pmcvaFinalizeVacationAccountCurrentYear) {
        const TVacationaccountRec* last = MasterAccountOfYear(CurrentYear() - 1);
        return master && last && last->date_closed == 0;
    }
    return THLWTListKit::CheckEnabled(command);
}

bool THLWTVacationaccountsKit::Execute(int command, const std::string& key) {
    bool reread = false;
    if (command == pmcvaVacationAdd) {
        if (!CheckEnabled(command)) return true;
        reread = AddVacation(fList.MasterUser_nr);
    } else if (command == pmcvaFinalizeVacationAccount) {
        const TVacationaccountRec* focused = FocusedAccount();
        if (!CheckEnabled(command)) return true;
        reread = FinalizeVacationYear(fList.MasterUser_nr, focused ? focused->year : 0, true);
    } else if (command == pmcvaFinalizeVacationAccountCurrentYear) {
        if (!CheckEnabled(command)) return true;
        reread = FinalizeVacationYear(fList.MasterUser_nr, 0, true);
    } else {
        return false;
    }
    if (reread) fCore.Read(KeyOr(key));
    return true;
}

void THLWTVacationaccountsKit::AddContextItems(THLMenuItems& items) const {
    const auto add = [&](const char* caption, int command, int image) {
        THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
        item.Enabled = CheckEnabled(command);
        item.Visible = CheckVisible(command);
        items.push_back(std::move(item));
    };
    items.push_back(HLMenuSeparator());
    add("Jahr abschließen", pmcvaFinalizeVacationAccount, 185);
    if (Right(hlrights::NewAbsence)) {
        items.push_back(HLMenuSeparator());
        add("Urlaub eintragen", pmcvaVacationAdd, 342);
    }
}

bool THLWTVacationaccountsKit::FinalizeVacationYear(const std::string& user_nr, int year, bool ask) {
    THLADConnection* c = fCore.Connection;
    if (!c) return false;
    int currentYear = 0, month = 0, day = 0;
    DecodeDate(fList.Today(), currentYear, month, day);
    const int toOpen = year > 0 ? year + 1 : currentYear;
    const int toClose = toOpen - 1;
    const std::string name = UserName(user_nr);
    if (!VacationAccountExists(*c, user_nr, toClose) || VacationAccountIsClosed(*c, user_nr, toClose)) {
        HLShowInfoMessageOnForm(Owner,
                                "Es existiert kein offenes Urlaubskonto " + std::to_string(toClose) +
                                    " für Mitarbeiter \"" + name + "\".",
                                kClosingCaption, std::string(), "icoInfo");
        return false;
    }
    if (ask && !HLShowQuestionOnForm(
                   Owner,
                   "Wollen sie wirklich für Mitarbeiter \"" + name + "\" das Urlaubskonto " + std::to_string(toClose) +
                       " abschließen und das Jahr " + std::to_string(toOpen) + " " +
                       (VacationAccountExists(*c, user_nr, toOpen) ? "aktualisieren" : "eröffnen") + "?",
                   kClosingCaption, std::string(), 0, "icoQuestion"))
        return false;
    return CloseVacationYear && CloseVacationYear(user_nr, toOpen);
}

bool THLWTVacationaccountsKit::DeleteInDatabase(const std::string& key) {
    if (fStopDeleting) return false;
    THLADConnection* c = fCore.Connection;
    const TVacationaccountRec* r = HLVacationaccountRecOf(fCore.Nodes().Find(key));
    if (!c || !r) return false;
    if ((GetVacationDaysTaken(*c, r->user_nr, r->year) > 0 || GetVacationHoursTaken(*c, r->user_nr, r->year) > 0) &&
        !HLShowQuestionOnForm(Owner,
                              "Sie haben bereits Urlaub für dieses Konto eingetragen. Wollen Sie es trotzdem löschen?",
                              "Urlaubskonto löschen")) {
        fStopDeleting = true; // No keeps this account and the ones after it
        return false;
    }
    THLDBParams p;
    p.Add("va", Variant(key));
    return HLDBExecSql(c,
                       "update vacationaccounts set storniert = :now , LastChange = :utcnow  , storniertvon_nr = "
                       ":hluser_nr where Vacationaccount_Nr = :va and storniert is null",
                       p, true);
}

bool THLWTVacationaccountsKit::DeleteSelected(bool ask) {
    fStopDeleting = false;
    return THLWTListKit::DeleteSelected(ask);
}

THLWTVacationaccountsListKit::THLWTVacationaccountsListKit(TqdHLListCore& core, const THLUserContext& user)
    : List(core, user), Kit(core, List, user) {
    List.Kit = &Kit;
    core.SetDefinition(&List);
    core.SetTreeGUID("{E751E174-ED06-4EA2-AE37-DEF5E07832FC}");
    Kit.MasterSet = [this] { return IsValidGUID(List.MasterUser_nr); };
    Kit.DeleteInDB = [this](const std::string& nr) { return Kit.DeleteInDatabase(nr); };
    Kit.DeleteEntryText = [](const THLTreeNode& node) {
        const TVacationaccountRec* r = HLVacationaccountRecOf(&node);
        return r ? HLWTCutText(r->username, 80) + " " + std::to_string(r->year) : std::string();
    };
    Kit.Register();
}

std::string HLWTVacationaccountsTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TVacationaccountRec* r = HLVacationaccountRecOf(child.get());
            if (!r) continue;
            std::string cells, stat;
            for (const std::string& v : child->Values)
                if (!Trim(v).empty()) cells += (cells.empty() ? "" : "|") + v;
            for (const std::string& s : child->StaticTexts)
                if (!s.empty()) stat = " " + s;
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + (r->Nodetype == ntvaUser ? "U " : "A ") +
                   cells + stat + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
