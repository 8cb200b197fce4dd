/*
 * Supplies a project list with what its rows and cells need from outside the project query: users,
 * workgroup names, price table names and facts about the acting user. The two name functions
 * return function objects that hold the connection and look a name up when a row asks for it, so
 * the connection must outlive them. HLProjectsFillCellFacts, in contrast, fills its context at
 * once. All three first pass the given connection through HLContextConnection.
 */
#include "screens/projects/HLProjectsLookups.h"

#include "core/HLDateTime.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/prices/HLPrices.h"

#include <memory>

namespace hl {
namespace {

bool LoadUsers(THLADConnection* connection) {
    try {
        // A null connection and an exception both count as not loaded, so the look-up can simply
        // report the user as unknown.
        return connection && HLLoadUserCache(connection);
    } catch (const std::exception&) {
        return false;
    }
}

// The first name cut to its first letter and a dot (a whole UTF-8 character).
std::string Initial(const std::string& firstname) {
    // Steps over the UTF-8 continuation bytes, which have 10 as their top bits. "Özlem" starts
    // with the two bytes C3 96, so n becomes 2 and the result is "Ö." instead of half a character.
    std::size_t n = 1;
    while (n < firstname.size() && (static_cast<unsigned char>(firstname[n]) & 0xC0) == 0x80) ++n;
    return firstname.empty() ? std::string() : firstname.substr(0, n) + ".";
}

// Any one of the rights, as the rights test takes several.
std::string AnyOf(const std::vector<std::string>& rights) {
    // Joins with semicolons and none at the ends: "a" and "b" become "a;b", no rights give the
    // empty text.
    std::string text;
    for (const std::string& r : rights) text += (text.empty() ? "" : ";") + r;
    return text;
}

} // namespace

THLProjectsRowServices HLProjectsRowServicesOf(const TqdHLTreeProjectsBase& list, THLADConnection* connection,
                                               THLProjectsRowServices given) {
    THLProjectsRowServices s = std::move(given);
    connection = HLContextConnection(list.Env.Context, connection);
    if (!s.User) {
        if (const auto users = HLUserCache().Snapshot(); users && users->empty()) LoadUsers(connection);
        // A user added since is read once more; one still missing is not known.
        auto reloaded = std::make_shared<bool>(false);
        // The flag is shared by pointer, as std::function copies what it holds; with a plain bool
        // each copy of the look-up would reload for itself.
        s.User = [connection, reloaded,
                  context = list.Env.Context](const std::string& userNr) -> std::optional<THLProjectsUser> {
            const THLUserContext& acting = HLContextUser(context);
            THLCachedUserRec rec;
            if (!HLGetCachedUser(userNr, rec)) {
                // The flag is set before the load, so a load that fails is not tried again for
                // each further unknown user.
                if (*reloaded) return std::nullopt;
                *reloaded = true;
                if (!LoadUsers(connection) || !HLGetCachedUser(userNr, rec)) return std::nullopt;
            }
            THLProjectsUser user;
            user.Name = HLGetUsernameCached(acting, userNr, false, false, false, connection);
            // the persons in charge: the first name's initial, a dot and a blank before the last name
            user.ShortName = HLBuildUsername(acting, Initial(rec.firstname), rec.lastname, rec.title, rec.nickname, 0,
                                             rec.user_nr, false, false);
            user.Active = rec.active;
            return user;
        };
    }
    if (!s.WorkgroupName) s.WorkgroupName = HLWorkgroupnameLookup(list.WorkgroupsActive(), connection);
    return s;
}

THLProjectsPricetableName HLProjectsPricetableNames(const TqdHLTreeProjectsBase& list, THLADConnection* connection) {
    if (!list.Env.PricetablesAllowed) return {};
    connection = HLContextConnection(list.Env.Context, connection);
    if (!connection) return {};
    HLReadPricetablesWhenEmpty(connection);
    // The date is taken anew at each call, and a table that is not found gives an empty name.
    return [connection](const std::string& pricetableIdNr) {
        THLPricetableRef table;
        return HLFindPricetable(pricetableIdNr, table, Date(), *connection) ? table->pricetablenameextended
                                                                            : std::string();
    };
}

void HLProjectsFillCellFacts(THLProjectsCellContext& ctx, const TqdHLTreeProjectsBase& list,
                             THLADConnection* connection, TDateTime today) {
    connection = HLContextConnection(list.Env.Context, connection);
    ctx.SeeTimesOfOtherUsers = list.HasRight(AnyOf(HLViewTimestampsRights()));
    ctx.WorkgroupsActive = list.WorkgroupsActive();
    ctx.Today = FormatDateTime("ddddd", today);
    const TConfiguration* settings = HLContextUserSettings(list.Env.Context);
    ctx.UseHotkeys = settings && settings->UseHotkeys;
    // Without user settings the modifier counts as 0 and hotkeys as off.
    ctx.HotkeyModifierText = HLGetHotkeyModifierText(settings ? settings->HotKeyModifier : 0);
    // Set first, so that it also holds without a connection, without a logged-in user or when the
    // query throws.
    ctx.RunningPaused = false;
    if (connection && list.User().LoggedIn()) {
        try {
            ctx.RunningPaused = IsRunningTimestampPaused(*connection, list.User().UserNr);
        } catch (const std::exception&) {
            // shown by the database core; the running picture then shows it running
        }
    }
}

} // namespace hl
