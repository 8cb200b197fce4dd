#pragma once
// Helpers of the dataset tests: a dataset's rows as one text, and the text of the error an action raises.
#include "data/HLFuncsDBCoreDataSet.h"

#include "core/HLException.h"

#include <functional>
#include <string>

namespace hl::test {

// The fields of the current row as "value|value" ("NULL" for a null).
inline std::string RowText(THLDataSet& d) {
    std::string text;
    for (int i = 0; i < d.FieldCount(); ++i) {
        if (i) text += "|";
        text += d.Fields(i).IsNull() ? "NULL" : d.Fields(i).AsString();
    }
    return text;
}

// Every row from the first, rows joined by ";".
inline std::string RowsText(THLDataSet& d) {
    std::string text;
    for (d.First(); !d.Eof(); d.Next()) text += (text.empty() ? "" : ";") + RowText(d);
    return text;
}

// The text of the hl::Exception the action raises; empty when it raises none.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return std::string();
}

} // namespace hl::test
