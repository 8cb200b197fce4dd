#pragma once
// Single-field setters of projects, clients, notes and user-project assignments: the list views change one column
// of many selected rows at once. Each setter is one update of one column of one row on the caller's connection,
// with the table's change stamps (projects: `lastchange` and `lastchangeby_nr` of the acting user; the others:
// `lastchange`), guarded where it says so that an unchanged row is not written; a deleted row is written like any.
// False when the key is no strict identifier (nothing runs), when the statement failed (a database error is shown)
// or when there is no row of the key; an unchanged value is a success on every engine. Every value is bound; a date
// of 0 stores the zero date, not null.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

struct THLSetterContext {
    THLADConnection& Connection;
    const THLUserContext& User;
};

bool SetProjectPriority(const THLSetterContext& ctx, const std::string& projectNr, int value);
bool SetProjectAccountMode(const THLSetterContext& ctx, const std::string& projectNr, int value);
bool SetProjectEscalationState(const THLSetterContext& ctx, const std::string& projectNr, int value);
bool SetProjectSecurityLevel(const THLSetterContext& ctx, const std::string& projectNr, int value);
bool SetProjectDateFinished(const THLSetterContext& ctx, const std::string& projectNr, TDateTime value);
bool SetProjectBillingUnit(const THLSetterContext& ctx, const std::string& projectNr, int value);
// The project leader; when it is stored the leader is assigned to the project.
bool SetProjectUser(const THLSetterContext& ctx, const std::string& projectNr, const std::string& userNr);
bool SetProjectMainContact(const THLSetterContext& ctx, const std::string& projectNr, const std::string& contactNr);
// The project's workgroup; when it is stored the workgroup is assigned (its result is the result).
bool SetProjectWorkgroup(const THLSetterContext& ctx, const std::string& projectNr, const std::string& workgroupNr);
bool SetProjectPricetable(const THLSetterContext& ctx, const std::string& projectNr, const std::string& pricetableNr);
bool SetProjectType(const THLSetterContext& ctx, const std::string& projectNr, const std::string& projecttypeNr);
bool SetProjectStartDate(const THLSetterContext& ctx, const std::string& projectNr, TDateTime value);
bool SetProjectEndDate(const THLSetterContext& ctx, const std::string& projectNr, TDateTime value);
bool SetProjectName(const THLSetterContext& ctx, const std::string& projectNr, const std::string& value);
bool SetProjectNumber(const THLSetterContext& ctx, const std::string& projectNr, const std::string& value);
// The project's description (its comment column).
bool SetProjectComment(const THLSetterContext& ctx, const std::string& projectNr, const std::string& value);
bool SetProjectMinutesEstimated(const THLSetterContext& ctx, const std::string& projectNr, int value);
bool SetProjectPricePerBillingUnit(const THLSetterContext& ctx, const std::string& projectNr, Currency value);
bool SetProjectFlatRatePrice(const THLSetterContext& ctx, const std::string& projectNr, Currency value);
// `userdefined1` to `userdefined10`; another n gives false.
bool SetProjectUserdefined(const THLSetterContext& ctx, const std::string& projectNr, int n, const std::string& text);
bool SetUserProjectPricegroup(const THLSetterContext& ctx, const std::string& userprojectNr,
                              const std::string& pricegroupNr);
bool SetClientName(const THLSetterContext& ctx, const std::string& clientNr, const std::string& value);
bool SetClientMainContact(const THLSetterContext& ctx, const std::string& clientNr, const std::string& contactNr);
bool SetClientWorkgroup(const THLSetterContext& ctx, const std::string& clientNr, const std::string& workgroupNr);
bool SetClientPricetable(const THLSetterContext& ctx, const std::string& clientNr, const std::string& pricetableNr);
bool SetNoteContactName(const THLSetterContext& ctx, const std::string& noteNr, const std::string& value);
bool SetNoteCategory(const THLSetterContext& ctx, const std::string& noteNr, const std::string& categoryNr);
// Stores the project's name with its change stamps; false when the row is missing or the key is empty.
bool StoreProjectName(const THLSetterContext& ctx, const std::string& projectNr, const std::string& name);

} // namespace hl
