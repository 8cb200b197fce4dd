// Reading and saving the lines of invoices and quotes.
#include "model/invoices/HLInvoiceItemsDB.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"

#include <map>
#include <utility>
#include <vector>

namespace hl {

namespace {

// Turns the lines of an invoice or quote into list rows and writes the changed list back in one
// transaction. HLReadItems builds one query from the options and maps each result row through
// RowFromQuery. HLPostItems writes each row through WriteRow and, for invoices, binds time entries
// to new billing lines through BindTimes, using the condition from HLBillingTimesCondition.
// Deleting marks a row by setting storniert instead of removing it, and ReleaseTimes frees its
// entries. The flag daterange_saved links reading and saving: read rows carry it as true, so only
// lines without it bind entries.
const std::string kAllOnes = "{11111111-1111-1111-1111-111111111111}";
const std::string kAllZeros(HLAllZeroGuid);

// The names by which the shared SQL differs between invoices and quotes. They are concatenated
// into statements as they stand, so they must stay fixed identifiers and never take input.
struct TItemTable {
    const char* Table;
    const char* Key;
    const char* Master;
};
const TItemTable kInvoiceItems{"invoiceitems", "invoiceitem_nr", "invoice_nr"};
const TItemTable kQuoteItems{"quoteitems", "quoteitem_nr", "quote_nr"};

const TItemTable& TableOf(bool quote) {
    return quote ? kQuoteItems : kInvoiceItems;
}

// Returns the result of ExecSQL, which BindTimes and HLDeleteItemInDB read as the number of rows
// hit. It opens no transaction, so the caller decides what belongs together.
std::int64_t Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    THLADQuery q(&c);
    q.SQL = sql;
    q.Params = params;
    return q.ExecSQL();
}

Variant TextOrNull(const std::string& text) {
    return text.empty() ? Variant::Null() : Variant(text);
}
// Stores a placeholder identifier instead of NULL. HLReadItems joins units and categories with
// plain equality, and a NULL there would drop the line from the list.
Variant IdOr(const std::string& id, const std::string& empty) {
    return Variant(id.empty() ? empty : id);
}
// A date of 0 means "none" in the rows and is stored as NULL; RowFromQuery turns NULL back into 0.
void AddDate(THLDBParams& p, const std::string& name, TDateTime value) {
    if (value == 0)
        p.Add(name, Variant::Null());
    else
        p.SetDateTime(name, value);
}
Currency Cents(Currency c) {
    return RoundCurrency(2, c);
}

// Used for lastchange only. The storniert and date_created values come from Now() and Date() in
// local time, so the two kinds must not be compared directly.
TDateTime UtcNow() {
    return LocalToUTC(Now());
}

// Releases the time entries of a removed line: unbound, and billed ones back to "to be billed".
void ReleaseTimes(THLADConnection& c, const std::string& itemNr) {
    THLDBParams p;
    p.Add("nr", Variant(itemNr));
    p.SetDateTime("utc", UtcNow());
    p.Add("billed", Variant(static_cast<int>(hltssIsAccounted)));
    p.Add("open", Variant(static_cast<int>(hltssAccountNormal)));
    // Entries in a state other than billed keep it; only the binding is removed. The state goes
    // back in the same statement as the binding, so no entry can remain billed without its line.
    Exec(c,
         "update times set invoiceitem_nr = null, state = case when state = :billed then :open else state end,"
         " lastchange = :utc where invoiceitem_nr = :nr and storniert is null",
         p);
}

// Supplies the parameters named in cond.Where. Every statement that contains this text needs them,
// which is why BindTimes fills one list and uses it for both the count and the update.
void AddCondition(THLDBParams& p, const THLTimesCondition& cond) {
    for (const auto& [name, value] : cond.Dates) p.SetDateTime(name, value);
    for (const auto& [name, value] : cond.Texts) p.Add(name, Variant(value));
}

TInvoiceItemRec RowFromQuery(THLADQuery& q, const TItemTable& t, const THLItemReadOptions& o,
                             const THLItemTotalsSettings& s, bool quote) {
    // A column that the result lacks gives an empty text, 0 or no date. This lets one reader serve
    // both tables.
    auto text = [&](const char* name) {
        THLDBField* f = q.FindField(name);
        return f ? f->AsString() : std::string();
    };
    auto num = [&](const char* name) {
        THLDBField* f = q.FindField(name);
        return f ? f->AsFloat() : 0.0;
    };
    auto money = [&](const char* name) {
        THLDBField* f = q.FindField(name);
        return f ? Cents(f->AsCurrency()) : Currency();
    };
    // Unit prices keep their four decimals: the line total was computed from them.
    auto unitPrice = [&](const char* name) {
        THLDBField* f = q.FindField(name);
        return f ? f->AsCurrency() : Currency();
    };
    auto date = [&](const char* name) {
        THLDBField* f = q.FindField(name);
        return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
    };
    TInvoiceItemRec r;
    r.Nodetype = ntiiInvoiceItem;
    // Client and project come from the read options, not from the stored line. BindTimes and
    // HLBillingTimesCondition later fall back on client_nr when the line names no project or task.
    r.client_nr = o.MasterClient_Nr;
    r.project_nr = o.MasterProject_Nr;
    r.invoice_nr = text(t.Master);
    r.invoiceitem_nr = text(t.Key);
    r.itemdate = date("itemdate");
    r.invoiceitemname = text("itemtext");
    r.nodecomment = text("comment");
    r.orderpos_intern = static_cast<int>(num("orderpos"));
    r.itemposnumber = text("itemposnumber");
    r.itemtype = static_cast<THLInvoiceItemType>(static_cast<int>(num("itemtype")));
    r.itemunit_nr = text("itemunit_nr");
    r.itemunitname = text("itemunitname");
    r.catalogitem_nr = text("catalogitem_nr");
    r.catalogitemnumber = static_cast<int>(num("catalogitemnumber"));
    r.itemcategory_nr = text("itemcategory_nr");
    r.itemcategoryname = text("itemcategoryname");
    r.itemcategorycolor = static_cast<int>(num("itemcategorycolor"));
    r.quantity = num("quantity");
    r.vatpercentage = num("vatpercentage");
    r.discountpercentage = num("discountpercentage");
    r.price = unitPrice("price");
    r.total = money("total");
    r.vat = money("vat");
    r.discountprice = unitPrice("discountprice");
    if (!quote) {
        r.projectitem_nr = text("projectitem_nr");
        // Undoes the placeholder that WriteRow stores for a line without a project item. Left in
        // place, it would look like a real project item to BindTimes, which tests only for an
        // empty text.
        if (r.projectitem_nr == kAllZeros) r.projectitem_nr.clear();
        r.daterange_from = date("daterange_from");
        r.daterange_till = date("daterange_till");
        r.daterange_minutesneeded = static_cast<int>(num("daterange_minutesneeded"));
        r.daterange_project_nr = text("daterange_project_nr");
        r.daterange_todo_nr = text("daterange_todo_nr");
        r.daterange_priceperhour = unitPrice("daterange_priceperhour");
        r.daterange_hidehours = num("daterange_hidehours") != 0;
        if (r.IsBillingPeriod()) {
            // A stored hourly price wins over the price column and leaves quantity and total as
            // they were read.
            if (r.daterange_priceperhour != Currency()) {
                r.price = r.daterange_priceperhour;
            } else {
                // A line stored without an hourly price: the price from the total and the billed hours.
                const double keep = (100.0 - r.discountpercentage) / 100.0;
                const double hours = HLRoundHalfEven(r.daterange_minutesneeded / 60.0, s.TimesDecimalDigits);
                if (r.total > r.price && r.quantity == 1 && r.projectitem_nr.empty() && keep != 0 && hours != 0)
                    r.total = r.total / keep / hours;
                r.quantity = r.daterange_minutesneeded / 60.0;
                // Works back from the discounted total to the undiscounted price per hour. With 90
                // minutes, 10 percent discount and a total of 135.00, keep is 0.9 and the quantity
                // 1.5, so the price is 135 / 0.9 / 1.5 = 100. The checks avoid a division by zero
                // for a full discount or a line without minutes; the price is then 0.
                r.price = r.quantity > 0 && keep != 0 ? r.total / keep / r.quantity : Currency();
                r.daterange_priceperhour = r.price;
            }
        }
    }
    // A stored line counts as already bound, so saving the list again does not search for further
    // time entries.
    r.daterange_saved = true;
    // A stored rate of -1 stands for "use the default"; the row carries the actual rate from here
    // on, and the next save writes that rate.
    if (r.vatpercentage == -1) r.vatpercentage = s.DefaultVat;
    // The comment exists twice, as a field of the item and as a child row for display. WriteRow
    // stores the field, so an edit made only in the child row would not reach the table.
    if (!r.nodecomment.empty()) {
        TInvoiceItemRec comment;
        comment.Nodetype = ntiiInvoiceItemComment;
        comment.nodecomment = r.nodecomment;
        r.Children.push_back(std::move(comment));
    }
    return r;
}

// The stored rows of a save: the upper-cased identifier to the identifier as stored (rows are matched without
// regard to case and then written by their stored key, so that the key's index serves).
using TStoredKeys = std::map<std::string, std::string>;

// Inserts or updates one row.
void WriteRow(THLADConnection& c, const THLUserContext& user, const THLItemList& list, const TItemTable& t,
              const std::string& masterNr, const TInvoiceItemRec& r, const TStoredKeys& existing) {
    const bool quote = list.IsQuote;
    // These columns are written for both tables. Total and VAT are rounded to cents, while the
    // unit prices go out unrounded so that the total can still be derived from them. With VAT
    // switched off for the list, the stored rate is 0 whatever the row holds.
    std::vector<std::pair<std::string, Variant>> cols = {
        {"itemposnumber", TextOrNull(r.itemposnumber)},
        {"itemtext", TextOrNull(r.invoiceitemname)},
        {"comment", TextOrNull(r.nodecomment)},
        {"orderpos", Variant(r.orderpos_intern)},
        {"itemtype", Variant(static_cast<int>(r.itemtype))},
        {"catalogitemnumber", Variant(r.catalogitemnumber)},
        {"price", Variant(r.price)},
        {"total", Variant(Cents(r.total))},
        {"vat", Variant(Cents(r.vat))},
        {"quantity", Variant(r.quantity)},
        {"vatpercentage", Variant(list.ShowVAT ? r.vatpercentage : 0.0)},
        {"discountpercentage", Variant(r.discountpercentage)},
        {"discountprice", Variant(r.discountprice)},
        {"itemunit_nr", IdOr(r.itemunit_nr, kAllOnes)},
        {"catalogitem_nr", IdOr(r.catalogitem_nr, kAllOnes)},
        {"itemcategory_nr", IdOr(r.itemcategory_nr, kAllOnes)},
    };
    // Only invoice lines carry billing-period columns. The row's user and its only-open flag are
    // not among them; they take effect only when BindTimes selects the entries.
    if (!quote) {
        cols.push_back({"projectitem_nr", IdOr(r.projectitem_nr, kAllZeros)});
        cols.push_back({"daterange_hidehours", Variant(r.daterange_hidehours ? 1 : 0)});
        cols.push_back({"daterange_project_nr", TextOrNull(r.daterange_project_nr)});
        cols.push_back({"daterange_todo_nr", TextOrNull(r.daterange_todo_nr)});
        cols.push_back({"daterange_minutesneeded", Variant(r.daterange_minutesneeded)});
        cols.push_back({"daterange_priceperhour", Variant(r.daterange_priceperhour)});
    }
    THLDBParams p;
    for (const auto& [name, value] : cols) p.Add(name, value);
    AddDate(p, "itemdate", r.itemdate);
    p.SetDateTime("lastchange", UtcNow());
    // This list drives both statements below. A name added here needs a parameter of the same name
    // in p, and a parameter added to p needs its name here to be written.
    std::vector<std::string> names;
    for (const auto& col : cols) names.push_back(col.first);
    names.push_back("itemdate");
    names.push_back("lastchange");
    if (!quote) {
        AddDate(p, "daterange_from", r.daterange_from);
        AddDate(p, "daterange_till", r.daterange_till);
        names.push_back("daterange_from");
        names.push_back("daterange_till");
    }
    std::string sql;
    // Whether the row is known to the table decides between update and insert, not whether it has
    // an identifier. A row that got its identifier in a save that was rolled back is therefore
    // inserted next time.
    const auto stored = existing.find(UpperCase(r.invoiceitem_nr));
    if (stored != existing.end()) {
        p.Add("key", Variant(stored->second));
        sql = std::string("update ") + t.Table + " set ";
        // Yields "update quoteitems set itemposnumber = :itemposnumber, itemtext = :itemtext" and
        // so on for a quote.
        for (size_t i = 0; i < names.size(); ++i) sql += (i ? ", " : "") + names[i] + " = :" + names[i];
        sql += std::string(" where ") + t.Key + " = :key and storniert is null";
    } else {
        // Key, master, creation date and creator are set only on insert; an update leaves them
        // untouched.
        p.Add("key", Variant(r.invoiceitem_nr));
        p.Add("master", Variant(masterNr));
        p.SetDateTime("created", Date());
        p.Add("creator", Variant(user.UserNr));
        sql = std::string("insert into ") + t.Table + " (" + t.Key + ", " + t.Master + ", date_created, creator_nr";
        std::string values = ":key, :master, :created, :creator";
        for (const std::string& n : names) {
            sql += ", " + n;
            values += ", :" + n;
        }
        sql += ") values (" + values + ")";
    }
    Exec(c, sql, p);
}

// Binds the time entries of a billing line; false when the line has neither client nor project.
bool BindTimes(THLADConnection& c, TInvoiceItemRec& r, int& answer, const THLAskMarkBilled& ask) {
    // Without client and project there is nothing to limit the search for entries by. The false
    // result makes HLPostItems undo the whole save, not just this line.
    if (r.client_nr.empty() && r.daterange_project_nr.empty()) {
        HLShowInfoMessage("Hinweis.\r\n\r\nEs konnte kein Kunden oder Projektbezug in der Zeitstempelsummierung "
                          "gefunden werden.\r\nDie Zeitstempel werden daher nicht als verrechnet markiert.",
                          "Zeitstempel als abgerechnet markieren");
        return false;
    }
    // The entries booked on a billing-period project item go with the line made from it.
    std::int64_t byProjectItem = 0;
    // Must run before the general condition is applied. Entries bound here no longer have an empty
    // invoiceitem_nr, so the count and the update below pass over them; byProjectItem remembers
    // that the line did get entries.
    if (!r.projectitem_nr.empty() && r.IsBillingPeriod()) {
        THLDBParams pi;
        pi.Add("item", Variant(r.invoiceitem_nr));
        pi.Add("pi", Variant(r.projectitem_nr));
        pi.SetDateTime("utc", UtcNow());
        byProjectItem = Exec(c,
                             "update times set invoiceitem_nr = :item, lastchange = :utc where projectitem_nr = :pi and"
                             " storniert is null and invoiceitem_nr is null",
                             pi);
    }
    // The same condition text serves the count and the update, so the number shown in the question
    // describes the entries the update aims at.
    const THLTimesCondition cond = HLBillingTimesCondition(r);
    THLDBParams p;
    AddCondition(p, cond);
    THLADQuery count(&c);
    count.SQL = "select count(*) as n from times where " + cond.Where;
    count.Params = p;
    count.Open();
    const int n = count.Fields(0).AsInteger();
    // The answer is shared by all lines of one save: -1 is not asked yet, 0 is no, 1 is yes. The
    // question comes up at the first line with matching entries and names that line's number only;
    // later lines reuse the answer.
    if (n > 0 && answer < 0) {
        bool yes = false;
        // A caller can supply its own question, for instance to save without a dialog; an empty
        // callback falls back to the built-in one.
        if (ask)
            yes = ask(n);
        else
            yes = HLShowQuestion("Sollen die " + std::to_string(n) +
                                     " im Rechnungsposten enthaltenen Zeitstempel als\r\n\r\n\"abgerechnet\" (=Grün)"
                                     "\r\n\r\nmarkiert werden?",
                                 "Zeitstempel abrechnen", "{A1212DD6-E4B5-4C4E-A6EC-392EE596624F}");
        answer = yes ? 1 : 0;
    }
    p.Add("item", Variant(r.invoiceitem_nr));
    p.SetDateTime("utc", UtcNow());
    std::string sql = "update times set invoiceitem_nr = :item, lastchange = :utc";
    // Answering no still binds the entries to the line; they merely keep their state.
    if (answer == 1) {
        sql += ", state = :billedstate";
        p.Add("billedstate", Variant(static_cast<int>(hltssIsAccounted)));
    }
    // A line whose entries were all bound elsewhere stays unbound, so that the next save tries again.
    r.daterange_saved = Exec(c, sql + " where " + cond.Where, p) > 0 || byProjectItem > 0;
    return true;
}

} // namespace

