#include "screens/invoices/HLQuoteList.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/qdFuncsText.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <cmath>

namespace hl {

namespace {

// By THLQuoteListColumn; the user fields follow.
const THLDocListColumn kColumns[] = {
    {"Angebotsdat.", 140, 90, -1, hlcaLeft, false},   {"Angeb.Nr.", 100, 40, -1, hlcaLeft, false},
    {"Kunde", 150, 70, -1, hlcaLeft, false},          {"Betreff", 150, 70, -1, hlcaLeft, false},
    {"Gedruckt am", 80, 80, -1, hlcaLeft, false},     {"Angenommen", 80, 80, -1, hlcaLeft, false},
    {"Status", 100, 80, -1, hlcaLeft, false},         {"Rabatt", 60, 40, -1, hlcaRight, true},
    {"Betrag (netto)", 100, 60, -1, hlcaRight, true}, {"Mwst.", 100, 60, -1, hlcaRight, true},
    {"Gesamt", 100, 60, -1, hlcaRight, true},         {"Erstellt", 80, 40, 120, hlcaLeft, false},
};

std::string Money(const THLDocListRec& r, Currency amount) {
    return HLFormatCurrency(r.currency_lcid, 2, true, amount);
}

} // namespace

std::string HLQuoteListCellText(const THLDocListRec& r, int column, bool firstVisible) {
    if (r.Nodetype != ntdlDocument) {
        if (firstVisible) return r.Nodetype == ntdlFooter ? std::string("Summe:") : r.groupbytext;
        const auto sum = [&](Currency amount) {
            return r.issamecurrency && amount != Currency() ? Money(r, amount) : kHLDocListBlank;
        };
        switch (column) {
        case hlqlcTotal:
            return sum(r.total);
        case hlqlcVAT:
            return sum(r.vat);
        case hlqlcTotalVAT:
            return sum(r.total + r.vat);
        default:
            return kHLDocListBlank;
        }
    }
    if (column >= hlqlcUserDefined1 && column < hlqlcCount) {
        const std::string& v = r.userdef[column - hlqlcUserDefined1];
        return v.empty() ? kHLDocListBlank : v;
    }
    switch (column) {
    case hlqlcQuotedate:
        return HLDocListDay(r.date);
    case hlqlcQuotenumber:
        return r.number;
    case hlqlcClientname:
        return r.clientname;
    case hlqlcQuotename:
        return r.name;
    case hlqlcPrintDate:
        return HLDocListDay(r.date_printed);
    case hlqlcDateAccepted:
        return HLDocListDay(r.date_accepted);
    case hlqlcState:
        return HLGetQuoteStateText(r.state);
    case hlqlcDiscount:
        return r.discountpercentage == 0 ? kHLDocListBlank : HLFormatListPercent(r.discountpercentage);
    case hlqlcTotal:
        return Money(r, r.total);
    case hlqlcVAT:
        return Money(r, r.vat);
    case hlqlcTotalVAT:
        return Money(r, r.total + r.vat);
    case hlqlcDateCreated:
        return HLDocListDay(r.date_created);
    default:
        return kHLDocListBlank;
    }
}

THLCellStyle HLQuoteListCellStyle(const THLDocListRec& r, int column, bool firstVisible) {
    THLCellStyle s;
    s.ImageList = hlciButtons;
    THLFontStyles f{};
    if (r.Nodetype == ntdlFooter) {
        f.Include(fsBold);
        if (column == hlqlcTotalVAT) f.Include(fsUnderline);
    } else if (r.Nodetype != ntdlDocument) {
        f.Include(fsBold);
        s.FontColor = HLDocListRgb(0, 0, 128);
        if (firstVisible && HLCellColorSet(r.client_color)) s.Blend(static_cast<TColor>(r.client_color), 145);
    } else {
        if (firstVisible) s.ImageIndex = 190;
        if (column == hlqlcState) s.ImageIndex = HLGetQuoteStateImageIndex(r.state);
        if (column == hlqlcQuotename) {
            f.Include(fsBold);
            s.CornerMark = !r.nodecomment.empty();
        }
    }
    s.FontStyle = f;
    return s;
}

int HLQuoteListCompare(const THLDocListRec& a, const THLDocListRec& b, int column) {
    const auto money = [](Currency x, Currency y) { return HLDocListSign(std::trunc((x - y).ToDouble())); };
    if (column >= hlqlcUserDefined1 && column < hlqlcCount)
        return HLDocListSign(
            HLCompareTextUserLocale(a.userdef[column - hlqlcUserDefined1], b.userdef[column - hlqlcUserDefined1]));
    switch (column) {
    case hlqlcQuotedate:
        return HLDocListDays(a.date, b.date);
    case hlqlcPrintDate:
        return HLDocListDays(a.date_printed, b.date_printed);
    case hlqlcState:
        return HLDocListDays(a.date_accepted, b.date_accepted);
    case hlqlcDateCreated:
        return HLDocListDays(a.date_created, b.date_created);
    case hlqlcTotal:
        return money(a.total, b.total);
    case hlqlcVAT:
        return money(a.vat, b.vat);
    case hlqlcTotalVAT:
        return money(a.total + a.vat, b.total + b.vat);
    case hlqlcQuotenumber:
        return HLDocListSign(HLCompareTextUserLocale(a.number, b.number));
    case hlqlcClientname:
        return HLDocListSign(HLCompareTextUserLocale(a.clientname, b.clientname));
    case hlqlcQuotename:
        return HLDocListSign(HLCompareTextUserLocale(a.name, b.name));
    default:
        return 0; // the acceptance and discount columns keep the database's order
    }
}

std::string THLQuoteListBinding::GroupByText() const {
    switch (Filter.GroupBy) {
    case hlgbqNone:
        return std::string();
    case hlgbqClient:
        return "Kunde";
    case hlgbqMonthQuote:
        return "Monat geschrieben";
    case hlgbqState:
        return "Status";
    default:
        return Filter.UserFieldNames[std::min(Filter.GroupBy, 13) - hlgbqUserdef1];
    }
}

void THLQuoteListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    fList = &list;
    for (const THLDocListColumn& c : kColumns) HLAddDocListColumn(columns, list, c, true, PricesVisible);
    HLAddDocListUserFieldColumns(columns, list, Filter.UserFieldNames,
                                 [this](int k) { return !Filter.UserFieldNames[k].empty() && !UserFieldHidden[k]; });
}

