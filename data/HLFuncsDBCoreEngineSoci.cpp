// The server kinds' engine (PostgreSQL, MySQL/MariaDB, Firebird, and MS SQL Server and Access over ODBC) on the
// database library's dynamic rows. Parameters arrive as ":p1", ":p2" ... in order and are bound by position.
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnectError.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreSoci.h"

// The backends' factories, exported with C linkage by each backend library (their headers need the client
// libraries' own headers, which this file does not use).
extern "C" {
soci::backend_factory const* factory_postgresql();
soci::backend_factory const* factory_mysql();
soci::backend_factory const* factory_odbc();
}
// Firebird's statement descriptors are read directly, for the column and parameter types that the dynamic rows
// do not cover (blobs, fixed-length texts, fractions of a second). The results of PostgreSQL and MySQL are read
// directly for the same reason: the column types (bytea, binary blobs) and date-times with their fractions.
#include <soci/firebird/soci-firebird.h>
#include <soci/mysql/soci-mysql.h>
#include <soci/postgresql/soci-postgresql.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace hl::dbengine {

namespace {

std::string Param(const std::string& params, const char* name) {
    return HLDBParamsValue(params, name);
}

int LoginTimeout(const std::string& params) {
    const std::string t = Trim(Param(params, "LoginTimeout"));
    const int v = t.empty() ? 10 : std::atoi(t.c_str());
    return v > 0 ? v : 10;
}

// A value in single quotes with backslash escapes (libpq and the MySQL backend read this form).
std::string QuotedValue(const std::string& value) {
    std::string r = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\') r += '\\';
        r += c;
    }
    return r + "'";
}

// An ODBC attribute value: in braces when it holds a separator, closing braces doubled.
std::string OdbcValue(const std::string& value) {
    if (value.find_first_of(";{}= ") == std::string::npos) return value;
    std::string r = "{";
    for (char c : value) {
        r += c;
        if (c == '}') r += '}';
    }
    return r + "}";
}

std::string PostgresPort(const std::string& p) {
    const std::string port = Trim(Param(p, "Port"));
    return port.empty() ? "5432" : port;
}

// The folder of the socket that a PostgreSQL server on this computer keeps for the port, where the parameters name
// this computer by its loopback name or address and ask for no TLS; empty otherwise. Such a server is reached
// through its socket without the loopback network's work on both sides (TLS does not run over a socket, so a
// mode that asks for it keeps the network). The folders are the ones the servers use by default.
std::string PostgresLocalSocketFolder(const std::string& p) {
    const std::string server = Trim(Param(p, "Server"));
    if (!SameText(server, "localhost") && server != "127.0.0.1" && server != "::1") return std::string();
    const std::string sslMode = Trim(Param(p, "SSLMode"));
    if (!sslMode.empty() && !SameText(sslMode, "disable") && !SameText(sslMode, "allow") &&
        !SameText(sslMode, "prefer"))
        return std::string();
    for (const char* folder : {"/run/postgresql", "/var/run/postgresql", "/tmp"}) {
        struct stat st {};
        const std::string socket = std::string(folder) + "/.s.PGSQL." + PostgresPort(p);
        if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return folder;
    }
    return std::string();
}

// The connection text; host replaces the parameters' server when given (a socket's folder).
std::string PostgresConnectString(const std::string& p, const std::string& host = std::string()) {
    std::string s = "host=" + QuotedValue(host.empty() ? Param(p, "Server") : host);
    s += " port=" + QuotedValue(PostgresPort(p));
    s += " dbname=" + QuotedValue(Param(p, "Database"));
    if (!Param(p, "User_Name").empty()) s += " user=" + QuotedValue(Param(p, "User_Name"));
    if (!Param(p, "Password").empty()) s += " password=" + QuotedValue(Param(p, "Password"));
    const std::string app = Param(p, "ApplicationName");
    if (!app.empty()) s += " application_name=" + QuotedValue(app);
    if (SameText(Param(p, "CharacterSet"), "UTF8")) s += " client_encoding='UTF8'";
    s += " connect_timeout=" + std::to_string(LoginTimeout(p));
    const std::string sslMode = Trim(Param(p, "SSLMode"));
    if (!sslMode.empty()) s += " sslmode=" + QuotedValue(sslMode);
    const std::string rootCert = Trim(Param(p, "SSLRootCert"));
    if (!rootCert.empty()) s += " sslrootcert=" + QuotedValue(rootCert);
    return s;
}

std::string MySQLConnectString(const std::string& p) {
    std::string s = "host=" + QuotedValue(Param(p, "Server"));
    const std::string port = Trim(Param(p, "Port"));
    s += " port=" + (port.empty() ? std::string("3306") : port);
    s += " db=" + QuotedValue(Param(p, "Database"));
    if (!Param(p, "User_Name").empty()) s += " user=" + QuotedValue(Param(p, "User_Name"));
    if (!Param(p, "Password").empty()) s += " password=" + QuotedValue(Param(p, "Password"));
    s += " charset=utf8mb4";
    s += " connect_timeout=" + std::to_string(LoginTimeout(p));
    const std::string readTimeout = Trim(Param(p, "ReadTimeout"));
    if (!readTimeout.empty()) s += " read_timeout=" + readTimeout;
    const std::string writeTimeout = Trim(Param(p, "WriteTimeout"));
    if (!writeTimeout.empty()) s += " write_timeout=" + writeTimeout;
    if (SameText(Param(p, "UseSSL"), "yes")) {
        s += " sslca=" + QuotedValue(Param(p, "SSL_ca"));
        s += " sslcert=" + QuotedValue(Param(p, "SSL_cert"));
        s += " sslkey=" + QuotedValue(Param(p, "SSL_key"));
    }
    return s;
}