// Builds the where text and its values for the entries a line may claim: not cancelled, not bound
// to another line, and matching the user and period if given. The narrowest reference wins, task
// before project before client, and the wider ones are then ignored. The t_ prefix keeps the names
// apart from the parameters that BindTimes adds to the same list.
THLTimesCondition HLBillingTimesCondition(const TInvoiceItemRec& r) {
    THLTimesCondition c;
    c.Where = "times.storniert is null and times.invoiceitem_nr is null";
    if (!r.daterange_user_nr.empty()) {
        c.Where += " and times.user_nr = :t_user";
        c.Texts.push_back({"t_user", r.daterange_user_nr});
    }
    if (r.daterange_from != 0) {
        c.Where += " and times.fromtime >= :t_from";
        c.Dates.push_back({"t_from", DateOf(r.daterange_from)});
    }
    // The last day counts in full. A period till 31 January gives "fromtime < 1 February", so an
    // entry starting at 23:30 on the 31st is included, even if it ends after midnight. The start
    // time alone decides.
    if (r.daterange_till != 0) {
        c.Where += " and times.fromtime < :t_till";
        c.Dates.push_back({"t_till", DateOf(r.daterange_till) + 1});
    }
    // The placeholder identifier means "no task" here just as an empty text does, and the search
    // moves on to the project.
    if (!r.daterange_todo_nr.empty() && r.daterange_todo_nr != kAllOnes) {
        c.Where += " and times.todo_nr in (select todo_nr from todo where todo_nr = :t_todo and storniert is null)";
        c.Texts.push_back({"t_todo", r.daterange_todo_nr});
    } else if (!r.daterange_project_nr.empty() && r.daterange_project_nr != kAllOnes) {
        // Covers the project and its direct sub-projects; deeper levels are not followed.
        c.Where += " and times.project_nr in (select project_nr from projects where (parent_project_nr = :t_project"
                   " or project_nr = :t_project) and storniert is null)";
        c.Texts.push_back({"t_project", r.daterange_project_nr});
    } else if (!r.client_nr.empty()) {
        c.Where += " and times.project_nr in (select project_nr from projects where client_nr = :t_client and"
                   " storniert is null)";
        c.Texts.push_back({"t_client", r.client_nr});
    }
    // Without the only-open flag, everything except entries marked as not to be billed qualifies,
    // including entries already in the billed state that are bound to no line.
    c.Where += r.daterange_onlyopen ? " and times.state = " + std::to_string(static_cast<int>(hltssAccountNormal))
                                    : " and times.state <> " + std::to_string(static_cast<int>(hltssDontAccount));
    return c;
}

