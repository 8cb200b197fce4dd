/*
 * Builds named sample widgets, from task dialogs and hints to labels and icon tables, and saves
 * each as a PNG without showing it on the screen. HLGalleryEntries joins the entries listed here
 * with those of two other functions and of the registered pages. HLGalleryRender goes through
 * HLGalleryShow to HLGalleryMake, which resets the clock, the caches, the main connection and the
 * parameter store before the entry's own function creates the widget. The main connection and the
 * desktop context are process-wide; the latest HLGalleryUseMainConnection sets both. The program
 * database is created at its first use, so functions that fill it must be registered before that.
 */
#include "gallery/HLGallery.h"
#include "gallery/HLGalleryMore.h"

#include "core/HLClock.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/QDProgressbar.h"
#include "ui/components/qdButton.h"
#include "ui/components/qdHint.h"
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/FormQDHLProgress.h"
#include "ui/dialogs/qdHLDialogsQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLIcons.h"
#include "ui/qdHLIconsTable.h"
#include "worktime/WTFuncsCaches.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace hl {

namespace {

// All pictures of an image list side by side.
QWidget* ImageListStrip(const TqdImageList& list) {
    // Created without a parent, so it belongs to the caller; the labels become its children
    // through the grid and go with it.
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    for (int i = 0; i < list.Count(); ++i) {
        auto* label = new QLabel;
        label->setPixmap(list.Pixmap(i, list.Size() * 2));
        // The name is looked up by the picture's index without a range check, so Names() must hold
        // at least as many entries as Count() reports.
        label->setToolTip(QString::fromStdString(list.Names()[static_cast<std::size_t>(i)]));
        // Twelve pictures to a row: picture 14 lands in row 1, column 2.
        grid->addWidget(label, i / 12, i % 12);
    }
    return widget;
}

// The whole picture table of the buttons: number, picture, name and the command it is shown for.
QWidget* ButtonPictureTable() {
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    const TqdImageList* images = GetButtonImages(false);
    const auto& table = HLButtonPictures();
    constexpr int kRows = 41;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const THLButtonPicture& p = table[i];
        // Filled downwards, 41 entries to a block, and each block takes three grid columns. Entry
        // 45 gets row 45 % 41 = 4 and column 45 / 41 * 3 = 3; the integer division has to come
        // before the multiplication.
        const int row = static_cast<int>(i) % kRows, column = static_cast<int>(i) / kRows * 3;
        auto* number = new QLabel(QString::number(p.Number));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* picture = new QLabel;
        // The picture is chosen by the number in the table and not by the loop index, so the table
        // may have gaps or another order than the image list.
        picture->setPixmap(images->Pixmap(p.Number));
        // The label shows rich text, so the caption is escaped: a & or < in it would otherwise be
        // read as markup. Both values go in through one arg call, which keeps a percent marker in
        // the name from being replaced by the caption.
        auto* name = new QLabel(QString("%1 <span style='color:gray'>%2</span>")
                                    .arg(QString::fromUtf8(p.Name), QString::fromUtf8(p.Caption).toHtmlEscaped()));
        grid->addWidget(number, row, column);
        grid->addWidget(picture, row, column + 1);
        grid->addWidget(name, row, column + 2);
    }
    return widget;
}

QWidget* GradientSample() {
    class W : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            // Four bands of equal height: at the entry's 200 pixels each is 50 high and they start
            // at 0, 50, 100 and 150. A height not divisible by four leaves up to three rows at the
            // bottom unpainted.
            const int h = height() / 4;
            DrawGradient(p, QRect(0, 0, width(), h), gtHorizontal, {RGBToColor(40, 162, 43), clWhite});
            DrawGradient(p, QRect(0, h, width(), h), gtVertical,
                         {RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), RGBToColor(0, 0, 255)});
            DrawGradient(p, QRect(0, 2 * h, width(), h), gtHorizontalStripes, {clNavy, clSilver});
            // Inset by 20 pixels at the sides and 5 above and below; with h = 50 the rectangle
            // starts at 155 and is 40 high. The shadowed text is drawn after it and so lies on
            // top.
            AlphaBlendFillRect(p, QRect(20, 3 * h + 5, width() - 40, h - 10), RGBToColor(0, 0, 255), 96);
            DrawTextWithShadow(p, QRect(0, 3 * h, width(), h), "Schatten", clWhite, clBlack, 2, 2, Qt::AlignCenter);
        }
    };
    return new W;
}

// A task dialog as the dialog functions set it up (the dialog lives as long as the program).
QWidget* TaskDialog(std::function<void(TqdTaskDialog&)> fill) {
    // Held by pointer because the form is built on the dialog object: a growing vector moves the
    // pointers, while the dialogs keep their addresses.
    static std::vector<std::unique_ptr<TqdTaskDialog>> dialogs;
    dialogs.push_back(std::make_unique<TqdTaskDialog>());
    TqdTaskDialog& d = *dialogs.back();
    // Set before fill runs, so that an entry can replace it, as the countdown dialog does with its
    // own title.
    d.Title = "Horalog";
    fill(d);
    return new TqdTaskDialogForm(d, nullptr);
}

