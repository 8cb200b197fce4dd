/*
 * Reads one booking archive as a display text and connects the icon lookups of the state texts to
 * the project-state and task-state caches. The text is queried on each call; the icons come from
 * the caches alone.
 */
#include "funcs/HLFuncsEnumTextsDB.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"

namespace hl {

namespace {

constexpr const char* kBookingArchiveSql =
    "select bookingarchive_nr,archivename,date_from,date_till from bookingarchives where storniert is null and "
    "bookingarchive_nr = :bookingarchive_nr order by date_from desc";

std::string FieldText(THLADQuery& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

} // namespace

// An archive "2019" without an end date gives "2019 (<from>-)": FieldText turns null into empty
// text, while the brackets and the hyphen stay.
std::string HLGetBookingArchiveText(const std::string& bookingarchiveNr, THLADConnection& connection) {
    if (HLCheckGuidEmpty(bookingarchiveNr)) return std::string();
    THLDBParams params;
    params.Add("bookingarchive_nr", Variant(bookingarchiveNr));
    THLDBQueryPtr q = HLDBOpenSql(&connection, kBookingArchiveSql, params, true);
    if (!q) return std::string();
    q->First();
    if (q->Eof()) return std::string();
    return FieldText(*q, "archivename") + " (" + FieldText(*q, "date_from") + "-" + FieldText(*q, "date_till") + ")";
}

// The lambdas capture nothing and ask the cache at each call, not at installation. nullopt means
// that the state is not cached; a stored icon of 0 is still returned as a value.
void HLInstallStateIconLookups() {
    HLInstallProjectstateIconLookup([](unsigned id) -> std::optional<int> {
        THLProjectstateRec rec;
        if (HLProjectstateCache().Find(static_cast<int>(id), rec)) return rec.icon;
        return std::nullopt;
    });
    HLInstallTaskstateIconLookup([](unsigned id) -> std::optional<int> {
        THLTaskstateRec rec;
        if (HLTaskstateCache().Find(static_cast<int>(id), rec)) return rec.icon;
        return std::nullopt;
    });
}

} // namespace hl
