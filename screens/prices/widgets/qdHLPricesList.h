#pragma once
// What the rate list and the day entry list of the price table dialog share on screen: the list widget over the
// list core with the list's definition, the cells edited in place (qdHLPricesCellEditing.h), the message of a
// refused text with its signal (the editor opens again), the before-read hook and, once connected, the commands
// with the message cleared when the user moves to another row.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLEvent.h"
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLPricesCellMessage.h"
#include "ui/lists/HLFuncsTreeList.h"
#endif
#include "screens/prices/widgets/qdHLPricesCellEditing.h"

#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class TqdHLCustomTree;

class TqdHLPricesList : public QWidget {
    Q_OBJECT
public:
    ~TqdHLPricesList() override;
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // Reads the rows of the version (the before-read hook sets it first), the row focused when given.
    bool Read(const std::string& nr = std::string());
    // Runs before every read (the dialog sets the version here).
    THLEvent<void()> BeforeRead;
    // The message of a refused text, empty when there is none.
    const std::string& InputMessage() const { return fMessage ? fMessage->Message : fNoMessage; }
    // Opens the editor of the cell of the focused row; false when the cell is not edited.
    bool EditCell(int column);

signals:
    void InputMessageChanged();

protected:
    TqdHLPricesList(QWidget* parent, const char* objectName, const char* className, const char* caption,
                    const char* treeGuid);
    // The definition and its message; the cells' editors.
    void Attach(IHLListDefinition& definition, THLPricesCellMessage& message,
                TqdHLPricesCellEditing::TEditorOf editorOf);
    // The commands are set: the list initialised and shown, the message cleared on another row.
    void Connected();
    // The widget goes before the definition (call first in the derived destructor).
    void DestroyTree();
    TqdHLPricesCellEditing& Editing() { return *fEditing; }

private:
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLPricesCellEditing* fEditing = nullptr;
    THLPricesCellMessage* fMessage = nullptr;
    std::string fNoMessage;
    THLConnections fEvents;
};

} // namespace hl
