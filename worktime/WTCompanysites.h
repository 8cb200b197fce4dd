#pragma once
// Company sites with their departments (the employments link to them), the name check of workplaces and the
// queue of commands for the card-reader terminals (rows of `cardreadercommands` that a terminal program outside
// this system executes).
//
// Sites are plain values; the process-wide list is kept by WTFuncsCaches.h.
#include "core/HLDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct TWTDepartment {
    std::string department_nr;
    std::string departmentname;
    std::string companysite_nr;
    std::string holidaycalendar_nr; // not filled
    bool active = false;
};

struct TWTCompanysite {
    std::string companysite_nr;
    std::string holidaycalendar_nr; // not filled
    std::string sitename;
    std::string calendarname; // not filled
    bool active = false;
    std::vector<std::shared_ptr<const TWTDepartment>> Departments;

    // Replaces the departments by the site's live, active ones (with forcereadall false only those that a live
    // employment names), by name. Database failures are raised.
    void ReadDepartmentsFromDatabase(bool forcereadall, THLADConnection& adc);
    // The first active department of this site with that key, else null.
    std::shared_ptr<const TWTDepartment> FindDepartmentByNr(const std::string& department_nr) const;
};

struct TWTCompanysites {
    std::vector<std::shared_ptr<const TWTCompanysite>> Companysites;

    // The live, active sites (with forcereadall false only those that a live employment names), by name, each with
    // its departments. Database failures are raised.
    static TWTCompanysites ReadFromDatabase(bool forcereadall, THLADConnection& adc);
    // The first active site with exactly that key, else null (no read here).
    std::shared_ptr<const TWTCompanysite> FindCompanysiteByNr(const std::string& companysite_nr) const;
    // A department is only found through its site.
    std::shared_ptr<const TWTDepartment> FindDepartmentByNr(const std::string& companysite_nr,
                                                            const std::string& department_nr) const;
};

// True when another live workplace (not the one with that key) already has the name.
bool WTWorkplaceNameExists(THLADConnection& adc, const std::string& workplacename, const std::string& workplace_nr);

// Queues one command for the given card reader (an empty key: the active reader with the lowest `id`). Nothing is
// queued (false) without such a reader or while a command of that number is pending for any reader. The execution
// date 0 is stored as null. True when the row was inserted.
bool WTAddCardreaderCommand(THLADConnection& adc, const std::string& cardreader_nr, std::uint8_t commandnumber,
                            TDateTime date_tobeexecuted, const std::string& commandparameter, int commandtype);
// Command 9 (upload the users) for the first reader.
bool WTCardreaderUploadUsers(THLADConnection& adc, TDateTime date_tobeexecuted);

} // namespace hl
