// links: hl_data
// The SQL rewriting of the database layer for every database kind: the first byte picks the acting user (none,
// a valid GUID, or a text that is none) and whether Firebird 3 identifiers are mapped, the rest is the statement.
// The rewriter never fails and leaves a statement without macros or escapes alone.
#include "data/HLFuncsDBCoreMacros.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr const char* kUsers[] = {"", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "{not-a-guid}", "12345"};
    THLSQLMacroContext context;
    context.UserNr = kUsers[data[0] % 4];
    context.Firebird3IdentifierMapping = (data[0] & 4) != 0;
    const std::string_view sql = fuzz::Text(data + 1, size - 1);

    static constexpr THLDBKind kKinds[] = {hldbMSAccess, hldbMSSQL,    hldbMySQL,      hldbSQLite,
                                           hldbOracle,   hldbFirebird, hldbPostgreSQL, hldbUnknown};
    for (THLDBKind kind : kKinds) {
        const std::string prepared = HLDBPrepareSQL(sql, kind, context);
        const std::string escapes = SQLRewriteEscapes(sql, kind);
        if (sql.find('{') == std::string_view::npos) HL_FUZZ_CHECK(escapes == sql);
        (void)prepared;
    }
    const std::string replaced = SQLReplacePlaceholders(sql, context);
    if (sql.find(':') == std::string_view::npos) HL_FUZZ_CHECK(replaced == sql);
    const std::string mapped = HLFirebird3MapIdentifiers(sql);
    HLFirebird3UnmapColumnName(sql.substr(0, 64));
    const std::string shortName = HLFirebird3ShortName(sql.substr(0, 80));
    HL_FUZZ_CHECK(sql.substr(0, 80).size() <= HLFirebird3MaxIdentifierLength
                      ? shortName == sql.substr(0, 80)
                      : shortName.size() <= HLFirebird3MaxIdentifierLength);
    (void)mapped;
    return 0;
}
