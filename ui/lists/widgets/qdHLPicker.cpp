/*
 * Drives the search fields: a line edit with a search button, a search edit that also fires on
 * Enter, and the pickers, which hold the identifier of one record and show its display text. In a
 * picker, Enter or leaving the field turns typed text into a selection: a single database hit is
 * taken at once, otherwise the selection dialog opens. Hits, dialog choices, drops and clearing
 * meet in SetGuid, which keeps text, hint and fGuid in step and emits SelectionChanged. The kinds
 * at the end add their texts, display text and search filters.
 */
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace hl {

namespace {

const QColor kHighlight(241, 176, 107);

bool WithoutModifiers(const QKeyEvent* event) {
    return (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// --- search edit -----------------------------------------------------------------------------------------------

THLCustomSearchPicker::THLCustomSearchPicker(QWidget* parent) : QLineEdit(parent) {
    // The action must exist before the next two calls, which both use fButton.
    fButton = addAction(QIcon(), QLineEdit::TrailingPosition);
    SetButtonImage(3);
    SetButtonHint("Suchen");
    HLConnect(fButton, &QAction::triggered, this, [this] { emit ButtonClicked(); });
    HLConnect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

void THLCustomSearchPicker::SetEmptyText(const std::string& text) {
    setPlaceholderText(QString::fromStdString(text));
}

void THLCustomSearchPicker::SetButtonHint(const std::string& hint) {
    fButton->setToolTip(QString::fromStdString(hint + " (F3)"));
}

// The picker icon list of this library holds the search picture at its start and not the pictures of the record
// kinds; every picker shows the search picture.
void THLCustomSearchPicker::SetButtonImage(int index) {
    fImageIndex = index;
    if (const TqdImageList* images = GetPickerIconImages(96, false)) fButton->setIcon(images->Icon(0));
}

bool THLCustomSearchPicker::IsValidSearchtext() const {
    return HLIsValidSearchtext(text().toStdString(), EmptyText());
}

// A text that is not valid for a search comes back as an empty string, which THLCustomPicker
// treats like an empty field.
std::string THLCustomSearchPicker::Searchtext() const {
    return IsValidSearchtext() ? HLCleanSearchtext(text().toStdString(), AntiSQLInjection) : std::string();
}

void THLCustomSearchPicker::SetSearchtext(const std::string& text) {
    const QSignalBlocker block(this);
    setText(QString::fromStdString(HLCleanSearchtext(text, AntiSQLInjection)));
    // The blocked signal does not reach the connection made in the constructor, so the colour is
    // updated here.
    TextChanged();
}

void THLCustomSearchPicker::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const QString typed = event->text();
        // Only single ASCII characters are tested, since the cast to char would not keep others
        // intact: "ä" (228) goes straight on to the line edit.
        if (AntiSQLInjection && typed.size() == 1 && typed[0].unicode() < 128 &&
            HLIsForbiddenSearchKey(static_cast<char>(typed[0].unicode()), true)) {
            QApplication::beep();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F3) {
            emit ButtonClicked();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace && !placeholderText().isEmpty() && text().size() < 2) {
            clear(); // the placeholder shows again
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void THLCustomSearchPicker::focusInEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::focusInEvent(event);
        // The word "Suchen" standing in the field counts as a prompt and is removed. Any other
        // text is selected, so that typing replaces it.
        if (Trim(text().toStdString()) == "Suchen")
            clear();
        else
            selectAll();
    });
}

void THLCustomSearchPicker::TextChanged() {
    if (!ColorizeWhenSet) return;
    QPalette p = palette();
    // The normal colour comes from the application's palette, because the widget's own may already
    // hold the highlight.
    p.setColor(QPalette::Base, IsValidSearchtext() ? kHighlight : QApplication::palette().color(QPalette::Base));
    setPalette(p);
}

THLSearchEdit::THLSearchEdit(QWidget* parent) : THLCustomSearchPicker(parent) {}

void THLSearchEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Enter acts like the button only without modifiers; combinations such as Ctrl+Enter go on
        // to the base class.
        if (IsEnter(event) && WithoutModifiers(event)) {
            emit ButtonClicked();
            event->accept();
            return;
        }
        // Esc clears a search that is typed and searches again (an empty one leaves Esc to the window).
        if (event->key() == Qt::Key_Escape && WithoutModifiers(event) && !text().isEmpty()) {
            clear();
            emit ButtonClicked();
            event->accept();
            return;
        }
        THLCustomSearchPicker::keyPressEvent(event);
    });
}

