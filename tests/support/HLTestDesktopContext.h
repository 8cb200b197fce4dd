#pragma once
// The desktop context of a test, made as the programs make it: TProgramStart runs the programs' start-up step
// (HLInitProgramStartupState), reads what a program reads when its connection opens (the system settings, the
// settings shared by all users, the caches) from the test's database, and its Context(user) logs that user in as
// the programs do: his row, the rights his groups give him by the rules of HLUserHasRight (the administrators'
// group, the implied rights) and his own settings. A test changes a setting as the settings dialogs write it
// (WriteSystemSettings, WriteUserSettings) and withholds a right by taking it from the user's group in the
// database; the program then reads what the test wrote:
//   fStart = std::make_unique<test::TProgramStart>(*C());
//   fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveClients = false; });
//   const THLDesktopContext context = fStart->Context(userNr);
// This is the way for every test that has a database.
//
// test::DesktopContext() is for the pure unit tests without a database alone: nothing can be read there, so it
// gives a test user who holds every right (or the rights its lambda answers), every module on, no settings and no
// connection, the program's clock and no print outputs; the overrides replace any of them (the questions go to
// the dialogs the test installs process-wide, HLSetDialogInteraction, as the programs install theirs):
//   auto context = test::DesktopContext({.Rights = [](const std::string& r) { return r != hlrights::PricesVisible; }});
// DesktopContextPtr gives the same as a shared pointer, for the environments of the lists that keep one.
// A fixture that goes on changing its user after the windows were given the context (a right granted, the
// administrator flag set) keeps a MutableDesktopContext and changes its user in place:
//   std::shared_ptr<THLDesktopContext> fContext = test::MutableDesktopContext({.User = THLUserContext()});
//   THLUserContext& fMe = fContext->User.Context(); // what every window given fContext reads
#include "core/HLFormatSettings.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hl::test {

struct TDesktopContextOverrides {
    std::optional<THLUserContext> User{}; // default: the test user "{0E5C1A3B-...}" ("Test Benutzer")
    THLDesktopUser::TRightsTest Rights{}; // default: every right
    // The user's rights as the programs answer them (the rights his groups gave him, an administrator's, the
    // implied ones) instead of every right; a test withholds a right by taking it from the user.
    bool ProgramRights = false;
    std::optional<THLModuleSwitches> Modules{};
    THLSettingsSnapshot Settings{};
    THLADConnection* Connection = nullptr;
    std::optional<Clock::TimePoint> Now{}; // default: the program's clock
    THLDocumentPrintOutputs* Outputs = nullptr;
};

// The user of the test contexts.
inline THLUserContext DesktopTestUser() {
    THLUserContext user;
    user.UserNr = "{0E5C1A3B-7D2F-4B6A-9C8E-1F2A3B4C5D6E}";
    user.Username = "Test Benutzer";
    user.Loginname = "test";
    user.Securitylevel = 1;
    user.Active = true;
    return user;
}

// Another user than the contexts' who holds every right: the one a test has act beside the context's user to show
// that a window acts as its own context's user.
inline THLUserContext OtherAdministrator() {
    THLUserContext user;
    user.UserNr = "{B0000000-0000-0000-0000-000000000002}";
    user.Username = "Andere Administratorin";
    user.Admin = true;
    return user;
}

inline THLDesktopContext DesktopContext(TDesktopContextOverrides o = {}) {
    THLDesktopContext context;
    THLDesktopUser::TRightsTest rights = std::move(o.Rights);
    if (!rights && !o.ProgramRights) rights = [](const std::string&) { return true; };
    context.User = THLDesktopUser(o.User ? std::move(*o.User) : DesktopTestUser(), std::move(rights));
    // the user acts in the context's settings where it has them
    if (o.Settings.System) context.User.Context().Settings = o.Settings.System;
    if (o.Settings.User) context.User.Context().UserSettings = o.Settings.User;
    if (o.Modules) context.Modules = *o.Modules;
    context.Settings = o.Settings;
    context.Connections.Main = o.Connection;
    if (o.Now) context.Now = [now = *o.Now] { return now; };
    context.Outputs = o.Outputs;
    return context;
}

inline std::shared_ptr<const THLDesktopContext> DesktopContextPtr(TDesktopContextOverrides o = {}) {
    return std::make_shared<const THLDesktopContext>(DesktopContext(std::move(o)));
}

// The rights the user holds himself (his rights set, without the rules' administrators and implied rights), read
// when asked; several separated by semicolons: any one suffices.
inline THLDesktopUser::TRightsTest HeldRights(const THLUserContext& user) {
    return [&user](const std::string& rights) {
        const int count = CountDelimitedFields(rights, ';');
        for (int i = 1; i <= count; ++i)
            if (user.HoldsRight(GetTrimmedField(rights, i, ';'))) return true;
        return false;
    };
}

