// The SQL helpers: opening, checking, reading one value, executing with the error list and dialog, and changing
// one column of a row with its change stamps.
#include "data/HLFuncsDBCoreSQL.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCorePrepare.h"

namespace hl {

namespace {

// Gives callers one-line access to the database on top of THLADQuery and THLADConnection: open a
// select, test for rows, read one value, run a statement, change one column. Reads go through
// OpenQuery and HLDBOpenDataset, statements through HLDBExecuteParams, and both paths make sure of
// the connection first. When a network error is recognised, the connection is marked lost and a
// reconnect is offered; a read is then tried once more, a statement is not. The many overloads
// differ mainly in argument order and in whether a failure is shown, logged, raised or turned into
// false.
constexpr const char* kDBErrorCaption = "Datenbankfehler";
constexpr const char* kLostTitle = "Datenbankverbindung unterbrochen";

// Returns only with a connected connection and raises otherwise, so the callers need no check of
// their own afterwards.
void MakeSureConnected(THLADConnection& c) {
    if (!c.CheckConnection()) {
        // The text of a failed Open is swallowed here; the test below raises one uniform message
        // in its place.
        try {
            c.Open();
        } catch (const std::exception&) {
        }
        if (!c.Connected()) throw Exception("Error Locating Server");
    }
    if (!c.Connected()) c.Open();
    if (!c.Connected()) throw Exception("Database not connected");
}

// The reconnect request of a failure found while opening or executing.
bool OfferReconnectAfter(THLADConnection& c, const std::string& failure) {
    THLDBReconnectRequest request;
    request.Text = failure;
    request.Title = kLostTitle;
    request.Connection = nullptr;
    request.ServerIP = c.ReconnectServerIP;
    request.ParentForm = c.ReconnectParentForm;
    request.Reconnect = false;
    return dbdetail::OfferReconnect(request);
}

// The flag is set before closing, so it stands even when Close fails. An error from closing is
// ignored, because the caller is still handling the failure that broke the connection.
// LostOnRequestThread reads the flag later.
void MarkLost(THLADConnection& c) {
    c.ConnectionLost = true;
    try {
        c.Close();
    } catch (...) {
    }
}

void ShowOpenError(bool showErrors, const std::exception& e) {
    if (!showErrors) return;
    // The pointer form of the cast gives null for other exceptions instead of throwing. Engine
    // failures carry their statement, which is added below the message.
    if (auto* engine = dynamic_cast<const EHLDBEngineError*>(&e))
        HLShowErrorMessage(std::string(engine->what()) + "\r\n\r\n" + engine->SQL(), kDBErrorCaption);
    else
        HLShowErrorMessage(e.what(), kDBErrorCaption);
}

// Always returns a query object. Without a connection it comes back unopened, so callers test
// Active or the row count before reading. showErrors decides only whether a message appears; the
// failure is raised in either case.
THLDBQueryPtr OpenQuery(THLADConnection* connection, const std::string& sql, const THLDBParams* params, bool showErrors,
                        int skip = 0, int max = 0) {
    auto q = std::make_unique<THLADQuery>(HLDBConnectionOrMain(connection));
    if (!q->Connection()) return q;
    if (params) q->Params = *params;
    // HLDBOpenDataset takes over the paging values only when skip is above 0, so a limit without a
    // skip has to be set here. Skip 0 with max 50 sets FetchMax now; skip 100 with max 50 is left
    // to that function.
    if (skip <= 0 && max > 0) q->FetchMax = max; // a first page
    try {
        HLDBOpenDataset(q.get(), sql, skip, max);
    } catch (const std::exception& e) {
        ShowOpenError(showErrors, e);
        throw;
    }
    return q;
}

// The first size characters (code points) of a UTF-8 text.
std::string FirstChars(const std::string& text, int size) {
    std::size_t i = 0;
    int count = 0;
    while (i < text.size() && count < size) {
        // Moves by whole characters, so none is cut in half: three characters of "Größe" take 1 +
        // 1 + 2 bytes and give "Grö". A last character that is itself incomplete can push i past
        // the end, which the min below corrects.
        i += static_cast<std::size_t>(Utf8LeadLength(text[i]));
        ++count;
    }
    return text.substr(0, std::min(i, text.size()));
}

} // namespace

// --- opening
// -----------------------------------------------------------------------------------------------------------
bool HLDBOpenDataset(THLADQuery* query, const std::string& sql, int skip, int max) {
    if (!query) return false;
    query->Close();
    if (!query->Connection()) query->SetConnection(adcMain);
    THLADConnection* c = query->Connection();
    if (!c) return false;
    query->SQL = sql;
    // With skip at 0 or below, the query's own FetchSkip and FetchMax stay in force, including a
    // limit its owner set beforehand.
    if (skip > 0) {
        query->FetchSkip = skip;
        query->FetchMax = max;
    }
    // Connecting and opening are bundled because the retry after a reconnect needs both steps
    // again.
    auto attempt = [&] {
        MakeSureConnected(*c);
        query->Open();
    };
    try {
        attempt();
    } catch (const std::exception& e) {
        // Other failures, such as a mistake in the SQL text, go straight to the caller and leave
        // the connection as it is. Both throws in this handler pass on the original exception
        // unchanged.
        if (!HLDBIsNetworkError(e.what(), THLDBNetworkErrorUse::Opening)) throw;
        MarkLost(*c);
        if (!OfferReconnectAfter(*c, e.what())) throw;
        attempt(); // once more; a failure now goes to the caller
    }
    return query->Active();
}

// The last flag has no effect, as Open reads the complete result in any case.
THLDBQueryPtr HLDBOpenSql(const std::string& sql, bool showErrors, THLADConnection* connection, bool /*fetchAll*/) {
    return OpenQuery(connection, sql, nullptr, showErrors);
}

THLDBQueryPtr HLDBOpenSql(const std::string& sql, THLADConnection* connection, bool fetchAll) {
    return HLDBOpenSql(sql, true, connection, fetchAll);
}

THLDBQueryPtr HLDBOpenSql(THLADConnection* connection, const std::string& sql, bool showErrors) {
    return OpenQuery(connection, sql, nullptr, showErrors);
}

THLDBQueryPtr HLDBOpenSql(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                          bool showErrors) {
    return OpenQuery(connection, sql, &params, showErrors);
}

THLDBQueryPtr HLDBOpenSqlPage(THLADConnection* connection, const std::string& sql, const THLDBParams& params, int skip,
                              int max, bool showErrors) {
    return OpenQuery(connection, sql, &params, showErrors, skip, max);
}

namespace {
// A lost connection on a request thread is raised, not turned into "no rows": the request must fail.
bool LostOnRequestThread(const THLADQuery& q) {
    return !HLDBIsMainThread() && q.Connection() && q.Connection()->ConnectionLost;
}

// Judges by the number of rows, not by their content. Without a connection the query stays closed,
// counts 0 rows and gives false. A failure also becomes false, apart from a lost connection on a
// request thread.
bool CheckRows(THLADConnection* connection, const std::string& sql, const THLDBParams* params, bool showErrors) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    if (params) q.Params = *params;
    try {
        HLDBOpenDataset(&q, sql, 0, 0);
        return q.RecordCount() > 0;
    } catch (const std::exception& e) {
        if (LostOnRequestThread(q)) throw;
        if (showErrors) HLShowErrorMessage(e.what(), kDBErrorCaption);
        return false;
    }
}

// Judges by the value in the first column of the first row. The difference matters for "select
// count(*) ...": it returns one row even when the count is 0, so CheckRows would say true where
// this says false.
bool CheckCount(THLADConnection* connection, const std::string& sql, const THLDBParams* params, bool showErrors) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    if (params) q.Params = *params;
    try {
        HLDBOpenDataset(&q, sql, 0, 0);
    } catch (const std::exception& e) {
        if (LostOnRequestThread(q)) throw;
        ShowOpenError(showErrors, e);
        return false;
    }
    // This message goes to the developer and appears whatever showErrors says.
    if (q.FieldCount() == 0) {
        HLShowErrorMessage("Nachricht für den Entwickler:\r\n\r\nHLDBOpenSqlCheckCount: Es wurde kein Zählerfeld "
                           "gefunden.\r\n\r\n" +
                               sql,
                           kDBErrorCaption);
        return false;
    }
    try {
        return q.Fields(0).AsInteger() > 0;
    } catch (const std::exception& e) {
        if (showErrors) HLShowErrorMessage(e.what(), kDBErrorCaption);
        return false;
    }
}
} // namespace

