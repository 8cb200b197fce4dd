#pragma once
// The upload route of the REST server: a client sends a file (photo, signature, attachment) as the request body and
// its description in the parameter block of the path; the file is stored as a document of a client and/or project.
//
// Parameter block: {"params": {"filename", "project_nr", "client_nr", "documentfolder_nr" (texts in the REST
// parameter encoding), "filesize" (bytes as the client knows them, -1 when missing), "filedate" (date-time, 0 when
// missing)}}. The client and the project named must exist and not be cancelled; for a login token of a user who is
// not an administrator they must also be among those his lists show him (a hidden one is answered as one that is
// not there), and he needs the right to make documents. The document's creator is the request's acting user (a
// "creator_nr" of the block is not read).
//
// The body is written into a folder of its own for the request under the temporary folder, under the last part of
// the file name ("/" and "\" separated; ".", "..", empty names and names holding NUL are refused), and removed again
// with its folder whatever happens. No answer names that folder. A multipart body (it begins with "--") that is larger
// than the announced size is reduced to the data of its first part: everything after the first blank line, without the
// closing boundary line.
#include "rest/server/HLRESTResponse.h"

#include <string>
#include <string_view>

namespace hl {

class THLRequestContext;

struct THLRESTUploadRequest {
    // The request body; null when the request has none.
    const std::string* Body = nullptr;
    // The request header "filename" (taken when the block names no file).
    std::string HeaderFilename;
    // The decoded parameter block of the path.
    std::string Params;
};

// Stores the upload and answers 200 "UploadReport Ok", 404 for a client or project that is not there (or hidden),
// 403 without the right to make documents, 400 naming what is missing without a JSON object block, its member
// "params" or a body, or 409 with the reason. False when no document was stored.
// A failure while the file is written or stored answers 409 with its message and is raised again, so that the
// pipeline answers it as its exception. Runs on the request's connection, decoding in its encoding.
bool HLRESTProcessUpload(const THLRESTUploadRequest& request, THLRESTReply& reply, THLRequestContext& context);

// The data of a multipart body's first part: everything after the first blank line, without the closing boundary
// line ("--" + the boundary of the first line + "--"). The body as it is when it has no blank line. A part of the
// body itself.
std::string_view HLRESTMultipartData(std::string_view body);

// The last part of a file name sent by a client ("/" and "\" separated); empty for ".", ".." and an empty part.
std::string HLRESTUploadFileName(const std::string& sent);

} // namespace hl
