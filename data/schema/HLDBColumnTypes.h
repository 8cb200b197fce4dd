#pragma once
// Column types by database kind. Schema statements never name an SQL type directly: they name the role of a
// column (identifier, date-time, integer, ...) and take the type text of that role for the database kind the
// statement will run on.
//
// Two forms of the same table:
//   - HLDBColumnTypesForKind: the texts of one kind as a value (pure, thread-safe); the statement builders of the
//     schema take this form.
//   - the eleven process-wide variables DBTypeGUID ... DBKeywordAdd, filled by HLDBSetColumnTypes for one kind
//     before schema work starts. They are unguarded: schema work runs on the main thread only, one run at a time.
#include "data/HLFuncsDBKind.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

// The role of a column; each role has one type text per database kind.
enum class THLDBColumnRole : std::uint8_t {
    crGUID,      // record identifier (38-character GUID text); a text type already carries its length
    crDateTime,  // date and time
    crInteger,   // whole number
    crFloat,     // floating-point number
    crSmallInt,  // flag or small number
    crMoney,     // money amount
    crString,    // text of limited length; the statement appends the length, e.g. "(20)"
    crMemo,      // text of unlimited length
    crBlob,      // binary data
    crDateTimeMs // date and time with fractions of a second
};

// The type texts of one database kind.
struct THLDBColumnTypes {
    std::string_view GUID;
    std::string_view DateTime;
    std::string_view Integer;
    std::string_view Float;
    std::string_view SmallInt;
    std::string_view Money;
    std::string_view String; // never with a length
    std::string_view Memo;
    std::string_view Blob;
    std::string_view DateTimeMs;
    std::string_view KeywordAdd; // the clause word of ALTER TABLE ... ADD

    // The type text of a role; a crString column gets "(length)" appended (for the other roles the length is
    // not used).
    std::string TypeOf(THLDBColumnRole role, int length = 0) const;
};

// The texts of a kind: 0 MS Access ... 6 PostgreSQL; every other value (255 among them) gives the "other"
// column. The kind is taken as given: 255 is not resolved to the global connection's kind here.
const THLDBColumnTypes& HLDBColumnTypesForKind(THLDBKind kind);

// --- the process-wide column-type variables ---------------------------------------------------------------------
// Empty at program start; HLDBSetColumnTypes fills them.
extern std::string DBTypeGUID;
extern std::string DBTypeDateTime;
extern std::string DBTypeInteger;
extern std::string DBTypeFloat;
extern std::string DBTypeSmallInt;
extern std::string DBTypeMoney;
extern std::string DBTypeString;
extern std::string DBTypeMemo;
extern std::string DBTypeBlob;
extern std::string DBTypeDateTimeMs;
extern std::string DBKeywordAdd;

// Sets all eleven variables for the kind; kind 255 takes the kind of the global connection (HLDBMainKind)
// instead, and a kind outside 0 to 6 (also an unknown kind of the global connection) sets the "other" texts.
void HLDBSetColumnTypes(THLDBKind kind);
// The current texts of the eleven variables as one value (views into the variables: valid until the next
// HLDBSetColumnTypes).
THLDBColumnTypes HLDBCurrentColumnTypes();

} // namespace hl