// DesktopContext as a context the test changes in place; without a rights test of the overrides its user has the
// rights he holds (HeldRights of the context's own user, so a right granted later is in force at once).
inline std::shared_ptr<THLDesktopContext> MutableDesktopContext(TDesktopContextOverrides o = {}) {
    const bool held = !o.Rights && !o.ProgramRights;
    auto context = std::make_shared<THLDesktopContext>(DesktopContext(std::move(o)));
    if (held) context->User = THLDesktopUser(context->User.Context(), HeldRights(context->User.Context()));
    return context;
}

// What a test gives the context of a logged-in user beside what the program reads.
struct TProgramContextOptions {
    std::optional<Clock::TimePoint> Now{}; // default: the program's clock
    THLDocumentPrintOutputs* Outputs = nullptr;
    // Further connections of the program (a handler connection); default: none can be opened.
    std::function<std::unique_ptr<THLADConnection>()> Open = HLNoFurtherConnection();
};

// The programs' start-up step on the test's database, for the life of the object (a fixture makes it in SetUp
// once its database is there and frees it in TearDown): the settings objects and caches made, the system
// settings, the shared user settings and the caches read from the connection as when the program's connection
// opens (the program's time formats included: the long time format is the short one). Freed, it leaves the process
// as before the start (no settings objects, no caches, the formats before).
class TProgramStart {
public:
    explicit TProgramStart(THLADConnection& connection)
        : fConnection(connection), fFormats(FormatSettings()), fTimeFormat(HLTimeFormat()) {
        HLInitProgramStartupState();
        HLProgramDatabaseOpened(connection);
    }
    ~TProgramStart() {
        HLDBSetMainConnectedHook(nullptr);
        HLFreeLookupCaches();
        HLConfigFinalize();
        SetFormatSettings(fFormats);
        SetHLTimeFormat(fTimeFormat);
    }
    TProgramStart(const TProgramStart&) = delete;
    TProgramStart& operator=(const TProgramStart&) = delete;

    // The system settings as the program's settings dialog writes them: its own copy read from the system row,
    // changed and written back; the program reads the row again as it does after the dialog.
    void WriteSystemSettings(const std::function<void(TSysConfiguration&)>& change) {
        TSysConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(true, &fConnection));
        change(dialog);
        ASSERT_TRUE(dialog.WriteConfig(true, &fConnection));
        HLProgramSettingsCurrent(fConnection);
    }
    // A user's own settings as his settings dialog writes them into his settings row; read again by the program
    // when he is the one logged in.
    void WriteUserSettings(const std::string& userNr, const std::function<void(TConfiguration&)>& change) {
        // read as his login reads them: the switches that need a right follow his rights
        THLUserContext user;
        HLLoadUserContext(user, userNr, fConnection);
        user.Settings = SysConfiguration;
        TConfiguration dialog;
        dialog.ReadConfig(userNr, &fConnection,
                          [&user](const std::string& right) { return HLUserHasRightByRules(user, right); });
        change(dialog);
        ASSERT_TRUE(dialog.WriteConfig(userNr, &fConnection));
        if (userNr == fLoggedIn) HLProgramUserLoggedIn(userNr, fConnection);
    }
    // The workgroups: the database's workgroup mode (the system row's "workgroupmode", which the program reads as
    // off on SQLite and Access) and the module as the settings dialog writes it; the program reads both as when its
    // connection opens.
    void WriteWorkgroups(bool module, THLWorkgroupMode mode) {
        WriteSystemSettings([module](TSysConfiguration& s) { s.ModuleActiveWorkgroups = module; });
        (void)WriteWorkgroupMode(fConnection, mode);
    }

    // The context of a program in which the user logged in: his row and the rights of his groups
    // (HLLoadUserContext), his own settings, and the switches and settings the program read
    // (HLDesktopContextOfProgram), on the test's connection. An unknown user leaves nobody logged in.
    THLDesktopContext Context(const std::string& userNr, TProgramContextOptions o = {}) {
        THLUserContext user;
        EXPECT_TRUE(HLLoadUserContext(user, userNr, fConnection)) << "no active user " << userNr;
        if (HLProgramUserLoggedIn(userNr, fConnection)) fLoggedIn = userNr;
        THLDesktopContext context = HLDesktopContextOfProgram(std::move(user), o.Outputs);
        context.Connections.Main = &fConnection;
        context.Connections.Open = std::move(o.Open);
        if (o.Now) context.Now = [now = *o.Now] { return now; };
        return context;
    }
    std::shared_ptr<const THLDesktopContext> ContextPtr(const std::string& userNr, TProgramContextOptions o = {}) {
        return std::make_shared<const THLDesktopContext>(Context(userNr, std::move(o)));
    }

    // The settings the program read, given to a context the test made itself: its settings and those its user acts
    // in, as HLDesktopContextOfProgram gives them.
    static void GiveSettings(THLDesktopContext& context) {
        context.Settings = {SysConfiguration, Configuration};
        context.User.Context().Settings = SysConfiguration;
        context.User.Context().UserSettings = Configuration;
    }

    THLADConnection& Connection() const { return fConnection; }

private:
    THLADConnection& fConnection;
    const TFormatSettings fFormats;
    const std::string fTimeFormat;
    std::string fLoggedIn;
};

} // namespace hl::test
