// The pictures of the rich-text editor: inserted from a file or the clipboard, shrunk by a factor the user gives,
// cropped, all turned into JPEGs; and the import of an HTML file.
#include "screens/documents/widgets/qdHLRichViewEdit.h"

#include "core/qdHLDialogsExt.h"
#include "reporting/engine/HLRPTextDocument.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <utility>
#include <vector>

namespace hl {

namespace {

// Puts pictures into the editor's document and changes them there. A picture lives in two places:
// its bitmap is a resource of the document under a name, and the text holds one placeholder
// character whose image format carries that name and the size. File and clipboard pictures both
// end in InsertPicture, which creates the pair; replacing or converting swaps the bitmap behind
// the name. ResizePicture asks for a factor and re-encodes, and the HTML import replaces the whole
// text.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The picture as a JPEG of the quality (-1: the default), read back.
QImage AsJpeg(const QImage& image, int quality) {
    // JPEG has no transparency, so the picture is reduced to plain RGB before encoding. If
    // encoding fails, the bytes don't decode and the result is a null image.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality);
    QImage jpeg;
    jpeg.loadFromData(bytes, "JPG");
    return jpeg;
}

// A resource may be held as a QImage or a QPixmap; anything else, including a missing resource,
// gives a null image that the caller has to test for.
QImage ImageOf(const QVariant& value) {
    if (value.canConvert<QImage>()) return value.value<QImage>();
    if (value.canConvert<QPixmap>()) return value.value<QPixmap>().toImage();
    return QImage();
}

} // namespace

// The percentage is only the value the prompt starts with. On false the caller's image is
// untouched; on true it has become a JPEG, even at 100 percent.
bool TqdHLRichViewEdit::ResizePicture(QImage& image, unsigned percentage) {
    int factor = static_cast<int>(percentage);
    if (!InputNumber(window(), "Verkleinern auf", "Prozent", factor, 1, 100)) return false;
    // The prompt accepts 1 to 100, so the lower limit of 10 is enforced here: 5 passes the prompt
    // and is refused with the message.
    if (factor < 10 || factor > 100) {
        HLShowInfoMessageOnForm(window(), "Faktor muss zwischen 10% und 100% liegen", "Eingabeprüfung", std::string(),
                                "icoInfo");
        return false;
    }
    QImage bitmap = image;
    // Integer arithmetic rounds down: 1015 x 500 at 50 percent becomes 507 x 250.
    if (factor < 100) ResizeBitmap(bitmap, bitmap.width() * factor / 100, bitmap.height() * factor / 100, false);
    image = AsJpeg(bitmap, 80);
    emit textChanged();
    return true;
}

void TqdHLRichViewEdit::InsertPicture(const QImage& image, const std::string& name) {
    // Each picture a name of its own in the document's resources: two files of one name are two pictures.
    QString url = Q(name.empty() ? std::string("bild") : name);
    // Adding a resource under a used name would change the picture already shown under it. With
    // "plan.png" taken, the next one becomes "plan.png#2", then "plan.png#3".
    for (int n = 2; !document()->resource(QTextDocument::ImageResource, QUrl(url)).isNull(); ++n)
        url = Q(name) + "#" + QString::number(n);
    document()->addResource(QTextDocument::ImageResource, QUrl(url), image);
    QTextImageFormat format;
    format.setName(url);
    format.setWidth(image.width());
    format.setHeight(image.height());
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    textCursor().insertImage(format);
}

bool TqdHLRichViewEdit::InsertImageFromFile(const std::string& fileName) {
    std::string chosen = fileName;
    const std::string filter = std::string("Bilder") +
                               " (*.png *.jpg *.jpeg *.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;" + "Bitmap (*.bmp);;" +
                               "Alle Dateien" + " (*)";
    // False covers both a cancelled dialog and an unreadable picture; only the latter shows a
    // message.
    if (!ShowPictureFileDialog(window(), "Bild einfügen ...", filter, std::string(), chosen)) return false;
    QImage image(Q(chosen));
    if (image.isNull()) {
        HLShowErrorMessageOnForm(window(), "Fehler beim Einfügen der Datei \"" + chosen +
                                               "\"\r\rDie Datei ist kein lesbares Bild.");
        return false;
    }
    // One side over the limit is enough: with a limit of 1000, 1200 x 800 asks and 1000 x 1000
    // doesn't. A limit below 1 turns the question off.
    if (MaxImageSize >= 1 && (image.width() > MaxImageSize || image.height() > MaxImageSize))
        ResizePicture(image, 100); // declined or refused: the picture as it is
    InsertPicture(image, QFileInfo(Q(chosen)).fileName().toStdString());
    return true;
}

void TqdHLRichViewEdit::PastePicture(const QImage& image) {
    QImage picture = image;
    // Here the factor is asked for whatever the size, and declining it inserts nothing, unlike
    // with a file.
    if (!picture.isNull() && ResizePicture(picture, 100)) InsertPicture(picture, std::string());
}

QTextCursor TqdHLRichViewEdit::PictureAtCaret() const {
    const QTextCursor caret = textCursor();
    // The picture before the caret wins over the one after it. With the caret at 5, characters 4
    // and 5 are tried in that order; at 0 the first try is -1 and is skipped.
    for (const int at : {caret.position() - 1, caret.position()}) {
        if (at < 0 || at + 1 >= document()->characterCount()) continue; // the document's last position
        QTextCursor c(document());
        c.setPosition(at);
        // The cursor has to end behind the character, because charFormat() reports the character
        // before the cursor's position.
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        if (c.charFormat().isImageFormat() && c.selectedText() == QString(QChar::ObjectReplacementCharacter)) return c;
    }
    // A null cursor means no picture touches the caret.
    return QTextCursor();
}

// The cursor must select the picture, as PictureAtCaret returns it. The name stays, so the new
// bitmap takes the old one's place; the size is set anew, or it would be drawn stretched to the
// old measures.
void TqdHLRichViewEdit::ReplacePicture(QTextCursor& picture, const QImage& image) {
    QTextImageFormat format = picture.charFormat().toImageFormat();
    document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
    format.setWidth(image.width());
    format.setHeight(image.height());
    picture.setCharFormat(format);
}

void TqdHLRichViewEdit::ConvertAllImagesToJpeg() {
    std::vector<std::pair<int, QTextImageFormat>> pictures;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    pictures.emplace_back(it.fragment().position() + i, it.fragment().charFormat().toImageFormat());
    for (const auto& [position, format] : pictures) {
        const QImage image = ImageOf(document()->resource(QTextDocument::ImageResource, QUrl(format.name())));
        if (image.isNull()) continue;
        document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), AsJpeg(image, -1));
    }
    // Exchanging a resource doesn't alter the text, so the layout has to be told to draw
    // everything again.
    document()->markContentsDirty(0, document()->characterCount());
}

std::string TqdHLRichViewEdit::ImportHtml(const std::string& fileName) {
    QFile file(Q(fileName));
    if (!file.open(QIODevice::ReadOnly)) return std::string();
    // The file comes from anywhere: the document it is read into loads nothing it refers to.
    THLRPTextDocument html;
    html.setHtml(QString::fromUtf8(file.readAll()));
    // Cleared only once the file has been opened, so an unreadable file leaves the text as it was.
    // Clearing also drops the undo history.
    clear();
    if (fTextformat == hlrvtfText)
        textCursor().insertText(html.toPlainText());
    else
        textCursor().insertFragment(QTextDocumentFragment(&html));
    DeleteAllImages(); // the pictures it names were not read
    return std::string();
}

} // namespace hl
