/*
 * Builds sample widgets from fixed texts and numbers, so that the pictures don't depend on a
 * user's data. HLGalleryMoreEntries joins each name and size to a builder function, and a widget
 * comes into being only when that function is called. The builders hand out new widgets without a
 * parent, except GeneralProgress, whose windows belong to objects in a static vector. Pages
 * switches the shared icon look while it builds and ends with the modern one, so what is built
 * after it starts from there.
 */
#include "gallery/HLGalleryMore.h"

#include "data/HLConfigTypes.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/HLFuncsGUIModePages.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/dialogs/FormQDProgress.h"
#include "ui/qdHLIconsLists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace hl {

namespace {

// General progress windows live in the gallery's keeping; the picture shows their window.
QWidget* GeneralProgress(const std::function<void(TQDProgress&)>& fill) {
    static std::vector<std::unique_ptr<TQDProgress>> windows;
    windows.push_back(std::make_unique<TQDProgress>());
    TQDProgress& p = *windows.back();
    p.DelayBeforeClose = 0;
    // Has to be set before Show: Qt then treats the window as visible and lays it out, but puts
    // nothing on the desktop.
    p.Window()->setAttribute(Qt::WA_DontShowOnScreen);
    p.SetCaption("Download");
    p.SetProgressIcon(piTransferInternet);
    p.SetTextBold(true);
    fill(p);
    p.Show();
    // fill runs on both sides of Show, so it must be repeatable. Setters with absolute values such
    // as SetPosition(4) end in the same state after two runs, while a call that moves the bar
    // forward would count twice.
    fill(p);
    return p.Window();
}

// Image lists under their captions, twenty pictures to a row at twice their size, on a dark strip for white
// pictures.
QWidget* ImageListSheet(const std::vector<std::pair<QString, const TqdImageList*>>& lists, bool dark = false) {
    // The list pointers are used without a test, so callers must pass existing lists. An empty
    // list still gets its caption, above a strip without pictures.
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    for (const auto& [caption, list] : lists) {
        column->addWidget(new QLabel(caption));
        auto* strip = new QWidget;
        if (dark) strip->setStyleSheet("background: #2c3e50");
        auto* grid = new QGridLayout(strip);
        grid->setSpacing(2);
        for (int i = 0; i < list->Count(); ++i) {
            auto* picture = new QLabel;
            picture->setPixmap(list->Pixmap(i, list->Size() * 2));
            // Row and column come from the running index: picture 19 ends row 0, picture 20 starts
            // row 1, and picture 45 lands in row 2, column 5.
            grid->addWidget(picture, i / 20, i % 20);
        }
        column->addWidget(strip);
    }
    // Takes up the spare height, so the strips stay together at the top.
    column->addStretch();
    return widget;
}

// A caption drawn at an angle in a frame of the size that automatic sizing gives it.
class TRotatedCaption : public QWidget {
public:
    TRotatedCaption(const QString& caption, int orientation) : fCaption(caption), fOrientation(orientation) {
        // The bold font is set first so that the bounds are worked out with the font that
        // paintEvent draws with. Fixing the resulting size then keeps the layout from stretching
        // the frame, which would hide what the automatic sizing gave.
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        HLAdjustLabelBounds(this, fCaption, fOrientation);
        setFixedSize(size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xdd, 0xe8, 0xf4));
        p.setPen(QColor(0x2f, 0x6f, 0xb9));
        // drawRect with a thin pen covers one pixel more than the rectangle's width and height;
        // without the -1 the right and bottom edges would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // Moving the origin to the middle makes the rotation turn about the centre, and the text
        // rectangle below is laid around that same point.
        p.translate(width() / 2.0, height() / 2.0);
        // The orientation counts tenths of a degree: 450 becomes rotate(-45). The sign is needed
        // because QPainter turns clockwise for positive angles.
        p.rotate(-fOrientation / 10.0); // counter-clockwise, as the orientation of a font
        // Measured without the angle, since the painter is already turned and the text is drawn
        // level in its own coordinates.
        const QSize text = QFontMetrics(font()).size(Qt::TextExpandTabs, fCaption);
        p.setPen(Qt::black);
        p.drawText(QRect(-text.width() / 2, -text.height() / 2, text.width(), text.height()), Qt::AlignCenter,
                   fCaption);
    }

private:
    QString fCaption;
    int fOrientation;
};

QWidget* RotatedCaptions() {
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    // Level, 30, 45, 90 and 270 degrees; the last two run upwards and downwards. Aligning at the
    // top lets each caption keep its own height in the row.
    for (const int orientation : {0, 300, 450, 900, 2700})
        row->addWidget(new TRotatedCaption("Stunden gesamt", orientation), 0, Qt::AlignTop);
    row->addStretch();
    return widget;
}

QWidget* CheckListScrollWidth() {
    auto* list = new QListWidget;
    for (const char* line :
         {"Kunde 4711 übertragen", "Projekt \"Umbau Lager\" mit 38 Aufgaben und allen Zeiten übertragen",
          "Rechnung 2026-117 übertragen"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(line), list);
        // A list item shows a check box only once it has a check state.
        item->setCheckState(Qt::Checked);
    }
    // The list gets the same 240 by 110 as its gallery entry before the scroll width is set, with
    // all lines already in it.
    list->resize(240, 110);
    SetCheckListScrollWidth(list);
    return list;
}