void Buttons(TqdTaskDialog& d, const std::vector<std::string>& captions) {
    // Ids run on from HLDialogIdFirstCustom in the order of the captions: three captions get the
    // first id, the first plus 1 and the first plus 2. The first caption is the default button.
    for (std::size_t i = 0; i < captions.size(); ++i)
        d.CustomButtons.push_back({captions[i], HLDialogIdFirstCustom + static_cast<int>(i), true});
    d.DefaultButton = HLDialogIdFirstCustom;
}

QWidget* Hint(const std::string& text, THintStyle style, int fixedWidth = -1) {
    auto* w = new TqdHintwindow(nullptr);
    w->HintStyle = style;
    w->FesteBreite = fixedWidth;
    // Comes after the style and the width, so the window is activated with both in place. A caller
    // that changes a limit afterwards has to activate it again, as the cut-off warning does.
    w->ActivateHint(QRect(0, 0, 10, 10), QString::fromStdString(text));
    return w;
}

QWidget* Bars() {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    // Against the maximum of 200 these are 0, 18.5, 50 and 100 percent: both ends, a fraction and
    // the middle.
    const std::int64_t positions[] = {0, 37, 100, 200};
    for (const std::int64_t position : positions) {
        // The maximum is set before the position, so that 200 is within the range when it arrives.
        auto* bar = new TqdProgressbar;
        bar->SetMax(200);
        bar->SetPosition(position);
        layout->addWidget(bar);
    }
    // The fifth bar shows a text in place of the percentage and keeps the maximum it was created
    // with.
    auto* text = new TqdProgressbar;
    text->SetShowPercentage(false);
    text->SetText("Datei 3 von 8");
    text->SetPosition(40);
    layout->addWidget(text);
    return w;
}

// Progress windows live in the gallery's keeping; the picture shows their window.
QWidget* Progress(std::function<void(TQDHLProgressQt&)> fill) {
    // Runs fill twice on the same window, once before and once after it is shown, so a fill
    // function must give the same result when repeated. Setters do so by themselves; anything that
    // appends needs a guard, as the details in the progress_full entry have.
    static std::vector<std::unique_ptr<TQDHLProgressQt>> windows;
    windows.push_back(CreateProgressWindowEx("Export der Zeiteinträge", piExport, "", "", 200, true, nullptr, false));
    TQDHLProgressQt& p = *windows.back();
    p.DelayBeforeClose = 0;
    fill(p);
    TFrmQDHLProgress* form = p.Window();
    // Has to be set before Show below, which would otherwise put a real window on the screen.
    form->setAttribute(Qt::WA_DontShowOnScreen);
    p.Show(false);
    fill(p);
    return form;
}

QWidget* ButtonsPanel() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    const TqdButtonType types[] = {bstOk,           bstCancel,       bstClose,  bstSave,   bstNew,
                                   bstDelete,       bstHelp,         bstEdit,   bstPrint,  bstFind,
                                   bstSaveAndClose, btnPrintPreview, btnWizard, btnRefresh};
    // Counts on through all the groups below, so each button takes the next free cell of four
    // columns. After the 14 types the drop-down button lands in row 3, column 2, the disabled one
    // in row 3, column 3, the security level in row 4, column 0, and the arrows follow from row 4,
    // column 1.
    int i = 0;
    for (const TqdButtonType type : types) {
        auto* b = new TqdButton;
        b->SetButtonType(type);
        grid->addWidget(b, i / 4, i % 4);
        ++i;
    }
    auto* drop = new TqdButton;
    drop->setText("Aktionen");
    drop->SetButtonMode(bmDropdown);
    grid->addWidget(drop, i / 4, i % 4);
    ++i;
    auto* disabled = new TqdButton;
    disabled->SetButtonType(bstDelete);
    disabled->setEnabled(false);
    grid->addWidget(disabled, i / 4, i % 4);
    ++i;
    auto* level = new TqdHLButtonSecuritylevel;
    // A fixed answer stands in for the data of a logged-in user.
    level->UserSecurity = [] { return std::make_pair(5, true); };
    level->SetSecuritylevel(2);
    grid->addWidget(level, i / 4, i % 4);
    ++i;
    for (const TqdButtonType arrow : {bstLeft, bstRight, bstUp, bstDown}) {
        auto* b = new TqdButton;
        b->SetButtonType(arrow);
        b->setFixedSize(26, 26);
        // Left-aligned because a button of fixed size would otherwise be centred in a cell that
        // the wider buttons stretch.
        grid->addWidget(b, i / 4, i % 4, Qt::AlignLeft);
        ++i;
    }
    return w;
}

QWidget* SplitterSample() {
    auto* s = new TSplitter(Qt::Horizontal);
    auto* left = new QLabel("Liste");
    left->setAlignment(Qt::AlignCenter);
    left->setStyleSheet("background: white");
    auto* right = new QLabel("Details");
    right->setAlignment(Qt::AlignCenter);
    right->setStyleSheet("background: white");
    s->addWidget(left);
    s->addWidget(right);
    return s;
}

