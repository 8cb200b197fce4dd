#pragma once
// The contact dialog "Kontakt" on the record dialog base: the client-name edit for a contact without client, the
// name, address, phone, e-mail and card fields, the comment and the free letter address with the item that builds
// it from the input fields; its rules are the presenter's (HLContactDialog.h).
#include "screens/clients/HLContactDialog.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace hl {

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
    QComboBox *cbContacttype, *cbSalutation, *cbTitle, *cbDescription, *cbCity, *cbState, *cbCountry;
    QCheckBox *chCTIActive, *chCardBirthday, *chCardChristmas, *chGiftChristmas, *chActive;
    QPlainTextEdit *meComment, *meTextualaddress;
    QToolButton *btnDial1, *btnDial2, *btnDialMobile, *btnMail1, *btnMail2, *btnWebsite, *btnMap;
    std::string MapSearchUrl = "https://www.openstreetmap.org/search"; // the public map search ("q" added)

private:
    THLContactDialogPresenter fPresenter;
};

// The contact dialog modally for the contact (empty: a new contact of the client); the contact's number when it was
// saved, else empty.
std::string HLEditContactModal(QWidget* owner, THLContactDialogEnvironment env, const std::string& contact_nr,
                               const std::string& client_nr);

} // namespace hl
