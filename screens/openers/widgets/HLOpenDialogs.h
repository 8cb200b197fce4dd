#pragma once
// The dialog of a record opened by its item type: a table of openers, one per item type, filled by default with
// the dialogs of every area on the program's connection and logged-in user (each area's opener in a file of its
// own), and the program-wide receiver of the broadcast that opens the record's dialog for hlicsOpenDialogEdit
// (HLOpenDialogByTablename) and hands hlicsGoto to the host's list opener. Item types without a dialog in the
// library have no opener until the host sets one.
#include "model/HLItemChanged.h"

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace hl {

// Opens the record's dialog (modal); true unless cancelled.
using THLDialogOpener = std::function<bool(QWidget* owner, const std::string& nr)>;
using THLDialogOpeners = std::map<THLItemType, THLDialogOpener>;

// The openers of the areas in the library.
THLDialogOpeners HLDefaultDialogOpeners();
// The openers the receiver uses (the defaults until the host changes them).
THLDialogOpeners& HLDialogOpeners();
// The openers of a new record for hlicsOpenDialogNew, the key naming the record it belongs to (by default a contact,
// whose key is its client's).
THLDialogOpeners& HLNewDialogOpeners();
// Opens the record's dialog by its opener; false, with an information message, for a type without one.
bool HLOpenDialogOfItem(QWidget* owner, THLItemType type, const std::string& nr);

// Selects the record in a list window of the host (the list opened when needed); empty: nothing happens.
using THLGotoOpener = std::function<void(THLItemType type, const std::string& nr)>;
// Installs the program-wide receiver: hlicsOpenDialogEdit opens the dialog over the owner, hlicsOpenDialogNew the
// new-record opener of its type, hlicsGoto goes to the goto opener. Start-up; the previous receiver is replaced.
// The project items lists get their openers with it (HLInstallProjectItemsOpeners).
void HLInstallOpenDialogReceiver(QWidget* owner, THLGotoOpener gotoOpener = {});
// The windows the project items lists open wherever they are embedded, those the program set kept: the client,
// project and user dialogs through the openers by item type, the new invoice of "Abrechnen" and the project picker
// of new items from the catalogue.
void HLInstallProjectItemsOpeners();

// --- each area's openers (one file each) ------------------------------------------------------------------------
bool HLOpenProjectDialog(QWidget* owner, const std::string& nr);
bool HLOpenTodoDialog(QWidget* owner, const std::string& nr);
bool HLOpenTimestampDialog(QWidget* owner, const std::string& nr);
bool HLOpenUserDialog(QWidget* owner, const std::string& nr);
bool HLOpenClientDialog(QWidget* owner, const std::string& nr);
bool HLOpenContactDialog(QWidget* owner, const std::string& nr);
// The contact dialog for a new contact of the client (modal); true when it was saved.
bool HLOpenNewContactOfClient(QWidget* owner, const std::string& client_nr);
bool HLOpenInvoiceDialog(QWidget* owner, const std::string& nr);
bool HLOpenQuoteDialog(QWidget* owner, const std::string& nr);
bool HLOpenInvoiceReminderDialog(QWidget* owner, const std::string& nr);
bool HLOpenProjectItemDialog(QWidget* owner, const std::string& nr);
bool HLOpenDocumentDialog(QWidget* owner, const std::string& nr);
bool HLOpenVacationRequestDialog(QWidget* owner, const std::string& nr);
bool HLOpenNoteDialog(QWidget* owner, const std::string& nr);
bool HLOpenCompanysiteDialog(QWidget* owner, const std::string& nr);
bool HLOpenDepartmentDialog(QWidget* owner, const std::string& nr);
bool HLOpenWorkplaceDialog(QWidget* owner, const std::string& nr);

} // namespace hl
