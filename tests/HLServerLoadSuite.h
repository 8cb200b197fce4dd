#pragma once
// Load on the REST server: many keep-alive clients create, read, change and delete clients and time entries at once
// for a bounded time; every reply is checked as it comes (a status the server gives for the case, a JSON body), and
// afterwards the database holds exactly what was acknowledged. The run lasts HL_SOAK_SECONDS when set (`make soak`),
// a few seconds otherwise. The same pieces serve the fault tests: the settings of a server on a database, the load
// itself and the check of the stored rows.
#include "core/HLCurl.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"
#include "platform/HLFolders.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestProgramFolders.h"
#include "tests/support/HLTestServerSettings.h"
#include "tests/support/HLTestSupport.h"

#include <boost/json.hpp>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hl::test::load {

using test::FreePort;

inline const std::string kPassword = "geheim";
// Every time entry books on this project for this user (the twin checks their form only).
inline const std::string kProject = "{5D0C3F1A-9B2E-4C7D-8E6F-0A1B2C3D4E5F}";
inline const std::string kUser = "{6E1D402B-AC3F-4D8E-9F70-1B2C3D4E5F60}";

// The length of a load run: HL_SOAK_SECONDS when set, else the default.
inline int LoadSeconds(int fallback = 3) {
    const char* value = std::getenv("HL_SOAK_SECONDS");
    const int seconds = value ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : fallback;
}

// Waits until the condition holds; false when that takes longer than the bound.
template <class TCondition> bool Eventually(TCondition condition, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// Raises the soft limit of descriptors to the hard one; false when that stays below the count.
inline bool AllowDescriptors(rlim_t count) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur < count && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    }
    return limit.rlim_cur >= count;
}

// The 32 hexadecimal digits of an identifier, the form of the path.
inline std::string PathId(const std::string& key) {
    std::string hex;
    for (char c : key)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    return hex;
}

