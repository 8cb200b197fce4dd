#include "ui/lists/widgets/qdHLBaseForms.h"

#include "core/qdHLDialogsFailure.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace hl {

namespace {

THLFormKey KeyOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1:
        return hlfkF1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return hlfkEnter;
    case Qt::Key_Escape:
        return hlfkEscape;
    default:
        return hlfkOther;
    }
}

// The frame both dialog bases share: the header at the top, the main panel, the button panel at the bottom.
QHBoxLayout* BuildFrame(QDialog* form, QWidget* header, int headerHeight, QWidget*& main, QWidget*& buttons) {
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(2, 2, 2, 2);
    header->setFixedHeight(headerHeight);
    main = new QWidget(form);
    buttons = new QWidget(form);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(header);
    layout->addWidget(main, 1);
    layout->addWidget(buttons);
    return row;
}

void ConnectHelp(QPushButton* button, const std::string& topic, const std::function<void(const std::string&)>& help) {
    HLConnect(button, &QPushButton::clicked, button, [&topic, &help] {
        if (!topic.empty() && HLHelpOffered(help)) help(topic);
    });
}

// The button a key's action clicks; null for none.
QPushButton* ActionButton(THLFormAction action, QPushButton* help, QPushButton* ok, QPushButton* saveAndNew,
                          QPushButton* cancel) {
    switch (action) {
    case hlfaHelp:
        return help;
    case hlfaOk:
        return ok;
    case hlfaSaveAndNew:
        return saveAndNew;
    case hlfaCancel:
        return cancel;
    default:
        return nullptr;
    }
}

QPushButton* Button(QWidget* parent, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- TfrmHLBase -------------------------------------------------------------------------------------------------

TfrmHLBase::TfrmHLBase(QWidget* owner) : QDialog(owner) {
    resize(505, 341);
}

void TfrmHLBase::CenterForm() {
    if (QWidget* owner = parentWidget()) CenterFormOnOwner(this, owner->window());
}

void TfrmHLBase::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        HLStyleFormOnce(this);
        if (!fPositionRestored) {
            fPositionRestored = true;
            HLReadFormPosition(this);
            HLGrowToLayout(this);
            if (CenterOnOwner) CenterForm();
        }
        QDialog::showEvent(event);
    });
}

void TfrmHLBase::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        HLWriteFormPosition(this);
        QDialog::hideEvent(event);
    });
}

// --- TfrmHLBaseDialog -------------------------------------------------------------------------------------------

TfrmHLBaseDialog::TfrmHLBaseDialog(QWidget* owner) : TfrmHLBase(owner) {
    setMinimumSize(400, 300);
    resize(450, 312);
    dialogheader = new TqdWizardheader(this);
    QHBoxLayout* buttons = BuildFrame(this, dialogheader, 59, paMain, paButtons);
    buttons->addStretch(1);
    btnOk = Button(paButtons, "&Ok");
    btnCancel = Button(paButtons, "Abbruch");
    btnHelp = Button(paButtons, "Hilfe");
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    fOkAccepts = HLConnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelp(btnHelp, HelpTopic, OnHelp);
}

void TfrmHLBaseDialog::ReadSettings() {
    int w = width(), h = height();
    HLLimitDialogDesignSize(w, h);
    resize(w, h);
    HLReadFormPosition(this);
    if (CenterOnOwner) CenterForm();
}

void TfrmHLBaseDialog::WriteSettings() {
    HLWriteFormPosition(this);
}

void TfrmHLBaseDialog::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        HLStyleFormOnce(this);
        btnHelp->setVisible(!HelpTopic.empty() && HLHelpOffered(OnHelp));
        paButtons->setVisible(isModal());
        if (!fPositionRestored) {
            fPositionRestored = true;
            ReadSettings();
            HLGrowToLayout(this);
        }
        QDialog::showEvent(event);
    });
}

void TfrmHLBaseDialog::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBase::hideEvent(event);
        WriteSettings();
    });
}

// The keys act when pressed, before a focused control can take them as text.
void TfrmHLBaseDialog::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        THLFormButtons b;
        b.PanelVisible = paButtons->isVisible();
        b.OkVisible = btnOk->isVisible();
        b.OkEnabled = btnOk->isEnabled();
        b.CancelVisible = btnCancel->isVisible();
        const Qt::KeyboardModifiers m = event->modifiers();
        const THLFormKey key = KeyOf(event);
        if (QPushButton* button =
                ActionButton(HLBaseDialogKeyAction(key, m & Qt::ShiftModifier, m & Qt::ControlModifier, b), btnHelp,
                             btnOk, nullptr, btnCancel))
            button->click();
        else if (key == hlfkOther)
            return TfrmHLBase::keyPressEvent(event);
        event->accept(); // Enter and Esc do nothing else (no default button, no closing)
    });
}

