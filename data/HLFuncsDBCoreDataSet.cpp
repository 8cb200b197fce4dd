// The field look-ups that every dataset shares.
#include "data/HLFuncsDBCoreDataSet.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"

namespace hl {

// Name look-ups built on the virtual FieldCount and Fields: FindField returns the address of the
// first match in index order, FieldByName turns its null into an exception, and CheckFieldIndex is
// the range check for derived classes.
THLDBField* THLDataSet::FindField(const std::string& name) {
    for (int i = 0; i < FieldCount(); ++i) {
        THLDBField& f = Fields(i);
        if (SameText(f.FieldName(), name)) return &f;
    }
    return nullptr;
}

THLDBField& THLDataSet::FieldByName(const std::string& name) {
    THLDBField* f = FindField(name);
    if (!f) throw Exception("Field '" + name + "' not found");
    return *f;
}

void THLDataSet::CheckFieldIndex(int index, int count) {
    if (index < 0 || index >= count) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace hl
