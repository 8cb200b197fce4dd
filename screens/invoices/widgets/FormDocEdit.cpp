#include "screens/invoices/widgets/FormDocEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsReportPath.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdFuncsFormsQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

TfrmDocEdit::TfrmDocEdit(const THLDocDialogKind& kind, THLADConnection& connection, const THLUserContext& user,
                         const TSysConfiguration& settings, QWidget* parent)
    : QDialog(parent), fKind(kind), fConnection(connection), fUser(user), fSettings(settings) {
    setObjectName(kind.Name);
    setWindowTitle(kind.Caption);
}

TfrmDocEdit::~TfrmDocEdit() = default;

void TfrmDocEdit::StoreLayout() {
    HLWriteUserParam(fKind.Name, "PrintOnClose", Variant(chkbxPrintOnClose->isChecked()));
    HLWriteUserParam(fKind.Name, "paKeyHintsVisible", Variant(fItemsPage->KeyHintsWanted()));
    HLWriteUserParam(fKind.Name, "pcItems.ActivePageIndex", Variant(pcItems->currentIndex()));
    delete fItemsPage;
    fItemsPage = nullptr;
}

QGridLayout* TfrmDocEdit::BeginHead(QVBoxLayout* layout) {
    lbTitle = HLAddDocTitle(this, layout);
    lbHeaderText = HLAddDocHeaderText(this, layout);
    lbClient = new QLabel(this);
    lbClient->setObjectName("cbClient");
    cbRecepient = new QComboBox(this);
    cbRecepient->setObjectName("cbRecepient");
    connect(cbRecepient, &QComboBox::activated, this, [this] { UpdateDialogState(); });
    return new QGridLayout;
}

void TfrmDocEdit::EndHead(QVBoxLayout* layout, QGridLayout* head, THLItemList& items,
                          const THLItemTotalsSettings& totals, QLineEdit* subject, const THLDocItemsTexts& texts) {
    head->setColumnStretch(1, 3);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);
    layout->addLayout(head);
    pcItems = new QTabWidget(this);
    pcItems->setObjectName("pcItems");
    fItemsPage = new TqdDocItemsPage(fConnection, items, totals, texts, pcItems);
    fItemsPage->Changed = [this] { UpdateDialogState(); };
    fItemsPage->User = &fUser;
    fItemsPage->Core.Context = tsdialogs::DialogContext(fUser, fConnection); // the lines and memos act as the user
    fItemsPage->ChangeTitle = [this, subject](const std::string& text) {
        if (!Trim(HLDocS(subject->text())).empty() || !subject->isEnabled()) return;
        subject->setText(HLDocQ(text));
        UpdateDialogState();
    };
    fItemsPage->SetKeyHintsWanted(HLReadUserParam(fKind.Name, "paKeyHintsVisible", Variant(true)).AsBoolean());
    cbRecepient->setFocus(); // the dialog opens at the head's first field
}

QToolButton* TfrmDocEdit::ItemsTool(const char* name, const char* caption, const char* hint,
                                    const std::function<void()>& run, bool afterOwn) {
    auto* b = new QToolButton(fItemsPage);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    connect(b, &QToolButton::clicked, this, [run] { run(); });
    if (afterOwn)
        fItemsPage->Bar->insertWidget(static_cast<int>(fItemsPage->Buttons.size()), b);
    else
        fItemsPage->Bar->addWidget(b);
    return b;
}

QLineEdit* TfrmDocEdit::HeadLine(const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    connect(e, &QLineEdit::textEdited, this, [this] { UpdateDialogState(); });
    return e;
}

void TfrmDocEdit::AddHeadField(QGridLayout* head, int row, int column, const char* caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    head->addWidget(label, row, column * 2);
    head->addWidget(field, row, column * 2 + 1);
}

void TfrmDocEdit::BuildContactButton() {
    btnEditContact = HLDocToolButton(this, "btnEditContact", "Kundenadresse bearbeiten");
    connect(btnEditContact, &QToolButton::clicked, this, [this] {
        FormToRecord();
        const std::string contact = ContactNr();
        if (EditContact ? EditContact(contact) : HLDocOpenContact(contact))
            HLFillRecipientCombo(fConnection, cbRecepient, ClientNr(), contact);
        UpdateDialogState();
    });
}

void TfrmDocEdit::BuildReminderButton() {
    btnReminder = HLDocReminderButton(this, fConnection, fUser, fKind.ReminderTable, fKind.ReminderText,
                                      fSettings.ModuleActiveReminders && fUser.HoldsRight(hlrights::NewReminder),
                                      [this] { UpdateDialogState(); });
}

