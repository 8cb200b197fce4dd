#include "screens/worktimemaster/HLWTWorkmodelDayList.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <map>

namespace hl {

namespace {
const char* const kDuplicateHint = "Das Tagesmodell mit der Bezeichnung \"%s\" ist mehrfach vorhanden.";
} // namespace

void THLWTWorkmodelDayList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    const struct {
        const char* Caption;
        int Width, Min;
    } table[] = {{"Bezeichnung", 150, 80}, {"Kürzel", 60, 40},   {"Sollzeit", 60, 40},  {"Kurzarbeit", 80, 40},
                 {"Rahmenzeit", 80, 40},   {"Kernzeit", 80, 40}, {"Gleitzeit", 80, 40}, {"Flexipause", 80, 40},
                 {"Pause 1", 80, 80},      {"Pause 2", 80, 80},  {"Pause 3", 80, 80}};
    int index = 0;
    for (const auto& c : table) {
        const bool isBreak = index >= wmdcBreak1;
        HLAddColumn(columns, c.Caption, c.Width, c.Min, -1, !isBreak);
        ++index;
    }
}

THLListSQL THLWTWorkmodelDayList::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql;
    sql.SQL = "select wmd.*  from workmodeldays wmd  where wmd.storniert is null and wmd.workmodelday_nr <> :emptyguid";
    if (IsValidGUID(FilterWorkmodelday_Nr)) {
        sql.SQL = SQLAddWhere(sql.SQL, "wmd.workmodelday_nr = :filterday");
        sql.Params.Add("filterday", Variant(FilterWorkmodelday_Nr));
    }
    if (!FilterDaymodelname.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "{fn ucase(wmd.daymodelname)} like {fn ucase(:filtername)}");
        sql.Params.Add("filtername", Variant("%" + FilterDaymodelname + "%"));
    }
    Filter.AddCondition(sql, "wmd");
    sql.SQL = SQLSetOrderBy(sql.SQL, "wmd.daymodelname");
    return sql;
}

void THLWTWorkmodelDayList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TWorkmodelDayRec rec;
    rec.workmodelday_nr = row.FieldByName("workmodelday_nr").AsString();
    rec.daymodelname = row.FieldByName("daymodelname").AsString();
    rec.daymodelshortcut = row.FieldByName("daymodelshortcut").AsString();
    rec.active = row.FieldByName("active").AsInteger() != 0;
    const auto f = [&](const char* name) { return row.FieldByName(name).AsFloat(); };
    const auto t = [&](const char* name) { return row.FieldByName(name).AsDateTime(); };
    const std::string core = WTTimeRangeText(t("coretime_from"), t("coretime_till"));
    node.Key = rec.workmodelday_nr;
    node.Kind = ntwmwDaymodel;
    node.ImageIndex = 331;
    node.Values = {rec.daymodelname,
                   rec.daymodelshortcut,
                   WTHoursText(f("hoursday")),
                   WTAmountText(f("shortworkhoursday"), " h"),
                   WTTimeRangeText(t("frametime_from"), t("frametime_till")),
                   core,
                   core,
                   WTAmountText(f("flexibreakhours") * 60, " min"),
                   WTTimeRangeText(t("fixedbreak1_from"), t("fixedbreak1_till")),
                   WTTimeRangeText(t("fixedbreak2_from"), t("fixedbreak2_till")),
                   WTTimeRangeText(t("fixedbreak3_from"), t("fixedbreak3_till"))};
    node.Record = std::move(rec);
}

const TWorkmodelDayRec* THLWTWorkmodelDayList::Rec(const THLTreeNode& node) {
    return std::any_cast<TWorkmodelDayRec>(&node.Record);
}

void THLWTWorkmodelDayList::EndRows(TqdHLListCore& list) {
    std::map<std::string, int> names; // exact, case-sensitive
    for (THLTreeNode* node : list.ChangingNodes().All())
        if (const TWorkmodelDayRec* r = Rec(*node)) ++names[r->daymodelname];
    for (THLTreeNode* node : list.ChangingNodes().All())
        if (auto* r = std::any_cast<TWorkmodelDayRec>(&node->Record)) r->isduplicate = names[r->daymodelname] > 1;
}

std::optional<THLCellStyle> THLWTWorkmodelDayList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWorkmodelDayRec* r = Rec(node);
    if (!r || !r->isduplicate) return std::nullopt;
    THLCellStyle s;
    s.Background = 0x0000FF; // red
    s.BackgroundOpacity = 45;
    return s;
}

int THLWTWorkmodelDayList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    if (column > 0) return 0;
    const TWorkmodelDayRec *ra = Rec(a), *rb = Rec(b);
    return HLCompareTextUserLocale(ra ? ra->daymodelname : a.Value(0), rb ? rb->daymodelname : b.Value(0));
}

