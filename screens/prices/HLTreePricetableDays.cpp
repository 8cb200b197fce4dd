/*
 * Shows the day entries of one price-table version and saves changes to them in the table
 * pricetabledays. An entry depends on its neighbours: the overlap marking in its record is
 * computed over all rows together, so it is renewed after reading, after an edit and after a
 * delete. A till-time at the end of the day has two forms, 0 in the database and 1.0 in the
 * records, and FillNode and AcceptCellText convert between them. Cell texts and colours come from
 * the record, which therefore has to be updated first.
 */
#include "screens/prices/HLTreePricetableDays.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/prices/HLPricetableRows.h"

#include <algorithm>
#include <tuple>

namespace hl {

namespace {

// The position of a row is its column number, which also indexes kFields in AcceptCellText; a
// column inserted among the first six shifts both. Column 0 sorts by two fields, so entries of the
// same weekday come in the order of their from-times.
const THLPricetableColumn kColumns[] = {
    {"Tag von", 80, hlcaLeft, true, "ptd.weekday_start,ptd.date_fromtime"},
    {"Tag bis", 80, hlcaLeft, true, "ptd.weekday_end"},
    {"Von", 80, hlcaLeft, true, "ptd.date_fromtime"},
    {"Bis", 80, hlcaLeft, true, "ptd.date_tilltime"},
    {"Faktor", 80, hlcaRight, true, "ptd.factor"},
    {"Aktiv", 50, hlcaLeft, true, "ptd.active"},
    {"Erstellt am", 80, hlcaLeft, true, "ptd.date_created"},
};

const TPricetableDayRec* RecOf(const THLTreeNode& node) {
    return HLPricetableRecOf<TPricetableDayRec>(node);
}

void ShowValues(THLTreeNode& node) {
    HLPricetableShowValues(node, std::size(kColumns), &HLPricetableDayCellText);
}

// The overlap marking of every row of the tree.
void Recount(THLTreeNodes& nodes) {
    // HLPricetableDaysRecount works on a plain vector of records, so they are copied out of the
    // tree; owners keeps the node of each copy at the same index. Nodes without a day record are
    // left out of both, which keeps the indexes in step.
    std::vector<TPricetableDayRec> rows;
    std::vector<THLTreeNode*> owners;
    for (auto& child : nodes.Root().Children)
        if (RecOf(*child)) {
            rows.push_back(*RecOf(*child));
            owners.push_back(child.get());
        }
    HLPricetableDaysRecount(rows);
    // Replaces the record only; the cell texts stay as they were until ShowValues runs.
    for (std::size_t i = 0; i < rows.size(); ++i) owners[i]->Record = rows[i];
}

// The overlap marking of every row, and the texts of every row anew.
void RecountAndShow(THLTreeNodes& nodes) {
    // The marking comes first because the texts are built from the records it replaces.
    Recount(nodes);
    for (auto& child : nodes.Root().Children) ShowValues(*child);
}

} // namespace

void THLPricetableDaysBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    HLPricetableDeclareColumns(list, columns, kColumns);
}

// The inner join with users supplies the creator's name; an entry whose creator has no row there
// is not listed.
THLListSQL THLPricetableDaysBinding::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    sql.SQL = "SELECT ptd.*, " +
              SQLUserNameExpressionForKind(Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
              " as creatorname FROM pricetabledays ptd, users u WHERE ptd.storniert is null and u.user_nr = "
              "ptd.creator_nr";
    sql.SQL = SQLSetOrderBy(sql.SQL, HLPricetableRowsOrder(list, kColumns, "ptd.weekday_start"));
    AddVersionCondition(sql, "ptd");
    AddStatusCondition(sql, "ptd.active");
    return sql;
}

void THLPricetableDaysBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TPricetableDayRec r;
    r.Nodetype = ntptdDay;
    const auto text = [&row](const char* name) { return row.FieldByName(name).AsString(); };
    const auto date = [&row](const char* name) {
        // A null date is read as 0, which as a time of day is midnight.
        return row.FieldByName(name).IsNull() ? TDateTime(0) : row.FieldByName(name).AsDateTime();
    };
    r.Pricetableday_Nr = text("pricetableday_nr");
    r.Pricetable_Nr = text("pricetable_nr");
    r.weekday_start = row.FieldByName("weekday_start").AsInteger();
    r.weekday_end = row.FieldByName("weekday_end").AsInteger();
    r.date_fromtime = date("date_fromtime");
    r.date_tilltime = date("date_tilltime");
    // Times are fractions of a day, so 0.5 is noon and 1.0 the midnight that ends the day. Without
    // this step a stored span from 0.75 to 0 would end before it begins; with it the span runs
    // from 18:00 to 24:00.
    if (r.date_tilltime == 0) r.date_tilltime = 1.0; // the end of the day
    r.factor = static_cast<float>(row.FieldByName("factor").AsFloat());
    r.active = row.FieldByName("active").AsInteger() != 0;
    r.date_created = date("date_created");
    r.creator_nr = text("creator_nr");
    r.creatorname = text("creatorname");
    node.Key = r.Pricetableday_Nr;
    node.Kind = ntptdDay;
    node.Record = r;
    ShowValues(node);
}

