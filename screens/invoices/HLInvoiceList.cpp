#include "screens/invoices/HLInvoiceList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace hl {

namespace {

// By THLInvoiceListColumn; the user fields are inserted at 17..26.
const THLDocListColumn kColumns[] = {
    {"Rechnungsdat.", 140, 90, -1, hlcaLeft, false},
    {"Rech.Nr.", 100, 40, -1, hlcaLeft, false},
    {"Kunde", 150, 70, -1, hlcaLeft, false},
    {"Betreff", 150, 70, -1, hlcaLeft, false},
    {"Gedruckt am", 80, 80, -1, hlcaLeft, false},
    {"Fällig am", 80, 80, -1, hlcaLeft, false},
    {"Bezahlt am", 80, 80, -1, hlcaLeft, false},
    {"Rabatt", 60, 40, -1, hlcaRight, false},
    {"Betrag bezahlt", 100, 60, -1, hlcaRight, true},
    {"Betrag (netto)", 100, 60, -1, hlcaRight, true},
    {"Mwst.", 100, 60, -1, hlcaRight, true},
    {"Gesamt", 100, 60, -1, hlcaRight, true},
    {"Zahlungserinnerung", 100, 20, -1, hlcaLeft, false},
    {"Erstellt", 80, 40, 120, hlcaLeft, false},
    {"Restbetrag", 100, 60, -1, hlcaRight, true},
    {"Skonto%", 60, 40, -1, hlcaRight, false},
    {"Skonto(Tage)", 100, 40, -1, hlcaRight, false},
};
const THLDocListColumn kTail[] = {{"E-Mail", 100, 50, -1, hlcaLeft, false},
                                  {"DATEV-Upload", 100, 50, -1, hlcaLeft, false},
                                  {"Notiz", 150, 50, -1, hlcaLeft, false}};

std::string Money(const THLDocListRec& r, Currency amount, bool blankZero) {
    if (blankZero && amount == Currency()) return kHLDocListBlank;
    return HLFormatCurrency(r.currency_lcid, 2, true, amount);
}
bool Paid(const THLDocListRec& r) {
    return r.date_payed != 0;
}
bool Cancelled(const THLDocListRec& r) {
    return r.date_canceled != 0;
}
bool PaidInPart(const THLDocListRec& r) {
    return Paid(r) && r.payment_received != r.grandtotal;
}

} // namespace

std::string HLInvoiceListCellText(const THLDocListRec& r, int column, bool firstVisible) {
    if (r.Nodetype == ntdlFooter) {
        if (firstVisible) return "Gesamt:";
        const bool same = r.issamecurrency;
        switch (column) {
        case hlilcPaymentReceived:
            return same ? Money(r, r.payment_received, true) : kHLDocListBlank;
        case hlilcTotal:
            return same ? Money(r, r.total, false) : kHLDocListBlank;
        case hlilcVAT:
            return same ? Money(r, r.vat, false) : kHLDocListBlank;
        case hlilcTotalVAT:
            return same ? Money(r, r.total + r.vat, false) : kHLDocListBlank;
        case hlilcPaymentRemaining:
            return same ? Money(r, r.payment_remaining, true) : kHLDocListBlank;
        default:
            return kHLDocListBlank;
        }
    }
    if (r.Nodetype != ntdlDocument) {
        if (firstVisible) return r.groupbytext;
        const bool same = r.issamecurrency;
        switch (column) {
        case hlilcTotal:
            return same ? Money(r, r.total, true) : kHLDocListBlank;
        case hlilcVAT:
            return same ? Money(r, r.vat, true) : kHLDocListBlank;
        case hlilcTotalVAT:
            return same ? Money(r, r.total + r.vat, true) : kHLDocListBlank;
        case hlilcInvoicenumber:
        case hlilcClientname:
        case hlilcInvoicename:
            return std::string();
        default:
            return kHLDocListBlank;
        }
    }
    if (column >= hlilcUserDefined1 && column < hlilcContactEmail) {
        const std::string& v = r.userdef[column - hlilcUserDefined1];
        return v.empty() ? kHLDocListBlank : v;
    }
    switch (column) {
    case hlilcInvoicedate:
        return DateToStr(r.date);
    case hlilcInvoicenumber:
        return r.number;
    case hlilcClientname:
        return r.clientname;
    case hlilcInvoicename:
        return r.name;
    case hlilcPrintDate:
        return HLDocListDay(r.date_printed);
    case hlilcDueDate:
        return HLDocListDay(r.date_due);
    case hlilcDatePayed:
        return HLDocListDay(r.date_payed);
    case hlilcDiscount:
        return r.discountpercentage == 0 ? kHLDocListBlank : HLFormatListPercent(r.discountpercentage);
    case hlilcPaymentReceived:
        return Money(r, r.payment_received, true);
    case hlilcTotal:
        return Money(r, r.total, false);
    case hlilcVAT:
        return Money(r, r.vat, false);
    case hlilcTotalVAT:
        return Money(r, r.total + r.vat, false);
    case hlilcHasReminder:
        return HLDocListDay(r.date_reminder);
    case hlilcDateCreated:
        return HLDocListDay(r.date_created);
    case hlilcPaymentRemaining:
        return Money(r, r.payment_remaining, true);
    case hlilcSkontoPercentage:
        return r.skontopercentage == 0 ? kHLDocListBlank : HLFormatListPercent(r.skontopercentage);
    case hlilcSkontoDays:
        return r.skontodays == 0 ? kHLDocListBlank : std::to_string(r.skontodays);
    case hlilcContactEmail:
        return r.contactemail.empty() ? kHLDocListBlank : r.contactemail;
    case hlilcDatevUpload:
        return kHLDocListBlank; // the upload stamp is not part of the list's rows
    case hlilcComment:
        return r.nodecomment.empty() ? kHLDocListBlank : r.nodecomment;
    default:
        return kHLDocListBlank;
    }
}

