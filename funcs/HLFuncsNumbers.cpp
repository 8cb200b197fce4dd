#include "funcs/HLFuncsNumbers.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>

namespace hl {

namespace {

constexpr const char* kCheckCaption = "Eingabeprüfung";
constexpr const char* kDBErrorCaption = "Datenbankfehler";
// Attempts of a locked transaction of our own before its failure is reported (a lock conflict of a server kind
// makes the later attempt wait for the winner and then see its counter).
constexpr int kLockAttempts = 40;

// What an invoice or a quote sequence is made of; identifiers only from here.
struct TSequence {
    const char* CounterColumn; // column of the system table
    const char* Table;
    const char* NumberColumn;
    bool Invoice; // prefix and width of the invoices, else of the quotes
};
constexpr TSequence kInvoices{"invoice_next_number", "invoices", "invoicenumber", true};
constexpr TSequence kQuotes{"quote_next_number", "quotes", "quotenumber", false};

struct TNumberFormat {
    std::string Prefix;
    int Width = 0;
};

TNumberFormat FormatOf(const TSequence& seq, const TSysConfiguration* s) {
    TNumberFormat f;
    if (!s) return f;
    std::shared_lock lock(s->Guard());
    f.Prefix = seq.Invoice ? s->invoice_prefix : s->quote_prefix;
    f.Width = seq.Invoice ? s->invoice_leading_zeros : s->quote_leading_zeros;
    return f;
}

std::string NumberText(const TNumberFormat& f, int counter) {
    return f.Prefix + IntToStrPadded(counter, f.Width);
}

std::string CounterSQL(const TSequence& seq) {
    return std::string("select ") + seq.CounterColumn + " from {id system}";
}

std::string UsedSQL(const TSequence& seq) {
    return std::string("select count(*) from {id ") + seq.Table + "} where storniert is null and " + seq.NumberColumn +
           " = :number";
}

THLDBParams NumberParams(const std::string& number) {
    THLDBParams p;
    p.Add("number", Variant(number));
    return p;
}

int ReadCounter(const TSequence& seq, THLADConnection& connection) {
    return HLDBOpenSQLFieldValue(&connection, CounterSQL(seq), THLDBParams(), std::string(), 0, false);
}

// The first free counter from `counter` on. With `strict` a failing count is raised (inside a locked transaction a
// number must never be taken for free on an error); without it a failure counts as free.
int FirstFreeCounter(const TSequence& seq, const TNumberFormat& f, int counter, THLADConnection& connection,
                     bool strict) {
    THLADConnection* c = &connection;
    const std::string sql = UsedSQL(seq);
    for (;; ++counter) {
        const THLDBParams params = NumberParams(NumberText(f, counter));
        const bool used = strict ? HLDBOpenSQLFieldValue(c, sql, params, std::string(), 0, false) > 0
                                 : HLDBOpenSqlCheckCount(c, sql, params, false);
        if (!used) return counter;
    }
}

void ShowDBError(const std::string& text, const std::string& sql) {
    std::string message = "FEHLER: " + text + "\r\n\r\n";
    if (!sql.empty()) message += "KOMMANDO: " + SQLFormatForDisplay(sql, true);
    HLShowErrorMessage(message, kDBErrorCaption);
}

// Runs `body` in a transaction whose first statement takes the write lock of the system row (on SQLite the
// database's write lock: a transaction that writes before it reads waits for another writer instead of failing).
// The transaction is our own unless the caller runs one (then a savepoint inside it). A failure rolls back; our
// own transaction is tried again a few times, then the failure is shown. True when committed.
template <class Body> bool InCounterLock(const TSequence& seq, THLADConnection& connection, Body body) {
    THLADConnection* c = &connection;
    const bool own = !c->InTransaction();
    const std::string lockSQL = std::string("update {id system} set ") + seq.CounterColumn + " = " + seq.CounterColumn;
    std::string failure, failedSQL;
    for (int attempt = 0; attempt < (own ? kLockAttempts : 1); ++attempt) {
        bool started = false;
        try {
            c->StartTransaction();
            started = true;
            std::int64_t rows = 0;
            HLDBExecuteParams(lockSQL, rows, c, THLDBParams());
            body(*c);
            c->Commit();
            return true;
        } catch (const EHLDBEngineError& e) {
            failure = e.what();
            failedSQL = e.SQL();
        } catch (const std::exception& e) {
            failure = e.what();
            failedSQL.clear();
        }
        if (started && c->InTransaction()) {
            try {
                c->Rollback();
            } catch (const std::exception&) {
                // the engine ended the transaction itself
            }
        }
        if (own) std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt % 8));
    }
    ShowDBError(failure, failedSQL);
    return false;
}