void THLPricetableDaysBinding::EndRows(TqdHLListCore& list) {
    // Waits for the last row, since an entry may overlap one that is read after it. CellStyle
    // takes the colour from the record when it is asked, so it sees the marking without new texts.
    Recount(list.ChangingNodes());
}

std::optional<THLCellStyle> THLPricetableDaysBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                int) const {
    const TPricetableDayRec* r = RecOf(node);
    if (!r) return std::nullopt;
    // The colour belongs to the whole entry, so the column plays no part.
    const TColor color = HLPricetableDayColor(*r);
    if (color == clDefault) return std::nullopt;
    THLCellStyle style;
    style.FontColor = color;
    return style;
}

int THLPricetableDaysBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TPricetableDayRec *x = RecOf(a), *y = RecOf(b);
    if (!x || !y || column != hlptdcWeekdayStart) return HLCompareNodeValues(a, b, column);
    // The tuple compares field by field: of two entries with weekday 1 and from-time 0, the one
    // until 0.5 comes before the one until 1.0. The end of the day sorts last because the records
    // hold it as 1.0 and not as 0.
    const auto key = [](const TPricetableDayRec& r) {
        return std::make_tuple(r.weekday_start, r.date_fromtime, r.date_tilltime);
    };
    return key(*x) < key(*y) ? -1 : key(*y) < key(*x) ? 1 : 0;
}

bool THLPricetableDaysBinding::CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TPricetableDayRec* r = RecOf(node);
    return r && HLPricetableDayEditable(*r, column, ReadOnly);
}

bool THLPricetableDaysBinding::AcceptCellText(TqdHLListCore& list, const std::string& dayNr, int column,
                                              const std::string& text) {
    const std::optional<TPricetableDayRec> taken = TakeText<TPricetableDayRec>(
        list, dayNr, column, text,
        [this, column](const TPricetableDayRec& old) { return HLPricetableDayEditable(old, column, ReadOnly); },
        &HLPricetableDayAcceptText);
    if (!taken) return false;
    const TPricetableDayRec& r = *taken;
    // Indexed by the column number, so the order has to follow the hlptdc constants. There is no
    // entry for the creation date in column 6; HLPricetableDayEditable has to refuse that column
    // before this point.
    static const char* const kFields[] = {"weekday_start", "weekday_end", "date_fromtime",
                                          "date_tilltime", "factor",      "active"};
    Variant value;
    switch (column) {
    case hlptdcWeekdayStart:
        value = Variant(r.weekday_start);
        break;
    case hlptdcWeekdayEnd:
        value = Variant(r.weekday_end);
        break;
    case hlptdcFromTime:
        value = Variant::FromDateTime(r.date_fromtime);
        break;
    case hlptdcTillTime: // the end of the day is kept as 0
        value = Variant::FromDateTime(r.date_tilltime >= 1.0 ? 0 : r.date_tilltime);
        break;
    case hlptdcFactor:
        value = Variant(static_cast<double>(r.factor));
        break;
    default:
        value = Variant(r.active ? 1 : 0);
        break;
    }
    // Database first, tree second, event last: a failed write leaves the row as it was, and a
    // handler of OnEdited runs after the row has been renewed.
    if (!WriteCell(list, "pricetabledays", "pricetableday_nr", kFields[column], dayNr, value)) return false;
    // The whole tree is marked anew, not just this row: moving the end of one entry from 12:00 to
    // 14:00 can make it overlap another that starts at 13:00.
    ShowChanged(list, dayNr, r, &ShowValues, &RecountAndShow);
    if (OnEdited) OnEdited();
    return true;
}

std::string THLPricetableDaysBinding::NewEntry(TqdHLListCore& list) {
    if (ReadOnly || !list.Connection || !HLCheckGuidNotEmpty(MasterPricetable_Nr)) return std::string();
    THLDBParams p;
    // Both times are stored as 0. FillNode turns the till-time into 1.0, so the new entry spans
    // the whole day.
    p.Add("midnight", Variant::FromDateTime(0));
    return HLPricetableInsertRow(list,
                                 "insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, "
                                 "weekday_end, date_fromtime, date_tilltime, factor, active, lastchange, date_created, "
                                 "creator_nr) values (:nr, :version, 1, 5, :midnight, :midnight, 1, 1, :utcnow, :now, "
                                 ":user)",
                                 p, MasterPricetable_Nr, UserNr, true);
}

bool THLPricetableDaysBinding::DeleteEntry(TqdHLListCore& list, const std::string& dayNr) {
    // A number that is not listed is refused before the database is touched.
    if (ReadOnly || !list.Connection || !list.Nodes().Find(dayNr)) return false;
    if (!HLPricetableCancelRow(list, "pricetabledays", "pricetableday_nr", dayNr, UserNr)) return false;
    // The remaining rows are marked anew because the cancelled entry may have been the one they
    // overlapped with.
    list.ChangeRows([&] { RecountAndShow(list.ChangingNodes()); });
    return true;
}

} // namespace hl
