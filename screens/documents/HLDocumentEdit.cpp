#include "screens/documents/HLDocumentEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/HLTreeRecordRows.h"

#include <filesystem>

namespace hl {

namespace {

const char* const kSection = "frmDocumentEdit";

bool Linked(THLDocumentType type) {
    return type == dtLink || type == dtLinkServer || type == dtLinkServerHierarchic;
}

std::string Lookup(THLADConnection& c, const std::string& sql, const std::string& nr) {
    if (HLCheckGuidEmpty(nr)) return std::string();
    THLDBParams p;
    p.Add("nr", Variant(nr));
    return HLDBOpenSQLFieldValue<std::string>(&c, sql, p, std::string(), std::string(), true);
}

std::string OrEmptyGuid(const std::string& nr) {
    return nr.empty() ? std::string(HLEmptyGuid) : nr;
}

std::string Extension(const std::string& file) {
    return LowerCase(std::filesystem::path(file).extension().string());
}

} // namespace

THLDocumentEditSettings THLDocumentEditSettings::Of(const TSysConfiguration& sys) {
    THLDocumentEditSettings s;
    s.Clients = sys.ModuleActiveClients;
    s.Todos = sys.ModuleActiveTodo;
    s.DMSTypes = sys.DMSTypes;
    s.IncludeFiles = sys.DMSIncludeFiles;
    s.ExcludeFiles = sys.DMSExcludefiles;
    s.MaxSize = sys.DMSMaxSize;
    s.ServerPath = sys.DMSServerPath;
    s.ServerPathHierarchie = sys.DMSServerPathHierarchie;
    s.System = &sys;
    return s;
}

int HLDocumentTypeBit(THLDocumentType type) {
    static constexpr int bits[] = {1, 2, 4, 8, 64, 16, 32};
    return static_cast<std::size_t>(type) < std::size(bits) ? bits[type] : 0;
}

THLDocumentEditPresenter::THLDocumentEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                                   std::function<TDateTime()> now, THLDocumentEditSettings settings,
                                                   TqdMemIniFile* store)
    : fConnection(connection), fUser(user), fNow(std::move(now)), fSettings(std::move(settings)), fStore(store) {
    if (fSettings.TempDir.empty()) fSettings.TempDir = GetTempDir();
}

bool THLDocumentEditPresenter::MayAdd(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::NewDocument);
}

bool THLDocumentEditPresenter::MayEdit(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::EditDocument);
}

bool THLDocumentEditPresenter::Open(THLDocumentEditArgs& args) {
    fArgs = args;
    if (fArgs.Project_Nr.empty() || HLCheckGuidEmpty(fArgs.Project_Nr))
        if (const std::string p = Lookup(fConnection, "select project_nr from todo where todo_nr = :nr", fArgs.Todo_Nr);
            !p.empty())
            fArgs.Project_Nr = p;
    if (fArgs.Client_Nr.empty() || HLCheckGuidEmpty(fArgs.Client_Nr))
        if (const std::string c =
                Lookup(fConnection, "select client_nr from projects where project_nr = :nr", fArgs.Project_Nr);
            !c.empty())
            fArgs.Client_Nr = c;
    fArgs.Client_Nr = OrEmptyGuid(fArgs.Client_Nr);
    fArgs.Project_Nr = OrEmptyGuid(fArgs.Project_Nr);
    fArgs.Todo_Nr = OrEmptyGuid(fArgs.Todo_Nr);
    fArgs.DocumentFolder_Nr = OrEmptyGuid(fArgs.DocumentFolder_Nr);
    Client_Nr = fClient = fArgs.Client_Nr;
    Project_Nr = fProject = fArgs.Project_Nr;
    Todo_Nr = fTodo = fArgs.Todo_Nr;
    if (!args.Document_Nr.empty()) {
        fNew = false;
        return Load(args.Document_Nr);
    }
    fNew = true;
    fDocument_Nr = CreateGUIDString();
    args.Document_Nr = fDocument_Nr;
    FileName = fArgs.FileName;
    Title = fArgs.Title.empty() ? ExtractFileName(fArgs.FileName) : fArgs.Title;
    fCreated = fNow ? fNow() : Now();
    fCreator = fUser.UserNr;
    const TqdMemIniFile* store = fStore;
    DocumentType = fArgs.DocumentType;
    if (!fArgs.TypeFixed) {
        if (store) {
            const std::int64_t stored = store->ReadInteger(kSection, "documenttype", fArgs.DocumentType);
            if (stored >= dtDatabase && stored <= dtLinkServerHierarchic)
                DocumentType = static_cast<THLDocumentType>(stored);
        }
        if (fArgs.IsFolder) DocumentType = dtLink;
    }
    Securitylevel = 0;
    DocumentFolder_Nr = fArgs.DocumentFolder_Nr;
    Parameter = fArgs.Parameter;
    DocumentNumber = HLGetNextDocumentnumber(fConnection);
    ShowInTimepanel = store ? store->ReadUserParam(kSection, "ShowInTimepanel", Variant(true)).AsBoolean() : true;
    ProjectGlobal = store ? store->ReadUserParam(kSection, "ProjectGlobal", Variant(false)).AsBoolean() : false;
    Comment.clear();
    Keywords.clear();
    fRead = TValues{};
    return true;
}

