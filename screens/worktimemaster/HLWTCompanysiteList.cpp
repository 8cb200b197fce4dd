/*
 * Fills the company-site list from the database and wires it to the list kit. The list definition
 * supplies the query, turns each result row into a node with cell texts and a typed record, and
 * compares nodes by that record instead of by the shown text. The kit gets its commands and rights
 * from the descriptor and calls back into the definition for deletion. Column positions are plain
 * numbers shared by the declaration, the cell texts, the sort order and the comparison, so they
 * have to change together.
 */
#include "screens/worktimemaster/HLWTCompanysiteList.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/WTFuncsCaches.h"

namespace hl {

const TWTCompanysiteNodeRec* HLCompanysiteRecOf(const THLTreeNode* node) {
    return HLWTRecOf<TWTCompanysiteNodeRec>(node);
}

THLWTListDescriptor HLWTCompanysitesDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitCompanysite;
    d.ObjectName = "Standort";
    d.Article = "den";
    d.ObjectNamePlural = "Standorte";
    d.NewMenuCaption = "&Neuer Standort";
    d.RightView = hlrights::ViewCompanysite;
    d.RightCreate = hlrights::NewCompanysite;
    d.RightEdit = hlrights::EditCompanysite;
    d.RightDelete = hlrights::DeleteCompanysite;
    d.Ids.New = pmccsNew;
    d.Ids.Edit = pmccsEdit;
    d.Ids.Delete = pmccsDelete;
    d.Ids.Print = pmccsPrint;
    d.PrintViewsMenu = true;
    d.Ids.Refresh = pmccsRefresh;
    // The same kind that FillNode gives each site node.
    d.RecordKinds = {ntcsCompanysite};
    d.ExpandAllBelow = 2;
    d.ShowGroupBy = false;
    return d;
}

THLWTCompanysitesList::THLWTCompanysitesList(TqdHLListCore& core) : THLWTOrgListDefinition(core, -1, false) {
    fCore.Objectname = "Standorte";
    fCore.ClassName = "TqdWTTreeCompanysites";
    fCore.KeyField = "companysite_nr";
    fCore.SetTreeGUID("{146CE6F5-FBD7-4300-B3BC-AEB65430D6B1}");
}

std::string THLWTCompanysitesList::GetSQLSortOrder() const {
    // Column 2 is the period; it sorts by the opening date, as in CompareNodes.
    return HLWTSortOrder(fCore, "", {{2, "cs.date_opened"}}, "cs.sitename");
}

THLListSQL THLWTCompanysitesList::BuildSQL(const std::string& companysite_nr) const {
    // Rows with storniert set and the row with the empty GUID stay out of the list. An empty
    // companysite_nr is what the core's own BuildSQL override passes for the whole list; a filled
    // one asks for a single site.
    return HLWTOrgListSQL(
        {.Select = "select cs.*  from companysites cs  where cs.storniert is null and cs.companysite_nr <> :emptyguid ",
         .OrderBy = GetSQLSortOrder(),
         .Alias = "cs",
         .Contains = {{"cs.sitename", "csname", FilterSitename}},
         .KeyColumn = "cs.companysite_nr",
         .Key = companysite_nr});
}

void THLWTCompanysitesList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // The order here fixes the column numbers: 0 is the name and 2 the period in GetSQLSortOrder
    // and CompareNodes, and FillNode lists its values in the same order.
    HLWTDeclareColumns(core, columns,
                       {{"Standortname", 150, 50, 300},
                        {"Aktiv", 120, 40, -1},
                        {"Zeitraum", 140, 80, 400, false},
                        {"Feiertagskalender", 120, 40, -1},
                        {"Kommentar", 200, 40, -1}});
}

