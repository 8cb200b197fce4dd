// The server kinds' engine (PostgreSQL, MySQL/MariaDB, Firebird, and MS SQL Server and Access over ODBC) on the
// database library's dynamic rows. Parameters arrive as ":p1", ":p2" ... in order and are bound by position.
#include "core/HLException.h"
#include "core/HLRunTime.h"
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
// do not cover (blobs, fixed-length texts).
#include <soci/firebird/soci-firebird.h>

#include <ctime>
#include <deque>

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

std::string PostgresConnectString(const std::string& p) {
    std::string s = "host=" + QuotedValue(Param(p, "Server"));
    const std::string port = Trim(Param(p, "Port"));
    s += " port=" + QuotedValue(port.empty() ? "5432" : port);
    s += " dbname=" + QuotedValue(Param(p, "Database"));
    if (!Param(p, "User_Name").empty()) s += " user=" + QuotedValue(Param(p, "User_Name"));
    if (!Param(p, "Password").empty()) s += " password=" + QuotedValue(Param(p, "Password"));
    const std::string app = Param(p, "ApplicationName");
    if (!app.empty()) s += " application_name=" + QuotedValue(app);
    if (SameText(Param(p, "CharacterSet"), "UTF8")) s += " client_encoding='UTF8'";
    s += " connect_timeout=" + std::to_string(LoginTimeout(p));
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

std::string HexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string r;
    r.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        r += digits[c >> 4];
        r += digits[c & 15];
    }
    return r;
}

TDateTime FromTm(const std::tm& t) {
    TDateTime result = 0;
    if (!TryEncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0, result))
        return 0;
    return result;
}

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

class TSociSession : public TSession {
public:
    TSociSession(const std::string& paramsText, THLDBKind kind) : fKind(kind) {
        try {
            switch (kind) {
            case hldbPostgreSQL:
                fSession.open(*factory_postgresql(), PostgresConnectString(paramsText));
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
            throw Exception(e.get_error_message());
        }
        if (kind == hldbMySQL) {
            // ANSI quotes off, so that texts in double quotes stay texts as the system writes them
            Execute("SET SESSION sql_mode = REPLACE(@@sql_mode, 'ANSI_QUOTES', '')", {});
        }
    }

    THLDBKind Kind() const override { return fKind; }

    void Query(const std::string& sql, const std::vector<TBound>& values, int skip, int max, TResult& result) override {
        result = TResult();
        if (fKind == hldbFirebird) {
            FirebirdQuery(sql, values, skip, max, result);
            return;
        }
        try {
            soci::row row;
            std::deque<THolder> holders;
            soci::statement st(fSession);
            st.exchange(soci::into(row));
            BindAll(st, values, holders);
            st.alloc();
            st.prepare(sql);
            st.define_and_bind();
            bool have = st.execute(true);
            const std::size_t n = row.size();
            result.Columns.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const soci::column_properties& props = row.get_properties(i);
                result.Columns[i].Name = props.get_name();
                result.Columns[i].Type = TypeOf(props.get_data_type());
            }
            int skipped = 0;
            while (have) {
                if (skipped < skip) {
                    ++skipped;
                } else {
                    std::vector<Variant> cells(n);
                    for (std::size_t i = 0; i < n; ++i) cells[i] = Cell(row, i);
                    result.Rows.push_back(std::move(cells));
                    if (max > 0 && static_cast<int>(result.Rows.size()) >= max) break;
                }
                have = st.fetch();
            }
            EndImplicitTransaction(true);
        } catch (const soci::soci_error& e) {
            EndImplicitTransaction(false);
            throw EHLDBEngineError(e.get_error_message(), sql);
        }
    }

    std::int64_t Execute(const std::string& sql, const std::vector<TBound>& values) override {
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
                    st.prepare(sql);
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
        return rows;
    }

