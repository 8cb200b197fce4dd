#include "screens/openers/widgets/HLOpenDialogs.h"

#include "core/qdHLDialogsExt.h"

namespace hl {

THLDialogOpeners HLDefaultDialogOpeners() {
    return {{hlitProject, &HLOpenProjectDialog},
            {hlitTodo, &HLOpenTodoDialog},
            {hlitTimestamp, &HLOpenTimestampDialog},
            {hlitUser, &HLOpenUserDialog},
            {hlitClient, &HLOpenClientDialog},
            {hlitContact, &HLOpenContactDialog},
            {hlitInvoice, &HLOpenInvoiceDialog},
            {hlitQuote, &HLOpenQuoteDialog},
            {hlitInvoiceReminder, &HLOpenInvoiceReminderDialog},
            {hlitProjectItem, &HLOpenProjectItemDialog},
            {hlitDocument, &HLOpenDocumentDialog},
            {hlitVacationRequest, &HLOpenVacationRequestDialog},
            {hlitNote, &HLOpenNoteDialog},
            {hlitCompanysite, &HLOpenCompanysiteDialog},
            {hlitDepartment, &HLOpenDepartmentDialog},
            {hlitWorkplace, &HLOpenWorkplaceDialog}};
}

THLDialogOpeners& HLDialogOpeners() {
    static THLDialogOpeners openers = HLDefaultDialogOpeners();
    return openers;
}

THLDialogOpeners& HLNewDialogOpeners() {
    static THLDialogOpeners openers = {{hlitContact, &HLOpenNewContactOfClient}};
    return openers;
}

bool HLOpenDialogOfItem(QWidget* owner, THLItemType type, const std::string& nr) {
    const auto it = HLDialogOpeners().find(type);
    if (it == HLDialogOpeners().end() || !it->second) {
        HLShowInfoMessage("Für diesen Datensatz gibt es hier keinen Dialog.", "Dialog öffnen");
        return false;
    }
    return it->second(owner, nr);
}

void HLInstallOpenDialogReceiver(QWidget* owner, THLGotoOpener gotoOpener) {
    HLInstallProjectItemsOpeners();
    HLSetItemChangedHandler([owner, gotoOpener = std::move(gotoOpener)](THLItemType type, THLItemChangedState state,
                                                                        const std::string& nr, const std::string&) {
        if (state == hlicsOpenDialogEdit)
            HLOpenDialogOfItem(owner, type, nr);
        else if (state == hlicsOpenDialogNew) {
            const auto it = HLNewDialogOpeners().find(type);
            if (it != HLNewDialogOpeners().end() && it->second) it->second(owner, nr);
        } else if (state == hlicsGoto && gotoOpener)
            gotoOpener(type, nr);
    });
}

} // namespace hl
