// The way of a statement to the engine: macros and escapes for the kind, Firebird 3 short identifiers, and the
// parameters ":name" turned into the engine's placeholders with their values in order.
#include "data/HLFuncsDBCorePrepare.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"

#include <memory>
#include <string_view>
#include <unordered_map>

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

namespace {

// A statement with the engine's placeholders and the names of its parameters in their order.
struct TShapeText {
    std::string Text;
    std::vector<std::string> Names;
};

// The same, kept: the text apart, so that a statement's run holds it while the table of shapes may start over.
struct TBoundShape {
    std::shared_ptr<const std::string> Text;
    std::vector<std::string> Names;
};

TShapeText ShapeOf(const std::string& sql, bool questionMarks, bool backslashEscapes) {
    TShapeText out;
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
            out.Names.push_back(sql.substr(i + 1, j - i - 1));
            out.Text += questionMarks ? std::string("?") : ":p" + std::to_string(out.Names.size());
            i = j;
            continue;
        }
        out.Text.push_back(c);
        ++i;
    }
    return out;
}

struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The shapes of the statements this thread ran, per form of the placeholders (plain, SQLite's question marks,
// MySQL's backslash escapes in quoted texts); a table starts over when it is full.
using TShapes = std::unordered_map<std::string, TBoundShape, TTextHash, std::equal_to<>>;
constexpr std::size_t kMaxShapes = 512;

const TBoundShape& CachedShape(const std::string& sql, bool questionMarks, bool backslashEscapes) {
    thread_local TShapes shapes[3];
    // The table's entry found last, compared with the text before the text is hashed for the table.
    thread_local const TShapes::value_type* last[3] = {};
    const int form = questionMarks ? 1 : backslashEscapes ? 2 : 0;
    TShapes& table = shapes[form];
    if (last[form] && last[form]->first == sql) return last[form]->second;
    const auto found = table.find(std::string_view(sql));
    if (found != table.end()) {
        last[form] = &*found;
        return found->second;
    }
    if (table.size() >= kMaxShapes) table.clear();
    TShapeText shape = ShapeOf(sql, questionMarks, backslashEscapes);
    last[form] = &*table
                       .emplace(sql, TBoundShape{std::make_shared<const std::string>(std::move(shape.Text)),
                                                 std::move(shape.Names)})
                       .first;
    return last[form]->second;
}

} // namespace

TBoundText BindParameters(const THLADConnection& connection, const std::string& sql, const THLDBParams& params) {
    if (connection.RawSQL)
        return TBoundText{nullptr, MapsIdentifiers(connection) ? HLFirebird3MapIdentifiers(sql) : sql, {}};
    const THLDBKind kind = connection.GetDatabaseType();
    const TBoundShape& shape = CachedShape(sql, kind == hldbSQLite, kind == hldbMySQL);
    TBoundText out;
    out.Values.reserve(shape.Names.size());
    for (const std::string& name : shape.Names) {
        const THLDBParam* p = params.FindParam(name);
        if (!p) throw EHLDBEngineError("Parameter '" + name + "' not found", sql);
        out.Values.push_back(dbengine::TBound{p->Value, p->DataType});
    }
    out.Shape = shape.Text;
    return out;
}

} // namespace hl::dbdetail
