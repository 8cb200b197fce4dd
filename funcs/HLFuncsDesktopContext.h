#pragma once
// The context of the desktop, the twin of the request context (funcs/HLFuncsRequestContext.h): who works (the
// logged-in user with the rights tests), the module switches and the settings the program read, where connections
// come from, the clock, the interaction interface and the print outputs.
//
// Each program's main builds one after its start-up (HLDesktopContextOfProgram) and hands it down to its windows,
// presenters and list definitions, as the server's pipeline hands the request context to its handlers. Code below
// the windows takes what it needs from the context it is given and reads no process-wide "logged-in user" or
// global connection of its own. Tests build one with fakes in a line (tests/support/HLTestDesktopContext.h).
//
// The context lives on the desktop's main thread; its parts are not guarded.
#include "core/HLClock.h"
#include "core/HLHook.h"
#include "funcs/HLFuncsUserContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace hl {

class THLADConnection;
struct THLDesktopContext;
struct THLListDrag;
struct THLTimestampsProjectitemPresets;
class THLDocumentPrintOutputs;
class TConfiguration;
class TSysConfiguration;
enum class THLRunningCorrection; // screens/timestamps/widgets/qdHLTimeMeasureDialogs.h
enum THLItemType : std::uint8_t; // model/HLItemChanged.h
struct THLCTILogTimeEntry;       // screens/telephony/HLCTILog.h

// The acting user of the desktop and the rights tests.
class THLDesktopUser {
public:
    // Answers the rights test in place of the rules (tests, the gallery).
    using TRightsTest = std::function<bool(const std::string& right)>;

    THLDesktopUser() = default; // nobody logged in: no right
    explicit THLDesktopUser(THLUserContext context, TRightsTest rights = {});

    const THLUserContext& Context() const { return fContext; }
    THLUserContext& Context() { return fContext; }
    const std::string& UserNr() const { return fContext.UserNr; }
    bool LoggedIn() const { return fContext.LoggedIn(); }
    // One right, or several separated by semicolons (any one suffices): the rights test when one is given, else
    // the rules of HLUserHasRight on the user's context (administrators, implied rights, settings).
    bool HasRight(const std::string& right) const;
    // The user read anew (HLRenewContextUser): every window that shares this context answers by the new row and
    // rights from then on. Main thread only.
    void Renew(THLUserContext context) const { fContext = std::move(context); }

private:
    mutable THLUserContext fContext;
    TRightsTest fRights;
};

// The module switches of the system settings, read once.
struct THLModuleSwitches {
    bool Clients = true, Todos = true, Pricetables = true, BookingArchive = true, ProjectItems = true, Invoice = true,
         Workgroups = true;
    // By name ("Clients", "Todos", "Pricetables", "BookingArchive", "ProjectItems", "Invoice", "Workgroups");
    // false for any other name.
    bool Active(std::string_view module) const;
};
// The switches of the settings; all on without settings.
THLModuleSwitches HLModuleSwitchesOf(const TSysConfiguration* sys);

// The system and user settings the program read (not owned; null where the program has none). The user settings are
// those of the context's user: what his windows change in them (a settings dialog, a reset) is written there and
// stored as his, and every window of the context reads it from then on.
struct THLSettingsSnapshot {
    const TSysConfiguration* System = nullptr;
    TConfiguration* User = nullptr;
};

// The opener of no further connection: it answers null.
const std::function<std::unique_ptr<THLADConnection>()>& HLNoFurtherConnection();

// Where the desktop's connections come from.
struct THLConnectionFactory {
    // The desktop's own connection (the global connection in the programs); null in headless tests.
    THLADConnection* Main = nullptr;
    // A further connection of the program's settings (a handler connection); null: none can be opened (the default).
    THLHook<std::unique_ptr<THLADConnection>()> Open = HLNoFurtherConnection();
};

// A list of another area placed inside a dialog: its widget and how it reads its rows again.
struct THLEmbeddedList {
    QWidget* Widget = nullptr;
    THLHook<void()> Read = [] {};
};

