// labels: unit
// The route table of the generic object handler: seventy distinct routes in the server's order, each served by a
// registered twin of its own name; which of them list and which only read.
#include "rest/server/HLRESTServerSide.h"

#include "funcs/HLFuncsUserContext.h"
#include "rest/server/HLRESTUserRights.h"

#include "model/HLObject.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "worktime/records/WTObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace hl {
namespace {

class ObjectRouteTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HLRegisterModelObjects();
        WTRegisterObjects();
    }

    static std::ptrdiff_t Position(std::string_view route) {
        const auto& routes = HLRESTObjectRoutes();
        return std::find(routes.begin(), routes.end(), route) - routes.begin();
    }
};

TEST_F(ObjectRouteTable, SeventyDistinctRoutesEachWithItsRegisteredTwin) {
    const auto& routes = HLRESTObjectRoutes();
    EXPECT_EQ(routes.size(), 70u);
    EXPECT_EQ(std::set<std::string_view>(routes.begin(), routes.end()).size(), routes.size());
    for (std::string_view route : routes) {
        const std::string name(route);
        EXPECT_TRUE(HLRESTIsObjectRoute(route)) << name;
        std::unique_ptr<THLObject> twin = HLCreateObject(name, nullptr);
        ASSERT_NE(twin, nullptr) << name << " has no registered twin";
        EXPECT_EQ(twin->Objectname(), name);
        EXPECT_FALSE(twin->PrimaryKey().empty()) << name;
    }
}

TEST_F(ObjectRouteTable, OnlyObjectRoutesAreObjectRoutes) {
    for (const char* name : {"login", "system", "report", "command", "status", "Client", "", "workmodel", "overtime"})
        EXPECT_FALSE(HLRESTIsObjectRoute(name)) << name;
}

// The table is read row by row, left before right.
TEST_F(ObjectRouteTable, RoutesFollowTheServersOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> before = {
        {"userstatus", "syncclient"},
        {"syncclient", "client"},
        {"client", "project"},
        {"user", "task"},
        {"quoteitem", "catalogitem"},
        {"userusergroup", "reminder"},
        {"applog", "apploguser"},
        {"apploggroup", "applogapp"},
        {"applogapp", "absenceday"},
        {"vacationaccount", "workmodelday"},
        {"workmodelday", "workmodelweek"},
        {"workplace", "worktimestampslog"},
    };
    for (const auto& [first, second] : before) EXPECT_EQ(Position(first) + 1, Position(second)) << first;
    EXPECT_EQ(Position("userstatus"), 0);
    EXPECT_EQ(Position("worktimestampslog"), 69);
}

TEST_F(ObjectRouteTable, TheDayModelRouteHasTheDayModelsTwin) {
    const THLRecordType* day = HLRegisteredRecordType("workmodelday");
    const THLRecordType* week = HLRegisteredRecordType("workmodelweek");
    ASSERT_NE(day, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_NE(day, week);
    EXPECT_NE(day->FindField("daymodelname"), nullptr);
    EXPECT_EQ(day->FindField("workmodelday1_nr"), nullptr);
}

// Eleven routes store but have no list; the computed user status has no stored pair at all.
TEST_F(ObjectRouteTable, WhichRoutesListAndWhichOnlyRead) {
    const std::set<std::string> unlisted = {
        "catalogitem", "invoiceitem",     "quoteitem",      "documentfolder",       "documentproject", "itemunit",
        "messaging",   "projectprogress", "clientcategory", "clientclientcategory", "syncclient"};
    std::set<std::string> withoutList;
    std::set<std::string> withoutPair;
    for (std::string_view route : HLRESTObjectRoutes()) {
        const THLPairDef* pair = HLRegisteredPair(std::string(route));
        if (!pair)
            withoutPair.insert(std::string(route));
        else if (pair->ListOrder.empty())
            withoutList.insert(std::string(route));
    }
    EXPECT_EQ(withoutList, unlisted);
    EXPECT_EQ(withoutPair, std::set<std::string>{"userstatus"});
}

// Every object route has its rights in the table, so that a route added later is written by no restricted token
// until its rights are named; a route that the table does not name is read by its row rule and written by none.
TEST_F(ObjectRouteTable, EveryRouteHasItsRightsNamed) {
    THLUserContext user;
    user.UserNr = "{00000000-0000-0000-0000-000000000002}";
    for (std::string_view route : HLRESTObjectRoutes()) EXPECT_TRUE(HLRESTRightsTableNames(route)) << route;
    EXPECT_FALSE(HLRESTRightsTableNames("newroute"));
    EXPECT_TRUE(HLRESTActionAllowed("newroute", THLRESTAction::View, user));
    for (THLRESTAction write : {THLRESTAction::New, THLRESTAction::Edit, THLRESTAction::Delete})
        EXPECT_FALSE(HLRESTActionAllowed("newroute", write, user));
}

} // namespace
} // namespace hl