// --- picker base -----------------------------------------------------------------------------------------------

THLCustomPicker::THLCustomPicker(THLPickerKind kind, QWidget* parent) : THLCustomSearchPicker(parent), fKind(kind) {
    // The same three kinds have a case in DroppedGuid; a further kind that takes drops needs both.
    setAcceptDrops(kind == THLPickerKind::Client || kind == THLPickerKind::Project || kind == THLPickerKind::User);
    HLConnect(this, &THLCustomSearchPicker::ButtonClicked, this, [this] {
        emit BeforeSelectionDialog();
        // The button opens the dialog with no search text and without searching first, unlike
        // Enter, which goes through Search.
        OpenDialog(std::string());
    });
}

// The filter texts come from SetKindTexts, so that must have run before. Switching the flag off
// leaves title and hint as they are.
void THLCustomPicker::SetTitleUseAsFilter(bool value) {
    fTitleUseAsFilter = value;
    if (!value) return;
    Title = fFilterTitle;
    Titletext = {fFilterText};
    if (!Title.empty()) Button()->setToolTip(QString::fromStdString(Title + " (F3)"));
}

void THLCustomPicker::SetGuid(const std::string& guid) {
    // An empty identifier needs its own branch: GetDisplaytext reads it as "the record held" and
    // would show the old selection again.
    if (!guid.empty()) {
        const QString shown = QString::fromStdString(GetDisplaytext(guid));
        const QSignalBlocker block(this);
        setText(shown);
        setCursorPosition(0); // the start of a long text shows
        setToolTip(shown);
    } else {
        const QSignalBlocker block(this);
        clear();
        setToolTip(QString::fromStdString(fHintNothingChosen));
    }
    // The text was set with signals blocked, so the highlight has to be brought up to date by
    // hand.
    TextChanged();
    if (hasFocus()) selectAll();
    // The text now comes from the selection and not from typing, so focusOutEvent does not search
    // for it.
    setModified(false);
    // Setting the same identifier again refreshes the text but emits nothing. fGuid is assigned
    // before the signal, so receivers already read the new selection.
    if (guid != fGuid) {
        fGuid = guid;
        emit SelectionChanged();
    }
}

// The part common to all kinds; overrides call it first and add their own filters.
THLPickerSearch THLCustomPicker::SearchInput() const {
    THLPickerSearch search;
    search.FilterSQL = FilterSQL;
    search.Securitylevel = User().Securitylevel;
    search.LoggedInUserNr = User().UserNr;
    return search;
}

// Exactly one hit is taken without a dialog, and then AfterSelectionDialog is not emitted. With no
// hit or several, say 0 or 7 for "Meier", the dialog opens, with "Meier" as its search text if
// withSearchtext is set.
void THLCustomPicker::Search(bool withSearchtext) {
    // Emitted before SearchInput, so a FilterSQL that a handler sets here already applies to this
    // query.
    if (fBeforeDialogOnSearch) emit BeforeSelectionDialog();
    THLPickerSearch search = SearchInput();
    search.Searchtext = Searchtext();
    const THLListSQL sql = HLBuildPickerSearchSQL(fKind, search);
    THLDBQueryPtr q = HLDBOpenSql(UsedConnection(), sql.SQL, sql.Params, true);
    if (q->RecordCount() == 1) {
        q->First();
        TakeSearchHit(*q);
        return;
    }
    OpenDialog(withSearchtext ? search.Searchtext : std::string());
}