void THLWTCompanysitesList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TWTCompanysiteNodeRec rec;
    rec.companysite_nr = columns.Text(row, "companysite_nr");
    rec.sitename = columns.Text(row, "sitename");
    rec.date_opened = columns.Field(row, "date_opened").AsDateTime();
    rec.date_closed = columns.Field(row, "date_closed").AsDateTime();
    rec.holidaycalendar_nr = columns.Text(row, "holidaycalendar_nr");
    // Exactly 1 counts as active; any other number shows "Nein".
    rec.active = columns.Integer(row, "active") == 1;
    THLADConnection* c = fCore.Connection;
    // The name is looked up only with a connection and a real calendar key. Otherwise it stays
    // empty and HLWTBlank supplies the cell text.
    if (c && HLCheckGuidNotEmpty(rec.holidaycalendar_nr))
        rec.holidaycalendarname = GetHolidayCalendarName(*c, rec.holidaycalendar_nr);
    // The supervisor fields are read only if the result has them; without them the numbers stay
    // empty. The names built from them are kept in the record and appear in no column.
    if (columns.Has("supervisor_nr")) rec.supervisor_nr = columns.Text(row, "supervisor_nr");
    if (columns.Has("supervisor2_nr")) rec.supervisor2_nr = columns.Text(row, "supervisor2_nr");
    rec.supervisorname =
        HLWTSupervisorNames(HLContextUser(fCore.UsedContext()), rec.supervisor_nr, rec.supervisor2_nr, c);
    // The comment column stays without text: the row keeps no comment.
    node.Values = {rec.sitename, rec.active ? "Ja" : "Nein", HLWTDateRangeText(rec.date_opened, rec.date_closed),
                   HLWTBlank(rec.holidaycalendarname), std::string()};
    node.Key = rec.companysite_nr;
    node.Kind = ntcsCompanysite;
    node.Record = rec;
}

int THLWTCompanysitesList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWTCompanysiteNodeRec* ra = HLCompanysiteRecOf(&a);
    const TWTCompanysiteNodeRec* rb = HLCompanysiteRecOf(&b);
    // A node without a site record cannot be compared by fields, so the shown values decide.
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    if (column == 0) return HLCompareTextUserLocale(ra->sitename, rb->sitename);
    if (column == 2) return HLWTCompareDays(ra->date_opened, rb->date_opened);
    // Columns 1, 3 and 4 compare as equal here.
    return 0;
}

std::optional<THLCellStyle> THLWTCompanysitesList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    THLCellStyle style;
    // A node without a site record is styled as a group row.
    if (!HLCompanysiteRecOf(&node)) HLWTGroupStyle(style);
    HLWTCheckedGradient(node, style);
    return style;
}

std::string THLWTCompanysitesList::SelectedCompanysite_Nr() const {
    const TWTCompanysiteNodeRec* r = HLWTFocusedRec<TWTCompanysiteNodeRec>(fCore);
    // With no site focused the result is an empty string.
    return r ? r->companysite_nr : std::string();
}

bool THLWTCompanysitesList::DeleteByNrInDB(const std::string& companysite_nr) {
    // Without a connection the result is false and no statement runs.
    return fCore.Connection && WTSoftDeleteRow(*fCore.Connection, "companysites", "companysite_nr", companysite_nr);
}

// List is declared before Kit and so is built first. The core holds a pointer to List and the
// delete callback captures this object, so it must stay at its address for as long as the core and
// kit use them.
THLWTCompanysitesListKit::THLWTCompanysitesListKit(TqdHLListCore& core, const THLUserContext& user)
    : List(core), Kit(core, HLWTCompanysitesDescriptor(), user) {
    core.SetDefinition(&List);
    Kit.DisplayDataWithoutMaster = true;
    Kit.DeleteInDB = [this](const std::string& nr) { return List.DeleteByNrInDB(nr); };
    Kit.DeleteEntryText = [](const THLTreeNode& node) {
        const TWTCompanysiteNodeRec* r = HLCompanysiteRecOf(&node);
        return r ? r->sitename : std::string();
    };
    // Registered last, once the definition and the callbacks are in place.
    Kit.Register();
}

} // namespace hl
