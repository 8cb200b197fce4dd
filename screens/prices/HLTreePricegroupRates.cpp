/*
 * Feeds the list core with the rates of one price-table version and writes changes back to the
 * table pricegrouprates. BuildSQL makes the statement, FillNode turns each row of its result into
 * a TPricegroupRateRec held by the node, and styles, sorting, hints and edits then work from that
 * record instead of the database. The cell texts are derived from the record by ShowValues, so
 * they have to be rebuilt whenever the record changes. An edit passes a rule check, then the
 * database, and reaches the tree only after the write succeeded.
 */
#include "screens/prices/HLTreePricegroupRates.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/prices/HLPricesFields.h"
#include "screens/prices/HLPricetableEdit.h"
#include "screens/prices/HLPricetableRows.h"

#include <tuple>

namespace hl {

namespace {

// The position of a row here is its column number, the hlpgrc constant that the switches below
// compare with, so both orders have to change together. The last entry names the field by which
// the statement sorts that column.
const THLPricetableColumn kColumns[] = {
    {"Bezeichnung", 150, hlcaLeft, true, "pg.pricegroupname"},
    {"Aktiv", 50, hlcaCenter, false, "pg.active"},
    {"Preis pro Einheit", 100, hlcaRight, true, "pgr.priceperunit"},
    {"Einheit", 50, hlcaRight, true, "pgr.billingunit"},
    {"Runden bei Erfassen", 120, hlcaLeft, true, "pgr.fulltimestampmode"},
    {"Runden ab", 80, hlcaLeft, true, "pgr.fulltimestampthreshold"},
    {"Tagessatz", 70, hlcaRight, false, "pgr.priceperday"},
    {"Tagessatz ab", 90, hlcaLeft, false, "pgr.priceperdaythreshold"},
    {"Erstellt am", 80, hlcaLeft, true, "pgr.date_created"},
    {"Erstellt von", 100, hlcaLeft, true, "pgr.creator_nr"},
    {"Kommentar", 200, hlcaLeft, false, "pg.comment"},
};
// Catches a column added on one side only; two rows in swapped order still compile.
static_assert(std::size(kColumns) == hlpgrcCount);

const TPricegroupRateRec* RecOf(const THLTreeNode& node) {
    return HLPricetableRecOf<TPricegroupRateRec>(node);
}

// Reads the record, so node.Record has to be set before the call.
void ShowValues(THLTreeNode& node) {
    HLPricetableShowValues(node, std::size(kColumns), &HLPricegroupRateCellText);
}

} // namespace

void THLPricegroupRatesBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    // The two day price columns follow DeveloperMode alone and ignore the value passed in as
    // shown; the other columns keep it.
    HLPricetableDeclareColumns(list, columns, kColumns, [this](std::size_t c, bool shown) {
        const bool developer = c == hlpgrcPricePerDay || c == hlpgrcPricePerDayThreshold;
        return developer ? DeveloperMode : shown;
    });
}

// The joins are inner ones: a rate whose price group is cancelled drops out of the list even when
// the rate itself is not cancelled.
THLListSQL THLPricegroupRatesBinding::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    sql.SQL = "SELECT pgr.*, pg.comment, pg.active, pg.pricegroupname, pt.pricetablename, pt.pricetable_id_nr, "
              "pt.currency_lcid, " +
              SQLUserNameExpressionForKind(Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
              " as creatorname FROM pricegrouprates pgr, pricegroups pg, pricetables pt, users u WHERE pgr.storniert "
              "is null and pg.storniert is null and pg.pricegroup_nr = pgr.pricegroup_nr and pt.pricetable_nr = "
              "pgr.pricetable_nr and u.user_nr = pt.creator_nr";
    // From here on the statement ends in its ORDER BY, so the later conditions go through the
    // helpers; text simply appended would land behind the sort fields.
    sql.SQL = SQLSetOrderBy(sql.SQL, HLPricetableRowsOrder(list, kColumns, "pg.pricegroupname"));
    AddVersionCondition(sql, "pgr");
    if (!FilterText.empty()) {
        // Both sides of the comparison are in upper case, which makes the search ignore case:
        // "tag" becomes "%TAG%" and finds "Montagabend". As a bound parameter, a quote in the text
        // stays part of the search.
        sql.Params.Add("filtertext", Variant("%" + AnsiUpperCase(FilterText) + "%"));
        HLSQLAddCondition(sql, "(upper(pg.pricegroupname) like :filtertext)");
    }
    AddStatusCondition(sql, "pg.active");
    return sql;
}

void THLPricegroupRatesBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TPricegroupRateRec r;
    r.Nodetype = ntpgrPricegroupRate;
    const auto text = [&row](const char* name) { return HLPricesText(row, name); };
    const auto number = [&row](const char* name) { return HLPricesInt(row, name); };
    const auto money = [&row](const char* name) { return HLPricesMoney(row, name); };
    r.pricegrouprate_nr = text("pricegrouprate_nr");
    r.Pricetable_Nr = text("pricetable_nr");
    r.Pricegroup_Nr = text("pricegroup_nr");
    r.pricegroupname = text("pricegroupname");
    r.pricetablename = text("pricetablename");
    r.priceperunit = money("priceperunit");
    r.priceperday = money("priceperday");
    r.billingunit = number("billingunit");
    r.currency_lcid = number("currency_lcid");
    r.priceperdaythreshold = static_cast<float>(HLPricesFloat(row, "priceperdaythreshold"));
    const int mode = number("fulltimestampmode");
    // A stored number outside the range, such as -1 or one above rmm6min, is read as rmmOff; the
    // cast alone would carry it on unchecked.
    r.fulltimestampmode = mode < 0 || mode > rmm6min ? rmmOff : static_cast<THLRoundMinutesMode>(mode);
    r.fulltimestampthreshold = number("fulltimestampthreshold");
    r.active = number("active") != 0;
    r.nodecomment = text("comment");
    r.date_created = HLPricesDate(row, "date_created");
    r.creator_nr = text("creator_nr");
    std::string creator = text("creatorname");
    // Drops one leading dot, so ".Admin" is shown as "Admin"; the test for empty comes first
    // because front() needs a character.
    if (!creator.empty() && creator.front() == '.') creator.erase(0, 1);
    // The placeholder for an unknown user is compared after the dot is gone, so ".[unbekannt]"
    // becomes "System" as well.
    r.creatorname = creator == "[unbekannt]" ? "System" : creator;
    // The rate's number is the key by which AcceptCellText and DeleteRate address the row later.
    node.Key = r.pricegrouprate_nr;
    node.Kind = ntpgrPricegroupRate;
    node.Record = r;
    ShowValues(node);
}

// Collects up to three independent marks in one style: the colour of the rate holds for every
// column, bold only for the name of the default price group, the corner mark only for a filled
// comment. With none of them the result is nullopt rather than an empty style.
std::optional<THLCellStyle> THLPricegroupRatesBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                 int column) const {
    const TPricegroupRateRec* r = RecOf(node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    bool styled = false;
    if (const TColor color = HLPricegroupRateColor(*r); color != clDefault) {
        style.FontColor = color;
        styled = true;
    }
    if (column == hlpgrcPricegroupname && r->Pricegroup_Nr == kHLDefaultPricegroupNr) {
        style.FontStyle = THLFontStyles{fsBold};
        styled = true;
    }
    // Same condition as in Hint, so a marked cell is one that has a hint text to show.
    if (column == hlpgrcComment && !r->nodecomment.empty()) {
        style.CornerMark = true;
        styled = true;
    }
    return styled ? std::optional<THLCellStyle>(style) : std::nullopt;
}

// Compares the values of the records where their texts would sort differently: as texts "100"
// comes before "60", as billing units 60 comes before 100. A node without a rate record falls back
// to the text comparison.
int THLPricegroupRatesBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TPricegroupRateRec *x = RecOf(a), *y = RecOf(b);
    if (!x || !y) return HLCompareNodeValues(a, b, column);
    // Needs nothing but operator<, so one lambda serves flags, money, enumerators and dates; when
    // neither side is smaller the result is 0.
    const auto cmp = [](const auto& l, const auto& r) { return l < r ? -1 : r < l ? 1 : 0; };
    switch (column) {
    case hlpgrcActive:
        return cmp(x->active, y->active);
    case hlpgrcPricePerUnit:
        return cmp(x->priceperunit, y->priceperunit);
    case hlpgrcBillingUnit:
        return cmp(x->billingunit, y->billingunit);
    case hlpgrcFulltimestampmode:
        return cmp(x->fulltimestampmode, y->fulltimestampmode);
    case hlpgrcFulltimestampthreshold:
        return cmp(x->fulltimestampthreshold, y->fulltimestampthreshold);
    case hlpgrcPricePerDay:
        return cmp(x->priceperday, y->priceperday);
    case hlpgrcPricePerDayThreshold:
        return cmp(x->priceperdaythreshold, y->priceperdaythreshold);
    case hlpgrcDateCreated:
        return cmp(x->date_created, y->date_created);
    default: // the names, the creator and the comment by their texts
        return HLCompareNodeValues(a, b, column);
    }
}

std::optional<std::string> THLPricegroupRatesBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                           int column) const {
    const TPricegroupRateRec* r = RecOf(node);
    if (!r || column != hlpgrcComment || r->nodecomment.empty()) return std::nullopt;
    // Up to 1000 bytes pass unchanged; 1001 are cut to the first 1000 plus three dots.
    return r->nodecomment.size() > 1000 ? r->nodecomment.substr(0, 1000) + "..." : r->nodecomment;
}

bool THLPricegroupRatesBinding::CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    return RecOf(node) && HLPricegroupRateEditable(column, ReadOnly);
}

