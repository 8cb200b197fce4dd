// links: hl_rest_server
// The list filter of the object routes over the client record: the first byte names the parameters already in
// use (bit n: "hlf<n+1>"), the rest is the peer's filter text, read for any database and for SQLite (whose LIKE is
// written with a cast pattern and the range of its beginning). A refused filter raises hl::Exception; any other
// exception is a fault. An accepted one must keep the parser's promise: the condition is built from columns,
// keywords, operators, macros and the parameters it binds, and holds nothing of the input's literals.
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "rest/server/HLRESTListFilter.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

using namespace hl;

namespace {

const THLRecordType& ClientType() {
    static const THLRecordType* type = [] {
        HLRegisterModelObjects();
        return HLRegisteredRecordType("client");
    }();
    HL_FUZZ_CHECK(type != nullptr);
    return *type;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsColumn(const THLRecordType& type, std::string_view word) {
    for (const THLFieldDef& field : type.Fields)
        if (!field.IsLocal() && field.ColumnName() == word) return true;
    return false;
}

bool IsKeyword(std::string_view word) {
    for (std::string_view k :
         {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "IN", "CAST", "AS", "TEXT", "COLLATE", "NOCASE"})
        if (word == k) return true;
    return false;
}

void CheckCondition(const THLRESTListFilter& filter, const THLRecordType& type, const THLDBParams& used) {
    static constexpr std::string_view kAllowed = " (),=<>:_";
    std::set<std::string> referenced;
    const std::string& c = filter.Condition;
    for (std::size_t i = 0; i < c.size();) {
        if (!IsWordChar(c[i]) && c[i] != ':') {
            HL_FUZZ_CHECK(kAllowed.find(c[i]) != std::string_view::npos);
            ++i;
            continue;
        }
        const bool colon = c[i] == ':';
        const std::size_t start = colon ? i + 1 : i;
        std::size_t end = start;
        while (end < c.size() && IsWordChar(c[end])) ++end;
        const std::string_view word(c.data() + start, end - start);
        HL_FUZZ_CHECK(!word.empty());
        if (colon) {
            // A bound parameter of the result (never one of the names in use), or a macro in its own spelling.
            if (filter.Params.FindParam(std::string(word))) {
                HL_FUZZ_CHECK(!used.FindParam(std::string(word)));
                referenced.insert(std::string(word));
            } else {
                HL_FUZZ_CHECK(HLDBMacroName(word) == word);
            }
        } else {
            HL_FUZZ_CHECK(IsKeyword(word) || IsColumn(type, word));
        }
        i = end;
    }
    HL_FUZZ_CHECK(static_cast<int>(referenced.size()) == filter.Params.Count());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const THLRecordType& type = ClientType();
    THLDBParams used;
    for (int bit = 0; bit < 8; ++bit)
        if (data[0] & (1u << bit)) used.Add("hlf" + std::to_string(bit + 1), Variant(bit));
    const std::string_view text = fuzz::Text(data + 1, size - 1);

    for (const THLDBKind kind : {hldbUnknown, hldbSQLite}) {
        THLRESTListFilter filter;
        try {
            filter = HLParseRESTListFilter(text, type, used, {}, kind);
        } catch (const Exception&) {
            return 0;
        }
        HL_FUZZ_CHECK(text.size() <= HLRESTListFilterMaxLength);
        if (Trim(text).empty()) HL_FUZZ_CHECK(filter.Condition.empty());
        HL_FUZZ_CHECK(!filter.Condition.empty() || filter.Params.Empty());
        CheckCondition(filter, type, used);
    }
    return 0;
}