THLCellStyle HLInvoiceListCellStyle(const THLDocListRec& r, int column, bool firstVisible, TDateTime today) {
    THLCellStyle s;
    s.ImageList = hlciButtons;
    if (r.Nodetype == ntdlFooter) {
        THLFontStyles f{};
        f.Include(fsBold);
        if (column == hlilcTotalVAT) f.Include(fsUnderline);
        s.FontStyle = f;
        return s;
    }
    if (r.Nodetype != ntdlDocument) {
        THLFontStyles f{};
        f.Include(fsBold);
        s.FontStyle = f;
        s.FontColor = HLDocListRgb(0, 0, 128);
        if (firstVisible && HLCellColorSet(r.client_color)) s.Blend(static_cast<TColor>(r.client_color), 145);
        return s;
    }
    const bool unpaid = !Paid(r);
    if (Paid(r)) {
        if (PaidInPart(r))
            s.Blend(HLDocListRgb(255, 68, 68), 75);
        else
            s.Blend(HLDocListRgb(238, 255, 221), 255);
    }
    if (column == hlilcInvoicename && !r.nodecomment.empty()) s.CornerMark = true;
    if (column == hlilcDueDate && unpaid && r.date_printed != 0 && r.date_due != 0) {
        const int days = static_cast<int>(std::floor(r.date_due)) - static_cast<int>(std::floor(today));
        if (days == 0)
            s.Blend(HLDocListRgb(247, 121, 36), 145);
        else if (days < 0)
            s.Blend(HLDocListRgb(249, 157, 66), 145);
    }
    const bool due = unpaid && r.date_due != 0 && std::floor(today) >= std::floor(r.date_due);
    if (firstVisible) s.ImageIndex = Cancelled(r) ? 12 : 19;
    if (column == hlilcDueDate && due) s.ImageIndex = 195;
    if (column == hlilcHasReminder && due && r.date_reminder != 0) s.ImageIndex = 24;
    THLFontStyles f{};
    if (column == hlilcInvoicename) f.Include(fsBold);
    if (PaidInPart(r) && (column == hlilcPaymentReceived || column == hlilcPaymentRemaining)) f.Include(fsBold);
    if (Cancelled(r)) {
        f.Include(fsStrikeOut);
        s.FontColor = HLDocListRgb(128, 128, 128);
    }
    s.FontStyle = f;
    return s;
}

std::string HLInvoiceListHint(const THLDocListRec& r) {
    if (r.Nodetype != ntdlDocument) return std::string();
    std::string hint = r.nodecomment;
    if (Cancelled(r)) {
        if (!hint.empty()) hint += "\n\n";
        hint += "Storniert am " + DateToStr(r.date_canceled) + ".";
    }
    return hint.size() > 1000 ? hint.substr(0, 997) + "..." : hint;
}