// Returns the sort terms without the words "order by". Grouping terms come first so that rows of
// one group are adjacent, and the chosen column sorts within the group. The text consists of fixed
// names only; the options merely select among them.
std::string HLItemsSortOrder(bool quote, const THLItemReadOptions& o) {
    const std::string a = "ii."; // the alias of both tables in the query
    const std::string dir = o.SortDescending ? " desc" : " asc";
    std::string group;
    if (o.GroupBy == 1) group = a + (quote ? "quote_nr" : "invoice_nr");
    if (o.GroupBy == 3) group = "{fn YEAR(" + a + "itemdate)}, {fn MONTH(" + a + "itemdate)}";
    // The quote list has no date column: its columns are those of the invoice list from the second on.
    const int column = quote && o.SortColumn >= 1 ? o.SortColumn + 1 : o.SortColumn;
    // The category takes the chosen direction only when it is itself the sort column; otherwise
    // the groups ascend while the rows inside them follow the direction.
    if (o.GroupByCategory)
        group += (group.empty() ? "" : ", ") + std::string("ic.itemcategoryname") + (column == 4 ? dir : "");
    std::string sort;
    switch (column) {
    case 1:
        sort = a + "itemdate";
        break;
    case 3:
        sort = a + "itemtext";
        break;
    case 4:
        sort = "ic.itemcategoryname";
        break;
    case 6:
        sort = a + "quantity";
        break;
    case 7:
        sort = a + "price";
        break;
    case 8:
        sort = a + "discountprice";
        break;
    case 9:
        sort = a + "discountpercentage";
        break;
    case 10:
        sort = a + "vatpercentage";
        break;
    case 11:
        sort = a + "vat";
        break;
    // Columns without a case of their own, such as 0, 2 and 5, fall back to the stored position.
    default:
        sort = a + "orderpos";
        break;
    }
    // The category is already the last grouping term with its direction, so it is not named a
    // second time. Grouped by category and sorted descending by it, the result is just
    // "ic.itemcategoryname desc".
    if (o.GroupByCategory && sort == "ic.itemcategoryname") return group;
    return (group.empty() ? "" : group + ", ") + sort + dir;
}

