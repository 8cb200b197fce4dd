/*
 * Fetches an application's update page over HTTPS, reads its key lines into a THLUpdateInfo and
 * compares them with the installed program and database. CheckUpdate drives it: Clear resets the
 * state, the installed values are read, the page is loaded into a string and parsed line by line,
 * then the version comparison and CheckRequirements fill the results. The application and mode
 * should be set before the check, because they choose the page. Results stay in the updater's
 * public fields, from which the hint functions at the end derive text and visibility.
 */
#include "exchange/HLUpdate.h"

#include "core/HLCurl.h"
#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"
#include "data/schema/HLDBPatchlevel.h"
#include "exchange/HLMailSmtp.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl {

namespace {

struct TProduct {
    THLCheckUpdateApplication Application;
    const char* Page; // without ".php"
    const char* File; // empty: unchanged
};

// Both lookups take the first row that matches. An application without a row would get an empty
// page name, and CheckUpdate would then ask for the bare host folder.
constexpr TProduct kProducts[] = {
    {cuaHoralog, "check_update_horalog_network", "horalog"},
    {cuaHLZodaZuravi, "check_update_zodazuravi", "horasync"},
    {cuaHLZodaZuraviService, "check_update_zodazuravi", "horasyncctl"},
    {cuaHLAdmin, "check_update_hladmin", "hladmin"},
    {cuaHLAPI, "check_update_hlapi", "hlapi.dll"},
    {cuaHLWEB, "check_update_hlweb", ""},
    {cuaHoralogBasic, "check_update_horalog_basic", ""},
    {cuaHLCardreader, "check_update_hlcardreader", "hlcardreaderdt"},
    {cuaHLCardreaderService, "check_update_hlcardreader", "hlcardreaderserviceconfig"},
};

std::string Lower(std::string text) {
    // Works byte by byte and keeps the length, which HLParseUpdatePageLine relies on for its
    // offsets. The unsigned char matters, as std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    // The size is tested before appending, so the text can pass 1 MiB by one block. Returning 0
    // for a non-empty block makes libcurl abort, and CheckUpdate then reports ueUpdateURLNotFound.
    if (text->size() > 1024 * 1024) return 0; // an update page is small: stop a runaway download
    text->append(data, size * count);
    return size * count;
}

// Accepts digits only, no sign or blank; -1 marks a bad or too short field and can't be mistaken
// for a parsed number.
int Number(const std::string& text, std::size_t pos, std::size_t len) {
    if (pos + len > text.size()) return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "dd.mm.yyyy", optionally followed by " hh:nn" or " hh:nn:ss"; 0 for a shorter or unreadable text.
TDateTime DayFirstDate(const std::string& text) {
    // Ten characters cover every index the date needs. "27.12.2026 11:05" gives day 27 from
    // position 0, month 12 from 3 and year 2026 from 6, then hour 11 from 11 and minute 5 from 14.
    if (text.size() < 10 || text[2] != '.' || text[5] != '.') return 0;
    TDateTime result = 0;
    if (!TryEncodeDate(Number(text, 6, 4), Number(text, 3, 2), Number(text, 0, 2), result)) return 0;
    if (text.size() >= 16 && text[13] == ':') {
        // Unreadable seconds come back as -1 and count as 0. If the time can't be encoded, the
        // date alone is returned.
        const int second = text.size() >= 19 && text[16] == ':' ? Number(text, 17, 2) : 0;
        TDateTime time = 0;
        if (TryEncodeTime(Number(text, 11, 2), Number(text, 14, 2), std::max(second, 0), 0, time)) result += time;
    }
    return result;
}

int ToInt(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "82" gives 82, while "82a" and an empty text give 0.
    return end && *end == '\0' && !text.empty() ? static_cast<int>(value) : 0;
}

// Whether a file of the folder can be written: a test file is made and removed again.
bool FolderWritable(const std::string& folder) {
    const std::string file = AddTrailingBackslash(folder) + "checkwriteaccess.txt";
    // Opening truncates a file of this name that is already there, and it is removed below, so the
    // name must stay reserved for this test.
    std::ofstream out(file);
    if (!out) return false;
    out.close();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

std::string Folder(const std::string& path) {
    // An empty path stays empty; adding the slash would turn it into the root folder.
    return path.empty() || path.back() == '/' ? path : path + "/";
}

} // namespace

std::string HLUpdateHostURL() {
    std::string url = HLReadIniValue("Update", "UpdateURL", Variant(std::string())).AsString();
    if (url.empty()) url = "https://update.horalog.example/";
    return Folder(url);
}

std::string HLUpdateDownloadPageURL() {
    const std::string url = HLReadIniValue("Update", "DownloadURL", Variant(std::string())).AsString();
    if (!url.empty()) return url;
    const std::string host = HLUpdateHostURL();
    const std::size_t start = host.find("://");
    // Starts behind "://" so that the scheme's own slashes are skipped. The cut drops any folder
    // of the host setting, leaving scheme and host before "/download".
    const std::size_t slash = host.find('/', start == std::string::npos ? 0 : start + 3);
    return host.substr(0, slash) + "/download";
}

std::string HLUpdateCheckPage(THLCheckUpdateApplication application, bool beta) {
    for (const TProduct& p : kProducts)
        if (p.Application == application) return std::string(p.Page) + (beta ? "_beta" : "") + ".php";
    return "";
}

std::string HLUpdateProgramFile(THLCheckUpdateApplication application) {
    for (const TProduct& p : kProducts)
        if (p.Application == application) return p.File;
    return "";
}

bool HLParseUpdatePageLine(const std::string& line, THLUpdateInfo& info) {
    static const std::string marker = "meta http-equiv=\"";
    // The marker is sought in a lowered copy, but key and value are cut from the original line.
    // META HTTP-EQUIV="dfs-patchlevel" CONTENT="82" thus yields the key dfs-patchlevel and the
    // value 82, stored in newpl. Only the first marker of a line is read.
    const std::size_t at = Lower(line).find(marker);
    if (at == std::string::npos) return false;
    const std::size_t keyStart = at + marker.size();
    const std::size_t keyEnd = line.find('"', keyStart);
    if (keyEnd == std::string::npos) return false;
    const std::string key = line.substr(keyStart, keyEnd - keyStart);
    const std::size_t content = line.find("CONTENT=");
    // The 9 stands for "CONTENT=" and the opening quote. The length test keeps substr from
    // throwing when the line ends before the value; with no closing quote the value runs to the
    // line's end.
    if (content == std::string::npos || content + 9 > line.size()) return false;
    const std::size_t valueStart = content + 9; // after the opening quote
    const std::size_t valueEnd = line.find('"', valueStart);
    const std::string value =
        line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
    // A known key counts as read even if its value is unreadable, which stores 0 for a date or
    // number. A repeated key overwrites the earlier value.
    if (key == "dfs-name")
        info.appname = value;
    else if (key == "dfs-version")
        info.newversion = value;
    else if (key == "dfs-versiondate")
        info.newdate = DayFirstDate(value);
    else if (key == "dfs-patchlevel")
        info.newpl = ToInt(value);
    else if (key == "dfs-isbeta")
        info.isbeta = ToInt(value) == 1;
    else if (key == "dfs-releasenotes")
        info.releasenoteslink = value;
    else if (key == "dfs-infolink")
        info.infolink = value;
    else if (key == "dfs-downloadlinkclient")
        info.downloadlinkclient = value;
    else if (key == "dfs-downloadlinkserver")
        info.downloadlinkserver = value;
    else if (key == "dfs-downloadlinkhlupdater")
        info.downloadlinkhlupdater = value;
    else
        return false;
    return true;
}

THLUpdater::THLUpdater() {
    DestPath = Folder(std::filesystem::path(GetProgramFileName()).parent_path().string());
    SourcePath = Folder(GetTempDir());
    SetCheckUpdateApplication(cuaHoralog);
    RequirementsNeeded = {urWriteToSourcePath, urWriteToDestinationPath, urModifyDBStruct, urInternetConnection};
}

void THLUpdater::SetCheckUpdateApplication(THLCheckUpdateApplication application) {
    fApplication = application;
    // Leaves updateinfourl and applicationfilename as they were; CheckUpdate builds the page
    // address for this application itself.
    if (application == cuaHoralogBasic) return;
    updateinfourl = HLUpdateHostURL() + HLUpdateCheckPage(application, CheckUpdateMode == cumBetaOnly);
    const std::string file = HLUpdateProgramFile(application);
    if (!file.empty()) applicationfilename = file;
}

bool THLUpdater::Initialize() {
    fInitialized = true;
    return true;
}

// CheckUpdate calls this first, so a selection put into UpdateActions beforehand is replaced by
// all three actions. The updater link set here holds unless the page names another.
void THLUpdater::Clear() {
    updateinfo = THLUpdateInfo();
    updateinfo.downloadlinkhlupdater = HLUpdateHostURL() + "hlupdater.zip";
    LastError = ueNone;
    UpdateActionsAvailable.clear();
    UpdateActions = {uaModifyDatabase, uaUpdateClient, uaUpdateServer};
}

int THLUpdater::CheckUpdate() {
    HLLog("THLUpdater.CheckUpdate - START");
    if (OnWaiting) OnWaiting(*this, wmStart);
    // The destructor reports wmStop on every way out, including an exception, so a waiting display
    // is not left on.
    struct TEnd {
        THLUpdater* u;
        ~TEnd() {
            if (u->OnWaiting) u->OnWaiting(*u, wmStop);
            HLLog("THLUpdater.CheckUpdate - END");
        }
    } end{this};
    Clear();
    // A plain check: every update action stays possible; the update log of scheduled installations is not read,
    // as no program of this system installs.
    const std::string program = DestPath + applicationfilename;
    // Without a connection oldpl stays 0, so a page offering level 82 counts as newer and
    // uaModifyDatabase becomes available.
    if (!DoNotUseDatabase && adc) updateinfo.oldpl = HLDBGetPatchlevel(adc, 0);
    updateinfo.oldversion = GetFileVersionString(program, false, false);
    struct stat st {};
    // If the file is missing, olddate stays 0 and any later date on the page is newer.
    if (::stat(program.c_str(), &st) == 0)
        updateinfo.olddate = TimePointToLocalDateTime(std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec));

    const bool beta = CheckUpdateMode == cumBetaOnly;
    // Beta pages follow the mode at the time of the check. Otherwise updateinfourl is used as it
    // stands, including a value set by the caller; it must carry no query, as one is appended
    // below.
    std::string url = fApplication == cuaHoralogBasic ? HLUpdateHostURL() + HLUpdateCheckPage(cuaHoralogBasic, beta)
                      : beta                          ? HLUpdateHostURL() + HLUpdateCheckPage(fApplication, true)
                                                      : updateinfourl;
    if (url.empty()) url = HLUpdateHostURL();
    url += Language == "de" ? "?language=de" : "?language=en";
    HLLog("THLUpdater - HLRNBuildUrlUpdater() = " + url);

    std::string page;
    {
        THLCurlHandle curl;
        curl_easy_setopt(curl.handle, CURLOPT_URL, url.c_str());
        // An http address in the settings makes the transfer fail. Redirects are not followed,
        // which is libcurl's default.
        curl_easy_setopt(curl.handle, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl.handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.handle, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl.handle, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(curl.handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl.handle, CURLOPT_SSL_VERIFYHOST, 2L);
        // Turns HTTP status 400 and above into a failed transfer, so an error page is not parsed
        // as update information.
        curl_easy_setopt(curl.handle, CURLOPT_FAILONERROR, 1L);
        const std::string ca = HLMailTrustedAuthorities();
        if (!ca.empty()) curl_easy_setopt(curl.handle, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &page);
        DownloadOfUpdateInfoOK = curl_easy_perform(curl.handle) == CURLE_OK;
    }
    if (DownloadOfUpdateInfoOK) {
        // With one separator left, LF and CR LF pages split alike; the empty lines from CR LF
        // carry no marker and are ignored.
        std::replace(page.begin(), page.end(), '\n', '\r');
        std::istringstream lines(page);
        std::string line;
        while (std::getline(lines, line, '\r')) HLParseUpdatePageLine(line, updateinfo);
        if (Lower(updateinfo.appname) != "horalog") LastError = ueInvalidUpdateInfo;
    } else {
        LastError = ueUpdateURLNotFound;
    }
    // Computed even after an error, so readers must look at LastError too, as HLUpdateHintVisible
    // does.
    updateinfo.UpdateAvailable =
        VersionIsNewer(updateinfo.newversion, updateinfo.oldversion, true, CheckUpdateMode != cumMainRevisionOnly)
            ? uvUpdateNoCharge
            : uvNone;
    if (!Exists(DestPath) && LastError == ueNone) LastError = ueDestPathNotFound;
    // Comes last because it needs the parsed values and DownloadOfUpdateInfoOK. Its result is
    // dropped; callers read the sets.
    CheckRequirements();
    return 0;
}

// True only if every needed requirement was found. With oldpl 80, newpl 82 and uaModifyDatabase
// chosen it is false, since urModifyDBStruct is needed but not added to the available ones.
bool THLUpdater::CheckRequirements() {
    auto has = [this](THLUpdateAction a) { return UpdateActions.count(a) > 0; };
    RequirementsNeeded = {urWriteToSourcePath, urInternetConnection};
    if (updateinfo.oldpl < updateinfo.newpl && has(uaModifyDatabase)) RequirementsNeeded.insert(urModifyDBStruct);
    if (has(uaUpdateClient) || has(uaUpdateServer)) RequirementsNeeded.insert(urWriteToDestinationPath);
    RequirementsAvailable.clear();
    auto needed = [this](THLUpdateRequirement r) { return RequirementsNeeded.count(r) > 0; };
    if (needed(urInternetConnection) && DownloadOfUpdateInfoOK) RequirementsAvailable.insert(urInternetConnection);
    if (needed(urWriteToSourcePath) && FolderWritable(SourcePath)) RequirementsAvailable.insert(urWriteToSourcePath);
    if (needed(urWriteToDestinationPath) && FolderWritable(DestPath))
        RequirementsAvailable.insert(urWriteToDestinationPath);
    // The right to change the schema is not tried out by a check (that would change the database): it stays
    // unavailable, which only matters to an installation.
    UpdateActionsAvailable.clear();
    // Compares dates, not versions, and equal dates offer nothing. A page date without time means
    // midnight, so a program file changed at 08:00 that day is already the newer one.
    if (updateinfo.olddate < updateinfo.newdate) {
        if (Exists(DestPath + "horalog") || Exists(DestPath + applicationfilename))
            UpdateActionsAvailable.insert(uaUpdateClient);
        if (Exists(DestPath + "hladmin")) UpdateActionsAvailable.insert(uaUpdateServer);
    }
    if (updateinfo.oldpl < updateinfo.newpl) UpdateActionsAvailable.insert(uaModifyDatabase);
    return RequirementsAvailable == RequirementsNeeded;
}

std::string THLUpdater::GetErrorText(THLUpdateError error) const {
    switch (error) {
    case ueAborted:
        return "Abbruch durch Benutzer.";
    case ueUnknown:
        return "Unbekannter Fehler.";
    case ueNoInternet:
        return "Keine Internetverbindung.";
    case ueUpdateURLNotFound:
        return "Updateinformationen nicht im Internet gefunden.";
    case ueInvalidUpdateInfo:
        return "Ungültiger Inhalt der Updateinformationen.";
    case ueDownloadError:
        return "Fehler beim Download der Programmdateien.";
    case ueUnpackError:
        return "Fehler beim Entpacken der Programmdateien.";
    case ueDBUpdateError:
        return "Fehler beim Updaten der Datenbankstruktur.";
    case ueFileCopyError:
        return "Fehler beim Kopieren der Programmdateien.";
    case ueDecompressError:
        return "Fehler beim Dekomprimieren der Downloaddateien.";
    case ueSourceFileNotFound:
        return "Quelldatei nicht gefunden.";
    case ueDestFileNotFound:
        return "Zieldatei nicht gefunden.";
    case ueSourcePathNotFound:
        return "Quellverzeichnis nicht gefunden.";
    case ueDestPathNotFound:
        return "Zielverzeichnis nicht gefunden.";
    case ueSourceFileNotSigned:
        return "Quelldatei nicht signiert.";
    case ueNoNewerClientVersionFound:
        return "Das Client-Updatearchiv enthält keine neuere Version der Programmdatei \"" + applicationfilename + "\"";
    case ueNoNewerServerVersionFound:
        return "Das Server-Updatearchiv enthält keine neuere Version der Programmdatei \"hladmin.exe\"";
    case uePatchlevelHasToBeAtLeastPl82:
        return "Der vorhandene Datenbankpatchlevel für ein automatisches Update muss mindestens PL82 sein.";
    // No error gives an empty text, as does a value without a case.
    case ueNone:
        break;
    }
    return "";
}

std::string HLUpdateVersionLine(const std::string& version, int patchlevel, TDateTime date) {
    return "v" + version + " (PL" + std::to_string(patchlevel) + ") vom " + DateToStr(date);
}

std::string HLUpdateHintText(const THLUpdater& updater) {
    // Without an error the text announces a newer version even if none was found, so
    // HLUpdateHintVisible has to be asked before showing it.
    if (updater.LastError != ueNone)
        return "Es ist ein Fehler bei der Updateprüfung aufgetreten:\r" + updater.GetErrorText(updater.LastError);
    const THLUpdateInfo& i = updater.updateinfo;
    return "Es ist eine neuere Programmversion verfügbar. " + HLUpdateVersionLine(i.newversion, i.newpl, i.newdate);
}

bool HLUpdateHintVisible(const THLUpdater& updater) {
    return updater.LastError == ueNone && updater.updateinfo.UpdateAvailable != uvNone;
}

bool HLUpdateLinkMayOpen(const std::string& link) {
    const std::string lower = Lower(link);
    return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
}

} // namespace hl
