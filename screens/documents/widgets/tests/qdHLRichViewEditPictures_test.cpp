// The pictures of the rich-text editor as a user handles them: inserted from the picture file dialog through the
// context menu (a large one offered for shrinking), shrunk through "Bildgröße ändern ...", a bitmap pasted with its
// reduction question, every picture turned into a JPEG, and an HTML file imported without loading what it names.
#include "screens/documents/widgets/qdHLRichViewEdit.h"

#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace hl {

namespace {

using test::ChooseFile;
using test::TModalScript;

// "Verkleinern auf" answered with the factor.
TModalScript::TStep Factor(int percent) {
    return [percent](QWidget& modal) {
        auto* spin = modal.findChild<QSpinBox*>("edNumber");
        ASSERT_NE(spin, nullptr) << modal.windowTitle().toStdString();
        EXPECT_EQ(modal.windowTitle().toStdString(), "Verkleinern auf");
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 100);
        spin->setValue(percent);
        static_cast<QDialog&>(modal).accept();
    };
}

struct TPicture {
    int Width = 0, Height = 0;
    bool Alpha = false;
    bool operator==(const TPicture&) const = default;
};

// The pictures of the document: their shown size and whether the stored image still has an alpha channel (a JPEG
// has none).
std::vector<TPicture> Pictures(const TqdHLRichViewEdit& edit) {
    std::vector<TPicture> pictures;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                const QImage image =
                    qvariant_cast<QImage>(edit.document()->resource(QTextDocument::ImageResource, QUrl(f.name())));
                pictures.push_back(
                    {static_cast<int>(f.width()), static_cast<int>(f.height()), image.hasAlphaChannel()});
                EXPECT_EQ(image.width(), static_cast<int>(f.width())) << "shown at the stored size";
            }
    return pictures;
}

QAction* Entry(QMenu& menu, const char* caption) {
    for (QAction* a : menu.actions())
        if (a->text() == caption) return a;
    return nullptr;
}

class RichViewEditPictures : public ::testing::Test {
protected:
    RichViewEditPictures() {
        edit.TextphrasesActive = false; // the phrase submenu reads the database
        edit.show();
    }
    std::string Png(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(200, 40, 40, 128));
        const std::string file = folder / name;
        EXPECT_TRUE(image.save(QString::fromStdString(file), "PNG"));
        return file;
    }
    // Runs the context menu's entry.
    void Run(const char* caption) {
        std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
        QAction* entry = Entry(*menu, caption);
        ASSERT_TRUE(entry) << caption;
        ASSERT_TRUE(entry->isEnabled()) << caption;
        entry->trigger();
    }

    bool fApplication = (test::HLTestApplication(), true); // before the editor
    test::TempDir folder{"hlrichpictures"};
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TqdHLRichViewEdit edit;
};

} // namespace

