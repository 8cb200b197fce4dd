#pragma once
// Wrong logins from one address, each with a new user name, against a server with login tokens: the password checks
// of that address are bounded, so that another user's correct logins from another address and his reads with his
// token over the server's socket are still answered, and their times before and under the flood are shown (p50, p99,
// max). The flood lasts HL_SOAK_SECONDS when set (`make soak`), else a few seconds.
#include "server/tests/HLRESTServerTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace hl::restloginflood {

using namespace test::restserver;

class RestServerLoginFlood : public TRestServerFixture {};

// The login command's block for the name and password.
std::string LoginBlock(const std::string& name, const std::string& password) {
    return R"({"login":{"commandtype":40,"username":")" + name + R"(","password":")" + password + R"("}})";
}

// The times sorted, as "n requests, p50 ... ms, p99 ... ms, max ... ms".
std::string Percentiles(std::vector<double> times) {
    if (times.empty()) return "no requests";
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times[std::min(times.size() - 1, std::size_t(share * times.size()))]; };
    return std::to_string(times.size()) + " requests, p50 " + std::to_string(at(0.5)) + " ms, p99 " +
           std::to_string(at(0.99)) + " ms, max " + std::to_string(times.back()) + " ms";
}

// The milliseconds a call takes.
template <class TCallFn> double Timed(TCallFn&& call) {
    const auto started = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

TEST_P(RestServerLoginFlood, AnotherUsersLoginIsAnsweredDuringAFloodOfNewNames) {
    Start(SecuredSettings() + "UseLoginToken=1\r\n");
    const char* soak = std::getenv("HL_SOAK_SECONDS");
    const auto length = std::chrono::seconds(soak ? std::max(1, std::atoi(soak) / 4) : 3);
    const std::string base = Base();
    const std::string login = "/api/login/" + LoginBlock("anna", kPassword);
    // The other user's token, and his times before the flood.
    std::string token;
    {
        const THLHTTPReply reply = Direct("192.0.2.6", login);
        ASSERT_EQ(reply.Status, 200) << reply.Body;
        boost::json::value record;
        ASSERT_TRUE(HLParseJSON(reply.Body, record)) << reply.Body;
        token = std::string(record.at("logintoken_nr").as_string());
    }
    const auto read = [&] {
        return Perform(base, Req("GET", "/api/user/" + kUser, "admin", kPassword, {"LoginToken: " + token})).Status;
    };
    std::vector<double> loginsBefore, readsBefore;
    for (int n = 0; n < 10; ++n) {
        loginsBefore.push_back(Timed([&] { EXPECT_EQ(Direct("192.0.2.6", login).Status, 200); }));
        readsBefore.push_back(Timed([&] { EXPECT_EQ(read(), 200); }));
    }
    std::atomic<bool> flooding{true};
    std::atomic<int> guesses{0};
    std::vector<std::thread> attackers;
    for (int t = 0; t < 32; ++t)
        attackers.emplace_back([&, t] {
            for (int n = 0; flooding; ++n) {
                const std::string name = "U" + std::to_string(t) + "x" + std::to_string(n);
                Perform(base, Req("GET", "/api/login/" + URLEscape(LoginBlock(name, "x")), "admin", kPassword));
                ++guesses;
            }
        });
    // The other user logs in from another address of this computer, straight into the pipeline, and reads his own
    // row with his token through the socket the flood fills.
    std::vector<double> logins, reads;
    int loginsAnswered = 0, readsAnswered = 0;
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        logins.push_back(Timed([&] { loginsAnswered += Direct("192.0.2.6", login).Status == 200; }));
        reads.push_back(Timed([&] { readsAnswered += read() == 200; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    flooding = false;
    for (std::thread& attacker : attackers) attacker.join();
    fServer->ProcessNotifications();
    ASSERT_FALSE(logins.empty());
    std::cout << "other user before the flood: logins " << Percentiles(loginsBefore) << "; reads "
              << Percentiles(readsBefore) << std::endl;
    std::cout << "other user during " << guesses << " guesses with new names: logins " << Percentiles(logins)
              << "; reads " << Percentiles(reads) << std::endl;
    EXPECT_EQ(loginsAnswered, static_cast<int>(logins.size()));
    EXPECT_EQ(readsAnswered, static_cast<int>(reads.size()));
}

} // namespace hl::restloginflood
