#pragma once
// The rich-text editor of the dialogs that edit a free text: the text formats and the conversions between the editor
// and the stored string (RTF or plain text), the settings kept per kind of editor in the user parameters (word wrap,
// live spelling, the font of the default text), the keyboard commands, text phrases (shortcuts expanded with F4 or
// the space bar, the phrase menu and the picker), live spelling with suggestions, links from typed addresses, and
// printing through the print preview.
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <set>
#include <string>

class QImage;
class QMenu;

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLTextphraseShortcut;

// Stored as 0..3.
enum THLRichViewEditTextFormat { hlrvtfRVF = 0, hlrvtfRTF = 1, hlrvtfText = 2, hlrvtfHtml = 3 };

// The text without trailing line feeds, carriage returns and blanks.
std::string HLTrimTrailingLineBreaks(const std::string& text);
// A word the editor turns into a link: its target ("mailto:" in front of an e-mail address, "https://" in front of
// a "www." address), empty for an ordinary word.
std::string HLRichViewLinkTarget(const std::string& word);

class TqdHLRichViewEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TqdHLRichViewEdit(QWidget* parent = nullptr);
    ~TqdHLRichViewEdit() override;

    THLRichViewEditTextFormat Textformat() const { return fTextformat; }
    // A changed format: plain text loses formatting and pictures (links kept), formatted text without pictures
    // loses its pictures.
    void SetTextformat(THLRichViewEditTextFormat format);
    const std::string& SettingsGUID() const { return fSettingsGUID; }
    // One blank gives the editor a section of its own (a new GUID).
    void SetSettingsGUID(const std::string& guid);
    std::string DefaultFontName = "Arial";
    int DefaultFontSize = 10;
    bool UseDetectUrls = false;
    bool TextphrasesActive = true;
    bool TextphrasesAutoCorrect = true;
    bool TextphrasesAutoCorrectInMenu = true;
    bool TextphraseVariables = false;
    int TextphrasesGroupID = 0;
    THLADConnection* Connection = nullptr;
    const THLUserContext* User = nullptr; // the writer: its settings and text phrases; null: nobody
    bool SpellCheckerActive() const { return fSpellCheckerActive; }
    void SetSpellCheckerActive(bool active);

    // Reads the editor's settings from the user parameters (after the properties are set): live spelling, word
    // wrap, automatic insertion, the default font; without any text-phrase right the phrases are off.
    void Loaded();

    // The stored string into the editor (RTF, or plain text in the plain-text format) and back.
    void FromStringAnsi(const std::string& text, bool formatAfterLoading = true, bool clearBefore = true);
    std::string ToRTFStringAnsi() const;
    // RTF whatever the format.
    void FromString(const std::string& text, bool clearBefore = true);
    std::string ToRTFString() const;
    bool IsEmpty() const;

    void RemoveFormatting(bool removeMarkers, bool keepLinks);
    void DeleteAllImages();
    // Links for every address of the document (only with UseDetectUrls).
    void ScanURLs();
    // Stores the text (the editor's own when empty) as a phrase of the group; its number, empty when nothing was
    // stored.
    std::string AddTextphrase(const std::string& text = std::string());
    // The word at the caret (a separator after it included), trimmed.
    std::string GetCurrentWord() const;
    // The print preview; true when printed.
    bool Print();

    // --- pictures (qdHLRichViewEditPictures.cpp) ---------------------------------------------------------------
    // The largest width or height of a picture inserted from a file without the size question (below 1: none).
    int MaxImageSize = 500;
    // The picture file dialog ("Bild einfügen ...", preset with the name), then the chosen picture at the caret,
    // named by its file name; one larger than MaxImageSize is offered for shrinking first. False when cancelled or
    // the file is no picture ("Fehler beim Einfügen der Datei ...").
    bool InsertImageFromFile(const std::string& fileName = std::string());
    // Asks for the factor ("Verkleinern auf", "Prozent", preset percentage); a factor of 10 to 100 redraws the
    // picture at that share of its size as a JPEG of quality 80. False when cancelled or the factor is refused
    // ("Faktor muss zwischen 10% und 100% liegen"; the picture unchanged).
    bool ResizePicture(QImage& image, unsigned percentage);
    // Every picture of the document as a JPEG of the default quality, keeping its name and size.
    void ConvertAllImagesToJpeg();
    // The HTML file's content in place of the document (nothing the file refers to is loaded: pictures, style
    // sheets); the result is always the empty text.
    std::string ImportHtml(const std::string& fileName);
    // The picture at the caret (the character before it, else after it), selected; a null cursor when none.
    QTextCursor PictureAtCaret() const;
    // The picture of the cursor's selection replaced by the image, shown at the image's size.
    void ReplacePicture(QTextCursor& picture, const QImage& image);

    // The context menu as it opens now (the caller frees it).
    QMenu* BuildContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The writer given, else nobody (no settings, no text phrases of his own).
    const THLUserContext& Writer() const;
    bool ExpandShortcut();
    // A bitmap from the clipboard or a drop, shrunk on the user's word (formatted text with pictures only).
    void PastePicture(const QImage& image);
    // The picture at the caret as a picture of the document with a name of its own.
    void InsertPicture(const QImage& image, const std::string& name);
    void DetectURLBeforeCaret();
    void Insert(const std::string& text);
    void RememberFont();
    void UpdateLiveSpelling();

    THLRichViewEditTextFormat fTextformat = hlrvtfRVF;
    std::string fSettingsGUID;
    bool fSpellCheckerActive = false;
    bool fShortcutsRead = false;
    std::unique_ptr<std::vector<THLTextphraseShortcut>> fShortcuts;
};

} // namespace hl
