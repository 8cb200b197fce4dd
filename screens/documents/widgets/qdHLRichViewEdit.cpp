#include "screens/documents/widgets/qdHLRichViewEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLKeyNames.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsRtf.h"
#include "core/qdFuncsShell.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/documents/widgets/FormPrintPreview.h"
#include "screens/documents/widgets/HLRichTextRTF.h"
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLMemoTextphrases.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIconsLists.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <vector>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The menu commands with a number of their own (the others run through lambdas).
enum TMenuTag { tagAutoCorrect = 2, tagWordWrap = 3, tagSpelling = 4 };

// The pictures of the menu's entries in the memo images.
enum TMenuImage {
    imPaste = 0,
    imCopy = 1,
    imCut = 2,
    imPhrases = 4,
    imSelectAll = 5,
    imDate = 6,
    imTime = 7,
    imUser = 8,
    imPicture = 9,
    imCrop = 10,
    imResize = 11,
    imPrint = 12
};

QAction* WithPicture(QAction* action, int image) {
    if (const TqdImageList* images = GetMemoImages()) action->setIcon(images->Icon(image));
    return action;
}

} // namespace

std::string HLTrimTrailingLineBreaks(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) --end;
    return text.substr(0, end);
}

std::string HLRichViewLinkTarget(const std::string& word) {
    static const QRegularExpression url(QStringLiteral("^(https?://|ftp://|www\\.)\\S+$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[A-Za-z]{2,}$"));
    const QString w = Q(word);
    if (url.match(w).hasMatch())
        return w.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ? "https://" + word : word;
    if (mail.match(w).hasMatch()) return "mailto:" + word;
    return std::string();
}

TqdHLRichViewEdit::TqdHLRichViewEdit(QWidget* parent) : QTextEdit(parent) {
    QFont font(Q(DefaultFontName));
    font.setPointSize(DefaultFontSize);
    document()->setDefaultFont(font);
    setAcceptRichText(true);
}

TqdHLRichViewEdit::~TqdHLRichViewEdit() = default;

void TqdHLRichViewEdit::SetTextformat(THLRichViewEditTextFormat format) {
    if (format == fTextformat) return;
    fTextformat = format;
    if (format == hlrvtfText) {
        RemoveFormatting(true, true);
        DeleteAllImages();
    } else if (format == hlrvtfRTF) {
        DeleteAllImages();
    }
}

void TqdHLRichViewEdit::SetSettingsGUID(const std::string& guid) {
    fSettingsGUID = guid == " " ? CreateGUIDString() : guid;
}

void TqdHLRichViewEdit::SetSpellCheckerActive(bool active) {
    fSpellCheckerActive = active;
    UpdateLiveSpelling();
}

void TqdHLRichViewEdit::UpdateLiveSpelling() {
    HLSetLiveSpelling(document(), fSpellCheckerActive && HLUseSpellChecker() && HLTextSpellChecker());
}

const THLUserContext& TqdHLRichViewEdit::Writer() const {
    static const THLUserContext nobody;
    return User ? *User : nobody;
}

void TqdHLRichViewEdit::Loaded() {
    const THLUserContext& user = Writer();
    if (user.LoggedIn()) {
        fSpellCheckerActive = HLReadUserParam(fSettingsGUID, "SpellCheckerActive", Variant(true)).AsBoolean();
        setLineWrapMode(HLReadUserParam(fSettingsGUID, "WordWrap", Variant(true)).AsBoolean() ? WidgetWidth : NoWrap);
        TextphrasesAutoCorrect = HLReadUserParam("Textphrases", "AutoCorrect", Variant(false)).AsBoolean();
        QFont font(Q(HLReadUserParam(fSettingsGUID, "FontName", Variant(DefaultFontName)).AsString()));
        font.setPointSize(static_cast<int>(
            HLReadUserParam(fSettingsGUID, "FontSize", Variant(static_cast<std::int64_t>(DefaultFontSize)))
                .AsInteger()));
        document()->setDefaultFont(font);
        if (!HLUserHasAnyRight(user, {std::string(hlrights::NewTextphrase), std::string(hlrights::EditTextphrase),
                                      std::string(hlrights::ViewTextphrases)})) {
            TextphrasesActive = false;
            TextphrasesAutoCorrect = false;
        }
    }
    UpdateLiveSpelling();
}

