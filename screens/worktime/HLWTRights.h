#pragma once
// The rights of the work-time records lists that the shared rights table does not name yet: entering, changing and
// deleting work time (own and of others), viewing, editing and deleting daily totals, entering absences, and the
// visibility of the daily totals.
namespace hl::wtrights {
inline constexpr const char* WorktimeCreate = "{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}";
inline constexpr const char* WorktimeDelete = "{512C066F-DEB5-47A6-8B5B-DC64F6C1721E}";
inline constexpr const char* WorktimeEnterForOthers = "{93D25248-A19D-4364-B1E9-B047904BBFA6}";
inline constexpr const char* WorktimeChangeOfOthers = "{0511B7D0-7E5E-458C-A559-4362158332AF}";
inline constexpr const char* WorktimeDeleteOfOthers = "{1E050B82-D894-47C1-AB5E-C0DF221E7402}";
inline constexpr const char* DayTotalsDelete = "{7621755C-EEDA-4B51-9745-DA06031E2DAA}";
inline constexpr const char* DayTotalsEdit = "{4062A840-D9D8-47AA-B542-FFBE3F343672}";
inline constexpr const char* DayTotalsView = "{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}";
inline constexpr const char* AbsencesEdit = "{4A292C09-4298-45E4-BBB2-906D06E08F94}";
inline constexpr const char* AbsencesCreate = "{B2EE22C2-5DB5-41BF-8F84-1066584AE6D2}";
inline constexpr const char* SeeDayTotalsOfCompany = "{DBE4AB2A-0D95-49B5-9E53-766E8900080F}";
inline constexpr const char* SeeDayTotalsOfWorkgroups = "{FDFA68BA-53B2-4334-A79B-3576026C77B3}";
inline constexpr const char* WorkgroupLeaderSeesDayTotals = "{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}";
inline constexpr const char* SupervisorSeesDayTotals = "{07D7396D-22F1-4AC5-A8B2-6104FFB4C541}";
} // namespace hl::wtrights
