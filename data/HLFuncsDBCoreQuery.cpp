// THLADQuery: reading a result into typed fields, walking its rows, and writing rows of a one-table select back
// by their key.
#include "data/HLFuncsDBCoreQuery.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCorePrepare.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace hl {

// Runs a select and keeps its whole result in memory as rows of values, with one set of typed
// fields standing as a window on the current row. Opening fills the rows, moving copies a row into
// the fields, and field writes reach the rows and the database only through Post. Post and Delete
// work out the table and its key on first use, then build a statement whose condition comes from
// the values as they were read, not from the edited fields. The state (inactive, browse, edit,
// insert) decides which calls are allowed, and moving while editing posts first. Two streaming
// forms hand rows to a callback instead of keeping them, and a shared cache of column lists spares
// a statement when only a new row is wanted.
std::atomic<int> HLDBLiveQueryCount{0};

THLADQuery::THLADQuery() {
    ++HLDBLiveQueryCount;
}

// Delegates to the default constructor first, so the live count is already raised when the body
// runs. Should ReadSettings throw, the destructor still runs, as it does after any completed
// delegated constructor, and the count stays balanced.
THLADQuery::THLADQuery(bool createConnection) : THLADQuery() {
    if (createConnection) {
        fOwnedConnection = std::make_unique<THLADConnection>();
        fOwnedConnection->ReadSettings(std::string(), false);
        fConnection = fOwnedConnection.get();
    }
}

THLADQuery::THLADQuery(THLADConnection* connection) : THLADQuery() {
    fConnection = connection;
}

// Nothing is posted here: an edit still pending when the query goes is dropped. A connection
// passed in from outside is left alone; one created by the query goes with it.
THLADQuery::~THLADQuery() {
    --HLDBLiveQueryCount;
}

// Closing first drops the rows and any pending edit, since they belong to the old connection. An
// owned connection is kept until the query is destroyed, even when another one is set here.
void THLADQuery::SetConnection(THLADConnection* connection) {
    Close();
    fConnection = connection;
}

bool THLADQuery::ReadSettings(const std::string& iniFileName) {
    if (!fConnection) return false;
    fConnection->SetParamsText(dbdetail::ConnectionParamsFromSettings(iniFileName));
    return !fConnection->ParamsText().empty();
}

void THLADQuery::CheckActive() const {
    if (fState == TDataSetState::dsInactive) throw Exception("Cannot perform this operation on a closed dataset");
}

// Because Close runs first, a failure in preparing or running the text leaves the query closed and
// empty rather than showing the previous result.
void THLADQuery::Open() {
    Close();
    if (!fConnection) throw Exception("Database not connected");
    if (!fConnection->Connected()) fConnection->Open();
    fEngineSQL = dbdetail::PrepareStatementText(*fConnection, SQL);
    dbengine::TResult result;
    dbdetail::QueryDirect(*fConnection, fEngineSQL, Params, FetchSkip, FetchMax, result);
    fFields.clear();
    fFieldIndex.clear();
    fFields.reserve(result.Columns.size());
    // The column names are moved out of the result, so result.Columns must not be read for names
    // after this loop.
    for (auto& c : result.Columns) fFields.emplace_back(std::move(c.Name), c.Type, c.Size);
    fRows = std::move(result.Rows);
    fReadTexts = std::move(result.ReadTexts);
    fState = TDataSetState::dsBrowse;
    // Table and key were derived from the former SQL text. Without clearing them, a query reopened
    // with another text would write to the earlier table.
    fResolvedTable.clear();
    fResolvedKeys.clear();
    First();
}

void THLADQuery::OpenEach(const std::function<bool()>& eachRow) {
    OpenEachRow([this, &eachRow](std::vector<Variant>& values) {
        // The loop stops at the shorter of the two lists, so a row with fewer values than columns
        // leaves the remaining fields as they were.
        for (std::size_t i = 0; i < fFields.size() && i < values.size(); ++i) {
            fFields[i].SetEditable(false);
            fFields[i].Load(std::move(values[i]));
        }
        return eachRow();
    });
}

