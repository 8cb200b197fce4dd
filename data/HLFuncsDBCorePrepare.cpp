// The way of a statement to the engine: macros and escapes for the kind, Firebird 3 short identifiers, and the
// parameters ":name" turned into the engine's placeholders with their values in order.
#include "data/HLFuncsDBCorePrepare.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"

namespace hl::dbdetail {

namespace {

bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

THLDBKind MainKind() {
    if (adcMain) {
        const THLDBKind kind = adcMain->GetDatabaseType();
        if (kind != hldbUnknown) return kind;
    }
    return HLDBDatabaseType.load();
}

// The kind 255 of the literal and escape helpers stands for the global connection's kind.
const bool gMainKindResolverSet = (HLDBSetMainKindResolver(&MainKind), true);

} // namespace

bool MapsIdentifiers(const THLADConnection& connection) {
    (void)gMainKindResolverSet;
    return connection.GetDatabaseType() == hldbFirebird && connection.FirebirdMajorVersion() > 0 &&
           connection.FirebirdMajorVersion() <= 3;
}

std::string PrepareStatementText(const THLADConnection& connection, const std::string& sql) {
    if (connection.RawSQL) return sql;
    THLSQLMacroContext context;
    context.UserNr = connection.HLUserNr;
    context.Firebird3IdentifierMapping = MapsIdentifiers(connection);
    return HLDBPrepareSQLCached(sql, connection.GetDatabaseType(), context);
}

std::string MapIdentifier(const THLADConnection& connection, const std::string& name) {
    return MapsIdentifiers(connection) ? HLFirebird3MapIdentifiers(name) : name;
}

std::string MapIdentifierBack(const THLADConnection& connection, const std::string& name) {
    return MapsIdentifiers(connection) ? HLFirebird3UnmapColumnName(name) : name;
}

void MapColumnNamesBack(const THLADConnection& connection, dbengine::TResult& result) {
    if (!MapsIdentifiers(connection)) return;
    for (auto& c : result.Columns) c.Name = HLFirebird3UnmapColumnName(c.Name);
}

TBoundText BindParameters(const THLADConnection& connection, const std::string& sql, const THLDBParams& params) {
    if (connection.RawSQL) return TBoundText{MapsIdentifiers(connection) ? HLFirebird3MapIdentifiers(sql) : sql, {}};
    const THLDBKind kind = connection.GetDatabaseType();
    const bool questionMarks = kind == hldbSQLite;
    const bool backslashEscapes = kind == hldbMySQL;
    TBoundText out;
    out.Text.reserve(sql.size());
    const std::size_t n = sql.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // a quoted text or identifier, copied as it is (doubled quotes stay inside)
            std::size_t j = i + 1;
            while (j < n) {
                if (backslashEscapes && sql[j] == '\\' && c != '`') {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const std::size_t end = j < n ? j + 1 : n;
            out.Text.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const std::size_t e = sql.find('\n', i);
            const std::size_t end = e == std::string::npos ? n : e;
            out.Text.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t e = sql.find("*/", i + 2);
            const std::size_t end = e == std::string::npos ? n : e + 2;
            out.Text.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == ':' && i + 1 < n && sql[i + 1] == ':') { // a PostgreSQL cast
            out.Text.append("::");
            i += 2;
            continue;
        }
        if (c == ':' && i + 1 < n && IsNameStart(sql[i + 1]) && (i == 0 || !IsNameChar(sql[i - 1]))) {
            std::size_t j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            const std::string name = sql.substr(i + 1, j - i - 1);
            const THLDBParam* p = params.FindParam(name);
            if (!p) throw EHLDBEngineError("Parameter '" + name + "' not found", sql);
            out.Values.push_back(dbengine::TBound{p->Value, p->DataType});
            out.Text += questionMarks ? std::string("?") : ":p" + std::to_string(out.Values.size());
            i = j;
            continue;
        }
        out.Text.push_back(c);
        ++i;
    }
    return out;
}

} // namespace hl::dbdetail