// The work of other areas that the desktop library installs for the windows of every area when the program
// connects (HLInstallDesktopLibrary) and removes when it goes. A window reads them from its context; a command whose
// service is not installed is disabled.
struct THLDesktopServices {
    // The window of a record given by its table and key (a reminder's "Objekt öffnen").
    std::optional<THLHook<void(const std::string& table, const std::string& nr)>> OpenRecord;
    // The record given by its table and key selected in the open lists that show it (a reminder's "Springe zu
    // Objekt im Objektmanager").
    std::optional<THLHook<void(const std::string& table, const std::string& nr)>> GotoRecord;
    // A new invoice for the client and the project (empty: the client's own), as "Rechnung schreiben" and "Projekt
    // abrechnen" of a report list's row write it; true when one was made.
    std::optional<THLHook<bool(const std::string& client_nr, const std::string& project_nr)>> NewInvoice;
    // The booking dialog of a new booking on an overtime account, on the list's connection and user; true when
    // saved.
    std::optional<THLHook<bool(QWidget* owner, const std::string& overtimeaccount_nr, THLADConnection* connection,
                               const THLUserContext& user)>>
        NewOvertimeBooking;
    // The bookings list inside an overtime account's dialog in place of the records area's own: it reads the
    // bookings of the account the key function gives, and calls changed after a booking was made, changed or
    // removed.
    std::optional<THLHook<THLEmbeddedList(QWidget* parent, std::function<std::string()> overtimeaccount_nr,
                                          std::function<void()> changed)>>
        OvertimeBookingList;
    // The selected time entries of the time-entry list a drag came from moved to the project and the task a task
    // list's row names (dropped on it); true when moved.
    std::optional<THLHook<bool(const THLListDrag& drag, const std::string& project_nr, const std::string& todo_nr)>>
        MoveTimeEntries;
    // The employee's dialog on the connection ("Mitarbeiter öffnen" of the work-time windows).
    std::optional<THLHook<void(QWidget* owner, const std::string& user_nr, THLADConnection& connection)>> OpenEmployee;
    // The vacation account's dialog on the connection and user; true when saved.
    std::optional<THLHook<bool(QWidget* owner, const std::string& vacationaccount_nr, THLADConnection& connection,
                               const THLUserContext& user)>>
        OpenVacationAccount;
    // The project item of a billing period of time entries ("Abrechnen" of a time-entry list) with its presets, over
    // the owner; true when saved.
    std::optional<THLHook<bool(QWidget* owner, const THLTimestampsProjectitemPresets& presets)>> NewBillingProjectItem;
    // A new reminder on the record given by its table and key, with its text and memo, in the reminder dialog;
    // true when saved.
    std::optional<THLHook<bool(QWidget* owner, const std::string& table, const std::string& key,
                               const std::string& text, const std::string& memo)>>
        NewReminder;
    // The printout of a note by its number.
    std::optional<THLHook<void(QWidget* owner, const std::string& note_nr)>> PrintNote;
    // A new contact of the client in the contact dialog: the saved contact's name, empty when none was saved.
    std::optional<THLHook<std::string(QWidget* owner, const std::string& client_nr)>> NewContactName;
    // The time measurement of a task: its project started with the task, with the comment written into the entry
    // and the retroactive start offered when asked (true when it runs); the stop of the user's running entry; the
    // user's running task as the database has it (empty when none runs, or the entry has no task). The correction of
    // the running entry is CorrectRunning below.
    std::optional<THLHook<bool(QWidget* owner, const std::string& project_nr, const std::string& todo_nr,
                               const std::string& comment, bool retroactively)>>
        StartTask;
    std::optional<THLHook<void(QWidget* owner)>> StopTask;
    std::optional<THLHook<std::string()>> RunningTask;
    // The rows of the other lists a drag brings onto a project list's row (the drag names the list they come from):
    // the time entries copied to the user; the users dragged (";"-separated numbers); the project items moved to
    // the project and user; the tasks to the project and user (templates copied, other tasks copied when copy is
    // set, else moved); the documents moved to the client and project, and whether they can go to a project's row
    // (onProject) or a client's. Each answers true when something was copied, moved or assigned.
    std::optional<THLHook<bool(const THLListDrag& drag, const std::string& user_nr)>> CopyTimeEntries;
    std::optional<THLHook<std::string()>> DraggedUsers;
    std::optional<THLHook<bool(const THLListDrag& drag, const std::string& project_nr, const std::string& user_nr)>>
        MoveProjectItems;
    std::optional<
        THLHook<bool(const THLListDrag& drag, const std::string& project_nr, const std::string& user_nr, bool copy)>>
        DropTasks;
    std::optional<THLHook<bool(const THLListDrag& drag, const std::string& client_nr, const std::string& project_nr)>>
        MoveDocuments;
    std::optional<THLHook<bool(const THLListDrag& drag, bool onProject)>> DocumentsCanMove;
    // A new project item of the project, client and user in its dialog; true when saved.
    std::optional<THLHook<bool(QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                               const std::string& user_nr)>>
        NewProjectItem;
    // A new quote of the client for the project (empty: the client's own); true when one was made.
    std::optional<THLHook<bool(QWidget* owner, const std::string& client_nr, const std::string& project_nr)>> NewQuote;
    // The time measurement of the task, time-entry and project lists beside StartTask and StopTask: the correction
    // of the user's running entry (discard, rebook, shorten, split), each asking what it needs; the end of another
    // user's running entry (true when ended).
    std::optional<THLHook<void(QWidget* owner, THLRunningCorrection correction)>> CorrectRunning;
    std::optional<THLHook<bool(QWidget* owner, const std::string& times_nr)>> EndOtherEntry;
    // A new user in the user dialog on the connection (the user picker's "Neu"): the new user's number, empty when
    // cancelled.
    std::optional<THLHook<std::string(QWidget* owner, THLADConnection* connection)>> NewUser;
    // The telephony's dial of the number for the client and contact, automatic dialling on or off (the dial commands
    // of the client and contact lists and the contact cards dial without, the contact dialog's buttons with it).
    std::optional<THLHook<void(const std::string& client_nr, const std::string& contact_nr, const std::string& number,
                               bool automatic)>>
        DialContact;
    // The contact dialog of the contact, modal, where an address can be added (a report e-mail to a contact without
    // one); true when saved.
    std::optional<THLHook<bool(QWidget* owner, const std::string& contact_nr)>> EditContact;
    // The telephony's line beside DialContact: hanging up its active call; whether a call is active now.
    std::optional<THLHook<void()>> DropCall;
    std::optional<THLHook<bool()>> HasActiveCall;
    // A new contact for the phone number, of a client the telephony asks for: the new contact's key, empty when
    // none was made.
    std::optional<THLHook<std::string(const std::string& number)>> NewContactOfNumber;
    // The project picker over the owner with the user preset, acting in the context given (the calling window's):
    // the chosen project, none when cancelled.
    std::optional<THLHook<std::optional<std::string>(
        QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context, const std::string& user_nr)>>
        PickProjectOfUser;
    // The manual time entry over the owner with the presets of a call (its client, project, user, day and times), on
    // the connection and as the user of the context given.
    std::optional<THLHook<void(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                               const THLCTILogTimeEntry& entry)>>
        NewTimeEntryOfCall;
    // The dialog of another area's record given by its item type and key (project, task, invoice, client, contact,
    // user, ...), modal over the owner and acting in the context given (the calling window's user and connection):
    // the buttons and commands that open a related record (the time-entry dialogs' buttons, the project item list's
    // and the call log's "... öffnen"). True unless it was cancelled or the key names no record.
    std::optional<THLHook<bool(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                               THLItemType type, const std::string& nr)>>
        EditRecord;
    // A new invoice of the client and project (empty: the client's own) that takes their open project items, modal
    // over the owner in the context given; invoice_nr receives its number; true when saved.
    std::optional<THLHook<bool(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                               std::string& invoice_nr, const std::string& client_nr, const std::string& project_nr)>>
        NewInvoiceModal;
    // The project of new project items whose list names none: the project picker over the owner in the context
    // given, with the user and client chosen beside it; true with a project.
    std::optional<THLHook<bool(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                               std::string& project_nr, std::string& user_nr, std::string& client_nr)>>
        PickItemProject;
};

