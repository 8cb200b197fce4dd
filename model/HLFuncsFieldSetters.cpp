// Single-field setters.
#include "model/HLFuncsFieldSetters.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"

namespace hl {

namespace {

// Each setter turns into one bound update of a single row. The public functions pick a constant
// descriptor and go through Set, directly for texts, numbers and amounts, through SetKey for
// references to other records and through SetDate for dates. Set checks the row key, writes the
// column with the change stamps and then looks for the row to decide the result. Storing a
// project's leader or workgroup goes on to the matching assignment on the same connection, once
// the column is written. Nothing is kept between calls, so the setters can run in any order.
enum class TGuard { None, DiffersOrNull };

// The target of one update. Table, Key and Column are pasted into the SQL text, since identifiers
// cannot be bound as parameters; they must therefore come from constants in this file and never
// from a caller's input.
struct TField {
    const char* Table;
    const char* Key;
    const char* Column;
    // Decides whether a row that already holds the value is written again. With DiffersOrNull such
    // a row keeps its old change stamps; with None the stamps move on every call, even for an
    // equal value.
    TGuard Guard;
};

constexpr TField kPriority{"projects", "project_nr", "priority", TGuard::DiffersOrNull};
constexpr TField kAccountMode{"projects", "project_nr", "accountmode", TGuard::DiffersOrNull};
constexpr TField kEscalation{"projects", "project_nr", "escalationstate", TGuard::None};
constexpr TField kSecurity{"projects", "project_nr", "securitylevel", TGuard::DiffersOrNull};
constexpr TField kDateFinished{"projects", "project_nr", "datefinished", TGuard::None};
constexpr TField kBillingUnit{"projects", "project_nr", "billingunit", TGuard::DiffersOrNull};
constexpr TField kLeader{"projects", "project_nr", "user_nr", TGuard::DiffersOrNull};
constexpr TField kMainContact{"projects", "project_nr", "maincontact_nr", TGuard::DiffersOrNull};
constexpr TField kWorkgroup{"projects", "project_nr", "created_workgroup_nr", TGuard::DiffersOrNull};
constexpr TField kPricetable{"projects", "project_nr", "pricetable_id_nr", TGuard::DiffersOrNull};
constexpr TField kType{"projects", "project_nr", "projecttype_nr", TGuard::DiffersOrNull};
constexpr TField kStart{"projects", "project_nr", "startdate", TGuard::DiffersOrNull};
constexpr TField kEnd{"projects", "project_nr", "enddate", TGuard::DiffersOrNull};
constexpr TField kName{"projects", "project_nr", "projectname", TGuard::None};
constexpr TField kNumber{"projects", "project_nr", "projectnumber", TGuard::None};
constexpr TField kComment{"projects", "project_nr", "comment", TGuard::None};
constexpr TField kEstimate{"projects", "project_nr", "minutesestimated", TGuard::None};
constexpr TField kPrice{"projects", "project_nr", "priceperbillingunit", TGuard::None};
constexpr TField kFlatRate{"projects", "project_nr", "flatrateprice", TGuard::None};
// From here on the table is not `projects`, so Set stamps `lastchange` alone and binds no acting
// user.
constexpr TField kUserProjectPricegroup{"userprojects", "userproject_nr", "pricegroup_nr", TGuard::None};
constexpr TField kClientName{"clients", "client_nr", "clientname", TGuard::None};
constexpr TField kClientContact{"clients", "client_nr", "maincontact_nr", TGuard::None};
constexpr TField kClientWorkgroup{"clients", "client_nr", "created_workgroup_nr", TGuard::None};
constexpr TField kClientPricetable{"clients", "client_nr", "pricetable_id_nr", TGuard::None};
constexpr TField kNoteContact{"notes", "note_nr", "contactname", TGuard::None};
constexpr TField kNoteCategory{"notes", "note_nr", "notecategory_nr", TGuard::None};

// Position i holds the column with number i + 1; SetProjectUserdefined relies on this order.
const char* const kUserdefined[] = {"userdefined1", "userdefined2", "userdefined3", "userdefined4", "userdefined5",
                                    "userdefined6", "userdefined7", "userdefined8", "userdefined9", "userdefined10"};

// Writes the column of the key's row. True when that row is there after the write: the value written, or already
// held where the guard skips an unchanged row. The row is looked for rather than the affected rows counted, since
// the engines count differently (MariaDB counts only the rows whose values changed, so an equal value would read as
// no row).
bool Set(const THLSetterContext& ctx, const TField& f, const std::string& key, const Variant& value,
         TFieldType type = TFieldType::ftUnknown) {
    // The one check of the row key for all setters, which is why they hand their key on untested.
    if (!HLIsStrictGUID(key)) return false;
    const std::string column(f.Column);
    // Shared by the update and the later count, so both look at the same row.
    const std::string row = std::string(" where ") + f.Key + " = :k";
    // `:utcnow` gets no value in this function; filling it is left to HLDBExecSql.
    std::string sql = std::string("update ") + f.Table + " set " + column + " = :v, lastchange = :utcnow";
    // Compared as std::string, because == on two `const char*` would compare addresses and not the
    // text. The flag is used twice: `:w` must be in the statement and in the parameters, or in
    // neither.
    const bool projects = std::string(f.Table) == "projects";
    if (projects) sql += ", lastchangeby_nr = :w";
    sql += row;
    // The null test is needed because `null <> 2` is not true in SQL, so a column that was never
    // set would stay unset. Example for priority with value 2: a row holding null or 1 is written,
    // a row holding 2 is skipped and keeps its stamps.
    if (f.Guard == TGuard::DiffersOrNull) sql += " and (" + column + " is null or " + column + " <> :v)";
    THLDBParams p;
    // The type goes along with the value; SetDate passes ftDateTime, the other paths leave it at
    // ftUnknown.
    p.Add("v", value, type);
    p.Add("k", Variant(key));
    if (projects) p.Add("w", Variant(ctx.User.UserNr));
    if (!HLDBExecSql(&ctx.Connection, sql, p, true)) return false;
    // A fresh parameter set, since the count knows only `:k` and not the value or the user.
    THLDBParams k;
    k.Add("k", Variant(key));
    // Runs after the update, so a row skipped by the guard still counts as success. The default of
    // 0 makes a count without a result read as no row, hence false.
    return HLDBOpenSQLFieldValue(&ctx.Connection, std::string("select count(*) from ") + f.Table + row, k,
                                 std::string(), 0, true) == 1;
}

// For columns that refer to another record. An empty value is let through and bound as it is, so a
// reference can be emptied; any other text must be a strict identifier, or nothing runs. Setters
// that may not empty the reference have to test for that themselves before calling.
bool SetKey(const THLSetterContext& ctx, const TField& f, const std::string& key, const std::string& value) {
    if (!value.empty() && !HLIsStrictGUID(value)) return false;
    return Set(ctx, f, key, Variant(value));
}

// Binds the value as a date and time in full. A setter that wants whole days has to cut the time
// off first, as SetProjectDateFinished does.
bool SetDate(const THLSetterContext& ctx, const TField& f, const std::string& key, TDateTime value) {
    return Set(ctx, f, key, Variant::FromDateTime(value), TFieldType::ftDateTime);
}

} // namespace

bool SetProjectPriority(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kPriority, nr, Variant(value));
}
bool SetProjectAccountMode(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kAccountMode, nr, Variant(value));
}
bool SetProjectEscalationState(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kEscalation, nr, Variant(value));
}
bool SetProjectSecurityLevel(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kSecurity, nr, Variant(value));
}
// DateOf drops the time of day, so 45000.75 (18:00) is stored as 45000.0. The start and end dates
// below are stored with the time they come with.
bool SetProjectDateFinished(const THLSetterContext& ctx, const std::string& nr, TDateTime value) {
    return SetDate(ctx, kDateFinished, nr, DateOf(value));
}
bool SetProjectBillingUnit(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kBillingUnit, nr, Variant(value));
}
bool SetProjectUser(const THLSetterContext& ctx, const std::string& nr, const std::string& userNr) {
    // Stricter than SetKey, which would accept an empty key: a leader can be replaced here but not
    // removed.
    if (!HLIsStrictGUID(userNr)) return false;
    const bool ok = SetKey(ctx, kLeader, nr, userNr);
    // Also runs when the project already had this leader, since Set reports an unchanged row as
    // success. The result of the assignment is not passed on; the answer tells only whether the
    // leader was stored.
    if (ok) AssignUserToProject(nullptr, nr, userNr, false, false, std::string(), ctx.User.Settings, ctx.Connection);
    return ok;
}
bool SetProjectMainContact(const THLSetterContext& ctx, const std::string& nr, const std::string& contactNr) {
    return SetKey(ctx, kMainContact, nr, contactNr);
}
bool SetProjectWorkgroup(const THLSetterContext& ctx, const std::string& nr, const std::string& workgroupNr) {
    // The empty key is refused first, as for the leader, and the assignment is reached only when
    // the project row exists.
    if (!HLIsStrictGUID(workgroupNr) || !SetKey(ctx, kWorkgroup, nr, workgroupNr)) return false;
    // The column is already written at this point, so a false from here does not mean that the
    // project kept its former workgroup.
    return AssignWorkgroupToProject(nr, workgroupNr, false, false, ctx.User.Settings, ctx.Connection);
}
bool SetProjectPricetable(const THLSetterContext& ctx, const std::string& nr, const std::string& pricetableNr) {
    return SetKey(ctx, kPricetable, nr, pricetableNr);
}
bool SetProjectType(const THLSetterContext& ctx, const std::string& nr, const std::string& projecttypeNr) {
    return SetKey(ctx, kType, nr, projecttypeNr);
}
bool SetProjectStartDate(const THLSetterContext& ctx, const std::string& nr, TDateTime value) {
    return SetDate(ctx, kStart, nr, value);
}
bool SetProjectEndDate(const THLSetterContext& ctx, const std::string& nr, TDateTime value) {
    return SetDate(ctx, kEnd, nr, value);
}
bool SetProjectName(const THLSetterContext& ctx, const std::string& nr, const std::string& value) {
    return Set(ctx, kName, nr, Variant(value));
}
bool SetProjectComment(const THLSetterContext& ctx, const std::string& nr, const std::string& value) {
    return Set(ctx, kComment, nr, Variant(value));
}
bool SetProjectNumber(const THLSetterContext& ctx, const std::string& nr, const std::string& value) {
    return Set(ctx, kNumber, nr, Variant(value));
}
bool SetProjectMinutesEstimated(const THLSetterContext& ctx, const std::string& nr, int value) {
    return Set(ctx, kEstimate, nr, Variant(value));
}
bool SetProjectPricePerBillingUnit(const THLSetterContext& ctx, const std::string& nr, Currency value) {
    return Set(ctx, kPrice, nr, Variant(value));
}
bool SetProjectFlatRatePrice(const THLSetterContext& ctx, const std::string& nr, Currency value) {
    return Set(ctx, kFlatRate, nr, Variant(value));
}
bool SetProjectUserdefined(const THLSetterContext& ctx, const std::string& nr, int n, const std::string& text) {
    // Must come before the array access: n = 0 or n = 11 would read outside the ten entries.
    if (n < 1 || n > 10) return false;
    // The descriptor is built per call because the column depends on n: n = 3 reads entry 2, which
    // is `userdefined3`. The caller's number only selects a constant name and never reaches the
    // SQL text.
    const TField f{"projects", "project_nr", kUserdefined[n - 1], TGuard::None};
    return Set(ctx, f, nr, Variant(text));
}
bool SetUserProjectPricegroup(const THLSetterContext& ctx, const std::string& nr, const std::string& pricegroupNr) {
    return SetKey(ctx, kUserProjectPricegroup, nr, pricegroupNr);
}
bool SetClientName(const THLSetterContext& ctx, const std::string& nr, const std::string& value) {
    return Set(ctx, kClientName, nr, Variant(value));
}
bool SetClientMainContact(const THLSetterContext& ctx, const std::string& nr, const std::string& contactNr) {
    return SetKey(ctx, kClientContact, nr, contactNr);
}
bool SetClientWorkgroup(const THLSetterContext& ctx, const std::string& nr, const std::string& workgroupNr) {
    return SetKey(ctx, kClientWorkgroup, nr, workgroupNr);
}
bool SetClientPricetable(const THLSetterContext& ctx, const std::string& nr, const std::string& pricetableNr) {
    return SetKey(ctx, kClientPricetable, nr, pricetableNr);
}
bool SetNoteContactName(const THLSetterContext& ctx, const std::string& nr, const std::string& value) {
    return Set(ctx, kNoteContact, nr, Variant(value));
}
bool SetNoteCategory(const THLSetterContext& ctx, const std::string& nr, const std::string& categoryNr) {
    return SetKey(ctx, kNoteCategory, nr, categoryNr);
}

// Same descriptor and path as SetProjectName, so both write the same column with the same stamps
// and answer alike.
bool StoreProjectName(const THLSetterContext& ctx, const std::string& nr, const std::string& name) {
    return Set(ctx, kName, nr, Variant(name));
}

} // namespace hl
