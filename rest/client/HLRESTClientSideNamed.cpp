#include "rest/client/HLRESTClientSideNamed.h"

#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsScramble.h"
#include "core/qdFuncsZlib.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLShellOpen.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace hl {

namespace {

// Runs the work under the wait cursor of the calling thread's window, which is restored however the work ends.
template <class TWork> bool UnderWaitCursor(TWork work) {
    const auto interaction = HLDBInteraction();
    interaction->SetWaitCursor(true);
    try {
        const bool result = work();
        interaction->SetWaitCursor(false);
        return result;
    } catch (...) {
        interaction->SetWaitCursor(false);
        throw;
    }
}

// Reads the task, lets change() set the new value (false: unchanged) and sends the task when it changed.
template <class TChange> THLAPIRESTResponse ChangeTask(const std::string& auuid, TChange change) {
    THLRESTClientSideTask proxy(auuid);
    THLAPIRESTResponse response = proxy.get(auuid);
    if (response.errorcode != 0) return response;
    THLTaskData& task = proxy.hlobject->fields;
    if (!change(task)) return response;
    task.lastchange = NowUTC();
    return proxy.update(proxy.hlobject->UUID());
}

// A member "name":"<encoded value>" of a request object.
std::string Member(const char* name, const std::string& value) {
    return std::string(",\"") + name + "\":" + HLJSONQuote(EncodeRESTParameters(value, HLRESTEncoding()));
}

// {"<wrapper>":{"commandtype":<type><members>}}
std::string RequestText(const char* wrapper, int commandType, const std::string& members) {
    return std::string("{\"") + wrapper + "\":{\"commandtype\":" + std::to_string(commandType) + members + "}}";
}

THLAPIRESTResponse Command(int commandType, const std::string& members) {
    THLAPIRESTResponse response;
    std::optional<boost::json::value> json;
    RestCommand(json, RequestText("command", commandType, members), response);
    return response;
}

THLAPIRESTResponse Login(int commandType, const std::string& members, std::optional<boost::json::value>& json) {
    THLAPIRESTResponse response;
    RestLogin(json, RequestText("login", commandType, members), response);
    return response;
}

void RemoveExecuteBits(const std::string& fname) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(fname, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::remove, ec);
}

} // namespace

// --- tasks ----------------------------------------------------------------------------------------------------------

THLAPIRESTResponse THLRESTClientSideTask::SetTaskstate(const std::string& auuid, std::uint8_t taskstate,
                                                       const std::string& comment, TDateTime datedone) {
    return ChangeTask(auuid, [&](THLTaskData& task) {
        if (task.taskstate == taskstate) return false;
        task.taskstate = taskstate;
        if (!comment.empty()) task.taskstatecomment = comment;
        if (datedone != 0) task.datedone = datedone;
        return true;
    });
}

THLAPIRESTResponse THLRESTClientSideTask::SetPriority(const std::string& auuid, THLPriority priority) {
    return ChangeTask(auuid, [&](THLTaskData& task) {
        if (task.priority == static_cast<std::int32_t>(priority)) return false;
        task.priority = static_cast<std::int32_t>(priority);
        return true;
    });
}

THLAPIRESTResponse THLRESTClientSideTask::SetProgress(const std::string& auuid, int progress) {
    return ChangeTask(auuid, [&](THLTaskData& task) {
        if (task.progress == progress) return false;
        task.progress = progress;
        return true;
    });
}

THLAPIRESTResponse THLRESTClientSideTask::SetCategory(const std::string& auuid, const std::string& category_nr) {
    return ChangeTask(auuid, [&](THLTaskData& task) {
        if (task.todocategory_nr == category_nr) return false;
        task.todocategory_nr = category_nr;
        return true;
    });
}

THLAPIRESTResponse THLRESTClientSideTask::SetUser(const std::string& auuid, const std::string& user_nr) {
    return ChangeTask(auuid, [&](THLTaskData& task) {
        if (task.user_nr == user_nr) return false;
        task.user_nr = user_nr;
        return true;
    });
}

// --- documents ------------------------------------------------------------------------------------------------------

std::string HLRESTClientFileName(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (last.empty() || last == "." || last == "..") return std::string();
    return std::string(last);
}

bool THLRESTClientSideDocument::OpenFile() {
    const std::string name = HLRESTClientFileName(hlobject->fields.filename);
    if (name.empty()) return false;
    // the copy to open goes into a folder of its own that only the user can read
    const std::string target = CreatePrivateTempFile(name);
    if (target.empty()) return false;
    WriteFileContentToFile(target);
    return HLShell().Open(target);
}