void THLCustomPicker::TakeSearchHit(THLADQuery& row) {
    // The first column of the search SQL has to be the record's identifier.
    SetGuid(row.Fields(0).AsString());
}

std::optional<std::string> THLCustomPicker::RunSelectionDialog(const std::string& searchtext) {
    return SelectionDialog(fGuid, searchtext);
}

std::optional<std::string> THLCustomPicker::KindSelectionDialog(const std::string& heldGuid,
                                                                const std::string& searchtext) {
    const THLPickerDialog dialog = HLPickerDefaultSelectionDialog(*this);
    // A kind without a dialog gives the same result as a cancelled one: OpenDialog leaves the
    // selection alone.
    if (!dialog) return std::nullopt;
    return dialog(heldGuid, searchtext);
}

void THLCustomPicker::OpenDialog(const std::string& searchtext) {
    // No value means nothing was chosen, while an empty string is a choice and clears the
    // selection. AfterSelectionDialog follows SetGuid, so its handlers see the new record, and it
    // is emitted even if the same record was chosen again.
    if (const auto chosen = RunSelectionDialog(searchtext)) {
        SetGuid(*chosen);
        emit AfterSelectionDialog();
    }
}

namespace {

std::optional<THLListDragRecord> DraggedRecord(const QMimeData* data) {
    if (!data || !data->hasFormat(HLListRecordMimeType)) return std::nullopt;
    return HLDecodeListDragRecord(data->data(HLListRecordMimeType).toStdString());
}

} // namespace

void THLCustomPicker::dragEnterEvent(QDragEnterEvent* event) {
    // A drag-enter event is a drag-move event in Qt, so one test serves both. Qt sends the later
    // moves and the drop only to a widget that accepted the enter.
    HLGuardHandler([&] { dragMoveEvent(event); });
}

void THLCustomPicker::dragMoveEvent(QDragMoveEvent* event) {
    HLGuardHandler([&] {
        const auto record = DraggedRecord(event->mimeData());
        if (record && HLPickerAcceptsDrop(fKind, record->SourceClass, record->NodeKind)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    });
}

void THLCustomPicker::dropEvent(QDropEvent* event) {
    HLGuardHandler([&] {
        const auto record = DraggedRecord(event->mimeData());
        if (!record || !HLPickerAcceptsDrop(fKind, record->SourceClass, record->NodeKind)) {
            event->ignore();
            return;
        }
        // Reported as a copy, so the source of the drag does not take its record for moved away.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        SetGuid(DroppedGuid(*record));
    });
}

// The picker's kind decides which number is used, not the kind of the dragged record, so one
// record can serve different pickers. The default returns the held identifier, with which SetGuid
// changes no selection.
std::string THLCustomPicker::DroppedGuid(const THLListDragRecord& record) const {
    switch (fKind) {
    case THLPickerKind::Client:
        return record.ClientNr;
    case THLPickerKind::Project:
        return record.ProjectNr;
    case THLPickerKind::User:
        return record.UserNr;
    default:
        return fGuid;
    }
}

void THLCustomPicker::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (IsEnter(event) && WithoutModifiers(event)) {
            event->accept();
            // Enter in an empty field clears the selection and reports it through
            // AfterSelectionDialog, although no dialog was open.
            if (Trim(Searchtext()).empty()) {
                SetGuid(std::string());
                emit AfterSelectionDialog();
            } else {
                Search(true);
            }
            return;
        }
        THLCustomSearchPicker::keyPressEvent(event);
    });
}

