#pragma once
// The rows the start and the stop of a time measurement read, and the helpers they share. Internal to model/.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace hl {

class THLADConnection;
class THLADQuery;
struct THLTimeContext;

namespace timedetail {

// The price group that users and assignments without one of their own get (the price model names it too).
inline constexpr const char* HLDefaultPricegroupNr = "{09A384F6-B273-4D18-A575-C65984B09EB3}";

// The project fields the start and the stop use.
struct TProjectRow {
    bool Found = false;
    std::string ProjectNr, ParentNr, ClientNr, Name;
    bool HasTimeAccount = false, Archived = false, IsInterrupt = false, FlatRate = false;
    int State = 0, Accountmode = 0, GetPriceFrom = 0, ProgressMode = 0;
    int AddHistoryMode = 0, AddTimestampMode = 0;
    std::string AddHistoryText, AddTimestampText;
    int RoundMode = 0, RoundThreshold = 0, BillingUnit = 0;
};
TProjectRow ReadProjectRow(THLADConnection& c, const std::string& projectNr);
// Mode 6 of a project's history or time-entry mode: the user's setting.
int ResolveMode(int mode, int userMode);

// The running entry of a user: its number, project, task, start, pause and pause in progress (empty when none).
struct TRunningRow {
    std::string TimesNr, ProjectNr, TodoNr;
    TDateTime FromTime = 0, PausedSince = 0;
    int Pause = 0;
};
TRunningRow ReadRunningRow(THLADConnection& c, const std::string& userNr);

// The user the operation acts for: the given one, else the acting user; empty when that is no strict identifier.
std::string TargetUser(const THLTimeContext& ctx, const std::string& userNr);
// True when the user is the acting user of the context (the session mirrors that user's running entry).
bool IsActingUser(const THLTimeContext& ctx, const std::string& userNr);

// A field of the query's row: null as 0, empty or 0.
int IntOf(THLADQuery& q, const char* name);
std::string TextOf(THLADQuery& q, const char* name);
TDateTime StampOf(THLADQuery& q, const char* name);

// A strict identifier that is not the empty identifier: a record key.
bool IsKey(const std::string& nr);

// Bound text parameters.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values);

// Sets a flag for the life of the scope (the session's start and stop guards).
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : fFlag(flag) { fFlag = true; }
    ~TFlagScope() { fFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& fFlag;
};

// Cancels a quick-start project whose time went elsewhere or was discarded (the user's own throw-away project: no
// right to delete projects is asked for).
void CancelQuickStartProject(const THLTimeContext& ctx, const std::string& projectNr);
// What follows the stop of a quick-start project's booked entry, by QuickStartAction: the question, the naming,
// the move of the project to another client or of the entry to another project.
void QuickStartFollowUp(const THLTimeContext& ctx, const TRunningRow& entry, const std::string& userNr);

// A one-statement helper that shows database errors; false on failure.
bool Run(THLADConnection& c, const std::string& sql, const THLDBParams& params);

} // namespace timedetail
} // namespace hl
