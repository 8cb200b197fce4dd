// The print dialog in each of its modes, the e-mail report dialog with an invoice attached, the report options of
// a grouped time-entry list and the export options of an Excel export.
#include "gallery/HLGallery.h"

#include "reporting/widgets/FormEmailReport.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "ui/components/qdEdits.h"
#include "ui/exchange/FormExportOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <memory>

namespace hl {

namespace {

// Builds the dialog for show: it has no owner, no context and no function that delivers pages, so
// it can be displayed but has nothing to print. As it has no parent, whoever receives the pointer
// must delete it.
TFrmPrint* Print(TOutputMode mode) {
    THLPrintOptions o;
    o.reporttitle = "Projektliste November";
    o.FileName = "Projektliste 2026.11";
    auto* dialog = new TFrmPrint(nullptr, nullptr, {}, o);
    dialog->lbPrinter->setText("Büro-Laser");
    dialog->SetMode(mode);
    if (mode == omEmail) {
        dialog->cbEmail->setEditText("einkauf@kunde.example");
        dialog->memEmailtext->setPlainText("Sehr geehrte Damen und Herren,\n\nanbei die Projektliste.");
    }
    // The path matches what the file name above becomes when cleaned: the dot of "2026.11" is
    // replaced by an underscore, and the extension follows.
    if (mode == omFile) dialog->edFile->setText("/home/buero/Berichte/Projektliste 2026_11.pdf");
    // Comes last so that the status is worked out from the mode and the texts filled in above.
    dialog->DisplayStatus();
    return dialog;
}

QWidget* ReportOptions() {
    THLReportOptions o;
    // The defaults go in first; called later, this could overwrite the values set one by one
    // below.
    InitReportOptions(o);
    o.reportname = "times";
    o.reporttitle = "Erfasste Zeiten";
    o.showheader = true;
    o.hideshowheaderusername = false;
    o.hideshowheaderdaterange = false;
    o.daterangedisplaymodecanchange = true;
    o.canchangefontsize = true;
    const char* switches[] = {"Kundennummern anzeigen", "Projektnummern anzeigen", "Neue Seite pro Gruppe anfangen",
                              "Kunden-/Projektfarben drucken"};
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        o.arrOptionalParameter[i] = switches[i];
        // The third switch, the new page per group, is off and the other three are on, so the
        // picture shows both states.
        o.arrOptionalParameterValue[i] = Variant(i != 2);
    }
    HLGalleryUseUserParams(); // the report titles read their last entries
    return new TfrmReportOptions(nullptr, o, {"Einfach", "HLBASE_Zeiten", "HLBASE_Zeiten_Quer"},
                                 HLFRTemplateChoice(o.dialogtype, nullptr));
}

// The options and their presenter live as long as the window.
class TGalleryExportOptions : public TfrmExportOptions {
public:
    // Presenter is declared after Options because members are destroyed in reverse order: the
    // presenter goes first, while the options it was built on still exist. The struct is kept on
    // the heap, so both keep their addresses when the pointer to it is moved.
    struct TState {
        THLExportOptions Options;
        std::unique_ptr<TfrmExportOptionsPresenter> Presenter;
        TState() {
            Options.exporttitle = "Erfasste Zeiten";
            Options.exportfilename = "Zeiten_2026_11";
            Options.exportpath = "/home/buero/Schreibtisch/";
            Options.AddColumn("FROMTIME", "Von", true, false, 16, hlftDatetime);
            Options.AddColumn("PROJECTNAME", "Projekt", true, false, 30, hlftString);
            Options.AddColumn("COMMENT", "Kommentar", true, false, 40, hlftString);
            Options.AddColumn("MINUTESNEEDED", "Dauer", true, true, 8, hlftHoursDecimal);
            Options.AddColumn("TIMES_NR", "Schlüssel", false, false, 38, hlftString);
            // Created after the title, path and columns are complete, so that applying the
            // settings to the controls finds all of them.
            Presenter = std::make_unique<TfrmExportOptionsPresenter>(Options, "");
            Presenter->ApplySettingsToControls();
        }
    };
    // The base is initialised before fState, so the presenter is fetched from state before the
    // move empties it. In destruction the order is reversed: fState ends before the base, so the
    // base's destructor must not use the presenter.
    explicit TGalleryExportOptions(std::unique_ptr<TState> state)
        : TfrmExportOptions(nullptr, *state->Presenter), fState(std::move(state)) {}

private:
    std::unique_ptr<TState> fState;
};

// Each entry pairs a name with a function that builds a fresh window when called, so making the
// list itself creates no dialog.
std::vector<THLGalleryEntry> PrintDialogEntries() {
    return {
        {"dialog_print_printer", QSize(), [] { return Print(omPrinter); }},
        {"dialog_print_email", QSize(), [] { return Print(omEmail); }},
        {"dialog_print_file", QSize(), [] { return Print(omFile); }},
        {"dialog_print_file_rtf", QSize(),
         [] {
             // Starts from the dialog of the file mode, whose path ends in ".pdf", and then
             // switches the format.
             TFrmPrint* dialog = Print(omFile);
             dialog->rbRTF->setChecked(true); // the file becomes an RTF file
             return dialog;
         }},
        {"dialog_print_ftp", QSize(), [] { return Print(omFtp); }},
        {"dialog_email_report", QSize(),
         [] {
             THLPrintOptions o;
             o.emailrecepient = "einkauf@kunde.example";
             o.emailsubject = "Rechnung RE/2026:42";
             o.emailbody = "Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie unsere Rechnung.\n\nMit freundlichen "
                           "Grüßen\nBüro Müller";
             // The slash and the colon of the number in the subject can't stand in a file name, so
             // the attachment has underscores there: "RE/2026:42" becomes "RE_2026_42".
             o.FileName = "/tmp/Rechnung_RE_2026_42.pdf";
             return new TFrmEmailReport(nullptr, nullptr, o);
         }},
        {"dialog_report_options", QSize(), [] { return ReportOptions(); }},
        {"dialog_export_options", QSize(),
         [] {
             auto* form = new TGalleryExportOptions(std::make_unique<TGalleryExportOptions::TState>());
             // Rows count from 0, so this selects the fourth one, which is "Dauer" when the list
             // keeps the order of the AddColumn calls.
             form->lbxColumns->setCurrentRow(3);
             return form;
         }},
    };
}

// Constructed during static initialisation with the address of the function above; no other code
// here refers to it by name.
const THLGalleryPages pages(&PrintDialogEntries);

} // namespace

} // namespace hl
