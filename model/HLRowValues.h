#pragma once
// The value of a named column of a query's (or any dataset's) current row, read as the caller needs it: a missing
// column and a null give the empty text, 0 or the zero date-time.
#include "data/HLFuncsDBCoreQuery.h"

#include <string>

namespace hl::rowvalues {

inline const THLDBField* Value(THLDataSet& row, const char* name) {
    const THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f : nullptr;
}
inline std::string TextOf(THLDataSet& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsString() : std::string();
}
inline int IntegerOf(THLDataSet& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsInteger() : 0;
}
inline Currency CurrencyOf(THLDataSet& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsCurrency() : Currency();
}
inline TDateTime DateTimeOf(THLDataSet& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsDateTime() : 0;
}

} // namespace hl::rowvalues