// Setting EachRow on the result makes the engine deliver rows through the callback. The fields are
// built from the columns that come with the first row, so a result without rows never calls
// eachRow and never creates fields. fRows stays empty throughout, so RecordCount is 0 even while a
// row is being handled.
void THLADQuery::OpenEachRow(const std::function<bool(std::vector<Variant>& values)>& eachRow) {
    Close();
    if (!fConnection) throw Exception("Database not connected");
    if (!fConnection->Connected()) fConnection->Open();
    fEngineSQL = dbdetail::PrepareStatementText(*fConnection, SQL);
    dbengine::TResult result;
    result.EachRow = [this, &eachRow](const std::vector<dbengine::TColumn>& columns, std::vector<Variant>& row) {
        // The inactive state left by Close doubles as the mark that no row has come yet, so this
        // block runs for the first row and is skipped for the following ones.
        if (fState == TDataSetState::dsInactive) {
            fFields.clear();
            fFieldIndex.clear();
            fFields.reserve(columns.size());
            for (const auto& c : columns) fFields.emplace_back(c.Name, c.Type, c.Size);
            fState = TDataSetState::dsBrowse;
            fBof = true;
            fEof = false;
        }
        const bool more = eachRow(row);
        // Cleared only after the callback returns, so Bof is true exactly while the first row is
        // handled.
        fBof = false;
        return more;
    };
    try {
        dbdetail::QueryDirect(*fConnection, fEngineSQL, Params, FetchSkip, FetchMax, result);
    } catch (...) {
        // A throw from the engine or from eachRow would otherwise leave the query in browse state
        // with half-read fields.
        Close();
        throw;
    }
    Close();
}

namespace {

// The columns of the texts opened for a new row, by kind and engine text, with the schema generation they were read
// in; a bounded number of them.
struct TNewRowShapes {
    struct TShape {
        std::uint64_t Generation = 0;
        std::vector<dbengine::TColumn> Columns;
    };
    static constexpr std::size_t kMost = 256;
    // Guards Shapes, which every query of the program shares. It is held for look-up and storing,
    // not while a statement runs.
    std::mutex Lock;
    std::map<std::pair<int, std::string>, TShape> Shapes;
};

// One instance for the whole program, built on the first call; the language makes that
// initialisation thread-safe.
TNewRowShapes& NewRowShapes() {
    static TNewRowShapes shapes;
    return shapes;
}

} // namespace

// Looks for the columns under the database kind and prepared text. On a hit it builds the fields
// from them and shows an empty result; on a miss it opens normally and stores the columns it got.
// Two threads that miss together both run the statement, and the later one replaces the equal
// entry.
void THLADQuery::OpenForNewRow() {
    if (!fConnection) throw Exception("Database not connected");
    if (!fConnection->Connected()) fConnection->Open();
    const int kind = fConnection->GetDatabaseType();
    if (kind != hldbPostgreSQL && kind != hldbSQLite) {
        Open();
        return;
    }
    const std::string text = dbdetail::PrepareStatementText(*fConnection, SQL);
    // Read before the statement runs. If the schema changes while Open is reading, the stored
    // shape carries the older generation and the next look-up misses it, instead of taking
    // outdated columns as current.
    const std::uint64_t generation = dbengine::KeptStatementsGeneration();
    TNewRowShapes& shapes = NewRowShapes();
    {
        std::lock_guard lock(shapes.Lock);
        const auto found = shapes.Shapes.find({kind, text});
        if (found != shapes.Shapes.end() && found->second.Generation == generation) {
            Close();
            fEngineSQL = text;
            fFields.reserve(found->second.Columns.size());
            for (const auto& c : found->second.Columns) fFields.emplace_back(c.Name, c.Type, c.Size);
            fState = TDataSetState::dsBrowse;
            fResolvedTable.clear();
            fResolvedKeys.clear();
            // With no rows this sets the position to -1, makes both Bof and Eof true and loads
            // null into each field, ready for Insert.
            First();
            return;
        }
    }
    Open();
    TNewRowShapes::TShape shape{generation, {}};
    shape.Columns.reserve(fFields.size());
    for (const auto& f : fFields) shape.Columns.push_back({f.FieldName(), f.DataType(), f.Size()});
    std::lock_guard lock(shapes.Lock);
    // At 256 entries the whole map is emptied rather than one entry chosen for removal. The texts
    // still in use are simply read and stored again.
    if (shapes.Shapes.size() >= TNewRowShapes::kMost) shapes.Shapes.clear();
    shapes.Shapes[{kind, text}] = std::move(shape);
}

