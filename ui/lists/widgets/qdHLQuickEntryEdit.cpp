/*
 * Provides the one-line edits that show a grey placeholder without focus, a preview hint while
 * typing, and create a record on Enter or a button click. The base class runs placeholder, hint
 * and add; each kind supplies Preview and DoAdd, which hand the text and Target to the quick-entry
 * functions. OnBeforeAdd is called ahead of previews and adds, so Target can be brought up to date
 * first. Target lives as long as the edit, so what an add stores in it is still there for the next
 * line.
 */
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsRights.h"
#include "model/HLFuncsProjectOps.h"
#include "ui/components/qdHint.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace hl {

namespace {

const QColor kPlaceholderColor(192, 192, 192); // silver

} // namespace

THLCustomQuickEntry::THLCustomQuickEntry(const char* buttonHint, std::shared_ptr<const THLDesktopContext> context,
                                         bool enabled, QWidget* parent)
    : QLineEdit(parent) {
    Target.Context = std::move(context);
    fButton = addAction(QIcon(), QLineEdit::TrailingPosition);
    // Without an image list the button has no icon but still works.
    if (const TqdImageList* images = GetPickerIconImages(96, false)) fButton->setIcon(images->Icon(0));
    fButton->setToolTip(QString::fromUtf8(buttonHint));
    HLConnect(fButton, &QAction::triggered, this, [this] { Add(); });
    // textEdited fires for user input only, so text set by code opens no hint.
    HLConnect(this, &QLineEdit::textEdited, this, [this] { Displaystatus(); });
    // Read-only is set besides disabled because Add and the project edit's Displaystatus test it:
    // enabling the widget later does not bring back a missing right.
    setReadOnly(!enabled);
    setEnabled(enabled);
    fButton->setEnabled(enabled);
    ShowPlaceholder();
}

THLCustomQuickEntry::~THLCustomQuickEntry() {
    CloseHint();
}

// Hides the placeholder from callers: while it is shown, the edit counts as empty.
std::string THLCustomQuickEntry::Searchtext() const {
    return fPlaceholder ? std::string() : text().toStdString();
}

// Flag and palette are reset along with the text; otherwise the value would stay grey and
// Searchtext would report it as empty.
void THLCustomQuickEntry::SetSearchtext(const std::string& value) {
    const QSignalBlocker block(this);
    fPlaceholder = false;
    setPalette(QApplication::palette(this));
    setText(QString::fromStdString(value));
}

void THLCustomQuickEntry::ShowPlaceholder() {
    const QSignalBlocker block(this);
    fPlaceholder = true;
    setText(QString::fromUtf8(HLQuickEntryPlaceholder));
    QPalette p = palette();
    p.setColor(QPalette::Text, kPlaceholderColor);
    setPalette(p);
}

// The remembered text goes with the window; if it stayed, it would no longer describe an open
// hint. Harmless when no hint is open.
void THLCustomQuickEntry::CloseHint() {
    if (fHint) FreeHintWindow(fHint, false);
    fHint = nullptr;
    fHintText.clear();
}

void THLCustomQuickEntry::Displaystatus() {
    OnBeforeAdd();
    if (!hasFocus() || Trim(Searchtext()).empty()) {
        CloseHint();
        return;
    }
    const std::string preview = Preview();
    // An unchanged preview leaves the open window untouched, so it does not flicker while typing.
    if (fHint && preview == fHintText) return;
    if (fHint && !ReopenHint()) {
        ReplaceHintWindowText(fHint, preview);
    } else {
        CloseHint();
        // The symbol is chosen when the window opens; the replacement above passes only new text.
        fHint = ShowControlHint(this, preview, 0, HasTarget() ? hsInformation : hsWarning);
    }
    fHintText = preview;
}

// Returns true only when a record was made. fAutoStart is cleared after use, so a Ctrl+Enter does
// not carry over to a later button click.
bool THLCustomQuickEntry::Add() {
    const std::string line = Searchtext();
    if (!HLQuickEntryHasText(line) || isReadOnly()) {
        fAutoStart = false;
        return false;
    }
    // Closed first, so the hint does not stand beside a message that DoAdd may show.
    CloseHint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OnBeforeAdd();
    // Asked for at the time of the add, since the edit may have been placed in another window
    // after construction; an owner already set is kept.
    if (Target.Owner == nullptr) Target.Owner = window();
    THLQuickEntryAdded added;
    try {
        added = DoAdd(line, fAutoStart);
    } catch (...) {
        // Qt stacks override cursors, so the wait cursor would remain if it were not taken back
        // before rethrowing.
        QApplication::restoreOverrideCursor();
        fAutoStart = false;
        throw;
    }
    QApplication::restoreOverrideCursor();
    fAutoStart = false;
    if (added.Nr.empty()) return false;
    // The text stays but is selected, so the next typing replaces it.
    selectAll();
    AfterAdd(added);
    return true;
}

void THLCustomQuickEntry::focusInEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::focusInEvent(event);
        // Only the placeholder is cleared; a text set through SetSearchtext survives getting the
        // focus.
        if (fPlaceholder) {
            const QSignalBlocker block(this);
            fPlaceholder = false;
            clear();
            setPalette(QApplication::palette(this));
        }
    });
}

