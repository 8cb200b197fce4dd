/*
 * Describes the quote list's columns, group captions and sum row in constant tables and ties them
 * to the quote query. The binding's Filter is what its methods share: ReadDocs first stores the
 * list's current sort column in it and then reads with it, while BuildSQL and HasFilter work from
 * the same filter.
 */
#include "screens/invoices/HLQuoteList.h"

namespace hl {

namespace {

using F = THLDocField;
using S = THLDocSumCell;
// By THLQuoteListColumn; the user fields follow.
const THLDocListColumn kColumns[] = {
    {"Angebotsdat.", 140, 90, -1, hlcaLeft, false, F::Date, F::Date},
    {"Angeb.Nr.", 100, 40, -1, hlcaLeft, false, F::Number, F::Number, false},
    {"Kunde", 150, 70, -1, hlcaLeft, false, F::Client, F::Client, false},
    {"Betreff", 150, 70, -1, hlcaLeft, false, F::Name, F::Name, false},
    {"Gedruckt am", 80, 80, -1, hlcaLeft, false, F::Printed, F::Printed},
    // the acceptance and discount columns keep the database's order, the state sorts by the acceptance date
    {"Angenommen", 80, 80, -1, hlcaLeft, false, F::Accepted},
    {"Status", 100, 80, -1, hlcaLeft, false, F::State, F::Accepted},
    {"Rabatt", 60, 40, -1, hlcaRight, true, F::Discount},
    {"Betrag (netto)", 100, 60, -1, hlcaRight, true, F::Total, F::Total, false, S::SumOrBlank, S::SumOrBlank},
    {"Mwst.", 100, 60, -1, hlcaRight, true, F::VAT, F::VAT, false, S::SumOrBlank, S::SumOrBlank},
    {"Gesamt", 100, 60, -1, hlcaRight, true, F::Gross, F::Gross, false, S::SumOrBlank, S::SumOrBlank},
    {"Erstellt", 80, 40, 120, hlcaLeft, false, F::Created, F::Created},
};
const char* const kGroupCaptions[] = {"", "Kunde", "Monat geschrieben", "Status"};
const THLDocListCells kCells{kColumns, {}, true, "Summe:", 190, 190, kGroupCaptions};

} // namespace

THLQuoteListBinding::THLQuoteListBinding() : THLDocListBinding(kCells) {}

THLListSQL THLQuoteListBinding::BuildSQL(const TqdHLListCore&) {
    // HLQuoteListSQL fills the parameters together with the text, so both have to be passed on as
    // a pair.
    THLListSQL sql;
    sql.SQL = HLQuoteListSQL(Filter, std::string(), sql.Params);
    return sql;
}

bool THLQuoteListBinding::HasFilter() const {
    // Only text, state and date range count as a filter; a list narrowed to a master client or
    // grouped still reports none.
    return !Filter.FilterText.empty() || Filter.FilterQuoteState != hlqfsAll || Filter.FilterDateFrom != 0 ||
           Filter.FilterDateTill != 0;
}

bool THLQuoteListBinding::ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) {
    TakeSortColumn(list, Filter.SortColumn, Filter.SortDescending);
    return HLReadQuoteList(connection, Filter, docs);
}

void THLQuoteListBinding::PrepareGroup(THLDocListRec& row) const {
    // Needs a group with at least one child; the group takes the date of its first row.
    row.date = row.Children.front().date;
}

void THLQuoteListBinding::RecalcSums(THLDocList& docs) const {
    HLRecalcQuoteListSums(docs);
}

} // namespace hl
