#pragma once
// The list filter of the object routes: the peer's condition text ("sqlfilter") read by a small grammar over the
// columns of one record type and written again as a condition whose values are all bound parameters.
//
//   expr      := term {OR term}
//   term      := factor {AND factor}
//   factor    := NOT factor | '(' expr ')' | predicate
//   predicate := column op literal | column [NOT] LIKE literal | column IS [NOT] NULL
//              | column [NOT] IN '(' literal {',' literal} ')'
//   op        := '=' | '<>' | '!=' | '<' | '>' | '<=' | '>='          ("!=" is written as "<>")
//   literal   := 'text' ('' stands for one quote) | [+|-]digits[.digits]
//              | {dt 'yyyy-mm-dd hh:nn[:ss[.zzz]]'} | {ts '...'} | {d 'yyyy-mm-dd'} (the apostrophes may be left out)
//              | a macro of the database layer (":today", ":now", ":hluser_nr", ...)
//
// Keywords and columns are matched without regard to case. A column is the ColumnName() of a field of the record
// type that is no local field; the condition names it as the record does. Texts, numbers and date-times become the
// parameters ":hlf1", ":hlf2", ... (names already in use are skipped); a macro stays in the condition as the macro
// and the database layer replaces it. The condition is written from the parsed structure, never copied from the
// input, with the peer's parentheses kept. A LIKE is written for the database kind the condition runs on: on SQLite
// as HLDBSQLiteLikeCondition writes it (for a text column with the range of a text pattern's fixed beginning in two
// more parameters, after the pattern's or in its place), elsewhere as "column LIKE :hlfN".
//
// Refused, with a text naming the position (1-based) and the token: unknown columns and words, ";", comments,
// subqueries, function calls, double-quoted or bracketed names, unknown macros, unterminated texts and escapes,
// empty IN lists, tokens after the end of the condition, input longer than HLRESTListFilterMaxLength bytes and
// parentheses or NOTs nested deeper than HLRESTListFilterMaxDepth.
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"
#include "model/HLObjectFields.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace hl {

constexpr std::size_t HLRESTListFilterMaxLength = 8192;
constexpr int HLRESTListFilterMaxDepth = 32;

struct THLRESTListFilter {
    std::string Condition; // empty: no condition
    THLDBParams Params;    // the values of the condition's parameters
};

// Parses the peer's filter text over the columns of the record type. An empty or blank text gives an empty
// condition. Throws hl::Exception for anything the grammar does not allow, and for a column whose member hidden()
// accepts (a member that reads blank for the user: a filter on it would tell its value).
THLRESTListFilter HLParseRESTListFilter(std::string_view filter, const THLRecordType& type,
                                        const THLDBParams& usedParams = {},
                                        const std::function<bool(std::string_view)>& hidden = {},
                                        THLDBKind kind = hldbUnknown);

} // namespace hl
