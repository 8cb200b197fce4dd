// labels: sqlite
// The upload route on a database of the full schema: plain and multipart bodies stored as documents of a client
// or project with the bytes the client meant, and the refusals (no client or project, short body, bad names, no
// parameter block) that store nothing.
#include "server/HLRESTUpload.h"

#include "core/qdFuncsFiles.h"
#include "data/HLDBRightNames.h"
#include "model/HLObjectMapping.h"
#include "model/documents/HLFuncsDMS.h"

#include "rest/server/tests/HLRESTHandlerTestScope.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace hl {
namespace {

using test::patchlevel::Id;

// Each test below compares against these keys. Id(6) to Id(8) are taken by the token test, and
// Id(98) and Id(99) stand for rows that are never inserted, so a new key needs another number. No
// user is inserted for kOther, which appears just as a creator name inside a block.
const std::string kClient = Id(1), kProject = Id(2), kGoneClient = Id(3), kUploader = Id(4), kOther = Id(5);
const std::string kWithout = Id(9), kAdmin = Id(10);

using test::ErrorEnvelope;
// Compared as a whole string, so the order of the members and the spacing count as well as the
// values.
const std::string kOk =
    "{\"errorcode\":0,\"errortext\":\"\",\"statuscode\":200,\"statustext\":\"UploadReport Ok\",\"return\":\"\"}";

// Opened in binary mode so that line ends and control bytes arrive unchanged. A file that cannot
// be opened gives an empty string, which then shows up as a content mismatch in the test.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every test gets its own SetUp and TearDown. Rows are inserted and read through C(), while
// uploads run on contexts taken from fHandlers. No document is inserted here, which is why the
// refusal tests can expect a count of 0.
class RESTUpload : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal assertion in the call above only leaves that function, so it has to be
        // asked for here; otherwise the inserts would go on without a usable database. TearDown
        // still runs in that case and resets an fHandlers that is still null.
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        test::TDataBuilder(C()).Client().Key(kClient).Name("Alpha").Number(1).Insert();
        // The row exists but is cancelled, so the refusal test can tell a deleted client from a
        // key that was never there; both must give the same 404.
        test::TDataBuilder(C()).Client().Key(kGoneClient).Name("Gone").Number(2).Cancelled().Insert();
        test::TDataBuilder(C()).Project(kClient).Key(kProject).Name("P1").Insert();
        // the token users: one whose group gives him the right to make documents, one without rights and one
        // with the administrator flag in no group
        const auto user = [this](const std::string& nr, const char* name, int admin) {
            test::TDataBuilder(C()).User().Key(nr).LastName(name).Set({{"active", 1}, {"admin", admin}}).Insert();
        };
        user(kUploader, "Hochlader", 0);
        // The one grant in the fixture. kWithout is refused for lack of it, and kAdmin has to get
        // through on the flag alone.
        test::GrantRights(C(), kUploader, {hlrights::NewDocument});
        user(kWithout, "Ohne", 0);
        user(kAdmin, "Admin", 1);
        Commit();
    }
    void TearDown() override {
        // Released before the base class takes the database down. Left to the destructor, the
        // handlers would outlive the database they were set up with.
        fHandlers.reset();
        PatchlevelDatabase::TearDown();
    }

    // Counts the whole table, not the documents of one client, so a document stored under a wrong
    // owner is noticed too.
    int Documents() { return Count("select count(*) from documents", {}); }

    // The content of the one document stored under the file name, written back to a file.
    std::string StoredContent(const std::string& filename) {
        THLDBParams p;
        p.Add("f", Variant(filename));
        const std::string nr = Text("select document_nr from documents where filename = :f", p);
        // A text that no case expects as content, so a missing row cannot pass for a document with
        // an empty body.
        if (nr.empty()) return "<no document>";
        const std::string target = GetTempDir() + "hlupload-test-" + filename;
        // The returned path is used from here on, for reading and for removing, not the requested
        // target.
        const std::string written = SaveDocumentToFile(nr, target, false, nullptr, C());
        const std::string content = ReadAll(written);
        std::filesystem::remove(written);
        return content;
    }

    std::unique_ptr<test::RESTHandlerScope> fHandlers;
};

std::string Block(const std::string& members) {
    return "{\"params\":{" + members + "}}";
}