// The Firebird backend reads name=value pairs split at blanks, without quoting: values are passed as they are.
std::string FirebirdConnectString(const std::string& p) {
    const std::string server = Param(p, "Server");
    const std::string port = Trim(Param(p, "Port"));
    std::string service = Param(p, "Database");
    if (!server.empty()) service = server + (port.empty() || port == "3050" ? "" : "/" + port) + ":" + service;
    std::string s = "service=" + service;
    if (!Param(p, "User_Name").empty()) s += " user=" + Param(p, "User_Name");
    if (!Param(p, "Password").empty()) s += " password=" + Param(p, "Password");
    s += " charset=UTF8";
    return s;
}

std::string OdbcConnectString(const std::string& p, THLDBKind kind) {
    std::string s;
    if (kind == hldbMSAccess) {
        s = "DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=" + OdbcValue(Param(p, "Database")) + ";";
    } else {
        std::string driver = Param(p, "ODBCDriver");
        if (driver.empty()) driver = "FreeTDS";
        s = "DRIVER=" + OdbcValue(driver) + ";SERVER=" + OdbcValue(Param(p, "Server")) +
            ";DATABASE=" + OdbcValue(Param(p, "Database")) + ";";
        s += SameText(Param(p, "Encrypt"), "yes") ? "Encrypt=yes;" : "Encrypt=no;";
        s += "TrustServerCertificate=yes;";
        if (SameText(Param(p, "MARS"), "yes")) s += "MARS_Connection=yes;";
        const std::string app = Param(p, "ApplicationName");
        if (!app.empty()) s += "APP=" + OdbcValue(app) + ";";
        if (SameText(Param(p, "OSAuthent"), "yes")) {
            s += "Trusted_Connection=yes;";
            return s;
        }
    }
    if (!Param(p, "User_Name").empty()) s += "UID=" + OdbcValue(Param(p, "User_Name")) + ";";
    if (!Param(p, "Password").empty()) s += "PWD=" + OdbcValue(Param(p, "Password")) + ";";
    return s;
}

TDateTime FromTm(const std::tm& t, int msec = 0) {
    TDateTime result = 0;
    if (!TryEncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, msec, result))
        return 0;
    return result;
}

// The bytes of a bytea value in PostgreSQL's text output: "\x" and two hex digits a byte, or the older escape
// form (backslash and three octal digits, a doubled backslash for a backslash).
std::string ByteaBytes(const char* text, std::size_t size) {
    std::string bytes;
    if (size >= 2 && text[0] == '\\' && text[1] == 'x') {
        bytes.reserve((size - 2) / 2);
        for (std::size_t i = 2; i + 1 < size; i += 2)
            bytes.push_back(static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1])));
        return bytes;
    }
    bytes.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '\\' || i + 1 >= size) {
            bytes.push_back(text[i]);
        } else if (text[i + 1] == '\\') {
            bytes.push_back('\\');
            ++i;
        } else if (i + 3 < size) {
            bytes.push_back(
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        }
    }
    return bytes;
}

// How a column of a PostgreSQL or MySQL result is read beside the dynamic rows.
enum class TRawColumn {
    Row,      // as the dynamic row gives it
    Bytea,    // PostgreSQL bytea: the bytes of its text output
    Binary,   // MySQL binary string or blob: the row's text is the bytes
    DateTime, // a timestamp read from its text, with the fraction of a second
};

// PostgreSQL type identifiers of pg_type.
constexpr Oid kByteaOid = 17;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kTimestampTzOid = 1184;
constexpr Oid kBpcharOid = 1042;
constexpr Oid kVarcharOid = 1043;

constexpr unsigned kMySQLBinaryCharset = 63;

std::tm ToTm(TDateTime value) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// The storage of one bound value for the lifetime of a statement.
struct THolder {
    std::string Text;
    long long Integer = 0;
    double Float = 0;
    std::tm Time{};
    soci::indicator Indicator = soci::i_ok;
};

// MariaDB's session mode of the program's statements, set on every new or reset session.
constexpr const char* kMySQLSqlMode = "SET SESSION sql_mode = REPLACE(@@sql_mode, 'ANSI_QUOTES', '')";

class TSociSession : public TSession {
    // A statement kept for the next runs of its text (below).
    struct TKeptQuery;

public:
    TSociSession(const std::string& paramsText, THLDBKind kind) : fKind(kind) {
        try {
            switch (kind) {
            case hldbPostgreSQL:
                OpenPostgres(paramsText);
                break;
            case hldbMySQL:
                fSession.open(*factory_mysql(), MySQLConnectString(paramsText));
                break;
            case hldbFirebird:
                fSession.open(*soci::factory_firebird(), FirebirdConnectString(paramsText));
                break;
            default:
                fSession.open(*factory_odbc(), OdbcConnectString(paramsText, kind));
            }
        } catch (const soci::soci_error& e) {
            throw EHLDBConnectError(e.get_error_message());
        }
        if (kind == hldbMySQL) {
            // ANSI quotes off, so that texts in double quotes stay texts as the system writes them
            Execute(kMySQLSqlMode, {});
        }
    }

    THLDBKind Kind() const override { return fKind; }

    // A server on this computer through its socket; where that connection is refused (the server's rules for
    // local connections differ from those for the network), over the network as the parameters say.
    // A socket that refused a role and database the network took is not tried again for them in this process.
    void OpenPostgres(const std::string& paramsText) {
        static std::mutex refusedLock;
        static std::unordered_set<std::string> refused;
        const std::string folder = PostgresLocalSocketFolder(paramsText);
        const std::string key = folder + '\n' + PostgresPort(paramsText) + '\n' + Param(paramsText, "User_Name") +
                                '\n' + Param(paramsText, "Database");
        bool tried = false;
        if (!folder.empty()) {
            const std::lock_guard<std::mutex> lock(refusedLock);
            tried = refused.count(key) > 0;
        }
        if (!folder.empty() && !tried) {
            try {
                fSession.open(*factory_postgresql(), PostgresConnectString(paramsText, folder));
                return;
            } catch (const soci::soci_error&) {
                // over the network below
            }
        }
        fSession.open(*factory_postgresql(), PostgresConnectString(paramsText));
        // Refused by the socket while the network takes the login: the server's rules, not a passing failure.
        if (!folder.empty() && !tried) {
            const std::lock_guard<std::mutex> lock(refusedLock);
            refused.insert(key);
        }
    }