QWidget* SecuritylevelMenu() {
    auto* level = new TqdHLButtonSecuritylevel;
    level->UserSecurity = [] { return std::make_pair(3, false); };
    level->SetSecuritylevel(1);
    level->resize(120, 26);
    // The menu is fetched after the drop-down has been opened, then hidden again and taken out of
    // its button to serve as the picture.
    level->DropDown(110);
    QMenu* menu = level->InternalMenu();
    menu->hide();
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    // The window flags are passed along because setParent without them would turn the popup into a
    // plain widget.
    menu->setParent(nullptr, menu->windowFlags()); // the picture is the menu: it keeps its button, hidden
    // The ownership is turned round: the button becomes a child of its former menu and is deleted
    // with it. The menu must be detached first, or the two would be each other's parent.
    level->setParent(menu);
    return menu;
}

QWidget* Labels() {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    const TLabelPreset presets[] = {lpHeader1, lpHeader2, lpHeader3};
    const char* names[] = {"Kopfzeile 1", "Kopfzeile 2", "Kopfzeile 3"};
    // Presets and names are parallel arrays; a further header needs an entry in both and a higher
    // bound.
    for (int i = 0; i < 3; ++i) {
        auto* l = new TqdLabel(names[i]);
        l->SetPreset(presets[i]);
        l->setFixedHeight(26);
        layout->addWidget(l);
    }
    auto* shadow = new TqdLabel("Schattentext");
    shadow->SetTexteffekt(teShadow);
    shadow->SetFontColor(clWhite);
    // The background color is meant to be filled here, so transparency is switched off along with
    // setting it; the white text stands on that blue.
    shadow->SetTransparent(false);
    shadow->SetColor(RGBToColor(80, 120, 180));
    shadow->setFixedHeight(28);
    layout->addWidget(shadow);
    auto* small = new TqdLabel("Kunde");
    small->SetCaptionSmall("Muster GmbH, Hauptstraße 1");
    small->SetTransparent(false);
    // The three channels are equal, so the byte order of the color value does not matter for this
    // grey.
    small->SetColor(0xF1F1F1);
    small->SetCaptionBevel(cbLowered);
    small->setFixedHeight(34);
    layout->addWidget(small);
    auto* fit = new TqdLabel("Dieser Titel wird verkleinert, bis er passt");
    // A copy is changed and set back, since font() gives read-only access. The size is set before
    // the fitting is switched on, as the size the fitting starts from.
    QFont f = fit->font();
    f.setPointSize(12);
    fit->setFont(f);
    fit->SetAutoFontFitting(true);
    layout->addWidget(fit);
    for (const char* theme : {"pngtheme1", "pngtheme4", "pngtheme16"}) {
        auto* themed = new TqdLabel(QString("Thema ") + theme);
        themed->SetGradient(gtTheme);
        themed->SetBackgroundResourcename(theme);
        themed->setFixedHeight(26);
        layout->addWidget(themed);
    }
    auto* disabled = new TqdLabel("Gesperrt");
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    const THLLabelMessageType types[] = {hllbmtWarning, hllbmtInfo,      hllbmtHint,
                                         hllbmtError,   hllbmtStopSmall, hllbmtForbiddenSmall};
    const char* texts[] = {"Warnung: der Zeitraum überschneidet sich",
                           "Information zum Datensatz",
                           "Tipp: Doppelklick öffnet den Eintrag",
                           "Fehler: Pflichtfeld fehlt",
                           "Gesperrt durch Abschluss",
                           "Keine Berechtigung"};
    // Runs over two parallel arrays: type and text with the same index form one message, so both
    // need the same length as the bound.
    for (int i = 0; i < 6; ++i) {
        auto* m = new TqdHLLabelMessage;
        m->SetCaption(texts[i]);
        m->SetMessageType(types[i]);
        layout->addWidget(m);
    }
    return w;
}

QWidget* WizardHeader() {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* plain = new TqdWizardheader;
    plain->SetTitel("Neues Projekt anlegen");
    plain->SetText({"Geben Sie die Daten des Projekts ein. Pflichtfelder sind fett gedruckt."});
    plain->SetTyp(itInfo);
    layout->addWidget(plain);
    auto* product = new TqdHLWizardHeader;
    product->SetTitel("Kunde bearbeiten");
    product->SetText({"Muster GmbH"});
    // Set before AssignValues hands over the numbers, so that names can be found without a
    // database. Number {1} gives the first name and every other number the second.
    product->ObjectInfo()->UserName = [](const THLUserContext*, const std::string& nr) {
        return nr == "{1}" ? std::string("Anna Kurz") : std::string("Bernd Beispiel");
    };
    // A TDateTime counts days, so date and time of day are simply added: 8:15 is the fraction
    // 0.34375 of a day.
    const TDateTime created = EncodeDate(2025, 11, 3) + EncodeTime(8, 15, 0, 0);
    const TDateTime changed = EncodeDate(2026, 2, 20) + EncodeTime(16, 40, 0, 0);
    product->AssignValues(created, "{1}", changed, "{2}");
    layout->addWidget(product);
    auto* collapsed = new TqdWizardheader;
    collapsed->SetTitel("Nur ein Titel");
    collapsed->SetText({""});
    layout->addWidget(collapsed);
    // The stretch takes the height left over, so the headers stay at the top and are not pulled
    // apart.
    layout->addStretch();
    return w;
}

