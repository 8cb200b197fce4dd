/*
 * Puts the text phrases list together from a core, its definition, the commands and the tree.
 * Texts are edited in a multi-line dialog: a click or F2 in the text column ends in the commands'
 * EditFocusedText, which has the EditText service for showing that dialog. The services read
 * Context only when they run, so the owner sets it after construction.
 */
#include "screens/history/widgets/qdHLTextphrasesList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/history/HLTextphrasesPrint.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace hl {

namespace {
const char* const kListGuid = "{5C1E7A30-2B94-4F6D-8E11-7D3A9C60B2F4}";
} // namespace

TqdHLTextphrasesList::TqdHLTextphrasesList(const THLUserContext& user, THLADConnection& connection, QWidget* parent)
    : QWidget(parent), fDefinition(user, connection) {
    setObjectName("qdHLTextphrasesList");
    fCore.SetTreeGUID(kListGuid);
    fCore.ClassName = "TqdHLTreeTextphrases";
    fCore.Objectname = "Textbausteine";
    fCore.SortColumnDefault = hlctpText;
    fCore.AutoSizeColumnDefault = hlctpText;
    fCore.Options.Exclude(hlopShowFilterVisibility); // phrases are seen by their own rule
    fCore.Connection = &connection;
    fCore.SetDefinition(&fDefinition);
    // Core and definition know each other, so both links are set before the commands and the tree
    // are built on them.
    fDefinition.SetCore(&fCore);
    fCommands = std::make_unique<THLTextphrasesCommands>(fCore, fDefinition, user);
    fTree = new TqdHLCustomTree(fCore, this);
    THLTextphrasesServices& s = fCommands->Services;
    s.Owner = fTree;
    s.Print = [this] {
        const TSysConfiguration* sys = HLContextSystemSettings(Context);
        return HLTextphrasesPrint(fCore, sys ? sys->Printtemplate : std::string(), Context.get());
    };
    s.EditText = [this](std::string& text) {
        return HLShowMemoInputDialogOnForm(this, "Textbaustein ändern", "Text", text, 0, 0);
    };
    // Opens the cell editor again only after the current event is done, when the event loop next
    // runs. The tree may be gone by then, hence the QPointer and the test inside.
    s.EditAgain = [tree = QPointer<TqdHLCustomTree>(fTree)] {
        HLSingleShot(0, tree, [tree] {
            if (tree) tree->View()->EditCurrent();
        });
    };
    HLConnect(fTree->View(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == hlctpText) fCommands->EditFocusedText();
    });
    // The view has the keyboard focus, so F2 arrives there and not at this widget; the filter sees
    // the key first.
    fTree->View()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

// Left to QWidget's destructor, the child tree would outlive fCore and fCommands, which it works
// with.
TqdHLTextphrasesList::~TqdHLTextphrasesList() {
    delete fTree;
    fTree = nullptr;
}

bool TqdHLTextphrasesList::Read(const std::string& textphrase_nr) {
    return fTree->Read(textphrase_nr);
}

// F2 in the text column opens the text's dialog instead of a cell editor.
bool TqdHLTextphrasesList::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == fTree->View() && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier &&
                fTree->View()->currentIndex().column() == hlctpText) {
                fCommands->EditFocusedText();
                // Ends the key here, so the view does not open its own editor as well. F2 with a
                // modifier or in another column goes on as usual.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

} // namespace hl
