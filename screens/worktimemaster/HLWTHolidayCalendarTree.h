#pragma once
// The holiday-calendar list "Feiertagskalender" without widgets: a row per live calendar of the country with a row
// per holiday template of the country below it, ticked when the calendar holds the day in the filter year; the
// filters by assignment, calendar, year and country; a tick assigns or takes away the day at once. New calendars
// and their names come from an input dialog; the delete cancels the calendar and its holidays; a calendar is
// copied into another year; the built-in calendars are generated again. Copy and regeneration need the right to
// change holidays (the regeneration of a year with very many holidays deletes them first).
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <map>
#include <string>
#include <vector>

namespace hl {

enum TqdWTTreeHolidayCalendarsPopupmenuCommand : int {
    pmchdcNew,
    pmchdcEdit,
    pmchdcDelete,
    pmchdcPrint,
    pmchdcExpandAll,
    pmchdcCollapseAll,
    pmchdcFilterOpenPopupmenu,
    pmchdcFilterShowAll,
    pmchdcFilterAssignedDaysOnly,
    pmchdcFilterUnassignedDaysOnly,
    pmchdcFilterAssignedCalendarsOnly,
    pmchdcFilterHolidaycalendarOpenPopupmenu,
    pmchdcFilterCalendarAll,
    pmchdcFilterCalendarSet,
    pmchdcFilterYearOpenPopupmenu,
    pmchdcFilterYearCurrentYear,
    pmchdcFilterYearSet,
    pmchdcFilterCountryOpenPopupmenu,
    pmchdcFilterCountryDE,
    pmchdcFilterCountryAT,
    pmchdcFilterCountryCH,
    pmchdcFilterCountryPL,
    pmchdcSelectAllDays,
    pmchdcUnselectAllDays,
    pmchdcAddDay,
    pmchdcRemoveDay,
    pmchdcDuplicate,
    pmchdcRecreateDays
};

enum TWTHolidayCalendarNodeType : int { nthdcHolidayCalendar = 1, nthdcHoliday = 2 };

struct THolidayCalendarRec {
    std::string holidaycalendar_nr, calendarname, holidaytemplate_nr, holidayname, holiday_nr;
    bool storniert = false; // the day's holiday row is cancelled (unassigned)
    TDateTime date_holiday = 0;
    int totalcount = 0, totalcheckcount = 0;
};

// The four holiday rights.

class THLWTHolidayCalendarTree : public IHLListDefinition {
public:
    THLWTHolidayCalendarTree(THLADConnection& connection, const THLUserContext& user);
    TqdWTTreeHolidayCalendarsFilterState FilterState = wtfshdcAll;
    std::string FilterHolidayCalendar_Nr, FilterCalendarname, FilterHolidayname;
    std::string FilterCountrycode = "DE";
    int FilterYear = 0; // 0: the current year
    // Set when a tick or a command of the list wrote holidays or calendars (the host reads its caches again).
    bool HasChanged = false;
    int Year() const;
    // The user may tick days (the edit right, the list writable).
    bool MayChange(const TqdHLListCore& list) const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void BeginRows(TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The assignment filters, the counts and the static texts.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasCheckBox(const TqdHLListCore& list, const THLTreeNode& node) const override;
    // A tick on a day assigns or takes it away; on a calendar every day of it.
    bool UserChecked(TqdHLListCore& list, const THLTreeNode& node, TqdHLCheckState state) override;
    static const THolidayCalendarRec* Rec(const THLTreeNode& node);
    // The counts and static texts of the calendar rows.
    void Recount(THLTreeNodes& nodes) const;

private:
    struct TTemplate {
        std::string Nr, Name, Country;
        bool Halfday = false;
        int Type = 0;
        TDateTime Date = 0;
    };
    struct TYearRow {
        std::string Nr;
        bool Cancelled = false;
    };
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::vector<TTemplate> fTemplates;
    std::map<std::string, TYearRow> fYear; // by "<calendar>|<template>"
};

THLWTListDescriptor WTHolidayCalendarsDescriptor();

class THLWTHolidayCalendarCommands : public THLWTListKit {
public:
    THLWTHolidayCalendarCommands(TqdHLListCore& core, THLWTHolidayCalendarTree& tree, const THLUserContext& user,
                                 THLADConnection& connection);
    bool CheckEnabled(int command) const override;
    // The calendar and its holidays cancelled.
    static bool DeleteCalendar(THLADConnection& connection, const std::string& key);

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void AddContextItems(THLMenuItems& items) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;
    void ItemChanged(THLItemType, THLItemChangedState&, const std::string&, const std::string&,
                     const THLItemChangedReceiver*) override {}

private:
    // The filtered calendar's name, "< Alle Kalender >" without a calendar filter.
    std::string CalendarFilterText() const;
    const THLTreeNode* Focused(int kind) const;
    bool NewCalendar(std::string& key);
    bool RenameCalendar(const std::string& key);
    THLWTHolidayCalendarTree& fTree;
    THLADConnection& fConnection;
};

} // namespace hl