QWidget* Panels() {
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    auto* side = new TqdDialogPanel;
    side->SetGlyph(HLIconByResourceName("icoUser").pixmap(48, 48).toImage());
    layout->addWidget(side);
    auto* column = new QVBoxLayout;
    // The stretch factor of 1 gives the column the width that the side panel leaves.
    layout->addLayout(column, 1);
    auto* header = new TqdHLHeaderPanel;
    header->SetCaption("Projektdaten");
    // The layout belongs to the panel's body and not to the panel itself, so the labels are placed
    // in the area the panel provides for its content.
    auto* inner = new QVBoxLayout(header->Body());
    inner->addWidget(new QLabel("Nummer: P-2026-017"));
    inner->addWidget(new QLabel("Kunde: Muster GmbH"));
    column->addWidget(header);
    auto* group = new TqdGroupboxPanel;
    auto* groupLayout = new QHBoxLayout(group);
    auto* circle = new TQDProgressCircle;
    groupLayout->addWidget(circle);
    groupLayout->addWidget(new QLabel("Wird geladen ..."));
    column->addWidget(group);
    column->addStretch();
    return w;
}

// The icon look is process-wide, so it is switched just while the alert is built. Afterwards it
// goes back to gmModern, not to the value it had before: every other entry counts on the modern
// look.
QWidget* Alert(TGuiMode look) {
    HLSetIconLook(look);
    auto* alert = new TqdHLDesktopalert;
    // HLGalleryShow owns the widget through a unique_ptr; an alert that deleted itself on closing
    // would be deleted a second time there.
    alert->setAttribute(Qt::WA_DeleteOnClose, false);
    alert->Build(
        "Erinnerung: Abstimmung mit der Muster GmbH um 14:00 Uhr im Besprechungsraum 2, Unterlagen "
        "bitte mitbringen.",
        -1, 0, true, [](TqdHLDesktopalert*, int) {}, "client", "{C}", "");
    HLSetIconLook(gmModern);
    return alert;
}

} // namespace

namespace {

// What one page registered: the function that makes its entries, called when the entries are
// gathered, and the clock for those entries that set none. A Clock of 0 means that the page sets
// none either.
struct TGalleryPageList {
    std::vector<THLGalleryEntry> (*Entries)() = nullptr;
    TDateTime Clock = 0;
};

std::vector<TGalleryPageList>& GalleryPages() {
    // Created at the first call and not as a global: pages may register from static objects in
    // other source files, whose order of construction is not defined.
    static std::vector<TGalleryPageList> pages;
    return pages;
}

} // namespace

// Stores the function without calling it, so a page can register before the database or the
// application object exists.
THLGalleryPages::THLGalleryPages(std::vector<THLGalleryEntry> (*entries)(), TDateTime clock) {
    GalleryPages().push_back({entries, clock});
}

// Fixes the clock of the whole process at this local time; it stands still until the next call
// sets another one.
void HLGallerySetClock(TDateTime local) {
    Clock::SetFixed(LocalDateTimeToTimePoint(local));
}

namespace {
// The context of the latest login, empty until there is one. It is handed out by reference so that
// the functions below can replace it; whoever holds the earlier pointer keeps that context alive.
std::shared_ptr<const THLDesktopContext>& GalleryContext() {
    static std::shared_ptr<const THLDesktopContext> context;
    return context;
}
} // namespace

namespace {

// The program's database of the gallery: a new database at the engine's level (the built-in administrator logs in
// on it), opened as a program's start-up opens its database. An entry without a database of its own reads from it, as a
// window of the programs reads from theirs.
struct TProgramDatabase {
    // Declared before the connection, because members are destroyed in reverse order: the file is
    // closed before its folder is removed.
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Stays false if the folder, the creation or the opening fails. Callers ask this before they
    // use the connection.
    bool Ok = false;
};

// The registered fill functions, created at the first call for the same reason as the list of
// pages.
std::vector<void (*)(THLADConnection&)>& ProgramRows() {
    static std::vector<void (*)(THLADConnection&)> fills;
    return fills;
}

// A new database in its own folder, opened and filled.
void MakeDatabase(TProgramDatabase& d, const std::string& name, const std::function<void(THLADConnection&)>& fill) {
    if (!d.Dir.isValid()) return;
    std::string file = QDir(d.Dir.path()).filePath(QString::fromStdString(name + ".sqlite")).toStdString();
    // Leaving early keeps Ok false, and the fill function does not run.
    if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return;
    // Concerns what happens right after connecting, so it must be set before Open.
    d.Connection.SetCheckCreateRightsAfterConnect(false);
    d.Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
    d.Connection.Open();
    d.Ok = d.Connection.Connected();
    if (d.Ok) fill(d.Connection);
    // Commits what the fill function left in an open transaction, so that a fill need not commit
    // by itself.
    if (d.Connection.InTransaction()) d.Connection.Commit();
}

// The initializer runs once per process, and a failed creation is not tried again. The fill
// functions run within it in the order they were registered; one registered after the first call
// has no effect.
TProgramDatabase& ProgramDatabase() {
    static TProgramDatabase* database = [] {
        auto* d = new TProgramDatabase; // lives as long as the gallery
        MakeDatabase(*d, "gallery", [](THLADConnection& c) {
            for (const auto fill : ProgramRows()) fill(c);
        });
        return d;
    }();
    return *database;
}

} // namespace