    // PostgreSQL: a select outside a transaction whose server connection broke (the server process ended, the
    // server restarted) runs once more on the session connected anew.
    void Query(const std::string& sql, const std::vector<TBound>& values, int skip, int max, TResult& result) override {
        if (fKind != hldbPostgreSQL) return QueryOnce(sql, values, skip, max, result);
        const bool again = !fOutside && PQtransactionStatus(PgConnection()) == PQTRANS_IDLE && IsSelect(sql);
        try {
            QueryOnce(sql, values, skip, max, result);
        } catch (const EHLDBEngineError&) {
            if (!again || PQstatus(PgConnection()) != CONNECTION_BAD) throw;
            // A server that cannot be reached again leaves the statement's own failure.
            const std::exception_ptr failure = std::current_exception();
            try {
                Reconnect();
            } catch (const std::exception&) {
                std::rethrow_exception(failure);
            }
            QueryOnce(sql, values, skip, max, result);
        }
        fLastAnswer = std::chrono::steady_clock::now();
    }

    void QueryOnce(const std::string& sql, const std::vector<TBound>& values, int skip, int max, TResult& result) {
        result.Reset();
        CheckSession(sql);
        CountStatement();
        if (fKind == hldbFirebird) {
            FirebirdQuery(sql, values, skip, max, result);
            return;
        }
        if (TKeptQuery* kept = KeptQuery(sql, values)) {
            if (RunKept(*kept, sql, values, skip, max, result)) return;
            result.Reset();
        }
        try {
            soci::row row;
            std::deque<THolder> holders;
            soci::statement st(fSession);
            st.exchange(soci::into(row));
            BindAll(st, values, holders);
            st.alloc();
            st.prepare(sql, StatementType());
            st.define_and_bind();
            ReadRows(st, row, st.execute(true), skip, max, result);
            EndImplicitTransaction(true);
        } catch (const soci::soci_error& e) {
            EndImplicitTransaction(false);
            throw EHLDBEngineError(e.get_error_message(), sql);
        }
    }

    // The result of an executed statement (have: it gave a first row) read into result.
    // A kept statement's columns are described on its first run that gives a row and taken from there after (its
    // result cannot change its columns: the server refuses it then, and the statement is dropped).
    void ReadRows(soci::statement& st, soci::row& row, bool have, int skip, int max, TResult& result,
                  TKeptQuery* kept = nullptr) {
        {
            const std::size_t n = row.size();
            std::vector<TRawColumn> describedRaw;
            const bool shaped = kept && kept->Shaped && kept->Columns.size() == n;
            if (shaped) {
                result.Columns = kept->Columns;
            } else {
                result.Columns.resize(n);
                describedRaw.assign(n, TRawColumn::Row);
                for (std::size_t i = 0; i < n; ++i) {
                    const soci::column_properties& props = row.get_properties(i);
                    result.Columns[i].Name = props.get_name();
                    result.Columns[i].Type = TypeOf(props.get_data_type());
                    describedRaw[i] = RawColumn(st, i);
                    result.Columns[i].Size = TextSize(st, i);
                    if (describedRaw[i] == TRawColumn::Bytea || describedRaw[i] == TRawColumn::Binary)
                        result.Columns[i].Type = TFieldType::ftBlob;
                }
                if (kept && have) {
                    kept->Columns = result.Columns;
                    kept->Raw = describedRaw;
                    kept->Shaped = true;
                }
            }
            const std::vector<TRawColumn>& raw = shaped ? kept->Raw : describedRaw;
            int skipped = 0;
            // One row's cells, made again only where a kept row took them; a row handed on gives back its room
            // for the next, its texts' room too.
            std::vector<Variant> cells;
            while (have) {
                if (skipped < skip) {
                    ++skipped;
                } else {
                    cells.resize(n);
                    for (std::size_t i = 0; i < n; ++i) Cell(st, row, i, raw[i], cells[i]);
                    if (!result.Add(std::move(cells))) break;
                    if (max > 0 && result.Count >= max) break;
                }
                have = st.fetch();
            }
        }
    }

    std::int64_t Execute(const std::string& sql, const std::vector<TBound>& values) override {
        CheckSession(sql);
        CountStatement();
        std::int64_t rows = -1;
        try {
            {
                // blobs and statement end before the implicit transaction does
                std::deque<THolder> holders;
                std::deque<soci::blob> blobs;
                soci::statement st(fSession);
                if (fKind == hldbFirebird) {
                    st.alloc();
                    st.prepare(sql);
                    BindFirebird(st, values, holders, blobs);
                } else {
                    BindAll(st, values, holders);
                    st.alloc();
                    st.prepare(sql, StatementType());
                }
                st.define_and_bind();
                st.execute(true);
                try {
                    rows = st.get_affected_rows();
                } catch (const soci::soci_error&) {
                    // statements without a row count (schema changes on Firebird)
                }
            }
            EndImplicitTransaction(true);
        } catch (const soci::soci_error& e) {
            EndImplicitTransaction(false);
            throw EHLDBEngineError(e.get_error_message(), sql);
        }
        if (fKind == hldbPostgreSQL) fLastAnswer = std::chrono::steady_clock::now();
        return rows;
    }