bool HLDBOpenSqlCheck(const std::string& sql, bool showErrors, THLADConnection* connection) {
    return CheckRows(connection, sql, nullptr, showErrors);
}
bool HLDBOpenSqlCheck(THLADConnection* connection, const std::string& sql, bool showErrors) {
    return CheckRows(connection, sql, nullptr, showErrors);
}
bool HLDBOpenSqlCheck(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors) {
    return CheckRows(connection, sql, &params, showErrors);
}
bool HLDBOpenSqlCheckCount(const std::string& sql, bool showErrors, THLADConnection* connection) {
    return CheckCount(connection, sql, nullptr, showErrors);
}
bool HLDBOpenSqlCheckCount(THLADConnection* connection, const std::string& sql, bool showErrors) {
    return CheckCount(connection, sql, nullptr, showErrors);
}
bool HLDBOpenSqlCheckCount(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                           bool showErrors) {
    return CheckCount(connection, sql, &params, showErrors);
}

// --- reading one value ----------------------------------------------------------------------------------------------
namespace dbdetail {

// Converts the first row's field to the wanted kind. The default comes back for no connection, no
// rows, a null value or an unsupported kind, while a failed open is raised by OpenQuery. The flag
// ne only selects which function name the message for an unsupported kind mentions.
Variant ReadFieldValue(const std::string& sql, const std::string& fieldName, const Variant& def, THLDBValueKind kind,
                       THLADConnection* connection, bool showErrors, bool ne, const THLDBParams* params) {
    Variant result = def;
    THLDBQueryPtr q = OpenQuery(connection, sql, params, showErrors);
    std::string name = fieldName;
    // A field given as an expression with an alias is looked up by the alias. In "sum(x) as Total"
    // the match is at position 6, and the text from position 10 on is "Total".
    const auto as = UpperCase(name).find(" AS ");
    if (as != std::string::npos) name = Trim(name.substr(as + 4)).substr(0, 255);
    THLDBField* f = name.empty() ? nullptr : q->FindField(name);
    // A name that is not among the columns falls back to the first column, so a one-column select
    // works whatever its column is called.
    if (!f && q->FieldCount() > 0) f = &q->Fields(0);
    if (!q->Active() || q->RecordCount() == 0 || !f || f->IsNull()) return result;
    switch (kind) {
    case THLDBValueKind::Integer:
        return Variant(static_cast<std::int64_t>(f->AsInteger()));
    case THLDBValueKind::Single:
        // The detour through float rounds to single precision: a stored 0.1 comes back as about
        // 0.10000000149.
        return Variant(static_cast<double>(static_cast<float>(f->AsFloat())));
    case THLDBValueKind::DateTime: {
        const VariantKind vk = f->Value().Kind();
        // Real date-time values keep their type. A numeric column is returned as a plain number,
        // not as a date-time value, and what is left is read as text in year-month-day order.
        if (IsDateTimeFieldType(f->DataType()) || vk == VariantKind::DateTime)
            return Variant::FromDateTime(f->AsDateTime());
        if (vk == VariantKind::Integer || vk == VariantKind::Float || vk == VariantKind::Currency)
            return Variant(f->AsFloat());
        return Variant::FromDateTime(ParseDateTimeYMD(f->AsString()));
    }
    case THLDBValueKind::Currency:
        return Variant(f->AsCurrency());
    case THLDBValueKind::Boolean:
        return Variant(f->AsBoolean());
    case THLDBValueKind::Text:
        return Variant(f->AsString());
    default:
        HLShowErrorMessage(std::string("Nachricht für den Entwickler:\r\n\r\nDatentyp wird von Funktion ") +
                               (ne ? "HLDBOpenSQLFieldValueNE" : "HLDBOpenSQLFieldValue") + " nicht unterstützt",
                           kDBErrorCaption);
        return result;
    }
}

} // namespace dbdetail

