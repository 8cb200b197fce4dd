/*
 * Maps item types to dialog openers and routes the item-changed broadcast to them. Two tables live
 * as function-local statics, one for existing records and one for new ones, and are handed out by
 * reference so that the host can change entries. The receiver looks the opener up at each
 * broadcast, so a changed table takes effect without installing the receiver again.
 */
#include "screens/openers/widgets/HLOpenDialogs.h"

#include "core/qdHLDialogsExt.h"

namespace hl {

THLDialogOpeners HLDefaultDialogOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    // Turns an area function with three arguments into an opener with two by capturing the
    // context. The shared pointer is captured by value, so each entry keeps its context alive as
    // long as the entry exists.
    const auto bound = [context](bool (*open)(const std::shared_ptr<const THLDesktopContext>&, QWidget*,
                                              const std::string&)) -> THLDialogOpener {
        return [context, open](QWidget* owner, const std::string& nr) { return open(context, owner, nr); };
    };
    return {{hlitProject, bound(&HLOpenProjectDialog)},
            {hlitTodo, bound(&HLOpenTodoDialog)},
            {hlitTimestamp, bound(&HLOpenTimestampDialog)},
            {hlitUser, bound(&HLOpenUserDialog)},
            {hlitClient, bound(&HLOpenClientDialog)},
            {hlitContact, bound(&HLOpenContactDialog)},
            {hlitInvoice, bound(&HLOpenInvoiceDialog)},
            {hlitQuote, bound(&HLOpenQuoteDialog)},
            {hlitInvoiceReminder, bound(&HLOpenInvoiceReminderDialog)},
            {hlitProjectItem, bound(&HLOpenProjectItemDialog)},
            {hlitDocument, bound(&HLOpenDocumentDialog)},
            {hlitVacationRequest, bound(&HLOpenVacationRequestDialog)},
            {hlitNote, bound(&HLOpenNoteDialog)},
            {hlitCompanysite, bound(&HLOpenCompanysiteDialog)},
            {hlitDepartment, bound(&HLOpenDepartmentDialog)},
            {hlitWorkplace, bound(&HLOpenWorkplaceDialog)}};
}

THLDialogOpeners& HLDialogOpeners() {
    // Built once, on the first call, with a null context bound into each entry. Another context
    // needs new entries, for example by assigning the result of HLDefaultDialogOpeners.
    static THLDialogOpeners openers = HLDefaultDialogOpeners(nullptr);
    return openers;
}

THLDialogOpeners& HLNewDialogOpeners() {
    // The key that arrives here is the client's number, since the contact has none yet.
    static THLDialogOpeners openers = {{hlitContact, [](QWidget* owner, const std::string& client_nr) {
                                            return HLOpenNewContactOfClient(nullptr, owner, client_nr);
                                        }}};
    return openers;
}
bool HLOpenDialogOfItem(QWidget* owner, THLItemType type, const std::string& nr) {
    const auto it = HLDialogOpeners().find(type);
    // An entry may be missing or hold an empty function. Calling an empty std::function would
    // throw, so both cases end in the message.
    if (it == HLDialogOpeners().end() || !it->second) {
        HLShowInfoMessage("Für diesen Datensatz gibt es hier keinen Dialog.", "Dialog öffnen");
        return false;
    }
    return it->second(owner, nr);
}

void HLInstallOpenDialogReceiver(QWidget* owner, THLGotoOpener gotoOpener) {
    // The handler keeps owner as a plain pointer, so the widget must live as long as the handler
    // can be called. The goto opener is moved into the handler, and the fourth broadcast argument
    // is ignored.
    HLSetItemChangedHandler([owner, gotoOpener = std::move(gotoOpener)](THLItemType type, THLItemChangedState state,
                                                                        const std::string& nr, const std::string&) {
        if (state == hlicsOpenDialogEdit)
            HLOpenDialogOfItem(owner, type, nr);
        else if (state == hlicsOpenDialogNew) {
            const auto it = HLNewDialogOpeners().find(type);
            // A type without a new-record opener is passed over silently, unlike the edit case,
            // which shows a message.
            if (it != HLNewDialogOpeners().end() && it->second) it->second(owner, nr);
        } else if (state == hlicsGoto && gotoOpener)
            gotoOpener(type, nr);
    });
}

} // namespace hl