bool THLDocumentEditPresenter::Load(const std::string& document_nr) {
    THLDBParams p;
    p.Add("nr", Variant(document_nr));
    try {
        THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                      "select document_nr, title, filename, filesize, documentnumber, "
                                      "documentfolder_nr, securitylevel, type, comment, keywords, {id parameter}, "
                                      "projectglobal, showintimepanel, date_created, creator_nr, lastchange, "
                                      "lastchangeby_nr from documents where document_nr = :nr",
                                      p, true);
        if (!q || q->Eof()) return false;
        fDocument_Nr = document_nr;
        FileName = HLRowText(*q, "filename");
        Title = HLRowText(*q, "title");
        Comment = HLRowText(*q, "comment");
        Keywords = HLRowText(*q, "keywords");
        Parameter = HLRowText(*q, "parameter");
        DocumentFolder_Nr = OrEmptyGuid(HLRowText(*q, "documentfolder_nr"));
        DocumentNumber = HLRowInt(*q, "documentnumber");
        if (DocumentNumber <= 0) DocumentNumber = HLGetNextDocumentnumber(fConnection);
        Securitylevel = HLRowInt(*q, "securitylevel");
        DocumentType = static_cast<THLDocumentType>(HLRowInt(*q, "type"));
        ProjectGlobal = HLRowInt(*q, "projectglobal") != 0;
        ShowInTimepanel = HLRowInt(*q, "showintimepanel") != 0;
        fCreated = HLRowDate(*q, "date_created");
        fCreator = HLRowText(*q, "creator_nr");
        fLastChange = HLRowDate(*q, "lastchange");
        fLastChangeBy = HLRowText(*q, "lastchangeby_nr");
    } catch (const std::exception&) {
        return false; // the error was shown
    }
    fRead = Values();
    return true;
}

THLDocumentEditPresenter::TValues THLDocumentEditPresenter::Values() const {
    return {FileName,       Title,         Comment,      Keywords,      Parameter,      DocumentFolder_Nr,
            DocumentNumber, Securitylevel, DocumentType, ProjectGlobal, ShowInTimepanel};
}

bool THLDocumentEditPresenter::InTempFolder() const {
    namespace fs = std::filesystem;
    if (FileName.empty()) return false;
    const std::string dir = UpperCase(fs::path(FileName).parent_path().lexically_normal().generic_string());
    std::string temp = UpperCase(fs::path(fSettings.TempDir).lexically_normal().generic_string());
    while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
    return !dir.empty() && dir == temp;
}

std::vector<THLDocumentType> THLDocumentEditPresenter::TypesOffered() const {
    if (InTempFolder()) return {dtDatabaseReadOnly, dtLinkServer, dtLinkServerHierarchic};
    return {dtDatabase, dtDatabaseReadOnly, dtLink, dtLinkServer, dtLinkServerHierarchic};
}

std::string THLDocumentEditPresenter::Target() const {
    const std::string name = ExtractFileName(FileName);
    if (DocumentType == dtLinkServerHierarchic)
        return BuildDocumentFolderPath(fSettings.ServerPathHierarchie, Client_Nr, Project_Nr, Todo_Nr, &fConnection) +
               name;
    if (DocumentType == dtLinkServer) return AddTrailingBackslash(fSettings.ServerPath) + name;
    return std::string();
}