// Hands back the value in the kind the field holds, without conversion. Failures in opening are
// raised without a message.
Variant HLDBOpenSQLFieldValueVariant(THLADConnection* connection, const std::string& sql, const Variant& def,
                                     const THLDBParams& params) {
    THLDBQueryPtr q = OpenQuery(connection, sql, &params, false);
    if (!q->Active() || q->RecordCount() == 0 || q->FieldCount() == 0 || q->Fields(0).IsNull()) return def;
    return q->Fields(0).Value();
}

// The caller must read the result under readField, which differs from field for counts. Table "t",
// field "count" and condition "a = 1" give "select count(*) as Anzahl from t where a = 1", with
// readField set to "Anzahl". An empty condition leaves out the where.
std::string HLDBLookupValueSQL(const std::string& table, const std::string& field, const std::string& condition,
                               std::string& readField) {
    std::string f = field;
    readField = field;
    if (SameText(field, "count(*)") || SameText(field, "count")) {
        f = "count(*) as Anzahl";
        readField = "Anzahl";
    }
    std::string sql = "select " + f + " from " + table;
    if (!condition.empty()) sql += " where " + condition;
    return sql;
}

std::string HLDBSystemValueSQL(const std::string& column, bool ordered) {
    std::string sql = "select {id " + column + "} from {id system}";
    // Descending order puts the row with the highest patch level first, so a caller that reads
    // only the first row gets that one.
    if (ordered) sql += " order by patchlevel desc";
    return sql;
}