void THLCustomQuickEntry::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        CloseHint();
        // Leaving the edit discards typed text that was not added.
        ShowPlaceholder();
        QLineEdit::focusOutEvent(event);
    });
}

void THLCustomQuickEntry::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter) {
            fAutoStart = (event->modifiers() & Qt::ControlModifier) != 0; // Ctrl+Enter: the line feed
            Add();
            // Accepted and kept from the base class, so Enter does not also reach a surrounding
            // dialog's default button.
            event->accept();
            return;
        }
        // Closes the hint but keeps the text; accepting the key stops it from closing a
        // surrounding dialog.
        if (event->key() == Qt::Key_Escape) {
            CloseHint();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void THLCustomQuickEntry::enterEvent(QEnterEvent* event) {
    HLGuardHandler([&] {
        OnBeforeAdd();
        // From the first mouse entry on, the current preview replaces the button hint given to the
        // constructor.
        fButton->setToolTip(QString::fromStdString(Preview()));
        QLineEdit::enterEvent(event);
    });
}

void THLCustomQuickEntry::leaveEvent(QEvent* event) {
    HLGuardHandler([&] {
        CloseHint();
        QLineEdit::leaveEvent(event);
    });
}

// --- kinds -------------------------------------------------------------------------------------------------------

THLQuickTaskEntry::THLQuickTaskEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : THLQuickStartableEntry("Aufgabe eintragen", context, HLQuickEntryHasRight(context, {hlrights::NewTodo}), parent) {
    // The base constructor has already set the placeholder, which is far shorter than the limit
    // and so is not cut.
    setMaxLength(128);
}

std::string THLQuickTaskEntry::Preview() {
    return HLQuickTaskPreview(Searchtext(), UseAutoReplace, Target);
}

THLQuickEntryAdded THLQuickTaskEntry::DoAdd(const std::string& line, bool autoStart) {
    return HLQuickAddTask(line, UseAutoReplace, Target, autoStart);
}

THLQuickProjectEntry::THLQuickProjectEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : THLQuickStartableEntry("Projekt hinzufügen", context,
                             HLQuickEntryHasRight(context, {hlrights::CreateProject, hlrights::CreateMainProject,
                                                            hlrights::CreateSubProject}),
                             parent) {
    setMaxLength(80);
}

// The base call comes first because it runs OnBeforeAdd, on whose targets this preview depends. An
// empty preview means no add is offered.
void THLQuickProjectEntry::Displaystatus() {
    THLQuickStartableEntry::Displaystatus();
    Button()->setEnabled(!isReadOnly() && !Preview().empty());
}

std::string THLQuickProjectEntry::Preview() {
    return HLQuickProjectPreview(Target);
}

THLQuickEntryAdded THLQuickProjectEntry::DoAdd(const std::string& line, bool autoStart) {
    return HLQuickAddProject(line, Target, autoStart);
}

THLQuickHistoryEntry::THLQuickHistoryEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : THLQuickRecordEntry("Historieneintrag erfassen", context, HLQuickEntryHasRight(context, {hlrights::NewHistory}),
                          parent) {}

std::string THLQuickHistoryEntry::Preview() {
    return HLQuickHistoryPreview(Searchtext(), UseAutoReplace, Target);
}

// The start flag is ignored, since history entries cannot be started; notes and project items do
// the same.
THLQuickEntryAdded THLQuickHistoryEntry::DoAdd(const std::string& line, bool) {
    return HLQuickAddHistory(line, UseAutoReplace, Target);
}

THLQuickNoteEntry::THLQuickNoteEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : THLQuickRecordEntry("Notiz erfassen", context, HLQuickEntryHasRight(context, {hlrights::NewNote}), parent) {}

std::string THLQuickNoteEntry::Preview() {
    return HLQuickNotePreview(Searchtext(), UseAutoReplace, Target);
}

THLQuickEntryAdded THLQuickNoteEntry::DoAdd(const std::string& line, bool) {
    return HLQuickAddNote(line, UseAutoReplace, Target);
}

// Must match the target check in HLQuickAddNote, or the hint would show the wrong symbol for what
// the add will do.
bool THLQuickNoteEntry::HasTarget() const {
    return !HLCheckGuidEmpty(Target.Client_Nr) || !HLCheckGuidEmpty(Target.Project_Nr) ||
           !HLCheckGuidEmpty(Target.Todo_Nr);
}

THLQuickProjectItemEntry::THLQuickProjectItemEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : THLQuickRecordEntry("Leistung eintragen", context, HLQuickEntryHasRight(context, {hlrights::NewProjectItem}),
                          parent) {}

// Has a side effect: each preview, including the one on mouse entry, refreshes CatalogItem_Nr or
// empties it when nothing matches.
std::string THLQuickProjectItemEntry::Preview() {
    return HLQuickProjectItemPreview(Searchtext(), UseAutoReplace, Target, CatalogItem_Nr);
}

THLQuickEntryAdded THLQuickProjectItemEntry::DoAdd(const std::string& line, bool) {
    return HLQuickAddProjectItem(line, UseAutoReplace, Target);
}

} // namespace hl
