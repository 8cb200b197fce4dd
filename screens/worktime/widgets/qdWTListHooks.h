#pragma once
// The dialogs of other areas that the work-time windows open: an employee, a vacation account, a new reminder of a
// record. The work-time widgets do not link those areas; a library that does (screens/openers/widgets) installs
// them as services of the desktop context (OpenEmployee, OpenVacationAccount, NewReminder) with
// HLInstallWorktimeListHooks, and every window of that context offers their commands while they are installed.
#include <memory>

namespace hl {

struct THLDesktopContext;

// Installs the users', vacation accounts' and reminders' dialogs on the context's services; defined in
// screens/openers/widgets, which links those areas. The library's connecting place, once.
void HLInstallWorktimeListHooks(const std::shared_ptr<const THLDesktopContext>& context);

} // namespace hl