void THLCustomPicker::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        // another window activated or a menu dropped down: the user has not left the field, the text stays as typed
        // (a selection dialog opened now would come up over a window that is closing)
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
            QLineEdit::focusOutEvent(event);
            return;
        }
        // Searchtext is also empty for a text that is not valid for a search, so leaving the field
        // with one clears the selection too.
        if (Searchtext().empty())
            SetGuid(std::string());
        else if (CheckOnExit && isModified())
            Search(true);
        {
            // Whatever happened above, the field ends up showing the held record. If "Meier" is
            // held and "Sch" was typed, "Meier" returns when CheckOnExit is off or the dialog was
            // cancelled.
            const QSignalBlocker block(this);
            setText(fGuid.empty() ? QString() : QString::fromStdString(GetDisplaytext()));
        }
        QLineEdit::focusOutEvent(event);
    });
}

// Meant for the constructors of the kinds. Image and hint take effect at once; the filter texts
// are only kept until SetTitleUseAsFilter(true) uses them.
void THLCustomPicker::SetKindTexts(const THLPickerKindTexts& texts) {
    SetButtonImage(texts.Image);
    SetButtonHint(texts.Hint);
    fHintNothingChosen = texts.NothingChosen;
    fFilterTitle = texts.FilterTitle;
    fFilterText = texts.FilterText;
}

// --- kinds -----------------------------------------------------------------------------------------------------

THLPickUser::THLPickUser(QWidget* parent) : THLCustomPicker(THLPickerKind::User, parent) {
    SetKindTexts({0, "Mitarbeiter auswählen", "< kein Mitarbeiter gewählt >", "Filter auf Mitarbeiter",
                  "Bitte wählen Sie einen Mitarbeiter nach dem Sie filtern möchten."});
}

std::string THLPickUser::GetDisplaytext(const std::string& guid) const {
    // An empty identifier stands for the user held, which lets the base class ask for the current
    // text without an argument; the other kinds follow the same rule.
    return HLPickUserDisplaytext(User(), guid.empty() ? user_nr() : guid, EmptyUserText, ShowSYSTEMOnEmptyUser,
                                 UsedConnection());
}

THLPickerSearch THLPickUser::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    // Added to the base filters, so FilterSQL and the workgroup are both handed to the search.
    search.FilterWorkgroupNr = FilterWorkgroup_Nr;
    return search;
}

THLPickClient::THLPickClient(QWidget* parent) : THLCustomPicker(THLPickerKind::Client, parent) {
    SetKindTexts({1, "Kunden auswählen", "< kein Kunde gewählt >", "Filter auf Kunde",
                  "Bitte wählen Sie einen Kunden nach dem Sie filtern möchten."});
}

std::string THLPickClient::GetDisplaytext(const std::string& guid) const {
    return HLPickClientDisplaytext(guid.empty() ? client_nr() : guid, UsedConnection());
}

THLWorkgroupPicker::THLWorkgroupPicker(QWidget* parent) : THLCustomPicker(THLPickerKind::Workgroup, parent) {
    SetKindTexts({4, "Arbeitsgruppe auswählen.", "< Keine Arbeitsgruppe gewählt >", "Filter auf Arbeitsgruppe",
                  "Bitte wählen Sie eine Arbeitsgruppe nach der Sie filtern möchten."});
    // Search does not emit BeforeSelectionDialog for this kind; a click on the button or F3 still
    // does.
    fBeforeDialogOnSearch = false;
}

void THLWorkgroupPicker::SetVisibilityMode(TqdHLVisibilityMode mode) {
    fVisibilityMode = mode;
    Reread();
}

std::string THLWorkgroupPicker::GetDisplaytext(const std::string& guid) const {
    return HLPickWorkgroupDisplaytext(guid.empty() ? Workgroup_nr() : guid, UsedConnection());
}

THLPickerSearch THLWorkgroupPicker::SearchInput() const {
    THLPickerSearch search = THLCustomPicker::SearchInput();
    search.VisibilityMode = fVisibilityMode;
    // Asked for at each search from the settings of the picker's Context, not stored in the
    // picker.
    search.WorkgroupsActive = HLWorkgroupsActive(HLContextSystemSettings(Context));
    return search;
}

} // namespace hl
