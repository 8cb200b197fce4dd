#include "ui/lists/HLFuncsTreeColumnMap.h"

#include "core/HLRunTime.h"

namespace hl {

bool THLColumnMap::Resolve(THLDataSet& rows) {
    if (fSource == &rows && fCount == rows.FieldCount()) return false;
    fSource = &rows;
    fCount = rows.FieldCount();
    fIndex.clear();
    for (int i = 0; i < fCount; ++i) fIndex.emplace(UpperCase(rows.Fields(i).FieldName()), i);
    return true;
}

bool THLColumnMap::Resolve(THLDataSet& rows, const std::vector<THLReadColumn>& reads) {
    if (!Resolve(rows)) return false;
    Require(reads);
    return true;
}

void THLColumnMap::Require(const std::vector<THLReadColumn>& reads) const {
    for (const THLReadColumn& c : reads) (void)Index(c.Name);
}

bool THLColumnMap::Has(const std::string& name) const {
    return fIndex.contains(UpperCase(name));
}

int THLColumnMap::Index(const std::string& name) const {
    const auto it = fIndex.find(UpperCase(name));
    if (it == fIndex.end()) throw THLMissingColumn(name);
    return it->second;
}

std::string THLColumnMap::Text(THLDataSet& rows, const std::string& name) const {
    const THLDBField& f = Field(rows, name);
    return f.IsNull() ? std::string() : f.AsString();
}

int THLColumnMap::Integer(THLDataSet& rows, const std::string& name) const {
    const THLDBField& f = Field(rows, name);
    return f.IsNull() ? 0 : f.AsInteger();
}

Currency THLColumnMap::CurrencyValue(THLDataSet& rows, const std::string& name) const {
    const THLDBField& f = Field(rows, name);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

TDateTime THLColumnMap::DateTime(THLDataSet& rows, const std::string& name) const {
    const THLDBField& f = Field(rows, name);
    return f.IsNull() ? 0 : f.AsDateTime();
}

} // namespace hl
