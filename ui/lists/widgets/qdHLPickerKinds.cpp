/*
 * Derives picker edits for single record kinds from THLCustomPicker, which holds the chosen GUID
 * and runs the common search and dialog steps. Each class supplies its texts and turns a GUID into
 * display text through a read on UsedConnection(). Some add their own filters to the search input,
 * or carry a second value such as the client or project along with the choice. Those companion
 * values are set before the chosen GUID is stored or returned, so the two match by the time the
 * choice takes effect. A cancelled dialog returns nullopt and leaves both as they were.
 */
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/qdHLConnect.h"

#include <shared_mutex>

namespace hl {

namespace {

// Without system settings in the context the answer is false. The shared lock is held while the
// flag is copied out, so a writer holding the guard exclusively cannot change it during the read.
bool ProjectAssignmentsInUse(const THLDesktopContext* context) {
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    if (!sys) return false;
    std::shared_lock lock(sys->Guard());
    return sys->UseProjectAssignments;
}

} // namespace

// --- contact ---------------------------------------------------------------------------------------------------

THLPickContact::THLPickContact(QWidget* parent) : THLCustomPicker(THLPickerKind::Contact, parent) {
    SetKindTexts(
        {14, "Kontakt wählen", "Kein Kontakt gewählt", "Filter auf Kontakt", "Bitte wählen Sie einen Kontakt"});
}

// An equal value returns early and so costs no read. The held contact is not cleared here; a
// reread follows only when RereadOnMasterChange is set.
void THLPickContact::SetFilterClient_nr(const std::string& value) {
    if (value == fFilterClientNr) return;
    fFilterClientNr = value;
    if (RereadOnMasterChange) Reread();
}

// The base reread comes first; the automatic choice then runs only if the picker still holds no
// contact, so it never replaces an existing one.
void THLPickContact::Reread() {
    THLCustomPicker::Reread();
    if (AutoSelectMode != THLPickerContactAutoSelectMode::asmNone && HLCheckGuidEmpty(contact_nr())) AutoSelectItem();
}

// Takes the first row of the mode's statement, by the same path as a search hit. With no row, the
// contact and client_nr stay unchanged.
void THLPickContact::AutoSelectItem() {
    const THLListSQL sql = HLPickContactAutoSelectSQL(AutoSelectMode, FilterSQL, fFilterClientNr, User().Securitylevel);
    THLDBQueryPtr q = HLDBOpenSql(UsedConnection(), sql.SQL, sql.Params, true);
    if (q->Eof()) return;
    TakeSearchHit(*q);
}

std::string THLPickContact::GetDisplaytext(const std::string& guid) const {
    // An empty guid means the held contact. doctShowClientname is bit 2: the default
    // DisplayOptions of 1 gives 1 & 2 = 0, so no client name, while 3 gives 3 & 2 = 2 and asks for
    // it.
    return HLPickContactDisplaytext(guid.empty() ? contact_nr() : guid, DisplayOptions & doctShowClientname,
                                    UsedConnection());
}

THLPickerSearch THLPickContact::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    search.FilterClientNr = fFilterClientNr;
    return search;
}

// The row must carry both client_nr and contact_nr. The client is stored first, so code that runs
// from SetGuid already sees the client belonging to the new contact.
void THLPickContact::TakeSearchHit(THLADQuery& row) {
    client_nr = row.FieldByName("client_nr").AsString();
    SetGuid(row.FieldByName("contact_nr").AsString());
}

// The dialog hands back only the contact's GUID, so its client is read afterwards. A contact
// without a row gives an empty client_nr; a cancel skips the query and keeps the old one.
std::optional<std::string> THLPickContact::RunSelectionDialog(const std::string& searchtext) {
    std::optional<std::string> chosen = THLCustomPicker::RunSelectionDialog(searchtext);
    if (chosen) { // the client of the chosen contact
        THLDBParams params;
        params.Add("contact", Variant(*chosen));
        THLDBQueryPtr q =
            HLDBOpenSql(UsedConnection(), "select client_nr from contacts where contact_nr = :contact", params, true);
        client_nr = q->Eof() ? std::string() : q->Fields(0).AsString();
    }
    return chosen;
}

// --- invoice ---------------------------------------------------------------------------------------------------

