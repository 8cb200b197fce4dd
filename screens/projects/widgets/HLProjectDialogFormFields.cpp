// The project dialog's main project, main workgroup, type, colour and security level.
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace hl {

namespace {

// The error colour of a field that must still be filled in.
const char* Validation(bool invalid) {
    return invalid ? "background-color: rgb(241, 176, 107);" : "";
}

std::string Key(const std::string& nr) {
    return nr == HLEmptyGuid ? std::string() : nr;
}

} // namespace

void TfrmProjectEdit::BuildFieldControls(QFormLayout* baseForm, QVBoxLayout* left, QWidget* description) {
    QWidget* base = baseForm->parentWidget();
    cbMainproject = new THLPickProject(base);
    cbMainproject->Connection = fPresenter.Env.Connection;
    cbMainproject->Title = "Hauptprojekt wählen";
    THLProjectsEnvironment projects;
    projects.Context = fPresenter.Env.Context;
    HLInstallProjectPicker(*cbMainproject, projects);
    auto* mainRow = new QWidget(base);
    auto* mainBox = new QHBoxLayout(mainRow);
    mainBox->setContentsMargins(0, 0, 0, 0);
    mainBox->addWidget(cbMainproject, 1);
    btnMainProjectEdit->setParent(mainRow);
    mainBox->addWidget(btnMainProjectEdit);
    baseForm->addRow("Hauptprojekt", mainRow);
    connect(cbMainproject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fShowing) return;
        Changed();
    });

    gbWorkgroup = new QGroupBox("Hauptarbeitsgruppe", base->parentWidget());
    auto* workgroupBox = new QVBoxLayout(gbWorkgroup);
    cbCreatedWorkgroup = new THLWorkgroupPicker(gbWorkgroup);
    cbCreatedWorkgroup->Connection = fPresenter.Env.Connection;
    workgroupBox->addWidget(cbCreatedWorkgroup);
    left->insertWidget(left->indexOf(description), gbWorkgroup);
    connect(cbCreatedWorkgroup, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fShowing) return;
        Changed();
    });

    auto* more = new QGroupBox(base->parentWidget());
    auto* moreForm = new QFormLayout(more);
    cbProjecttype = new QComboBox(more);
    cbColor = new TqdColorPickerButton(more);
    cbColor->SetDefaultText("Ohne Farbe");
    cbColor->SetCustomText("Weitere Farben");
    cbSecuritylevel = new QComboBox(more);
    for (int level = 0; level <= 5; ++level)
        cbSecuritylevel->addItem(QString::fromStdString(HLGetSecuritytext(level)), level);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbProjecttype, 1);
    typeRow->addWidget(new QLabel("Farbe", more));
    typeRow->addWidget(cbColor);
    moreForm->addRow("Projekttyp", typeRow);
    moreForm->addRow("Sicherheitsstufe", cbSecuritylevel);
    left->addWidget(more);
    for (QComboBox* c : {cbProjecttype, cbSecuritylevel})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    connect(cbColor, &TqdColorPickerButton::Change, this, [this] { Changed(); });
    connect(cbColor, &TqdColorPickerButton::DefaultSelected, this, [this] {
        cbColor->SetSelectionColor(0); // none
        Changed();
    });
}

void TfrmProjectEdit::ShowFields() {
    const THLProjectDialogInputs& in = fPresenter.Inputs;
    cbMainproject->Setclient_nr(in.ClientNr);
    cbMainproject->Setproject_nr(in.MainProjectNr);
    cbCreatedWorkgroup->SetWorkgroup_nr(in.WorkgroupNr);
    // the active types, read again on every display (a type may have been added meanwhile)
    cbProjecttype->clear();
    cbProjecttype->addItem(QString(), QString());
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(&fPresenter.Env.C(),
                        "select projecttype_nr,icon,typename from projecttypes where storniert is null and "
                        "active <> 0 order by typename",
                        THLDBParams(), true);
    } catch (const std::exception&) {
        q = nullptr; // the database core has told the user
    }
    if (q)
        for (; !q->Eof(); q->Next())
            cbProjecttype->addItem(QString::fromStdString(q->FieldByName("typename").AsString()),
                                   QString::fromStdString(q->FieldByName("projecttype_nr").AsString()));
    cbProjecttype->setCurrentIndex(std::max(0, cbProjecttype->findData(QString::fromStdString(in.ProjecttypeNr))));
    cbColor->SetSelectionColor(static_cast<int>(in.Color));
    cbSecuritylevel->setCurrentIndex(std::max(0, cbSecuritylevel->findData(in.Securitylevel)));
}

void TfrmProjectEdit::ReadFields() {
    THLProjectDialogInputs& in = fPresenter.Inputs;
    const std::string mainNr = Key(cbMainproject->project_nr());
    if (mainNr != in.MainProjectNr) {
        in.MainProjectNr = mainNr;
        in.MainProjectText =
            mainNr.empty() ? std::string() : HLGetProjectname(mainNr, false, true, &fPresenter.Env.C());
    }
    in.WorkgroupNr = Key(cbCreatedWorkgroup->Workgroup_nr());
    in.ProjecttypeNr = cbProjecttype->currentData().toString().toStdString();
    in.Color = static_cast<TColor>(cbColor->SelectionColor());
    in.Securitylevel = cbSecuritylevel->currentData().toInt();
}

void TfrmProjectEdit::DisplayFields(const THLProjectDialogStatus& s) {
    const bool ro = fPresenter.State().IsReadOnly;
    cbMainproject->setEnabled(s.AssignmentEnabled && !ro);
    cbMainproject->setStyleSheet(Validation(s.MainProjectInvalid));
    gbWorkgroup->setVisible(s.WorkgroupGroupVisible);
    cbCreatedWorkgroup->setEnabled(s.WorkgroupGroupEnabled && !ro);
    cbCreatedWorkgroup->setStyleSheet(Validation(s.WorkgroupInvalid));
    cbProjecttype->setEnabled(s.TypeEnabled);
    cbProjecttype->parentWidget()->setEnabled(!ro);
}

} // namespace hl
