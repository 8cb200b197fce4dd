#pragma once
// The client proxies with operations beyond the generic ones: tasks get one-field setters, documents carry their
// file content and can be opened and linked, projects send the start, stop, pause and recalculation commands, login
// sends the token requests, and the system proxy turns the server's system record into a display text.
//
// Files from a server: a document is opened only on the user's request, under the last part of its file name in
// the temporary folder (names that are empty, "." or ".." are refused), and no file written from a reply carries
// an execute bit.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "model/HLLoginTokens.h"
#include "model/HLObjectSystem.h"
#include "model/HLObjectsDocuments.h"
#include "model/HLObjectsProjects.h"
#include "rest/client/HLRESTClientSide.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

class THLUserContext;

// --- tasks ----------------------------------------------------------------------------------------------------------
// Each setter reads the task, answers the read's envelope when it failed or when the value is unchanged (nothing is
// sent), else sets the field and `lastchange` (UTC now) and answers the envelope of the update.
class THLRESTClientSideTask : public THLRESTClientSide<THLObjectTask, THLRESTClientSideTask> {
public:
    using THLRESTClientSide::THLRESTClientSide;
    // By the state alone: with a new state a non-empty comment and a datedone other than 0 are written too.
    static THLAPIRESTResponse SetTaskstate(const std::string& auuid, std::uint8_t taskstate, const std::string& comment,
                                           TDateTime datedone);
    static THLAPIRESTResponse SetPriority(const std::string& auuid, THLPriority priority);
    static THLAPIRESTResponse SetProgress(const std::string& auuid, int progress);
    static THLAPIRESTResponse SetCategory(const std::string& auuid, const std::string& category_nr);
    static THLAPIRESTResponse SetUser(const std::string& auuid, const std::string& user_nr);
};

// --- documents ------------------------------------------------------------------------------------------------------
// `filecontent` holds the file deflated as one zlib stream at level 1, as EncodeBytes64 text.
class THLRESTClientSideDocument : public THLRESTClientSide<THLObjectDocument, THLRESTClientSideDocument> {
public:
    using THLRESTClientSide::THLRESTClientSide;
    // Writes the content to the temporary folder under the last part of `filename` and opens it with its
    // associated program (platform/HLShellOpen.h); false for a refused name or when the shell did not open it.
    bool OpenFile();
    // A link of the document to the project and client, created on the server by the acting user; true when that
    // succeeded.
    bool AddLink(const THLUserContext& acting, const std::string& client_nr, const std::string& project_nr);
    // Restores the file from `filecontent` (an existing file is replaced) with `filedate` as its last-write time;
    // the file gets no execute bit. Failures of the file system and of zlib raise.
    bool WriteFileContentToFile(const std::string& fname);
    // Fills `filecontent`, `filename` (the name without folder), `filedate` and `filesize` from the file.
    bool ReadFileContentFromFile(const std::string& fname);
};

// The last part of a file name ("/" and "\" separate parts); empty when that part is empty, "." or "..".
std::string HLRESTClientFileName(std::string_view name);

// --- projects -------------------------------------------------------------------------------------------------------
// Commands of the command route; errorcode 0 when the server's reply is JSON, else 5 (an error status included).
class THLRESTClientSideProject : public THLRESTClientSide<THLObjectProject, THLRESTClientSideProject> {
public:
    using THLRESTClientSide::THLRESTClientSide;
    static THLAPIRESTResponse RecalcTotals(const std::string& project_nr);
    static THLAPIRESTResponse StartProject(const std::string& project_nr, const std::string& user_nr,
                                           const std::string& comment);
    static THLAPIRESTResponse StopCurrentProject(const std::string& user_nr, const std::string& comment);
    static THLAPIRESTResponse PauseCurrentProject(const std::string& user_nr, const std::string& comment);
};

// --- login ----------------------------------------------------------------------------------------------------------
class THLRESTClientSideLogin : public THLRESTClientSide<THLObjectLogin, THLRESTClientSideLogin> {
public:
    using THLRESTClientSide::THLRESTClientSide;
    // Asks for a token; on success the proxy's login record holds the token the server issued.
    THLAPIRESTResponse GetToken(const std::string& username, const std::string& password, const std::string& chk);
    static THLAPIRESTResponse CheckToken(const std::string& logintoken_nr);
    static THLAPIRESTResponse RemoveToken(const std::string& logintoken_nr);
};

// --- system ---------------------------------------------------------------------------------------------------------
class THLRESTClientSideSystem : public THLRESTClientSide<THLObjectSystem, THLRESTClientSideSystem> {
public:
    using THLRESTClientSide::THLRESTClientSide;
    // The display text of the system record held (after a get): the database name (when set), the program version,
    // the patch level, the REST API level, the time zone and the database kind, one per line joined by CR LF.
    std::string BuildReturnMessage() const;
};

} // namespace hl
