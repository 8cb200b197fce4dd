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

constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

struct TColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Align;
    bool Money;
};
// By THLInvoiceListColumn; the user fields are inserted at 17..26.
const TColumn kColumns[] = {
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
const TColumn kTail[] = {{"E-Mail", 100, 50, -1, hlcaLeft, false},
                         {"DATEV-Upload", 100, 50, -1, hlcaLeft, false},
                         {"Notiz", 150, 50, -1, hlcaLeft, false}};

const std::string kBlank = " ";

std::string Day(TDateTime d) {
    return d == 0 ? kBlank : DateToStr(d);
}
std::string Money(const THLDocListRec& r, Currency amount, bool blankZero) {
    if (blankZero && amount == Currency()) return kBlank;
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
int Sign(double v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
int Days(TDateTime a, TDateTime b) {
    return Sign(std::trunc(a - b));
}

} // namespace

std::string HLInvoiceListCellText(const THLDocListRec& r, int column, bool firstVisible) {
    if (r.Nodetype == ntdlFooter) {
        if (firstVisible) return "Gesamt:";
        const bool same = r.issamecurrency;
        switch (column) {
        case hlilcPaymentReceived:
            return same ? Money(r, r.payment_received, true) : kBlank;
        case hlilcTotal:
            return same ? Money(r, r.total, false) : kBlank;
        case hlilcVAT:
            return same ? Money(r, r.vat, false) : kBlank;
        case hlilcTotalVAT:
            return same ? Money(r, r.total + r.vat, false) : kBlank;
        case hlilcPaymentRemaining:
            return same ? Money(r, r.payment_remaining, true) : kBlank;
        default:
            return kBlank;
        }
    }
    if (r.Nodetype != ntdlDocument) {
        if (firstVisible) return r.groupbytext;
        const bool same = r.issamecurrency;
        switch (column) {
        case hlilcTotal:
            return same ? Money(r, r.total, true) : kBlank;
        case hlilcVAT:
            return same ? Money(r, r.vat, true) : kBlank;
        case hlilcTotalVAT:
            return same ? Money(r, r.total + r.vat, true) : kBlank;
        case hlilcInvoicenumber:
        case hlilcClientname:
        case hlilcInvoicename:
            return std::string();
        default:
            return kBlank;
        }
    }
    if (column >= hlilcUserDefined1 && column < hlilcContactEmail) {
        const std::string& v = r.userdef[column - hlilcUserDefined1];
        return v.empty() ? kBlank : v;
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
        return Day(r.date_printed);
    case hlilcDueDate:
        return Day(r.date_due);
    case hlilcDatePayed:
        return Day(r.date_payed);
    case hlilcDiscount:
        return r.discountpercentage == 0 ? kBlank : HLFormatListPercent(r.discountpercentage);
    case hlilcPaymentReceived:
        return Money(r, r.payment_received, true);
    case hlilcTotal:
        return Money(r, r.total, false);
    case hlilcVAT:
        return Money(r, r.vat, false);
    case hlilcTotalVAT:
        return Money(r, r.total + r.vat, false);
    case hlilcHasReminder:
        return Day(r.date_reminder);
    case hlilcDateCreated:
        return Day(r.date_created);
    case hlilcPaymentRemaining:
        return Money(r, r.payment_remaining, true);
    case hlilcSkontoPercentage:
        return r.skontopercentage == 0 ? kBlank : HLFormatListPercent(r.skontopercentage);
    case hlilcSkontoDays:
        return r.skontodays == 0 ? kBlank : std::to_string(r.skontodays);
    case hlilcContactEmail:
        return r.contactemail.empty() ? kBlank : r.contactemail;
    case hlilcDatevUpload:
        return kBlank; // the upload stamp is not part of the list's rows
    case hlilcComment:
        return r.nodecomment.empty() ? kBlank : r.nodecomment;
    default:
        return kBlank;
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
        s.FontColor = Rgb(0, 0, 128);
        if (firstVisible && HLCellColorSet(r.client_color)) s.Blend(static_cast<TColor>(r.client_color), 145);
        return s;
    }
    const bool unpaid = !Paid(r);
    if (Paid(r)) {
        if (PaidInPart(r))
            s.Blend(Rgb(255, 68, 68), 75);
        else
            s.Blend(Rgb(238, 255, 221), 255);
    }
    if (column == hlilcInvoicename && !r.nodecomment.empty()) s.CornerMark = true;
    if (column == hlilcDueDate && unpaid && r.date_printed != 0 && r.date_due != 0) {
        const int days = static_cast<int>(std::floor(r.date_due)) - static_cast<int>(std::floor(today));
        if (days == 0)
            s.Blend(Rgb(247, 121, 36), 145);
        else if (days < 0)
            s.Blend(Rgb(249, 157, 66), 145);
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
        s.FontColor = Rgb(128, 128, 128);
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
    const auto money = [](Currency x, Currency y) { return Sign(std::trunc((x - y).ToDouble())); };
    if (column >= hlilcUserDefined1 && column < hlilcContactEmail)
        return Sign(
            HLCompareTextUserLocale(a.userdef[column - hlilcUserDefined1], b.userdef[column - hlilcUserDefined1]));
    switch (column) {
    case hlilcInvoicedate:
        return Days(a.date, b.date);
    case hlilcPrintDate:
        return Days(a.date_printed, b.date_printed);
    case hlilcDueDate:
        return Days(a.date_due, b.date_due);
    case hlilcDatePayed:
        return Days(a.date_payed, b.date_payed);
    case hlilcDateCreated:
        return Days(a.date_created, b.date_created);
    case hlilcDatevUpload:
        return 0;
    case hlilcInvoicenumber:
        return Sign(HLCompareTextUserLocale(a.number, b.number));
    case hlilcClientname:
        return Sign(HLCompareTextUserLocale(a.clientname, b.clientname));
    case hlilcInvoicename:
        return Sign(HLCompareTextUserLocale(a.name, b.name));
    case hlilcComment:
        return Sign(HLCompareTextUserLocale(a.nodecomment, b.nodecomment));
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
        return Sign(std::trunc(a.discountpercentage - b.discountpercentage));
    case hlilcSkontoPercentage:
        return Sign(std::trunc(a.skontopercentage - b.skontopercentage));
    case hlilcSkontoDays:
        return Sign(a.skontodays - b.skontodays);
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
    const auto add = [&](const TColumn& c, bool visible) {
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, visible && (!c.Money || PricesVisible), c.Align, 0,
                    std::string(), list.Dpi);
    };
    for (const TColumn& c : kColumns) add(c, true);
    for (int k = 0; k < 10; ++k) {
        const std::string caption =
            Filter.UserFieldNames[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : Filter.UserFieldNames[k];
        HLAddColumn(columns, caption, 120, 50, -1, !UserFieldHidden[k], hlcaLeft, 0, std::string(), list.Dpi);
    }
    add(kTail[0], true);
    add(kTail[1], false); // the upload stamp and the note are offered, not shown at first
    add(kTail[2], false);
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
    if (list.HasSortColumn()) {
        Filter.SortColumn = list.Header().SortColumn;
        Filter.SortDescending = list.Header().SortDirection == 1;
    }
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
