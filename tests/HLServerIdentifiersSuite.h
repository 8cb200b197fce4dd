#pragma once
// Identifiers sent to the REST layer in any letter case and short form are stored and looked up in the system's
// own form (braced, with dashes, upper-case hexadecimal digits), so that a record created under one spelling is
// found under the others also on the kinds whose text comparison is case-sensitive. A database of its own per
// test (an SQLite file, or a database of the PostgreSQL test server), the router driven as the server drives it.
#include "model/HLLoginTokens.h"
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTRoute.h"
#include "rest/server/tests/HLRESTHandlerTestScope.h"
#include "tests/HLServerLoadSuite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::identifiers {

using load::NewSQLiteDatabase;
using load::TOwnPostgresDatabase;

inline const std::string kClient = "{4F2A9C1E-7B3D-4E5F-8A6B-0C1D2E3F4A5B}";
inline const std::string kProject = "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}";

class RESTIdentifiers : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        if (GetParam() == hldbSQLite) {
            fParams = NewSQLiteDatabase(fDir / "test.sqlite");
        } else {
            fPostgres = std::make_unique<TOwnPostgresDatabase>();
            if (fPostgres->Params.empty()) GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
            fParams = fPostgres->Params;
        }
        if (HasFatalFailure()) return;
        RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<RESTHandlerScope>(fParams, 0);
    }
    void TearDown() override { fHandlers.reset(); }

    THLRESTReply Route(THLRESTMethod method, const std::string& path, const THLHTTPParams& fields = {}) {
        THLRESTRequest request;
        request.Method = method;
        request.ClientAddress = "192.0.2.1";
        request.Authenticated = true;
        request.Fields = fields;
        HLRESTDecodePath(path, request, fHandlers->Encoding());
        THLRESTReply reply;
        const std::unique_ptr<THLRequestContext> context = fHandlers->NewContext();
        HLRESTRoute(request, reply, fTokens, *context);
        return reply;
    }
    std::string Stored(const std::string& sql) {
        const std::unique_ptr<THLADConnection> c = TKindConnection::Open(fParams);
        return HLDBOpenSQLFieldValue(c.get(), sql, std::string(), true);
    }

    TempDir fDir{"hl_identifiers_"};
    std::unique_ptr<TOwnPostgresDatabase> fPostgres;
    std::string fParams;
    std::unique_ptr<RESTHandlerScope> fHandlers;
    THLLoginTokenTable fTokens;
};

TEST_P(RESTIdentifiers, ARecordCreatedUnderOneSpellingIsFoundUnderEveryOther) {
    const THLRESTReply created =
        Route(THLRESTMethod::Put, "client/4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b", {{"clientname", "Muster GmbH"}});
    ASSERT_EQ(created.ResponseNo, 201) << created.ContentText;
    EXPECT_NE(created.ContentText.find("\"return\":\"" + kClient + "\""), std::string::npos) << created.ContentText;
    EXPECT_EQ(Stored("select client_nr from clients where clientname = 'Muster GmbH'"), kClient);

    for (const std::string& spelling :
         {kClient, std::string("{4f2a9c1e-7b3d-4e5f-8a6b-0c1d2e3f4a5b}"),
          std::string("4f2a9c1e-7b3d-4e5f-8a6b-0c1d2e3f4a5b"), std::string("4F2A9C1E7B3D4E5F8A6B0C1D2E3F4A5B")}) {
        const THLRESTReply read = Route(THLRESTMethod::Get, "client/" + spelling);
        EXPECT_EQ(read.ResponseNo, 200) << spelling << ": " << read.ContentText;
        EXPECT_NE(read.ContentText.find(kClient), std::string::npos) << read.ContentText;
    }
    const THLRESTReply changed =
        Route(THLRESTMethod::Post, "client/{4f2a9c1e-7b3d-4e5f-8a6b-0c1d2e3f4a5b}", {{"info", "changed"}});
    EXPECT_EQ(changed.ResponseNo, 200) << changed.ContentText;
    EXPECT_EQ(Stored("select count(*) from clients where client_nr = '" + kClient + "'"), "1");
}

TEST_P(RESTIdentifiers, IdentifierFieldsAreStoredInTheSystemsForm) {
    ASSERT_EQ(Route(THLRESTMethod::Put, "client/" + kClient, {{"clientname", "Muster GmbH"}}).ResponseNo, 201);
    const THLRESTReply project = Route(THLRESTMethod::Put, "project/*",
                                       {{"project_nr", "0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d"},
                                        {"client_nr", "{4f2a9c1e-7b3d-4e5f-8a6b-0c1d2e3f4a5b}"},
                                        {"projectname", "Website"}});
    ASSERT_EQ(project.ResponseNo, 201) << project.ContentText;
    EXPECT_EQ(Stored("select client_nr from projects where projectname = 'Website'"), kClient);
    EXPECT_EQ(Stored("select project_nr from projects where projectname = 'Website'"), kProject);
    EXPECT_EQ(Route(THLRESTMethod::Get, "project/" + kProject).ResponseNo, 200);
    // A list filter on an identifier column finds the row under another spelling too.
    const THLRESTReply list =
        Route(THLRESTMethod::Get, R"(project/*/{"sqlfilter":"client_nr = '4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b'"})");
    EXPECT_EQ(list.ResponseNo, 200) << list.ContentText;
    EXPECT_NE(list.ContentText.find(kProject), std::string::npos) << list.ContentText;
}

} // namespace hl::test::identifiers
