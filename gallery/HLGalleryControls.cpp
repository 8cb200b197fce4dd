// The gallery pictures of the input controls, the period controls and the list and tree views.
#include "gallery/HLGallery.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdHLLogoHeader.h"
#include "ui/components/qdListView.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/components/qdToolbarLegende.h"
#include "ui/components/qdTreeview.h"
#include "ui/dialogs/FormCheckProjectProgress.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QToolBar>
#include <QVBoxLayout>

namespace hl {
namespace {

// Each row sets its control through the control's own setters; adding it to the form layout makes
// it a child of form, so the caller who deletes form deletes all of it. The other builders here
// hand over their widgets the same way.
QWidget* Edits() {
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    auto* required = new TMFButtonEdit;
    // Stays without text, so that the required field shows its empty state beside the filled one
    // in the next row.
    required->SetRequired(true);
    layout->addRow("Pflichtfeld (leer)", required);
    auto* filled = new TMFButtonEdit;
    filled->SetRequired(true);
    filled->setText("Muster GmbH");
    layout->addRow("Pflichtfeld", filled);
    auto* search = new TMFButtonEdit;
    search->SetGlyphStyle(gsSearch);
    search->setText("Meier");
    layout->addRow("Mit Knopf", search);
    auto* date = new TMFButtonEdit;
    date->SetGlyphStyle(gsDate);
    date->setText("16.12.2026");
    layout->addRow("Datum", date);
    auto* ex = new TqdComboBoxEx;
    ex->AddItem("Apfel", 1);
    ex->AddItem("Birne", 2);
    ex->AddItem("Avocado", 3);
    ex->SetAsInteger(2);
    layout->addRow("Auswahl", ex);
    auto* mru = new TqdHLMRUComboBox;
    mru->setEditText("Besprechung");
    layout->addRow("Zuletzt benutzt", mru);
    auto* templates = new TqdHLPrintTemplateCombo;
    templates->addItem("Einfach");
    templates->addItem("Rechnung_A");
    templates->setCurrentIndex(1);
    layout->addRow("Vorlage", templates);
    auto* spin = new TqdSpinEdit;
    // 12.5 has an exact binary form, so the float brings no rounding digits into the picture.
    spin->SetAsFloat(12.5f);
    layout->addRow("Menge", spin);
    auto* currency = new TqdHLLabelCurrency;
    layout->addRow("Währung", currency);
    return form;
}

// Shows the display modes of the duration combo on the left and the preset lines as an open list
// on the right. 90 minutes stands in two rows, once as short text and once in minutes, so the two
// forms can be compared; 480 minutes are 8 hours and 150 are 2 hours 30.
QWidget* Durations() {
    auto* form = new QWidget;
    auto* outer = new QHBoxLayout(form);
    auto* left = new QFormLayout;
    outer->addLayout(left);
    const struct {
        const char* caption;
        TqdHLEditDurationDisplaymode mode;
        TqdHLEditDurationListmode list;
        int minutes;
    } rows[] = {
        {"Pause (lang)", hlddmTextualLong, hldlmPause, 45},
        {"Geschätzt (kurz)", hlddmTextualShort, hldlmEstimated, 90},
        {"Vorlaufzeit", hlddmTextualLong, hldlmLeadTime, 60},
        {"Minuten", hlddmTextualMinutes, hldlmPause, 90},
        {"Stunden", hlddmTextualHours, hldlmEstimatedLong, 480},
        {"Zeit", hlddmTime, hldlmPause, 150},
    };
    for (const auto& r : rows) {
        auto* d = new TqdHLEditDuration;
        d->SetDisplaymode(r.mode);
        d->SetListmode(r.list);
        d->SetMinutesTotal(r.minutes);
        d->setMinimumWidth(170);
        left->addRow(r.caption, d);
    }
    // The drop-down of a pause combo, as it opens.
    auto* list = new QListWidget;
    TqdDurationFormat f;
    // An empty preset line becomes a single space, so that the row still has text to measure and
    // keeps the height of a line.
    for (const std::string& line : HLDurationPresetTexts(f))
        list->addItem(line.empty() ? QString(" ") : QString::fromStdString(line));
    list->setFixedWidth(150);
    outer->addWidget(list);
    return form;
}

QWidget* DateTimeEdits() {
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    // One value for all three types, 16.12.2026 09:05: what differs between the first three rows
    // comes from the data type alone.
    const TDateTime value = EncodeDateTime(2026, 12, 16, 9, 5, 0);
    // Only the first element names std::pair and so fixes the element type; the braced ones after
    // it convert to that type. Keep the first one spelled out when rows are added or moved.
    for (const auto& [caption, type] :
         {std::pair{"Datum", dtDate}, {"Uhrzeit", dtTime}, {"Datum und Zeit", dtDatetime}}) {
        auto* e = new TqdHLDateTimeEdit;
        e->SetDataType(type);
        e->SetDatetime(value);
        e->setMinimumWidth(120);
        layout->addRow(caption, e);
    }
    // Gets neither a type nor a value, so it shows the control as constructed.
    auto* empty = new TqdHLDateTimeEdit;
    layout->addRow("Leer", empty);
    auto* duration = new TqdHLEditDuration;
    // No display or list mode is set here, unlike in Durations, so the 90 minutes appear in the
    // control's default form.
    duration->SetMinutesTotal(90);
    layout->addRow("Dauer", duration);
    return form;
}

// Fills the fields of every range before one is chosen, so the same function serves month, week,
// day and free range. The values agree with each other: 16.12.2026 lies in week 51, which runs
// from 14 to 20 December, and month index 11 counts from 0.
QWidget* DateRange(TqdHLDateRange range, bool visibility) {
    // The context belongs to the database the current entry started on, so it is fetched when the
    // panel is built and must not be kept from one entry to the next.
    auto* panel = new TqdHLDateRangeEdit(nullptr, HLGalleryDesktopContext());
    if (visibility) panel->SetOptions({hldroShowVisibilitymode, hldroRenderLabelsBold});
    panel->edYear->setValue(2026);
    panel->cbMonth->setCurrentIndex(11);
    panel->edWeek->setValue(51);
    panel->SetDateFrom(EncodeDate(2026, 12, 16));
    // The enum value serves directly as the row index, so the combo's rows must stand in the order
    // of TqdHLDateRange.
    panel->cbRange->setCurrentIndex(range);
    return panel;
}

QWidget* DateFilter() {
    auto* form = new QWidget;
    auto* layout = new QHBoxLayout(form);
    auto* combo = new TqdHLDateRangeCombo;
    auto* from = new TqdHLDateTimeEdit;
    auto* till = new TqdHLDateTimeEdit;
    for (TqdHLDateTimeEdit* e : {from, till}) {
        e->SetDataType(dtDate);
        e->setMinimumWidth(95);
    }
    combo->SetDropdownItems({hlfdDateAll, hlfdDateToday, hlfdDateThisWeek, hlfdDateLast7Days, hlfdDateUserdefined});
    // The row is looked up by its visible text, so the items must be filled first and the wording
    // must match exactly. findText returns -1 when nothing matches, and the combo would then stand
    // without a selection.
    combo->setCurrentIndex(combo->findText("Freie Eingabe"));
    from->SetDatetime(EncodeDate(2026, 12, 9));
    till->SetDatetime(EncodeDate(2026, 12, 16));
    combo->SetDateEdits(from, till);
    layout->addWidget(new QLabel("Zeitraum"));
    layout->addWidget(combo);
    layout->addWidget(from);
    layout->addWidget(new QLabel("-"));
    layout->addWidget(till);
    layout->addStretch();
    return form;
}

// The rows shared by the two list pictures. They hold cases where orderings part: as plain text
// Angebot10 comes before Angebot2, by number after it; the dates come with and without a time, the
// sizes in KB and MB, and one size is empty.
TqdListView* ListSample() {
    auto* list = new TqdListView;
    list->SetColumns({"Datei", "Geändert", "Größe"});
    const struct {
        const char* name;
        const char* date;
        const char* size;
        int group;
    } rows[] = {
        {"Angebot10.pdf", "01.03.2026 08:00", "120 KB", 1},
        {"Angebot2.pdf", "15.02.2026", "98 KB", 1},
        {"Logo.png", "12.12.2026", "12 KB", 2},
        {"Foto1.jpg", "11.12.2026", "1,2 MB", 2},
        {"Vertrag.docx", "02.01.2026", "", 1},
    };
    for (const auto& r : rows) {
        TqdListViewItem* row = list->AddDataitem(r.name, "");
        // Sub-items count from 0 after the caption column: 0 is Geändert, 1 is Größe.
        row->SetSubItem(0, r.date);
        row->SetSubItem(1, r.size);
        // The ids must match those ListViewGroups passes to AddGroup; ListView adds no groups.
        row->GroupId = r.group;
    }
    list->header()->resizeSection(0, 150);
    list->header()->resizeSection(1, 130);
    return list;
}

QWidget* ListView() {
    TqdListView* list = ListSample();
    list->ShowSortInHeader = true;
    list->SetCheckboxes(true);
    // The clicks come before the rows are picked by index below. Where a sort reorders the items,
    // moving these calls would put the marks on other files.
    list->ColumnClick(0);
    list->ColumnClick(0);
    // Rows 1 to 4 each get one state of their own and row 0 stays plain for comparison. The
    // indexes rely on ListSample supplying five rows.
    list->Item(1)->SetChecked(true);
    list->Item(2)->SetActive(false);
    list->Item(3)->SetColor(0x0000C0);
    list->Item(4)->SetFontStyle(1);
    return list;
}

QWidget* ListViewGroups() {
    TqdListView* list = ListSample();
    list->AddGroup("Dokumente", 1);
    list->AddGroup("Bilder", 2);
    list->SetGroupViewEnabled(true);
    return list;
}

// Nodes hang under the node passed as parent, and nullptr makes a top-level one. The check states
// passed agree with each other: Berichte is grey because Zeiteinträge is checked and Projekte is
// not. Keep that so when a child's state changes.
QWidget* TreeView() {
    auto* tree = new TqdTreeview;
    TqdTreeNode* reports = tree->AddDatatreenode(nullptr, "Berichte", false, tcsGrey);
    tree->AddDatatreenode(reports, "Zeiteinträge", false, tcsChecked);
    TqdTreeNode* projects = tree->AddDatatreenode(reports, "Projekte", false, tcsUnchecked);
    tree->AddDatatreenode(projects, "Projektübersicht", false, tcsUnchecked);
    TqdTreeNode* inactive = tree->AddDatatreenode(projects, "Alte Vorlage", false, tcsUnchecked);
    inactive->SetAktiv(false);
    TqdTreeNode* invoices = tree->AddDatatreenode(nullptr, "Rechnungen", false, tcsChecked);
    tree->AddDatatreenode(invoices, "Rechnung", false, tcsChecked)->SetFontStyle(1);
    tree->AddDatatreenode(nullptr, "Ohne Kästchen", false, tcsNone);
    // Expands only nodes that already exist, so it has to follow the last insertion.
    tree->expandAll();
    return tree;
}

QWidget* ColorButtons() {
    auto* form = new QWidget;
    auto* layout = new QHBoxLayout(form);
    const int colors[] = {0x0000FF, 0x00CCFF, 0x669933, kColorNone};
    const TIndicatorBorder borders[] = {ibFlat, ibSunken, ibRaised, ibFlat};
    // The two arrays run in parallel and the bound is written out, so a new button needs an entry
    // in both and a higher bound.
    for (int i = 0; i < 4; ++i) {
        auto* b = new TqdColorPickerButton;
        b->SetSelectionColor(colors[i]);
        b->IndicatorBorder = borders[i];
        layout->addWidget(b);
    }
    return form;
}

// The palette as it drops down, placed in a frame for the picture.
QWidget* ColorPalette(bool systemColors, bool custom) {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Serves only as the source of the popup and its settings. It is hidden but stays a child of
    // the frame, so it lives as long as the popup shown.
    auto* button = new TqdColorPickerButton(frame);
    button->hide();
    button->SetDefaultText("Automatisch");
    button->SetCustomText("Weitere Farben ...");
    button->SetShowSystemColors(systemColors);
    button->SetSelectionColor(custom ? 0xE1E1E1 : 0x0000FF);
    TColorPopup* popup = button->Popup();
    // Qt::Widget replaces the popup's window flags, so it becomes an ordinary child that the
    // layout can place and that is drawn as part of the frame. As a separate window it would be
    // missing from the picture.
    popup->setParent(frame, Qt::Widget);
    popup->SetSelectedColor(button->SelectionColor());
    if (custom) {
        popup->PickComb(QPoint(-100, -100));
        // Plays the release of the left button in the middle of the custom area, so the popup goes
        // through its own mouse handling. sendEvent delivers at once and does not take ownership,
        // which is why the event may live on the stack.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(popup->CustomRect().center()),
                            QPointF(popup->CustomRect().center()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &release);
        popup->SetSelectedColor(0x0080FF);
    }
    layout->addWidget(popup);
    // Read last, so that a size the popup takes on while handling the release counts. With margins
    // of 0 the frame then fits it exactly.
    frame->setFixedSize(popup->size());
    return frame;
}

// A store that is never asked: the picture shows the dialog only.
class TGalleryProgressStore : public THLProjectProgressStore {
public:
    // Reports that nothing was read and leaves the data untouched; Write likewise reports failure
    // and stores nothing.
    bool Read(const std::string&, TqdProjectProgressData&) override { return false; }
    bool Write(const TqdProjectProgressData&) override { return false; }
};

QWidget* ProjectProgress() {
    // Static because the dialog outlives this function and may go on using the store. It has no
    // state, so sharing it between dialogs changes nothing.
    static TGalleryProgressStore store;
    TqdProjectProgressData data;
    data.Projectname = "P-2026-017 Umbau Lager Nord (Muster GmbH, K-1002)";
    data.progress = 70;
    // 450 of 600 minutes are 75 percent, which differs from the 70 set as progress, so the two
    // figures can be told apart.
    data.minutesneeded = 450;
    data.minutesestimated = 600;
    data.progressmode = 1;
    data.MinutesNeededToday = 95;
    return new TfrmCheckProjectProgress(data, store, nullptr, HLGalleryDesktopContext());
}

QWidget* ToolbarLegend() {
    auto* frame = new QWidget;
    auto* toolbar = new QToolBar(frame);
    // The toolbar only supplies the actions for the legend; the frame owns it, but it does not
    // appear in the picture.
    toolbar->hide();
    toolbar->setIconSize(QSize(16, 16));
    const struct {
        const char* caption;
        const char* hint;
        const char* image;
        const char* keys;
    } buttons[] = {
        {"Neu", "Neuer Eintrag", "btn_new", "Ins"},
        {"Bearbeiten", "Eintrag bearbeiten", "btn_edit", "F2"},
        {"Löschen", "Eintrag löschen", "btn_delete", "Del"},
        {"", "", nullptr, ""},
        {"Drucken", "Liste drucken", "btn_print", "Ctrl+P"},
        {"Suchen", "Eintrag suchen", "btn_search", "Ctrl+F"},
        {"", "", nullptr, ""},
        {"Aktualisieren", "Liste neu lesen", "btn_refresh", "F5"},
        {"Hilfe", "", "btn_help", "F1"},
    };
    for (const auto& b : buttons) {
        // A null image marks a separator, and the row's other columns are then ignored.
        if (b.image == nullptr) {
            toolbar->addSeparator();
            continue;
        }
        QAction* a = toolbar->addAction(HLIconByResourceName(b.image), b.caption);
        // Without a tooltip of its own an action reports its text, so Hilfe falls back to its
        // caption.
        if (*b.hint != 0) a->setToolTip(b.hint);
        a->setShortcut(QKeySequence(b.keys));
    }
    auto* legend = new TqdToolbarLegende(frame);
    legend->SetToolbar(toolbar);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(legend);
    // Has to follow SetToolbar, since the width is measured on the entries the legend has by then.
    // The other arguments are constants, so the result does not vary with the screen.
    const TqdLegendSize size = HLLegendSize(legend->WidestEntry(), 7, 16, 1920);
    legend->SetColumns(size.Columns);
    frame->setFixedSize(size.Width, size.Height);
    return frame;
}

QWidget* LogoHeaders() {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(4);
    auto* plain = new TqdHLLogoHeader;
    layout->addWidget(plain);
    auto* highlight = new TqdHLLogoHeader;
    highlight->SetHighlight(true);
    layout->addWidget(highlight);
    auto* faded = new TqdHLLogoHeader;
    faded->SetBlend(110);
    layout->addWidget(faded);
    auto* disabled = new TqdHLLogoHeader;
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    return frame;
}

QWidget* Previews() {
    auto* pages = new TqdHLnxPageControl6;
    auto* none = new TqdHLHostPreviewHandler;
    // The path is meant not to exist: this tab shows the host without a readable file, and it is
    // the one selected at the end.
    none->SetFileName("/nonexistent/vertrag.docx");
    pages->addTab(none, "Vertrag.docx");
    auto* text = new TqdHLHostPreviewHandler;
    const QString file = QDir::temp().filePath("hl_gallery_notiz.txt");
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write("Rückruf bei der Muster GmbH\nThema: Angebot Lager Nord\n");
    // Closing flushes the buffered text; before that the host could find an empty or partial file.
    out.close();
    text->SetFileName(file.toStdString());
    // The file goes away right after the call, so SetFileName must have read what it needs by the
    // time it returns. A loader that reads later would find nothing.
    QFile::remove(file);
    pages->addTab(text, "Notiz.txt");
    pages->setCurrentIndex(0);
    return pages;
}

QWidget* PdfPreview() {
    const QString file = QDir::temp().filePath("hl_gallery_rechnung.pdf");
    {
        // The inner block ends the painter first and then the writer, as they are destroyed in
        // reverse order. Only then is the PDF complete and fit to be opened below.
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A6));
        // Makes one unit 1/96 inch and is set before the painter starts. The line's end at 320 is
        // thus about 85 mm along, on a sheet 105 mm wide.
        writer.setResolution(96);
        QPainter p(&writer);
        p.setFont(QFont("DejaVu Sans", 14, QFont::Bold));
        p.drawText(QPointF(30, 50), "Rechnung 2026-0147");
        p.setFont(QFont("DejaVu Sans", 9));
        p.drawText(QPointF(30, 80), "Muster GmbH, Lager Nord");
        p.drawText(QPointF(30, 100), "Beratung 6,5 Std.     812,50 EUR");
        p.drawLine(QPointF(30, 110), QPointF(320, 110));
    }
    auto* pdf = new TqdHLHostPreviewHandler;
    pdf->SetFileName(file.toStdString());
    QFile::remove(file);
    return pdf;
}