    // PostgreSQL: a session whose server answered within the last second and whose connection is in order is
    // taken as alive without a round trip of its own (a pool lends its sessions on every request); a broken one
    // is not, and a select on a connection that broke since then runs again after reconnecting (Query).
    bool Ping() override {
        if (!fSession.get_backend()) return false;
        if (fKind == hldbPostgreSQL) {
            if (PQstatus(PgConnection()) != CONNECTION_OK) return false;
            if (std::chrono::steady_clock::now() - fLastAnswer < kAnsweredRecently) return true;
        }
        CountStatement();
        const bool alive = fSession.is_connected();
        if (alive) fLastAnswer = std::chrono::steady_clock::now();
        return alive;
    }
    void Reconnect() override {
        fServerVersion.reset();
        fListening = false;
        // The kept statements belong to the session that goes now.
        DropKept();
        try {
            fSession.reconnect();
        } catch (const soci::soci_error& e) {
            throw EHLDBConnectError(e.get_error_message());
        }
    }

    std::string ServerVersion() override {
        std::string sql;
        switch (fKind) {
        case hldbPostgreSQL:
            sql = "show server_version";
            break;
        case hldbMySQL:
            sql = "select version()";
            break;
        case hldbFirebird:
            sql = "select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database";
            break;
        case hldbMSSQL:
            sql = "select cast(serverproperty('ProductVersion') as varchar(50))";
            break;
        default:
            return std::string();
        }
        // Asked once per physical connection: a session borrowed from a pool again keeps its server.
        if (fServerVersion) return *fServerVersion;
        TResult r;
        Query(sql, {}, 0, 1, r);
        fServerVersion = r.Rows.empty() || r.Rows[0].empty() ? std::string() : Trim(r.Rows[0][0].AsString());
        return *fServerVersion;
    }

    void Begin() override {
        CountStatement();
        Wrap([&] { fSession.begin(); });
        fInTransaction = true;
    }
    void Commit() override {
        fInTransaction = false;
        CountStatement();
        Wrap([&] { fSession.commit(); });
    }
    void Rollback() override {
        fInTransaction = false;
        CountStatement();
        Wrap([&] { fSession.rollback(); });
    }

    // PostgreSQL and MariaDB stop an outside statement at the limit (and PostgreSQL a wait for a lock as well);
    // the settings end with the reset of the session.
    void BeginOutsideStatement(int seconds) override {
        fOutsideRan = true;
        const std::string limit = std::to_string(seconds);
        if (fKind == hldbPostgreSQL) {
            Execute("SET statement_timeout = " + limit + "000", {});
            Execute("SET lock_timeout = " + limit + "000", {});
        } else if (fKind == hldbMySQL) {
            Execute("SET SESSION max_statement_time = " + limit, {});
        }
        fOutside = true;
    }
    void EndOutsideStatement() override { fOutside = false; }

    // PostgreSQL: an open transaction (by the server's own status) is rolled back, and after an outside statement
    // DISCARD ALL ends its settings, temporary tables, prepared statements, LISTEN and advisory locks. MariaDB: the
    // connection reset does both. The other kinds close a session that ran an outside statement.
    bool ResetForPool() override {
        if (!fSession.get_backend()) return false;
        const bool outside = fOutsideRan;
        fOutsideRan = false;
        fOutside = false;
        try {
            if (fKind == hldbPostgreSQL) {
                if (PQtransactionStatus(PgConnection()) != PQTRANS_IDLE) Execute("ROLLBACK", {});
                fInTransaction = false;
                if (outside) {
                    DropKept();
                    Execute("DISCARD ALL", {});
                    fListening = false;
                }
                return PQtransactionStatus(PgConnection()) == PQTRANS_IDLE;
            }
            if (fKind == hldbMySQL) {
                auto* backend = static_cast<soci::mysql_session_backend*>(fSession.get_backend());
                const bool open = (backend->conn_->server_status & SERVER_STATUS_IN_TRANS) != 0;
                if (!outside && !open) return true;
                fInTransaction = false;
                if (mysql_reset_connection(backend->conn_) != 0) return false;
                Execute(kMySQLSqlMode, {});
                return true;
            }
            if (fInTransaction) {
                fInTransaction = false;
                CountStatement();
                fSession.rollback();
            }
            return !outside;
        } catch (...) {
            return false;
        }
    }

    // PostgreSQL: the notices of the session's channel that the connection has read or can read without waiting.
    bool SettingsNoticed() override {
        if (fKind != hldbPostgreSQL || !fSession.get_backend()) return false;
        PGconn* connection = PgConnection();
        if (!fListening) {
            // once per session: where the server refuses it (a standby), the session goes on without notices
            fListening = true;
            Execute(std::string("LISTEN ") + kHLDBSettingsChannel, {});
            return true;
        }
        if (PQconsumeInput(connection) == 0) return false;
        bool noticed = false;
        while (PGnotify* notice = PQnotifies(connection)) {
            noticed = noticed || std::string_view(notice->relname) == kHLDBSettingsChannel;
            PQfreemem(notice);
        }
        return noticed;
    }

private:
    // A statement on PostgreSQL is sent with its values in one round trip (no named server-side statement that
    // has to be prepared, executed and deallocated in three); each statement here runs once. A statement from
    // outside is prepared: the extended protocol takes one statement only.
    soci::details::statement_type StatementType() const {
        return fKind == hldbPostgreSQL && !fOutside ? soci::details::st_one_time_query
                                                    : soci::details::st_repeatable_query;
    }

    // Firebird runs every statement in a transaction that the backend starts by itself; outside a transaction of
    // ours each statement is committed (or, after a failure, rolled back) at once, as on the other kinds.
    void EndImplicitTransaction(bool ok) {
        if (fKind != hldbFirebird || fInTransaction) return;
        CountStatement();
        if (!ok) {
            try {
                fSession.rollback();
            } catch (const soci::soci_error&) {
            }
            return;
        }
        // a schema change is carried out at commit: its failure is the statement's failure
        try {
            fSession.commit();
        } catch (const soci::soci_error& e) {
            try {
                fSession.rollback();
            } catch (const soci::soci_error&) {
            }
            throw;
        }
    }