// A form with pages in the look, styled as every form is.
QWidget* Pages(TGuiMode look) {
    // Set before the tabs are made, because their icons are fetched while the form is being built.
    HLSetIconLook(look);
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    auto* tabs = new QTabWidget;
    for (const char* caption : {"Allgemein", "Adresse", "Notizen", "Dokumente"}) {
        auto* page = new QWidget;
        auto* fields = new QVBoxLayout(page);
        fields->addWidget(new QLabel(QString::fromUtf8(caption) + ":"));
        fields->addWidget(new QLineEdit("Muster GmbH"));
        fields->addStretch();
        tabs->addTab(page, HLIconByResourceName("icoInfo"), QString::fromUtf8(caption));
    }
    tabs->setCurrentIndex(1);
    column->addWidget(tabs);
    // Applied when the tabs and fields are in place, and still under the requested look. The line
    // after it always goes back to gmModern, whatever was set before the call.
    HLApplyGUIModeToForm(form, true);
    HLSetIconLook(gmModern);
    return form;
}

// The slide of an alert as a film strip: the bottom right corner of the work area at four steps.
QWidget* AlertSlide() {
    // The alert lives only for this function; the label that is returned holds nothing but the
    // pixmap painted from its picture.
    TqdHLDesktopalert alert;
    alert.setAttribute(Qt::WA_DontShowOnScreen);
    alert.Build(
        "Eine neue Version steht zum Download bereit.", 3, 0, true, [](TqdHLDesktopalert*, int) {}, "update", "", "");
    alert.show();
    const QPixmap picture = alert.grab();
    alert.hide();
    // Each frame is 30 pixels larger than the alert both ways. A picture of 300 by 100 gives
    // frames of 330 by 130, a finalTop of 29 and, with 10 pixels between frames, a strip 1360
    // wide.
    const int frameHeight = picture.height() + 30, frameWidth = picture.width() + 30;
    const int finalTop = frameHeight - 1 - picture.height();
    QPixmap strip(4 * (frameWidth + 10), frameHeight);
    strip.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&strip);
    int i = 0;
    for (const int step : {0, 3, 7, kDesktopAlertSlideSteps}) {
        const QRect frame(i * (frameWidth + 10), 0, frameWidth, frameHeight);
        p.fillRect(frame, QColor(0x3a, 0x6e, 0xa5)); // the desktop
        p.setClipRect(frame);
        const int top = HLDesktopAlertSlideTop(finalTop, frameHeight - 1, step, kDesktopAlertSlideSteps);
        // QRect::right() is the last column inside the frame, hence the + 1: in the first frame of
        // 330 a picture 300 wide starts at x = 30 and touches the right edge.
        p.drawPixmap(frame.right() + 1 - picture.width(), top, picture);
        p.setClipping(false);
        p.setPen(Qt::white);
        p.drawText(frame.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString("Schritt %1").arg(step));
        ++i;
    }
    // Painting has to end before the label takes the pixmap, as a pixmap should not be copied
    // while a painter is active on it.
    p.end();
    auto* label = new QLabel;
    label->setPixmap(strip);
    return label;
}

} // namespace

std::vector<THLGalleryEntry> HLGalleryMoreEntries() {
    std::vector<THLGalleryEntry> entries = {
        {"progress_general", QSize(),
         [] {
             // Position 4 of 12 fills a third of the bar and agrees with the text.
             return GeneralProgress([](TQDProgress& p) {
                 p.SetMax(12);
                 p.SetText1("Datei 4 von 12: Zeiterfassung.zip");
                 p.SetText2("ftp.example.org");
                 p.SetPosition(4);
             });
         }},
        {"progress_general_sub", QSize(),
         [] {
             // Two levels at once: one of three messages is done while the second is being sent,
             // so the main bar stands at 1 and the lower one at 64 of 100.
             return GeneralProgress([](TQDProgress& p) {
                 p.SetMax(3);
                 p.SetSecondBarVisible(true);
                 p.SetElapsedTimeVisible(true);
                 p.SetDetailsButtonVisible(true);
                 p.SetPauseButton(true);
                 p.SetText1("Nachricht 2 von 3 wird gesendet");
                 p.SetSubText("Anhang Rechnung_2026_117.pdf");
                 p.SetSubMax(100);
                 p.SetSubPosition(64);
                 p.SetPosition(1);
                 p.SetProgressText("Verbindung zum Server langsam", false, static_cast<TColor>(0x000080));
             });
         }},
        {"icons_timepanel", QSize(),
         [] {
             return ImageListSheet({{"Zeitpanel-Schaltflächen", GetTimepanelButtonImages(24)},
                                    {"Zeitpanel-Symbole", GetTimepanelIconImages(0)}});
         }},
        {"icons_timepanel_white", QSize(),
         [] {
             return ImageListSheet({{"Zeitpanel-Symbole (weiß)", GetTimepanelIconImages(0xFFFFFF)}}, true);
         }},
        {"icons_memo_contacts_documents", QSize(),
         [] {
             return ImageListSheet({{"Memo", GetMemoImages()},
                                    {"Kontaktarten", GetContactTypeImages()},
                                    {"Dokumente", GetDocumentImages()},
                                    {"Projektstatus", GetProjectStateImages()}});
         }},
        {"label_rotated_autosize", QSize(), RotatedCaptions},
        {"checklist_scrollwidth", QSize(240, 110), CheckListScrollWidth},
        {"pages_modern", QSize(440, 180), [] { return Pages(gmModern); }},
        {"pages_classic", QSize(440, 180), [] { return Pages(gmClassic); }},
        {"desktopalert_slide", QSize(), AlertSlide},
        {"icons_projecttree", QSize(),
         [] {
             return ImageListSheet({{"Projektbaum", GetProjectTreeImages()}});
         }},
    };
    return entries;
}

} // namespace hl
