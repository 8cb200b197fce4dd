/*
 * Describes the invoice list to the shared document list as constant data, with column tables,
 * group captions and a marking function gathered in kCells, and answers the calls in which
 * invoices need their own rule. Filter is the state that the query, the reading, the grouping and
 * the filter test share. A read first takes the grid's sort column into Filter and then fetches
 * the rows with it. Reading and summing get their time from NowTime, so a replaced Clock moves
 * both together.
 */
#include "screens/invoices/HLInvoiceList.h"

#include <cmath>
#include <exception>

namespace hl {

namespace {

using F = THLDocField;
using S = THLDocSumCell;
// By THLInvoiceListColumn; the user fields are inserted at 17..26.
const THLDocListColumn kColumns[] = {
    {"Rechnungsdat.", 140, 90, -1, hlcaLeft, false, F::Date, F::Date, false},
    {"Rech.Nr.", 100, 40, -1, hlcaLeft, false, F::Number, F::Number, false, S::Empty},
    {"Kunde", 150, 70, -1, hlcaLeft, false, F::Client, F::Client, false, S::Empty},
    {"Betreff", 150, 70, -1, hlcaLeft, false, F::Name, F::Name, false, S::Empty},
    {"Gedruckt am", 80, 80, -1, hlcaLeft, false, F::Printed, F::Printed},
    {"Fällig am", 80, 80, -1, hlcaLeft, false, F::Due, F::Due},
    {"Bezahlt am", 80, 80, -1, hlcaLeft, false, F::Paid, F::Paid},
    {"Rabatt", 60, 40, -1, hlcaRight, true, F::Discount, F::Discount},
    {"Betrag bezahlt", 100, 60, -1, hlcaRight, true, F::Received, F::Received, true, S::Blank, S::SumOrBlank},
    {"Betrag (netto)", 100, 60, -1, hlcaRight, true, F::Total, F::Total, false, S::SumOrBlank, S::Sum},
    {"Mwst.", 100, 60, -1, hlcaRight, true, F::VAT, F::VAT, false, S::SumOrBlank, S::Sum},
    {"Gesamt", 100, 60, -1, hlcaRight, true, F::Gross, F::Gross, false, S::SumOrBlank, S::Sum},
    {"Zahlungserinnerung", 100, 20, -1, hlcaLeft, false, F::Reminder},
    {"Erstellt", 80, 40, 120, hlcaLeft, false, F::Created, F::Created},
    {"Restbetrag", 100, 60, -1, hlcaRight, true, F::Remaining, F::Remaining, true, S::Blank, S::SumOrBlank},
    {"Skonto%", 60, 40, -1, hlcaRight, false, F::Skonto, F::Skonto},
    {"Skonto(Tage)", 100, 40, -1, hlcaRight, false, F::SkontoDays, F::SkontoDays},
};
// The upload stamp and the note are offered, not shown at first.
const THLDocListColumn kTail[] = {
    {"E-Mail", 100, 50, -1, hlcaLeft, false, F::Email},
    {"DATEV-Upload", 100, 50, -1, hlcaLeft, false, F::DatevUpload, F::None, true, S::Blank, S::Blank, false},
    {"Notiz", 150, 50, -1, hlcaLeft, false, F::Comment, F::Comment, true, S::Blank, S::Blank, false},
};
const char* const kGroupCaptions[] = {"", "Kunde", "Monat geschrieben", "Monat fällig", "Monat bezahlt"};

// A date of zero means no payment. An invoice paid in part has a date as well and so counts as
// paid.
bool Paid(const THLDocListRec& r) {
    return r.date_payed != 0;
}
// The rest is compared with zero, not tested for being positive, so an overpaid invoice with a
// negative rest counts too.
bool PaidInPart(const THLDocListRec& r) {
    return Paid(r) && r.payment_remaining != Currency();
}

// The tints of paid (in part) and due invoices, the pictures of due and reminded ones, the bold amounts of an
// invoice paid in part, the grey struck-out cancelled invoice.
void PaymentMarks(const THLDocListRec& r, THLDocField field, TDateTime today, THLCellStyle& s, THLFontStyles& f) {
    const bool unpaid = !Paid(r);
    if (Paid(r)) {
        if (PaidInPart(r))
            s.Blend(HLDocListRgb(255, 68, 68), 75);
        else
            s.Blend(HLDocListRgb(238, 255, 221), 255);
    }
    // The tint asks for a print date; the picture further down does not, so an overdue invoice
    // never printed gets the picture without the tint.
    if (field == F::Due && unpaid && r.date_printed != 0 && r.date_due != 0) {
        // Both dates are cut to whole days first, so the time of day has no effect: due 45000.25
        // and today 45000.75 give 0, today 45001.0 gives -1.
        const int days = static_cast<int>(std::floor(r.date_due)) - static_cast<int>(std::floor(today));
        if (days == 0)
            s.Blend(HLDocListRgb(247, 121, 36), 145);
        else if (days < 0)
            s.Blend(HLDocListRgb(249, 157, 66), 145);
    }
    const bool due = unpaid && r.date_due != 0 && std::floor(today) >= std::floor(r.date_due);
    if (field == F::Due && due) s.ImageIndex = 195;
    if (field == F::Reminder && due && r.date_reminder != 0) s.ImageIndex = 24;
    if (PaidInPart(r) && (field == F::Received || field == F::Remaining)) f.Include(fsBold);
    // Comes last so that the grey replaces a font colour set before; tints, pictures and bold
    // stay.
    if (r.date_canceled != 0) {
        f.Include(fsStrikeOut);
        s.FontColor = HLDocListRgb(128, 128, 128);
    }
}

const THLDocListCells kCells{kColumns, kTail, false, "Gesamt:", 19, 12, kGroupCaptions, PaymentMarks};

} // namespace

THLInvoiceListBinding::THLInvoiceListBinding() : THLDocListBinding(kCells) {}

THLListSQL THLInvoiceListBinding::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql;
    sql.SQL = HLInvoiceListSQL(Filter, std::string(), NowTime(), sql.Params);
    return sql;
}

// Sorting, grouping and the master client do not count as a filter here.
bool THLInvoiceListBinding::HasFilter() const {
    return !Filter.FilterText.empty() || Filter.FilterInvoiceState != hlisAll || Filter.FilterDateFrom != 0 ||
           Filter.FilterDateTill != 0;
}

bool THLInvoiceListBinding::ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) {
    // Must run before the read, which sorts by what Filter holds.
    TakeSortColumn(list, Filter.SortColumn, Filter.SortDescending);
    return HLReadInvoiceList(connection, Filter, NowTime(), docs);
}

// A month group's dates are its first invoice's.
void THLInvoiceListBinding::PrepareGroup(THLDocListRec& row) const {
    // Needs a group with at least one child, as front() on an empty list is undefined.
    row.date = row.Children.front().date;
    // Grouped by month paid, the group's date_due holds a payment date, so readers of a group row
    // must not take it for a due date.
    row.date_due = Filter.GroupBy == hlgbivMonthPaid ? row.Children.front().date_payed : row.Children.front().date_due;
}

void THLInvoiceListBinding::RecalcSums(THLDocList& docs) const {
    HLRecalcInvoiceListSums(docs, NowTime());
}

} // namespace hl