    template <class F> void Wrap(F f) {
        CheckSession(std::string());
        try {
            f();
        } catch (const soci::soci_error& e) {
            throw EHLDBEngineError(e.get_error_message(), std::string());
        }
    }

    static TFieldType TypeOf(soci::data_type t) {
        switch (t) {
        case soci::dt_integer:
            return TFieldType::ftInteger;
        case soci::dt_long_long:
        case soci::dt_unsigned_long_long:
            return TFieldType::ftLargeint;
        case soci::dt_double:
            return TFieldType::ftFloat;
        case soci::dt_date:
            return TFieldType::ftDateTime;
        case soci::dt_blob:
            return TFieldType::ftBlob;
        default:
            return TFieldType::ftString;
        }
    }

    // The characters a text column of a table holds (PostgreSQL varchar and char, MariaDB on its utf8mb4
    // connection); 0 when unknown or unbounded.
    int TextSize(soci::statement& st, std::size_t i) const {
        if (fKind == hldbPostgreSQL) {
            const PGresult* res = static_cast<soci::postgresql_statement_backend*>(st.get_backend())->result_;
            if (!res) return 0;
            const Oid type = PQftype(res, static_cast<int>(i));
            const int modifier = PQfmod(res, static_cast<int>(i));
            return (type == kVarcharOid || type == kBpcharOid) && modifier > 4 ? modifier - 4 : 0;
        }
        if (fKind == hldbMySQL) {
            MYSQL_RES* res = static_cast<soci::mysql_statement_backend*>(st.get_backend())->result_;
            if (!res) return 0;
            const MYSQL_FIELD* field = mysql_fetch_field_direct(res, static_cast<unsigned>(i));
            if ((field->type != MYSQL_TYPE_VAR_STRING && field->type != MYSQL_TYPE_STRING) ||
                field->charsetnr == kMySQLBinaryCharset || field->org_name_length == 0)
                return 0;
            return static_cast<int>(field->length / 4);
        }
        return 0;
    }

    // The kind of a result column that is read beside the dynamic row (for the kinds that need it).
    TRawColumn RawColumn(soci::statement& st, std::size_t i) const {
        if (fKind == hldbPostgreSQL) {
            const PGresult* res = static_cast<soci::postgresql_statement_backend*>(st.get_backend())->result_;
            if (!res) return TRawColumn::Row;
            const Oid type = PQftype(res, static_cast<int>(i));
            if (type == kByteaOid) return TRawColumn::Bytea;
            if (type == kTimestampOid || type == kTimestampTzOid) return TRawColumn::DateTime;
        } else if (fKind == hldbMySQL) {
            MYSQL_RES* res = static_cast<soci::mysql_statement_backend*>(st.get_backend())->result_;
            if (!res) return TRawColumn::Row;
            const MYSQL_FIELD* field = mysql_fetch_field_direct(res, static_cast<unsigned>(i));
            switch (field->type) {
            case MYSQL_TYPE_DATETIME:
            case MYSQL_TYPE_TIMESTAMP:
                return TRawColumn::DateTime;
            case MYSQL_TYPE_TINY_BLOB:
            case MYSQL_TYPE_MEDIUM_BLOB:
            case MYSQL_TYPE_LONG_BLOB:
            case MYSQL_TYPE_BLOB:
            case MYSQL_TYPE_VAR_STRING:
            case MYSQL_TYPE_STRING:
                // binary columns of a table (an expression's binary result stays a text)
                return field->charsetnr == kMySQLBinaryCharset && field->org_name_length > 0 ? TRawColumn::Binary
                                                                                             : TRawColumn::Row;
            default:
                break;
            }
        }
        return TRawColumn::Row;
    }

