/*
 * Shows the scanner list in a modal dialog and hands back the chosen row. The row numbers of the
 * list are the indexes into the sources vector, so the list must stay unsorted and complete. The
 * caller's index changes only on acceptance.
 */
#include "screens/documents/widgets/FormScannerSource.h"

#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

TFrmScannerSource::TFrmScannerSource(QWidget* owner, const std::vector<THLScannerSource>& sources, int index)
    : TfrmHLBaseDialog(owner) {
    setObjectName("FrmScannerSource");
    setWindowTitle("Scanner auswählen");
    dialogheader->SetTitel("Scanner auswählen");
    dialogheader->SetText({"Wählen Sie den Scanner, mit dem das Dokument eingescannt wird."});
    auto* layout = new QVBoxLayout(paMain);
    layout->setContentsMargins(8, 4, 8, 4);
    lbSources = new QListWidget(paMain);
    lbSources->setObjectName("lbSources");
    for (const THLScannerSource& source : sources) {
        auto* item = new QListWidgetItem(HLQ(source.Description + " (" + source.Name + ")"), lbSources);
        item->setToolTip(HLQ(source.Name));
    }
    layout->addWidget(lbSources);
    const int count = static_cast<int>(sources.size());
    // An index out of range, such as -1 or that of a scanner since removed, falls back to the
    // first row. With no sources there is no row 0, and Selected() stays -1.
    lbSources->setCurrentRow(index >= 0 && index < count ? index : 0);
    const auto update = [this] { btnOk->setEnabled(Selected() >= 0); };
    HLConnect(lbSources, &QListWidget::currentRowChanged, this, update);
    HLConnect(lbSources, &QListWidget::itemDoubleClicked, this, [this] {
        if (Selected() >= 0) accept();
    });
    // The row was set before the signal was connected, so the button's first state needs this
    // call.
    update();
    resize(420, 340);
}

int TFrmScannerSource::Selected() const {
    return lbSources->currentRow();
}

bool HLChooseScannerSource(QWidget* owner, const std::vector<THLScannerSource>& sources, int& index) {
    TFrmScannerSource form(owner, sources, index);
    if (form.exec() != QDialog::Accepted || form.Selected() < 0) return false;
    index = form.Selected();
    return true;
}

} // namespace hl