// --- executing
// ----------------------------------------------------------------------------------------------------------
bool HLDBExecuteParams(const std::string& sql, std::int64_t& rowsAffected, THLADConnection* connection,
                       const THLDBParams& params) {
    rowsAffected = 0;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    try {
        MakeSureConnected(*c);
        const std::string text = dbdetail::PrepareStatementText(*c, sql);
        rowsAffected = c->ExecuteDirect(text, params);
        return c->Connected();
    } catch (const std::exception& e) {
        if (!HLDBIsNetworkError(e.what(), THLDBNetworkErrorUse::Executing)) throw;
        MarkLost(*c);
        if (!OfferReconnectAfter(*c, e.what())) throw;
        // After a broken connection it is unknown whether the statement took effect, so repeating
        // it could apply it twice. The decision is left to the caller.
        return false; // reconnected; the statement is not repeated
    }
}

bool HLDBExecute(const std::string& sql, THLADConnection* connection) {
    std::int64_t rows = 0;
    return HLDBExecuteParams(sql, rows, connection, THLDBParams());
}

// Takes a lock that lasts until the surrounding transaction ends, so the caller needs an open
// transaction for it to protect anything beyond this call. Each kind of database needs its own
// wording for it.
void HLDBLockSystemRow(THLADConnection& connection) {
    std::string sql;
    switch (connection.GetDatabaseType()) {
    case hldbSQLite:
        // a write statement takes the write lock, whether it changes a row or not
        sql = "update {id system} set system_nr = system_nr where 1 = 0";
        break;
    case hldbFirebird:
        sql = "select system_nr from {id system} with lock";
        break;
    case hldbMSSQL:
        // The update lock keeps others from taking the same lock, and holdlock keeps it until the
        // end of the transaction rather than of the statement.
        sql = "select system_nr from {id system} with (updlock, holdlock)";
        break;
    default:
        sql = "select system_nr from {id system} for update";
        break;
    }
    // The SQLite form is an update and returns no rows, so it is executed; the others are selects
    // and must be opened. Their query object is dropped at once, which does not matter as the lock
    // belongs to the transaction.
    if (connection.GetDatabaseType() == hldbSQLite)
        (void)HLDBExecute(sql, &connection);
    else
        (void)HLDBOpenSql(&connection, sql, THLDBParams(), false);
}

// An entry has five lines: failure, statement, a blank, a rule of 40 equal signs and another
// blank, so consecutive entries stay apart.
std::vector<std::string> HLDBErrorLogLines(const std::string& failureText, const std::string& sql) {
    return {"FEHLER: " + failureText, "KOMMANDO: " + SQLFormatForDisplay(sql, true), " ", std::string(40, '='), " "};
}

namespace {
// Turns only engine errors into false, logging and showing them as asked. Other exceptions, such
// as "Database not connected", pass through to the caller, so false is not the only sign of
// failure. A null log is allowed.
bool ExecWithErrors(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors,
                    THLDBLogList* log, std::int64_t& rows) {
    try {
        return HLDBExecuteParams(sql, rows, connection, params);
    } catch (const EHLDBEngineError& e) {
        if (log)
            for (auto& line : HLDBErrorLogLines(e.what(), e.SQL())) log->push_back(line);
        if (showErrors) {
            std::string text = std::string("FEHLER: ") + e.what() + "\r\n\r\n";
            if (!e.SQL().empty()) text += "KOMMANDO: " + SQLFormatForDisplay(e.SQL(), true);
            HLShowErrorMessage(text, kDBErrorCaption);
        }
        return false;
    }
}
} // namespace