    // The text of column i of the current row of a PostgreSQL result, as the server sent it, in the result's room.
    static std::string_view PgText(soci::statement& st, std::size_t i) {
        auto* backend = static_cast<soci::postgresql_statement_backend*>(st.get_backend());
        const PGresult* res = backend->result_;
        const int r = backend->currentRow_, c = static_cast<int>(i);
        return std::string_view(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c)));
    }

    // The text of column i of the current row, as the server sent it.
    std::string RawText(soci::statement& st, std::size_t i) const {
        if (fKind == hldbPostgreSQL) return std::string(PgText(st, i));
        auto* backend = static_cast<soci::mysql_statement_backend*>(st.get_backend());
        const auto row = static_cast<std::size_t>(backend->currentRow_);
        if (row < backend->resultRowOffsets_.size())
            mysql_row_seek(backend->result_, backend->resultRowOffsets_[row]);
        else
            mysql_data_seek(backend->result_, row);
        MYSQL_ROW values = mysql_fetch_row(backend->result_);
        const unsigned long* lengths = mysql_fetch_lengths(backend->result_);
        if (!values || !lengths || !values[i]) return std::string();
        return std::string(values[i], lengths[i]);
    }

    // The cell into into; a text goes into the room of the text into holds (the row's cell of the row before).
    void Cell(soci::statement& st, const soci::row& row, std::size_t i, TRawColumn raw, Variant& into) const {
        if (row.get_indicator(i) == soci::i_null) {
            into = Variant();
            return;
        }
        if (raw == TRawColumn::Bytea) {
            const std::string text = RawText(st, i);
            into = Variant(ByteaBytes(text.data(), text.size()));
            return;
        }
        if (raw == TRawColumn::DateTime) {
            TDateTime value = 0;
            const bool read = fKind == hldbPostgreSQL ? ParseStoredDateTime(PgText(st, i), value)
                                                      : ParseStoredDateTime(RawText(st, i), value);
            if (read) {
                into = Variant::FromDateTime(value);
                return;
            }
        }
        switch (row.get_properties(i).get_data_type()) {
        case soci::dt_integer:
            into = Variant(static_cast<std::int64_t>(row.get<int>(i)));
            return;
        case soci::dt_long_long:
            into = Variant(static_cast<std::int64_t>(row.get<long long>(i)));
            return;
        case soci::dt_unsigned_long_long:
            into = Variant(static_cast<std::int64_t>(row.get<unsigned long long>(i)));
            return;
        case soci::dt_double:
            into = Variant(row.get<double>(i));
            return;
        case soci::dt_date:
            into = Variant::FromDateTime(FromTm(row.get<std::tm>(i)));
            return;
        default:
            break;
        }
        if (fKind != hldbPostgreSQL) {
            into = Variant(row.get<std::string>(i));
            return;
        }
        // PostgreSQL's text is read from its result as the row's holder got it, without a copy of the holder.
        const std::string_view text = PgText(st, i);
        if (std::string* room = into.MutableText())
            room->assign(text);
        else
            into = Variant(std::string(text));
    }

    // The holder member that a value is bound through: 't' text (nulls, blobs and date-time texts as well), 'i'
    // integer, 'f' floating point, 'd' date-time.
    char HolderKind(const TBound& b) const {
        const Variant& v = b.Value;
        if (v.IsNull() || b.Type == TFieldType::ftBlob) return 't';
        if (b.Type == TFieldType::ftDateTime || v.Kind() == VariantKind::DateTime)
            return fKind == hldbPostgreSQL || fKind == hldbMySQL || fKind == hldbFirebird ? 't' : 'd';
        switch (v.Kind()) {
        case VariantKind::Integer:
        case VariantKind::Boolean:
            return 'i';
        case VariantKind::Float:
        case VariantKind::Currency:
            return 'f';
        default:
            return 't';
        }
    }

    std::string Signature(const std::vector<TBound>& values) const {
        std::string signature;
        signature.reserve(values.size());
        for (const TBound& b : values) signature += HolderKind(b);
        return signature;
    }

    // The value into the holder member of its kind (HolderKind).
    void Fill(THolder& h, const TBound& b) const {
        const Variant& v = b.Value;
        h.Indicator = v.IsNull() ? soci::i_null : soci::i_ok;
        if (v.IsNull()) return;
        if (b.Type == TFieldType::ftBlob) {
            h.Text = fKind == hldbPostgreSQL ? "\\x" + BytesToHex(v.AsString(), true) : v.AsString();
            return;
        }
        switch (HolderKind(b)) {
        case 'i':
            h.Integer = v.Kind() == VariantKind::Boolean ? (v.AsBoolean() ? 1 : 0) : v.AsInteger();
            break;
        case 'f':
            h.Float = v.Kind() == VariantKind::Currency ? v.AsCurrency().ToDouble() : v.AsFloat();
            break;
        case 'd':
            h.Time = ToTm(v.AsFloat());
            break;
        default:
            h.Text = b.Type == TFieldType::ftDateTime || v.Kind() == VariantKind::DateTime
                         ? DateTimeStorageText(v.AsFloat())
                         : v.AsString();
        }
    }

    void BindAll(soci::statement& st, const std::vector<TBound>& values, std::deque<THolder>& holders) {
        for (const TBound& b : values) {
            holders.emplace_back();
            THolder& h = holders.back();
            Fill(h, b);
            switch (HolderKind(b)) {
            case 'i':
                st.exchange(soci::use(h.Integer, h.Indicator));
                break;
            case 'f':
                st.exchange(soci::use(h.Float, h.Indicator));
                break;
            case 'd':
                st.exchange(soci::use(h.Time, h.Indicator));
                break;
            default:
                st.exchange(soci::use(h.Text, h.Indicator));
            }
        }
    }

    // --- PostgreSQL: kept statements -----------------------------------------------------------------------------
    // A query of the program's own that runs a second time on the session is prepared on the server and kept with
    // its row and the holders of its values: every later run is one round trip without a parse. A text that runs
    // once (one built from a filter's values) stays a one-time statement, so that it costs no preparation and no
    // deallocation. The statements go with the session's reconnection, with the reset after an outside
    // statement, and when the schema is changed by this program (HLDBForgetKeptStatements); a kept statement
    // whose result the server refuses since its table changed is dropped, and the query runs once more as a
    // one-time statement when no transaction is open.
    struct TKeptQuery {
        soci::row Row;
        std::deque<THolder> Holders;
        std::string Signature;
        std::uint64_t LastUse = 0;
        bool Described = false;
        // The result's columns and how their cells are read, once a run gave a row (Shaped).
        std::vector<TColumn> Columns;
        std::vector<TRawColumn> Raw;
        bool Shaped = false;
        // Last: it goes first, before the row and the holders it is bound to.
        std::unique_ptr<soci::statement> Statement;
    };
    static constexpr std::size_t kMaxKept = 64;
    static constexpr std::size_t kMaxSeen = 1024;
    static constexpr std::size_t kMaxKeptText = 16384;

    // The server connection; null after a reconnection that failed (the library keeps no session then).
    PGconn* PgConnection() {
        auto* backend = static_cast<soci::postgresql_session_backend*>(fSession.get_backend());
        return backend ? backend->conn_ : nullptr;
    }

    // Raises where a reconnection failed and left no session to run on.
    void CheckSession(const std::string& sql) {
        if (!fSession.get_backend()) throw EHLDBEngineError("The connection to the database server is lost", sql);
    }

    static bool IsSelect(const std::string& sql) {
        std::size_t i = 0;
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        return sql.size() - i > 6 && SameText(std::string_view(sql).substr(i, 6), "select") &&
               std::isspace(static_cast<unsigned char>(sql[i + 6]));
    }

    void DropKept() {
        fKept.clear();
        fSeen.clear();
    }

    // The kept statement of the text, made on its second run; null where the one-time statement runs.
    TKeptQuery* KeptQuery(const std::string& sql, const std::vector<TBound>& values) {
        if (fKind != hldbPostgreSQL || fOutside || sql.size() > kMaxKeptText) return nullptr;
        const std::uint64_t generation = KeptStatementsGeneration();
        if (generation != fKeptGeneration) {
            DropKept();
            fKeptGeneration = generation;
        }
        const auto found = fKept.find(sql);
        if (found != fKept.end()) {
            if (found->second->Signature != Signature(values)) return nullptr;
            found->second->LastUse = ++fUses;
            return found->second.get();
        }
        if (fSeen.insert(std::hash<std::string>()(sql)).second) {
            if (fSeen.size() > kMaxSeen) fSeen.clear();
            return nullptr;
        }
        if (fKept.size() >= kMaxKept) {
            auto oldest = fKept.begin();
            for (auto it = fKept.begin(); it != fKept.end(); ++it)
                if (it->second->LastUse < oldest->second->LastUse) oldest = it;
            fKept.erase(oldest);
        }
        auto kept = std::make_unique<TKeptQuery>();
        kept->Signature = Signature(values);
        kept->LastUse = ++fUses;
        kept->Statement = std::make_unique<soci::statement>(fSession);
        soci::statement& st = *kept->Statement;
        st.exchange(soci::into(kept->Row));
        BindAll(st, values, kept->Holders);
        // the preparation is a round trip of its own
        CountStatement();
        try {
            st.alloc();
            st.prepare(sql, soci::details::st_repeatable_query);
            st.define_and_bind();
        } catch (const soci::soci_error& e) {
            throw EHLDBEngineError(e.get_error_message(), sql);
        }
        return fKept.emplace(sql, std::move(kept)).first->second.get();
    }

    // Runs the kept statement with the values; false when it was dropped and the query is to run as a one-time
    // statement.
    bool RunKept(TKeptQuery& kept, const std::string& sql, const std::vector<TBound>& values, int skip, int max,
                 TResult& result) {
        try {
            if (kept.Described)
                for (std::size_t i = 0; i < values.size(); ++i) Fill(kept.Holders[i], values[i]);
            kept.Described = true;
            ReadRows(*kept.Statement, kept.Row, kept.Statement->execute(true), skip, max, result, &kept);
            return true;
        } catch (const soci::soci_error& e) {
            const std::string message = e.get_error_message();
            fKept.erase(sql);
            if (message.find("cached plan must not change result type") != std::string::npos &&
                PQtransactionStatus(PgConnection()) == PQTRANS_IDLE)
                return false;
            throw EHLDBEngineError(message, sql);
        }
    }

    // --- Firebird -----------------------------------------------------------------------------------------------
    static int SqlType(const XSQLVAR& v) { return v.sqltype & ~1; }

    // Parameters bound after the statement was prepared, so that blob parameters get a blob of their bytes.
    void BindFirebird(soci::statement& st, const std::vector<TBound>& values, std::deque<THolder>& holders,
                      std::deque<soci::blob>& blobs) {
        auto* backend = static_cast<soci::firebird_statement_backend*>(st.get_backend());
        XSQLDA* in = backend->sqlda2p_;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const bool blobParam = in && static_cast<int>(i) < in->sqld && SqlType(in->sqlvar[i]) == SQL_BLOB;
            if (blobParam && !values[i].Value.IsNull()) {
                const std::string bytes = values[i].Value.AsString();
                blobs.emplace_back(fSession);
                if (!bytes.empty()) blobs.back().write(0, bytes.data(), bytes.size());
                st.exchange(soci::use(blobs.back()));
            } else {
                const bool timestampParam =
                    in && static_cast<int>(i) < in->sqld && SqlType(in->sqlvar[i]) == SQL_TIMESTAMP;
                const VariantKind kind = values[i].Value.Kind();
                if (timestampParam && (kind == VariantKind::DateTime || kind == VariantKind::Text ||
                                       values[i].Type == TFieldType::ftDateTime))
                    TimestampAsText(in->sqlvar[i]);
                BindAll(st, {values[i]}, holders);
            }
        }
    }

    // The backend would read a date-time text bound to a timestamp parameter into whole seconds; the parameter
    // is declared a text instead, which the server reads as a timestamp with its fraction of a second.
    static void TimestampAsText(XSQLVAR& var) {
        var.sqltype = static_cast<short>(SQL_VARYING | (var.sqltype & 1));
        var.sqllen = 64;
        var.sqlscale = 0;
        var.sqlsubtype = 0;
    }

    struct TFirebirdColumn {
        int Type = 0;
        bool Scaled = false;
        THolder Holder;
        soci::blob* Blob = nullptr;
        const XSQLVAR* Var = nullptr; // its buffer holds the fetched value
    };

    void FirebirdQuery(const std::string& sql, const std::vector<TBound>& values, int skip, int max, TResult& result) {
        try {
            {
                std::deque<THolder> holders;
                std::deque<soci::blob> blobs;
                std::deque<TFirebirdColumn> columns;
                soci::statement st(fSession);
                st.alloc();
                st.prepare(sql);
                auto* backend = static_cast<soci::firebird_statement_backend*>(st.get_backend());
                XSQLDA* out = backend->sqldap_;
                const int n = out ? out->sqld : 0;
                for (int i = 0; i < n; ++i) {
                    const XSQLVAR& v = out->sqlvar[i];
                    TColumn column;
                    column.Name = std::string(v.aliasname, static_cast<std::size_t>(v.aliasname_length));
                    columns.emplace_back();
                    TFirebirdColumn& c = columns.back();
                    c.Type = SqlType(v);
                    c.Var = &v;
                    THolder& h = c.Holder;
                    switch (c.Type) {
                    case SQL_BLOB:
                        blobs.emplace_back(fSession);
                        c.Blob = &blobs.back();
                        st.exchange(soci::into(*c.Blob, h.Indicator));
                        column.Type = v.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
                        break;
                    case SQL_SHORT:
                    case SQL_LONG:
                    case SQL_INT64:
                        if (v.sqlscale < 0) {
                            c.Scaled = true;
                            st.exchange(soci::into(h.Float, h.Indicator));
                            column.Type = v.sqlscale == -4 ? TFieldType::ftCurrency : TFieldType::ftFloat;
                        } else {
                            st.exchange(soci::into(h.Integer, h.Indicator));
                            column.Type = c.Type == SQL_INT64 ? TFieldType::ftLargeint : TFieldType::ftInteger;
                        }
                        break;
                    case SQL_FLOAT:
                    case SQL_DOUBLE:
                    case SQL_D_FLOAT:
                        st.exchange(soci::into(h.Float, h.Indicator));
                        column.Type = TFieldType::ftFloat;
                        break;
                    case SQL_TIMESTAMP:
                    case SQL_TYPE_DATE:
                    case SQL_TYPE_TIME:
                        st.exchange(soci::into(h.Time, h.Indicator));
                        column.Type = c.Type == SQL_TIMESTAMP   ? TFieldType::ftDateTime
                                      : c.Type == SQL_TYPE_DATE ? TFieldType::ftDate
                                                                : TFieldType::ftTime;
                        break;
                    case SQL_BOOLEAN:
                        st.exchange(soci::into(h.Integer, h.Indicator));
                        column.Type = TFieldType::ftBoolean;
                        break;
                    default:
                        st.exchange(soci::into(h.Text, h.Indicator));
                        column.Type = TFieldType::ftString;
                        column.Size = v.sqllen / 4; // characters of UTF8
                    }
                    result.Columns.push_back(column);
                }
                BindFirebird(st, values, holders, blobs);
                st.define_and_bind();
                bool have = st.execute(true);
                int skipped = 0;
                while (have) {
                    if (skipped < skip) {
                        ++skipped;
                    } else {
                        std::vector<Variant> cells(static_cast<std::size_t>(n));
                        for (int i = 0; i < n; ++i) cells[i] = FirebirdCell(columns[i], result.Columns[i]);
                        if (!result.Add(std::move(cells))) break;
                        if (max > 0 && result.Count >= max) break;
                    }
                    have = st.fetch();
                }
            }
            EndImplicitTransaction(true);
        } catch (const soci::soci_error& e) {
            EndImplicitTransaction(false);
            throw EHLDBEngineError(e.get_error_message(), sql);
        }
    }

    // The milliseconds of a fetched timestamp or time: Firebird counts the time of day in units of 1/10000 s.
    static int FirebirdMsec(const TFirebirdColumn& c) {
        if (!c.Var || !c.Var->sqldata) return 0;
        ISC_TIME time = 0;
        if (c.Type == SQL_TIMESTAMP)
            time = reinterpret_cast<const ISC_TIMESTAMP*>(c.Var->sqldata)->timestamp_time;
        else
            time = *reinterpret_cast<const ISC_TIME*>(c.Var->sqldata);
        return static_cast<int>(time % 10000 / 10);
    }

    static Variant FirebirdCell(TFirebirdColumn& c, const TColumn& column) {
        const THolder& h = c.Holder;
        if (h.Indicator == soci::i_null) return Variant();
        switch (c.Type) {
        case SQL_BLOB: {
            const std::size_t size = c.Blob->get_len();
            std::string bytes(size, '\0');
            if (size > 0) c.Blob->read(0, bytes.data(), size);
            return Variant(std::move(bytes));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            if (c.Scaled)
                return column.Type == TFieldType::ftCurrency ? Variant(Currency::FromDouble(h.Float))
                                                             : Variant(h.Float);
            return Variant(static_cast<std::int64_t>(h.Integer));
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return Variant(h.Float);
        case SQL_TIMESTAMP:
            return Variant::FromDateTime(FromTm(h.Time, FirebirdMsec(c)));
        case SQL_TYPE_DATE:
            return Variant::FromDateTime(FromTm(h.Time));
        case SQL_TYPE_TIME: {
            TDateTime t = 0;
            TryEncodeTime(h.Time.tm_hour, h.Time.tm_min, h.Time.tm_sec, FirebirdMsec(c), t);
            return Variant::FromDateTime(t);
        }
        case SQL_BOOLEAN:
            return Variant(h.Integer != 0);
        case SQL_TEXT: {
            // fixed-length texts come padded with blanks
            std::string text = h.Text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            return Variant(std::move(text));
        }
        default:
            return Variant(h.Text);
        }
    }

    THLDBKind fKind;
    std::optional<std::string> fServerVersion;
    soci::session fSession;
    bool fInTransaction = false;
    // An outside statement is running; one ran since the last reset.
    bool fOutside = false;
    bool fOutsideRan = false;
    // PostgreSQL: the session listens for the settings notice (SettingsNoticed).
    bool fListening = false;
    // After the session: the kept statements go before it (TKeptQuery).
    std::unordered_map<std::string, std::unique_ptr<TKeptQuery>> fKept;
    std::unordered_set<std::size_t> fSeen;
    std::uint64_t fUses = 0;
    std::uint64_t fKeptGeneration = KeptStatementsGeneration();
    // When the server last answered a statement or a check (PostgreSQL).
    static constexpr std::chrono::seconds kAnsweredRecently{1};
    std::chrono::steady_clock::time_point fLastAnswer = std::chrono::steady_clock::now();
};

} // namespace

std::unique_ptr<TSession> OpenSociSession(const std::string& paramsText, THLDBKind kind) {
    return std::make_unique<TSociSession>(paramsText, kind);
}

} // namespace hl::dbengine
