/*
 * Turns a THLReportOptions into a dialog and, after OK, the state of the controls back into the
 * same structure. ShowReportOptions drives it: it loads the remembered choices, may return at
 * once, and otherwise builds the form, runs it, calls ReadChoices and stores the result. The
 * constructor only reads the options and ReadChoices alone writes to them. Controls that do not
 * apply are hidden but still created and filled, because ReadChoices reads them whether they are
 * visible or not.
 */
#include "reporting/widgets/FormReportOptions.h"

#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "reporting/HLFRReportCreation.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

// The common parent group makes its radio buttons exclude each other and owns them; the returned
// pointer is only for access.
QRadioButton* AddRadio(QGroupBox* group, QBoxLayout* layout, const char* caption) {
    auto* button = new QRadioButton(caption, group);
    layout->addWidget(button);
    return button;
}

} // namespace

TfrmReportOptions::TfrmReportOptions(QWidget* owner, const THLReportOptions& o,
                                     const std::vector<std::string>& templates, const THLFRTemplateChoice& choice)
    : QDialog(owner), fHideHeader(o.hideshowheader) {
    setObjectName("frmReportOptions");
    setMinimumWidth(420);
    const bool report = o.dialogtype == dtReport;
    const std::string caption = report ? "Reportoptionen" : "Ausgabeoptionen";
    setWindowTitle(HLQ(caption));
    // Orientation, title and extended header belong to dtReport alone; another dialog type hides
    // them whatever the hide flags say.
    const bool hidePrintmode = o.hideprintmode || !report, hideTitle = o.hidereporttitle || !report;
    // Replaces the value of the initializer list, which knows only the option flag; Displaystatus
    // relies on this final value.
    fHideHeader = o.hideshowheader || !report;
    // The report name is the key under which choices are kept. Without one, the title list is not
    // opened, and the template group and the "Dialog nicht mehr anzeigen" box stay hidden.
    const bool named = !o.reportname.empty();

    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel(HLQ(caption));
    dialogheader->SetText(
        {HLQ(Format("Hier können Sie das Aussehen %s vor dem Druck beeinflussen.", choice.ObjectWords))});
    layout->addWidget(dialogheader);

    auto* titleRow = new QHBoxLayout;
    lbReporttitle = new QLabel("Report&titel", this);
    cbReporttitle = new TqdHLMRUComboBox(this);
    cbReporttitle->setObjectName("cbReporttitle");
    cbReporttitle->setEditable(true);
    // Section and HandleHLUserparams have to be set before Open. The section contains the report
    // name, so each report has its own list of titles.
    cbReporttitle->Section = HLFRReportOptionsSection(o.reportname) + "_ReportTitles";
    cbReporttitle->HandleHLUserparams = named;
    if (named) cbReporttitle->Open(false);
    // Comes after Open, so that the edit shows the title of the options whatever Open has put
    // there.
    cbReporttitle->setEditText(HLQ(o.reporttitle));
    lbReporttitle->setBuddy(cbReporttitle);
    btnEditReporttitles = new QPushButton("...", this);
    btnEditReporttitles->setToolTip("Reporttitel bearbeiten");
    HLConnect(btnEditReporttitles, &QPushButton::clicked, this,
              [this] { cbReporttitle->EditList("Reporttitel", true); });
    titleRow->addWidget(lbReporttitle);
    titleRow->addWidget(cbReporttitle, 1);
    titleRow->addWidget(btnEditReporttitles);
    layout->addLayout(titleRow);
    for (QWidget* w : std::initializer_list<QWidget*>{lbReporttitle, cbReporttitle, btnEditReporttitles})
        w->setVisible(!hideTitle);

    // Box i, name i and value i belong together, and ReadChoices writes back by the same index. So
    // a box is created for every slot, even for one without a name.
    for (std::size_t i = 0; i < chkbxOptionalParameter.size(); ++i) {
        const std::string& name = o.arrOptionalParameter[i];
        auto* box = new QCheckBox(HLQ(TranslateBusinessTerms(name)), this);
        box->setObjectName(QString("chkbxOptionalParameter%1").arg(i + 1));
        const Variant& value = o.arrOptionalParameterValue[i];
        // A null value counts as not ticked, and after OK it comes back as false.
        box->setChecked(!value.IsNull() && value.AsBoolean());
        // An empty name or a leading underscore hides the switch without dropping its value: "_x"
        // with true stays ticked out of sight and is written back as true.
        box->setVisible(!name.empty() && name[0] != '_');
        layout->addWidget(box);
        chkbxOptionalParameter[i] = box;
    }

    gbPrintTemplate = new QGroupBox("Druck&vorlage", this);
    auto* templateRow = new QHBoxLayout(gbPrintTemplate);
    cbTemplates = new QComboBox(gbPrintTemplate);
    cbTemplates->setObjectName("cbTemplates");
    for (const std::string& t : templates) cbTemplates->addItem(HLQ(t));
    const std::string chosen = o.templatename.empty() ? choice.DefaultTemplate : o.templatename;
    // MatchFixedString ignores case, so a stored name that differs only in upper and lower case
    // still finds its entry.
    const int index = cbTemplates->findText(HLQ(chosen), Qt::MatchFixedString);
    cbTemplates->setCurrentIndex(index >= 0 ? index : 0); // a template no longer offered: the first entry
    templateRow->addWidget(cbTemplates, 1);
    gbPrintTemplate->setVisible(named);
    layout->addWidget(gbPrintTemplate);

    rgPrintmode = new QGroupBox("O&rientierung", this);
    auto* modes = new QHBoxLayout(rgPrintmode);
    rbPortrait = AddRadio(rgPrintmode, modes, "Hochformat");
    rbLandscape = AddRadio(rgPrintmode, modes, "Querformat");
    (o.orientation == 1 ? rbLandscape : rbPortrait)->setChecked(true);
    // An orientation mode other than pomStandard locks the choice but still shows it; ReadChoices
    // returns the locked value.
    rgPrintmode->setEnabled(o.orientationmode == pomStandard);
    rgPrintmode->setVisible(!hidePrintmode);
    layout->addWidget(rgPrintmode);

    chkbxShowheader = new QCheckBox("Erweiterten Report&kopf drucken", this);
    chkbxShowheader->setToolTip("Druckt die aktiven Filtereinstellungen im Reportkopf z.B. Zeitraum oder Projekt");
    chkbxShowheader->setChecked(o.showheader);
    chkbxShowheader->setVisible(!fHideHeader);
    // Connected only after setChecked: Displaystatus uses paShowheader and the signature box,
    // which do not exist yet at this point.
    HLConnect(chkbxShowheader, &QCheckBox::toggled, this, &TfrmReportOptions::Displaystatus);
    layout->addWidget(chkbxShowheader);
    paShowheader = new QWidget(this);
    auto* lines = new QHBoxLayout(paShowheader);
    lines->setContentsMargins(20, 0, 0, 0);
    // Box points to the member pointer, so the loop below can create each check box and store it
    // in its member.
    const struct {
        QCheckBox** Box;
        const char* Caption;
        bool Hidden, Shown;
    } headerLines[] = {
        {&chkbxShowHeaderUsername, "Mitarbeiter", o.hideshowheaderusername, o.showheaderusername},
        {&chkbxShowHeaderClientname, "Kunde", o.hideshowheaderclientname, o.showheaderclientname},
        {&chkbxShowHeaderProjectname, "Projekt", o.hideshowheaderprojectname, o.showheaderprojectname},
        {&chkbxShowHeaderDaterange, "Zeitraum", o.hideshowheaderdaterange, o.showheaderdaterange},
    };
    for (const auto& line : headerLines) {
        *line.Box = new QCheckBox(line.Caption, paShowheader);
        (*line.Box)->setChecked(line.Shown);
        (*line.Box)->setVisible(!line.Hidden);
        lines->addWidget(*line.Box);
    }
    lines->addStretch();
    layout->addWidget(paShowheader);
    chkbxShowSignatureField = new QCheckBox("Feld \"Unterschrift\" in Reportkopf drucken", this);
    chkbxShowSignatureField->setToolTip("Druckt ein extra Feld für die Unterschrift in den Reportkopf");
    chkbxShowSignatureField->setChecked(o.showsignaturefield);
    layout->addWidget(chkbxShowSignatureField);

    rgDaterangeDisplaymode = new QGroupBox("&Datumsformat (Reportkopf)", this);
    auto* formats = new QHBoxLayout(rgDaterangeDisplaymode);
    // The order is the meaning of daterangedisplaymode: 0 is "Standard", 4 is "Kalenderwoche". A
    // new caption needs a larger rbDaterange and a wider range check below.
    const char* formatCaptions[] = {"Standard", "Monat/Jahr", "Jahr", "Wochentag", "Kalenderwoche"};
    for (std::size_t i = 0; i < rbDaterange.size(); ++i)
        rbDaterange[i] = AddRadio(rgDaterangeDisplaymode, formats, formatCaptions[i]);
    // A value outside 0 to 4 falls back to "Standard": 3 ticks "Wochentag", 7 ticks button 0.
    rbDaterange[static_cast<std::size_t>(
                    o.daterangedisplaymode >= 0 && o.daterangedisplaymode < 5 ? o.daterangedisplaymode : 0)]
        ->setChecked(true);
    rgDaterangeDisplaymode->setVisible(o.daterangedisplaymodecanchange);
    layout->addWidget(rgDaterangeDisplaymode);

    rgFontsize = new QGroupBox("&Zeichensatzgröße", this);
    auto* sizes = new QHBoxLayout(rgFontsize);
    rbFontNormal = AddRadio(rgFontsize, sizes, "Normal");
    rbFontSmall = AddRadio(rgFontsize, sizes, "Klein");
    (o.fontsize == rpfsSmall ? rbFontSmall : rbFontNormal)->setChecked(true);
    rgFontsize->setVisible(o.canchangefontsize);
    layout->addWidget(rgFontsize);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    chkbxDontShow = new QCheckBox("Dialog nicht mehr anzeigen", this);
    chkbxDontShow->setToolTip("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die Umschalttaste "
                              "(Shift) gedrückt um den Dialog wieder anzuzeigen.");
    chkbxDontShow->setVisible(named);
    buttons->addWidget(chkbxDontShow);
    buttons->addStretch();
    btnOk = new QPushButton("OK", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbrechen", this);
    // The title enters the list of recent titles only on OK; Cancel goes straight to reject and
    // leaves the list alone.
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        cbReporttitle->SaveTextToMRU(cbReporttitle->HandleHLUserparams);
        accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Sets the initial visibility, now that all the controls it touches exist.
    Displaystatus();
    // at least 420 pixels, and never narrower than a row of options needs (a larger font, a higher scale factor)
    setMinimumWidth(std::max(minimumWidth(), layout->totalMinimumSize().width()));
}

void TfrmReportOptions::Displaystatus() {
    // Asks for the tick and the flag instead of isVisible, which would be false for every control
    // until the dialog is shown.
    const bool header = !fHideHeader && chkbxShowheader->isChecked();
    paShowheader->setVisible(header);
    // Hiding the box keeps its tick, so switching the header off and on again loses nothing.
    chkbxShowSignatureField->setVisible(header);
    // Fits the dialog to the rows that are left or have come back.
    adjustSize();
}

// Expects the options the form was built from, since their hide flags decide about the header
// lines. Must run while the form still exists.
void TfrmReportOptions::ReadChoices(THLReportOptions& o) const {
    o.reporttitle = cbReporttitle->currentText().toStdString();
    o.showheader = chkbxShowheader->isChecked();
    // A header line counts only while its box is ticked and offered.
    const auto line = [](const QCheckBox* box, bool hidden) { return box->isChecked() && !hidden; };
    // A hidden line is written as false even if it was true before: ticked and hidden gives false,
    // ticked and offered gives true.
    o.showheaderusername = line(chkbxShowHeaderUsername, o.hideshowheaderusername);
    o.showheaderclientname = line(chkbxShowHeaderClientname, o.hideshowheaderclientname);
    o.showheaderprojectname = line(chkbxShowHeaderProjectname, o.hideshowheaderprojectname);
    o.showheaderdaterange = line(chkbxShowHeaderDaterange, o.hideshowheaderdaterange);
    o.showsignaturefield = chkbxShowSignatureField->isChecked();
    // The index is -1 when no template was offered; the name is then empty.
    o.templatename = cbTemplates->currentIndex() >= 0 ? cbTemplates->currentText().toStdString() : std::string();
    o.orientation = rbLandscape->isChecked() ? 1 : 0;
    // The constructor ticked one button and the group keeps it that way, so exactly one index is
    // written.
    for (std::size_t i = 0; i < rbDaterange.size(); ++i)
        if (rbDaterange[i]->isChecked()) o.daterangedisplaymode = static_cast<int>(i);
    o.fontsize = rbFontSmall->isChecked() ? rpfsSmall : rpfsNormal;
    for (std::size_t i = 0; i < chkbxOptionalParameter.size(); ++i)
        o.arrOptionalParameterValue[i] = Variant(chkbxOptionalParameter[i]->isChecked());
}

bool TfrmReportOptions::DontShow() const {
    return chkbxDontShow->isChecked();
}

bool ShowReportOptions(QWidget* owner, THLReportOptions& options, const THLDesktopContext* context) {
    bool dontShow = false;
    // Loading changes the options and sets dontShow. The returned defaults are kept until the
    // store call at the end, which needs them next to the new choices.
    const THLFRReportOptionDefaults defaults = HLFRLoadReportOptions(options, dontShow);
    // Skipping counts as confirmed, and the caller prints with the loaded choices. A report
    // without a name never skips.
    if (!options.reportname.empty() && dontShow && !IsShiftPressed()) return true;
    const TSysConfiguration* sys = context ? context->Settings.System : nullptr;
    const THLFRTemplateChoice choice = HLFRTemplateChoice(options.dialogtype, sys);
    const std::vector<std::string> templates =
        FillTemplateList(HLFRSettingsOf(sys).ReportFolder, true, "*HEADER*.json", choice.FileMasks);
    TfrmReportOptions form(owner, options, templates, choice);
    // Leaves before ReadChoices, so nothing typed into the form reaches the options.
    if (form.exec() != QDialog::Accepted) return false;
    form.ReadChoices(options);
    HLFRStoreReportOptions(options, defaults, form.DontShow());
    return true;
}

} // namespace hl
