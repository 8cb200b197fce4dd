#pragma once
// The dialog of a record opened by its item type: a table of openers, one per item type, filled by the desktop
// library with the dialogs of every area on the connection and user of its desktop context (each area's opener in
// a file of its own), and the program-wide receiver of the broadcast that opens the record's dialog for
// hlicsOpenDialogEdit (HLOpenDialogByTablename) and hands hlicsGoto to the host's list opener. Item types without a
// dialog in the library have no opener until the host sets one.
#include "model/HLItemChanged.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;

namespace hl {

struct THLDesktopContext;

// Opens the record's dialog (modal); true unless cancelled.
using THLDialogOpener = std::function<bool(QWidget* owner, const std::string& nr)>;
using THLDialogOpeners = std::map<THLItemType, THLDialogOpener>;

// The openers of the areas in the library, on the context's connection and user (none: the program's).
THLDialogOpeners HLDefaultDialogOpeners(const std::shared_ptr<const THLDesktopContext>& context);
// The openers the receiver uses (the defaults on the program's context until the desktop library or the host
// changes them).
THLDialogOpeners& HLDialogOpeners();
// The openers of a new record for hlicsOpenDialogNew, the key naming the record it belongs to (the library's: a
// contact, whose key is its client's; by default as well).
THLDialogOpeners& HLNewDialogOpeners();
// Opens the record's dialog by its opener; false, with an information message, for a type without one.
bool HLOpenDialogOfItem(QWidget* owner, THLItemType type, const std::string& nr);

// Selects the record in a list window of the host (the list opened when needed); empty: nothing happens.
using THLGotoOpener = std::function<void(THLItemType type, const std::string& nr)>;
// Installs the program-wide receiver: hlicsOpenDialogEdit opens the dialog over the owner, hlicsOpenDialogNew the
// new-record opener of its type, hlicsGoto goes to the goto opener. Start-up; the previous receiver is replaced.
void HLInstallOpenDialogReceiver(QWidget* owner, THLGotoOpener gotoOpener = {});

// --- each area's openers (one file each) ------------------------------------------------------------------------
bool HLOpenProjectDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr);
bool HLOpenTodoDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr);
bool HLOpenTimestampDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& nr);
bool HLOpenUserDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr);
bool HLOpenClientDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr);
bool HLOpenContactDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr);
// The contact dialog for a new contact of the client (modal); true when it was saved.
bool HLOpenNewContactOfClient(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& client_nr);
bool HLOpenInvoiceDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr);
bool HLOpenQuoteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr);
bool HLOpenInvoiceReminderDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                 const std::string& nr);
bool HLOpenProjectItemDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                             const std::string& nr);
bool HLOpenDocumentDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                          const std::string& nr);
bool HLOpenVacationRequestDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                 const std::string& nr);
bool HLOpenNoteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr);
bool HLOpenCompanysiteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                             const std::string& nr);
bool HLOpenDepartmentDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                            const std::string& nr);
bool HLOpenWorkplaceDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& nr);

} // namespace hl
