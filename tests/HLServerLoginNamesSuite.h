#pragma once
// One login name, one live user: the service program started on a database of its own, its administrator's token,
// and many clients that create users of one login name at the same moment. Exactly one of them gets the name, on
// every engine, also when two servers share the database; users without a login (login mode 1) and deleted users share
// names as the user dialog lets them.
#include "tests/HLServerServiceProgram.h"
#include "tests/HLServerStatementsSuite.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hl::test::loginnames {

using namespace test::load;

inline const std::string kTaken = "Der Benutzername \\\"";

// The service program on the database of the parameter text (at the program's level) in the folder, the
// administrator of the statement cases logged in; the test body gets the server's address and his token.
inline void WithStartedServer(const std::string& params, const std::string& folder,
                              const std::function<void(const std::string& base, const std::string& token)>& body) {
    statements::InsertAdministrator(params);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int port = FreePort();
    statements::WriteTokenSettings(folder + "/horasync.ini", params, port);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    TServiceProgram service(folder);
    ASSERT_TRUE(service.StartServing(base)) << service.Output();
    statements::TTokenClient admin(base);
    admin.Login();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    body(base, admin.Token());
    EXPECT_EQ(service.Stop(), 0) << service.Output();
}

inline std::string UserFields(const std::string& login, const std::string& lastName, int loginMode = 0) {
    return "loginname=" + login + "&lastname=" + lastName + "&loginmode=" + std::to_string(loginMode);
}

// The live users of a login name, read beside the server.
inline int LiveUsersNamed(const std::string& params, const std::string& login) {
    const std::unique_ptr<THLADConnection> connection = TKindConnection::Open(params);
    THLDBParams p;
    p.Add("login", Variant(login));
    return HLDBOpenSQLFieldValue(connection.get(),
                                 "select count(*) from users where storniert is null and shortcut = :login", p,
                                 std::string(), 0, false);
}

// 16 clients create a user of one name at once, three times over: one gets it, the others hear it is taken. The
// writer i sends to the server of bases[i % n] with its token.
inline void SixteenCreatesOfOneName(const std::string& params, const std::string& prefix,
                                    const std::vector<std::string>& bases, const std::vector<std::string>& tokens) {
    constexpr int kWriters = 16;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string name = prefix + std::to_string(round);
        std::vector<TReply> replies(kWriters);
        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i] {
                const std::size_t server = std::size_t(i) % bases.size();
                statements::TTokenClient client(bases[server], tokens[server]);
                replies[i] = client.Send("PUT", "/user/" + PathId(CreateGUIDString()),
                                         UserFields(name, "W" + std::to_string(i)));
            });
        for (std::thread& writer : writers) writer.join();
        int created = 0, taken = 0;
        for (const TReply& reply : replies) {
            created += reply.Status == 201;
            taken += reply.Status == 409 && reply.Body.find(kTaken + name) != std::string::npos;
        }
        EXPECT_EQ(created, 1);
        EXPECT_EQ(taken, kWriters - 1);
        EXPECT_EQ(LiveUsersNamed(params, name), 1);
    }
}

inline void OneLoginNameGoesToOneLiveUser(const std::string& params, const std::string& folder) {
    WithStartedServer(params, folder, [&](const std::string& base, const std::string& token) {
        SixteenCreatesOfOneName(params, "Gleich", {base}, {token});

        // who may share a name with the live user of round 0 (the user dialog's rule)
        statements::TTokenClient admin(base, token);
        const std::string kept = CreateGUIDString();
        ASSERT_EQ(admin.Send("PUT", "/user/" + PathId(kept), UserFields("Geteilt", "Erster")).Status, 201);
        struct TCase {
            const char* Name;
            std::string Fields;
            long Status;
        } cases[] = {
            {"a user without a login", UserFields("Geteilt", "Ohne", 1), 201},
            {"a user who logs in at the desktop", UserFields("Geteilt", "Desktop", 0), 409},
            {"a user who logs in on the web", UserFields("Geteilt", "Web", 3), 409},
            {"a user of another name", UserFields("Anders", "Anders", 4), 201},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            const TReply reply = admin.Send("PUT", "/user/" + PathId(CreateGUIDString()), c.Fields);
            EXPECT_EQ(reply.Status, c.Status) << reply.Body;
        }
        // once its user is deleted, the name is free again
        const std::string deleted = CreateGUIDString();
        ASSERT_EQ(admin.Send("PUT", "/user/" + PathId(deleted), UserFields("Frei", "Alt")).Status, 201);
        ASSERT_EQ(admin.Send("DELETE", "/user/" + PathId(deleted)).Status, 200);
        const TReply again = admin.Send("PUT", "/user/" + PathId(CreateGUIDString()), UserFields("Frei", "Neu"));
        EXPECT_EQ(again.Status, 201) << again.Body;
        EXPECT_EQ(LiveUsersNamed(params, "Frei"), 1);
    });
}

// Two service programs on one database, each in a folder of its own: the clients of both create users of one login
// name at the same moment, and one of them gets it.
inline void OneLoginNameGoesToOneLiveUserOfTwoServers(const std::string& params, const std::string& folder) {
    statements::InsertAdministrator(params);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::vector<std::string> bases;
    std::vector<std::unique_ptr<TServiceProgram>> services;
    for (int i = 0; i < 2; ++i) {
        const std::string own = folder + "/server" + std::to_string(i);
        std::filesystem::create_directories(own);
        const int port = FreePort();
        statements::WriteTokenSettings(own + "/horasync.ini", params, port);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        bases.push_back("http://127.0.0.1:" + std::to_string(port));
        services.push_back(std::make_unique<TServiceProgram>(own));
        services.back()->UseStatusBlock(HLServiceStatusBlockName() + "-" + std::to_string(i));
        ASSERT_TRUE(services.back()->StartServing(bases.back())) << services.back()->Output();
    }
    std::vector<std::string> tokens;
    for (const std::string& base : bases) {
        statements::TTokenClient admin(base);
        admin.Login();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        tokens.push_back(admin.Token());
    }
    SixteenCreatesOfOneName(params, "Zwei", bases, tokens);
    for (auto& service : services) EXPECT_EQ(service->Stop(), 0) << service->Output();
}

} // namespace hl::test::loginnames