void TfrmDocEdit::RestorePage() {
    pcItems->setCurrentIndex(
        std::clamp(static_cast<int>(HLReadUserParam(fKind.Name, "pcItems.ActivePageIndex", Variant(0)).AsInteger()), 0,
                   pcItems->count() - 1));
}

void TfrmDocEdit::BuildClosingRow(QVBoxLayout* layout, const std::function<std::vector<QWidget*>()>& kindButtons) {
    chkbxPrintOnClose = new QCheckBox(fKind.PrintOnClose, this);
    chkbxPrintOnClose->setObjectName("chkbxPrintOnClose");
    std::vector<QWidget*> extra = kindButtons();
    extra.push_back(chkbxPrintOnClose);
    const THLDocDialogBar bar = HLAddDocDialogBar(this, layout, extra);
    btnLock = bar.Lock;
    btnOK = bar.OK;
    btnSave = bar.Save;
    btnCancel = bar.Cancel;
    btnHelp = bar.Help;
    HLDocInstallHelp(this, btnHelp, [this] { return HelpTopic(); });
    connect(btnLock, &QToolButton::toggled, this, [this] { UpdateDialogState(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!SaveDocument(true)) return;
        if (chkbxPrintOnClose->isChecked()) PrintOnClose();
        accept();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (SaveDocument(true)) ShowLines();
    });
}

void TfrmDocEdit::ShowRecord(const char* title, const char* text, const std::function<void()>& recordToForm) {
    fHeaderTitle = title;
    lbHeaderText->setText(text);
    recordToForm();
    PrintOnCloseToForm();
}

QPushButton* TfrmDocEdit::KindButton(const char* name, const char* caption, const std::function<void()>& run) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [run] { run(); });
    return button;
}

bool TfrmDocEdit::SaveIfModified(const std::string& text) {
    FormToRecord();
    return HLDocSaveIfModified(this, IsDocModified(), text, fKind.SaveCaption, [this] { return SaveDocument(false); });
}

void TfrmDocEdit::PrintOnCloseToForm() {
    chkbxPrintOnClose->setChecked(HLReadUserParam(fKind.Name, "PrintOnClose", Variant(true)).AsBoolean() &&
                                  PrintedOn() == 0);
}

bool TfrmDocEdit::IsDocModified() const {
    return PresenterModified() || (btnReminder && btnReminder->Core().IsModified());
}

std::shared_ptr<const THLDesktopContext> TfrmDocEdit::Output() const {
    return OutputContext ? OutputContext : HLInvoiceOutputContext(fUser, fConnection, fSettings);
}

void TfrmDocEdit::EditTemplateWith(
    const std::function<void(THLInvoicePrintOptions& options, const THLDesktopContext& context)>& print) {
    const std::shared_ptr<const THLDesktopContext> context = Output();
    HLDocEditTemplate(
        btnEditTemplate, HLDocS(cbTemplates->currentText()), HLGetReportPath(&fSettings),
        [&](THLInvoicePrintOptions& o) { print(o, *context); }, [this] { UpdateDialogState(); });
}

std::string TfrmDocEdit::HelpTopic() const {
    const std::string prefix = fKind.HelpPrefix;
    const QWidget* page = pcItems->currentWidget();
    if (page && page == edTextBefore) return prefix + "_edit_text_before.htm";
    if (page && page == edTextAfter) return prefix + "_edit_text_after.htm";
    if (page && page == tsUserDefs) return prefix + "_edit_userdefined_fields.htm";
    return prefix + (StoredNr().empty() ? "_new.htm" : "_edit.htm");
}

std::shared_ptr<const THLDesktopContext> HLDocWindowContext(bool modal,
                                                            std::shared_ptr<const THLDesktopContext> context) {
    if (modal || !context || !context->Connections.Main || !context->Settings.System) return nullptr;
    if (context->Settings.User && context->Settings.User->UseModalDialogs) return nullptr;
    // Under a modal dialog a window of its own could not be used (and would end with it).
    if (QApplication::activeModalWidget()) return nullptr;
    return context;
}

void TfrmDocEdit::ShowWindow(std::shared_ptr<const THLDesktopContext> context) {
    fWindowContext = std::move(context);
    setAttribute(Qt::WA_DeleteOnClose);
    HLReadFormPosition(this);
    show();
}

void TfrmDocEdit::hideEvent(QHideEvent* event) {
    if (fWindowContext) HLWriteFormPosition(this);
    QDialog::hideEvent(event);
}

void TfrmDocEdit::done(int result) {
    if (result != QDialog::Accepted && isVisible()) {
        FormToRecord();
        if (IsDocModified() && !StoredLocked() &&
            !HLDocMayCloseChanged(this, fKind.CloseQuestion, fKind.SaveCaption, [this] { return SaveDocument(false); }))
            return;
    }
    QDialog::done(result);
}

} // namespace hl
