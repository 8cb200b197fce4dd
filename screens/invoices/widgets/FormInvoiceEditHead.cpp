// The invoice dialog's head beyond the basic fields: the e-invoice type and version (by the output type) and the QR
// reference with its calculation.
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLRunTime.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

namespace hl {

QWidget* TfrmInvoiceEdit::BuildHeadExtras() {
    cbXRechnungType = new QComboBox(this);
    cbXRechnungType->setObjectName("cbXRechnungType");
    cbXRechnungType->addItem("Schlussrechnung", hlxrtCommercialInvoice);
    cbXRechnungType->addItem("Teilrechnung", hlxrtPartialInvoice);
    HLConnect(cbXRechnungType, &QComboBox::activated, this, [this] { UpdateInvoiceDialogState(); });
    cbXRechnungVersion = new QComboBox(this);
    cbXRechnungVersion->setObjectName("cbXRechnungVersion");
    cbXRechnungVersion->addItem("1.2.2", hlxv1_2_2);
    cbXRechnungVersion->addItem("2.3.1", hlxv2_x);
    cbXRechnungVersion->addItem("3.0.2", hlxv3_x);
    HLConnect(cbXRechnungVersion, &QComboBox::activated, this, [this] { UpdateInvoiceDialogState(); });
    edReferencenumber = new QLineEdit(this);
    edReferencenumber->setObjectName("edReferencenumber");
    edReferencenumber->setMaxLength(31);
    // A QR reference is digits, with the blanks of the groups of five; a creditor reference letters and digits
    // (the print refuses one whose check digits do not fit).
    const bool creditorReference = fSettings.invoice_qrinvoice_type == hlQRRT_SCOR;
    edReferencenumber->setValidator(new QRegularExpressionValidator(
        QRegularExpression(creditorReference ? "[A-Za-z0-9 ]{0,31}" : "[0-9 ]{0,31}"), edReferencenumber));
    HLConnect(edReferencenumber, &QLineEdit::textEdited, this, [this] { UpdateInvoiceDialogState(); });
    btnBuildReference = new QToolButton(this);
    btnBuildReference->setObjectName("btnBuildReference");
    btnBuildReference->setText("...");
    btnBuildReference->setToolTip("QR-Referenznr. aus Rechnungsnummer und BESR berechnen");
    // The proposal follows the rule of the save (letters of the number count, so that two series differ); a
    // creditor reference is typed or made by the print, so the button is offered for QR references only.
    btnBuildReference->setVisible(fSettings.invoice_qrinvoice_type == hlQRIT_QRR);
    HLConnect(btnBuildReference, &QToolButton::clicked, this, [this] {
        InvoiceFormToRecord();
        const std::string reference = HLInvoiceQRReference(Trim(fEdit.Record().invoicenumber), fSettings.company_besr);
        if (!reference.empty()) edReferencenumber->setText(HLDocQ(reference));
        UpdateInvoiceDialogState();
    });
    auto* reference = new QWidget(this);
    reference->setObjectName("edReferencenumberPanel");
    auto* referenceLayout = new QHBoxLayout(reference);
    referenceLayout->setContentsMargins(0, 0, 0, 0);
    referenceLayout->addWidget(edReferencenumber, 1);
    referenceLayout->addWidget(btnBuildReference);
    return reference;
}

void TfrmInvoiceEdit::ExtrasToForm() {
    const THLInvoiceData& r = fEdit.Record();
    cbXRechnungType->setCurrentIndex(std::max(0, cbXRechnungType->findData(r.xrechnungtype)));
    cbXRechnungVersion->setCurrentIndex(
        std::max(0, cbXRechnungVersion->findData(std::min<int>(r.xrechnungversion, hlxv3_x))));
    edReferencenumber->setText(HLDocQ(r.referencenumber));
}

void TfrmInvoiceEdit::FormToExtras() {
    THLInvoiceData& r = fEdit.Record();
    // Type and version are taken where they are shown; ZUGFeRD stores its own version whatever the combo shows.
    if (r.invoiceoutputtype == hliotXRechnung || r.invoiceoutputtype == hliotZugferd)
        r.xrechnungtype = cbXRechnungType->currentData().toInt();
    if (r.invoiceoutputtype == hliotXRechnung) r.xrechnungversion = cbXRechnungVersion->currentData().toInt();
    if (r.invoiceoutputtype == hliotZugferd) r.xrechnungversion = hlxvZugferd;
    r.referencenumber = HLDocS(edReferencenumber->text());
}

void TfrmInvoiceEdit::UpdateHeadExtras(bool headEnabled) {
    const int type = fEdit.Record().invoiceoutputtype;
    const auto show = [this](QWidget* w, bool visible) {
        w->setVisible(visible);
        if (QWidget* label = findChild<QWidget*>(QString("lb") + w->objectName())) label->setVisible(visible);
    };
    show(cbXRechnungType, type == hliotXRechnung || type == hliotZugferd);
    show(cbXRechnungVersion, type == hliotXRechnung);
    show(edReferencenumber->parentWidget(), type == hliotSwissInvoice);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbXRechnungType, cbXRechnungVersion, edReferencenumber, btnBuildReference})
        w->setEnabled(headEnabled);
}

} // namespace hl
