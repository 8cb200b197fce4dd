#pragma once
// The field values of a row the price lists read: a missing or null field gives the empty text, 0, no money, the
// date 0.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreDataSet.h"

#include <string>

namespace hl {

inline std::string HLPricesText(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}
inline int HLPricesInt(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
inline double HLPricesFloat(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline Currency HLPricesMoney(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
inline TDateTime HLPricesDate(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

} // namespace hl