THLListSQL THLQuoteListBinding::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql;
    sql.SQL = HLQuoteListSQL(Filter, std::string(), sql.Params);
    return sql;
}

bool THLQuoteListBinding::HasFilter() const {
    return !Filter.FilterText.empty() || Filter.FilterQuoteState != hlqfsAll || Filter.FilterDateFrom != 0 ||
           Filter.FilterDateTill != 0;
}

bool THLQuoteListBinding::ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) {
    TakeSortColumn(list, Filter.SortColumn, Filter.SortDescending);
    return HLReadQuoteList(connection, Filter, docs);
}

void THLQuoteListBinding::PrepareGroup(THLDocListRec& row) const {
    row.date = row.Children.front().date;
}

std::string THLQuoteListBinding::CellText(const THLDocListRec& row, int column, bool firstVisible) const {
    return HLQuoteListCellText(row, column, firstVisible);
}

THLCellStyle THLQuoteListBinding::Style(const THLDocListRec& row, int column, bool firstVisible) const {
    return HLQuoteListCellStyle(row, column, firstVisible);
}

std::string THLQuoteListBinding::DocumentHint(const THLDocListRec& row) const {
    return row.nodecomment.size() > 1000 ? row.nodecomment.substr(0, 997) + "..." : row.nodecomment;
}

int THLQuoteListBinding::Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const {
    return HLQuoteListCompare(a, b, column);
}

int THLQuoteListBinding::ImageOf(const THLDocListRec&) const {
    return 190;
}

void THLQuoteListBinding::RecalcSums(THLDocList& docs) const {
    HLRecalcQuoteListSums(docs);
}

} // namespace hl
