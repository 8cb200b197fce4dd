/*
 * Reads the candidate reports of a group with one query and then keeps the rows whose file is
 * found on disk, so the database decides what the user may see and the folder decides what can be
 * run.
 */
#include "reporting/HLFRReportsMenu.h"

#include "core/HLRunTime.h"
#include "core/HLVariant.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <filesystem>

namespace hl {

std::vector<THLFRReportsMenuEntry> HLFRReportsMenuEntries(THLADConnection& connection, bool reportingModule,
                                                          const std::string& groupName, int userSecuritylevel,
                                                          const std::string& reportFolder) {
    std::vector<THLFRReportsMenuEntry> entries;
    if (!reportingModule || groupName.empty()) return entries;
    THLDBParams p;
    p.Add("g", Variant(groupName));
    p.Add("l", Variant(userSecuritylevel));
    // A null in visible or securitylevel lets the row through, so a report stored without a level
    // is offered at user level 0 too. The order by is the order of the menu.
    THLDBQueryPtr q = HLDBOpenSql(&connection,
                                  "select r.report_nr, r.reportname, r.filename from reports r "
                                  "join reportreportgroups rrg on rrg.report_nr = r.report_nr "
                                  "join reportgroups g on g.reportgroup_nr = rrg.reportgroup_nr "
                                  "where g.groupname = :g and r.storniert is null and rrg.storniert is null and "
                                  "g.storniert is null and (rrg.visible <> 0 or rrg.visible is null) and "
                                  "(r.securitylevel <= :l or r.securitylevel is null) order by r.reportname",
                                  p, true);
    // With the error code is_regular_file does not throw: a path that cannot be examined counts as
    // missing and only its row is skipped.
    std::error_code ec;
    for (q->First(); !q->Eof(); q->Next()) {
        const auto text = [&](int i) { return q->Fields(i).IsNull() ? std::string() : q->Fields(i).AsString(); };
        const std::string file = text(2);
        if (file.empty() || !std::filesystem::is_regular_file(std::filesystem::path(reportFolder) / file, ec)) continue;
        // The caption loses the extension: Umsatz.fr3 becomes Umsatz.
        entries.push_back({ChangeFileExt(text(1), ""), text(0), file});
    }
    return entries;
}

} // namespace hl
