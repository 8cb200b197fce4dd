// The lists of invoices and quotes: queries, groups and sums.
#include "model/invoices/HLInvoiceLists.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <cstdio>

namespace hl {

namespace {

// Identifiers that stand for "no project" in a stored row. CommonRow turns both into an empty
// project_nr, so later code has a single case to test.
const std::string kNone = "{11111111-1111-1111-1111-111111111111}";
const std::string kZero(HLAllZeroGuid);

// Appends to a condition that must already have text, because each piece starts with "and". The
// parentheses matter: several callers pass an "or" expression, and without them it would bind
// looser than the surrounding "and" and bypass the join and storniert conditions.
void Where(std::string& where, const std::string& condition) {
    where += " and (" + condition + ")";
}

// The master, search and date conditions both lists share.
struct TListSQL {
    const char* Alias;  // "iv" or "q"
    const char* Number; // invoicenumber or quotenumber
    const char* Name;   // invoicename or quotename
};

// The parent project wins over the project, and the free text wins over the number filter, so at
// most one condition of each pair is added. Aliases and column names come from the fixed TListSQL
// entries; the filter values travel as named parameters.
void MasterAndSearch(std::string& where, THLDBParams& p, const TListSQL& t, const std::string& client,
                     const std::string& project, const std::string& parentProject, const std::string& text,
                     const std::string& number) {
    const std::string a = t.Alias;
    if (!client.empty()) {
        Where(where, a + ".client_nr = :m_client");
        p.Add("m_client", Variant(client));
    }
    if (!parentProject.empty()) {
        // Matches documents of the parent project itself as well as those of its direct
        // subprojects; deeper levels are not followed. The name :m_parent occurs twice in the text
        // but is bound once.
        Where(where, "(" + a + ".project_nr = :m_parent) or (" + a +
                         ".project_nr in (select project_nr from projects where parent_project_nr = :m_parent and"
                         " storniert is null))");
        p.Add("m_parent", Variant(parentProject));
    } else if (!project.empty()) {
        Where(where, a + ".project_nr = :m_project");
        p.Add("m_project", Variant(project));
    }
    if (!text.empty()) {
        // The name need only contain the text, while the number must equal it as a whole, both
        // without regard to case. Searching for "12" finds the name "Umbau 12b" but not the number
        // "2012".
        Where(where, "upper(" + a + "." + t.Name + ") like upper(:f_like) or upper(" + a + "." + t.Number +
                         ") = upper(:f_text)");
        p.Add("f_like", Variant("%" + text + "%"));
        p.Add("f_text", Variant(text));
    } else if (!number.empty()) {
        Where(where, "upper(" + a + "." + t.Number + ") like upper(:f_number)");
        p.Add("f_number", Variant("%" + number + "%"));
    }
}

// Both bounds are whole days and the last day is included: a till of 31 March becomes "before 1
// April 00:00", so a document stamped 31 March 18:30 is still found. A bound of 0 adds no
// condition and no parameter.
void DateRange(std::string& where, THLDBParams& p, const std::string& column, TDateTime from, TDateTime till,
               bool tillNeedsValue) {
    if (from > 0) {
        Where(where, column + " >= :d_from");
        p.SetDateTime("d_from", DateOf(from));
    }
    if (till > 0) {
        Where(where, column + " < :d_till" + (tillNeedsValue ? " and " + column + " is not null" : std::string()));
        p.SetDateTime("d_till", DateOf(till) + 1);
    }
}

// The field number becomes part of a column name and cannot be bound as a parameter, so a number
// outside 1 to 10 ends the method before any text is added.
void UserFieldSearch(std::string& where, THLDBParams& p, const std::string& alias, int field, const std::string& text) {
    if (field < 1 || field > 10) return;
    Where(where, "upper(" + alias + ".userdefined" + std::to_string(field) + ") like upper(:f_user)");
    p.Add("f_user", Variant("%" + text + "%"));
}

// The group column comes first because Place creates groups in the order in which their rows
// arrive, so this clause also decides the order of the groups. Grouping by c.clientname and
// sorting by iv.total descending gives "c.clientname, iv.total desc": groups ascend and only their
// rows descend. If both are the same column, the chosen direction applies to the groups
// themselves.
std::string OrderBy(const std::string& group, const std::string& sort, bool descending) {
    const std::string sorted = sort + (descending ? " desc" : " asc");
    if (group.empty() || group == sort) return " order by " + sorted;
    if (group.find(sort) != std::string::npos) return " order by " + group;
    return " order by " + group + ", " + sorted;
}

std::string Field(THLADQuery& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f ? f->AsString() : std::string();
}
// A missing column and a null both read as 0, which the rest of the code takes as "not set", for
// example in the tests of date_payed and date_canceled. Number and Money treat both cases the same
// way.
TDateTime DateField(THLADQuery& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}
double Number(THLADQuery& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
Currency Money(THLADQuery& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Fills the part of a row that both queries deliver under the same column names. The readers add
// the identifier, number, name and dates of their own document kind afterwards.
THLDocListRec CommonRow(THLADQuery& q) {
    THLDocListRec r;
    r.client_nr = Field(q, "client_nr");
    r.clientname = Field(q, "clientname");
    r.client_color = static_cast<int>(Number(q, "client_color"));
    r.project_nr = Field(q, "project_nr");
    if (r.project_nr == kNone || r.project_nr == kZero) r.project_nr.clear();
    r.discountpercentage = Number(q, "discountpercentage");
    r.total = Money(q, "total");
    r.vat = Money(q, "vat");
    // The discount is an amount derived from the stored percentage: a total of 200 at 10 percent
    // gives 20. The total itself stays undiscounted.
    r.discount = r.total * (r.discountpercentage / 100.0);
    r.date_printed = DateField(q, "date_printed");
    r.date_reminder = DateField(q, "date_reminder");
    r.date_created = DateField(q, "date_created");
    r.currency_lcid = static_cast<int>(Number(q, "currency_lcid"));
    // A document stored before it kept its currency is in its client's.
    if (r.currency_lcid <= 0) r.currency_lcid = static_cast<int>(Number(q, "client_currency_lcid"));
    // Columns count from 1 and the array from 0: userdefined1 goes to userdef[0], userdefined10 to
    // userdef[9].
    for (int i = 0; i < 10; ++i) r.userdef[i] = Field(q, ("userdefined" + std::to_string(i + 1)).c_str());
    return r;
}

// Year and month together, so that the same month of two years gives two groups. The day drops
// out, which brings all rows of a month under one key.
std::string MonthKey(TDateTime d) {
    return FormatDateTime("yyyymm", d);
}

// Empty and blank values share one key, which is also the visible caption. Other values keep their
// spaces and their case and therefore form groups of their own.
std::string UserKey(const std::string& value) {
    return Trim(value).empty() ? "< ohne Inhalt >" : value;
}

// Appends the row under the group row of its key, made when the list has none yet: the database kinds order
// empty values differently, so that rows of one key (an empty and a blank field) need not arrive together.
void Place(THLDocList& list, THLDocListRec row, const std::string& key, THLDocListRec group) {
    // The row keeps its key as well as its group. The passed group is used just when no group with
    // this key exists yet; otherwise it is dropped and the first one stays as it was made.
    row.groupby = key;
    for (THLDocListRec& g : list.Rows)
        if (g.Nodetype != ntdlDocument && g.groupby == key) {
            g.Children.push_back(std::move(row));
            return;
        }
    group.groupby = key;
    group.Children.push_back(std::move(row));
    list.Rows.push_back(std::move(group));
}

THLDocListRec Group(THLDocListNodeType kind, const std::string& text) {
    THLDocListRec g;
    g.Nodetype = kind;
    g.groupbytext = text;
    return g;
}

// Must run after the last Place: the footer is not a document and its groupby is empty, so a later
// row with an empty key would be put under it. An empty list gets no footer.
void AddFooter(THLDocList& list) {
    if (list.Rows.empty()) return;
    THLDocListRec f;
    f.Nodetype = ntdlFooter;
    f.nodetext = "Summe:";
    list.Rows.push_back(std::move(f));
}

// Sets the fields that RecalcSums accumulates back to their start, so the sums can be computed
// again on the same list without doubling. The currency returns to 0 with the flag set, the state
// from which HLCheckSameCurrency starts for a group.
void ResetSums(THLDocListRec& r) {
    r.total = r.vat = r.discount = r.payment_received = r.payment_remaining = Currency();
    r.totalcount = r.duecount = 0;
    r.issamecurrency = true;
    r.currency_lcid = 0;
}

// Adds amounts that are already computed per document. The remaining payments come in as rounded
// for each row, so a group's sum agrees with the rows below it.
void AddSums(THLDocListRec& to, const THLDocListRec& from) {
    to.total += from.total;
    to.vat += from.vat;
    to.discount += from.discount;
    to.payment_received += from.payment_received;
    to.payment_remaining += from.payment_remaining;
}

// Computes all sums afresh from the document rows. The predicate counts decides whether a document
// takes part at all; due decides whether a participating one also raises its group's duecount. The
// counters are kept per group, so those of the footer stay 0.
template <class FCounts, class FDue> void RecalcSums(THLDocList& list, FCounts counts, FDue due) {
    // A list left without documents also loses its groups and its footer, so no sums over nothing
    // remain. This covers a caller that removed the last document before recomputing.
    if (list.Count() == 0) {
        list.Rows.clear();
        return;
    }
    // The pointer goes into Rows itself and holds because no row is added or removed until the
    // method ends.
    THLDocListRec* footer = nullptr;
    for (THLDocListRec& r : list.Rows)
        if (r.Nodetype == ntdlFooter && !footer) footer = &r;
    if (footer) ResetSums(*footer);
    int first = 0;
    bool same = true;
    // Each document is checked against two currencies: that of its group and, through first and
    // same, that of the whole list. With 100 and 50 in one currency followed by 70 in another, all
    // in one group, the group reaches 220 with its flag cleared, while the footer stays at 150
    // with its flag cleared. Whoever shows a sum has to look at issamecurrency first.
    auto document = [&](const THLDocListRec& d, THLDocListRec* parent) {
        if (!counts(d)) return;
        HLCheckSameCurrency(d.currency_lcid, first, same);
        if (parent) {
            HLCheckSameCurrency(d.currency_lcid, parent->currency_lcid, parent->issamecurrency);
            AddSums(*parent, d);
            parent->totalcount += 1;
            if (due(d)) parent->duecount += 1;
        }
        if (footer) {
            footer->issamecurrency = same;
            if (same) {
                AddSums(*footer, d);
                footer->currency_lcid = first;
            }
        }
    };
    for (THLDocListRec& r : list.Rows) {
        if (r.Nodetype == ntdlDocument) {
            document(r, nullptr);
            continue;
        }
        if (r.Nodetype == ntdlFooter) continue;
        ResetSums(r);
        for (const THLDocListRec& d : r.Children) document(d, &r);
    }
}

} // namespace

// Counts documents at the top level and inside groups. Groups and the footer do not count, nor
// does a document without an identifier.
int THLDocList::Count() const {
    int n = 0;
    for (const THLDocListRec& r : Rows) {
        n += r.Nodetype == ntdlDocument && !r.nr.empty();
        for (const THLDocListRec& c : r.Children) n += c.Nodetype == ntdlDocument && !c.nr.empty();
    }
    return n;
}

const THLDocListRec* THLDocList::Footer() const {
    for (const THLDocListRec& r : Rows)
        if (r.Nodetype == ntdlFooter) return &r;
    return nullptr;
}

// Looks through the ungrouped documents and the children of groups. The pointer refers to a row
// inside the list and becomes invalid when Rows is changed or read again.
const THLDocListRec* THLDocList::FindByNr(const std::string& nr) const {
    for (const THLDocListRec& r : Rows) {
        if (r.Nodetype == ntdlDocument && r.nr == nr) return &r;
        for (const THLDocListRec& c : r.Children)
            if (c.nr == nr) return &c;
    }
    return nullptr;
}

std::string HLInvoiceListSQL(const THLInvoiceListFilter& f, const std::string& guidNr, TDateTime today,
                             THLDBParams& p) {
    // The joins are inner ones: an invoice appears when its client and its contact both exist. The
    // storniert mark is separate from date_canceled, which is handled by the state filter below.
    std::string where = "iv.storniert is null and iv.client_nr = c.client_nr and iv.contact_nr = ct.contact_nr";
    // With the user-field status the search text looks in that field only.
    const bool userSearch = f.FilterInvoiceState == hlisUserdef && f.FilterUserField > 0;
    MasterAndSearch(where, p, {"iv", "invoicenumber", "invoicename"}, f.MasterClient_Nr, f.MasterProject_Nr,
                    f.MasterParentProject_Nr, userSearch ? std::string() : f.FilterText, f.FilterInvoicenumber);
    // Indexed by the value of FilterDatefield, so the entries must keep the order of
    // TqdHLTreeInvoiceFilterDatefield, and a new value there needs an entry here.
    static const char* const kDateColumns[] = {"iv.invoicedate", "iv.invoicedate", "iv.date_printed", "iv.date_due",
                                               "iv.date_payed"};
    DateRange(where, p, kDateColumns[f.FilterDatefield], f.FilterDateFrom, f.FilterDateTill,
              f.FilterDatefield != hlfdfCreated);
    // The parameter is bound for the two states whose conditions name :f_today. It is cut to the
    // day, so an invoice due today already counts as due, as it does in HLRecalcInvoiceListSums.
    const bool needsToday = f.FilterInvoiceState == hlisDue || f.FilterInvoiceState == hlisWithoutInvoiceReminder;
    if (needsToday) p.SetDateTime("f_today", DateOf(today));
    switch (f.FilterInvoiceState) {
    case hlisUnpayed:
        Where(where, "iv.date_payed is null");
        break;
    case hlisDue:
        Where(where, "iv.date_payed is null and iv.date_due <= :f_today");
        break;
    case hlisPayed:
        Where(where, "iv.date_payed is not null");
        break;
    case hlisUnprinted:
        Where(where, "iv.date_printed is null");
        break;
    case hlisPrinted:
        Where(where, "iv.date_printed is not null");
        break;
    case hlisCanceled:
        Where(where, "iv.date_canceled is not null");
        break;
    case hlisInvoiceReminder:
        Where(where, "iv.date_payed is null and iv.invoice_nr in (select invoice_nr from invoicereminders where"
                     " storniert is null)");
        break;
    case hlisWithoutInvoiceReminder:
        Where(where, "iv.date_payed is null and iv.date_printed is not null and iv.date_due <= :f_today and"
                     " iv.invoice_nr not in (select invoice_nr from invoicereminders where storniert is null)");
        break;
    case hlisUserdef:
        UserFieldSearch(where, p, "iv", f.FilterUserField, f.FilterText);
        break;
    default:
        break;
    }
    // Cancelled invoices are hidden in every other state, hlisAll included. In the list of
    // cancelled invoices the sums stay zero, because HLRecalcInvoiceListSums leaves such documents
    // out.
    if (f.FilterInvoiceState != hlisCanceled) Where(where, "iv.date_canceled is null");
    // The single invoice is an additional condition and does not replace the filters: the query
    // returns nothing when that invoice does not match them. A caller can thus learn whether a
    // document still belongs in the list.
    if (!guidNr.empty()) {
        Where(where, "iv.invoice_nr = :one");
        p.Add("one", Variant(guidNr));
    }
    std::string group;
    switch (f.GroupBy) {
    case hlgbivNone:
        break;
    case hlgbivClient:
        group = "c.clientname";
        break;
    case hlgbivMonthInvoice:
        group = "iv.invoicedate";
        break;
    case hlgbivMonthDue:
        group = "iv.date_due";
        break;
    case hlgbivMonthPaid:
        group = "iv.date_payed";
        break;
    default:
        // Group values 5 to 14 become userdefined1 to userdefined10, for example 7 becomes
        // userdefined3; larger values are capped at 14. HLReadInvoiceList repeats this calculation
        // for the group key, and the two must stay in step.
        group = "iv.userdefined" + std::to_string(std::min(f.GroupBy, 14) - 4);
        break;
    }
    // The position in this table is the number of the list's column, so entries may not be moved
    // or left out. Columns 17 to 26 lead to the user fields (20 to userdefined4), and a number
    // covered by neither range sorts by the invoice date.
    static const char* const kSort[] = {
        "iv.invoicedate",   "iv.invoicenumber", "c.clientname",
        "iv.invoicename",   "iv.date_printed",  "iv.date_due",
        "iv.date_payed",    "iv.invoicedate",   "iv.payment_received",
        "iv.total",         "iv.vat",           "iv.total,iv.vat",
        "iv.date_reminder", "iv.date_created",  "(iv.total + iv.vat - iv.payment_received)"};
    std::string sort = "iv.invoicedate";
    if (f.SortColumn >= 0 && f.SortColumn <= 14) sort = kSort[f.SortColumn];
    if (f.SortColumn >= 17 && f.SortColumn <= 26) sort = "iv.userdefined" + std::to_string(f.SortColumn - 16);
    // The client's and contact's columns get names of their own so that they do not collide with
    // those of iv.*. CommonRow needs this to tell the invoice's currency_lcid from the client's,
    // its fallback.
    return "select iv.*, c.clientname, c.color as client_color, c.currency_lcid as client_currency_lcid, ct.email1 as"
           " contact_email1, ct.email2 as contact_email2 from invoices iv, clients c, contacts ct where " +
           where + OrderBy(group, sort, f.SortDescending);
}

std::string HLQuoteListSQL(const THLQuoteListFilter& f, const std::string& guidNr, THLDBParams& p) {
    std::string where = "q.storniert is null and q.client_nr = c.client_nr";
    const bool userSearch = f.FilterQuoteState == hlqfsUserdef && f.FilterUserField > 0;
    MasterAndSearch(where, p, {"q", "quotenumber", "quotename"}, f.MasterClient_Nr, f.MasterProject_Nr,
                    f.MasterParentProject_Nr, userSearch ? std::string() : f.FilterText, f.FilterQuotenumber);
    // Same order as TqdHLTreeQuoteFilterDatefield, whose scoped values have to be cast before they
    // can serve as an index.
    static const char* const kDateColumns[] = {"q.date_created", "q.quotedate", "q.date_printed", "q.date_accepted"};
    const auto field = static_cast<int>(f.FilterDatefield);
    DateRange(where, p, kDateColumns[field], f.FilterDateFrom, f.FilterDateTill, field != 0);
    // Binds the stored state number, which differs from the value of the filter enumeration:
    // hlqfsSent is 6 there but 0 in the column. It runs at most once per query, since :f_state is
    // a single parameter.
    auto state = [&](int s) {
        Where(where, "q.state = :f_state");
        p.Add("f_state", Variant(s));
    };
    switch (f.FilterQuoteState) {
    case hlqfsAccepted:
        state(1);
        break;
    case hlqfsDeclined:
        state(2);
        break;
    case hlqfsFinished:
        state(3);
        break;
    case hlqfsSent:
        state(0);
        break;
    case hlqfsProcessing:
        state(4);
        break;
    case hlqfsUnprinted:
        Where(where, "q.date_printed is null");
        break;
    case hlqfsPrinted:
        Where(where, "q.date_printed is not null");
        break;
    case hlqfsUserdef:
        UserFieldSearch(where, p, "q", f.FilterUserField, f.FilterText);
        break;
    default:
        break;
    }
    if (!guidNr.empty()) {
        Where(where, "q.quote_nr = :one");
        p.Add("one", Variant(guidNr));
    }
    std::string group;
    switch (f.GroupBy) {
    case hlgbqNone:
        break;
    case hlgbqClient:
        group = "c.clientname";
        break;
    case hlgbqMonthQuote:
        group = "q.quotedate";
        break;
    case hlgbqState:
        group = "q.state";
        break;
    default:
        // Quotes have one fixed group fewer than invoices, so their user fields start at 4: value
        // 4 becomes userdefined1 and 13 becomes userdefined10. HLReadQuoteList uses the same
        // offset.
        group = "q.userdefined" + std::to_string(std::min(f.GroupBy, 13) - 3);
        break;
    }
    std::string sort = "q.quotedate";
    switch (f.SortColumn) {
    case 1:
        sort = "q.quotenumber";
        break;
    case 2:
        sort = "c.clientname";
        break;
    case 3:
        sort = "q.quotename";
        break;
    case 4:
        sort = "q.date_printed";
        break;
    case 6:
        sort = "q.date_accepted,q.date_declined";
        break;
    case 8:
        sort = "q.total";
        break;
    case 9:
        sort = "q.vat";
        break;
    case 10:
        sort = "q.total,q.vat";
        break;
    case 11:
        sort = "q.date_created";
        break;
    default:
        // The user fields are columns 12 to 21 here, not 17 to 26 as in the invoice list. Numbers
        // without a case of their own, such as 0, 5 and 7, keep the quote date.
        if (f.SortColumn >= 12 && f.SortColumn <= 21) sort = "q.userdefined" + std::to_string(f.SortColumn - 11);
        break;
    }
    return "select q.*, c.clientname, c.color as client_color, c.currency_lcid as client_currency_lcid from quotes q,"
           " clients c where " +
           where + OrderBy(group, sort, f.SortDescending);
}

bool HLReadInvoiceList(THLADConnection& c, const THLInvoiceListFilter& f, TDateTime now, THLDocList& list) {
    // Emptied before the check, so a refused read does not leave the rows of the previous client
    // standing.
    list.Rows.clear();
    if (!IsValidGUID(f.MasterClient_Nr) && !f.DisplayDataWithoutMaster) return false;
    THLADQuery q(&c);
    q.SQL = HLInvoiceListSQL(f, "", now, q.Params);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        THLDocListRec r = CommonRow(q);
        r.nr = Field(q, "invoice_nr");
        r.number = Field(q, "invoicenumber");
        r.name = Field(q, "invoicename");
        r.nodecomment = Field(q, "comment");
        r.date = DateField(q, "invoicedate");
        r.date_payed = DateField(q, "date_payed");
        r.date_canceled = DateField(q, "date_canceled");
        r.date_due = DateField(q, "date_due");
        r.date_datev_upload = DateField(q, "date_datev_upload");
        r.skontopercentage = Number(q, "skontopercentage");
        r.skontodays = static_cast<int>(Number(q, "skontodays"));
        // Taken from the total after the discount and rounded to cents: a total of 200 less a
        // discount of 20, at 2 percent, gives 3.60.
        r.skonto = RoundCurrency(2, (r.total - r.discount) * (r.skontopercentage / 100.0));
        r.payment_received = Money(q, "payment_received");
        r.grandtotal = RoundCurrency(2, r.total + r.vat);
        r.invoiceoutputtype = static_cast<int>(Number(q, "invoiceoutputtype"));
        // What is left of what the invoice asks: on a franc QR bill a rest to pay in what francs can be paid in.
        r.payment_remaining = r.grandtotal - r.payment_received;
        // An overpaid or settled invoice keeps its exact difference; just an open rest is rounded.
        // For such a bill 12.33 becomes 12.35.
        if (r.payment_remaining > Currency() &&
            HLRoundsPayableToFiveCents(HLGetCurrencyText(r.currency_lcid), r.invoiceoutputtype))
            r.payment_remaining = HLRoundCurrencySwiss(r.payment_remaining);
        const std::string email2 = Field(q, "contact_email2");
        r.contactemail = Field(q, "contact_email1") + (email2.empty() ? "" : ", " + email2);
        std::string key;
        THLDocListRec group;
        switch (f.GroupBy) {
        case hlgbivNone:
            break;
        case hlgbivClient:
            key = r.clientname;
            group = Group(ntdlClient, r.clientname);
            group.clientname = r.clientname;
            group.client_nr = r.client_nr;
            group.client_color = r.client_color;
            break;
        case hlgbivMonthInvoice:
            key = MonthKey(r.date);
            group = Group(ntdlMastergroup, FormatDateTime("mmmm yyyy", r.date));
            break;
        case hlgbivMonthDue:
            key = MonthKey(r.date_due);
            group = Group(ntdlMastergroup, "Fällig " + FormatDateTime("mmmm yyyy", r.date_due));
            break;
        case hlgbivMonthPaid:
            // Unpaid invoices all carry the date 0 and so share one key, which gathers them in a
            // single group. The caption tests for that 0, as a month formatted from it would mean
            // nothing.
            key = MonthKey(r.date_payed);
            group = Group(ntdlMastergroup, r.date_payed == 0 ? std::string("< Noch nicht bezahlt >")
                                                             : "Bezahlt " + FormatDateTime("mmmm yyyy", r.date_payed));
            break;
        default: {
            const int field = std::min(f.GroupBy, 14) - 4;
            key = UserKey(r.userdef[field - 1]);
            group = Group(ntdlMastergroup, f.UserFieldNames[field - 1] + ": " + key);
            break;
        }
        }
        if (f.GroupBy == hlgbivNone) {
            list.Rows.push_back(std::move(r));
        } else {
            Place(list, std::move(r), key, std::move(group));
        }
    }
    // The footer has to be in the list before the sums are computed, because RecalcSums looks for
    // it among the rows and does not create one.
    AddFooter(list);
    HLRecalcInvoiceListSums(list, now);
    return true;
}

bool HLReadQuoteList(THLADConnection& c, const THLQuoteListFilter& f, THLDocList& list) {
    list.Rows.clear();
    if (!IsValidGUID(f.MasterClient_Nr) && !f.DisplayDataWithoutMaster) return false;
    THLADQuery q(&c);
    q.SQL = HLQuoteListSQL(f, "", q.Params);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        THLDocListRec r = CommonRow(q);
        r.nr = Field(q, "quote_nr");
        r.number = Field(q, "quotenumber");
        r.name = Field(q, "quotename");
        r.nodecomment = Field(q, "quotecomment");
        r.date = DateField(q, "quotedate");
        r.date_accepted = DateField(q, "date_accepted");
        r.date_declined = DateField(q, "date_declined");
        r.state = static_cast<int>(Number(q, "state"));
        r.isreadonly = Number(q, "isreadonly") != 0;
        std::string key;
        THLDocListRec group;
        switch (f.GroupBy) {
        case hlgbqNone:
            break;
        case hlgbqClient:
            key = r.clientname;
            group = Group(ntdlClient, r.clientname);
            group.client_nr = r.client_nr;
            group.clientname = r.clientname;
            group.client_color = r.client_color;
            break;
        case hlgbqMonthQuote:
            key = MonthKey(r.date);
            group = Group(ntdlMastergroup, FormatDateTime("mmmm yyyy", r.date));
            break;
        case hlgbqState:
            // The key is the stored number and not its text, so two states with the same text
            // would still form separate groups. The group also keeps the number in its own state
            // field.
            key = std::to_string(r.state);
            group = Group(ntdlMastergroup, HLGetQuoteStateText(r.state));
            group.state = r.state;
            break;
        default: {
            const int field = std::min(f.GroupBy, 13) - 3;
            key = UserKey(r.userdef[field - 1]);
            group = Group(ntdlMastergroup, f.UserFieldNames[field - 1] + ": " + key);
            break;
        }
        }
        if (f.GroupBy == hlgbqNone) {
            list.Rows.push_back(std::move(r));
        } else {
            Place(list, std::move(r), key, std::move(group));
        }
    }
    AddFooter(list);
    HLRecalcQuoteListSums(list);
    return true;
}

// An invoice is due once its due date is reached, as long as it has one and no payment date. This
// needs no query, so a changed list can be recomputed with a newer time.
void HLRecalcInvoiceListSums(THLDocList& list, TDateTime now) {
    RecalcSums(
        list, [](const THLDocListRec& d) { return d.date_canceled == 0; },
        [now](const THLDocListRec& d) { return d.date_due != 0 && d.date_payed == 0 && now >= d.date_due; });
}

// Every quote counts. The duecount of a group holds its quotes in state 0, the state that the
// filter hlqfsSent selects.
void HLRecalcQuoteListSums(THLDocList& list) {
    RecalcSums(
        list, [](const THLDocListRec&) { return true; }, [](const THLDocListRec& d) { return d.state == 0; });
}

std::string HLFormatListPercent(double percent) {
    if (percent == 0) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", percent);
    // The text still has its decimal point while zeros are cut, and that point stops the loop:
    // "100.00" shrinks to "100." and then to "100", not to "1". The local separator is put in
    // afterwards, since the trimming looks for a point. A tiny value such as 0.001 ends as "0%",
    // whereas an exact 0 has already returned empty text.
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    for (char& ch : text)
        if (ch == '.') ch = FormatSettings().DecimalSeparator;
    return text + "%";
}

} // namespace hl