bool HLDBExecSql(const std::string& sql, bool showErrors, THLDBLogList* log, THLADConnection* connection) {
    std::int64_t rows = 0;
    return ExecWithErrors(connection, sql, THLDBParams(), showErrors, log, rows);
}
bool HLDBExecSql(THLADConnection* connection, const std::string& sql, bool showErrors, THLDBLogList* log) {
    std::int64_t rows = 0;
    return ExecWithErrors(connection, sql, THLDBParams(), showErrors, log, rows);
}
// The short form always shows engine errors and keeps no log.
bool HLDBExecSql(const std::string& sql, THLADConnection* connection) {
    std::int64_t rows = 0;
    return ExecWithErrors(connection, sql, THLDBParams(), true, nullptr, rows);
}
bool HLDBExecSql(const std::string& sql, bool showErrors, THLADConnection* connection) {
    std::int64_t rows = 0;
    return ExecWithErrors(connection, sql, THLDBParams(), showErrors, nullptr, rows);
}
bool HLDBExecSql(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors,
                 THLDBLogList* log) {
    std::int64_t rows = 0;
    return ExecWithErrors(connection, sql, params, showErrors, log, rows);
}
// Unlike the other overloads this one bypasses ExecWithErrors: an engine error is raised, with
// neither a message nor a log entry.
bool HLDBExecSql(const std::string& sql, const std::vector<Variant>& values, THLADConnection* connection) {
    std::int64_t rows = 0;
    return HLDBExecuteParams(sql, rows, connection, THLDBParams::Numbered(values));
}
bool HLDBExecSqlRows(const std::string& sql, std::int64_t& rowsAffected, bool showErrors, THLADConnection* connection,
                     THLDBLogList* log) {
    rowsAffected = 0;
    return ExecWithErrors(connection, sql, THLDBParams(), showErrors, log, rowsAffected);
}
// Has no waiting of its own; it forwards to HLDBExecSql and returns when the statement is done.
bool HLDBExecSqlWait(const std::string& sql, bool showErrors, THLDBLogList* log, THLADConnection* connection) {
    return HLDBExecSql(sql, showErrors, log, connection);
}
bool HLDBExecSqlWait(const std::string& sql, THLADConnection* connection) {
    return HLDBExecSql(sql, connection);
}

// --- changing one column
// --------------------------------------------------------------------------------------------------
namespace {
// Reads the row, lets apply write the one field, adds the change stamps and posts through the
// query's own editing. If the condition matches several rows, only the first is changed. The open
// stands outside the try, so its failure is raised whatever raiseErrors says.
template <class Apply>
bool SetFieldValueWith(const std::string& table, const std::string& field, const std::string& condition, bool selectAll,
                       bool withLastchange, const THLDBParams& conditionParams, THLADConnection* connection,
                       Apply apply, bool raiseErrors, bool catchEdit) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    // The key look-up below comes before OpenQuery, which would otherwise be the one to connect.
    if (!c->Connected()) c->Open();
    // the key columns come along so that exactly this row is written back
    const std::vector<std::string> keys = c->PrimaryKeyFields(table);
    std::string sql;
    if (selectAll) {
        sql = "select * from " + table + " where " + condition;
    } else {
        // Each column must appear once, so a key equal to the field or to LastChange is not added
        // again. Field Name with stamp and key Nr gives "select Name,LastChange,Nr from ...".
        sql = "select " + field;
        if (withLastchange) sql += ",LastChange";
        for (const auto& k : keys)
            if (!SameText(k, field) && !(withLastchange && SameText(k, "LastChange"))) sql += "," + k;
        sql += " from " + table + " where " + condition;
    }
    THLDBQueryPtr q = OpenQuery(c, sql, &conditionParams, true);
    if (!q->Active() || q->IsEmpty()) return false;
    auto edit = [&] {
        // Table and keys have to be set before Post, which resolves them once and then keeps them.
        // If the table has no key, the list is empty and the query compares the read values
        // instead.
        q->UpdateTableName = table;
        q->KeyFields = keys;
        q->Edit();
        apply(q->FieldByName(field));
        // A stamp is written for each of these columns the select brought along. With "select *"
        // that happens even when withLastchange is false. The time is stored in UTC.
        if (THLDBField* f = q->FindField("Lastchange")) f->SetAsDateTime(NowUTC());
        if (THLDBField* f = q->FindField("LastChangeBy_Nr")) f->SetAsString(c->HLUserNr);
        q->Post();
    };
    // Without catchEdit, errors from editing go to the caller as they are; with it, raiseErrors
    // chooses between raising and returning false.
    if (!catchEdit) {
        edit();
        return true;
    }
    try {
        edit();
        return true;
    } catch (const std::exception&) {
        if (raiseErrors) throw;
        return false;
    }
}
} // namespace