void TqdHLRichViewEdit::FromStringAnsi(const std::string& text, bool formatAfterLoading, bool clearBefore) {
    (void)formatAfterLoading; // the document lays itself out
    const std::string trimmed = HLTrimTrailingLineBreaks(text);
    if (trimmed.empty()) {
        if (clearBefore) clear();
        return;
    }
    setLineWrapMode(HLReadUserParam(fSettingsGUID, "WordWrap", Variant(true)).AsBoolean() ? WidgetWidth : NoWrap);
    if (clearBefore) clear();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty()) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat()); // appended as paragraphs
    if (fTextformat == hlrvtfText) {
        cursor.insertText(Q(trimmed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (fTextformat != hlrvtfHtml) {
        QTextDocument loaded;
        if (HLRTFToDocument(trimmed, loaded)) {
            // the pictures' data goes with them (a fragment carries only their names)
            for (QTextBlock block = loaded.begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat()) {
                        const QUrl name(it.fragment().charFormat().toImageFormat().name());
                        document()->addResource(QTextDocument::ImageResource, name,
                                                loaded.resource(QTextDocument::ImageResource, name));
                    }
            cursor.insertFragment(QTextDocumentFragment(&loaded));
        } else
            cursor.insertText(Q(trimmed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    ScanURLs();
    UpdateLiveSpelling();
}

std::string TqdHLRichViewEdit::ToRTFStringAnsi() const {
    if (IsEmpty()) return std::string();
    if (fTextformat == hlrvtfText) {
        QString plain = document()->toPlainText();
        plain.remove(QChar::ObjectReplacementCharacter);
        return HLTrimTrailingLineBreaks(plain.replace(QChar('\n'), QStringLiteral("\r\n")).toStdString());
    }
    if (fTextformat == hlrvtfHtml) return std::string();
    return HLTrimTrailingLineBreaks(HLDocumentToRTF(*document()));
}

void TqdHLRichViewEdit::FromString(const std::string& text, bool clearBefore) {
    const THLRichViewEditTextFormat format = fTextformat;
    fTextformat = hlrvtfRVF;
    FromStringAnsi(text, true, clearBefore);
    fTextformat = format;
}

std::string TqdHLRichViewEdit::ToRTFString() const {
    return IsEmpty() ? std::string() : HLTrimTrailingLineBreaks(HLDocumentToRTF(*document()));
}

bool TqdHLRichViewEdit::IsEmpty() const {
    return document()->isEmpty();
}

void TqdHLRichViewEdit::RemoveFormatting(bool removeMarkers, bool keepLinks) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor bc(block);
        bc.setBlockFormat(QTextBlockFormat());
        if (removeMarkers && block.textList()) block.textList()->remove(block);
        // The fragments first: a new format merges fragments and so ends the block's iterators.
        struct TPart {
            int Position, Length;
            QTextCharFormat Format;
        };
        std::vector<TPart> parts;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) continue; // pictures go with DeleteAllImages
            QTextCharFormat plain;
            if (keepLinks && fragment.charFormat().isAnchor()) {
                plain.setAnchor(true);
                plain.setAnchorHref(fragment.charFormat().anchorHref());
                plain.setFontUnderline(true);
                plain.setForeground(Qt::blue);
            }
            parts.push_back({fragment.position(), fragment.length(), plain});
        }
        for (const TPart& part : parts) {
            QTextCursor fc(document());
            fc.setPosition(part.Position);
            fc.setPosition(part.Position + part.Length, QTextCursor::KeepAnchor);
            fc.setCharFormat(part.Format);
        }
    }
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
}

void TqdHLRichViewEdit::DeleteAllImages() {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous()) {
        std::vector<std::pair<int, int>> images;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.emplace_back(it.fragment().position(), it.fragment().length());
        for (auto i = images.rbegin(); i != images.rend(); ++i) {
            QTextCursor c(document());
            c.setPosition(i->first);
            c.setPosition(i->first + i->second, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
}

void TqdHLRichViewEdit::ScanURLs() {
    if (!UseDetectUrls) return;
    static const QRegularExpression word(QStringLiteral("[^\\s,;]+"));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = word.globalMatch(block.text()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const std::string target = HLRichViewLinkTarget(m.captured().toStdString());
            if (target.empty()) continue;
            QTextCursor c(document());
            c.setPosition(block.position() + static_cast<int>(m.capturedStart()));
            c.setPosition(block.position() + static_cast<int>(m.capturedEnd()), QTextCursor::KeepAnchor);
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(Q(target));
            link.setFontUnderline(true);
            link.setForeground(Qt::blue);
            c.mergeCharFormat(link);
        }
}

void TqdHLRichViewEdit::DetectURLBeforeCaret() {
    if (!UseDetectUrls) return;
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QString text = block.text().left(cursor.positionInBlock());
    int start = static_cast<int>(text.size());
    while (start > 0 && !text[start - 1].isSpace() && text[start - 1] != ',' && text[start - 1] != ';') --start;
    const QString w = text.mid(start);
    const std::string target = HLRichViewLinkTarget(w.toStdString());
    QTextCharFormat plain = cursor.charFormat();
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.setFontUnderline(false);
    plain.clearForeground();
    if (!target.empty()) {
        QTextCursor c(document());
        c.setPosition(block.position() + start);
        c.setPosition(block.position() + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(Q(target));
        link.setFontUnderline(true);
        link.setForeground(Qt::blue);
        c.mergeCharFormat(link);
    }
    setCurrentCharFormat(plain); // typing after a link goes on in the plain style
}

std::string TqdHLRichViewEdit::GetCurrentWord() const {
    const QTextCursor cursor = textCursor();
    const QString all = cursor.block().text();
    const std::u32string text = all.toStdU32String();
    const int caret = static_cast<int>(all.left(cursor.positionInBlock()).toStdU32String().size());
    const THLTextphraseWord w = HLCurrentTextphraseWord(text, caret > 0 ? caret - 1 : 0);
    return QString::fromStdU32String(w.Word).toStdString();
}

bool TqdHLRichViewEdit::ExpandShortcut() {
    if (!fShortcutsRead) {
        fShortcutsRead = true;
        fShortcuts = std::make_unique<std::vector<THLTextphraseShortcut>>();
        try {
            *fShortcuts = HLReadTextphraseShortcuts(TextphrasesGroupID, Writer().UserNr, Connection);
        } catch (const std::exception&) {
            fShortcuts->clear(); // shown by the database core; nothing is expanded
        }
        for (THLTextphraseShortcut& p : *fShortcuts) p.Text = HLTrimTrailingLineBreaks(RtfToPlainText(p.Text));
    }
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QString all = block.text();
    const std::u32string text = all.toStdU32String();
    const auto points = [&all](int units) { return static_cast<int>(all.left(units).toStdU32String().size()); };
    const auto units = [](const std::u32string& of, int codePoints) {
        return static_cast<int>(QString::fromStdU32String(of.substr(0, static_cast<std::size_t>(codePoints))).size());
    };
    const int caret = points(cursor.positionInBlock());
    const THLTextphraseCompletion c = HLCompleteTextphrase(text, caret > 0 ? caret - 1 : 0, 0, *fShortcuts, false);
    if (c.Start < 0) return false;
    // The word itself, without the separator the completion counts when none follows the word.
    const int wordEnd = std::min(c.Start + c.Length, caret);
    cursor.setPosition(block.position() + units(text, c.Start));
    cursor.setPosition(block.position() + units(text, wordEnd), QTextCursor::KeepAnchor);
    cursor.insertText(Q(c.Text));
    // A phrase marks the caret's place after insertion with a vertical bar.
    const QTextCursor bar = document()->find(QStringLiteral("|"), cursor, QTextDocument::FindBackward);
    if (!bar.isNull()) {
        QTextCursor remove = bar;
        remove.removeSelectedText();
        cursor = remove;
    }
    setTextCursor(cursor);
    return true;
}

void TqdHLRichViewEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const Qt::KeyboardModifiers mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::ControlModifier) {
            switch (event->key()) {
            case Qt::Key_A:
                selectAll();
                return;
            case Qt::Key_C:
                copy();
                return;
            case Qt::Key_X:
                cut();
                return;
            case Qt::Key_V:
                paste();
                return;
            case Qt::Key_Z:
                undo();
                return;
            case Qt::Key_Y:
                redo();
                return;
            case Qt::Key_B:
                setFontWeight(fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
                return;
            case Qt::Key_U:
                setFontUnderline(!fontUnderline());
                return;
            case Qt::Key_I:
                setFontItalic(!fontItalic());
                return;
            case Qt::Key_P:
                Print();
                return;
            default:
                break;
            }
        }
        if (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) {
            if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_B) return; // not bold
            QTextEdit::keyPressEvent(event);
            return;
        }
        if (!isReadOnly() && TextphrasesActive &&
            (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Space && TextphrasesAutoCorrect)))
            if (ExpandShortcut() && event->key() == Qt::Key_F4) return; // a typed space stays after the phrase
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool separator = event->key() == Qt::Key_Space || event->key() == Qt::Key_Tab ||
                               event->text() == QStringLiteral(",") || event->text() == QStringLiteral(";");
        if (enter || separator) DetectURLBeforeCaret();
        const QTextCharFormat before = currentCharFormat();
        QTextEdit::keyPressEvent(event);
        if (before.fontPointSize() != currentCharFormat().fontPointSize() ||
            before.fontFamilies() != currentCharFormat().fontFamilies())
            RememberFont();
    });
}