void HLGalleryPrepare() {
    HLInstallPaletteColorResolver();
}

// If the database could not be made, the main connection and the context stay as they were.
void HLGalleryUseProgramDatabase() {
    TProgramDatabase& database = ProgramDatabase();
    if (database.Ok) HLGalleryUseMainConnection(database.Connection);
}

// Returns the connection without asking Ok, so it may be closed; creates the database if this is
// the first use.
THLADConnection& HLGalleryProgramConnection() {
    return ProgramDatabase().Connection;
}

// One store shared by all callers and emptied on every call: the reference stays valid, but the
// values written through it last until the next call. HLGalleryMake takes the store away before
// each entry, so an entry that needs it has to call this while it is being made.
TqdMemIniFile& HLGalleryUseUserParams() {
    static TqdMemIniFile store;
    store.Clear();
    SetHLUserParamStore(&store);
    return store;
}

// Must be constructed before the first use of the program database, which runs the functions
// collected here.
THLGalleryProgramRows::THLGalleryProgramRows(void (*fill)(THLADConnection&)) {
    ProgramRows().push_back(fill);
}

namespace {

// The built-in administrator logged in on the connection as the programs log a user in: his row and the rights of his
// groups read by the login (the administrators' group gives him every right but one), his own settings read into the
// program's user settings, and the context the program builds for him on that connection. The services the gallery
// installed into the context before stay its services. Without his row nobody is logged in: no right.
std::shared_ptr<const THLDesktopContext> AdministratorLoggedIn(THLADConnection& connection) {
    // A failed login is reported and then goes on: the context is built all the same, so callers
    // get a context and not a null pointer.
    THLUserContext user;
    if (!HLLoadUserContext(user, HLDBAdminUserNr, connection))
        std::fprintf(stderr, "hl_gallery: the administrator could not be logged in\n");
    else
        HLProgramUserLoggedIn(HLDBAdminUserNr, connection);
    // The user is moved into the context and must not be read after this line.
    THLDesktopContext context = HLDesktopContextOfProgram(std::move(user), nullptr);
    context.Connections.Main = &connection;
    // The context is read directly. HLGalleryDesktopContext would create one if there is none, and
    // that leads back into this function without end. On the first login there are no services to
    // carry over.
    if (GalleryContext()) context.Services = GalleryContext()->Services;
    return std::make_shared<const THLDesktopContext>(std::move(context));
}

} // namespace

// The order matters: the connection becomes the main one, then the settings and caches are read
// from it, and the administrator is logged in last.
void HLGalleryUseMainConnection(THLADConnection& connection) {
    // the page's connection stays the page's: the database core deletes only the main connection it made
    adcMain = &connection;
    // what the program reads when its connection opens: the system settings, the settings shared by all users and
    // the caches (the absence types among them: the desktop library, installed before any entry is drawn, reads them
    // whenever the program's connection opens)
    HLProgramDatabaseOpened(connection);
    // The right side is finished first, so the login still sees the old context and can take its
    // services before it is replaced.
    GalleryContext() = AdministratorLoggedIn(connection);
}

// A second database with two users, kept apart from the program's and likewise made once. Returns
// null if it could not be opened; a failed insert is just reported. The parameter :f is used
// twice, so Anna has "Anna" as shortcut and as first name.
THLADConnection* HLGalleryMemoryPagesDatabase() {
    static TProgramDatabase* database = [] {
        auto* d = new TProgramDatabase; // lives as long as the gallery
        MakeDatabase(*d, "memorypages", [](THLADConnection& c) {
            for (const auto& [nr, first, last] :
                 {std::tuple{kHLGalleryAnna, "Anna", "Arndt"}, std::tuple{kHLGalleryBen, "Ben", "Brandt"}})
                if (!HLDBExecSql(&c,
                                 "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :f, "
                                 ":f, :l, 1)",
                                 THLDBParams::Texts({{"nr", nr}, {"f", first}, {"l", last}}), false))
                    std::fprintf(stderr, "hl_gallery: the users of the memory pages were not written\n");
        });
        return d;
    }();
    return database->Ok ? &database->Connection : nullptr;
}

