#pragma once
// The REST server over loopback for tests: a libcurl client, the answer envelopes, and a fixture that starts a real
// server on port 0 with its settings in horasync.ini beside a fake program file and an SQLite database at the
// program's level.
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"

#include "core/HLCurl.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsStartup.h"
#include "core/HLJSONParse.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "platform/HLFolders.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestProgramFolders.h"

#include <boost/json.hpp>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::restserver {

using test::patchlevel::Id;

inline const std::string kPassword = "geheim";
inline const std::string kLoginFailed = "ZodaZuravilogin fehlgeschlagen: Bitte korrekten Benutzernamen und Kennwort "
                                        "eingeben und Anfrage erneut ausführen.";
inline const std::string kNotAvailable = "The document requested is not available.";
inline const std::string kUser = Id(1);

inline std::string OkEnvelope(const std::string& text, const std::string& value = std::string()) {
    return "{\"errorcode\":0,\"errortext\":\"\",\"statuscode\":200,\"statustext\":\"" + text + "\",\"return\":\"" +
           value + "\"}";
}

inline std::string ErrorEnvelope(int status, const std::string& text) {
    return "{\"errorcode\":" + std::to_string(status) + ",\"errortext\":\"" + text +
           "\",\"statuscode\":0,\"statustext\":\"\",\"return\":\"\"}";
}

// --- a libcurl client ---------------------------------------------------------------------------------------------

struct TCall {
    std::string Method = "GET";
    std::string Path;
    std::string User;
    std::string Password;
    std::vector<std::string> Headers;
    std::optional<std::string> Body;
    // For HTTPS: the only root certificate the client trusts.
    std::string RootCertificate;
};

using TAnswer = THttpReply;

inline TCall Req(std::string method, std::string path, std::string user = std::string(),
                 std::string password = std::string(), std::vector<std::string> headers = {},
                 std::optional<std::string> body = std::nullopt) {
    TCall call;
    call.Method = std::move(method);
    call.Path = std::move(path);
    call.User = std::move(user);
    call.Password = std::move(password);
    call.Headers = std::move(headers);
    call.Body = std::move(body);
    return call;
}

inline TAnswer Perform(const std::string& base, const TCall& call) {
    THttpCall http;
    http.Method = call.Method;
    http.Url = base + call.Path;
    http.Body = call.Body;
    http.Headers = call.Headers;
    http.CAFile = call.RootCertificate;
    http.User = call.User;
    http.Password = call.Password;
    return HttpPerform(http);
}