bool HLReadItems(THLADConnection& connection, THLItemList& list, const std::string& masterNr,
                 const THLItemReadOptions& o, const THLItemTotalsSettings& s) {
    list.Rows.clear();
    // The list is already empty at this point, so a false result leaves no old rows behind.
    // IsModified and the sums are not touched in that case.
    if (!IsValidGUID(masterNr) && !IsValidGUID(o.MasterClient_Nr)) return false;
    const TItemTable& t = TableOf(list.IsQuote);
    THLADQuery q(&connection);
    // Both joins are inner joins: a line shows up only if its unit and category exist, including
    // the rows that the placeholder identifier refers to.
    q.SQL =
        std::string("select ii.*, iu.itemunitname as itemunitname, ic.itemcategoryname,") +
        " ic.color as itemcategorycolor from " + t.Table + " ii, itemunits iu, itemcategory ic" +
        " where ii.storniert is null and ii.itemunit_nr = iu.itemunit_nr and ii.itemcategory_nr = ic.itemcategory_nr";
    if (!masterNr.empty()) {
        q.SQL += std::string(" and ii.") + t.Master + " = :master";
        q.Params.Add("master", Variant(masterNr));
    }
    // Matches the text anywhere in the item text without regard to case; the value travels as a
    // parameter and not as part of the SQL.
    if (!o.FilterText.empty()) {
        q.SQL += " and upper(ii.itemtext) like upper(:filter)";
        q.Params.Add("filter", Variant("%" + o.FilterText + "%"));
    }
    if (o.FilterDateFrom != 0) {
        q.SQL += " and ii.itemdate >= :datefrom";
        q.Params.SetDateTime("datefrom", DateOf(o.FilterDateFrom));
    }
    // Adding a day and comparing with "less than" keeps lines of the last day that carry a time.
    if (o.FilterDateTill != 0) {
        q.SQL += " and ii.itemdate < :datetill";
        q.Params.SetDateTime("datetill", DateOf(o.FilterDateTill) + 1);
    }
    q.SQL += " order by " + HLItemsSortOrder(list.IsQuote, o);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) list.Rows.push_back(RowFromQuery(q, t, o, s, list.IsQuote));
    HLRecalcGroupSum(list, s, true);
    // Cleared after the sums are recomputed, so that a freshly read list starts as unmodified.
    list.IsModified = false;
    return true;
}

