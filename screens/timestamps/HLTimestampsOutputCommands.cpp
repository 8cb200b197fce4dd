// The output commands of a time-entry list: the Excel export (opened when written), the selected rows as text on
// the clipboard and the focused entry's location on the map.
#include "core/HLURLCodec.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"

namespace hl {

std::string THLTimestampsOutputCommands::MapSearchURL(const std::string& location) {
    return "https://www.openstreetmap.org/search?q=" + URLEncode(location);
}

void THLTimestampsOutputCommands::Register(THLTimestampsCommandTable& table) {
    THLTimestampsCommand& excel = table.At(pmctsExportToExcel);
    excel.Enabled = [this](const THLTimestampsCommandState&) { return !fCore.Nodes().Empty(); };
    excel.Visible = [this](const THLTimestampsCommandState&) {
        return Has(hlrights::ExportData) && ExcelInUse() && !fCore.HasOption(hlopActionDisabledExport);
    };
    excel.Run = [this](THLTimestampsCommandCall&) {
        if (!Services.Outputs.ExportToExcel) return;
        const std::string file = (*Services.Outputs.ExportToExcel)();
        if (!file.empty() && Services.Outputs.OpenDocument) Services.Outputs.OpenDocument(file);
    };
    table.At(pmctsCopyToClipboard).Run = [this](THLTimestampsCommandCall&) {
        if (Services.Clipboard.CopyToClipboard) Services.Clipboard.CopyToClipboard();
    };
    table.At(pmctsShowLocationOnMap).Run = [this](THLTimestampsCommandCall& call) {
        if (call.Focused && Services.Outputs.OpenDocument)
            Services.Outputs.OpenDocument(MapSearchURL(call.Focused->location));
    };
}

} // namespace hl
