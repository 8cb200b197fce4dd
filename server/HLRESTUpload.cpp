/*
 * Takes a file sent by a client and stores it as a document of a client, a project or both.
 * HLRESTProcessUpload first reads the JSON parameter block, then checks names, rights and the
 * target rows, and only after that touches the disk: the content goes into a temporary folder,
 * from which AddDocumentFromFile takes it. Refusals fill the reply and return false, whereas
 * failures during storing fill the reply and also throw. The helpers turn missing or wrongly typed
 * members into empty or default values, on which the later checks rely.
 */
#include "server/HLRESTUpload.h"

#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnectError.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "model/documents/HLFuncsDMS.h"
#include "platform/HLFileContent.h"
#include "rest/server/HLRESTRowVisibility.h"
#include "rest/server/HLRESTUserRights.h"

#include <boost/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <tuple>

namespace hl {

namespace {

// A missing member and one that is not a string both give an empty text, so callers cannot tell
// them apart and treat both as not sent.
std::string TextMember(const boost::json::object& o, const char* name, int encoding) {
    const boost::json::value* v = o.if_contains(name);
    if (!v || !v->is_string()) return std::string();
    return DecodeRESTParameters(std::string_view(v->get_string().data(), v->get_string().size()), encoding);
}

// An empty text is returned as it is, without going through ExpandGUID, because the callers take
// empty to mean that no identifier was given.
std::string IdentifierMember(const boost::json::object& o, const char* name, int encoding) {
    const std::string text = TextMember(o, name, encoding);
    return text.empty() ? text : ExpandGUID(text);
}

// The parser keeps numbers in three kinds, each with its own getter: 5 is an int64,
// 18446744073709551615 a uint64 and 5.0 a double. A number sent as a string, such as "5", counts
// as missing.
double NumberMember(const boost::json::object& o, const char* name, double missing) {
    const boost::json::value* v = o.if_contains(name);
    if (!v) return missing;
    if (v->is_int64()) return static_cast<double>(v->get_int64());
    if (v->is_uint64()) return static_cast<double>(v->get_uint64());
    if (v->is_double()) return v->get_double();
    return missing;
}

// The request's own folder under the temporary folder, removed with everything in it at the end.
class TUploadFolder {
public:
    TUploadFolder() {
        // The name is appended directly, so GetTempDir() has to end with a slash. mkdtemp then
        // overwrites the six X in this buffer, which is why it is a local, writable string.
        std::string pattern = GetTempDir() + "hlupload.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "UploadReport: no temporary folder");
        fPath = pattern;
    }
    ~TUploadFolder() {
        // With an error code remove_all reports failures without throwing them; the destructor
        // also runs while an exception is under way, where a second one would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
    }
    // A copy would remove the same folder when it ends, while the other object still uses it.
    TUploadFolder(const TUploadFolder&) = delete;
    TUploadFolder& operator=(const TUploadFolder&) = delete;
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

} // namespace

// Unwraps a body with a single part. For "--b", a header line, a blank line, "DATA" and "--b--",
// the boundary is "--b", the closing text is a line break plus "--b--", and "DATA" is left.
// Without a blank line the whole body comes back. The result is a view into the body, which has to
// outlive it.
std::string_view HLRESTMultipartData(std::string_view body) {
    const std::size_t blank = body.find("\r\n\r\n");
    if (blank == std::string_view::npos) return body;
    std::string_view data = body.substr(blank + 4);
    const std::string_view boundary = body.substr(0, body.find("\r\n"));
    const std::string closing = "\r\n" + std::string(boundary) + "--";
    std::string_view trimmed = data;
    // The last line break is cut from a copy of the view, so if no closing boundary follows, the
    // data keeps its own ending.
    if (trimmed.ends_with("\r\n")) trimmed.remove_suffix(2);
    if (trimmed.ends_with(closing)) data = trimmed.substr(0, trimmed.size() - closing.size());
    return data;
}

namespace {

// True when the table has a row of the identifier that is not cancelled. The table and column are the route's own.
bool LiveRowExists(THLADConnection& connection, const char* table, const char* column, const std::string& nr) {
    THLDBParams key;
    // The identifier comes from the request and is therefore bound as a parameter, while table and
    // column become part of the SQL text and have to stay constants.
    key.Add("nr", Variant(nr));
    return HLDBOpenSQLFieldValue(&connection,
                                 std::string("select count(*) from {id ") + table + "} where " + column +
                                     " = :nr and storniert is null",
                                 key, std::string(), 0, false) > 0;
}

// The text without the request's temporary folder: a path inside it reads as the name within.
std::string WithoutFolder(std::string text, const std::string& folder) {
    // An empty search text would be found at the same position again and again, and the loop below
    // would never end.
    if (folder.empty()) return text;
    // The form with the slash goes first: "/tmp/f/a.pdf" becomes "a.pdf", whereas removing the
    // bare folder first would leave "/a.pdf".
    for (const std::string& part : {folder + "/", folder}) {
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
            text.erase(at, part.size());
    }
    return text;
}

} // namespace

// Cuts at the last slash of either kind, whatever system the client runs on: "C:\docs\a.pdf" gives
// "a.pdf". "docs/" and "docs/.." both give an empty name, which the caller has to refuse.
std::string HLRESTUploadFileName(const std::string& sent) {
    const std::size_t slash = sent.find_last_of("/\\");
    std::string name = slash == std::string::npos ? sent : sent.substr(slash + 1);
    if (name == "." || name == "..") name.clear();
    return name;
}

// Returns true only when the document is stored and the reply is 200. On false the reply already
// holds the error; when an exception leaves the function from the storing step, the reply is
// filled as well.
bool HLRESTProcessUpload(const THLRESTUploadRequest& request, THLRESTReply& reply, THLRequestContext& context) {
    const int encoding = context.Encoding();
    boost::json::value parsed;
    // A request the route cannot read is refused with what it lacks, and nothing is stored.
    if (!HLParseJSON(request.Params, parsed) || !parsed.is_object()) {
        SetRestError(reply, 400, "UploadReport: parameter block missing or not a JSON object");
        return false;
    }
    const boost::json::value* member = parsed.get_object().if_contains("params");
    if (!member || !member->is_object()) {
        SetRestError(reply, 400, "UploadReport: params missing or not a JSON object");
        return false;
    }
    // Content that is present but empty passes here; it is refused later only if a positive
    // filesize was announced.
    if (!request.Body) {
        SetRestError(reply, 400, "UploadReport: file content missing");
        return false;
    }
    const boost::json::object& params = member->get_object();

    std::string sentName = TextMember(params, "filename", encoding);
    const std::string projectNr = IdentifierMember(params, "project_nr", encoding);
    const std::string clientNr = IdentifierMember(params, "client_nr", encoding);
    // The document's creator is the acting user of the request, whatever the block says.
    const std::string creatorNr = context.User().UserNr;
    const std::string folderNr = IdentifierMember(params, "documentfolder_nr", encoding);
    // The size checks below apply to values above 0 only, so -1 for a missing size switches them
    // off, just as a sent 0 does.
    const double filesize = NumberMember(params, "filesize", -1);
    const double filedate = NumberMember(params, "filedate", 0);
    if (sentName.empty()) sentName = request.HeaderFilename;

    if (clientNr.empty() && projectNr.empty()) {
        SetRestError(reply, 409, "UploadReport: client_nr or project_nr missing");
        return false;
    }
    const std::string name = HLRESTUploadFileName(sentName);
    // A zero character would end the name early in system calls that take C strings, so the file
    // could get another name than the one checked.
    if (name.empty() || name.find('\0') != std::string::npos) {
        SetRestError(reply, 409, "UploadReport: filename missing or invalid");
        return false;
    }
    // A token's user stores documents with the right to make them, and only on the clients and projects his lists
    // show him: a hidden one is answered as one that is not there.
    const THLUserContext& user = context.User();
    // Without a logged-in user, the right to make documents and the visibility of rows are not
    // checked; the target rows must exist all the same.
    const bool restricted = user.LoggedIn();
    if (restricted && !HLRESTActionAllowed("document", THLRESTAction::New, user)) {
        SetRestError(reply, 403, "Not allowed for this user");
        return false;
    }
    // Each identifier that was sent has to pass, so one bad project refuses the upload even with a
    // valid client. At least one is tested, since the case of both empty was answered above.
    for (const auto& [column, table, value, route] : {std::tuple{"client_nr", "clients", &clientNr, "client"},
                                                      std::tuple{"project_nr", "projects", &projectNr, "project"}}) {
        if (value->empty()) continue;
        // With no registered type the visible rows cannot be worked out, and a restricted user
        // then gets the 404.
        const THLRecordType* type = HLRegisteredRecordType(route);
        const bool visible = !restricted || (type && HLRESTRowVisible(HLRESTVisibleRows(route, *type, context), *value,
                                                                      context.Connection()));
        if (visible && LiveRowExists(context.Connection(), table, column, *value)) continue;
        SetRestError(reply, 404, std::string("UploadReport: ") + column + " not found");
        return false;
    }

    // The answers name the file as the client did, never by the folder it is written to.
    std::string folderPath;
    try {
        TUploadFolder folder;
        // Kept outside the try block because the folder object is already destroyed when the
        // handler runs, and the handler needs the path to clean the messages.
        folderPath = folder.Path();
        const std::string file = folder.Path() + "/" + name;
        const std::string& body = *request.Body;
        std::string_view content = body;
        // Only a body longer than announced can carry a multipart wrapping. With filesize 100, a
        // body of 290 bytes starting with "--" is unwrapped, while one of exactly 100 bytes is
        // stored untouched, even if it starts the same way.
        if (filesize > 0 && static_cast<double>(body.size()) > filesize && body.starts_with("--"))
            content = HLRESTMultipartData(body);
        // Only too little content is refused: for filesize 100, 90 bytes give the 409 and 110
        // bytes are stored in full.
        if (filesize > 0 && static_cast<double>(content.size()) < filesize) {
            SetRestError(reply, 409,
                         "UploadReport: filesize does not match. transfer corrupt. (Header=" +
                             std::to_string(static_cast<std::int64_t>(filesize)) +
                             ";File=" + std::to_string(content.size()));
            return false;
        }
        if (!HLWriteFileAtomically(file, content, 0600))
            throw std::runtime_error("UploadReport: the file \"" + name + "\" could not be written");
        // Has to follow the writing, which would set the modification time anew, and precede the
        // import, which reads the file.
        if (filedate > 0) SetFileDateTime(file, filedate);
        // Runs while the folder still exists; leaving the try block deletes the file on success
        // and on failure alike. An empty number is taken as failure.
        const std::string documentNr =
            AddDocumentFromFile(file, "", clientNr, projectNr, "", folderNr, creatorNr, dtDatabaseReadOnly,
                                context.Settings(), "", "", &context.Connection());
        if (documentNr.empty()) {
            SetRestError(reply, 409, "UploadReport error");
            return false;
        }
        SetRestResponse(reply, 200, "UploadReport Ok");
        return true;
    } catch (const std::exception& e) {
        // Fills the reply before throwing again, so the client's answer is ready whatever the
        // caller does with the exception.
        SetRestError(reply, 409, WithoutFolder(HLRESTClientFailureText(e), folderPath));
        // A database that cannot be reached stays that failure: its answer names no server.
        if (dynamic_cast<const EHLDBConnectError*>(&e)) throw;
        // Other failures go on as a plain Exception that keeps only the cleaned text, so callers
        // cannot tell them apart by their original type.
        throw Exception(WithoutFolder(e.what(), folderPath));
    }
}

} // namespace hl