bool THLPricegroupRatesBinding::AcceptCellText(TqdHLListCore& list, const std::string& rateNr, int column,
                                               const std::string& text) {
    // Without a record back from TakeText the edit ends and nothing is written. With one, the
    // value for the database is read from the record and not from the typed text, so it already
    // has the type of its column.
    const std::optional<TPricegroupRateRec> taken = TakeText<TPricegroupRateRec>(
        list, rateNr, column, text,
        [this, column](const TPricegroupRateRec&) { return HLPricegroupRateEditable(column, ReadOnly); },
        &HLPricegroupRateAcceptText);
    if (!taken) return false;
    const TPricegroupRateRec& r = *taken;
    const char* field = "priceperunit";
    Variant value;
    switch (column) {
    case hlpgrcPricePerUnit:
        value = Variant(r.priceperunit);
        break;
    case hlpgrcBillingUnit:
        field = "billingunit";
        value = Variant(r.billingunit);
        break;
    case hlpgrcFulltimestampmode:
        field = "fulltimestampmode";
        value = Variant(static_cast<int>(r.fulltimestampmode));
        break;
    case hlpgrcFulltimestampthreshold:
        field = "fulltimestampthreshold";
        value = Variant(r.fulltimestampthreshold);
        break;
    case hlpgrcPricePerDay:
        field = "priceperday";
        value = Variant(r.priceperday);
        break;
    // Stands for the day price threshold. A further editable column needs a case of its own, or
    // its edit would be written to this field.
    default:
        field = "priceperdaythreshold";
        value = Variant(static_cast<double>(r.priceperdaythreshold));
        break;
    }
    // The write comes before ShowChanged: when it fails, the row keeps showing its old value.
    if (!WriteCell(list, "pricegrouprates", "pricegrouprate_nr", field, rateNr, value)) return false;
    ShowChanged(list, rateNr, r, &ShowValues);
    return true;
}

// A missing connection and a query that cannot be opened both give an empty list, which a caller
// cannot tell from a version that already has a rate for every active group.
std::vector<std::pair<std::string, std::string>>
THLPricegroupRatesBinding::OfferedPricegroups(const TqdHLListCore& list) const {
    std::vector<std::pair<std::string, std::string>> groups;
    if (!list.Connection) return groups;
    THLDBParams p;
    std::string sql = "select pricegroup_nr, pricegroupname, pricegroupid from pricegroups where storniert is null "
                      "and active = 1";
    // Without a version there is nothing to exclude, and every active price group is offered.
    if (HLCheckGuidNotEmpty(MasterPricetable_Nr)) {
        p.Add("pricetable_nr", Variant(MasterPricetable_Nr));
        // The test for null matters: in SQL, NOT IN over a set that contains a null is never true,
        // so a single rate without a price group would empty the whole offer. Cancelled rates do
        // not count, so their group is offered again.
        sql += " and (pricegroup_nr not in (select pricegroup_nr from pricegrouprates pgr where pgr.pricetable_nr = "
               ":pricetable_nr and pgr.storniert is null and pgr.pricegroup_nr is not null))";
    }
    sql += " order by pricegroupname";
    if (THLDBQueryPtr q = HLDBOpenSql(list.Connection, sql, p, true))
        for (q->First(); !q->Eof(); q->Next())
            groups.emplace_back(q->FieldByName("pricegroup_nr").AsString(),
                                q->FieldByName("pricegroupname").AsString());
    return groups;
}

std::string THLPricegroupRatesBinding::NewRate(TqdHLListCore& list, const std::string& pricegroupNr) {
    if (ReadOnly || !list.Connection || !HLCheckGuidNotEmpty(MasterPricetable_Nr) || !HLCheckGuidNotEmpty(pricegroupNr))
        return std::string();
    THLDBParams p;
    // Only the group is bound here; the version and the user go to HLPricetableInsertRow as
    // arguments. Whether the group already has a rate in the version is not tested, so callers
    // take the number from OfferedPricegroups.
    p.Add("group", Variant(pricegroupNr));
    return HLPricetableInsertRow(list,
                                 "insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, "
                                 "priceperunit, billingunit, priceperday, priceperdaythreshold, lastchange, "
                                 "date_created, creator_nr) values (:nr, :version, :group, 0, 60, 0, 0, :utcnow, :now, "
                                 ":user)",
                                 p, MasterPricetable_Nr, UserNr, false);
}

bool THLPricegroupRatesBinding::DeleteRate(TqdHLListCore& list, const std::string& rateNr) {
    const THLTreeNode* node = list.Nodes().Find(rateNr);
    // The node is looked up first, so a number that is not listed never reaches the database; a
    // rate without a price group is refused as well.
    if (ReadOnly || !list.Connection || !node || !HLCheckGuidNotEmpty(RecOf(*node)->Pricegroup_Nr)) return false;
    return HLPricetableCancelRow(list, "pricegrouprates", "pricegrouprate_nr", rateNr, UserNr);
}

} // namespace hl