void StoreCounter(const TSequence& seq, THLADConnection& c, int counter) {
    THLDBParams p;
    p.Add("counter", Variant(static_cast<std::int64_t>(counter)));
    std::int64_t rows = 0;
    HLDBExecuteParams(std::string("update {id system} set ") + seq.CounterColumn + " = :counter", rows, &c, p);
}

int NextCounter(const TSequence& seq, THLADConnection& connection, const TSysConfiguration* settings) {
    const TNumberFormat f = FormatOf(seq, settings);
    return FirstFreeCounter(seq, f, ReadCounter(seq, connection), connection, false);
}

std::string NextNumber(const TSequence& seq, THLADConnection& connection, const TSysConfiguration* settings) {
    const TNumberFormat f = FormatOf(seq, settings);
    return NumberText(f, FirstFreeCounter(seq, f, ReadCounter(seq, connection), connection, false));
}

bool UpdateNextNumber(const TSequence& seq, THLADConnection& connection, const TSysConfiguration* settings) {
    const TNumberFormat f = FormatOf(seq, settings);
    return InCounterLock(seq, connection, [&](THLADConnection& c) {
        StoreCounter(seq, c, FirstFreeCounter(seq, f, ReadCounter(seq, c), c, true));
    });
}

std::string IssueNextNumber(const TSequence& seq, THLADConnection& connection, const TSysConfiguration* settings,
                            int* counter) {
    const TNumberFormat f = FormatOf(seq, settings);
    int issued = 0;
    if (!InCounterLock(seq, connection, [&](THLADConnection& c) {
            issued = FirstFreeCounter(seq, f, ReadCounter(seq, c), c, true);
            StoreCounter(seq, c, issued + 1);
        }))
        return std::string();
    if (counter) *counter = issued;
    return NumberText(f, issued);
}

bool NumberTaken(const TSequence& seq, const std::string& number, const std::string& keyColumn,
                 const std::string& ownNr, THLADConnection& connection) {
    THLDBParams p = NumberParams(Trim(number));
    p.Add("own_nr", Variant(ownNr));
    return HLDBOpenSqlCheckCount(&connection, UsedSQL(seq) + " and " + keyColumn + " <> :own_nr", p, false);
}

// A whole number of the project-number column: optional blanks, an optional minus, digits.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The number SQLite gives a project-number text in its integer cast: leading blanks skipped, an optional sign,
// the longest run of digits after it (0 when there is none); the rest of the text is ignored, so "2024-001" is
// 2024. Numbers beyond the 64-bit range stop at its ends, as the cast does.
std::int64_t SqliteIntegerPrefix(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10)
                return std::numeric_limits<std::int64_t>::min();
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                return std::numeric_limits<std::int64_t>::max();
            value = value * 10 + digit;
        }
    }
    return value;
}

} // namespace

// --- projects --------------------------------------------------------------------------------------------------

bool HLProjectnameExists(THLDialogOwner owner, const std::string& projectName, const std::string& clientNr,
                         const std::string& parentProjectNr, const std::string& ownProjectNr, bool showMessage,
                         THLADConnection& connection) {
    THLDBParams p;
    p.Add("projectname", Variant(projectName));
    p.Add("client_nr", Variant(clientNr.empty() ? std::string(HLEmptyGuid) : clientNr));
    std::string sql = "select count(*) from projects where storniert is null and archived is null and projectname = "
                      ":projectname and client_nr = :client_nr";
    if (!parentProjectNr.empty() && parentProjectNr != ownProjectNr) {
        sql += " and parent_project_nr = :parent_project_nr";
        p.Add("parent_project_nr", Variant(parentProjectNr));
    } else {
        sql += " and parent_project_nr = project_nr";
    }
    if (!ownProjectNr.empty()) {
        sql += " and project_nr <> :own_nr";
        p.Add("own_nr", Variant(ownProjectNr));
    }
    const bool taken = HLDBOpenSqlCheckCount(&connection, sql, p, false);
    if (taken && showMessage)
        HLShowErrorMessageOnForm(owner, Format("Ein Projekt mit dem Namen \"%s\" ist bereits vorhanden.", projectName),
                                 kCheckCaption);
    return taken;
}

bool HLProjectnumberExists(THLDialogOwner owner, const std::string& projectNumber, const std::string& ownProjectNr,
                           bool showMessage, THLADConnection& connection) {
    THLDBParams p;
    p.Add("projectnumber", Variant(projectNumber));
    std::string sql = "select count(*) from projects where storniert is null and archived is null and projectnumber = "
                      ":projectnumber";
    if (!ownProjectNr.empty()) {
        sql += " and project_nr <> :own_nr";
        p.Add("own_nr", Variant(ownProjectNr));
    }
    const bool taken = HLDBOpenSqlCheckCount(&connection, sql, p, false);
    if (taken && showMessage)
        HLShowErrorMessageOnForm(
            owner, Format("Ein Projekt mit der Projektnummer \"%s\" ist bereits vorhanden.", projectNumber),
            kCheckCaption);
    return taken;
}

