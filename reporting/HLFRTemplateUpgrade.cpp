#include "reporting/HLFRTemplateUpgrade.h"

#include "core/HLRunTime.h"
#include "reporting/HLRPReport.h"
#include "reporting/HLRPTemplate.h"

#include <algorithm>

namespace hl {

namespace {

// Frees the object of that name wherever it is; true when there was one.
bool RemoveObject(THLRPTemplate& t, const std::string& name) {
    for (THLRPPage& page : t.Pages)
        for (THLRPBand& band : page.Bands) {
            const auto it = std::find_if(band.Objects.begin(), band.Objects.end(),
                                         [&](const THLRPObject& o) { return SameText(o.Name, name); });
            if (it != band.Objects.end()) {
                band.Objects.erase(it);
                return true;
            }
        }
    return false;
}

} // namespace

bool RemoveHiddenColumn(THLReport& report, const std::string& column) {
    const std::string variable = "mem" + column + "Col_Visible";
    if (report.HasVariable(variable) && LowerCase(report.VariableValue(variable).AsString()) != "false") return false;
    THLRPTemplate& t = report.Template();
    if (!RemoveObject(t, "mem" + column)) return false;
    RemoveObject(t, "mem" + column + "Col");
    RemoveObject(t, "memFiller" + column);
    return true;
}

} // namespace hl