std::int64_t THLDocumentEditPresenter::FileSize() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(FileName, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

std::string THLDocumentEditPresenter::ExtensionMessage() const {
    std::error_code ec;
    if (!fNew || !std::filesystem::exists(FileName, ec)) return std::string();
    const std::string file = LowerCase(FileName);
    const bool refused = (!fSettings.IncludeFiles.empty() && !MatchesAnyWildcard(file, fSettings.IncludeFiles)) ||
                         (!fSettings.ExcludeFiles.empty() && MatchesAnyWildcard(file, fSettings.ExcludeFiles));
    if (!refused) return std::string();
    return Format("Dateien mit der Endung \"%s\" sind vom Administrator in der Konfiguration nicht zugelassen.",
                  Extension(FileName));
}

std::string THLDocumentEditPresenter::SizeMessage() const {
    std::error_code ec;
    if (!fNew || Linked(DocumentType) || fSettings.MaxSize <= 0 || !std::filesystem::exists(FileName, ec))
        return std::string();
    const std::int64_t size = FileSize();
    if (size <= fSettings.MaxSize) return std::string();
    return Format("Der Administrator hat nur nur Dateien mit einer maximalen Größe von %s zugelassen. Diese Datei hat "
                  "jedoch eine Größe von %s.",
                  FormatByteSize(fSettings.MaxSize), FormatByteSize(size));
}

std::string THLDocumentEditPresenter::FileLabel() const {
    return BrowseVisible() ? "&Dateiname" : "Ordner";
}

bool THLDocumentEditPresenter::BrowseVisible() const {
    return !std::filesystem::path(FileName).extension().empty();
}

bool THLDocumentEditPresenter::ParameterVisible() const {
    const std::string ext = Extension(FileName);
    return ext == ".exe" || ext == ".bat" || ext == ".vbs";
}

bool THLDocumentEditPresenter::ClientRowVisible() const {
    return fSettings.Clients;
}

bool THLDocumentEditPresenter::TodoRowVisible() const {
    return fSettings.Todos && HLUserHasRightByRules(fUser, hlrights::ViewTodos);
}

bool THLDocumentEditPresenter::LinkValid() const {
    return HLCheckGuidNotEmpty(Client_Nr) || HLCheckGuidNotEmpty(Project_Nr) || HLCheckGuidNotEmpty(Todo_Nr);
}

bool THLDocumentEditPresenter::AssignmentVisible() const {
    if (!fArgs.Tablename.empty() || !fArgs.Object_Nr.empty()) return false;
    if (fNew) return true;
    return LinkValid();
}

bool THLDocumentEditPresenter::OptionsVisible() const {
    return fArgs.Tablename.empty() && fArgs.Object_Nr.empty();
}

bool THLDocumentEditPresenter::TargetVisible() const {
    return DocumentType == dtLinkServer || DocumentType == dtLinkServerHierarchic;
}

bool THLDocumentEditPresenter::ReadOnly() const {
    return fNew ? !MayAdd(fUser) : !MayEdit(fUser);
}

bool THLDocumentEditPresenter::FileEnabled() const {
    return fNew && !InTempFolder() && !ReadOnly();
}

bool THLDocumentEditPresenter::TypeEnabled() const {
    return fNew && !fArgs.TypeFixed && !ReadOnly();
}

bool THLDocumentEditPresenter::TodoEnabled() const {
    return fNew && !ReadOnly();
}

bool THLDocumentEditPresenter::ProjectGlobalEnabled() const {
    return HLCheckGuidNotEmpty(Project_Nr) && !ReadOnly();
}

bool THLDocumentEditPresenter::TypeLabelRed() const {
    return DocumentType == dtLink && InTempFolder();
}

bool THLDocumentEditPresenter::Changed() const {
    return fNew || !(Values() == fRead) || Client_Nr != fClient || Project_Nr != fProject || Todo_Nr != fTodo;
}

bool THLDocumentEditPresenter::OkEnabled() const {
    if (ReadOnly() || Trim(Title).empty() || DocumentFolder_Nr.empty()) return false;
    if (!fArgs.Tablename.empty()) return !fArgs.Object_Nr.empty() && Changed();
    return Changed() && LinkValid();
}

bool THLDocumentEditPresenter::CheckSave(THLDialogOwner owner) const {
    const std::string typeText = HLGetDocumenttypetext(DocumentType);
    if (fNew) {
        if ((fSettings.DMSTypes & HLDocumentTypeBit(DocumentType)) == 0) {
            HLShowInfoMessageOnForm(
                owner,
                Format("Der Dateityp \"%s\" wurde vom Administrator in der Konfiguration nicht zugelassen", typeText),
                "Eingabeprüfung");
            return false;
        }
        if (DocumentType == dtLink && !fArgs.AllowLink) {
            HLShowInfoMessageOnForm(owner, Format("Der Dateityp \"%s\" ist in diesem Fall nicht zulässig.", typeText),
                                    "Eingabeprüfung");
            return false;
        }
        const std::string file = LowerCase(FileName);
        if ((!fSettings.IncludeFiles.empty() && !MatchesAnyWildcard(file, fSettings.IncludeFiles)) ||
            (!fSettings.ExcludeFiles.empty() && MatchesAnyWildcard(file, fSettings.ExcludeFiles))) {
            HLShowErrorMessageOnForm(owner,
                                     Format("Dateien mit der Endung \"%s\" sind vom Administrator in der "
                                            "Konfiguration nicht zugelassen.\r\n\r\nErlaubte Endungen sind: "
                                            "%s\r\nVerbotene Endungen sind: %s",
                                            Extension(FileName), fSettings.IncludeFiles, fSettings.ExcludeFiles),
                                     "Unzulässige Dateiendung");
            return false;
        }
        const bool sized = !Linked(DocumentType);
        if (sized && fSettings.MaxSize > 0 && FileSize() > fSettings.MaxSize) {
            HLShowErrorMessageOnForm(owner,
                                     Format("Der Administrator hat nur nur Dateien mit einer maximalen Größe von %s "
                                            "zugelassen. Diese Datei hat jedoch eine Größe von %s.",
                                            FormatByteSize(fSettings.MaxSize), FormatByteSize(FileSize())),
                                     "Unzulässige Dateigröße");
            return false;
        }
        if (DocumentType == dtLink && InTempFolder()) {
            HLShowInfoMessageOnForm(owner, "Der Typ \"Verknüpfung\" ist bei Import von E-Mails nicht verfügbar.",
                                    "Eingabeprüfung");
            return false;
        }
        std::error_code ec;
        if (DocumentType != dtLink && std::filesystem::is_directory(FileName, ec)) {
            HLShowInfoMessageOnForm(owner, "Ordner können nur über den Typ \"Verknüpfung\" hinzugefügt werden.",
                                    "Eingabeprüfung");
            return false;
        }
    }
    if (Client_Nr.empty() && Project_Nr.empty() && Todo_Nr.empty()) {
        HLShowInfoMessageOnForm(owner,
                                "Sie müssen entweder einen Kunden, Projekt oder Aufgabe wählen an das Sie das Dokument "
                                "anhängen wollen.",
                                "Programmhinweis");
        return false;
    }
    return true;
}

bool THLDocumentEditPresenter::WriteFields() {
    THLDBParams p;
    p.Add("nr", Variant(fDocument_Nr));
    p.Add("title", Variant(Title));
    p.Add("number", Variant(DocumentNumber));
    p.Add("folder", Variant(OrEmptyGuid(DocumentFolder_Nr)));
    p.Add("keywords", Variant(Keywords));
    p.Add("parameter", Variant(Parameter));
    p.Add("comment", Variant(Comment));
    p.Add("level", Variant(Securitylevel));
    const bool options = fArgs.Tablename.empty();
    p.Add("global", Variant(options && ProjectGlobal ? 1 : 0));
    p.Add("timepanel", Variant(options && ShowInTimepanel ? 1 : 0));
    return HLDBExecSql(&fConnection,
                       "update documents set title = :title, documentnumber = :number, documentfolder_nr = :folder, "
                       "keywords = :keywords, {id parameter} = :parameter, comment = :comment, securitylevel = "
                       ":level, projectglobal = :global, showintimepanel = :timepanel, LastChange = :utcnow, "
                       "LastChangeBy_Nr = :hluser_nr where document_nr = :nr",
                       p, true);
}

bool THLDocumentEditPresenter::Save(THLDialogOwner) {
    if (!OkEnabled()) return false;
    bool ok = false;
    if (fNew) {
        // The store copies or links the file and writes the record with its link; then the dialog's fields.
        const std::string nr =
            AddDocumentFromFile(FileName, Title, Client_Nr, Project_Nr, Todo_Nr, DocumentFolder_Nr, fUser.UserNr,
                                DocumentType, fSettings.System, fArgs.Tablename, fArgs.Object_Nr, &fConnection);
        if (nr.empty()) return false;
        fDocument_Nr = nr;
        fNew = false;
        ok = WriteFields();
    } else {
        ok = WriteFields();
        const bool linksChanged = Client_Nr != fClient || Project_Nr != fProject || Todo_Nr != fTodo;
        if (ok && linksChanged)
            ok = !AssignDocumentToProject(fDocument_Nr, Client_Nr, Project_Nr, Todo_Nr, fArgs.Tablename,
                                          fArgs.Object_Nr, &fConnection)
                      .empty();
    }
    if (fStore) {
        fStore->WriteUserParam(kSection, "ShowInTimepanel", Variant(ShowInTimepanel));
        fStore->WriteUserParam(kSection, "ProjectGlobal", Variant(ProjectGlobal));
        if (!fArgs.TypeFixed) fStore->WriteUserParam(kSection, "Documenttype", Variant(static_cast<int>(DocumentType)));
    }
    if (!ok) return false;
    fClient = Client_Nr;
    fProject = Project_Nr;
    fTodo = Todo_Nr;
    Load(fDocument_Nr);
    // A new document was announced by the store already; its further fields follow.
    HLItemChanged(hlitDocument, hlicsUpdateAndKeepSelection, fDocument_Nr);
    return true;
}

} // namespace hl
