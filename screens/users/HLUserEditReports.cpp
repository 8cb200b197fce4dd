#include "screens/users/HLUserEditReports.h"

#include "core/HLFormatSettings.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRUserTimeReports.h"

namespace hl {

bool HLUserReportsMonthVisible(THLUserReportKind kind) {
    return kind == hlurInOut;
}

bool HLUserMayViewTimestamps(const THLDesktopContext* context) {
    if (!context) return HLUserCanViewTimestamps(HLCurrentUser());
    for (const std::string& right : HLViewTimestampsRights())
        if (context->HasRight(right)) return true;
    return false;
}

bool HLUserReportsAllowed(const THLDesktopContext* context, const std::string& user_nr, bool message) {
    const THLUserContext& viewer = context ? context->User.Context() : HLCurrentUser();
    if (HLUserMayViewTimestamps(context) || (!user_nr.empty() && user_nr == viewer.UserNr)) return true;
    if (message)
        HLShowInfoMessage("Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen.", "Rechtesystem", "",
                          "icoShield");
    return false;
}

std::unique_ptr<THLReport> HLUserReportsBuild(const THLDesktopContext* context, const std::string& user_nr,
                                              const THLUserReportsChoice& choice, THLADConnection& connection) {
    if (!HLUserReportsAllowed(context, user_nr, true)) return nullptr;
    const THLUserContext& viewer = context ? context->User.Context() : HLCurrentUser();
    if (choice.Kind == hlurMonthOverview)
        return BuildUserMonthHoursReport(viewer, user_nr, choice.Year, 0, choice.Mode, connection);
    return BuildUserAttendanceReport(viewer, user_nr, choice.Year, choice.Month, choice.Mode, nullptr, connection);
}

std::string HLUserReportsFileName(const std::string& caption, const std::string& username, int year, int month) {
    const std::string monthName =
        month >= 1 && month <= 12 ? FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)] : "";
    std::string name;
    for (const std::string& part : {caption, username, std::to_string(year) + "-" + monthName})
        if (!part.empty()) name += part + "_";
    while (!name.empty() && (name.back() == '_' || name.back() == ' ')) name.pop_back();
    return HLMakeValidFilename(name);
}

} // namespace hl
