#include "screens/worktime/widgets/qdWTPairsTree.h"

#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdFuncsQt.h"

#include <QLabel>
#include <QVBoxLayout>

namespace hl {

TqdWTPairsTree::TqdWTPairsTree(QWidget* parent)
    : TqdWTList("TqdWTTreeWorktimestampPairs", "{23C57578-2893-44E3-AD0A-49AAC11CF774}", "Arbeitszeitstempel", parent) {
    Core().SetDefinition(&fBinding);
    fMessage = new QLabel(this);
    fMessage->setObjectName("InputMessage");
    fMessage->setStyleSheet("color: #C00000;");
    fMessage->setVisible(false);
    layout()->addWidget(fMessage);
}

TqdWTPairsTree::~TqdWTPairsTree() {
    Tree().ItemChangedReceiver = nullptr;
}

THLWTPairsListCommands& TqdWTPairsTree::Connect(const THLUserContext& user, THLADConnection& connection) {
    fCommands = std::make_unique<THLWTPairsListCommands>(Core(), fBinding, user, connection);
    THLWTPairsServices& s = fCommands->Services;
    QWidget* owner = &Tree();
    s.InputTime = [owner](const std::string& caption, const std::string& label, TDateTime& time) {
        return InputTime(owner, caption, label, time);
    };
    s.InputTimeRange = [owner](const std::string& caption, TDateTime& from, TDateTime& till) {
        return InputTimes(owner, caption, "Anfang", "Ende", from, till);
    };
    s.InputDateRange = [owner](TDateTime& from, TDateTime& till) {
        return InputDateRange(owner, "Datumsbereich", "Von", "Bis", from, till);
    };
    QLabel* message = fMessage;
    s.InputMessageChanged = [message](const std::string& text) {
        message->setText(HLQ(text));
        message->setVisible(!text.empty());
    };
    Attach(fBinding, *fCommands);
    return *fCommands;
}

} // namespace hl
