// The call log rows of the telephony core: one row per connected call, assigned to its client, contact and project,
// finished with its end and duration. The numbers come from the telephone network: bound parameters, as every value.
#include "screens/telephony/HLFuncsCTI.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLItemChanged.h"
#include "model/telephony/HLCTIContactSearch.h"

#include <cstdint>
#include <exception>

namespace hl {

namespace {

// LogInsert stores a lookup without result as HLEmptyGuid, so client_nr, contact_nr and project_nr
// receive an identifier and not an empty text.
std::string OrEmptyGuid(const std::string& nr) {
    return nr.empty() ? std::string(HLEmptyGuid) : nr;
}

} // namespace

// Gives back the key of the new row, or an empty string when there is no connection or the insert
// fails. A caller has to check for the empty string before passing the key on.
std::string THLCTI::LogInsert(const THLPhoneCall& call) {
    if (!fCtx.Connection) return std::string();
    const THLCTICallNumbers n = CallNumbers(call);
    const bool incoming = call.Incoming();
    // A call without a remote number skips the three lookups, but its row is still written, with
    // HLEmptyGuid in all three assignments.
    const std::string contact = n.Remote.empty() ? std::string() : FindContact(n.Remote);
    const std::string client = n.Remote.empty() ? std::string() : FindClient(n.Remote);
    const std::string project = n.Remote.empty() ? std::string() : FindProject(n.Remote, incoming);
    const std::string nr = CreateGUIDString();
    // The row with what is found for the number at once: one statement, so that no half-assigned row is seen.
    THLDBParams p;
    // The statement also names :now, :date, :hluser_nr and :utcnow. They are not added here, so
    // HLDBExecSql has to supply them.
    p.Add("nr", Variant(nr));
    p.Add("remote", Variant(n.Remote));
    p.Add("own", Variant(n.Own));
    p.Add("type", Variant(incoming ? 0 : 1));
    p.Add("client", Variant(OrEmptyGuid(client)));
    p.Add("contact", Variant(OrEmptyGuid(contact)));
    p.Add("project", Variant(OrEmptyGuid(project)));
    if (!HLDBExecSql(
            fCtx.Connection,
            "insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, date_created, creator_nr, "
            "lastchange, calltype, client_nr, contact_nr, project_nr) values (:nr, :remote, :own, :now, :date, "
            ":hluser_nr, :utcnow, :type, :client, :contact, :project)",
            p, false))
        return std::string();
    // Set after the insert has succeeded: a failed insert leaves the previous key in place and
    // sends no change notice.
    FCurrentLogNr = nr;
    HLItemChanged(hlitCTILog, hlicsNew, nr);
    return nr;
}

// A column name cannot be a bound parameter, so it becomes part of the statement's text and must
// be a literal. The value is bound.
bool THLCTI::UpdateLogColumn(const std::string& ctilogNr, const char* column, const std::string& value) {
    THLDBParams p;
    p.Add("nr", Variant(ctilogNr));
    p.Add("v", Variant(value));
    // The column name is one of this file's own.
    return HLDBExecSql(fCtx.Connection,
                       std::string("update ctilog set ") + column + " = :v, lastchange = :utcnow where ctilog_nr = :nr",
                       p, false);
}

// An empty argument leaves its column as it is, so this method cannot clear an assignment. The
// client is taken by value because it may be filled in from the contact.
void THLCTI::LogAssign(const std::string& ctilogNr, std::string clientNr, const std::string& contactNr,
                       const std::string& projectNr) {
    if (ctilogNr.empty() || !fCtx.Connection) return;
    if (!contactNr.empty()) {
        // A client passed by the caller wins over the client of the contact.
        if (clientNr.empty()) clientNr = CTIGetClientOfContact(contactNr, *fCtx.Connection);
        UpdateLogColumn(ctilogNr, "contact_nr", contactNr);
    }
    if (!projectNr.empty()) UpdateLogColumn(ctilogNr, "project_nr", projectNr);
    if (!clientNr.empty()) UpdateLogColumn(ctilogNr, "client_nr", clientNr);
    if (!contactNr.empty() || !projectNr.empty() || !clientNr.empty()) HLItemChanged(hlitCTILog, hlicsNew, ctilogNr);
}

// The condition "tilltime is null" lets a call be finished once: a second attempt changes no row,
// returns false and keeps the first end.
bool THLCTI::LogFinish(const std::string& ctilogNr) {
    if (ctilogNr.empty() || !fCtx.Connection) return false;
    THLDBParams key;
    key.Add("nr", Variant(ctilogNr));
    const Variant from = HLDBOpenSQLFieldValueVariant(
        fCtx.Connection, "select fromtime from ctilog where ctilog_nr = :nr", Variant(), key);
    if (from.IsNull()) return false;
    const TDateTime start = from.AsDateTime();
    if (!(start > 0)) return false;
    // Read once, so that the duration and tilltime describe the same end.
    const TDateTime end = Now();
    THLDBParams p = key;
    p.Add("d", Variant(HLGetDurationMinutes(0, start, end)));
    p.SetDateTime("till", end);
    std::int64_t rows = 0;
    try {
        HLDBExecuteParams("update ctilog set lastchange = :utcnow, tilltime = :till, duration = :d where ctilog_nr = "
                          ":nr and tilltime is null",
                          rows, fCtx.Connection, p);
    } catch (const std::exception&) {
        return false;
    }
    if (rows <= 0) return false;
    HLItemChanged(hlitCTILog, hlicsRereadItem, ctilogNr);
    FCurrentLogNr.clear();
    return true;
}

} // namespace hl
