/*
 * Bundles what a desktop function needs to act for someone: the user and their rights, the module
 * switches, the settings, the connections and the outputs. HLDesktopContextOfProgram fills such a
 * context from the program's global objects, and HLRenewContextUser later refreshes the user in it
 * from the database. The HLContext functions read single parts and accept a null context, for
 * which they answer with an empty user, no right, null pointers or defaults. Settings that other
 * threads may change are read under the guard of the system configuration.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"

#include "core/HLException.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "funcs/HLFuncsRights.h"

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace hl {

THLDesktopUser::THLDesktopUser(THLUserContext context, TRightsTest rights)
    : fContext(std::move(context)), fRights(std::move(rights)) {}

bool THLDesktopUser::HasRight(const std::string& right) const {
    // A rights test given to the constructor replaces the normal lookup entirely; the stored
    // context is asked only when there is none.
    return fRights ? fRights(right) : HLUserHasRight(fContext, right);
}

// Names must match exactly, including case, and an unknown name counts as switched off.
bool THLModuleSwitches::Active(std::string_view module) const {
    const std::pair<std::string_view, bool> switches[] = {
        {"Clients", Clients},           {"Todos", Todos},
        {"Pricetables", Pricetables},   {"BookingArchive", BookingArchive},
        {"ProjectItems", ProjectItems}, {"Invoice", Invoice},
        {"Workgroups", Workgroups},
    };
    for (const auto& [name, active] : switches)
        if (name == module) return active;
    return false;
}

THLModuleSwitches HLModuleSwitchesOf(const TSysConfiguration* sys) {
    THLModuleSwitches switches;
    if (!sys) return switches;
    // One shared lock covers all the reads, so the switches come from a single state of the
    // settings. The result is a copy and does not follow later changes.
    std::shared_lock lock(sys->Guard());
    switches.Clients = sys->ModuleActiveClients;
    switches.Todos = sys->ModuleActiveTodo;
    switches.Pricetables = sys->ModuleActivePricetables;
    switches.BookingArchive = sys->ModuleActiveBookingArchive;
    switches.ProjectItems = sys->ModuleActiveProjectItems;
    switches.Invoice = sys->ModuleActiveInvoice;
    switches.Workgroups = sys->ModuleActiveWorkgroups;
    return switches;
}

THLADConnection& THLDesktopContext::Connection() const {
    // Throws without a main connection, so callers get a usable reference; HLContextConnection
    // gives null instead.
    if (!Connections.Main) throw Exception("Keine Datenbankverbindung");
    return *Connections.Main;
}

// Returns false and leaves the context's user untouched when nobody is logged in or the user
// cannot be loaded.
bool HLRenewContextUser(const THLDesktopContext& context, THLADConnection& connection) {
    const THLUserContext& old = context.User.Context();
    if (!old.LoggedIn()) return false;
    THLUserContext read;
    if (!HLLoadUserContext(read, old.UserNr, connection)) return false;
    // The settings pointers and granted rights are carried over from the old context. This must
    // happen before Renew, because `old` refers to the very context that Renew replaces.
    read.Settings = old.Settings;
    read.UserSettings = old.UserSettings;
    read.GrantedRights = old.GrantedRights;
    context.User.Renew(std::move(read));
    return true;
}

const std::function<std::unique_ptr<THLADConnection>()>& HLNoFurtherConnection() {
    // The static object lets callers keep the reference. Calling the function gives a null
    // pointer, which they must test for.
    static const std::function<std::unique_ptr<THLADConnection>()> none = [] {
        return std::unique_ptr<THLADConnection>();
    };
    return none;
}

THLDesktopContext HLDesktopContextOfProgram(THLUserContext user, THLDocumentPrintOutputs* outputs) {
    THLDesktopContext context;
    // The settings must be put into the user before it is moved into the context below.
    user.Settings = SysConfiguration;
    user.UserSettings = Configuration;
    context.User = THLDesktopUser(std::move(user));
    // The switches are copied at this moment, whereas context.Settings points to the live settings
    // objects.
    context.Modules = HLModuleSwitchesOf(SysConfiguration);
    context.Settings = {SysConfiguration, Configuration};
    context.Connections.Main = adcMain;
    context.Connections.Open = [] { return HLDBCreateConnection(false); };
    context.Outputs = outputs;
    return context;
}

namespace {
const THLUserContext& Nobody() {
    // Static, so the references handed out for a missing user stay valid.
    static const THLUserContext nobody;
    return nobody;
}
} // namespace

// Without a context nobody acts: no user, no right, no connection of the program's.
const THLUserContext& HLContextUser(const THLDesktopContext* context) {
    return context ? context->User.Context() : Nobody();
}

bool HLContextHasRight(const THLDesktopContext* context, const std::string& right) {
    return context && context->HasRight(right);
}

const THLDesktopServices* HLContextServices(const THLDesktopContext* context) {
    return context ? context->Services.get() : nullptr;
}

const THLUserContext& HLGivenUser(const THLUserContext* user) {
    return user ? *user : Nobody();
}

// Without a context there are no settings: the readers take their defaults.
const TSysConfiguration* HLContextSystemSettings(const THLDesktopContext* context) {
    return context ? context->Settings.System : nullptr;
}

int HLContextSystemCurrency(const THLDesktopContext* context) {
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // Without settings the answer is 0, which the currency texts take as the system default
    // locale.
    if (!sys) return 0;
    std::shared_lock lock(sys->Guard());
    return sys->currency_lcid;
}

const TConfiguration* HLContextUserSettings(const THLDesktopContext* context) {
    return context ? context->Settings.User : nullptr;
}

THLContextTimes HLContextTimes(const THLDesktopContext* context) {
    THLContextTimes times;
    if (const TConfiguration* settings = HLContextUserSettings(context)) {
        times.Decimal = settings->TimesDecimal;
        times.DecimalDigits = settings->TimesDecimalDigits;
    }
    return times;
}

THLADConnection* HLContextConnection(const THLDesktopContext* context, THLADConnection* connection) {
    // A connection the caller passes wins over the context's main one, so work begun on it stays
    // there. The result is null when neither exists.
    if (connection) return connection;
    return context ? context->Connections.Main : nullptr;
}

} // namespace hl