// Gives the user exactly the listed rights through a group of his own and returns a context for
// him. The context is not stored: HLGalleryDesktopContext keeps returning the administrator's on
// this connection, so the caller has to pass the returned one on.
std::shared_ptr<const THLDesktopContext> HLGalleryLogIn(THLADConnection& connection, const std::string& userNr,
                                                        const std::vector<std::string>& rights) {
    // Makes this connection the main one and logs the administrator in on it, which also makes
    // sure that the gallery has a context whose services are taken further down.
    HLGalleryUseMainConnection(connection);
    // A failed statement is reported with its text and the login goes on, so the picture may then
    // show fewer rights than asked for.
    const auto exec = [&connection](const std::string& sql, const THLDBParams& params) {
        if (!HLDBExecSql(&connection, sql, params, false))
            std::fprintf(stderr, "hl_gallery: the rights of the user were not written: %s\n", sql.c_str());
    };
    // his own group, named after his number as the group rights dialog names a user's own group
    const THLDBParams group = THLDBParams::Texts({{"g", userNr}, {"u", userNr}, {"name", "Rechte " + userNr}});
    // Group and membership are written at the first login of this user; a later one finds the
    // group by his number and skips both inserts.
    if (HLDBOpenSQLFieldValue(&connection, "select count(*) from usergroups where usergroup_nr = :g", group, "", 0,
                              false) == 0) {
        exec("insert into usergroups (usergroup_nr, groupname, description) values (:g, :name, :name)", group);
        exec("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:nr, :u, :g)",
             THLDBParams::Texts({{"nr", CreateGUIDString()}, {"u", userNr}, {"g", userNr}}));
    }
    // The rights of an earlier login go first. Without this they would add up: a login with A and
    // B followed by one with B alone would leave both.
    exec("delete from usergrouprights where usergroup_nr = :g", group);
    for (const std::string& right : rights)
        exec("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:nr, :g, :r)",
             THLDBParams::Texts({{"nr", CreateGUIDString()}, {"g", userNr}, {"r", right}}));
    // Ends the transaction of these writes before the user and his settings are read, so nothing
    // stays pending on the page's connection.
    if (connection.InTransaction()) connection.Commit();
    // The system settings and his own as the program reads them when its connection opens and he logs in, read
    // into objects of the login's own: the process-wide ones stay as the start-up step made them, so that the
    // entries drawn after this one in the same run see nothing of this page's database.
    struct TSettings {
        TSysConfiguration System;
        TConfiguration User;
    };
    // One object per login, held by pointer: the contexts returned below keep raw pointers to its
    // members, which must stay valid while the vector grows and after this function returns.
    static std::vector<std::unique_ptr<TSettings>> read; // live as long as the gallery
    TSettings& settings = *read.emplace_back(std::make_unique<TSettings>());
    if (!settings.System.ReadConfig(true, &connection))
        std::fprintf(stderr, "hl_gallery: the system settings were not read\n");
    THLUserContext user;
    if (!HLLoadUserContext(user, userNr, connection))
        std::fprintf(stderr, "hl_gallery: no user %s to log in\n", userNr.c_str());
    // the switches of his settings that need a right follow his rights, as the program's login reads them
    user.Settings = &settings.System;
    // The callback refers to the local user, which is moved away below, so it is good just for the
    // length of this call.
    settings.User.ReadConfig(userNr, &connection,
                             [&user](const std::string& right) { return HLUserHasRightByRules(user, right); });
    THLDesktopContext context = HLDesktopContextOfProgram(std::move(user), nullptr);
    // Set after the context is built, so these pointers take the place of anything
    // HLDesktopContextOfProgram put there. The user inside the context and the context itself must
    // point to the same settings.
    context.User.Context().Settings = &settings.System;
    context.User.Context().UserSettings = &settings.User;
    context.Settings = {&settings.System, &settings.User};
    // Derived from this login's system settings, so the modules follow the page's database and not
    // the program's.
    context.Modules = HLModuleSwitchesOf(&settings.System);
    context.Connections.Main = &connection;
    context.Services = HLGalleryDesktopContext()->Services;
    return std::make_shared<const THLDesktopContext>(std::move(context));
}

// Never returns null: without a context it tries the program database first and, if that fails,
// builds one for an empty user. The result is kept, so later calls return the same context until a
// connection is made the main one.
std::shared_ptr<const THLDesktopContext> HLGalleryDesktopContext() {
    if (!GalleryContext()) HLGalleryUseProgramDatabase();
    // without the gallery's database the program runs with nobody logged in
    if (!GalleryContext())
        GalleryContext() =
            std::make_shared<const THLDesktopContext>(HLDesktopContextOfProgram(THLUserContext(), nullptr));
    return GalleryContext();
}

