// The task's text in the rich-text editor: the record's text in its format into the editor and back, files dropped
// into the text as links, the progress of a large text.
#include "screens/documents/widgets/HLRichTextRTF.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/tasks/HLTodoText.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoHtmlImport.h"

#include "core/HLIncludesEnums.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace hl {

namespace {

// Turns a UTF-8 std::string into a QString; the editor's texts cross between the record and Qt
// this way.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The editor takes dropped files as links to them, one a line.
class TTodoTextEdit : public TqdHLRichViewEdit {
public:
    using TqdHLRichViewEdit::TqdHLRichViewEdit;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        // A read-only editor never takes the files as links; whatever this test turns down goes on
        // to the base editor, which decides for itself.
        if (!isReadOnly() && FileDrop(event->mimeData()))
            event->acceptProposedAction();
        else
            TqdHLRichViewEdit::dragEnterEvent(event);
    }
    // Qt asks again while the mouse moves over the editor, so the same test as on entering is
    // repeated; accepting only the enter event would leave the moves to the base editor.
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!isReadOnly() && FileDrop(event->mimeData()))
            event->acceptProposedAction();
        else
            TqdHLRichViewEdit::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override {
        if (isReadOnly() || !FileDrop(event->mimeData())) {
            TqdHLRichViewEdit::dropEvent(event);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::vector<std::string> paths;
        for (const QUrl& url : event->mimeData()->urls()) paths.push_back(url.toLocalFile().toStdString());
        // The cursor is set to the drop point first, so the links go in there and not at the old
        // cursor; it also clears a selection, which insertPlainText would otherwise replace.
        setTextCursor(cursorForPosition(event->position().toPoint()));
        insertPlainText(Q(HLTodoFileLinks(paths)));
        ScanURLs();
        setFocus();
        QApplication::restoreOverrideCursor();
        event->acceptProposedAction();
    }

private:
    static bool FileDrop(const QMimeData* data) {
        if (!data || !data->hasUrls()) return false;
        const QList<QUrl> urls = data->urls();
        // One address that is not a local file makes the whole drop an ordinary one for the base
        // editor. The empty list is ruled out first because all_of is true for it.
        return !urls.isEmpty() && std::ranges::all_of(urls, [](const QUrl& u) { return u.isLocalFile(); });
    }
};

// Maps the record's format number to the editor's: 0 and 1 are the formatted ones, and 2, like any
// other value, gives plain text.
THLRichViewEditTextFormat EditorFormat(int textformat) {
    switch (textformat) {
    case 0:
        return hlrvtfRVF;
    case 1:
        return hlrvtfRTF;
    default:
        return hlrvtfText;
    }
}

// Puts the rich-text widget behind the interface the dialog works with. The widget is a child of
// the given parent, which owns it; fEdit only points to it.
class TRichTodoTextEditor : public THLTodoTextEditor {
public:
    TRichTodoTextEditor(QWidget* parent, THLADConnection* connection, const THLUserContext* user)
        : fEdit(new TTodoTextEdit(parent)) {
        fEdit->setObjectName("edRichViewText");
        fEdit->setTabChangesFocus(true); // Tab moves on to the next field
        fEdit->DefaultFontName = "Arial";
        fEdit->DefaultFontSize = 10;
        fEdit->UseDetectUrls = true;
        fEdit->TextphrasesGroupID = hltpTodo;
        fEdit->Connection = connection;
        fEdit->User = user;
        fEdit->document()->setUndoRedoEnabled(true);
        fEdit->SetSettingsGUID("{D50C71EF-66A2-46C6-B457-D7B990EFA13B}");
        fEdit->Loaded();
        fEdit->SetTextformat(hlrvtfText);
        // Connected last, so nothing in the set-up above reaches OnChange.
        HLConnect(fEdit, &QTextEdit::textChanged, fEdit, [this] {
            if (OnChange) OnChange();
        });
    }
    QWidget* Widget() override { return fEdit; }
    void SetTextformat(int textformat) override {
        const THLRichViewEditTextFormat format = EditorFormat(textformat);
        if (format == fEdit->Textformat()) return;
        const QSignalBlocker quiet(fEdit); // the dialog takes the new format itself
        fEdit->SetTextformat(format);
    }
    void SetText(const std::string& stored) override {
        Progress(0, "Text wird geladen", stored.size());
        {
            // loading is no change
            const QSignalBlocker quiet(fEdit);
            // The RTF test counts only for the plain format, so SetTextformat has to run before
            // SetText for a formatted record.
            if (fEdit->Textformat() == hlrvtfText && HLIsRTF(stored))
                fEdit->FromStringAnsi(HLTodoTextForEditor(stored)); // a formatted text kept as plain text
            else
                fEdit->FromStringAnsi(stored);
            // Without this, undo could go back past the loaded text. Modified() reads the
            // document's flag, which is therefore reset below as well.
            fEdit->document()->clearUndoRedoStacks();
        }
        fEdit->document()->setModified(false);
        fEdit->moveCursor(QTextCursor::End);
        Progress(2, std::string(), stored.size());
    }
    bool Modified() const override { return fEdit->document()->isModified(); }
    // The argument decides the format, not the editor's current one. Formats 0 and 1 both come out
    // as RTF, and an empty editor gives an empty string there, not an RTF frame around nothing.
    std::string Text(int textformat) const override {
        Progress(0, "Text wird gespeichert", Length());
        std::string text;
        if (EditorFormat(textformat) == hlrvtfText)
            text = HLTodoTextForRecord(Plain(), 2);
        else if (!fEdit->IsEmpty())
            text = HLTrimTrailingLineBreaks(HLDocumentToRTF(*fEdit->document()));
        Progress(2, std::string(), Length());
        return text;
    }
    // Counts UTF-16 units, while SetText measures the stored bytes, so the same text can be on
    // different sides of kLargeText when loaded and when saved.
    std::size_t Length() const override { return static_cast<std::size_t>(fEdit->toPlainText().size()); }
    void SetReadOnly(bool readOnly) override { fEdit->setReadOnly(readOnly); }
    bool ImportHtml(const std::string& html, const std::string& folder) override {
        // False means nothing was inserted; otherwise the text replaces the selection or goes in
        // at the cursor.
        if (fEdit->isReadOnly()) return false;
        // the document's text: what it refers to is not loaded
        fEdit->insertPlainText(Q(HLTodoHtmlImportText(html, folder)));
        return true;
    }

private:
    // Qt puts an object replacement character into the plain text for each embedded picture; it
    // has no meaning in a plain record and is taken out.
    std::string Plain() const {
        QString plain = fEdit->toPlainText();
        plain.remove(QChar::ObjectReplacementCharacter);
        return plain.toStdString();
    }
    // Only a large text takes long enough to show its progress.
    void Progress(int stage, const std::string& text, std::size_t size) const {
        // The end (stage 2) is reported for every size, so a shown progress always gets its
        // finish. The start is reported from 100001 on; a size of exactly 100000 stays silent.
        if (OnProgress && (stage == 2 || size > kLargeText)) OnProgress(stage, stage == 2 ? 100 : 0, text);
    }
    static constexpr std::size_t kLargeText = 100000;
    TTodoTextEdit* fEdit;
};

} // namespace

// The caller owns the returned object but not its widget, which stays with the parent.
std::unique_ptr<THLTodoTextEditor> HLNewTodoTextEditor(QWidget* parent, THLADConnection* connection,
                                                       const THLUserContext* user) {
    return std::make_unique<TRichTodoTextEditor>(parent, connection, user);
}

} // namespace hl