void TqdHLRichViewEdit::RememberFont() {
    if (fSettingsGUID.empty()) return;
    const QFont font = currentCharFormat().font();
    HLWriteUserParam(fSettingsGUID, "FontSize", Variant(static_cast<std::int64_t>(font.pointSize())));
    HLWriteUserParam(fSettingsGUID, "FontName", Variant(font.family().toStdString()));
}

void TqdHLRichViewEdit::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        QTextEdit::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
        const QString href = anchorAt(event->position().toPoint());
        if (!href.isEmpty()) OpenURL(href.toStdString()); // http(s) and mailto only
    });
}

bool TqdHLRichViewEdit::canInsertFromMimeData(const QMimeData* source) const {
    if (fTextformat == hlrvtfText) return source->hasText();
    if (fTextformat == hlrvtfRTF) return source->hasText() || source->hasHtml() || source->hasUrls();
    return QTextEdit::canInsertFromMimeData(source);
}

void TqdHLRichViewEdit::insertFromMimeData(const QMimeData* source) {
    if (fTextformat == hlrvtfText) {
        if (source->hasText()) textCursor().insertText(source->text());
        return;
    }
    if (fTextformat == hlrvtfRTF && source->hasImage() && !source->hasText()) return;
    // A bitmap without text: shrunk on the user's word and inserted as a JPEG, or nothing.
    if (fTextformat == hlrvtfRVF && source->hasImage() && !source->hasText()) {
        PastePicture(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    const int before = document()->characterCount();
    QTextEdit::insertFromMimeData(source);
    if (fTextformat == hlrvtfRTF && document()->characterCount() != before) DeleteAllImages();
    ScanURLs();
}

void TqdHLRichViewEdit::Insert(const std::string& text) {
    if (text.empty() || isReadOnly()) return;
    textCursor().insertText(Q(text));
}

std::string TqdHLRichViewEdit::AddTextphrase(const std::string& text) {
    const std::string plain = RtfToPlainText(text.empty() ? ToRTFString() : text);
    if (HLTrimTrailingLineBreaks(plain).empty()) return std::string();
    if (!Connection) return std::string();
    return HLAddTextphrase(*Connection, Writer(), plain, TextphrasesGroupID, false);
}

bool TqdHLRichViewEdit::Print() {
    return ShowRichViewPrintPreview(window(), this);
}

QMenu* TqdHLRichViewEdit::BuildContextMenu() {
    auto* menu = new QMenu(this);
    const bool r = isReadOnly();
    const bool spelling = HLUseSpellChecker();
    const auto check = [menu](const char* caption, bool on, int tag) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(on);
        a->setData(tag);
        return a;
    };
    if (spelling) HLAddSpellingSuggestions(menu, textCursor(), !r);
    if (!menu->isEmpty()) menu->addSeparator();
    if (TextphrasesActive && !r) {
        QMenu* phrases = menu->addMenu("Textbaustein einfügen");
        WithPicture(phrases->menuAction(), imPhrases);
        QFont bold = phrases->menuAction()->font();
        bold.setBold(true);
        phrases->menuAction()->setFont(bold);
        QAction* search = phrases->addAction(
            "&Suchen", this, HLGuarded([this] {
                std::string text;
                THLTextphrasePickerEnv env; // the picker acts as the writer on the editor's connection
                env.Connection = Connection;
                env.User = &Writer();
                if (ShowTextphrasePicker(window(), text, TextphrasesGroupID, true, std::string(), env)) Insert(text);
            }));
        search->setEnabled(Connection != nullptr); // the phrases are read on the editor's connection
        phrases->addSeparator();
        std::vector<THLTextphraseShortcut> list;
        try {
            list = HLReadTextphraseMenu(TextphrasesGroupID, Writer().UserNr, Connection);
        } catch (const std::exception&) {
            list.clear(); // shown by the database core
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            THLTextphraseShortcut shown = list[i];
            shown.Text = HLTrimTrailingLineBreaks(RtfToPlainText(shown.Text));
            const std::string flat = StringReplaceAll(shown.Text, "\r\n", "");
            std::string caption = std::to_string(i + 1) + ". " + Utf8Copy(flat, 1, 40);
            if (Utf8Length(flat) > 40) caption += "...";
            if (!shown.Shortcut.empty()) caption += " [" + UpperCase(shown.Shortcut) + "]";
            phrases->addAction(Q(caption), this, HLGuarded([this, text = shown.Text] { Insert(text); }));
        }
        if (list.empty()) phrases->addAction("Keine vorhanden")->setEnabled(false);
        menu->addSeparator();
    }
    // The keys as the interface names them; the editor itself takes them.
    const auto keyed = [](const char* caption, const char* keys) {
        return QString::fromUtf8(caption) + "\t" + Q(HLGermanKeyText(keys));
    };
    WithPicture(menu->addAction(keyed("Kopieren", "Ctrl+C"), this, HLGuarded(this, &QTextEdit::copy)), imCopy);
    WithPicture(menu->addAction(keyed("Ausschneiden", "Ctrl+X"), this, HLGuarded(this, &QTextEdit::cut)), imCut)
        ->setEnabled(!r);
    WithPicture(menu->addAction(keyed("Einfügen", "Ctrl+V"), this, HLGuarded(this, &QTextEdit::paste)), imPaste)
        ->setEnabled(!r);
    WithPicture(menu->addAction(keyed("Alles auswählen", "Ctrl+A"), this, HLGuarded(this, &QTextEdit::selectAll)),
                imSelectAll);
    if (!r) {
        if (fTextformat == hlrvtfRVF) {
            menu->addSeparator();
            WithPicture(menu->addAction("Bild einfügen ...", this, HLGuarded([this] { InsertImageFromFile(); })),
                        imPicture);
            if (!PictureAtCaret().isNull()) {
                const auto change = [this](bool crop) {
                    QTextCursor picture = PictureAtCaret();
                    if (picture.isNull()) return;
                    QImage image = qvariant_cast<QImage>(document()->resource(
                        QTextDocument::ImageResource, QUrl(picture.charFormat().toImageFormat().name())));
                    if (image.isNull()) return;
                    if (crop ? ShowImageCropDialog(window(), image) : ResizePicture(image, 100))
                        ReplacePicture(picture, image);
                };
                WithPicture(menu->addAction("Bild zuschneiden ...", this, HLGuarded([change] { change(true); })),
                            imCrop);
                WithPicture(menu->addAction("Bildgröße ändern ...", this, HLGuarded([change] { change(false); })),
                            imResize);
            }
        }
        menu->addSeparator();
        if (TextphraseVariables) {
            const THLUserContext& user = Writer();
            if (user.LoggedIn())
                WithPicture(menu->addAction("Benutzername", this, HLGuarded([this, nr = user.UserNr] {
                                                Insert(
                                                    HLGetUsernameCached(Writer(), nr, false, false, false, Connection));
                                            })),
                            imUser);
            WithPicture(menu->addAction("Datum", this, HLGuarded([this] {
                                            Insert(FormatDateTime(FormatSettings().ShortDateFormat, Date()));
                                        })),
                        imDate);
            WithPicture(menu->addAction("Uhrzeit", this, HLGuarded([this] {
                                            Insert(FormatDateTime(FormatSettings().LongTimeFormat, Now()));
                                        })),
                        imTime);
            menu->addSeparator();
        }
        if (TextphrasesAutoCorrectInMenu && TextphrasesActive)
            check("Automatisches Einfügen aktiv", TextphrasesAutoCorrect, tagAutoCorrect);
        if (spelling) {
            menu->addSeparator();
            check("Automatische Rechtschreibprüfung", fSpellCheckerActive, tagSpelling);
        }
    }
    menu->addSeparator();
    check("Automatischer Zeilenumbruch", lineWrapMode() != NoWrap, tagWordWrap);
    menu->addSeparator();
    WithPicture(menu->addAction("Drucken", this, HLGuarded([this] { Print(); })), imPrint);
    HLConnect(menu, &QMenu::triggered, this, [this](QAction* a) {
        if (!a->isCheckable()) return;
        const bool on = a->isChecked();
        switch (a->data().toInt()) {
        case tagAutoCorrect:
            TextphrasesAutoCorrect = on;
            HLWriteUserParam("Textphrases", "AutoCorrect", Variant(on));
            break;
        case tagWordWrap:
            setLineWrapMode(on ? WidgetWidth : NoWrap);
            if (!fSettingsGUID.empty()) HLWriteUserParam(fSettingsGUID, "WordWrap", Variant(on));
            break;
        case tagSpelling:
            SetSpellCheckerActive(on);
            HLWriteUserParam(fSettingsGUID, "SpellCheckerActive", Variant(on));
            break;
        default:
            break;
        }
    });
    return menu;
}

void TqdHLRichViewEdit::contextMenuEvent(QContextMenuEvent* event) {
    HLGuardHandler([&] {
        QMenu* menu = BuildContextMenu();
        menu->exec(event->globalPos());
        delete menu;
    });
}

} // namespace hl