TEST_P(RESTUpload, StoresTheBytesTheClientMeant) {
    // 23 bytes with CR LF, a lone LF, a control byte and a two-byte UTF-8 character, so any text
    // conversion on the way would change the content or its length.
    const std::string data = "\x89PNG\r\n\x1A\n binary \xC3\xA4 data";
    // The part carries the file name a.png, yet the case expects multi.png: the name in the block
    // wins. The CR LF before the closing boundary belongs to the boundary and must not be stored.
    const std::string multipart = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
                                  "Content-Type: image/png\r\n\r\n" +
                                  data + "\r\n--XyZ--\r\n";
    struct Case {
        const char* Name;
        std::string Params, Header, Body, StoredAs, Content;
    };
    // The announced size in the multipart case is that of the part's data (23), not of the whole
    // body. That case also gives the project key as the 36 characters after its first one, where
    // the others pass the full key. The last two cases announce no size and are still accepted. In
    // the folder case both slash kinds separate: ../../etc/x\..\sig.txt ends as sig.txt.
    const Case cases[] = {
        {"plain body of the announced size",
         Block("\"filename\":\"photo.png\",\"client_nr\":\"" + kClient +
               "\",\"filesize\":" + std::to_string(data.size())),
         "", data, "photo.png", data},
        {"multipart body: the first part's data without the closing boundary",
         Block("\"filename\":\"multi.png\",\"project_nr\":\"" + kProject.substr(1, 36) +
               "\",\"filesize\":" + std::to_string(data.size())),
         "", multipart, "multi.png", data},
        {"folder parts of the name dropped, also parent steps",
         Block("\"filename\":\"../../etc/x\\\\..\\\\sig.txt\",\"client_nr\":\"" + kClient + "\""), "", "signed",
         "sig.txt", "signed"},
        {"the header names the file when the block does not", Block("\"client_nr\":\"" + kClient + "\""),
         "dir/header.txt", "from header", "header.txt", "from header"},
    };
    // The cases share one database and their documents pile up, so each needs its own StoredAs
    // name for the lookup by file name to be unambiguous.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The request holds a pointer to the body, so the case must outlive the call.
        THLRESTUploadRequest request{&c.Body, c.Header, c.Params};
        THLRESTReply reply;
        EXPECT_TRUE(HLRESTProcessUpload(request, reply, *fHandlers->NewContext()));
        EXPECT_EQ(reply.ResponseNo, 200);
        EXPECT_EQ(reply.ContentText, kOk);
        EXPECT_EQ(StoredContent(c.StoredAs), c.Content);
    }
}