inline std::string URLEscape(const std::string& text) {
    THLCurlHandle transfer;
    char* escaped = curl_easy_escape(transfer.handle, text.data(), static_cast<int>(text.size()));
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// --- the fixture ----------------------------------------------------------------------------------------------------

class TRestServerFixture : public test::pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(std::string(), HLRESTEncoding());
        fFolders = FakeProgramFolders(fDir->Path(), "bin/horasync");
        // the system's temporary folder, which the uploads write through
        std::filesystem::create_directories(fFolders.FTemp);
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        // the programs' start-up step on the fixture's database: the settings objects read from its system row
        fStart = std::make_unique<test::TProgramStart>(*C());
        fSavedPooledName = HLDBPooledDefName;
        test::TDataBuilder(C())
            .User()
            .Key(kUser)
            .Shortcut("anna")
            .Set({{"password", HLHashPasswordBCrypt(kPassword, kUser)}, {"active", 1}})
            .FirstName("Anna")
            .LastName("Test")
            .Set("persnr", 1)
            .Insert();
        Commit();
    }

    void TearDown() override {
        fServer.reset();
        if (HLDBHasPooledConnectionDef(HLDBServerPooledDefName)) HLDBRemovePooledConnectionDef(HLDBServerPooledDefName);
        HLDBPooledDefName = fSavedPooledName;
        fStart.reset();
        fScopedFolders.reset();
        fHandlers.reset();
        PatchlevelDatabase::TearDown();
    }

    std::string Ini() const { return *fDir / "bin/horasync.ini"; }

    // The settings file: the fixture's database, logging on, a free port on loopback (on every local address
    // when fEveryAddress is set), parameter blocks as they are; `connection` adds lines to [Connection], `more`
    // further sections.
    void WriteSettings(const std::string& connection, const std::string& more = std::string()) {
        test::WriteFile(Ini(), DatabaseSettings() + "[General]\r\nLogging=1\r\n[Connection]\r\n" +
                                   (fEveryAddress ? "" : "IP=127.0.0.1\r\n") +
                                   "Port=0\r\nEncoding=" + std::to_string(fEncoding) + "\r\n" + connection + more);
    }

    // The fixture's database as the server's settings name it. On a database server the server's own sessions
    // find the test's schema by the database's search path.
    std::string DatabaseSettings() {
        if (fKind == hldbSQLite)
            return "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=Test\r\nDatabasetype=3\r\nDatabasename=" +
                   (*fDir / "test.sqlite") + "\r\n";
        if (fKind == hldbPostgreSQL) {
            EXPECT_FALSE(fPgOwnDatabase.empty()) << "the server needs a database of the test's own";
            if (!fPgOwnDatabase.empty())
                Open(AdminParamsPostgreSQL())
                    ->ExecuteDirect("alter database " + fPgOwnDatabase + " set search_path to " + fOwnName);
        }
        const std::string settings = *fDir / "database.ini";
        EXPECT_TRUE(HLDBWriteConfig(nullptr, settings, fParams, 0, true, false, false, "Test"));
        return test::ReadFile(settings);
    }

    // A server on the settings, its events recorded, started.
    THLRestServer& Start(const std::string& connection, const std::string& more = std::string()) {
        WriteSettings(connection, more);
        fServer = std::make_unique<THLRestServer>();
        // the program's part of the server, as the server programs bind it
        HLServerWireRestServer(*fServer);
        // The test speaks to the server as a client program of the same settings does: in the server's encoding.
        HLSetRESTEncoding(fServer->Encoding());
        fServer->OnLog = [this](const THLRestServerNotify&, const std::string& text) { fLog.push_back(text); };
        fServer->OnCommand = [this](const THLRestServerNotify&, const std::string& type, const std::string& url,
                                    const std::string& params) { fEvents.push_back(type + " " + url + " " + params); };
        fServer->OnResponse = [this](const THLRestServerNotify&, int status, const std::string& text) {
            fEvents.push_back(std::to_string(status) + " " + text);
        };
        fServer->SetActive(true);
        fServer->ProcessNotifications();
        return *fServer;
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(fServer->BoundBindings().at(0).Port); }

    TAnswer Call(const TCall& call) {
        TAnswer answer = Perform(Base(), call);
        fServer->ProcessNotifications();
        return answer;
    }

    // One request from another client address, straight into the pipeline.
    THLHTTPReply Direct(const std::string& client, const std::string& path, const std::string& user = "admin",
                        const std::string& password = kPassword) {
        THLHTTPRequest request;
        request.Method = "GET";
        request.Target = path;
        request.Path = path;
        request.ClientAddress = client;
        request.AuthUsername = user;
        request.AuthPassword = password;
        request.Headers.emplace("Host", "localhost");
        THLHTTPReply reply;
        fServer->DoCommand(request, reply);
        fServer->ProcessNotifications();
        return reply;
    }

    // Every recorded log line and notification.
    std::string Recorded() const {
        std::string all;
        for (const std::string& line : fLog) all += line + "\n";
        for (const std::string& line : fEvents) all += line + "\n";
        return all;
    }

    int LogCount(const std::string& line) const { return static_cast<int>(std::count(fLog.begin(), fLog.end(), line)); }

    // A token of the user (login command 40); empty when the login is refused.
    std::string Token(const std::string& login, const std::string& password) {
        const std::string block =
            R"({"login":{"commandtype":40,"username":")" + login + R"(","password":")" + password + R"("}})";
        const TAnswer issued = Call(Req("GET", "/login/" + URLEscape(block)));
        if (issued.Status != 200) return std::string();
        boost::json::value record;
        if (!HLParseJSON(issued.Body, record)) return std::string();
        return std::string(record.at("logintoken_nr").as_string());
    }

    TAnswer WithToken(const std::string& token, const std::string& method, const std::string& path,
                      const std::string& body = std::string()) {
        return Call(Req(method, path, "", "", {"LoginToken: " + token},
                        body.empty() ? std::nullopt : std::optional<std::string>(body)));
    }

    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    std::unique_ptr<test::TProgramStart> fStart;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
    std::unique_ptr<THLRestServer> fServer;
    std::vector<std::string> fLog;
    std::vector<std::string> fEvents;
    std::string fSavedPooledName;
    bool fEveryAddress = false;
    // The parameter-block encoding of the settings.
    int fEncoding = 0;
};

// Login tokens, and no password for the server's own credential.
inline const std::string kTokenSettings = "LoginActive=0\r\nUseLoginToken=1\r\n";

inline const std::string kSecured = "Prefix=api\r\nLoginActive=1\r\nLoginUsername=admin\r\nLoginPassword=";

inline std::string SecuredSettings() {
    return kSecured + HLEncryptPassword(kPassword) + "\r\n";
}

} // namespace hl::test::restserver