// A form value: braces and every other character beyond letters, digits, "-", "." and "_" percent-encoded.
inline std::string FormValue(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// --- settings ---------------------------------------------------------------------------------------------------

// horasync.ini in the folder for a server on the database of the parameter text: loopback only on the port (0: the
// system chooses), basic login admin with kPassword, parameters unencoded, the request log as asked.
inline void WriteLoadSettings(const std::string& folder, const std::string& params, int port, bool logging) {
    WriteServerSettings(folder + "/horasync.ini", params, port, logging, kPassword, 0);
}

// A new SQLite database at the program's level; its parameter text.
inline std::string NewSQLiteDatabase(const std::string& file) {
    HLServerStartup();
    EXPECT_TRUE(CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) << file;
    std::string name = file;
    return HLDBParamsSQLite(name, std::string(), std::string(), "Test", false);
}

// Raises the database of the parameter text to the program's level.
inline void RaiseToProgramLevel(const std::string& params) {
    HLServerStartup();
    auto connection = std::make_unique<THLADConnection>();
    ASSERT_TRUE(HLDBConnect(params, connection.get()));
    ASSERT_TRUE(HLDBApplyPatchLevels(connection.get(), nullptr, true, nullptr, false, false));
    connection->Close();
}

// A database of its own on the PostgreSQL test server (HL_TEST_PG_*), raised to the program's level and dropped
// at the end. Empty Params when the server is not set up.
class TOwnPostgresDatabase {
public:
    TOwnPostgresDatabase() {
        fHost = EnvText("HL_TEST_PG_HOST");
        fPort = std::atoi(EnvText("HL_TEST_PG_PORT").c_str());
        fUser = EnvText("HL_TEST_PG_USER");
        fPassword = EnvText("HL_TEST_PG_PASSWORD");
        fServerDatabase = EnvText("HL_TEST_PG_DATABASE");
        if (fHost.empty() || fPort == 0 || fUser.empty() || fServerDatabase.empty()) return;
        fName = RandomTestName("hlload_");
        // Made by the privileged role for the server's role, which may not create databases.
        Admin()->ExecuteDirect("create database " + fName + " owner " + fUser);
        Params = HLDBParamsPostgreSQL(fHost, fName, fUser, fPassword, fPort, "Test", true);
        RaiseToProgramLevel(Params);
    }
    ~TOwnPostgresDatabase() {
        if (fName.empty()) return;
        try {
            Admin()->ExecuteDirect("drop database if exists " + fName + " with (force)");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "drop database: " << e.what();
        }
    }
    TOwnPostgresDatabase(const TOwnPostgresDatabase&) = delete;
    TOwnPostgresDatabase& operator=(const TOwnPostgresDatabase&) = delete;

    std::string Params;

private:
    std::unique_ptr<THLADConnection> Admin() const {
        return TKindConnection::Open(HLDBParamsPostgreSQL(fHost, fServerDatabase, TestServerAdminUser(hldbPostgreSQL),
                                                          TestServerAdminPassword(hldbPostgreSQL), fPort, "", true));
    }
    std::string fHost, fUser, fPassword, fServerDatabase, fName;
    int fPort = 0;
};

// A database of its own on the MariaDB test server (HL_TEST_MYSQL_*), raised to the program's level and dropped at
// the end. Empty Params when the server is not set up.
class TOwnMariaDBDatabase {
public:
    TOwnMariaDBDatabase() {
        const std::optional<TTestServerSettings> server = TestServerSettings(hldbMySQL);
        if (!server) return;
        fAdminParams =
            TestServerParamsAs(hldbMySQL, *server, TestServerAdminUser(hldbMySQL), TestServerAdminPassword(hldbMySQL));
        fName = RandomTestName("hlload_");
        TKindConnection::Open(fAdminParams)->ExecuteDirect("create database " + fName + " character set utf8mb4");
        Params = TestServerParams(hldbMySQL, *server, fName);
        RaiseToProgramLevel(Params);
    }
    ~TOwnMariaDBDatabase() {
        if (fName.empty()) return;
        try {
            TKindConnection::Open(fAdminParams)->ExecuteDirect("drop database if exists " + fName);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "drop database: " << e.what();
        }
    }
    TOwnMariaDBDatabase(const TOwnMariaDBDatabase&) = delete;
    TOwnMariaDBDatabase& operator=(const TOwnMariaDBDatabase&) = delete;

    std::string Params;

private:
    std::string fAdminParams, fName;
};

// A REST server in this process on the settings in <folder>/bin/horasync.ini (the program file of the fake
// folders is <folder>/bin/horasync), started on a free port; its notifications handed on by Pump().
class TInProcessServer {
public:
    explicit TInProcessServer(const std::string& folder) {
        fFolders = FakeProgramFolders(folder, "bin/horasync");
        fScope = std::make_unique<THLScopedFolders>(fFolders);
        HLInitStartupState(THLStartupInputs{});
        HLServerStartup();
    }
    ~TInProcessServer() {
        fServer.reset();
        if (HLDBHasPooledConnectionDef(HLDBServerPooledDefName)) HLDBRemovePooledConnectionDef(HLDBServerPooledDefName);
    }
    TInProcessServer(const TInProcessServer&) = delete;
    TInProcessServer& operator=(const TInProcessServer&) = delete;

    std::string ProgramFolder() const { return std::filesystem::path(fFolders.FProgramFile).parent_path().string(); }

    // configure sees the server before it starts listening.
    void Start(const std::function<void(THLRestServer&)>& configure = {}) {
        fServer = std::make_unique<THLRestServer>();
        HLServerWireRestServer(*fServer);
        if (configure) configure(*fServer);
        fServer->SetActive(true);
        fServer->ProcessNotifications();
    }
    void Pump() {
        if (fServer) fServer->ProcessNotifications();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(fServer->BoundBindings().at(0).Port); }
    THLRestServer& Server() { return *fServer; }

private:
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScope;
    std::unique_ptr<THLRestServer> fServer;
};

// --- the client -------------------------------------------------------------------------------------------------

using TReply = THttpReply;

// One connection kept open across requests (libcurl reuses it while the server keeps it alive), logged in as admin.
class TKeepAliveClient : public THttpClient {
public:
    explicit TKeepAliveClient(std::string base) : THttpClient(120), fBase(std::move(base)) {}

    TReply Send(const std::string& method, const std::string& path, const std::string& body = std::string()) {
        THttpCall call;
        call.Method = method;
        call.Url = fBase + path;
        if (method == "PUT" || method == "POST") call.Body = body;
        call.User = "admin";
        call.Password = kPassword;
        return Perform(call);
    }

private:
    std::string fBase;
};

// --- the load ---------------------------------------------------------------------------------------------------

enum class TOp { Create, Read, Update, Delete };

inline const char* OpName(TOp op) {
    switch (op) {
    case TOp::Create:
        return "create";
    case TOp::Read:
        return "read";
    case TOp::Update:
        return "update";
    default:
        return "delete";
    }
}

// The statuses the server answers each operation with: its success first, then the failures it specifies (400
// for a refused create or a failure of the handler, 409 for a refused write or delete).
inline const std::map<TOp, std::set<long>>& AllowedStatuses() {
    static const std::map<TOp, std::set<long>> allowed = {{TOp::Create, {201, 400}},
                                                          {TOp::Read, {200, 400}},
                                                          {TOp::Update, {200, 400, 409}},
                                                          {TOp::Delete, {200, 400, 409}}};
    return allowed;
}

inline long SuccessOf(TOp op) {
    return op == TOp::Create ? 201 : 200;
}

// A record of the load as its client knows it: the values the stored row may hold (the last acknowledged one, and
// those of later writes that were refused or not answered), and what became of it.
struct TRecord {
    bool Client = true; // else a time entry
    std::string Key;
    std::string Name;             // clientname of a client
    double From = 0;              // FromTime of a time entry
    std::set<std::string> Values; // info of a client, comment of a time entry
    bool Deleted = false;         // the delete was acknowledged
    bool MaybeDeleted = false;    // a delete was sent but not acknowledged
};

struct TLoadResult {
    std::map<std::string, long> Counts; // "<op> <status>" and "transport"
    std::vector<std::string> Faults;    // replies that break the rules, the first of them
    long FaultCount = 0;
    std::string Transport;                      // the first request that got no reply at all
    std::map<std::string, std::string> Samples; // the first reply of every failure status
    double Slowest = 0;                         // seconds of the slowest reply
    std::vector<TRecord> Records;               // every record whose create was acknowledged
    long Requests = 0;
    long Connects = 0;

    void Fault(const std::string& text) {
        ++FaultCount;
        if (Faults.size() < 20) Faults.push_back(text);
    }
    void Merge(TLoadResult&& other) {
        for (const auto& [key, count] : other.Counts) Counts[key] += count;
        for (std::string& fault : other.Faults)
            if (Faults.size() < 20) Faults.push_back(std::move(fault));
        FaultCount += other.FaultCount;
        if (Transport.empty()) Transport = other.Transport;
        Samples.insert(other.Samples.begin(), other.Samples.end());
        Slowest = std::max(Slowest, other.Slowest);
        for (TRecord& record : other.Records) Records.push_back(std::move(record));
        Requests += other.Requests;
        Connects += other.Connects;
    }
    long Count(const std::string& key) const {
        const auto found = Counts.find(key);
        return found == Counts.end() ? 0 : found->second;
    }
    std::string Summary() const {
        std::string text = std::to_string(Requests) + " requests on " + std::to_string(Connects) +
                           " connections, the slowest reply after " + std::to_string(Slowest) + " s:";
        for (const auto& [key, count] : Counts) text += " [" + key + "] " + std::to_string(count);
        for (const auto& [key, body] : Samples) text += "\n  [" + key + "] " + body;
        if (!Transport.empty()) text += "\n  " + Transport;
        for (const std::string& fault : Faults) text += "\n  " + fault;
        return text;
    }
};

// The body of a reply parsed: an object for a record or an envelope; null when it is no JSON object.
inline boost::json::object* ParseObject(const std::string& body, boost::json::value& holder) {
    boost::system::error_code ec;
    holder = boost::json::parse(body, ec);
    return ec ? nullptr : holder.if_object();
}

inline std::string TextOf(const boost::json::object& object, const char* name) {
    const boost::json::value* value = object.if_contains(name);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// One client thread of the load: a random mix of the four operations on records of its own, so that the last
// acknowledged write of each record is known. Runs until `stop` is set; every reply is checked.
class TLoadWorker {
public:
    TLoadWorker(const std::string& base, int index) : fClient(base), fIndex(index), fRandom(0x5eed + index) {}

    // One operation; false when the reply was no answer of the server at all (transport failure).
    bool Step() {
        std::vector<std::size_t> live;
        for (std::size_t i = 0; i < fResult.Records.size(); ++i)
            if (!fResult.Records[i].Deleted && !fResult.Records[i].MaybeDeleted) live.push_back(i);
        const int roll = static_cast<int>(fRandom() % 100);
        if (live.empty() || roll < 35) return Create(roll % 2 == 0);
        TRecord& record = fResult.Records[live[fRandom() % live.size()]];
        if (roll < 60) return Read(record);
        if (roll < 85) return Update(record);
        return Delete(record);
    }

    void Run(const std::atomic<bool>& stop) {
        // A request that found nobody is not repeated at once (the server may be gone for good).
        while (!stop.load())
            if (!Step()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fResult.Requests = fClient.Requests;
        fResult.Connects = fClient.Connects;
    }

    TLoadResult& Result() { return fResult; }

private:
    static std::string Route(const TRecord& record) { return record.Client ? "/client/" : "/timestamp/"; }

    // The reply checked against the rules of the operation; its JSON object when it has one.
    const boost::json::object* Check(TOp op, const std::string& what, const TReply& reply, boost::json::value& json) {
        const std::string op_name = OpName(op);
        if (reply.Code != CURLE_OK) {
            if (fResult.Count("transport") == 0)
                fResult.Transport = op_name + " " + what + ": no reply (" + curl_easy_strerror(reply.Code) + ")";
            ++fResult.Counts["transport"];
            return nullptr;
        }
        const std::string key = op_name + " " + std::to_string(reply.Status);
        if (++fResult.Counts[key] == 1 && reply.Status != SuccessOf(op))
            fResult.Samples[key] = reply.Body + " after " + std::to_string(reply.Seconds) + " s";
        fResult.Slowest = std::max(fResult.Slowest, reply.Seconds);
        if (AllowedStatuses().at(op).count(reply.Status) == 0)
            fResult.Fault(op_name + " " + what + ": status " + std::to_string(reply.Status) + " " + reply.Body);
        const boost::json::object* object = ParseObject(reply.Body, json);
        if (!object) {
            fResult.Fault(op_name + " " + what + ": no JSON object: " + reply.Body);
            return nullptr;
        }
        const bool record = op == TOp::Read && reply.Status == 200;
        if (!record && (!object->contains("errorcode") || !object->contains("statuscode")))
            fResult.Fault(op_name + " " + what + ": no envelope: " + reply.Body);
        if (reply.Status != SuccessOf(op) && TextOf(*object, "errortext").empty())
            fResult.Fault(op_name + " " + what + ": failure without a text: " + reply.Body);
        return object;
    }

    std::string NextValue() { return "v" + std::to_string(fIndex) + "-" + std::to_string(++fCounter); }

    bool Create(bool client) {
        TRecord record;
        record.Client = client;
        record.Key = CreateGUIDString();
        const std::string value = NextValue();
        std::string body;
        if (client) {
            record.Name = "Load " + std::to_string(fIndex) + "-" + std::to_string(fCounter);
            body = "clientname=" + FormValue(record.Name) + "&info=" + FormValue(value);
        } else {
            record.From = 45000 + fIndex + static_cast<double>(fCounter % 1000) / 1000.0;
            const std::string from = std::to_string(record.From);
            body = "project_nr=" + FormValue(kProject) + "&user_nr=" + FormValue(kUser) + "&FromTime=" + from +
                   "&TillTime=" + std::to_string(record.From + 0.0625) + "&comment=" + FormValue(value);
        }
        const TReply reply = fClient.Send("PUT", Route(record) + PathId(record.Key), body);
        boost::json::value json;
        const boost::json::object* object = Check(TOp::Create, record.Key, reply, json);
        if (reply.Status == 201) {
            if (object && !SameKey(TextOf(*object, "return"), record.Key))
                fResult.Fault("create " + record.Key + ": acknowledged as " + reply.Body);
            record.Values = {value};
            fResult.Records.push_back(std::move(record));
        }
        return reply.Code == CURLE_OK;
    }

    bool Read(TRecord& record) {
        const TReply reply = fClient.Send("GET", Route(record) + PathId(record.Key));
        boost::json::value json;
        const boost::json::object* object = Check(TOp::Read, record.Key, reply, json);
        if (object && reply.Status == 200) {
            const std::string value = TextOf(*object, record.Client ? "info" : "comment");
            if (record.Values.count(value) == 0)
                fResult.Fault("read " + record.Key + ": \"" + value + "\" was never acknowledged: " + reply.Body);
        }
        return reply.Code == CURLE_OK;
    }

    bool Update(TRecord& record) {
        const std::string value = NextValue();
        const TReply reply = fClient.Send("POST", Route(record) + PathId(record.Key),
                                          std::string(record.Client ? "info=" : "comment=") + FormValue(value));
        boost::json::value json;
        Check(TOp::Update, record.Key, reply, json);
        if (reply.Status == 200)
            record.Values = {value};
        else
            record.Values.insert(value); // refused or not answered: either value may be stored
        return reply.Code == CURLE_OK;
    }

    bool Delete(TRecord& record) {
        const TReply reply = fClient.Send("DELETE", Route(record) + PathId(record.Key));
        boost::json::value json;
        Check(TOp::Delete, record.Key, reply, json);
        if (reply.Status == 200)
            record.Deleted = true;
        else
            record.MaybeDeleted = true;
        return reply.Code == CURLE_OK;
    }

    static bool SameKey(const std::string& a, const std::string& b) {
        return PathId(a).size() == 32 && SameText(PathId(a), PathId(b));
    }

    TKeepAliveClient fClient;
    int fIndex;
    std::mt19937 fRandom;
    long fCounter = 0;
    TLoadResult fResult;
};

// `threads` workers against the server at `base` until `until` says stop (asked between pumps of the server's
// notifications, about every 20 ms); their merged result.
inline TLoadResult RunLoad(const std::string& base, int threads, const std::function<bool()>& until,
                           const std::function<void()>& pump = {}) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::vector<std::unique_ptr<TLoadWorker>> workers;
    for (int i = 0; i < threads; ++i) workers.push_back(std::make_unique<TLoadWorker>(base, i));
    std::atomic<bool> stop{false};
    std::vector<std::thread> running;
    for (auto& worker : workers) running.emplace_back([&worker, &stop] { worker->Run(stop); });
    while (!until()) {
        if (pump) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop = true;
    for (std::thread& thread : running) thread.join();
    if (pump) pump();
    TLoadResult result;
    for (auto& worker : workers) result.Merge(std::move(worker->Result()));
    return result;
}

inline std::function<bool()> ForSeconds(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    return [end] { return std::chrono::steady_clock::now() >= end; };
}

// --- the stored rows --------------------------------------------------------------------------------------------

struct TStoredRow {
    std::string Name; // clientname, or FromTime of a time entry as text
    double From = 0;
    std::string Value;
    bool Cancelled = false;
};

// The rows of clients or time entries by their key (upper case).
inline std::map<std::string, TStoredRow> StoredRows(THLADConnection& connection, bool clients) {
    std::map<std::string, TStoredRow> rows;
    THLADQuery q(&connection);
    q.SQL = clients ? "select client_nr, clientname, info, storniert from clients"
                    : "select times_nr, fromtime, comment, storniert from times";
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TStoredRow row;
        if (clients)
            row.Name = q.Fields(1).AsString();
        else
            row.From = q.Fields(1).AsFloat();
        row.Value = q.Fields(2).AsString();
        row.Cancelled = !q.Fields(3).IsNull();
        rows[UpperCase(q.Fields(0).AsString())] = row;
    }
    return rows;
}

// Every acknowledged create is stored with the fields sent and the last acknowledged change (or a later one that
// was not acknowledged); every acknowledged delete is cancelled (deletes are soft). The mismatches, at most 20.
inline std::vector<std::string> CheckStored(THLADConnection& connection, const std::vector<TRecord>& records) {
    const std::map<std::string, TStoredRow> clients = StoredRows(connection, true);
    const std::map<std::string, TStoredRow> entries = StoredRows(connection, false);
    std::vector<std::string> problems;
    const auto problem = [&](const TRecord& record, const std::string& text) {
        if (problems.size() < 20)
            problems.push_back(std::string(record.Client ? "client " : "time entry ") + record.Key + ": " + text);
    };
    for (const TRecord& record : records) {
        const auto& rows = record.Client ? clients : entries;
        const auto found = rows.find(UpperCase(record.Key));
        if (found == rows.end()) {
            problem(record, "missing");
            continue;
        }
        const TStoredRow& row = found->second;
        if (record.Deleted && !row.Cancelled) problem(record, "delete acknowledged, row not cancelled");
        if (!record.Deleted && !record.MaybeDeleted && row.Cancelled) problem(record, "cancelled without a delete");
        if (record.Client && row.Name != record.Name) problem(record, "clientname \"" + row.Name + "\"");
        if (!record.Client && std::abs(row.From - record.From) > 1e-6)
            problem(record, "FromTime " + std::to_string(row.From) + " instead of " + std::to_string(record.From));
        if (record.Values.count(row.Value) == 0) problem(record, "value \"" + row.Value + "\" never sent last");
    }
    return problems;
}

// The project and the user that every time entry of the load books on, created over REST (the database may
// hold the references to them).
inline void CreateOwners(const std::string& base) {
    TKeepAliveClient client(base);
    const TReply project = client.Send("PUT", "/project/" + PathId(kProject), "projectname=Load");
    EXPECT_EQ(project.Status, 201) << project.Body;
    const TReply user = client.Send("PUT", "/user/" + PathId(kUser), "firstname=Lea&lastname=Load&loginname=load");
    EXPECT_EQ(user.Status, 201) << user.Body;
}

// The replies of the load that are not the success of their operation.
inline long Refusals(const TLoadResult& result) {
    long refused = 0;
    for (const auto& [key, count] : result.Counts)
        if (key != "create 201" && key.size() > 4 && key.compare(key.size() - 4, 4, " 200") != 0) refused += count;
    return refused;
}

// The identifiers of a list reply (an array of objects) under the key column.
inline std::set<std::string> ListedKeys(const std::string& body, const char* keyColumn) {
    std::set<std::string> keys;
    boost::system::error_code ec;
    const boost::json::value list = boost::json::parse(body, ec);
    if (ec || !list.is_array()) return keys;
    for (const boost::json::value& item : list.as_array())
        if (item.is_object()) keys.insert(UpperCase(TextOf(item.as_object(), keyColumn)));
    return keys;
}

// The load test on a database: a server in this process on it (in <folder>/bin), kThreads keep-alive clients for
// LoadSeconds(); then every reply must have kept the rules, the rows must hold what was acknowledged, and the
// server's lists show the records that live and none that were deleted.
inline constexpr int kThreads = 64;

inline void LoadAndCheck(const std::string& params, const std::string& folder) {
    TInProcessServer server(folder);
    WriteLoadSettings(server.ProgramFolder(), params, 0, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    server.Start();
    CreateOwners(server.Base());
    ASSERT_FALSE(::testing::Test::HasFailure());
    const TLoadResult result = RunLoad(server.Base(), kThreads, ForSeconds(LoadSeconds()), [&] { server.Pump(); });
    EXPECT_EQ(result.FaultCount, 0) << result.Summary();
    EXPECT_EQ(result.Count("transport"), 0) << result.Summary();
    // Nothing goes wrong here: every request succeeds.
    EXPECT_EQ(Refusals(result), 0) << result.Summary();
    EXPECT_GT(result.Count("create 201"), 0) << result.Summary();
    EXPECT_LT(result.Connects, result.Requests) << "the connections were not kept alive: " << result.Summary();
    std::cout << "load: " << result.Summary() << std::endl;

    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    const std::vector<std::string> problems = CheckStored(*connection, result.Records);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    TKeepAliveClient client(server.Base());
    const std::set<std::string> clients = ListedKeys(client.Send("GET", "/client/*").Body, "client_nr");
    const std::set<std::string> entries = ListedKeys(client.Send("GET", "/timestamp/*").Body, "times_nr");
    int listed = 0, wrong = 0;
    for (const TRecord& record : result.Records) {
        if (record.MaybeDeleted) continue;
        const bool shown = (record.Client ? clients : entries).count(UpperCase(record.Key)) > 0;
        listed += shown;
        if (shown == record.Deleted) {
            ++wrong;
            ADD_FAILURE() << record.Key << (record.Deleted ? " deleted but listed" : " not listed");
            if (wrong > 10) break;
        }
    }
    EXPECT_GT(listed, 0);
}

} // namespace hl::test::load
