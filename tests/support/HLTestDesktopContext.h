#pragma once
// A desktop context for tests in one line: test::DesktopContext() gives a logged-in test user who holds every
// right, every module on, no settings and no connection, the program's clock, a recording headless interaction
// and no print outputs; the overrides replace any of them:
//   auto context = test::DesktopContext({.Rights = [](const std::string& r) { return r != hlrights::PricesVisible; }});
// DesktopContextPtr gives the same as a shared pointer, for the environments of the lists that keep one.
// A fixture that goes on changing its user after the windows were given the context (a right granted, the
// administrator flag set) keeps a MutableDesktopContext and changes its user in place:
//   std::shared_ptr<THLDesktopContext> fContext = test::MutableDesktopContext({.User = THLUserContext()});
//   THLUserContext& fMe = fContext->User.Context(); // what every window given fContext reads
#include "core/qdStringHelpers.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDialogs.h"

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
    std::optional<Clock::TimePoint> Now{};               // default: the program's clock
    std::shared_ptr<THLDialogInteraction> Interaction{}; // default: a TRecordingHeadlessDialogs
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

// Another user than the contexts' who holds every right: the one a test logs in process-wide to show that a window
// acts as its context's user (the scope needs the variable: THLUserContextScope keeps a reference).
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
    if (o.Modules) context.Modules = *o.Modules;
    context.Settings = o.Settings;
    context.Connections.Main = o.Connection;
    if (o.Now) context.Now = [now = *o.Now] { return now; };
    context.Interaction = o.Interaction ? std::move(o.Interaction) : std::make_shared<TRecordingHeadlessDialogs>();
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

} // namespace hl::test