int HLInvoiceListCompare(const THLDocListRec& a, const THLDocListRec& b, int column) {
    const auto money = [](Currency x, Currency y) { return HLDocListSign(std::trunc((x - y).ToDouble())); };
    if (column >= hlilcUserDefined1 && column < hlilcContactEmail)
        return HLDocListSign(
            HLCompareTextUserLocale(a.userdef[column - hlilcUserDefined1], b.userdef[column - hlilcUserDefined1]));
    switch (column) {
    case hlilcInvoicedate:
        return HLDocListDays(a.date, b.date);
    case hlilcPrintDate:
        return HLDocListDays(a.date_printed, b.date_printed);
    case hlilcDueDate:
        return HLDocListDays(a.date_due, b.date_due);
    case hlilcDatePayed:
        return HLDocListDays(a.date_payed, b.date_payed);
    case hlilcDateCreated:
        return HLDocListDays(a.date_created, b.date_created);
    case hlilcDatevUpload:
        return 0;
    case hlilcInvoicenumber:
        return HLDocListSign(HLCompareTextUserLocale(a.number, b.number));
    case hlilcClientname:
        return HLDocListSign(HLCompareTextUserLocale(a.clientname, b.clientname));
    case hlilcInvoicename:
        return HLDocListSign(HLCompareTextUserLocale(a.name, b.name));
    case hlilcComment:
        return HLDocListSign(HLCompareTextUserLocale(a.nodecomment, b.nodecomment));
    case hlilcPaymentReceived:
        return money(a.payment_received, b.payment_received);
    case hlilcTotal:
        return money(a.total, b.total);
    case hlilcVAT:
        return money(a.vat, b.vat);
    case hlilcTotalVAT:
        return money(a.total + a.vat, b.total + b.vat);
    case hlilcPaymentRemaining:
        return money(a.payment_remaining, b.payment_remaining);
    case hlilcDiscount:
        return HLDocListSign(std::trunc(a.discountpercentage - b.discountpercentage));
    case hlilcSkontoPercentage:
        return HLDocListSign(std::trunc(a.skontopercentage - b.skontopercentage));
    case hlilcSkontoDays:
        return HLDocListSign(a.skontodays - b.skontodays);
    default:
        return 0;
    }
}

std::string THLInvoiceListBinding::GroupByText() const {
    switch (Filter.GroupBy) {
    case hlgbivNone:
        return std::string();
    case hlgbivClient:
        return "Kunde";
    case hlgbivMonthInvoice:
        return "Monat geschrieben";
    case hlgbivMonthDue:
        return "Monat fällig";
    case hlgbivMonthPaid:
        return "Monat bezahlt";
    default:
        return Filter.UserFieldNames[std::min(Filter.GroupBy, 14) - hlgbivUserdef1];
    }
}

void THLInvoiceListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    fList = &list;
    for (const THLDocListColumn& c : kColumns) HLAddDocListColumn(columns, list, c, true, PricesVisible);
    HLAddDocListUserFieldColumns(columns, list, Filter.UserFieldNames, [this](int k) { return !UserFieldHidden[k]; });
    HLAddDocListColumn(columns, list, kTail[0], true, PricesVisible);
    // the upload stamp and the note are offered, not shown at first
    HLAddDocListColumn(columns, list, kTail[1], false, PricesVisible);
    HLAddDocListColumn(columns, list, kTail[2], false, PricesVisible);
}

THLListSQL THLInvoiceListBinding::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql;
    sql.SQL = HLInvoiceListSQL(Filter, std::string(), NowTime(), sql.Params);
    return sql;
}

bool THLInvoiceListBinding::HasFilter() const {
    return !Filter.FilterText.empty() || Filter.FilterInvoiceState != hlisAll || Filter.FilterDateFrom != 0 ||
           Filter.FilterDateTill != 0;
}

bool THLInvoiceListBinding::ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) {
    TakeSortColumn(list, Filter.SortColumn, Filter.SortDescending);
    return HLReadInvoiceList(connection, Filter, NowTime(), docs);
}

// A month group's dates are its first invoice's.
void THLInvoiceListBinding::PrepareGroup(THLDocListRec& row) const {
    row.date = row.Children.front().date;
    row.date_due = Filter.GroupBy == hlgbivMonthPaid ? row.Children.front().date_payed : row.Children.front().date_due;
}

std::string THLInvoiceListBinding::CellText(const THLDocListRec& row, int column, bool firstVisible) const {
    return HLInvoiceListCellText(row, column, firstVisible);
}

THLCellStyle THLInvoiceListBinding::Style(const THLDocListRec& row, int column, bool firstVisible) const {
    return HLInvoiceListCellStyle(row, column, firstVisible, NowTime());
}

std::string THLInvoiceListBinding::DocumentHint(const THLDocListRec& row) const {
    return HLInvoiceListHint(row);
}

int THLInvoiceListBinding::Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const {
    return HLInvoiceListCompare(a, b, column);
}

int THLInvoiceListBinding::ImageOf(const THLDocListRec& row) const {
    return Cancelled(row) ? 12 : 19;
}

void THLInvoiceListBinding::RecalcSums(THLDocList& docs) const {
    HLRecalcInvoiceListSums(docs, NowTime());
}

} // namespace hl