bool HLDBSetFieldValue(const std::string& table, const std::string& field, const std::string& condition,
                       const std::string& value, bool selectAll, bool withLastchange, bool raiseErrors,
                       const THLDBParams& conditionParams, THLADConnection* connection) {
    return SetFieldValueWith(
        table, field, condition, selectAll, withLastchange, conditionParams, connection,
        [&](THLDBField& f) { f.SetAsString(value); }, raiseErrors, true);
}

// The two flags stand in the opposite order to HLDBSetFieldValue: withLastchange comes first here,
// selectAll first there. Both are plain bools, so a mix-up compiles silently. Errors while writing
// are raised, since catchEdit is false.
bool HLDBSetFieldValueFloat(const std::string& table, const std::string& field, const std::string& condition,
                            bool withLastchange, bool selectAll, float value, const THLDBParams& conditionParams,
                            THLADConnection* connection) {
    return SetFieldValueWith(
        table, field, condition, selectAll, withLastchange, conditionParams, connection,
        [&](THLDBField& f) { f.SetAsFloat(value); }, true, false);
}

bool HLDBSetFieldValueCurrency(const std::string& table, const std::string& field, const std::string& condition,
                               bool withLastchange, bool selectAll, Currency value, const THLDBParams& conditionParams,
                               THLADConnection* connection) {
    return SetFieldValueWith(
        table, field, condition, selectAll, withLastchange, conditionParams, connection,
        [&](THLDBField& f) { f.SetAsCurrency(value); }, true, false);
}

bool HLDBSetFieldValueDateTime(const std::string& table, const std::string& field, const std::string& condition,
                               bool withLastchange, bool selectAll, TDateTime value, const THLDBParams& conditionParams,
                               THLADConnection* connection) {
    return SetFieldValueWith(
        table, field, condition, selectAll, withLastchange, conditionParams, connection,
        [&](THLDBField& f) { f.SetAsDateTime(value); }, true, false);
}

// --- field and list helpers
// --------------------------------------------------------------------------------------------
int HLDBOpenSQLToStringList(const std::string& fieldName, const std::string& secondFieldName, const std::string& sql,
                            std::vector<std::string>& list, THLADConnection* connection) {
    list.clear();
    THLDBQueryPtr q = OpenQuery(connection, sql, nullptr, true);
    if (!q->Active()) return 0;
    THLDBField* first = fieldName.empty() ? nullptr : q->FindField(fieldName);
    // The pointer can be taken once before the loop, because Next loads each row into the same
    // field objects.
    if (!first && q->FieldCount() > 0) first = &q->Fields(0);
    for (q->First(); !q->Eof(); q->Next()) {
        std::string line = first ? first->AsString() : std::string();
        if (!secondFieldName.empty()) {
            std::string second = q->FieldByName(secondFieldName).AsString();
            // The pair has to be replaced before the single carriage return, or its line feed
            // would be left behind. "a\r\nb" becomes "a/nb", which keeps each entry on one line.
            second = StringReplaceAll(second, "\r\n", "/n");
            second = StringReplaceAll(second, "\r", "/n");
            line += ";" + second;
        }
        list.push_back(line);
    }
    return static_cast<int>(list.size());
}

// The default stands in for a missing column only; a column that is there but null gives whatever
// its AsString returns.
std::string SQLFieldAsStringDef(THLADQuery& dataset, const std::string& fieldName, const std::string& def) {
    THLDBField* f = dataset.FindField(fieldName);
    return f ? f->AsString() : def;
}

// Equal text is not written, so the field is not marked as modified on its account and Post leaves
// it out of the update. Empty text clears the field. A size of 0 or less means no limit; otherwise
// the text is shortened to that many characters, not bytes.
void SetFieldStringIfChanged(THLDBField* field, const std::string& text) {
    if (!field || field->AsString() == text) return;
    if (text.empty())
        field->Clear();
    else if (field->Size() <= 0)
        field->SetAsString(text);
    else
        field->SetAsString(FirstChars(text, field->Size()));
}

void SetBlobFieldBinary(THLDBField* field) {
    if (field) field->SetBinary(true);
}

// Never passes on a failed date conversion: the text of the field is tried next, and 0 is the
// answer when that cannot be read either. A null pointer also gives 0, so the caller cannot tell
// these cases apart.
TDateTime HLDBFieldAsDateTime(THLDBField* field) {
    if (!field) return 0;
    try {
        return field->AsDateTime();
    } catch (const std::exception&) {
        TDateTime result = 0;
        if (TryStrToDateTime(field->AsString(), result)) return result;
        return 0;
    }
}

} // namespace hl
