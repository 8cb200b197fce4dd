// The database logbook: entries in `logbook`, the exception hook, emptying and the text export.
#include "funcs/HLLogbook.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

namespace hl {

// --- the application's exception handler ------------------------------------------------------------------------
namespace {

std::mutex gOnExceptionLock;
THLExceptionEvent gOnException;

} // namespace

THLExceptionEvent HLApplicationOnException() {
    std::lock_guard lock(gOnExceptionLock);
    return gOnException;
}

void HLSetApplicationOnException(THLExceptionEvent handler) {
    std::lock_guard lock(gOnExceptionLock);
    gOnException = std::move(handler);
}

namespace {

constexpr const char* kLogbookTable = "logbook";
constexpr int kExportWidth = 120;

// The declared length of a text column of the logbook (0: unlimited).
int ColumnLength(std::string_view column) {
    const THLDBTableDef* table = HLDBBaseSchemaFindTable(kLogbookTable);
    const THLDBColumnDef* def = table ? table->FindColumn(column) : nullptr;
    return def ? def->Length : 0;
}

// The text cut to the column's length in characters.
std::string CutToColumn(const std::string& text, std::string_view column) {
    const int length = ColumnLength(column);
    if (length <= 0 || Utf8Length(text) <= length) return text;
    return Utf8Copy(text, 1, length);
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string WindowsUserNameOrEmpty() {
    try {
        return GetWindowsUserName();
    } catch (const std::exception&) {
        return std::string();
    }
}

// One exported entry.
struct TExportEntry {
    TDateTime Created = 0;
    std::string Line;
};

// The text file of the export; every line ended by CR LF. Failures raise.
class TExportFile {
public:
    explicit TExportFile(const std::string& name) : fName(name) {
        std::error_code ec;
        std::filesystem::remove(name, ec);
        fOut.open(name, std::ios::binary | std::ios::trunc);
        if (!fOut) throw Exception("Cannot create file \"" + name + "\"");
    }
    void Line(const std::string& text) {
        fOut << text << "\r\n";
        if (!fOut) throw Exception("Error writing file \"" + fName + "\"");
    }
    void Close() {
        if (fOut.is_open()) fOut.close();
    }

private:
    std::string fName;
    std::ofstream fOut;
};

} // namespace

// --- the logbook ------------------------------------------------------------------------------------------------
THLLogbook::THLLogbook() = default;

std::string THLLogbook::AppVersionText() const {
    return GetProgramVersionText(false, true, false);
}

bool THLLogbook::Ready(THLADConnection* c) const {
    return FEnabled.load() && FInitialized.load() && c && c->Connected() && !c->ConnectionLost;
}

bool THLLogbook::Initialize() {
    if (FInitialized.load()) return false;
    FOldOnException = HLApplicationOnException();
    HLSetApplicationOnException([this](void* sender, const std::exception* e) { MyOnException(sender, e); });
    FInitialized = true;
    return true;
}

void THLLogbook::MyOnException(void* sender, const std::exception* e) {
    if (HLDBIsMainThread()) HLDBInteraction()->SetWaitCursor(false);
    if (e) {
        const std::string message = e->what();
        if (!Contains(message, "Fehler beim Verbinden")) {
            const auto* ole = dynamic_cast<const EOleException*>(e);
            AddEntry(ole ? OleExceptionToText(*ole) : message, etError);
            if (Contains(LowerCase(message), "c0000006") && IsDeveloperWorkstation(true)) {
                HLShowButtonsDialogIcon("Datenbankexception erkannt\r\n" + message, std::string(),
                                        THLTaskDialogIcon::None, {"OK"});
                throw EHLSilentAbort();
            }
        }
    }
    if (FOldOnException) FOldOnException(sender, e);
}

bool THLLogbook::AddEntry(const std::string& msg, THLLogEntrytype entrytype, THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!Ready(c)) return false;
    try {
        const std::string creator = HLCheckGuidNotEmpty(c->HLUserNr) ? c->HLUserNr : std::string(HLEmptyGuid);
        THLDBParams params;
        params.Add("logbook_nr", Variant(CreateGUIDString()));
        params.Add("creator_nr", Variant(creator));
        params.SetDateTime("date_created", Now());
        params.Add("logtext", Variant(msg));
        params.Add("entrytype", Variant(static_cast<int>(entrytype)));
        params.Add("patchlevel", Variant(HLDBProgramPatchlevel));
        params.Add("appversion", Variant(CutToColumn(AppVersionText(), "appversion")));
        params.Add("computername", Variant(CutToColumn(GetComputer(), "computername")));
        params.Add("username", Variant(CutToColumn(WindowsUserNameOrEmpty(), "username")));
        std::int64_t rows = 0;
        HLDBExecuteParams("insert into logbook (logbook_nr, creator_nr, date_created, logtext, entrytype, patchlevel, "
                          "appversion, computername, username) values (:logbook_nr, :creator_nr, :date_created, "
                          ":logtext, :entrytype, :patchlevel, :appversion, :computername, :username)",
                          rows, c, params);
        return true;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        if (!Contains(LowerCase(message), "c0000006"))
            HLShowErrorMessage("Fehler beim Schreiben in das Logbuch.\r" + message,
                               "Fehler beim Schreiben in das Logbuch.");
        return false;
    }
}

bool THLLogbook::ClearLogbook(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!Ready(c)) return false;
    try {
        if (!HLShowQuestion("Wollen Sie wirklich den Inhalt des Logbuchs löschen?", "Logbuch")) return false;
        if (!HLDBExecSql(c, "delete from logbook", true)) return false;
        HLShowInfoMessage("Das Logbuch wurde gelöscht!", "Logbuch");
        return true;
    } catch (const std::exception&) {
        HLShowErrorMessage("Fehler beim Löschen des Logbuchs.", "Logbuch");
        return false;
    }
}

