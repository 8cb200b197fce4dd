#pragma once
// The dialogs of other areas that the work-time lists open: an employee, a vacation account, a new reminder of a
// record. The work-time widgets do not link those areas; a library that does (screens/openers/widgets) fills the
// hooks with HLInstallWorktimeListHooks, and every list connected afterwards takes them as its commands' default
// (a host may still replace a list's own services after connecting it). Empty hooks hide their commands.
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;

struct THLWTListHooks {
    // The employee's dialog.
    std::function<void(QWidget* owner, const std::string& user_nr, THLADConnection& connection)> OpenUser;
    // The vacation account's dialog; true when saved.
    std::function<bool(QWidget* owner, const std::string& vacationaccount_nr, THLADConnection& connection,
                       const THLUserContext& user)>
        OpenVacationAccount;
    // A new reminder of the record (its table and key) with the record's text, by the list's user.
    std::function<void(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const std::string& tablename, const std::string& object_nr, const std::string& objecttext)>
        AddReminder;
};

// The program's hooks (empty until filled).
THLWTListHooks& HLWTListHooks();

// Fills HLWTListHooks with the users', vacation accounts' and reminders' dialogs; defined in
// screens/openers/widgets, which links those areas. Start-up, once.
void HLInstallWorktimeListHooks(const std::shared_ptr<const THLDesktopContext>& context);

} // namespace hl