// Saves the whole list or, on a false result or an exception, nothing in the database. The order
// per row matters: identifier first, then the row, then its time entries, which refer to that
// identifier.
bool HLPostItems(THLADConnection& c, const THLUserContext& user, THLItemList& list, const std::string& masterNr,
                 const THLAskMarkBilled& ask) {
    const TItemTable& t = TableOf(list.IsQuote);
    // What is left of the open-time block is not saved.
    std::erase_if(list.Rows, [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiTimestampGrandTotal; });
    c.StartTransaction();
    try {
        // Only rows of this master that are not cancelled count as stored. The inner block ends
        // the query before the first write.
        TStoredKeys existing;
        {
            THLADQuery q(&c);
            q.SQL = std::string("select ") + t.Key + " from " + t.Table + " where " + t.Master +
                    " = :master and storniert is null";
            q.Params.Add("master", Variant(masterNr));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) existing[UpperCase(q.Fields(0).AsString())] = q.Fields(0).AsString();
        }
        int answer = -1;
        // Holds pointers into the list, so no row may be added or removed until the loop is done.
        // That is why deleted rows are erased only after the commit.
        std::vector<TInvoiceItemRec*> rows;
        // Remembers each row's binding flag in the same order as rows, for the case that the save
        // is undone.
        std::vector<bool> bound;
        list.Walk([&](TInvoiceItemRec& r, TInvoiceItemRec*) {
            // Comment and other helper rows have no record of their own; a comment is saved with
            // its item.
            if (r.Nodetype != ntiiInvoiceItem) return;
            rows.push_back(&r);
            bound.push_back(r.daterange_saved);
        });
        for (TInvoiceItemRec* r : rows) {
            if (r->nodedeleted) {
                const auto stored = existing.find(UpperCase(r->invoiceitem_nr));
                // A line that was added and deleted before any save has nothing to cancel in the
                // table.
                if (stored == existing.end()) continue;
                THLDBParams p;
                p.Add("key", Variant(stored->second));
                p.SetDateTime("t_now", Now());
                p.SetDateTime("utc", UtcNow());
                Exec(c,
                     std::string("update ") + t.Table + " set storniert = :t_now, lastchange = :utc where " + t.Key +
                         " = :key and storniert is null",
                     p);
                if (!list.IsQuote) ReleaseTimes(c, stored->second);
                continue;
            }
            if (r->invoiceitem_nr.empty()) r->invoiceitem_nr = CreateGUIDString();
            WriteRow(c, user, list, t, masterNr, *r, existing);
            // Should the list hold a second row with the same identifier, it updates the first
            // instead of being inserted again. For a row already stored, emplace changes nothing
            // and the stored spelling stays.
            existing.emplace(UpperCase(r->invoiceitem_nr), r->invoiceitem_nr);
            const bool bills = r->IsBillingPeriod() || r->daterange_minutesneeded > 0;
            // Quotes never bind time entries. For invoices a line qualifies as a billing period or
            // simply by having minutes, as long as it is not bound yet.
            if (!list.IsQuote && bills && !r->daterange_saved && !BindTimes(c, *r, answer, ask)) {
                // Nothing of this save stays: the lines bind their entries again at the next one.
                c.Rollback();
                // BindTimes may have set the flag on earlier lines whose updates were just undone.
                // Without this reset they would count as bound and the next save would skip them.
                for (size_t i = 0; i < rows.size(); ++i) rows[i]->daterange_saved = bound[i];
                return false;
            }
        }
        c.Commit();
    } catch (...) {
        // Rolls back only while the transaction is still open, then passes the original exception
        // on to the caller.
        if (c.InTransaction()) c.Rollback();
        throw;
    }
    // Deleted rows leave memory only once their cancellation is committed; after a failed save
    // they are still there for the next attempt.
    std::erase_if(list.Rows, [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiInvoiceItem && r.nodedeleted; });
    for (TInvoiceItemRec& r : list.Rows)
        std::erase_if(r.Children,
                      [](const TInvoiceItemRec& ch) { return ch.Nodetype == ntiiInvoiceItem && ch.nodedeleted; });
    list.IsModified = false;
    return true;
}

// Deletes a stored line at once, outside a list save, and frees its time entries in the same
// transaction. Returns false when no uncancelled row has this key, so a second call for the same
// line changes nothing. A list already in memory is not updated.
bool HLDeleteItemInDB(THLADConnection& c, bool quote, const std::string& itemNr) {
    const TItemTable& t = TableOf(quote);
    c.StartTransaction();
    try {
        THLDBParams p;
        p.Add("key", Variant(itemNr));
        p.SetDateTime("t_now", Now());
        p.SetDateTime("utc", UtcNow());
        const std::int64_t n =
            Exec(c,
                 std::string("update ") + t.Table + " set storniert = :t_now, lastchange = :utc where " + t.Key +
                     " = :key and storniert is null",
                 p);
        // Entries are released only if the line was really cancelled by this call, and only for
        // invoices, since quotes bind none.
        if (n > 0 && !quote) ReleaseTimes(c, itemNr);
        c.Commit();
        return n > 0;
    } catch (...) {
        if (c.InTransaction()) c.Rollback();
        throw;
    }
}

} // namespace hl