// A picture above the largest size brings up the question: 50 % shrinks it to a JPEG of half the size, 9 % is
// refused (the picture goes in unchanged), 100 % makes a JPEG of the same size; one within the size goes in as it is.
TEST_F(RichViewEditPictures, InsertingFromAFileShrinksALargePictureOnTheUsersWord) {
    const struct {
        const char* Name;
        int Width, Height;
        std::vector<TModalScript::TStep> Answers; // after the file dialog
        TPicture Inserted;
        bool Refused;
    } cases[] = {
        {"breit.png", 502, 40, {Factor(50)}, {251, 20, false}, false},
        {"klein.png", 9, 9, {}, {9, 9, true}, false},
        {"quadrat.png", 500, 500, {}, {500, 500, true}, false},
        {"zu_klein.png", 501, 10, {Factor(9)}, {501, 10, true}, true},
        {"gleich.png", 501, 10, {Factor(100)}, {501, 10, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        edit.clear();
        dialogs->Shown.clear();
        TModalScript modals;
        modals.Steps.push_back(ChooseFile(Png(c.Name, c.Width, c.Height)));
        for (const auto& step : c.Answers) modals.Steps.push_back(step);
        Run("Bild einfügen ...");
        EXPECT_EQ(Pictures(edit), std::vector<TPicture>{c.Inserted});
        EXPECT_EQ(dialogs->WasShown("Eingabeprüfung", "Faktor muss zwischen 10% und 100% liegen"), c.Refused);
        const bool asked = c.Width > 500 || c.Height > 500;
        EXPECT_EQ(modals.Opened.size(), asked ? 2u : 1u) << ::testing::PrintToString(modals.Opened);
    }

    // Cancelled, or a file that is no picture: nothing goes in, the latter with its error.
    edit.clear();
    {
        TModalScript modals;
        Run("Bild einfügen ...");
    }
    const std::string text = folder / "kein_bild.png";
    std::ofstream(text) << "Text";
    {
        TModalScript modals;
        modals.Steps.push_back(ChooseFile(text));
        Run("Bild einfügen ...");
    }
    EXPECT_TRUE(Pictures(edit).empty());
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back().Text.rfind("Fehler beim Einfügen der Datei \"" + text + "\"", 0), 0u)
        << dialogs->Shown.back().Text;
}

// A picture at the caret offers "Bild zuschneiden ..." and "Bildgröße ändern ..."; the size change redraws the
// picture in the document.
TEST_F(RichViewEditPictures, APictureAtTheCaretIsShrunkThroughItsMenuEntry) {
    {
        TModalScript modals;
        modals.Steps.push_back(ChooseFile(Png("foto.png", 200, 100)));
        Run("Bild einfügen ...");
    }
    ASSERT_EQ(Pictures(edit), (std::vector<TPicture>{{200, 100, true}}));
    std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
    EXPECT_TRUE(Entry(*menu, "Bild zuschneiden ..."));
    {
        TModalScript modals;
        modals.Steps.push_back(Factor(25));
        Run("Bildgröße ändern ...");
    }
    EXPECT_EQ(Pictures(edit), (std::vector<TPicture>{{50, 25, false}}));
    {
        TModalScript modals; // the crop dialog, closed
        Run("Bild zuschneiden ...");
        EXPECT_EQ(modals.Opened.size(), 1u);
    }
    EXPECT_EQ(Pictures(edit), (std::vector<TPicture>{{50, 25, false}}));

    // Away from the picture, and in a format without pictures, the entries are not there.
    edit.moveCursor(QTextCursor::Start);
    edit.textCursor().insertText("Text davor ");
    QTextCursor c = edit.textCursor();
    c.setPosition(2);
    edit.setTextCursor(c);
    menu.reset(edit.BuildContextMenu());
    EXPECT_FALSE(Entry(*menu, "Bildgröße ändern ..."));
    edit.SetTextformat(hlrvtfRTF);
    menu.reset(edit.BuildContextMenu());
    EXPECT_FALSE(Entry(*menu, "Bild einfügen ..."));
}

// A pasted bitmap goes in only after the reduction question: cancelled nothing, a factor a JPEG of that size; in the
// plain-text format a bitmap is no content at all.
TEST_F(RichViewEditPictures, APastedBitmapIsAskedForItsReduction) {
    QImage bitmap(80, 40, QImage::Format_ARGB32);
    bitmap.fill(Qt::blue);
    const auto copyBitmap = [&bitmap] {
        auto* data = new QMimeData;
        data->setImageData(bitmap);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    copyBitmap();
    {
        TModalScript modals; // cancelled
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(modals.Opened.size(), 1u);
    }
    EXPECT_TRUE(Pictures(edit).empty());
    {
        TModalScript modals;
        modals.Steps.push_back(Factor(50));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(Pictures(edit), (std::vector<TPicture>{{40, 20, false}}));
    edit.clear();
    edit.SetTextformat(hlrvtfText);
    copyBitmap();
    {
        TModalScript modals;
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(modals.Opened.empty());
    }
    EXPECT_TRUE(edit.IsEmpty());
}

TEST_F(RichViewEditPictures, EveryPictureBecomesAJpegOfItsSize) {
    for (const char* name : {"a.png", "b.png"}) {
        TModalScript modals;
        modals.Steps.push_back(ChooseFile(Png(name, 30, 20)));
        Run("Bild einfügen ...");
    }
    ASSERT_EQ(Pictures(edit), (std::vector<TPicture>{{30, 20, true}, {30, 20, true}}));
    edit.ConvertAllImagesToJpeg();
    EXPECT_EQ(Pictures(edit), (std::vector<TPicture>{{30, 20, false}, {30, 20, false}}));
}

// The HTML file's text and formatting replace the document; a picture it names is not loaded.
TEST_F(RichViewEditPictures, AnHtmlFileIsImportedWithoutWhatItNames) {
    const std::string picture = Png("extern.png", 10, 10);
    const std::string html = folder / "seite.html";
    std::ofstream(html) << "<html><body><p><b>Fett</b> und Grüße</p><img src=\"" << picture << "\"></body></html>";
    edit.setPlainText("alt");
    EXPECT_EQ(edit.ImportHtml(html), "");
    EXPECT_NE(edit.toPlainText().toStdString().find("Fett und Grüße"), std::string::npos);
    EXPECT_EQ(edit.toPlainText().toStdString().find("alt"), std::string::npos);
    QTextCursor c(edit.document());
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_TRUE(Pictures(edit).empty()) << "the named picture is not read";
}

} // namespace hl
