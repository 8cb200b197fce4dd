#pragma once
// The text phrase picker ("Auswahl"): the phrases list with the search text, the group and the public-only filter;
// a phrase is chosen with OK, Enter or a double click, and "Neu" adds one of the chosen group. Phrases are neither
// edited nor deleted here. The rules are THLTextphrasePickerRules'.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/history/HLTreeTextphrases.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hl {

class TqdHLCustomTree;

// What the picker works with: the connection and the user (the program's when null), the user parameters (the
// logged-in user's when null) and the program's file, which decides whether "Neu" shows.
struct THLTextphrasePickerEnv {
    THLADConnection* Connection = nullptr;
    const THLUserContext* User = nullptr;
    TqdMemIniFile* Store = nullptr; // the list's user parameters
    std::string ProgramFile;        // empty: the running program's
    // The opener's context: the list acts in it, narrowed to the user and connection above.
    std::shared_ptr<const THLDesktopContext> Context;
};

class TFrmQDHLPickerTextphrase : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    TFrmQDHLPickerTextphrase(QWidget* owner, THLTextphrasePickerEnv env);
    ~TFrmQDHLPickerTextphrase() override;
    QLineEdit* edSearch;
    QComboBox* cbGroup;
    QCheckBox* chkbxGlobalOnly;
    TqdHLCustomTree* vtvTextphrases;
    QLabel* lbCount;
    QPushButton* btnNew;
    bool AllowNew = false;
    std::string Text; // the focused phrase's text, the result

    // The group (100 for all) and the search text, then "Neu" as the rules say and the list read.
    void Open(int groupId, const std::string& searchText);
    void Read(const std::string& select = std::string());
    // "Neu": asks for the text and adds it as a phrase of the chosen group.
    void NewTextphrase();
    TqdHLListCore& Core() { return fCore; }

public slots:
    void accept() override; // only while OK is enabled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeFocused();
    THLTextphrasePickerEnv fEnv;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    TqdHLListCore fCore;
    THLTextphrasesListDefinition fDefinition;
    bool NoEvents = false;
};

// The picker, modal, owned by the owner or else the active window: true after OK with the chosen phrase's text.
bool ShowTextphrasePicker(QWidget* owner, std::string& text, int groupId, bool allowNew, const std::string& searchText,
                          THLTextphrasePickerEnv env = THLTextphrasePickerEnv());

// Makes the picker the one the text fields with phrases open from their menu ("&Suchen"), new phrases allowed, on
// the program's connection and user unless the environment names others.
void HLInstallTextphrasePicker(THLTextphrasePickerEnv env = THLTextphrasePickerEnv());

} // namespace hl