// An entry holds its name, its size and the function that makes its widget; listing the entries
// draws nothing. An empty QSize() leaves the size to the widget, see HLGalleryShow.
std::vector<THLGalleryEntry> HLGalleryEntries() {
    std::vector<THLGalleryEntry> entries = {
        {"graphics_gradients", QSize(320, 200), GradientSample},
        {"dialog_question", QSize(),
         [] {
             return TaskDialog([](TqdTaskDialog& d) {
                 d.Instruction = "Frage";
                 d.Content = "Sollen die 12 markierten Zeiteinträge wirklich gelöscht werden?";
                 d.VerificationText = "Dialog nicht wieder anzeigen";
                 Buttons(d, HLButtonSetCaptions(HLButtonYes | HLButtonNo));
             });
         }},
        {"dialog_error_countdown", QSize(),
         [] {
             return TaskDialog([](TqdTaskDialog& d) {
                 d.Title = "Horalog (00:10)";
                 d.Instruction = "Fehler";
                 d.Content = "Die Verbindung zur Datenbank ist unterbrochen.";
                 d.Icon = THLTaskDialogIcon::Error;
                 d.CustomIcon.LoadFromResourceName("icoError");
                 Buttons(d, HLButtonSetCaptions(HLButtonOK));
             });
         }},
        {"dialog_confirmation", QSize(),
         [] {
             return TaskDialog([](TqdTaskDialog& d) {
                 d.Instruction = "Bestätigung";
                 d.Content = "Änderungen am Projekt übernehmen?";
                 d.Footer = "Die Änderung gilt für alle Benutzer.";
                 d.FooterIcon = THLTaskDialogIcon::Information;
                 Buttons(d, HLButtonSetCaptions(HLButtonYes | HLButtonNo | HLButtonCancel));
             });
         }},
        {"dialog_commandlinks", QSize(),
         [] {
             return TaskDialog([](TqdTaskDialog& d) {
                 d.Instruction = "Änderungen speichern?";
                 d.Content = "Der Datensatz wurde geändert.";
                 d.CommandLinks = true;
                 d.CustomIcon.LoadFromResourceName("icoSave");
                 Buttons(d, {"&Speichern", "Zurück", "&Nicht speichern"});
             });
         }},
        {"hint_information", QSize(), [] { return Hint("Bitte geben Sie eine gültige Zahl ein.", hsInformation); }},
        {"hint_header", QSize(),
         [] { return Hint(R"(\hsVerbindungstest\heServer erreicht\nAntwortzeit: 12 ms)", hsLightBulb); }},
        {"hint_warning_cut", QSize(),
         [] {
             std::string text;
             for (int i = 0; i < 60; ++i) text += "Dieser Hinweis ist sehr lang und wird abgeschnitten. ";
             // Created with an empty text at first, because the height limit can be set just on
             // the finished window. The second ActivateHint then lays out the roughly 3,180
             // characters at a width of 220 under that limit. The cast is valid because Hint
             // creates a TqdHintwindow.
             auto* w = static_cast<TqdHintwindow*>(Hint("", hsWarning, 220));
             w->MaxHoehe = 160;
             w->ActivateHint(QRect(0, 0, 10, 10), QString::fromStdString(text));
             return static_cast<QWidget*>(w);
         }},
        {"hint_none", QSize(), [] { return Hint("Schlichter Hinweis ohne Bild", hsNone); }},
        {"progressbar", QSize(240, 150), Bars},
        {"progress_simple", QSize(),
         [] {
             return Progress([](TQDHLProgressQt& p) {
                 p.SetText1("Zeiteintrag 37 von 200");
                 p.SetText2("Projekt: Umbau Lager Nord");
                 p.SetPosition(37);
             });
         }},
        {"progress_full", QSize(),
         [] {
             return Progress([](TQDHLProgressQt& p) {
                 p.SetHeader("Datenübernahme");
                 p.SetShowHeader(true);
                 p.SetPauseButton(true);
                 p.SetDetailsButtonVisible(true);
                 p.SetElapsedTimeVisible(true);
                 p.SetSecondBarVisible(true);
                 p.SetSubMax(10);
                 p.SetSubPosition(4);
                 p.SetText1("Kunde 12 von 200");
                 p.SetText2("Muster GmbH");
                 p.SetSubText("Kontakte");
                 p.SetSubText2("4 von 10");
                 p.SetPosition(12);
                 // Progress runs this function twice; without the check the list would show six
                 // details in place of three.
                 if (p.Window()->lbxDetails->count() == 0) {
                     p.AddDetail("Kunden gelesen", true);
                     p.AddDetail("Projekte gelesen", true);
                     p.AddDetail("Kontakte", false);
                 }
                 p.SetDetailsVisible(true);
             });
         }},
        {"buttons", QSize(), ButtonsPanel},
        {"button_securitylevel_menu", QSize(), SecuritylevelMenu},
        {"splitter", QSize(300, 120), SplitterSample},
        {"labels", QSize(360, 470), Labels},
        {"wizard_headers", QSize(520, 230), WizardHeader},
        {"panels", QSize(400, 220), Panels},
        {"desktopalert_modern", QSize(), [] { return Alert(gmModern); }},
        {"desktopalert_classic", QSize(), [] { return Alert(gmClassic); }},
        {"icons_dialogs", QSize(), [] { return ImageListStrip(TqdImageList(32, HLDialogIconResourceNames())); }},
        {"icons_buttons", QSize(), [] { return ImageListStrip(*GetButtonImages(false)); }},
        {"icons_buttons_disabled", QSize(), [] { return ImageListStrip(*GetButtonImages(true)); }},
        {"icons_button_table", QSize(), ButtonPictureTable},
        {"icons_securitylevels", QSize(), [] { return ImageListStrip(*GetSecuritylevelImages()); }},
        {"icons_labelmessages", QSize(), [] { return ImageListStrip(*GetLabelMessageImages(false)); }},
        {"icons_progress", QSize(), [] { return ImageListStrip(*GetProgressImages()); }},
    };
    // The functions return their lists by value, so the entries can be moved out of them.
    for (THLGalleryEntry& entry : HLGalleryControlEntries()) entries.push_back(std::move(entry));
    for (THLGalleryEntry& entry : HLGalleryMoreEntries()) entries.push_back(std::move(entry));
    for (const TGalleryPageList& page : GalleryPages())
        for (THLGalleryEntry& entry : page.Entries()) {
            // An entry's own clock comes before that of its page. If both are 0, HLGalleryMake
            // falls back to kHLGalleryDay.
            if (entry.Clock == 0) entry.Clock = page.Clock;
            entries.push_back(std::move(entry));
        }
    return entries;
}

