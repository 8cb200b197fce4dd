/*
 * Puts the holiday-calendar definition and its commands on the shared list widget; all behaviour
 * beyond the key field and the options set here comes from those two and the base class.
 */
#include "screens/worktimemaster/widgets/qdWTTreeHolidayCalendars.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTTreeHolidayCalendars::TqdWTTreeHolidayCalendars(THLADConnection& connection, const THLUserContext& user,
                                                     QWidget* parent)
    : TqdWTList("TqdWTTreeHolidayCalendars", kWTHolidayCalendarsTreeGUID, "Feiertagskalender", parent),
      fConnection(connection), fDefinition(connection, user) {
    Core().KeyField = "holidaycalendar_nr";
    Core().Options.Include(hlopCheckboxSupport);
    Core().Options.Include(hlopActionDisabledPrint);
    // Built on the definition, and declared after it in the class, so it is destroyed first.
    fCommands = std::make_unique<THLWTHolidayCalendarCommands>(Core(), fDefinition, user, connection);
    Attach(fDefinition, *fCommands);
}

TqdWTTreeHolidayCalendars::~TqdWTTreeHolidayCalendars() = default;

} // namespace hl