std::string HLGetNextProjectnumber(THLADConnection& connection) {
    // The texts are compared in code: a cast in SQL would compare texts on some kinds ("9" above "10") and fail on
    // others for a text that is no number. SQLite counts a text by the number it begins with, as its integer cast
    // does ("2024-001" is 2024); the other kinds count whole numbers only.
    THLADConnection* c = &connection;
    const bool leadingNumber = c->GetDatabaseType() == hldbSQLite;
    THLDBQueryPtr q = HLDBOpenSql(c,
                                  "select projectnumber from projects where storniert is null and projectnumber is "
                                  "not null and projectnumber <> ''",
                                  THLDBParams(), false);
    std::optional<std::int64_t> highest;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string text = q->Fields(0).AsString();
        const std::optional<std::int64_t> n =
            leadingNumber ? std::optional<std::int64_t>(SqliteIntegerPrefix(text)) : WholeNumber(text);
        if (n && (!highest || *n > *highest)) highest = n;
    }
    if (!highest || *highest == std::numeric_limits<std::int64_t>::max()) return "1";
    return std::to_string(*highest + 1);
}

// --- documents ---------------------------------------------------------------------------------------------------

int HLGetNextDocumentnumber(THLADConnection& connection) {
    const int next =
        HLDBOpenSQLFieldValue(&connection, "select (max(documentnumber)+1) as docnumber from documents", 1, true);
    return next < 1 ? 1 : next;
}

// --- invoices --------------------------------------------------------------------------------------------------------

bool HLSetInvoiceDatevUploadDate(const std::string& invoiceNr, TDateTime value, THLADConnection& connection) {
    if (HLCheckGuidEmpty(invoiceNr)) return false;
    THLDBParams p;
    p.SetDateTime("uploaded", value);
    p.Add("invoice_nr", Variant(invoiceNr));
    return HLDBExecSql(
        &connection, "update {id invoices} set date_datev_upload = :uploaded where invoice_nr = :invoice_nr", p, true);
}

int HLReadInvoiceNextNumber(THLADConnection& connection) {
    return ReadCounter(kInvoices, connection);
}
std::string HLGetNextInvoicenumber(THLADConnection& connection, const TSysConfiguration* settings) {
    return NextNumber(kInvoices, connection, settings);
}
int HLGetNextInvoiceCounter(THLADConnection& connection, const TSysConfiguration* settings) {
    return NextCounter(kInvoices, connection, settings);
}
bool HLUpdateInvoiceNextNumber(THLADConnection& connection, const TSysConfiguration* settings) {
    return UpdateNextNumber(kInvoices, connection, settings);
}
std::string HLIssueNextInvoicenumber(THLADConnection& connection, const TSysConfiguration* settings, int* counter) {
    return IssueNextNumber(kInvoices, connection, settings, counter);
}
bool HLInvoicenumberExists(const std::string& invoiceNumber, const std::string& ownInvoiceNr,
                           THLADConnection& connection) {
    return NumberTaken(kInvoices, invoiceNumber, "invoice_nr", ownInvoiceNr, connection);
}

// --- quotes
// ------------------------------------------------------------------------------------------------------------

int HLReadQuoteNextNumber(THLADConnection& connection) {
    return ReadCounter(kQuotes, connection);
}
std::string HLGetNextQuotenumber(THLADConnection& connection, const TSysConfiguration* settings) {
    return NextNumber(kQuotes, connection, settings);
}
int HLGetNextQuoteCounter(THLADConnection& connection, const TSysConfiguration* settings) {
    return NextCounter(kQuotes, connection, settings);
}
bool HLUpdateQuoteNextNumber(THLADConnection& connection, const TSysConfiguration* settings) {
    return UpdateNextNumber(kQuotes, connection, settings);
}
std::string HLIssueNextQuotenumber(THLADConnection& connection, const TSysConfiguration* settings, int* counter) {
    return IssueNextNumber(kQuotes, connection, settings, counter);
}
bool HLQuotenumberExists(const std::string& quoteNumber, const std::string& ownQuoteNr, THLADConnection& connection) {
    if (quoteNumber.empty() || ownQuoteNr.empty()) return false;
    return NumberTaken(kQuotes, quoteNumber, "quote_nr", ownQuoteNr, connection);
}

} // namespace hl
