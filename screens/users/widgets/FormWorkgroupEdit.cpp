#include "screens/users/widgets/FormWorkgroupEdit.h"

#include "core/HLDateTime.h"
#include "ui/qdFuncsQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

QDate ToQDate(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return t > 0 ? QDate(y, m, d) : QDate::currentDate();
}

TDateTime FromQDate(const QDate& d) {
    return EncodeDate(d.year(), d.month(), d.day());
}

} // namespace

TFrmWorkgroupEdit::TFrmWorkgroupEdit(THLWorkgroupEditPresenter& presenter,
                                     std::vector<std::pair<std::string, std::string>> users, QWidget* parent)
    : QDialog(parent), fPresenter(presenter) {
    setObjectName("FrmWorkgroupEdit");
    setWindowTitle(HLQ(presenter.Caption()));
    edGroupname = new QLineEdit;
    edGroupname->setObjectName("edGroupname");
    edShortcut = new QLineEdit;
    edShortcut->setMaxLength(10);
    chkbxIsDefault = new QCheckBox("Standard");
    chkbxIsDefault->setToolTip("Diese Arbeitsgruppe wird für alle neu angelegten Mitarbeiter automatisch vergeben.");
    auto* head = new QFormLayout;
    head->addRow("&Arbeitsgruppenname", edGroupname);
    auto* shortRow = new QHBoxLayout;
    shortRow->addWidget(edShortcut);
    shortRow->addWidget(chkbxIsDefault);
    shortRow->addStretch();
    auto* lbShortcut = new QLabel("&Kürzel");
    lbShortcut->setBuddy(edShortcut);
    head->addRow(lbShortcut, shortRow);

    auto* details = new QWidget;
    auto* form = new QFormLayout(details);
    cbIncharge = new QComboBox;
    cbSecondIncharge = new QComboBox;
    for (QComboBox* c : {cbIncharge, cbSecondIncharge}) {
        c->addItem("", QString());
        for (const auto& [nr, name] : users) c->addItem(HLQ(name), HLQ(nr));
        c->setMinimumWidth(220);
    }
    chkbxSecondInchargeActive = new QCheckBox("Aktiv");
    edSecondInChargeActiveFrom = new QDateEdit;
    edSecondInChargeActiveTill = new QDateEdit;
    edSecondInChargeActiveFrom->setToolTip("Vertretung von");
    edSecondInChargeActiveTill->setToolTip("Vertretung bis");
    for (QDateEdit* e : {edSecondInChargeActiveFrom, edSecondInChargeActiveTill}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat("dd.MM.yyyy");
    }
    edCostCenter = new QLineEdit;
    edCostCenter->setMaxLength(20);
    memText = new QPlainTextEdit;
    form->addRow("&Leiter", cbIncharge);
    auto* deputy = new QHBoxLayout;
    deputy->addWidget(cbSecondIncharge);
    deputy->addWidget(chkbxSecondInchargeActive);
    auto* lbDeputy = new QLabel("Ver&tretung");
    lbDeputy->setBuddy(cbSecondIncharge);
    form->addRow(lbDeputy, deputy);
    auto* period = new QHBoxLayout;
    period->addWidget(edSecondInChargeActiveFrom);
    period->addWidget(new QLabel("-"));
    period->addWidget(edSecondInChargeActiveTill);
    period->addStretch();
    auto* lbPeriod = new QLabel("&Zeitraum");
    lbPeriod->setBuddy(edSecondInChargeActiveFrom);
    form->addRow(lbPeriod, period);
    form->addRow("K&ostenstelle", edCostCenter);
    form->addRow("&Beschreibung", memText);
    auto* pages = new QTabWidget;
    pages->addTab(details, "Details");

    btnOk = new QPushButton("OK");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Schließen");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {edGroupname, edShortcut, edCostCenter})
        connect(e, &QLineEdit::textChanged, this, [this] { Displaystatus(); });
    for (QCheckBox* c : {chkbxIsDefault, chkbxSecondInchargeActive})
        connect(c, &QCheckBox::toggled, this, [this] { Displaystatus(); });
    for (QComboBox* c : {cbIncharge, cbSecondIncharge})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Displaystatus(); });
    for (QDateEdit* e : {edSecondInChargeActiveFrom, edSecondInChargeActiveTill})
        connect(e, &QDateEdit::dateChanged, this, [this] { Displaystatus(); });
    connect(memText, &QPlainTextEdit::textChanged, this, [this] { Displaystatus(); });
    ShowForm(presenter.DisplayData());
}

THLWorkgroupEditForm TFrmWorkgroupEdit::Form() const {
    THLWorkgroupEditForm f;
    f.Groupname = edGroupname->text().toStdString();
    f.Shortcut = edShortcut->text().toStdString();
    f.Costcenter = edCostCenter->text().toStdString();
    f.Description = memText->toPlainText().toStdString();
    f.Incharge_nr = cbIncharge->currentData().toString().toStdString();
    f.SecondIncharge_nr = cbSecondIncharge->currentData().toString().toStdString();
    f.IsDefault = chkbxIsDefault->isChecked();
    f.SecondInchargeActive = chkbxSecondInchargeActive->isChecked();
    const THLWorkgroupData& d = fPresenter.Record();
    f.SecondFrom =
        f.SecondInchargeActive ? FromQDate(edSecondInChargeActiveFrom->date()) : d.date_secondinchargeactive_from;
    f.SecondTill =
        f.SecondInchargeActive ? FromQDate(edSecondInChargeActiveTill->date()) : d.date_secondinchargeactive_till;
    return f;
}

void TFrmWorkgroupEdit::ShowForm(const THLWorkgroupEditForm& f) {
    fDisplaying = true;
    edGroupname->setText(HLQ(f.Groupname));
    edShortcut->setText(HLQ(f.Shortcut));
    edCostCenter->setText(HLQ(f.Costcenter));
    memText->setPlainText(HLQ(f.Description));
    const auto select = [](QComboBox* c, const std::string& nr) {
        const int i = c->findData(HLQ(nr));
        c->setCurrentIndex(i < 0 ? 0 : i);
    };
    select(cbIncharge, f.Incharge_nr);
    select(cbSecondIncharge, f.SecondIncharge_nr);
    chkbxIsDefault->setChecked(f.IsDefault);
    chkbxSecondInchargeActive->setChecked(f.SecondInchargeActive);
    edSecondInChargeActiveFrom->setDate(ToQDate(f.SecondFrom));
    edSecondInChargeActiveTill->setDate(ToQDate(f.SecondTill));
    setEnabled(fPresenter.Editable());
    btnCancel->setEnabled(true);
    fDisplaying = false;
    Displaystatus();
}

void TFrmWorkgroupEdit::Displaystatus() {
    if (fDisplaying) return;
    const THLWorkgroupEditForm f = Form();
    const bool changed = fPresenter.ControlsToData(f);
    const bool deputy = f.SecondInchargeActive;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbSecondIncharge, edSecondInChargeActiveFrom, edSecondInChargeActiveTill})
        w->setEnabled(deputy);
    edGroupname->setStyleSheet(f.Groupname.empty() ? "background: #FFE0E0;" : "");
    btnOk->setEnabled(!f.Groupname.empty() && (changed || fPresenter.IsNew()));
    btnCancel->setText(changed ? "Abbruch" : "Schließen");
}

bool TFrmWorkgroupEdit::Save() {
    btnOk->setFocus();
    const bool ok = fPresenter.SaveData(Form());
    if (!ok) edGroupname->setFocus();
    return ok;
}

} // namespace hl