std::optional<std::string> THLWTWorkmodelDayList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWorkmodelDayRec* r = Rec(node);
    if (!r) return std::nullopt;
    std::string hint = r->daymodelname;
    if (r->isduplicate) {
        if (!hint.empty()) hint += "\r\n\r\n";
        hint += WTFormat(kDuplicateHint, r->daymodelname);
    }
    return HLWTCutText(hint, 1000);
}

bool THLWTWorkmodelDayList::ColumnListed(const TqdHLListCore&, int column) const {
    return column < wmdcBreak1;
}

THLWTListDescriptor WTWorkmodelDescriptor(THLItemType type, const std::string& object, const std::string& plural,
                                          const std::string& newCaption, int newCommand, std::vector<int> kinds) {
    THLWTListDescriptor d;
    d.ItemType = type;
    d.ObjectName = object;
    d.Article = "das";
    d.ObjectNamePlural = plural;
    d.NewMenuCaption = newCaption;
    d.RightView = kWTWorkmodelRights.View;
    d.RightCreate = kWTWorkmodelRights.Create;
    d.RightEdit = kWTWorkmodelRights.Edit;
    d.RightDelete = hlrights::DeleteWorkmodels;
    d.Ids.New = newCommand;
    d.Ids.Edit = pmcwmdEdit;
    d.Ids.Delete = pmcwmdDelete;
    d.Ids.Print = pmcwmdPrint;
    d.PrintHint = "Drucken";
    d.Ids.Refresh = pmcwmdRefresh;
    d.Ids.ExpandAll = pmcwmdExpandAll;
    d.Ids.CollapseAll = pmcwmdCollapseAll;
    d.RecordKinds = std::move(kinds);
    d.ExpandAllBelow = 2;
    d.ExpandFirstOnly = true;
    return d;
}

THLWTListDescriptor WTWorkmodelDaysDescriptor() {
    THLWTListDescriptor d = WTWorkmodelDescriptor(hlitWorkmodelDay, "Tagesmodell", "Tagesmodelle", "Neues Tagesmodell",
                                                  pmcwmdNewDayModel, {ntwmwDaymodel});
    d.ShowGroupBy = false;
    // the context menu edits and deletes a focused day model
    d.EditMenuKinds = d.DeleteMenuKinds = {ntwmwDaymodel};
    return d;
}

THLWTWorkmodelDayCommands::THLWTWorkmodelDayCommands(TqdHLListCore& core, THLWTWorkmodelDayList& list,
                                                     const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTWorkmodelDaysDescriptor(), user), fList(list) {
    DisplayDataWithoutMaster = true;
    DeleteInDB = [&connection](const std::string& key) { return DeleteDayModel(connection, key); };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TWorkmodelDayRec* r = THLWTWorkmodelDayList::Rec(node);
        return r ? r->daymodelname : node.Value(0);
    };
    Broadcast = [](THLItemType type, THLItemChangedState state, const std::string& key) {
        HLItemChanged(type, state, key);
    };
}

bool THLWTWorkmodelDayCommands::DeleteDayModel(THLADConnection& connection, const std::string& key) {
    return WTSoftDeleteRow(connection, "workmodeldays", "workmodelday_nr", key);
}

void THLWTWorkmodelDayCommands::AddCommands(THLListCommands& table) {
    fCore.VisibleButtons[pmcwmdFilterOpenPopupmenu] = true;
    THLListCommand& filter =
        AddCommand(table, pmcwmdFilterOpenPopupmenu, fList.Filter.Caption, "Filter", 169, hlcpFilterToolbar);
    filter.Style = hlcsDropDown;
    filter.Enabled = nullptr;
    filter.Menu = [this](const TqdHLListCore&) { return DropDownMenu(pmcwmdFilterOpenPopupmenu); };
    filter.Caption = [this](const TqdHLListCore&, const THLListCommand&) { return fList.Filter.StateText(); };
    filter.Image = [this](const TqdHLListCore&, const THLListCommand&) { return fList.Filter.Image(); };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    for (int id : {pmcwmdFilterShowAll, pmcwmdFilterActiveOnly, pmcwmdFilterInactiveOnly})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
}

bool THLWTWorkmodelDayCommands::Execute(int command, const std::string&) {
    if (!fList.Filter.Execute(command)) return false;
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    fCore.Read(KeyOr(std::string()));
    return true;
}

THLMenuItems THLWTWorkmodelDayCommands::DropDownMenu(int command) const {
    if (command != pmcwmdFilterOpenPopupmenu) return THLWTListKit::DropDownMenu(command);
    return fList.Filter.Menu(fCore.Toolbars.FilterCaptions);
}

void THLWTWorkmodelDayCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    fList.Filter.Read(store, section);
    fList.FilterWorkmodelday_Nr = store.ReadString(section, "FilterWorkmodelday_Nr", std::string());
}

void THLWTWorkmodelDayCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    fList.Filter.Write(store, section);
    store.WriteString(section, "FilterWorkmodelday_Nr", fList.FilterWorkmodelday_Nr);
}

} // namespace hl