THLPickInvoice::THLPickInvoice(QWidget* parent) : THLCustomPicker(THLPickerKind::Invoice, parent) {
    SetKindTexts({13, "Rechnung auswählen", "< Keine Rechnung gewählt >", "Filter auf Rechnung",
                  "Bitte wählen Sie eine Rechnung."});
}

std::string THLPickInvoice::GetDisplaytext(const std::string& guid) const {
    return HLPickInvoiceDisplaytext(guid.empty() ? invoice_nr() : guid, TitleUseAsFilter(), UsedConnection());
}

// --- project ---------------------------------------------------------------------------------------------------

THLPickProject::THLPickProject(QWidget* parent) : THLCustomPicker(THLPickerKind::Project, parent) {
    SetKindTexts({2, "Projekt auswählen", "< kein Projekt gewählt >", "Filter auf Projekt",
                  "Bitte wählen Sie ein Projekt nach dem Sie filtern möchten."});
}

// Whatever HLCheckGuidEmpty counts as empty is stored as an empty string, so "no project" has one
// form when set through here.
void THLPickProject::Setproject_nr(const std::string& value) {
    SetGuid(HLCheckGuidEmpty(value) ? std::string() : value);
}

// Only a change to a non-empty client drops the project: going from client A to B clears it, going
// from A to empty keeps it. The new client is stored first, so code run by the clearing sees it.
void THLPickProject::Setclient_nr(const std::string& value) {
    if (value == fClientNr) return;
    fClientNr = value;
    if (!value.empty()) Setproject_nr(std::string());
}

void THLPickProject::Setuser_nr(const std::string& value) {
    if (value == fUserNr) return;
    fUserNr = value;
    Reread();
}

void THLPickProject::SetDisplayOptions(TDisplayOptionsProject options) {
    fOptions = options;
    Reread();
}

// The filter texts are chosen from the options as they stand at this call, so set the display
// options before it. They are assigned ahead of the base call, which then finds them in place.
void THLPickProject::SetTitleUseAsFilter(bool value) {
    if (fOptions & dopMainprojectsOnly) {
        fFilterTitle = "Filter auf Hauptprojekt";
        fFilterText = "Bitte wählen Sie ein Hauptprojekt nach dem Sie filtern möchten.";
    } else {
        fFilterTitle = "Filter auf Projekt";
        fFilterText = "Bitte wählen Sie ein Projekt nach dem Sie filtern möchten.";
    }
    THLCustomPicker::SetTitleUseAsFilter(value);
}

// Also refills fInfo, which projectname(), clientname() and the other accessors read; hence the
// mutable member. After a call with a different guid they describe that project, not the held one.
// An empty project resets fInfo, so no names of an earlier project remain.
std::string THLPickProject::GetDisplaytext(const std::string& guid) const {
    const std::string nr = guid.empty() ? project_nr() : guid;
    if (HLCheckGuidEmpty(nr)) {
        fInfo = THLPickProjectInfo();
        return std::string();
    }
    fInfo = HLPickProjectRead(nr, UsedConnection());
    return HLPickProjectDisplaytext(fInfo, fOptions);
}

THLPickerSearch THLPickProject::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    search.UserNr = fUserNr;
    search.ClientNr = fClientNr;
    search.ShowProjectsOfAllUsers = fOptions & dopShowProjectsOfAllUsers;
    search.FilterByClient = fOptions & dopFilterByClient;
    search.MainprojectsOnly = fOptions & dopMainprojectsOnly;
    search.UseProjectAssignments = ProjectAssignmentsInUse(Context.get());

    return search;
}

namespace {
// The function-local static is built on first use, so an installer can be registered during static
// initialisation of another source file, whatever the order.
THLPickProjectDialogInstaller& ProjectDialogInstaller() {
    static THLPickProjectDialogInstaller installer;
    return installer;
}
} // namespace

void HLSetPickProjectDialogInstaller(THLPickProjectDialogInstaller installer) {
    ProjectDialogInstaller() = std::move(installer);
}

const THLPickProjectDialogInstaller& HLPickProjectDialogInstaller() {
    return ProjectDialogInstaller();
}