namespace {

// Qt keeps the glyphs of the fonts it drew (the icons' texts are glyphs too) and the pixmaps it rendered: which
// entries were drawn before, and how long ago, would shift the antialiasing of an entry's icons by a pixel here and
// there. Each entry starts with empty caches, as a program's first window does; adding and removing a font is what
// empties Qt's font caches.
void EmptyQtCaches() {
    QPixmapCache::clear();
    // The font file is read once and its bytes are reused for every entry.
    static const QByteArray font = [] {
        QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation, "fonts/truetype/dejavu/DejaVuSans.ttf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // If the font is not installed, locate gives an empty path and the array stays empty. The
    // pixmap cache has been cleared by then, but the font caches keep their content.
    if (font.isEmpty()) return;
    // Gives -1 if the data cannot be used as a font; there is nothing to remove then.
    const int id = QFontDatabase::addApplicationFontFromData(font);
    if (id >= 0) QFontDatabase::removeApplicationFont(id);
}

} // namespace

// The reset steps come before Make, which runs last and may switch the clock, the main connection
// or the parameter store for itself; the next entry's reset undoes that.
QWidget* HLGalleryMake(const THLGalleryEntry& entry) {
    HLGallerySetClock(entry.Clock > 0 ? entry.Clock : kHLGalleryDay);
    // The process-wide lists start empty for each entry, as at a program's start: what an entry reads comes from its
    // own fixture database, never from the entry drawn before it.
    HLCreateLookupCaches();
    WTCreateCaches();
    // Comes after the caches are created, because opening the program's database reads into them.
    // It also takes the main connection back from a page that used its own.
    HLGalleryUseProgramDatabase();
    // Removes a store that an earlier entry installed, so that its parameters do not reach this
    // one.
    SetHLUserParamStore(nullptr);
    EmptyQtCaches();
    return entry.Make();
}

std::unique_ptr<QWidget> HLGalleryShow(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
    // Lets show() below run the layout and the events of a visible widget without a window
    // appearing.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    // Three cases: the entry's size, such as 320 x 200 for the gradients; otherwise the size the
    // widget gave itself, which WA_Resized marks; otherwise its size hint.
    if (!entry.Size.isEmpty())
        widget->resize(entry.Size);
    else if (!widget->testAttribute(Qt::WA_Resized))
        widget->resize(widget->sizeHint());
    QApplication::processEvents();
    // A list that reads on the worker thread shows its rows once their answer has come through the event loop.
    const auto reading = [&widget] {
        for (TqdHLCustomTree* tree : widget->findChildren<TqdHLCustomTree*>())
            if (tree->List().IsReading()) return true;
        return false;
    };
    // Waits at most 500 times 10 ms, about five seconds, and not at all if no list is reading.
    // After that the widget is returned with whatever rows it has, so a list that hangs cannot
    // stop the gallery.
    for (int i = 0; i < 500 && reading(); ++i) {
        QThread::msleep(10);
        // Needed in each round: the answer arrives as an event on this thread, so sleeping alone
        // would never end the reading.
        QApplication::processEvents();
    }
    return widget;
}

bool HLGalleryRender(const THLGalleryEntry& entry, const QString& fileName) {
    // The temporary pointer lives to the end of the whole expression, so the widget is deleted
    // after its picture has been saved. The result is false if the file could not be written.
    return HLGalleryShow(entry)->grab().save(fileName, "PNG");
}

} // namespace hl
