#pragma once
// The rights of the work-time records lists: those the shared rights table names under their names there, and
// those it does not name yet: viewing and deleting daily totals, entering absences, and the visibility of the
// daily totals.
#include "data/HLDBRightNames.h"

namespace hl::wtrights {
inline constexpr const char* WorktimeCreate = hlrights::AddWorktime;
inline constexpr const char* WorktimeDelete = hlrights::DeleteWorktime;
inline constexpr const char* WorktimeEnterForOthers = hlrights::AddWorktimeForOthers;
inline constexpr const char* WorktimeChangeOfOthers = hlrights::EditWorktimeOfOthers;
inline constexpr const char* WorktimeDeleteOfOthers = hlrights::DeleteWorktimeOfOthers;
inline constexpr const char* DayTotalsDelete = "{7621755C-EEDA-4B51-9745-DA06031E2DAA}";
inline constexpr const char* DayTotalsEdit = hlrights::EditDayTotals;
inline constexpr const char* DayTotalsView = "{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}";
inline constexpr const char* AbsencesEdit = "{4A292C09-4298-45E4-BBB2-906D06E08F94}";
inline constexpr const char* AbsencesCreate = "{B2EE22C2-5DB5-41BF-8F84-1066584AE6D2}";
inline constexpr const char* SeeDayTotalsOfCompany = "{DBE4AB2A-0D95-49B5-9E53-766E8900080F}";
inline constexpr const char* SeeDayTotalsOfWorkgroups = "{FDFA68BA-53B2-4334-A79B-3576026C77B3}";
inline constexpr const char* WorkgroupLeaderSeesDayTotals = "{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}";
inline constexpr const char* SupervisorSeesDayTotals = "{07D7396D-22F1-4AC5-A8B2-6104FFB4C541}";
} // namespace hl::wtrights
