/*
 * Runs the task export and the ticket post against real files and a real HTTP exchange on
 * loopback. The TaskExport tests are parameterised by database kind, and the .cpp files that
 * include this header choose the kind; the PostData tests need no database. TOneShotServer takes
 * the posted request on a thread of its own, so the call under test can block on the reply while a
 * test later compares status, dialogs and request text. The developer switch and the debug sink
 * are process-wide state that the tests set and put back.
 */
#pragma once
// The task export to calendar files and the ticket post (to a one-shot HTTP server on loopback), on a database at
// the program's level; the form encoding and the Base64 wrappers.
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsLog.h"
#include "model/HLFuncsPostData.h"
#include "model/HLFuncsTaskExport.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace hl::test::timemeasure {

// Answers one HTTP request on a loopback port with the given status and body and keeps the request.
class TOneShotServer {
public:
    // The socket is bound and listening before the thread starts, so a client that connects before
    // accept is reached waits in the backlog instead of being refused.
    explicit TOneShotServer(std::string reply, std::string status = "200 OK")
        : fReply(std::move(reply)), fStatus(std::move(status)) {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the value initialisation, which makes the system pick a free one;
        // getsockname then tells which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fSocket, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    // On Linux the shutdown wakes an accept that still waits because no client ever came; Serve
    // then returns on the negative descriptor and join can finish.
    ~TOneShotServer() {
        ::shutdown(fSocket, SHUT_RDWR);
        ::close(fSocket);
        fThread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port) + "/tickets/rn_addticket.php"; }
    int Port = 0;
    std::string Request;

private:
    // The request arrives in pieces of up to 4096 bytes, so it is collected until its full length
    // is there. The answer goes out after that, which means Request is complete once the client
    // has its reply.
    void Serve() {
        const int client = ::accept(fSocket, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        // npos stands for a length not known yet, until the blank line after the headers has come
        // in.
        std::size_t expected = std::string::npos;
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            Request.append(buffer, static_cast<std::size_t>(n));
            const std::size_t end = Request.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                // 16 is the length of "Content-Length: ". With the blank line found at 120 and a
                // length of 35, the request is complete at 120 + 4 + 35 = 159 bytes. Without the
                // header the body counts as empty.
                const std::size_t at = Request.find("Content-Length: ");
                expected = end + 4 + (at == std::string::npos ? 0 : std::stoul(Request.substr(at + 16)));
            }
            if (expected != std::string::npos && Request.size() >= expected) break;
        }
        const std::string answer = "HTTP/1.1 " + fStatus + "\r\nContent-Length: " + std::to_string(fReply.size()) +
                                   "\r\nConnection: close\r\n\r\n" + fReply;
        ::send(client, answer.data(), answer.size(), 0);
        ::close(client);
    }
    std::string fReply;
    std::string fStatus;
    int fSocket = -1;
    std::thread fThread;
};

// Adds to the project fixture a category and a task comment that both export ways have to carry
// over.
class TaskExport : public ProjectOps {
protected:
    void SetUp() override {
        ProjectOps::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        HLDeveloperSwitch = true;
        TDataBuilder(C()).Row("todocategory", "todocategory_nr").Key(Id(660)).Set("categoryname", "Support").Insert();
        // There is no where clause, so kTask and kTask2 both get the values. The comment ends in a
        // line break to show that the ticket text is trimmed: the post carries "Bitte+pr%C3%BCfen"
        // and then directly "&taskstate".
        Exec("update todo set todocategory_nr = :k, comment = 'Bitte prüfen\r\n', priority = 1",
             P({{"k", Variant(Id(660))}}));
    }
    void TearDown() override {
        HLDeveloperSwitch = false;
        ProjectOps::TearDown();
    }
    // Needs a request that contains the blank line after the headers; the 4 skips that "\r\n\r\n".
    static std::string Body(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }
};

// The reply has to be exactly OK apart from a leading line break; "OK, danke" and an empty reply
// count as failures and bring up the dialog.
TEST_P(TaskExport, ATicketCountsAsSentOnlyWhenTheScriptSaysOK) {
    const struct {
        const char* Reply;
        bool Sent;
    } cases[] = {{"OK", true}, {"\nOK", true}, {"OK, danke", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply);
        TOneShotServer server(c.Reply);
        // Captions collect over the cases, so a dialog of the previous case would otherwise count
        // for this one.
        fDialogs->Captions.clear();
        EXPECT_EQ(SendTaskToTicketsystem(Ops(), kTask, false, server.Url()), c.Sent);
        EXPECT_EQ(fDialogs->Showed("Ticketsystem"), !c.Sent);
        const std::string body = Body(server.Request);
        // rfind with position 0 matches only at the start, so this is a starts-with check. %7B and
        // %7D are the encoded braces of the task number.
        EXPECT_EQ(body.rfind("todo_nr=%7B00000000-0000-0000-0000-000000000030%7D&todonumber=", 0), 0u) << body;
        EXPECT_NE(body.find("&subject=Pr%C3%BCfen+%26+%C3%A4ndern&text=Bitte+pr%C3%BCfen&taskstate=0&priority=1"),
                  std::string::npos)
            << body;
        EXPECT_NE(server.Request.find("POST /tickets/rn_addticket.php"), std::string::npos);
    }
    HLDeveloperSwitch = false;
    EXPECT_FALSE(SendTaskToTicketsystem(Ops(), kTask, false, "http://127.0.0.1:9/x"));
    HLDeveloperSwitch = true;
    // Cleared so that the dialog found below can only come from the empty address.
    fDialogs->Captions.clear();
    EXPECT_FALSE(SendTaskToTicketsystem(Ops(), kTask, false, ""));
    EXPECT_TRUE(fDialogs->Showed("Ticketsystem"));
}