bool THLLogbook::ShowLogbook(const std::string& /*user_nr*/) {
    return false;
}

bool THLLogbook::ExportLogbook(const std::string& fname, bool ShowLogbuch, const std::string& user_nr,
                               TDateTime DatumVon, TDateTime DatumBis, THLADConnection* connection) {
    if (!FEnabled.load() || !FInitialized.load()) return false;
    // without a name the export goes into a folder of its own that only the user can read
    const std::string fileName = fname.empty() ? CreatePrivateTempFile("hllogbook.txt") : fname;
    if (fileName.empty()) return false;
    {
        THLDBWaitCursor wait(true);
        std::unique_ptr<TExportFile> file;
        try {
            std::string sql = "SELECT l.*, u.shortcut  FROM logbook l,users u  WHERE l.storniert is null  AND "
                              "l.creator_nr = u.user_nr ORDER BY l.date_created DESC";
            THLDBParams params;
            if (!user_nr.empty()) {
                sql = SQLAddWhere(sql, "l.creator_nr = :user_nr");
                params.Add("user_nr", Variant(user_nr));
            }
            if (DatumVon > 0) {
                sql = SQLAddWhere(sql, "l.date_created >= :datumvon");
                params.SetDateTime("datumvon", DateOf(DatumVon));
            }
            if (DatumBis > 0) {
                sql = SQLAddWhere(sql, "l.date_created < :datumbis");
                params.SetDateTime("datumbis", DateOf(DatumBis) + 1);
            }
            std::vector<TExportEntry> entries;
            {
                THLDBQueryPtr q = HLDBOpenSql(HLDBConnectionOrMain(connection), sql, params, false);
                for (q->First(); !q->Eof(); q->Next()) {
                    TExportEntry entry;
                    entry.Created = q->FieldByName("date_created").AsDateTime();
                    const std::string prefix = DateTimeToStr(entry.Created) + " - " +
                                               q->FieldByName("appversion").AsString() + " (" +
                                               IntToStr(q->FieldByName("patchlevel").AsInteger()) + ") - " +
                                               q->FieldByName("shortcut").AsString() + " : ";
                    const int indent = Utf8Length(prefix);
                    entry.Line = WordWrapText(prefix + q->FieldByName("logtext").AsString(), indent + kExportWidth,
                                              indent, "", false);
                    entries.push_back(std::move(entry));
                }
            }

            const std::string rule(kExportWidth, '=');
            file = std::make_unique<TExportFile>(fileName);
            file->Line(rule);
            file->Line("Horalog Logbuch:" + std::string(" ") + DateTimeToStr(Now()));
            file->Line(rule);
            file->Line("");
            // The day separators: after each entry the next one (the last one stays current at the end) is compared
            // with the remembered day; the first change only sets the remembered day.
            bool daySet = false;
            TDateTime day = 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                file->Line(entries[i].Line);
                const TExportEntry& current = entries[std::min(i + 1, entries.size() - 1)];
                const TDateTime currentDay = DateOf(current.Created);
                if (daySet && currentDay != day) {
                    file->Line("");
                    file->Line(rule);
                    file->Line("");
                }
                day = currentDay;
                daySet = true;
            }
            file->Line("");
            file->Line(rule);
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Fehler beim Export des Logbuchs");
        }
        if (file) file->Close();
    }
    if (ShowLogbuch) ShellOpen(fileName);
    return false;
}

// --- the program's instance -------------------------------------------------------------------------------------
namespace {

struct TLogbookUnit {
    TLogbookUnit() : Instance(std::make_unique<THLLogbook>()), Pointer(Instance.get()) {}
    ~TLogbookUnit() {
        Pointer = nullptr;
        Instance.reset();
    }
    std::unique_ptr<THLLogbook> Instance;
    std::atomic<THLLogbook*> Pointer;
};

TLogbookUnit& LogbookUnit() {
    static TLogbookUnit unit;
    return unit;
}

// Created when the program starts.
[[maybe_unused]] const bool gLogbookCreated = (LogbookUnit(), true);

} // namespace

THLLogbook* HLLogbookInstance() {
    return LogbookUnit().Pointer.load();
}

bool HLLogbookAddEntry(const std::string& msg, THLLogEntrytype entrytype, THLADConnection* connection) {
    THLLogbook* logbook = HLLogbookInstance();
    return logbook ? logbook->AddEntry(msg, entrytype, connection) : false;
}

} // namespace hl
