#pragma once
// The value of a named column of a query's current row, read as the caller needs it: a missing column and a null
// give the empty text, 0 or the zero date-time.
#include "data/HLFuncsDBCoreQuery.h"

#include <string>

namespace hl::rowvalues {

inline const THLDBField* Value(THLADQuery& row, const char* name) {
    const THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f : nullptr;
}
inline std::string TextOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsString() : std::string();
}
inline int IntegerOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsInteger() : 0;
}
inline TDateTime DateTimeOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsDateTime() : 0;
}

} // namespace hl::rowvalues