// Discards a pending edit without posting it. SQL, Params, the paging values and the last affected
// count survive, so the query can be opened again as it stands. Pointers obtained from FindField
// are invalid afterwards, because the fields themselves are destroyed.
void THLADQuery::Close() {
    fState = TDataSetState::dsInactive;
    fFields.clear();
    fFieldIndex.clear();
    fRows.clear();
    fReadTexts.clear();
    fRecNo = -1;
    // Needed for ReadOnce: with the old number kept, the first row of the next result would look
    // already loaded or already passed.
    fLoadedRow = -1;
    fEof = fBof = true;
}

std::int64_t THLADQuery::ExecSQL() {
    Close();
    if (!fConnection) throw Exception("Database not connected");
    if (!fConnection->Connected()) fConnection->Open();
    fEngineSQL = dbdetail::PrepareStatementText(*fConnection, SQL);
    fRowsAffected = fConnection->ExecuteDirect(fEngineSQL, Params);
    return fRowsAffected;
}

// --- rows
// -------------------------------------------------------------------------------------------------------------
void THLADQuery::LoadRow() {
    for (auto& f : fFields) f.SetEditable(false);
    if (fRecNo < 0 || fRecNo >= static_cast<int>(fRows.size())) {
        for (auto& f : fFields) f.Load(Variant());
        return;
    }
    if (ReadOnce) {
        // The values of this row were moved into the fields, so a second load would fetch emptied
        // values from fRows. The fields already hold what is wanted.
        if (fRecNo == fLoadedRow) return;
        // Rows may be skipped forward but not revisited: after index 4 was loaded, index 6 is
        // accepted and index 3 raises.
        if (fRecNo < fLoadedRow) throw Exception("The rows of this result are read once, forward");
        fLoadedRow = fRecNo;
        auto& row = fRows[fRecNo];
        for (std::size_t i = 0; i < fFields.size(); ++i) fFields[i].Load(std::move(row[i]));
        return;
    }
    const auto& row = fRows[fRecNo];
    for (std::size_t i = 0; i < fFields.size(); ++i) fFields[i].Load(row[i]);
}

// Post calls this only after the database accepted the update. Until then fRows must keep the
// values as read, because KeyCondition finds the row by them.
void THLADQuery::StoreRow() {
    if (fRecNo < 0 || fRecNo >= static_cast<int>(fRows.size())) return;
    auto& row = fRows[fRecNo];
    for (std::size_t i = 0; i < fFields.size(); ++i) row[i] = fFields[i].Value();
}

// Pending changes are posted before the move, since LoadRow would overwrite the written fields. On
// a closed query this raises nothing and just leaves an empty position.
void THLADQuery::First() {
    if (fState == TDataSetState::dsEdit || fState == TDataSetState::dsInsert) Post();
    fRecNo = fRows.empty() ? -1 : 0;
    fBof = true;
    fEof = fRows.empty();
    LoadRow();
}

void THLADQuery::Next() {
    CheckActive();
    if (fState != TDataSetState::dsBrowse) Post();
    fBof = false;
    // Stepping past the end sets Eof but keeps the position. With three rows, a Next at fRecNo 2
    // finds 2 + 1 >= 3, so the fields still show the third row and RecNo still gives 3.
    if (fRecNo + 1 >= static_cast<int>(fRows.size())) {
        fEof = true;
        return;
    }
    ++fRecNo;
    LoadRow();
}

void THLADQuery::Prior() {
    CheckActive();
    if (fState != TDataSetState::dsBrowse) Post();
    fEof = false;
    // Bof becomes true only on a step back from the first row, not on arriving there, so a loop
    // until Bof still handles that row.
    if (fRecNo <= 0) {
        fBof = true;
        return;
    }
    --fRecNo;
    LoadRow();
}

