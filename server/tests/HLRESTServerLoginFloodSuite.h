#pragma once
// Wrong logins from one address, each with a new user name, against a server with login tokens: the password checks
// of that address are bounded, so that another user's correct logins from another address are still answered, and
// their times under the flood are shown (p50, p99, max). The flood lasts HL_SOAK_SECONDS when set (`make soak`),
// else a few seconds.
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

TEST_P(RestServerLoginFlood, AnotherUsersLoginIsAnsweredDuringAFloodOfNewNames) {
    Start(SecuredSettings() + "UseLoginToken=1\r\n");
    const char* soak = std::getenv("HL_SOAK_SECONDS");
    const auto length = std::chrono::seconds(soak ? std::max(1, std::atoi(soak) / 4) : 3);
    const std::string base = Base();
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
    // The other user logs in from another address of this computer, straight into the pipeline.
    std::vector<double> times;
    int answered = 0;
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        const auto started = std::chrono::steady_clock::now();
        const THLHTTPReply reply = Direct("192.0.2.6", "/api/login/" + LoginBlock("anna", kPassword));
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (reply.Status == 200) ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    flooding = false;
    for (std::thread& attacker : attackers) attacker.join();
    fServer->ProcessNotifications();
    ASSERT_FALSE(times.empty());
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times[std::min(times.size() - 1, std::size_t(share * times.size()))]; };
    std::cout << "other user's logins during " << guesses << " guesses with new names: " << times.size()
              << " logins, p50 " << at(0.5) << " ms, p99 " << at(0.99) << " ms, max " << times.back() << " ms"
              << std::endl;
    EXPECT_EQ(answered, static_cast<int>(times.size()));
}

} // namespace hl::restloginflood
