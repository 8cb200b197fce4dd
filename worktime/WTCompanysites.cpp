/*
 * Reads company sites with their departments into a two-level tree of plain values, finds entries
 * in it by key, and queues commands for card readers. TWTCompanysites::ReadFromDatabase opens one
 * query for the sites and a further one per site for its departments, passing the same
 * forcereadall to both levels. The searches work on the loaded tree alone and go from the site
 * down to the department. The command functions share no state with the tree; they work directly
 * on the database.
 */
#include "worktime/WTCompanysites.h"

#include "core/qdFuncsGUID.h"
#include "worktime/WTFuncsDB.h"

namespace hl {

// companysite_nr must be set before the call, since it selects the departments.
void TWTCompanysite::ReadDepartmentsFromDatabase(bool forcereadall, THLADConnection& adc) {
    using namespace wtdb;
    // Without this a second call would append the departments again.
    Departments.clear();
    std::string sql = "select *  from departments dep  where dep.storniert is null and dep.companysite_nr = :site and "
                      "dep.active = 1 ";
    // Any live employment that names the department is enough, whichever site that employment
    // belongs to.
    if (!forcereadall) sql += " and department_nr in (select department_nr from employments where storniert is null) ";
    sql += " order by dep.departmentname";
    THLDBQueryPtr q = HLDBOpenSql(&adc, sql, Params({{"site", companysite_nr}}), true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto d = std::make_shared<TWTDepartment>();
        d->companysite_nr = TextOf(*q, "companysite_nr");
        d->department_nr = TextOf(*q, "department_nr");
        d->departmentname = TextOf(*q, "departmentname");
        d->active = FlagOf(*q, "active");
        Departments.push_back(std::move(d));
    }
}

// Site and active flag are checked again here, so the result does not depend on how the public
// vector was filled.
std::shared_ptr<const TWTDepartment> TWTCompanysite::FindDepartmentByNr(const std::string& department_nr) const {
    for (const auto& d : Departments)
        if (d->department_nr == department_nr && d->companysite_nr == companysite_nr && d->active) return d;
    return nullptr;
}

TWTCompanysites TWTCompanysites::ReadFromDatabase(bool forcereadall, THLADConnection& adc) {
    using namespace wtdb;
    TWTCompanysites list;
    std::string sql = "select *  from companysites where storniert is null and active = 1 ";
    if (!forcereadall)
        sql += " and companysite_nr in (select companysite_nr from employments where storniert is null) ";
    sql += " order by sitename";
    THLDBQueryPtr q = HLDBOpenSql(&adc, sql, true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = std::make_shared<TWTCompanysite>();
        s->companysite_nr = TextOf(*q, "companysite_nr");
        s->sitename = TextOf(*q, "sitename");
        s->active = FlagOf(*q, "active");
        // Must follow the assignment of the key above and come before the site enters the list,
        // which holds it as const.
        s->ReadDepartmentsFromDatabase(forcereadall, adc);
        list.Companysites.push_back(std::move(s));
    }
    return list;
}

std::shared_ptr<const TWTCompanysite> TWTCompanysites::FindCompanysiteByNr(const std::string& companysite_nr) const {
    for (const auto& s : Companysites)
        if (s->companysite_nr == companysite_nr && s->active) return s;
    return nullptr;
}

// An unknown or inactive site yields null, even if the department exists under another site.
std::shared_ptr<const TWTDepartment> TWTCompanysites::FindDepartmentByNr(const std::string& companysite_nr,
                                                                         const std::string& department_nr) const {
    const auto site = FindCompanysiteByNr(companysite_nr);
    return site ? site->FindDepartmentByNr(department_nr) : nullptr;
}

bool WTWorkplaceNameExists(THLADConnection& adc, const std::string& workplacename, const std::string& workplace_nr) {
    return wtdb::NameExists(adc, "workplaces", "workplace_nr", "workplacename", workplacename, workplace_nr);
}

// Works in three steps: pick the reader, make sure no command of this number is waiting, insert
// the row. Either of the first two can end the call with false before anything is written.
bool WTAddCardreaderCommand(THLADConnection& adc, const std::string& cardreader_nr, std::uint8_t commandnumber,
                            TDateTime date_tobeexecuted, const std::string& commandparameter, int commandtype) {
    std::string sql = "select * from cardreaders where storniert is null and active = 1 order by id";
    THLDBParams readerParams;
    if (!cardreader_nr.empty()) {
        // The statement already ends in an order by, so the condition cannot simply be appended to
        // the text.
        sql = SQLAddWhere(sql, "cardreader_nr = :reader");
        readerParams.Add("reader", Variant(cardreader_nr));
    }
    THLDBQueryPtr readers = HLDBOpenSql(&adc, sql, readerParams, true);
    readers->First();
    // Also the way out for a given key whose reader is inactive or cancelled.
    if (readers->Eof()) return false;
    const std::string reader = wtdb::TextOf(*readers, "cardreader_nr");
    if (reader.empty()) return false;

    THLDBParams number;
    number.Add("n", Variant(static_cast<std::int64_t>(commandnumber)));
    // Only the number counts: a waiting command with another parameter, type or reader blocks the
    // new one too.
    if (HLDBOpenSqlCheckCount(&adc,
                              "select count(*) from cardreadercommands where date_executed is null and "
                              "commandnumber = :n",
                              number, true))
        return false;

    THLDBParams p;
    p.Add("nr", Variant(CreateGUIDString()));
    p.Add("reader", Variant(reader));
    p.Add("ctype", Variant(static_cast<std::int64_t>(commandtype)));
    p.Add("n", Variant(static_cast<std::int64_t>(commandnumber)));
    p.Add("param", Variant(commandparameter));
    // Only the fixed texts "null" or ":due" enter the statement; the date itself is bound as a
    // parameter.
    std::string due = "null";
    if (date_tobeexecuted != 0) {
        p.SetDateTime("due", date_tobeexecuted);
        due = ":due";
    }
    return HLDBExecSql(&adc,
                       "insert into cardreadercommands (cardreadercommand_nr, cardreader_nr, commandtype, "
                       "commandnumber, commandparameter, date_tobeexecuted, date_created) values(:nr, :reader, :ctype, "
                       ":n, :param, " +
                           due + ", :now)",
                       p, true);
}

// While one upload is still waiting, further calls return false and add no row.
bool WTCardreaderUploadUsers(THLADConnection& adc, TDateTime date_tobeexecuted) {
    return WTAddCardreaderCommand(adc, std::string(), 9, date_tobeexecuted, std::string(), 0);
}

} // namespace hl