void THLADQuery::Last() {
    CheckActive();
    if (fState != TDataSetState::dsBrowse) Post();
    fRecNo = static_cast<int>(fRows.size()) - 1;
    // Eof is true at once although the fields show the last row. A backward walk from here must
    // test Bof.
    fEof = true;
    fBof = fRows.empty();
    LoadRow();
}

void THLADQuery::SetRecNo(int recNo) {
    CheckActive();
    // A number out of range is ignored, and a pending edit is then left untouched because the test
    // comes before Post. The test also holds after posting an insert, which can only lengthen the
    // rows.
    if (recNo < 1 || recNo > static_cast<int>(fRows.size())) return;
    if (fState != TDataSetState::dsBrowse) Post();
    fRecNo = recNo - 1;
    fEof = fBof = false;
    LoadRow();
}

// --- fields
// -----------------------------------------------------------------------------------------------------------
THLDBField* THLADQuery::FindField(const std::string& name) {
    if (fFieldIndex.empty() && !fFields.empty()) {
        fFieldIndex.reserve(fFields.size());
        for (std::size_t i = 0; i < fFields.size(); ++i)
            fFieldIndex.emplace(UpperCase(fFields[i].FieldName()), static_cast<int>(i));
    }
    const auto it = fFieldIndex.find(UpperCase(name));
    if (it != fFieldIndex.end() && SameText(fFields[it->second].FieldName(), name)) return &fFields[it->second];
    // Not indexed under that name (or renamed since): the plain search.
    return THLDataSet::FindField(name);
}

THLDBField& THLADQuery::Fields(int index) {
    CheckFieldIndex(index, FieldCount());
    return fFields[index];
}

std::vector<std::string> THLADQuery::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fFields) names.push_back(f.FieldName());
    return names;
}

// --- editing
// ----------------------------------------------------------------------------------------------------------
namespace {

// Bytes from 0x80 up count as word characters, so a UTF-8 name with umlauts stays one token. The
// cast matters because isalnum is undefined for negative char values.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The words and symbols of a select at parenthesis depth 0, quoted texts skipped.
std::vector<std::string> TopLevelTokens(const std::string& sql) {
    std::vector<std::string> tokens;
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (c == '\'') {
            // A doubled quote inside the text is stepped over as a pair, so 'it''s' ends at its
            // last quote. An unclosed text runs to the end of the statement.
            std::size_t j = i + 1;
            while (j < n && !(sql[j] == '\'' && (j + 1 >= n || sql[j + 1] != '\''))) j += sql[j] == '\'' ? 2 : 1;
            i = j + 1;
            // A lone quote stands for the whole text, so words inside it cannot be taken for
            // keywords.
            if (depth == 0) tokens.push_back("'");
            continue;
        }
        if (c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const std::size_t j = sql.find(close, i + 1);
            const std::size_t end = j == std::string::npos ? n : j + 1;
            if (depth == 0) tokens.push_back(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '{') {
            const std::size_t j = sql.find('}', i + 1);
            const std::size_t end = j == std::string::npos ? n : j + 1;
            if (depth == 0) tokens.push_back(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '(') {
            if (depth == 0) tokens.push_back("(");
            ++depth;
            ++i;
            continue;
        }
        if (c == ')') {
            --depth;
            ++i;
            continue;
        }
        if (IsWordChar(c)) {
            // Dots are kept inside the word, so a name such as s.t1 comes out as one token.
            std::size_t j = i;
            while (j < n && (IsWordChar(sql[j]) || sql[j] == '.')) ++j;
            if (depth == 0) tokens.push_back(sql.substr(i, j - i));
            i = j;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c)) && depth == 0) tokens.push_back(std::string(1, c));
        ++i;
    }
    return tokens;
}

// The bare name of a table token: {id name}, "name", `name`, [name] or name.
std::string BareName(const std::string& token) {
    if (token.size() >= 2 && token.front() == '{') {
        std::string inner = Trim(token.substr(1, token.size() - 2));
        // "{id orders}" has the inner text "id orders", which gives "orders". Another kind of
        // brace escape names no table and gives an empty result.
        if (inner.size() > 3 && SameText(inner.substr(0, 3), "id ")) return Trim(inner.substr(3));
        return std::string();
    }
    if (token.size() >= 2 && (token.front() == '"' || token.front() == '`' || token.front() == '['))
        return token.substr(1, token.size() - 2);
    return token;
}