QWidget* CropDialog() {
    QImage picture(260, 160, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 260, 160);
    g.setColorAt(0, QColor(0x30, 0x60, 0xA0));
    g.setColorAt(1, QColor(0xE0, 0xA0, 0x40));
    // A new QImage has undefined pixels; the gradient covers the whole area, so none of them show.
    p.fillRect(picture.rect(), g);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, "Bild");
    // Ends the painting before the image is handed on, so the dialog gets the finished picture and
    // no painter is still active on it.
    p.end();
    return new TFrmQDHLImage(picture);
}

QWidget* UserFields(bool defined) {
    auto* fields = new TqdHLUserdefinedFields;
    fields->Tablename = "projects";
    // Captures the flag by value, since the function is kept in the widget and runs after this
    // parameter is gone. It ignores the table name and returns one definition per line, or an
    // empty text for the picture without fields.
    fields->ReadDefinitions = [defined](const std::string&) {
        return defined ? std::string("Kostenstelle\r\n_Bereich\r\nBudget\r\nAnsprechpartner\r\n") : std::string();
    };
    // Refuses every write, so nothing done in the widget is stored.
    fields->WriteDefinitions = [](const std::vector<std::string>&, const std::string&) { return false; };
    fields->HasRight = [] { return true; };
    fields->SetUserFieldValue(1, "4711 Vertrieb");
    fields->SetUserFieldValue(3, "12.000 €");
    // Comes last, when the table name, the callbacks and the values are in place.
    fields->ReadUserdefFields();
    return fields;
}

} // namespace

