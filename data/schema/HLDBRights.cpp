// The writers of the rights catalogue: one right, the whole catalogue, and the removal of duplicate grants.
#include "data/schema/HLDBRights.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBSchemaExec.h"

#include <optional>
#include <unordered_map>

namespace hl {

namespace {

// The declared size of `rights`.`rightname`, used when the database does not report it.
constexpr int kRightnameSize = 160;

// What a right's stored row holds.
struct TStoredRight {
    std::string Name;
    std::string Description;
    bool HasDescription = false;
    int Group = 0;
};

TStoredRight ReadStoredRight(THLADQuery& query) {
    TStoredRight right;
    right.Name = query.FieldByName("rightname").AsString();
    if (const THLDBField* d = query.FindField("description")) {
        right.HasDescription = true;
        right.Description = d->AsString();
    }
    right.Group = static_cast<int>(query.FieldByName("rightsgroup").AsInteger());
    return right;
}

int RightnameSize(THLADQuery& query) {
    if (THLDBField* field = query.FindField("rightname"); field != nullptr && field->Size() > 0) return field->Size();
    return kRightnameSize;
}

// Brings one right in line with its stored row (none: the right is new): nothing when name, description and group
// are the same, else an update by the key alone (also on MS SQL Server, where the data access layer would otherwise
// compare every column in the WHERE clause of its update) or an insert.
bool StoreRight(THLADConnection* connection, const std::string& rightNr, const std::string& rightname, int rightsgroup,
                const std::string& description, bool hasDescription, int nameSize, const TStoredRight* stored) {
    const std::string name = Utf8Copy(rightname, 1, nameSize);
    const bool exists = stored != nullptr;
    if (exists) {
        const bool sameName = stored->Name == name;
        const bool sameDescription = !hasDescription || (stored->HasDescription && stored->Description == description);
        const bool sameGroup = stored->Group == rightsgroup;
        if (sameName && sameDescription && sameGroup) return true;
    }

    THLDBParams values;
    values.Add("right_nr", Variant(rightNr));
    values.Add("rightname", Variant(name));
    values.Add("rightsgroup", Variant(rightsgroup));
    if (hasDescription) values.Add("description", Variant(description));
    std::string sql;
    if (exists) {
        sql = "update rights set rightname = :rightname, rightsgroup = :rightsgroup, lastchange = :utcnow";
        if (hasDescription) sql += ", description = :description";
        sql += " where right_nr = :right_nr";
    } else if (hasDescription) {
        sql = "insert into rights (right_nr, rightname, rightsgroup, description, lastchange) "
              "values (:right_nr, :rightname, :rightsgroup, :description, :utcnow)";
    } else {
        sql = "insert into rights (right_nr, rightname, rightsgroup, lastchange) "
              "values (:right_nr, :rightname, :rightsgroup, :utcnow)";
    }
    std::int64_t rows = 0;
    HLDBExecuteParams(sql, rows, HLDBConnectionOrMain(connection), values); // errors escape to the caller
    // On MS SQL Server an update that found no row is that right's failure; the catalogue goes on.
    THLADConnection* conn = HLDBConnectionOrMain(connection);
    if (exists && rows == 0 && conn != nullptr && conn->GetDatabaseType() == hldbMSSQL) return false;
    return true;
}

// One right, found by its key.
bool WriteRight(THLADConnection* connection, const std::string& rightNr, const std::string& rightname, int rightsgroup,
                const std::string& description, bool hasDescription) {
    if (rightNr.empty()) return false;
    THLDBParams key;
    key.Add("right_nr", Variant(rightNr));
    THLDBQueryPtr query = HLDBOpenSql(connection, "select * from rights where right_nr = :right_nr ", key, true);
    const int size = RightnameSize(*query);
    std::optional<TStoredRight> stored;
    if (!query->IsEmpty()) {
        query->First();
        stored = ReadStoredRight(*query);
    }
    return StoreRight(connection, rightNr, rightname, rightsgroup, description, hasDescription, size,
                      stored ? &*stored : nullptr);
}

bool HasDescriptionColumn(THLADConnection* connection) {
    THLADConnection* conn = HLDBConnectionOrMain(connection);
    return conn != nullptr && conn->FieldExists("rights", "description");
}

} // namespace

bool HLUpdateUserright(THLADConnection* connection, const std::string& rightNr, const std::string& rightname,
                       int rightsgroup, const std::string& description) {
    if (rightNr.empty()) return false;
    return WriteRight(connection, rightNr, rightname, rightsgroup, description, HasDescriptionColumn(connection));
}

bool HLUpdateUserrights(THLADConnection* connection) {
    // the wait cursor for the whole run, also when an error ends it (shown on the desktop's main thread only)
    THLDBWaitCursor wait(true);
    const bool hasDescription = HasDescriptionColumn(connection);
    // Both conditions test the global connection, not the one passed in.
    const bool contingents = HLDBGlobalPatchlevelAbove(94);
    const bool vacationRequestCheck = HLDBGlobalPatchlevelAbove(93);
    // The stored catalogue in one read; keys compare as the database compares them (MySQL/MariaDB: without case).
    THLADConnection* conn = HLDBConnectionOrMain(connection);
    const bool caseless = conn != nullptr && conn->GetDatabaseType() == hldbMySQL;
    auto keyOf = [caseless](const std::string& nr) { return caseless ? UpperCase(nr) : nr; };
    std::unordered_map<std::string, TStoredRight> stored;
    int size = kRightnameSize;
    {
        THLDBQueryPtr query = HLDBOpenSql(connection, "select * from rights", THLDBParams(), true);
        size = RightnameSize(*query);
        for (query->First(); !query->Eof(); query->Next())
            stored.emplace(keyOf(query->FieldByName("right_nr").AsString()), ReadStoredRight(*query));
    }
    for (const THLRightDef& right : HLDBRightsCatalog()) {
        if (right.Has(hlrmFromLevel95) && !contingents) continue;
        if (right.Has(hlrmFromLevel94) && !vacationRequestCheck) continue;
        const std::string nr(right.RightNr);
        const auto found = stored.find(keyOf(nr));
        StoreRight(connection, nr, std::string(right.RightName), right.RightsGroup, std::string(right.Description),
                   hasDescription, size, found == stored.end() ? nullptr : &found->second);
    }
    HLDBExecSqlSkipFailure(connection, "update usergrouprights set lastchange = :utcnow where lastchange is null");
    return true;
}

int HLDBRemoveDuplicateUsergrouprights(THLADConnection* connection) {
    THLDBWaitCursor wait(true);
    THLDBQueryPtr query = HLDBOpenSql(connection,
                                      "SELECT usergroupright_nr,usergroup_nr,right_nr from usergrouprights order by "
                                      "usergroup_nr, right_nr, case when lastchange is null then 1 else 0 end, "
                                      "lastchange desc",
                                      THLDBParams(), true);
    int deleted = 0;
    bool remembered = false;
    std::string keptNr, keptGroup, keptRight;
    for (query->First(); !query->Eof(); query->Next()) {
        const std::string nr = query->FieldByName("usergroupright_nr").AsString();
        const std::string group = query->FieldByName("usergroup_nr").AsString();
        const std::string right = query->FieldByName("right_nr").AsString();
        if (remembered && group == keptGroup && right == keptRight && nr != keptNr) {
            THLDBParams key;
            key.Add("usergroupright_nr", Variant(nr));
            std::int64_t rows = 0;
            HLDBExecuteParams("delete from usergrouprights where usergroupright_nr = :usergroupright_nr", rows,
                              HLDBConnectionOrMain(connection), key);
            deleted += rows > 0 ? 1 : 0;
            continue;
        }
        remembered = true;
        keptNr = nr;
        keptGroup = group;
        keptRight = right;
    }
    return deleted;
}

} // namespace hl