// The single table a select reads; empty when it reads none or several.
std::string SingleTableOf(const std::string& sql) {
    const std::vector<std::string> t = TopLevelTokens(sql);
    std::size_t i = 0;
    while (i < t.size() && !SameText(t[i], "from")) ++i;
    if (i + 1 >= t.size()) return std::string();
    const std::string table = BareName(t[i + 1]);
    if (table.empty() || t[i + 1] == "(" || t[i + 1] == "'") return std::string();
    static const char* const kEnds[] = {"where", "order", "group", "having", "limit",
                                        "union", "for",   "rows",  "offset", "fetch"};
    for (std::size_t j = i + 2; j < t.size(); ++j) {
        const std::string& w = t[j];
        if (std::any_of(std::begin(kEnds), std::end(kEnds), [&](const char* e) { return SameText(w, e); })) break;
        if (w == "," || SameText(w, "join")) return std::string();
    }
    return table;
}

// Statements built here carry names in this neutral escape and must pass through
// PrepareStatementText before they run.
std::string Quoted(const std::string& name) {
    return "{id " + name + "}";
}

} // namespace

// Resolves once per opened result: later changes to UpdateTableName or KeyFields count only after
// the next opening. Keys come from KeyFields, then the primary key, then the non-blob, non-memo
// columns.
void THLADQuery::ResolveUpdateTable() {
    if (!fResolvedTable.empty()) return;
    const std::string table = UpdateTableName.empty() ? SingleTableOf(SQL) : UpdateTableName;
    if (table.empty()) throw Exception("The result cannot be changed: it does not come from one table");
    std::vector<std::string> keys = KeyFields;
    if (keys.empty() && fConnection) keys = fConnection->PrimaryKeyFields(table);
    if (keys.empty()) {
        // a table without key: the row is found by all its read values
        for (const auto& f : fFields)
            if (f.DataType() != TFieldType::ftBlob && f.DataType() != TFieldType::ftMemo) keys.push_back(f.FieldName());
    }
    // KeyCondition reads the original value at the position of each key field, so every key has to
    // be among the result's columns. This applies to inserts too, as Post resolves the table for
    // both.
    for (const auto& k : keys)
        if (!FindField(k)) throw Exception("The result of \"" + table + "\" lacks its key field \"" + k + "\"");
    // Stored only after all checks passed, so a refused attempt is examined afresh next time.
    fResolvedTable = table;
    fResolvedKeys = keys;
}

void THLADQuery::Edit() {
    CheckActive();
    if (ReadOnce) throw Exception("The rows of this result are read once, forward");
    if (fState == TDataSetState::dsEdit || fState == TDataSetState::dsInsert) return;
    if (fRows.empty() || fRecNo < 0) throw Exception("Cannot perform this operation on an empty dataset");
    fState = TDataSetState::dsEdit;
    for (auto& f : fFields) f.SetEditable(true);
}

void THLADQuery::Insert() {
    CheckActive();
    if (ReadOnce) throw Exception("The rows of this result are read once, forward");
    if (fState != TDataSetState::dsBrowse) Post();
    // fRecNo keeps pointing at the row shown before, which is what lets Cancel bring that row
    // back.
    fState = TDataSetState::dsInsert;
    for (auto& f : fFields) {
        f.Load(Variant());
        f.SetEditable(true);
    }
}

void THLADQuery::Cancel() {
    if (fState != TDataSetState::dsEdit && fState != TDataSetState::dsInsert) return;
    fState = TDataSetState::dsBrowse;
    // Reloading from fRows is enough to undo the field writes, because these never touch fRows
    // before a successful Post.
    LoadRow();
}

