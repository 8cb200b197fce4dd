#pragma once
// The contact dialog "Kontakt" on the record dialog base: the client-name edit for a contact without client, the
// name, address, phone, e-mail and card fields, the comment and the free letter address with the item that builds
// it from the input fields, the user fields on a page of their own, "Kunde öffnen" for a contact of a client; the
// title, department, city, state and country lists remember the last texts; its rules are the presenter's
// (HLContactDialog.h).
#include "screens/clients/HLContactDialog.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace hl {

class TqdHLMRUComboBox;
class TqdHLUserdefinedFields;

class TfrmContactEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmContactEdit(THLContactDialogEnvironment env, QWidget* owner = nullptr);
    THLContactDialogPresenter& Presenter() { return fPresenter; }
    // Opens the contact (empty: a new one of the client) and shows it; false when it cannot be read.
    bool OpenContact(const std::string& contact_nr, const std::string& client_nr, const std::string& phone = {});

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    void NewData() override;
    // The free letter address from the input fields.
    void BuildLetterAddress();

    QLineEdit *edClient, *edClientnameaddress, *edName, *edFirstname, *edAddress1, *edAddress2, *edZip, *edPhone1,
        *edPhone2, *edMobile, *edFax, *edEmail1, *edEmail2, *edWebsite, *edVatid;
    QComboBox *cbContacttype, *cbSalutation;
    TqdHLMRUComboBox *cbTitle, *cbDescription, *cbCity, *cbState, *cbCountry; // the remembered texts
    TqdHLMRUComboBox* cbSalutationIndividual;                                 // "Pers. Anrede"
    QCheckBox *chCTIActive, *chCardBirthday, *chCardChristmas, *chGiftChristmas, *chActive;
    QPlainTextEdit *meComment, *meTextualaddress;
    QToolButton *btnDial1, *btnDial2, *btnDialMobile, *btnMail1, *btnMail2, *btnWebsite, *btnMap;
    QToolButton* btnOpenClient; // "Kunde öffnen", shown for a contact of a client
    QTabWidget* pcContact;      // the contact's data and "Benutzerdefinierte Felder"
    QWidget *tsContact, *tsUserfields;
    TqdHLUserdefinedFields* Userdefs;
    std::string MapSearchUrl = "https://www.openstreetmap.org/search"; // the public map search ("q" added)

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool Right(const std::string& right) const;
    void SaveMRULists();

    THLContactDialogEnvironment fEnv;
    THLContactDialogPresenter fPresenter;
    bool fShown = false;
};

// Opens the contact dialog for the contact, or for a new contact of the client when the number is empty (the new
// number is written back; the phone presets its first phone); modal when asked and for a new contact, else shown
// modeless where it was left. True when a modal dialog was closed with "&Speichern" or a modeless one was shown.
// The environment's empty connection is the program's.
bool ShowContactEdit(QWidget* owner, std::string& contact_nr, const std::string& client_nr, bool modal,
                     const std::string& phone = std::string(), THLContactDialogEnvironment env = {});

// The editors of the ten user fields of the table ("clients", "contacts") under the parent, their definitions read
// and written through the connection (none: nothing defined), edited with the right.
TqdHLUserdefinedFields* HLClientsUserFields(QWidget* parent, const char* table, THLADConnection* connection,
                                            std::function<bool()> hasRight);

// The contact dialog modally for the contact (empty: a new contact of the client); the contact's number when it was
// saved, else empty.
std::string HLEditContactModal(QWidget* owner, THLContactDialogEnvironment env, const std::string& contact_nr,
                               const std::string& client_nr);

} // namespace hl