// Building the list creates no widget: each Make runs only when its entry is drawn, after the
// clock and database are set for it. Builders with parameters are wrapped in lambdas, because Make
// takes none. No entry names a clock, so all are drawn on the gallery's day.
std::vector<THLGalleryEntry> HLGalleryControlEntries() {
    return {
        {"edits", QSize(), Edits},
        {"duration_combos", QSize(), Durations},
        {"datetime_edits", QSize(), DateTimeEdits},
        {"daterange_month", QSize(), [] { return DateRange(hldrMonth, false); }},
        {"daterange_week", QSize(), [] { return DateRange(hldrWeek, false); }},
        {"daterange_day_visibility", QSize(), [] { return DateRange(hldrDay, true); }},
        {"daterange_free", QSize(), [] { return DateRange(hldrFree, false); }},
        {"datefilter_combo", QSize(), DateFilter},
        {"listview", QSize(420, 200), ListView},
        {"listview_groups", QSize(420, 220), ListViewGroups},
        {"treeview", QSize(260, 220), TreeView},
        {"colorpicker_buttons", QSize(), ColorButtons},
        {"colorpicker_palette", QSize(), [] { return ColorPalette(false, false); }},
        {"colorpicker_palette_system", QSize(), [] { return ColorPalette(true, false); }},
        {"colorpicker_custom", QSize(), [] { return ColorPalette(false, true); }},
        {"dialog_projectprogress", QSize(), ProjectProgress},
        {"toolbar_legend", QSize(), ToolbarLegend},
        {"logo_headers", QSize(420, 190), LogoHeaders},
        {"preview_host", QSize(360, 160), Previews},
        {"preview_host_pdf", QSize(460, 420), PdfPreview},
        {"dialog_image_crop", QSize(), CropDialog},
        {"userfields", QSize(300, 190), [] { return UserFields(true); }},
        {"userfields_empty", QSize(300, 90), [] { return UserFields(false); }},
    };
}

} // namespace hl