namespace {
// "{id k1} = :hlk1 and {id k2} is null ..." for the original values of the row; a date-time read from a text of
// its own (readTexts) is compared by that text.
std::string KeyCondition(const std::vector<std::string>& keys, const std::vector<THLDBField>& fields,
                         const std::vector<Variant>& original, const std::map<int, std::string>& readTexts,
                         THLDBParams& params) {
    std::string where;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t index = 0;
        while (index < fields.size() && !SameText(fields[index].FieldName(), keys[k])) ++index;
        // The value as read is used, so a row whose key column was itself edited is still found
        // under its old key.
        const Variant& v = original[index];
        if (!where.empty()) where += " and ";
        // In SQL a comparison with null is never true, so a null key needs its own form. Names
        // follow the key's place: for a null first key and a second key of 5, the text is "{id a}
        // is null and {id b} = :hlk2".
        if (v.IsNull()) {
            where += Quoted(fields[index].FieldName()) + " is null";
        } else {
            const std::string name = "hlk" + std::to_string(k + 1);
            where += Quoted(fields[index].FieldName()) + " = :" + name;
            const auto text = readTexts.find(static_cast<int>(index));
            if (text != readTexts.end())
                params.Add(name, Variant(text->second), TFieldType::ftString);
            else
                params.Add(name, v,
                           fields[index].DataType() == TFieldType::ftBlob ? TFieldType::ftBlob : TFieldType::ftUnknown);
        }
    }
    return where;
}

