// labels: sqlite
// The context of a request: one connection opened on first use and kept for the whole request, a connection of the
// caller used as it is, and a failed open tried again.
#include "funcs/HLFuncsRequestContext.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

using test::TempDir;

class RecordingSink final : public THLLogSink {
public:
    void Log(const std::string& text) override { Lines.push_back(text); }
    std::vector<std::string> Lines;
};

std::string SQLiteParams(const std::string& file) {
    std::string f = file;
    return HLDBParamsSQLite(f, "", "", "", true);
}

TEST(RequestContext, OpensOneConnectionOnFirstUseAndKeepsIt) {
    TempDir dir;
    const std::string params = SQLiteParams(dir / "a.sqlite");
    THLUserContext user;
    user.UserNr = "{00000000-0000-0000-0000-00000000000A}";
    RecordingSink sink;
    {
        THLRequestContext context(user, params, 2, &sink);
        EXPECT_FALSE(context.HasConnection()) << "nothing is opened before it is needed";
        EXPECT_EQ(&context.User(), &user);
        EXPECT_EQ(context.Encoding(), 2);
        THLADConnection& first = context.Connection();
        EXPECT_TRUE(first.Connected());
        EXPECT_EQ(first.GetDatabaseType(), hldbSQLite);
        EXPECT_EQ(&context.Connection(), &first) << "one connection for the whole request";
        EXPECT_EQ(HLDBPooledSessionCount(HLDBHandlerSessionsDefName), 1);
        context.Log("eins");
    }
    EXPECT_EQ(sink.Lines, std::vector<std::string>{"eins"});
    // The session went back when the context ended and serves the next request.
    THLRequestContext next(user, params, 1);
    EXPECT_TRUE(next.Connection().Connected());
    EXPECT_EQ(HLDBPooledSessionCount(HLDBHandlerSessionsDefName), 1);
    THLRequestContext(user, params, 1).Log("without a sink nothing happens");
    HLDBCloseHandlerSessions();
}

TEST(RequestContext, WorksOnTheCallersConnection) {
    TempDir dir;
    auto own = test::TKindConnection::Open(SQLiteParams(dir / "own.sqlite"));
    const THLUserContext nobody;
    THLRequestContext context(nobody, *own, 0);
    EXPECT_TRUE(context.HasConnection());
    EXPECT_EQ(&context.Connection(), own.get());
}

TEST(RequestContext, AFailedOpenIsRaisedAndTriedAgain) {
    TempDir dir;
    std::string file = dir / "later/db.sqlite";
    const std::string params = HLDBParamsSQLite(file, "", "", "", false);
    const THLUserContext nobody;
    THLRequestContext context(nobody, params, 1);
    test::TScopedDialogs dialogs;
    EXPECT_THROW(context.Connection(), std::exception);
    EXPECT_FALSE(context.HasConnection());
    // Once the database exists the same context connects.
    std::filesystem::create_directories(dir / "later");
    test::TKindConnection::Open(SQLiteParams(file));
    EXPECT_TRUE(context.Connection().Connected());
    EXPECT_TRUE(context.HasConnection());
    HLDBCloseHandlerSessions();
}

} // namespace
} // namespace hl
