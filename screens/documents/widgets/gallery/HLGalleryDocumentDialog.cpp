// The gallery pages of the document dialog, on a fixture database at the program's level: a new file for a project
// with its presets (kind chosen, folder "Verträge"), and a saved link to the central store with its description.
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/documents/widgets/FormDocumentEdit.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace hl {

namespace {

const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}",
                  kProject = "{00000000-0000-4000-8000-000000000021}";
// The file a user adds, in the user's folder (the dialog draws it without reading it), the same on every machine.
const std::string kNewFile = "/home/anna/Dokumente/Angebot Rohbau.pdf";
const std::string kFolder = "{00000000-0000-4000-8000-000000000041}",
                  kDocument = "{00000000-0000-4000-8000-000000000051}";

struct TDocumentDialogDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    bool Ok = false;
    const THLUserContext& User() const { return Contexts.back()->User.Context(); }
};

void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

void FillDemo(THLADConnection& c) {
    Exec(c,
         "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, 'anna', 'Anna', "
         "'Arndt', 1)",
         THLDBParams::Texts({{"nr", kAnna}}));
    Exec(c, "insert into clients (client_nr, clientname, active) values (:nr, 'Berger Bau', 1)",
         THLDBParams::Texts({{"nr", kClient}}));
    Exec(c,
         "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, projecttype_nr) "
         "values (:nr, :nr, :client, 'Rohbau', 'P-21', :type)",
         THLDBParams::Texts({{"nr", kProject}, {"client", kClient}, {"type", std::string(HLEmptyGuid)}}));
    Exec(c, "insert into documentfolders (documentfolder_nr, foldername) values (:nr, 'Verträge')",
         THLDBParams::Texts({{"nr", kFolder}}));
    Exec(c,
         "insert into documents (document_nr, title, filename, type, state, documentnumber, documentfolder_nr, "
         "comment, keywords, creator_nr, date_created, lastchange, lastchangeby_nr, showintimepanel) values (:nr, "
         "'Bauvertrag Berger', '/srv/ablage/bauvertrag.pdf', 3, 1, 7, :folder, 'Unterschrieben am 2. März', "
         "'Vertrag; Rohbau', :me, {dt 2026-03-02 09:00:00}, {dt 2026-03-04 16:30:00}, :me, 1)",
         THLDBParams::Texts({{"nr", kDocument}, {"folder", kFolder}, {"me", kAnna}}));
    Exec(c,
         "insert into documentprojects (documentproject_nr, document_nr, client_nr, project_nr, todo_nr) values "
         "(:link, :nr, :client, :project, :todo)",
         THLDBParams::Texts({{"link", "{00000000-0000-4000-8000-000000000081}"},
                             {"nr", kDocument},
                             {"client", kClient},
                             {"project", kProject},
                             {"todo", std::string(HLEmptyGuid)}}));
}

TDocumentDialogDemo& Demo() {
    static TDocumentDialogDemo* demo = [] {
        auto* d = new TDocumentDialogDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("documents.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    // Anna's rights group: the documents and their folders, the clients and tasks they belong to
    if (demo->Ok)
        demo->Contexts.push_back(HLGalleryLogIn(demo->Connection, kAnna,
                                                {hlrights::NewDocument, hlrights::EditDocument, hlrights::ViewDocuments,
                                                 hlrights::ViewClients, hlrights::ViewTodos,
                                                 hlrights::NewDocumentFolder, hlrights::DeleteDocumentFolder}));
    return *demo;
}

QWidget* DocumentEdit(bool saved) {
    TDocumentDialogDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    THLDocumentEditSettings settings;
    settings.ServerPath = "/srv/ablage";
    HLGalleryUseUserParams(); // the keyword and parameter lists read their last entries
    auto* form = new TfrmDocumentEdit(nullptr, d.Connection, d.User(), settings,
                                      [] { return EncodeDateTime(2026, 3, 5, 10, 0, 0); });
    THLDocumentEditArgs args;
    if (saved) {
        args.Document_Nr = kDocument;
        args.Client_Nr = kClient;
        args.Project_Nr = kProject;
    } else {
        args.FileName = kNewFile;
        args.Project_Nr = kProject;
        args.DocumentFolder_Nr = kFolder;
        args.DocumentType = dtDatabase;
    }
    if (!form->Open(args)) return new QLabel("Das Dokument fehlt.");
    return form;
}

std::vector<THLGalleryEntry> DocumentDialogEntries() {
    return {{"dialog_document_new", QSize(640, 660), [] { return DocumentEdit(false); }},
            {"dialog_document_edit", QSize(640, 660), [] { return DocumentEdit(true); }}};
}

const THLGalleryPages pages(&DocumentDialogEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