bool THLRESTClientSideDocument::AddLink(const THLUserContext& acting, const std::string& client_nr,
                                        const std::string& project_nr) {
    THLRESTClientSide<THLObjectDocumentProject> link;
    THLDocumentProjectData& data = link.hlobject->fields;
    data.document_nr = hlobject->fields.document_nr;
    data.project_nr = project_nr;
    data.client_nr = client_nr;
    data.creator_nr = acting.UserNr;
    return link.add().errorcode == 0;
}

bool THLRESTClientSideDocument::WriteFileContentToFile(const std::string& fname) {
    return UnderWaitCursor([&] {
        std::error_code ec;
        std::filesystem::remove(fname, ec);
        const std::vector<std::uint8_t> bytes = DecodeBytes64(hlobject->fields.filecontent);
        std::stringstream packed(std::string(bytes.begin(), bytes.end()),
                                 std::ios::in | std::ios::out | std::ios::binary);
        DecompressStreamToFile(packed, fname);
        RemoveExecuteBits(fname);
        SetFileDateTime(fname, hlobject->fields.filedate);
        return true;
    });
}

bool THLRESTClientSideDocument::ReadFileContentFromFile(const std::string& fname) {
    return UnderWaitCursor([&] {
        std::stringstream packed(std::ios::in | std::ios::out | std::ios::binary);
        CompressFileToStream(fname, packed, zcFastest);
        const std::string text = packed.str();
        THLDocumentData& data = hlobject->fields;
        data.filecontent = EncodeBytes64(std::vector<std::uint8_t>(text.begin(), text.end()));
        data.filename = HLRESTClientFileName(fname);
        data.filedate = FileDateTime(fname);
        std::error_code ec;
        const auto size = std::filesystem::file_size(fname, ec);
        data.filesize = ec ? 0 : static_cast<std::int32_t>(size);
        return true;
    });
}

// --- projects -------------------------------------------------------------------------------------------------------

THLAPIRESTResponse THLRESTClientSideProject::RecalcTotals(const std::string& project_nr) {
    return Command(4, Member("project_nr", project_nr));
}

THLAPIRESTResponse THLRESTClientSideProject::StartProject(const std::string& project_nr, const std::string& user_nr,
                                                          const std::string& comment) {
    return Command(1, Member("project_nr", project_nr) + Member("user_nr", user_nr) + Member("comment", comment));
}

THLAPIRESTResponse THLRESTClientSideProject::StopCurrentProject(const std::string& user_nr,
                                                                const std::string& comment) {
    return Command(2, Member("user_nr", user_nr) + Member("comment", comment));
}

THLAPIRESTResponse THLRESTClientSideProject::PauseCurrentProject(const std::string& user_nr,
                                                                 const std::string& comment) {
    return Command(3, Member("user_nr", user_nr) + Member("comment", comment));
}

// --- login ----------------------------------------------------------------------------------------------------------

THLAPIRESTResponse THLRESTClientSideLogin::GetToken(const std::string& username, const std::string& password,
                                                    const std::string& chk) {
    std::optional<boost::json::value> json;
    THLAPIRESTResponse response =
        Login(40, Member("username", username) + Member("password", password) + Member("chk", chk), json);
    if (response.errorcode == 0 && json) hlobject->FromJSONString(boost::json::serialize(*json));
    return response;
}

THLAPIRESTResponse THLRESTClientSideLogin::CheckToken(const std::string& logintoken_nr) {
    std::optional<boost::json::value> json;
    return Login(41, Member("logintoken_nr", logintoken_nr), json);
}

THLAPIRESTResponse THLRESTClientSideLogin::RemoveToken(const std::string& logintoken_nr) {
    std::optional<boost::json::value> json;
    return Login(42, Member("logintoken_nr", logintoken_nr), json);
}

// --- system ---------------------------------------------------------------------------------------------------------

std::string THLRESTClientSideSystem::BuildReturnMessage() const {
    const THLSystemData& system = hlobject->fields;
    std::string text;
    const auto line = [&](const std::string& value) {
        if (!text.empty()) text += "\r\n";
        text += value;
    };
    if (!system.databasename.empty()) line("Datenbank: " + system.databasename);
    line("Zodazuraviversion: " + system.version);
    line("Patchlevel: " + std::to_string(system.patchleveldb));
    line("RESTAPI-Level: " + std::to_string(system.RESTAPILevel));
    line("Zeitzone: " + system.timezonename);
    const bool knownKind = system.databasetype >= 0 && system.databasetype < static_cast<std::int32_t>(hldbUnknown);
    line("Datenbank: " +
         (knownKind ? HLDBGetDatabaseTypeName(static_cast<THLDBKind>(system.databasetype)) : std::string("unknown")));
    return text;
}

} // namespace hl
