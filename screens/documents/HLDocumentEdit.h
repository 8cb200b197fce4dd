#pragma once
// The document dialog without widgets: who may open it, a new document with its presets or a loaded one, the kinds
// offered, the target in a file store, the messages about the file's extension and size, which rows show, when
// saving is allowed, the checks of the save buttons and the save (a new document goes through the document store's
// one way in; then its further fields and, for a saved one, its links). The clock is injected. Plain C++.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdMemIniFile;
class TSysConfiguration;

// What the caller hands the dialog (in and out: the number of a new document and its links).
struct THLDocumentEditArgs {
    std::string Document_Nr; // empty: a new document, which receives a new number
    std::string FileName;
    std::string Client_Nr, Project_Nr, Todo_Nr;
    std::string Tablename, Object_Nr; // a document of one record of another table
    std::string DocumentFolder_Nr, Title, Parameter;
    THLDocumentType DocumentType = dtLink;
    bool TypeFixed = false, AllowLink = true, IsFolder = false;
};

// The system settings the dialog follows.
struct THLDocumentEditSettings {
    bool Clients = true, Todos = true;
    int DMSTypes = 1 | 2 | 4 | 8 | 16 | 32 | 64;
    std::string IncludeFiles, ExcludeFiles; // ";"-separated masks
    std::int64_t MaxSize = 0;               // 0 or less: no limit
    std::string ServerPath, ServerPathHierarchie;
    std::string TempDir; // empty: the process's temporary folder
    // The settings the values were read from, whose server folders a new document is copied into; null: none.
    const TSysConfiguration* System = nullptr;
    static THLDocumentEditSettings Of(const TSysConfiguration& sys);
};

// The bit of the kind in the setting DMSTypes.
int HLDocumentTypeBit(THLDocumentType type);

class THLDocumentEditPresenter {
public:
    THLDocumentEditPresenter(THLADConnection& connection, const THLUserContext& user, std::function<TDateTime()> now,
                             THLDocumentEditSettings settings = {}, TqdMemIniFile* store = nullptr);

    // The right to add documents (a new one) or to edit them (a saved one).
    static bool MayAdd(const THLUserContext& user);
    static bool MayEdit(const THLUserContext& user);
    // Loads the document (false when it cannot be read) or fills a new one with the presets: a missing project is
    // the task's, a missing client the project's.
    bool Open(THLDocumentEditArgs& args);

    // --- the controls' values -------------------------------------------------------------------------------
    std::string FileName, Title, Comment, Keywords, Parameter, DocumentFolder_Nr;
    std::string Client_Nr, Project_Nr, Todo_Nr;
    int DocumentNumber = 0, Securitylevel = 0;
    THLDocumentType DocumentType = dtLink;
    bool ProjectGlobal = false, ShowInTimepanel = true;

    bool IsNew() const { return fNew; }
    const std::string& Document_Nr() const { return fDocument_Nr; }
    bool TypeFixed() const { return fArgs.TypeFixed; }
    const THLDocumentEditArgs& Args() const { return fArgs; }
    TDateTime Created() const { return fCreated; }
    TDateTime LastChange() const { return fLastChange; }
    const std::string& Creator_Nr() const { return fCreator; }
    const std::string& LastChangeBy_Nr() const { return fLastChangeBy; }

    // The file lies in the temporary folder (an imported e-mail).
    bool InTempFolder() const;
    // The kinds of the type box: from the temporary folder only the read-only stored and the two store links.
    std::vector<THLDocumentType> TypesOffered() const;
    // The path of the file in its file store (central or project structure); empty for other kinds.
    std::string Target() const;
    // The texts under the file name (empty: hidden).
    std::string ExtensionMessage() const;
    std::string SizeMessage() const;

    // Rows and controls.
    std::string FileLabel() const; // "&Dateiname", or "Ordner" for a path without extension
    bool BrowseVisible() const;
    bool ParameterVisible() const;
    bool AssignmentVisible() const;
    bool OptionsVisible() const;
    bool TargetVisible() const;
    bool ClientRowVisible() const;
    bool TodoRowVisible() const;
    bool FileEnabled() const;
    bool TypeEnabled() const;
    bool TodoEnabled() const;
    bool ProjectGlobalEnabled() const;
    bool TypeLabelRed() const;
    bool ReadOnly() const;
    bool LinkValid() const; // a client, project or task is set

    bool Changed() const;
    bool OkEnabled() const;
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }

    // The checks of the save buttons: false, after its message on the owner, for the first that fails.
    bool CheckSave(THLDialogOwner owner) const;
    // Writes the document and its links and announces it; false (message shown) when nothing could be written.
    bool Save(THLDialogOwner owner);

private:
    struct TValues {
        std::string FileName, Title, Comment, Keywords, Parameter, DocumentFolder_Nr;
        int DocumentNumber = 0, Securitylevel = 0;
        THLDocumentType DocumentType = dtLink;
        bool ProjectGlobal = false, ShowInTimepanel = false;
        friend bool operator==(const TValues&, const TValues&) = default;
    };
    TValues Values() const;
    std::int64_t FileSize() const;
    bool Load(const std::string& document_nr);
    bool WriteFields();

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::function<TDateTime()> fNow;
    THLDocumentEditSettings fSettings;
    TqdMemIniFile* fStore;
    THLDocumentEditArgs fArgs;
    TValues fRead;
    std::string fDocument_Nr, fClient, fProject, fTodo; // the links as read or last saved
    std::string fCreator, fLastChangeBy;
    TDateTime fCreated = 0, fLastChange = 0;
    bool fNew = false;
};

} // namespace hl
