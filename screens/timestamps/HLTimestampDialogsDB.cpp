/*
 * Looks up projects, time entries, neighbours and invoices by key, and writes assignments and text
 * phrases, for callers that hold the connection and any transaction. Nothing is remembered between
 * calls. A row that is not there comes back as Found false or as an empty key, so the caller tests
 * the result before using the other values. Keys and dates travel as parameters built by Params
 * and then completed with SetDateTime.
 */
#include "screens/timestamps/HLTimestampDialogsDB.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObject.h"
#include "model/HLObjectsActivities.h"

#include <cstdlib>

namespace hl::tsdialogdb {

bool Valid(const std::string& key) {
    return IsValidGUID(key) && HLCheckGuidNotEmpty(key);
}

// Binds each value as a string; dates and numbers are added to the returned set by the caller, so
// that they keep their own type.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

// Works on the raw ten-thousandths in 128 bits, so the product of two 64-bit numbers cannot
// overflow; the quotient itself must fit 64 bits again. Raw 5 × 1 / 2 gives quotient 2, remainder
// 1, an exact half on an even quotient, and stays 2; raw 7 × 1 / 2 gives 3 and goes up to 4.
Currency MulDiv(Currency value, long long numerator, long long denominator) {
    if (denominator == 0) return Currency();
    // The sign moves to the numerator because the half test below compares a non-negative doubled
    // remainder with the denominator.
    if (denominator < 0) {
        denominator = -denominator;
        numerator = -numerator;
    }
    const __int128 n = static_cast<__int128>(value.Raw()) * numerator;
    __int128 q = n / denominator;
    const __int128 r = n % denominator;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    // Integer division cuts towards zero, so rounding steps away from zero: -7 / 2 gives -3 and
    // then -4.
    if (twice > denominator || (twice == denominator && (q % 2 != 0))) q += n < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<std::int64_t>(q));
}

// A malformed key is answered without a query. A deleted project (storniert set) reads like a
// missing one: Found stays false and the numbers stay 0.
TProject ReadProject(THLADConnection& c, const std::string& projectNr) {
    TProject p;
    if (!IsValidGUID(projectNr)) return p;
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select state, getpricefrom, accountmode, timeaccount from projects "
                                  "where project_nr = :p and storniert is null",
                                  Params({{"p", projectNr}}), true);
    q->First();
    if (q->Eof()) return p;
    // NULL columns count as 0, so State 0 can also mean that no state was stored.
    const auto i = [&q](int n) { return q->Fields(n).IsNull() ? 0 : q->Fields(n).AsInteger(); };
    p.Found = true;
    p.State = i(0);
    p.GetPriceFrom = i(1);
    p.Accountmode = i(2);
    p.TimeAccount = i(3) != 0;
    return p;
}

TEntry ReadEntry(THLADConnection& c, const std::string& timesNr) {
    TEntry e;
    if (!IsValidGUID(timesNr)) return e;
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select user_nr, project_nr, bookingarchive_nr, fromtime, tilltime, minutespause, "
                                  "state, todo_nr from times where times_nr = :t and storniert is null",
                                  Params({{"t", timesNr}}), true);
    q->First();
    if (q->Eof()) return e;
    const auto s = [&q](int n) { return q->Fields(n).IsNull() ? std::string() : q->Fields(n).AsString(); };
    // A NULL tilltime becomes 0, which is how an entry without an end is told from a finished one.
    const auto t = [&q](int n) { return q->Fields(n).IsNull() ? TDateTime(0) : q->Fields(n).AsDateTime(); };
    e.Found = true;
    e.UserNr = s(0);
    e.ProjectNr = s(1);
    e.BookingarchiveNr = s(2);
    e.FromTime = t(3);
    e.TillTime = t(4);
    e.Pause = q->Fields(5).IsNull() ? 0 : q->Fields(5).AsInteger();
    e.State = q->Fields(6).IsNull() ? 0 : q->Fields(6).AsInteger();
    e.TodoNr = s(7);
    return e;
}

// The column name becomes part of the statement text, since a name cannot be bound; it must be a
// fixed column name from the code. The match is exact: an entry ending even a second before the
// value is no neighbour.
std::string NeighbourAt(THLADConnection& c, const std::string& userNr, const std::string& excludeTimesNr,
                        const char* column, TDateTime value) {
    // A time of 0 stands for no time, and without one there is nothing to adjoin.
    if (value <= 0) return std::string();
    THLDBParams p = Params({{"u", userNr}, {"x", excludeTimesNr}});
    p.SetDateTime("v", value);
    return HLDBOpenSQLFieldValue(&c,
                                 std::string("select times_nr from times where user_nr = :u and times_nr <> :x and "
                                             "storniert is null and ") +
                                     column + " = :v",
                                 p, std::string(), std::string());
}

std::string InvoiceOfItem(THLADConnection& c, const std::string& invoiceitemNr) {
    return HLDBOpenSQLFieldValue(&c, "select invoice_nr from invoiceitems where invoiceitem_nr = :i",
                                 Params({{"i", invoiceitemNr}}), std::string(), std::string());
}

// The running project is read first and compared as text, so starting times on another project
// leave the assignment alone. The row count is not evaluated: without an assignment row nothing
// changes.
void TouchRunningAssignment(THLADConnection& c, const std::string& userNr, const std::string& projectNr,
                            TDateTime start) {
    const std::string active = HLDBOpenSQLFieldValue(&c, "select activeproject_nr from users where user_nr = :u",
                                                     Params({{"u", userNr}}), std::string(), std::string());
    if (active != projectNr) return;
    THLDBParams p = Params({{"u", userNr}, {"p", projectNr}});
    p.SetDateTime("s", start);
    std::int64_t rows = 0;
    HLDBExecuteParams("update userprojects set laststarted = :s, timeactivated = :s, lastchange = :utcnow "
                      "where project_nr = :p and user_nr = :u",
                      rows, &c, p);
}

bool AddTextphrase(THLADConnection& c, const std::string& text, const THLUserContext& creator) {
    // Text of blanks, tabs and line breaks counts as empty; other text is stored as given, outer
    // blanks included.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    THLUserRequest request(creator, c);
    THLObjectTextphraseDB phrase(request);
    THLTextphraseData& d = phrase.fields;
    d.textphrase_nr = CreateGUIDString();
    d.textphrase = text;
    d.groupid = hltpTimestamp;
    d.active = true;
    d.datecreated = Now();
    d.creator_nr = creator.UserNr;
    // WriteToDB reports success as 0, hence the comparison.
    return phrase.WriteToDB(true) == 0;
}

} // namespace hl::tsdialogdb