struct THLDesktopContext {
    THLDesktopUser User;
    THLModuleSwitches Modules;
    THLSettingsSnapshot Settings;
    THLConnectionFactory Connections;
    // The current instant; the program's clock (hl::Clock) unless a test gives another.
    std::function<Clock::TimePoint()> Now = &Clock::NowPoint;
    // The print outputs (reporting/HLFRDocumentPrint.h); null where the program prints nothing.
    THLDocumentPrintOutputs* Outputs = nullptr;
    // The services of the other areas, shared by every copy of the context (a window's narrowed context reaches
    // those of its opener); none installed until the desktop library is.
    std::shared_ptr<THLDesktopServices> Services = std::make_shared<THLDesktopServices>();

    bool HasRight(const std::string& right) const { return User.HasRight(right); }
    // The main connection; raises when there is none.
    THLADConnection& Connection() const;
};

// The context of a program after its start-up: the user given, the switches and settings of the global settings
// objects, the global connection with handler connections of the program's settings, the program's clock, the
// installed interaction and the outputs given.
THLDesktopContext HLDesktopContextOfProgram(THLUserContext user, THLDocumentPrintOutputs* outputs);
// The context's user read again from his row and the rights of his groups (after he saved his own row), in the
// settings he acts in; the windows that share the context decide by the new values. False (the context kept) when
// nobody is logged in or his row is not found.
bool HLRenewContextUser(const THLDesktopContext& context, THLADConnection& connection);

// What the windows, presenters and lists read from the context they were given. Without a context nobody acts:
// no user (not logged in), no right and no connection; the program's own user and connection are the values of
// the context its main builds (HLDesktopContextOfProgram) and reach nothing else.
// The acting user.
const THLUserContext& HLContextUser(const THLDesktopContext* context);
inline const THLUserContext& HLContextUser(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextUser(context.get());
}
// The context's rights test for one right or several separated by semicolons (THLDesktopUser::HasRight); false
// without a context.
bool HLContextHasRight(const THLDesktopContext* context, const std::string& right);
inline bool HLContextHasRight(const std::shared_ptr<const THLDesktopContext>& context, const std::string& right) {
    return HLContextHasRight(context.get(), right);
}
// The services installed for the context's windows; null without a context.
const THLDesktopServices* HLContextServices(const THLDesktopContext* context);
inline const THLDesktopServices* HLContextServices(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextServices(context.get());
}
// The user given to a dialog, else nobody.
const THLUserContext& HLGivenUser(const THLUserContext* user);
// The connection given, else the context's main connection; null when there is none.
THLADConnection* HLContextConnection(const THLDesktopContext* context, THLADConnection* connection = nullptr);
inline THLADConnection* HLContextConnection(const std::shared_ptr<const THLDesktopContext>& context,
                                            THLADConnection* connection = nullptr) {
    return HLContextConnection(context.get(), connection);
}

} // namespace hl
