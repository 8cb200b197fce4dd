/*
 * Looks at the administrators in the database, the rights of the connection's own database account
 * and the end date of a certificate, and hands each finding back to the caller as a bool or a
 * warning text. The three functions share no state, can be called in any order and change nothing
 * in the database. They answer failure in opposite ways: the administrator check reports true when
 * it cannot read the users, while the two warnings stay empty, so an empty warning also covers a
 * check that could not be made.
 */
#include "server/HLRESTServerChecks.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSchema.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

namespace hl {

bool HLDBHasWeakAdministrator(THLADConnection* connection) {
    if (!connection) return true;
    try {
        // An active column that is null counts as active, so only a value of 0 takes an
        // administrator out of the check.
        THLDBQueryPtr q = HLDBOpenSql(connection,
                                      "select user_nr, password from users where {id admin} = 1 and storniert is null "
                                      "and (active is null or active <> 0)",
                                      THLDBParams(), false);
        if (!q) return true;
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string userNr = q->Fields(0).AsString();
            const std::string hash = q->Fields(1).AsString();
            // One row without a password settles the result, whoever the administrator is. The
            // test comes first, so HLCheckPassword only gets a hash that is not empty.
            if (hash.empty()) return true;
            // The initial password is tried on the built-in number alone; for other rows the left
            // side of && spares the password check.
            if (userNr == HLDBAdminUserNr && HLCheckPassword(HLDBAdminInitialPassword(), hash, userNr)) return true;
        }
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

std::string HLDBServerRoleWarning(THLADConnection* connection) {
    if (!connection) return std::string();
    try {
        const THLDBKind kind = connection->GetDatabaseType();
        if (kind == hldbPostgreSQL) {
            // Role names are unique in pg_roles, so the count is 1 for a superuser and 0
            // otherwise.
            const int super = HLDBOpenSQLFieldValue(
                connection, "select count(*) from pg_roles where rolname = current_user and rolsuper", 0, false);
            if (super > 0)
                return "Warning: the database role of the server is a superuser. Give the server a role with rights "
                       "on its own database only (owner of the database, without SUPERUSER, CREATEROLE and "
                       "CREATEDB).";
        } else if (kind == hldbMySQL) {
            // USAGE stands for no privilege at all, so its row is left out. The grantee column
            // holds quoted names, which the expression rebuilds: app@localhost becomes
            // 'app'@'localhost'.
            const int global = HLDBOpenSQLFieldValue(
                connection,
                "select count(*) from information_schema.user_privileges where privilege_type <> 'USAGE' and "
                "grantee = concat('''', replace(current_user(), '@', '''@'''), '''')",
                0, false);
            if (global > 0)
                return "Warning: the database user of the server holds global privileges. Give the server a user "
                       "with rights on its own database only.";
        }
    } catch (const std::exception&) {
    }
    return std::string();
}

std::string HLCertificateExpiryWarning(const std::string& certificateFile, std::int64_t nowUnixSeconds) {
    if (certificateFile.empty()) return std::string();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(certificateFile.c_str(), "rb"), &std::fclose);
    if (!file) return std::string();
    // Reads the first certificate in the file only; in a file with a chain, the later ones are not
    // looked at.
    std::unique_ptr<X509, void (*)(X509*)> certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr),
                                                       &X509_free);
    if (!certificate) return std::string();
    const ASN1_TIME* notAfter = X509_get0_notAfter(certificate.get());
    time_t now = static_cast<time_t>(nowUnixSeconds);
    // X509_cmp_time returns a negative number when notAfter is at or before the given time, and 0
    // on an error, which therefore gives no warning. This test has to precede the next one, which
    // an expired certificate would meet as well.
    if (X509_cmp_time(notAfter, &now) < 0) return "Warning: the server certificate has expired: " + certificateFile;
    // 30 days are 2,592,000 seconds: with now at 1,000,000, an end at 3,000,000 lies before
    // 3,592,000 and gives the warning.
    time_t soon = now + 30 * 24 * 3600;
    if (X509_cmp_time(notAfter, &soon) < 0)
        return "Warning: the server certificate expires within 30 days: " + certificateFile;
    return std::string();
}

} // namespace hl