TEST_P(TaskExport, ExportingATaskTwiceUpdatesTheSameCalendarTask) {
    const std::string folder = *fDir / "kalender";
    fDialogs->Answer = HLDialogIdYes;
    // Task numbers are passed as one list separated by semicolons, and the result is the number of
    // exported tasks.
    EXPECT_EQ(ExportTasksToCalendar(Ops(), kTask + ";" + kTask2, true, folder), 2);
    EXPECT_EQ(ExportTasksToCalendar(Ops(), kTask, false, folder), 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    // Three exports in two calls leave two files, because the second export of kTask went into the
    // file it already had.
    EXPECT_EQ(files, 2);
    std::ifstream in(HLTaskCalendarFile(folder, kTask));
    std::stringstream text;
    text << in.rdbuf();
    const std::string ics = text.str();
    for (const char* part : {"BEGIN:VTODO", "UID:{00000000-0000-0000-0000-000000000030}", "STATUS:NEEDS-ACTION",
                             "PRIORITY:1", "DESCRIPTION:Bitte prüfen", "CATEGORIES:Support,Horalog,Projekt "})
        EXPECT_NE(ics.find(part), std::string::npos) << part << "\n" << ics;
    // An empty list exports nothing and tells the user to select tasks first.
    EXPECT_EQ(ExportTasksToCalendar(Ops(), "", false, folder), 0);
    ASSERT_FALSE(fDialogs->Texts.empty());
    EXPECT_EQ(fDialogs->Texts.back(), "Bitte wählen Sie erst eine oder mehrere Aufgabe(n) aus.");
}

// State 20 has no calendar status of its own: given the earlier calendar text, the export keeps
// that text's IN-PROCESS, and without it the STATUS line is left out.
TEST_P(TaskExport, ARunningTaskKeepsItsCalendarStatusAndATaskWithoutProjectGetsAnEmptyName) {
    Exec("update todo set taskstate = 1 where todo_nr = :t", P({{"t", Variant(kTask)}}));
    const std::string first = HLTaskToVTodo(*C(), kTask);
    EXPECT_NE(first.find("STATUS:IN-PROCESS"), std::string::npos);
    Exec("update todo set taskstate = 20, project_nr = :e where todo_nr = :t",
         P({{"t", Variant(kTask)}, {"e", Variant(std::string(HLEmptyGuid))}}));
    const std::string again = HLTaskToVTodo(*C(), kTask, first);
    EXPECT_NE(again.find("STATUS:IN-PROCESS"), std::string::npos) << again;
    EXPECT_EQ(HLTaskToVTodo(*C(), kTask).find("STATUS:"), std::string::npos) << "nothing to keep";
    // With the empty project number the category ends right after "Projekt " and its blank.
    EXPECT_NE(again.find("Horalog,Projekt \r\n"), std::string::npos) << again;
}

// Blanks around a value go and inner ones become plus signs, quotes are dropped, and a value ends
// at a second equals sign, so "b=x=y" posts b=x. A line without a name is left out, one without a
// value is kept.
TEST(PostData, FormValuesAreTrimmedAndEncoded) {
    const struct {
        std::vector<std::string> Lines;
        const char* Body;
    } cases[] = {
        {{"name=  Wert mit Blanks  "}, "name=Wert+mit+Blanks"},
        {{"a=\"zitiert\"", "b=x=y"}, "a=zitiert&b=x"},
        {{"text=Müller & Söhne 100%"}, "text=M%C3%BCller+%26+S%C3%B6hne+100%25"},
        {{"keep=@!$'()*-._"}, "keep=@!$'()*-._"},
        {{"=ohne Namen", "leer="}, "leer="},
    };
    for (const auto& c : cases) EXPECT_EQ(HLPostDataBody(c.Lines), c.Body);
    // Starts non-empty to show that a failed call clears the reply and does not just leave it
    // alone.
    std::string reply = "alt";
    HLSendPostData("http://127.0.0.1:9/nichts", {"a=b"}, true, reply);
    EXPECT_TRUE(reply.empty()) << "no server: an empty reply";
}

TEST(PostData, AnErrorStatusGivesAnEmptyReplyAndTheQueryInTheDebugText) {
    std::vector<std::string> sent;
    SetDebugOutputSink([&sent](const std::string& line) { sent.push_back(line); });
    std::string reply = "alt";
    std::string url;
    {
        TOneShotServer server("<html>Fehlerseite</html>", "500 Internal Server Error");
        url = server.Url();
        HLSendPostData(url, {"name=Max Muster", "nr=7"}, true, reply);
    }
    // The sink refers to the local vector, so it is taken out before an assertion can leave the
    // test.
    SetDebugOutputSink({});
    EXPECT_EQ(reply, "");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(": Fehler bei der Http-Übertragung: HTTP 500\r\n" + url + "?name=Max+Muster&nr=7"),
              std::string::npos)
        << sent[0];
}

// 100 bytes give 34 groups of 4, that is 136 characters: a line of 76, a break and a line of 60.
// Decoding accepts the break again, and text that is not Base64 decodes to an empty string.
TEST(PostData, Base64BreaksLinesAfter76Characters) {
    const std::string text(100, 'x');
    const std::string encoded = HLEncodeBase64(text);
    EXPECT_EQ(encoded.find("\r\n"), 76u);
    EXPECT_EQ(HLDecodeBase64(encoded), text);
    EXPECT_EQ(HLEncodeBase64("Grüße"), "R3LDvMOfZQ==");
    EXPECT_EQ(HLDecodeBase64("kein base64!"), "");
}

} // namespace hl::test::timemeasure