std::optional<std::string> THLPickProject::RunSelectionDialog(const std::string& searchtext) {
    // The text goes to the dialog only when it is not the text of the held project.
    const std::string text = searchtext == GetDisplaytext() ? std::string() : searchtext;
    // The installer runs only while the picker has no dialog, and it is expected to set
    // ProjectDialog on the picker. If there is still none afterwards, the plain selection dialog
    // opens.
    if (!ProjectDialog && ProjectDialogInstaller()) ProjectDialogInstaller()(*this);
    if (!ProjectDialog) return THLCustomPicker::RunSelectionDialog(text);
    const auto chosen = (*ProjectDialog)({project_nr(), fUserNr, fClientNr}, text);
    if (!chosen) return std::nullopt;
    // The fields are written directly: Setclient_nr could clear the held project and Setuser_nr
    // would reread it, both before the chosen project has been handed back.
    fClientNr = chosen->ClientNr;
    fUserNr = chosen->UserNr;
    return chosen->ProjectNr;
}

// A picker limited to main projects takes the parent of the dragged record's project, so dropping
// a subproject selects its main project.
std::string THLPickProject::DroppedGuid(const THLListDragRecord& record) const {
    if (fOptions & dopMainprojectsOnly) return HLGetParentProjectNr(record.ProjectNr, UsedConnection());
    return record.ProjectNr;
}

// --- catalogue item --------------------------------------------------------------------------------------------

THLPickCatalogItem::THLPickCatalogItem(QWidget* parent) : THLCustomPicker(THLPickerKind::CatalogItem, parent) {
    SetKindTexts({8, "Leistungsvorlage auswählen", "< keine Leistungsvorlage gewählt >", "Filter auf Leistungsvorlage",
                  "Bitte wählen Sie eine Leistungsvorlage nach der Sie filtern möchten."});
}

std::string THLPickCatalogItem::GetDisplaytext(const std::string& guid) const {
    return HLPickCatalogItemDisplaytext(guid.empty() ? Catalogitem_nr() : guid, TitleUseAsFilter(), UsedConnection());
}

// --- tasks -----------------------------------------------------------------------------------------------------

THLPickTodo::THLPickTodo(QWidget* parent) : THLPickTodo(THLPickerKind::Todo, parent) {}

THLPickTodo::THLPickTodo(THLPickerKind kind, QWidget* parent) : THLCustomPicker(kind, parent) {
    SetKindTexts({9, kind == THLPickerKind::Todo ? "Aufgabe auswählen" : "Aufgabenvorlage auswählen",
                  "< keine Aufgabe gewählt >", "Filter auf Aufgabe",
                  "Bitte wählen Sie eine Aufgabe nach der Sie filtern möchten."});
}

std::string THLPickTodo::GetDisplaytext(const std::string& guid) const {
    return HLPickTodoDisplaytext(guid.empty() ? todo_nr() : guid, UsedConnection());
}

THLPickerSearch THLPickTodo::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    if (!HLCheckGuidEmpty(project_nr)) search.TodoProjectNr = project_nr;
    return search;
}

std::optional<std::string> THLPickTodo::RunSelectionDialog(const std::string& searchtext) {
    const auto chosen = TodoDialog({todo_nr(), project_nr}, searchtext);
    if (!chosen) return std::nullopt;
    project_nr = chosen->ProjectNr; // before the task
    return chosen->TodoNr;
}

std::optional<THLPickTodoChoice> THLPickTodo::PlainTodoDialog(const THLPickTodoChoice& held,
                                                              const std::string& searchtext) {
    const std::optional<std::string> todo = THLCustomPicker::RunSelectionDialog(searchtext);
    if (!todo) return std::nullopt;
    return THLPickTodoChoice{*todo, held.ProjectNr};
}

THLPickTodoTemplate::THLPickTodoTemplate(QWidget* parent) : THLPickTodo(THLPickerKind::TodoTemplate, parent) {
    fBeforeDialogOnSearch = false;
}

std::string THLPickTodoTemplate::GetDisplaytext(const std::string& guid) const {
    return HLPickTodoTemplateDisplaytext(guid.empty() ? todo_nr() : guid, UsedConnection());
}

void THLPickTodoTemplate::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        // Naming THLCustomSearchPicker passes over THLCustomPicker's own handling of the event;
        // calling the direct base class here would bring that back.
        THLCustomSearchPicker::focusOutEvent(event); // only the edit's own handling: no search, the text stays
    });
}

} // namespace hl
