/*
 * Gives the picker base its texts, display names and search filters for projects and tasks. Both
 * display texts take the same path: an empty argument stands for the picked key, Named checks that
 * key, and only then is the name looked up on the picker's connection.
 */
#include "screens/timestamps/widgets/qdTimestampPickers.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsDisplayNames.h"

namespace hl {

namespace {
// A malformed or empty key fails here, so it yields an empty display text without a name lookup.
bool Named(const std::string& guid) {
    return IsValidGUID(guid) && HLCheckGuidNotEmpty(guid);
}
} // namespace

TqdTimestampProjectPicker::TqdTimestampProjectPicker(QWidget* parent)
    : THLCustomPicker(THLPickerKind::Project, parent) {
    SetKindTexts({2, "Projekt auswählen", "< kein Projekt gewählt >", "Filter auf Projekt",
                  "Bitte wählen Sie ein Projekt nach dem Sie filtern möchten."});
}

std::string TqdTimestampProjectPicker::GetDisplaytext(const std::string& guid) const {
    const std::string nr = guid.empty() ? project_nr() : guid;
    return Named(nr) ? HLGetProjectname(nr, true, true, Connection) : std::string();
}

// Starts from the base's input, so whatever the base fills in is kept apart from the user and the
// client set here.
THLPickerSearch TqdTimestampProjectPicker::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    search.UserNr = UserNr;
    search.ClientNr = ClientNr;
    return search;
}

TqdTimestampTodoPicker::TqdTimestampTodoPicker(QWidget* parent) : THLCustomPicker(THLPickerKind::Todo, parent) {
    SetKindTexts({3, "Aufgabe auswählen", "< keine Aufgabe gewählt >", "Filter auf Aufgabe",
                  "Bitte wählen Sie eine Aufgabe nach der Sie filtern möchten."});
}

std::string TqdTimestampTodoPicker::GetDisplaytext(const std::string& guid) const {
    const std::string nr = guid.empty() ? todo_nr() : guid;
    return Named(nr) ? HLGetTodoname(nr, true, Connection) : std::string();
}

} // namespace hl