    bool Ping() override { return fSession.is_connected(); }
    void Reconnect() override {
        try {
            fSession.reconnect();
        } catch (const soci::soci_error& e) {
            throw Exception(e.get_error_message());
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
        TResult r;
        Query(sql, {}, 0, 1, r);
        if (r.Rows.empty() || r.Rows[0].empty()) return std::string();
        return Trim(r.Rows[0][0].AsString());
    }

    void Begin() override {
        Wrap([&] { fSession.begin(); });
        fInTransaction = true;
    }
    void Commit() override {
        fInTransaction = false;
        Wrap([&] { fSession.commit(); });
    }
    void Rollback() override {
        fInTransaction = false;
        Wrap([&] { fSession.rollback(); });
    }

private:
    // Firebird runs every statement in a transaction that the backend starts by itself; outside a transaction of
    // ours each statement is committed (or, after a failure, rolled back) at once, as on the other kinds.
    void EndImplicitTransaction(bool ok) {
        if (fKind != hldbFirebird || fInTransaction) return;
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

    static Variant Cell(const soci::row& row, std::size_t i) {
        if (row.get_indicator(i) == soci::i_null) return Variant();
        switch (row.get_properties(i).get_data_type()) {
        case soci::dt_integer:
            return Variant(static_cast<std::int64_t>(row.get<int>(i)));
        case soci::dt_long_long:
            return Variant(static_cast<std::int64_t>(row.get<long long>(i)));
        case soci::dt_unsigned_long_long:
            return Variant(static_cast<std::int64_t>(row.get<unsigned long long>(i)));
        case soci::dt_double:
            return Variant(row.get<double>(i));
        case soci::dt_date:
            return Variant::FromDateTime(FromTm(row.get<std::tm>(i)));
        default:
            return Variant(row.get<std::string>(i));
        }
    }

    void BindAll(soci::statement& st, const std::vector<TBound>& values, std::deque<THolder>& holders) {
        for (const TBound& b : values) {
            holders.emplace_back();
            THolder& h = holders.back();
            const Variant& v = b.Value;
            if (v.IsNull()) {
                h.Indicator = soci::i_null;
                st.exchange(soci::use(h.Text, h.Indicator));
                continue;
            }
            if (b.Type == TFieldType::ftBlob) {
                h.Text = fKind == hldbPostgreSQL ? "\\x" + HexOf(v.AsString()) : v.AsString();
                st.exchange(soci::use(h.Text, h.Indicator));
                continue;
            }
            if (b.Type == TFieldType::ftDateTime || v.Kind() == VariantKind::DateTime) {
                if (fKind == hldbPostgreSQL || fKind == hldbMySQL || fKind == hldbFirebird) {
                    h.Text = DateTimeStorageText(v.AsFloat());
                    st.exchange(soci::use(h.Text, h.Indicator));
                } else {
                    h.Time = ToTm(v.AsFloat());
                    st.exchange(soci::use(h.Time, h.Indicator));
                }
                continue;
            }
            switch (v.Kind()) {
            case VariantKind::Integer:
                h.Integer = v.AsInteger();
                st.exchange(soci::use(h.Integer, h.Indicator));
                break;
            case VariantKind::Boolean:
                h.Integer = v.AsBoolean() ? 1 : 0;
                st.exchange(soci::use(h.Integer, h.Indicator));
                break;
            case VariantKind::Float:
                h.Float = v.AsFloat();
                st.exchange(soci::use(h.Float, h.Indicator));
                break;
            case VariantKind::Currency:
                h.Float = v.AsCurrency().ToDouble();
                st.exchange(soci::use(h.Float, h.Indicator));
                break;
            default:
                h.Text = v.AsString();
                st.exchange(soci::use(h.Text, h.Indicator));
            }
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
                BindAll(st, {values[i]}, holders);
            }
        }
    }

    struct TFirebirdColumn {
        int Type = 0;
        bool Scaled = false;
        THolder Holder;
        soci::blob* Blob = nullptr;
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
                        result.Rows.push_back(std::move(cells));
                        if (max > 0 && static_cast<int>(result.Rows.size()) >= max) break;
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
        case SQL_TYPE_DATE:
            return Variant::FromDateTime(FromTm(h.Time));
        case SQL_TYPE_TIME: {
            TDateTime t = 0;
            TryEncodeTime(h.Time.tm_hour, h.Time.tm_min, h.Time.tm_sec, 0, t);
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
    soci::session fSession;
    bool fInTransaction = false;
};

} // namespace

std::unique_ptr<TSession> OpenSociSession(const std::string& paramsText, THLDBKind kind) {
    return std::make_unique<TSociSession>(paramsText, kind);
}

} // namespace hl::dbengine