// Runs a change meant for the one row shown in a transaction of its own; one that reached more rows (a key that
// names no single row, such as two equal rows of a table without key) is undone and refused with the given text.
std::int64_t ExecuteOnOneRow(THLADConnection& connection, const std::string& text, const THLDBParams& params,
                             const std::string& refusal) {
    // Stands outside the try, so a transaction that could not be started is not rolled back.
    connection.StartTransaction();
    try {
        const std::int64_t rows = connection.ExecuteDirect(text, params);
        // Thrown inside the try, so the handler undoes the change before the caller sees the
        // refusal. No rows at all is committed and returned as 0, and the caller judges it.
        if (rows > 1) throw Exception(refusal + std::to_string(rows) + " Zeilen statt einer getroffen.");
        connection.Commit();
        return rows;
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

// The read texts of a row (none for rows the engine gave none).
const std::map<int, std::string>& ReadTextsOf(const std::vector<std::map<int, std::string>>& texts, int row) {
    static const std::map<int, std::string> none;
    return row >= 0 && static_cast<std::size_t>(row) < texts.size() ? texts[static_cast<std::size_t>(row)] : none;
}

TFieldType BindType(const THLDBField& f) {
    if (f.DataType() == TFieldType::ftBlob) return TFieldType::ftBlob;
    // A date-time field that currently holds text is bound without this type, so the text goes out
    // as it is.
    if (IsDateTimeFieldType(f.DataType()) && f.Value().Kind() != VariantKind::Text) return TFieldType::ftDateTime;
    return TFieldType::ftUnknown;
}
} // namespace

// Writes only fields marked as modified. If the statement fails, the state stays edit or insert
// with the field values intact, so the caller can correct and post again or call Cancel.
void THLADQuery::Post() {
    if (fState != TDataSetState::dsEdit && fState != TDataSetState::dsInsert) return;
    if (!fConnection) throw Exception("Database not connected");
    ResolveUpdateTable();
    THLDBParams params;
    std::string sql;
    if (fState == TDataSetState::dsEdit) {
        std::string sets;
        int n = 0;
        for (const auto& f : fFields) {
            if (!f.Modified()) continue;
            const std::string name = "hlv" + std::to_string(++n);
            if (!sets.empty()) sets += ", ";
            sets += Quoted(f.FieldName()) + " = :" + name;
            params.Add(name, f.Value(), BindType(f));
        }
        // An edit in which nothing was written ends quietly, without a statement and without
        // changing RowsAffected.
        if (sets.empty()) {
            fState = TDataSetState::dsBrowse;
            for (auto& f : fFields) f.SetEditable(false);
            return;
        }
        sql = "update " + Quoted(fResolvedTable) + " set " + sets + " where " +
              KeyCondition(fResolvedKeys, fFields, fRows[fRecNo], ReadTextsOf(fReadTexts, fRecNo), params);
    } else {
        std::string columns, values;
        int n = 0;
        // Columns that were not written are left out of the statement, so the database applies its
        // own defaults to them.
        for (const auto& f : fFields) {
            if (!f.Modified()) continue;
            const std::string name = "hlv" + std::to_string(++n);
            columns += (columns.empty() ? "" : ", ") + Quoted(f.FieldName());
            values += (values.empty() ? ":" : ", :") + name;
            params.Add(name, f.Value(), BindType(f));
        }
        if (columns.empty()) throw Exception("No field of the new row was given a value");
        sql = "insert into " + Quoted(fResolvedTable) + " (" + columns + ") values (" + values + ")";
        const int kind = fConnection->GetDatabaseType();
        if (InsertOnlyNew && (kind == hldbPostgreSQL || kind == hldbSQLite)) sql += " on conflict do nothing";
    }
    const std::string text = dbdetail::PrepareStatementText(*fConnection, sql);
    const std::int64_t rows =
        fState == TDataSetState::dsEdit
            ? ExecuteOnOneRow(*fConnection, text, params, "Die Zeile wurde nicht gespeichert: die Änderung hätte ")
            : fConnection->ExecuteDirect(text, params);
    fRowsAffected = rows;
    // A conflicting row was already there. The new one is dropped, the former row is shown again,
    // and RowsAffected stays 0 for the caller to see.
    if (rows == 0 && fState == TDataSetState::dsInsert && InsertOnlyNew) {
        Cancel();
        return;
    }
    // MySQL counts only rows whose values changed; every other kind counts the rows the key found
    if (rows == 0 && fState == TDataSetState::dsEdit && fConnection->GetDatabaseType() != hldbMySQL)
        throw Exception("The row to update was not found: it was deleted or its key changed");
    if (fState == TDataSetState::dsInsert) {
        // The appended row holds the field values as written. Anything the database filled in
        // itself, such as a default, appears only after reopening.
        std::vector<Variant> row;
        for (const auto& f : fFields) row.push_back(f.Value());
        fRows.push_back(std::move(row));
        fRecNo = static_cast<int>(fRows.size()) - 1;
    } else {
        // a changed value is stored as the engine writes it
        if (static_cast<std::size_t>(fRecNo) < fReadTexts.size())
            for (std::size_t i = 0; i < fFields.size(); ++i)
                if (fFields[i].Modified()) fReadTexts[static_cast<std::size_t>(fRecNo)].erase(static_cast<int>(i));
        StoreRow();
    }
    fState = TDataSetState::dsBrowse;
    fEof = fBof = false;
    LoadRow();
}

void THLADQuery::Delete() {
    CheckActive();
    if (fState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (fRows.empty() || fRecNo < 0) throw Exception("Cannot perform this operation on an empty dataset");
    if (!fConnection) throw Exception("Database not connected");
    // The edited values are given up first; the delete finds its row by the values as read.
    if (fState == TDataSetState::dsEdit) Cancel();
    ResolveUpdateTable();
    THLDBParams params;
    const std::string sql =
        "delete from " + Quoted(fResolvedTable) + " where " +
        KeyCondition(fResolvedKeys, fFields, fRows[fRecNo], ReadTextsOf(fReadTexts, fRecNo), params);
    const std::int64_t rows = ExecuteOnOneRow(*fConnection, dbdetail::PrepareStatementText(*fConnection, sql), params,
                                              "Die Zeile wurde nicht gelöscht: das Löschen hätte ");
    // MySQL counts the rows a delete found as every kind does
    if (rows == 0) throw Exception("The row to delete was not found: it was deleted or its key changed");
    // Read texts are matched to rows by position, so both lists must lose the same index or later
    // rows would be compared by a neighbour's text.
    if (static_cast<std::size_t>(fRecNo) < fReadTexts.size()) fReadTexts.erase(fReadTexts.begin() + fRecNo);
    fRows.erase(fRows.begin() + fRecNo);
    // After a delete the following row moves into this position, so a loop must not also call
    // Next. Deleting the last of three rows leaves 2 rows and moves fRecNo from 2 to 1; deleting
    // the only row gives -1, with Eof true and null fields.
    if (fRecNo >= static_cast<int>(fRows.size())) fRecNo = static_cast<int>(fRows.size()) - 1;
    fEof = fRows.empty();
    LoadRow();
}

} // namespace hl