TEST_P(RESTUpload, RefusalsStoreNothing) {
    const std::string body = "0123456789";
    struct Case {
        const char* Name;
        std::string Params, Header;
        // A pointer, unlike in the test above, so that a case can pass null for a request without
        // a body.
        const std::string* Body;
        std::string Envelope;
    };
    const std::string client = "\"client_nr\":\"" + kClient + "\"";
    // Each case breaks one thing and keeps the rest valid, so the expected text shows which check
    // refused it. The header is empty throughout, leaving no fallback for a missing name. x/..
    // loses its folder part and leaves just the parent step. The unknown project comes with a
    // valid client, which does not make up for it.
    const Case cases[] = {
        {"no client and no project", Block("\"filename\":\"a.txt\""), "", &body,
         ErrorEnvelope(409, "UploadReport: client_nr or project_nr missing")},
        {"body shorter than announced", Block("\"filename\":\"a.txt\"," + client + ",\"filesize\":25"), "", &body,
         ErrorEnvelope(409, "UploadReport: filesize does not match. transfer corrupt. (Header=25;File=10")},
        {"name that is only a parent step", Block("\"filename\":\"x/..\"," + client), "", &body,
         ErrorEnvelope(409, "UploadReport: filename missing or invalid")},
        {"no name at all", Block(client), "", &body, ErrorEnvelope(409, "UploadReport: filename missing or invalid")},
        {"a client that does not exist", Block("\"filename\":\"a.txt\",\"client_nr\":\"" + Id(99) + "\""), "", &body,
         ErrorEnvelope(404, "UploadReport: client_nr not found")},
        {"a client that was deleted", Block("\"filename\":\"a.txt\",\"client_nr\":\"" + kGoneClient + "\""), "", &body,
         ErrorEnvelope(404, "UploadReport: client_nr not found")},
        {"a project that does not exist",
         Block("\"filename\":\"a.txt\"," + client + ",\"project_nr\":\"" + Id(98) + "\""), "", &body,
         ErrorEnvelope(404, "UploadReport: project_nr not found")},
        {"a NUL in the name", Block("\"filename\":\"nul\\u0000byte.txt\"," + client), "", &body,
         ErrorEnvelope(409, "UploadReport: filename missing or invalid")},
        {"no body", Block("\"filename\":\"a.txt\"," + client), "", nullptr,
         ErrorEnvelope(400, "UploadReport: file content missing")},
        {"block without params", "{\"filename\":\"a.txt\"}", "", &body,
         ErrorEnvelope(400, "UploadReport: params missing or not a JSON object")},
        {"params that are no object", "{\"params\":\"a.txt\"}", "", &body,
         ErrorEnvelope(400, "UploadReport: params missing or not a JSON object")},
        {"block that is no JSON", "filename=a.txt", "", &body,
         ErrorEnvelope(400, "UploadReport: parameter block missing or not a JSON object")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THLRESTUploadRequest request{c.Body, c.Header, c.Params};
        THLRESTReply reply;
        EXPECT_FALSE(HLRESTProcessUpload(request, reply, *fHandlers->NewContext()));
        EXPECT_EQ(reply.ContentText, c.Envelope);
        // Counted after every case, so a refusal that stored something fails under its own trace
        // name.
        EXPECT_EQ(Documents(), 0);
    }
}

// The creator is the acting user of the request, not the one the block names.
TEST_P(RESTUpload, TheCreatorIsTheActingUser) {
    const std::string body = "signed";
    const std::string block =
        Block("\"filename\":\"by.txt\",\"client_nr\":\"" + kClient + "\",\"creator_nr\":\"" + kOther + "\"");
    const THLUserContext uploader = test::LoginUser(*C(), kUploader);
    THLRESTUploadRequest request{&body, "", block};
    THLRESTReply reply;
    EXPECT_TRUE(HLRESTProcessUpload(request, reply, *fHandlers->NewContext(uploader)));
    // Had the block's creator_nr been taken over, this would read kOther.
    EXPECT_EQ(Text("select creator_nr from documents where filename = 'by.txt'"), kUploader);
}

// A token's user stores documents with the right to make them, and only on the clients and projects his lists show
// him: a hidden one is answered as one that is not there, and nothing is stored. An administrator stores on them.
TEST_P(RESTUpload, ATokenStoresOnlyOnTheClientsAndProjectsItSees) {
    const std::string secretClient = Id(6), secretProject = Id(7), unknown = Id(8);
    test::TDataBuilder(C()).Client().Key(secretClient).Name("Geheim").Number(3).Insert();
    test::TDataBuilder(C()).Project(kClient).Key(secretProject).Name("Geheim").Insert();
    // The level is raised by SQL after the insert, and this is what hides the row from the
    // uploader. The secret project belongs to the visible kClient, so its own level must be what
    // hides it.
    Exec("update clients set securitylevel = 3 where client_nr = '" + secretClient + "'", {});
    Exec("update projects set securitylevel = 3 where project_nr = '" + secretProject + "'", {});
    Commit();
    const THLUserContext uploader = test::LoginUser(*C(), kUploader);
    const std::string body = "data";
    // Gives back just the reply text, since refusals and successes are both compared by envelope.
    const auto upload = [&](const THLUserContext& user, const char* member, const std::string& id) {
        const std::string block = Block("\"filename\":\"f.txt\",\"" + std::string(member) + "\":\"" + id + "\"");
        THLRESTUploadRequest request{&body, "", block};
        THLRESTReply reply;
        HLRESTProcessUpload(request, reply, *fHandlers->NewContext(user));
        return reply.ContentText;
    };
    for (const char* member : {"client_nr", "project_nr"}) {
        SCOPED_TRACE(member);
        const std::string secret = std::string(member) == "client_nr" ? secretClient : secretProject;
        const std::string notFound = ErrorEnvelope(404, std::string("UploadReport: ") + member + " not found");
        EXPECT_EQ(upload(uploader, member, unknown), notFound);
        EXPECT_EQ(upload(uploader, member, secret), notFound);
        EXPECT_EQ(Documents(), 0);
    }
    const THLUserContext without = test::LoginUser(*C(), kWithout);
    // kClient exists and is not a hidden row, so this 403 comes from the missing right and not
    // from the lookup.
    EXPECT_EQ(upload(without, "client_nr", kClient), ErrorEnvelope(403, "Not allowed for this user"));
    EXPECT_EQ(Documents(), 0);
    // The counterpart to the 404s above: the same user and block succeed on a visible project, so
    // those refusals were about the rows and not about his rights.
    EXPECT_EQ(upload(uploader, "project_nr", kProject), kOk);
    const THLUserContext admin = test::LoginUser(*C(), kAdmin);
    EXPECT_EQ(upload(admin, "project_nr", secretProject), kOk);
    // One document from the uploader and one from the administrator, both named f.txt, in
    // different projects.
    EXPECT_EQ(Documents(), 2);
}

// A failure to write the file names it as the client did, never by the temporary folder.
TEST_P(RESTUpload, AFailureNamesTheFileWithoutItsFolder) {
    const std::string body = "01234";
    // 300 characters exceed the 255 that common file systems allow for one name, so writing the
    // file fails. The announced size of 5 matches the body, which keeps the size check from
    // refusing first.
    const std::string name(300, 'x');
    const std::string block = Block("\"filename\":\"" + name + "\",\"client_nr\":\"" + kClient + "\",\"filesize\":5");
    THLRESTUploadRequest request{&body, "", block};
    THLRESTReply reply;
    try {
        HLRESTProcessUpload(request, reply, *fHandlers->NewContext());
        ADD_FAILURE() << "a name longer than the file system allows was written";
    } catch (const std::exception& e) {
        const std::string text = "UploadReport: the file \"" + name + "\" could not be written";
        EXPECT_EQ(e.what(), text);
        // The reply must already be filled when the exception leaves the call. Both texts are
        // compared in full, so a folder in front of the name would fail the test.
        EXPECT_EQ(reply.ContentText, ErrorEnvelope(409, text));
    }
    EXPECT_EQ(Documents(), 0);
}

// TEST_P cases run once for each kind listed here, and the kind's name becomes part of the test
// name.
INSTANTIATE_TEST_SUITE_P(Kinds, RESTUpload, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