// --- TfrmHLBaseDBObject -----------------------------------------------------------------------------------------

TfrmHLBaseDBObject::TfrmHLBaseDBObject(QWidget* owner) : TfrmHLBase(owner) {
    setMinimumSize(462, 346);
    resize(592, 402);
    HLRecordDialogEnterRule(this);
    dialogheader = new TqdHLWizardHeader(this);
    QHBoxLayout* buttons = BuildFrame(this, dialogheader, 68, paMain, paButtons);
    btnSaveAndNew = Button(paButtons, "Speichern && &Neu");
    btnSaveAndNew->setToolTip(QString::fromUtf8("Änderungen speichern und neuen Datensatz anlegen"));
    btnSave = Button(paButtons, "");
    if (const TqdImageList* images = GetButtonImages(false)) btnSave->setIcon(images->Icon(142));
    btnSave->setToolTip(QString::fromUtf8("Datensatz speichern ohne den Dialog zu schließen"));
    btnSave->setFocusPolicy(Qt::NoFocus);
    btnSave->setVisible(false);
    btnHelp = Button(paButtons, "Hilfe");
    btnOk = Button(paButtons, "&Speichern");
    btnCancel = Button(paButtons, "Abbruch");
    buttons->addWidget(btnSaveAndNew);
    buttons->addWidget(btnSave);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    for (QPushButton* b : {btnOk, btnSave, btnSaveAndNew}) {
        b->setEnabled(false);
        HLConnect(b, &QPushButton::clicked, this, [this, b] { OkClick(b); });
    }
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelp(btnHelp, HelpTopic, OnHelp);
}

bool TfrmHLBaseDBObject::LoadData(const std::string& guid) {
    if (!obj) return false;
    BeginWaitCursor();
    const bool ok = obj->Load(guid.empty() ? obj->Number() : guid);
    EndWaitCursor();
    if (ok) fState.SetUnmodified(obj->JSON());
    return ok;
}

bool TfrmHLBaseDBObject::SaveData() {
    if (!obj) return false;
    GetData();
    const bool ok = obj->Save();
    if (ok) fState.SetUnmodified(obj->JSON());
    Displaystatus();
    return ok;
}

bool TfrmHLBaseDBObject::IsModified() const {
    return obj && fState.Modified(obj->JSON());
}

void TfrmHLBaseDBObject::Displaystatus() {
    if (!obj) return;
    if (!IsDisplayingData) GetData();
    const bool modified = IsModified();
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, modified)));
    btnOk->setEnabled(modified);
    btnSaveAndNew->setEnabled(btnOk->isEnabled());
    btnSave->setEnabled(btnOk->isEnabled());
}

void TfrmHLBaseDBObject::OkClick(QPushButton* sender) {
    if (!obj) return;
    QWidget* focus = focusWidget();
    btnOk->setFocus();                    // a pending edit is taken over
    if (!HLCheckTypedInput(this)) return; // a typed date that does not read is answered, nothing saved
    const bool saved = HLRunReportingFailure([this] { return SaveData(); }, this);
    if (!saved || sender != btnOk) {
        if (saved && sender == btnSave) {
            HLRunReportingFailure([this] { return LoadData(obj->Number()); }, this);
            Displaystatus();
        } else if (saved) {
            NewData();
            Displaystatus();
        }
        // Typing goes on in the field, unless the save put the focus on a field of its own (a failed check).
        QWidget* now = focusWidget();
        const bool onAField = now && now != focus && !qobject_cast<QAbstractButton*>(now);
        if (!onAField && focus && focus != btnOk && focus->isVisible() && focus->isEnabled()) focus->setFocus();
        return;
    }
    accept();
}

void TfrmHLBaseDBObject::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBase::showEvent(event);
        if (IsInitialized) return;
        btnHelp->setVisible(!HelpTopic.empty() && HLHelpOffered(OnHelp));
        IsDisplayingData = true;
        DisplayData();
        IsDisplayingData = false;
        Displaystatus();
        IsInitialized = true;
    });
}

// The keys act when pressed, before a focused control can take them as text.
void TfrmHLBaseDBObject::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        THLFormButtons b;
        b.OkEnabled = btnOk->isEnabled();
        b.SaveAndNewEnabled = btnSaveAndNew->isEnabled();
        b.FocusInEditOrList = HLEditOrListFocused(this);
        const Qt::KeyboardModifiers m = event->modifiers();
        const THLFormKey key = KeyOf(event);
        if (QPushButton* button =
                ActionButton(HLRecordDialogKeyAction(key, m & Qt::ShiftModifier, m & Qt::ControlModifier, b), btnHelp,
                             btnOk, btnSaveAndNew, btnCancel))
            button->click();
        else if (key != hlfkEscape) // Esc inside an edit field is consumed and does not close
            return TfrmHLBase::keyPressEvent(event);
        event->accept();
    });
}

} // namespace hl
