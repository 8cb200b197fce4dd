#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLItemChanged.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QApplication>

namespace hl {

void HLTimestampsConnectExtWidget(TqdHLTreeTimestampsExt& list, TqdHLCustomTree& tree) {
    THLTimestampsExtDialogs& d = list.Dialogs;
    TqdHLCustomTree* t = &tree;
    // The time-entry dialogs act as the list's user on the list's connection.
    const auto context = list.List().Env.Context;
    d.ShowTimeAdd = [t, context](const THLTimestampsNewPresets& p) {
        return HLAddTimestampsAfterwards(t, p.Client_Nr, p.Project_Nr, p.Todo_Nr, p.User_Nr, p.Date,
                                         HLTimeAddEnvOf(context, t->List().Connection));
    };
    // "Rechnung bearbeiten" of an entry's invoice line: the invoice dialog as the context's services open it.
    d.EditInvoice = [t, context](const std::string& invoice_nr) {
        if (!tsdialogs::OpensRelated(context)) return false;
        tsdialogs::EditRelated(t, context, hlitInvoice, invoice_nr);
        return true;
    };
    d.ShowTimeEdit = [t, context](const std::string& times_nr) {
        return HLEditTimestamp(t, times_nr, HLTimestampDialogEnvOf(context, t->List().Connection));
    };
    // Moving the entries of the system user: the user picker over the list's window, the prompt as its header.
    d.PickUser = [t, context = list.List().Env.Context](const std::string& caption, const std::string& prompt,
                                                        std::string& user_nr) {
        return ShowUserPicker(t->window(), HLPickerEnvironmentOf(context, t->List().Connection), user_nr, "", "", false,
                              "", prompt, caption, "", "");
    };
    // The reminder and the billing's project item are the context's services, read when the command runs: the
    // library may come after the list.
    d.ReminderAdd = [t, context](const std::string& text, const std::string& key, const std::string& table) {
        const THLDesktopServices* services = HLContextServices(context);
        if (services && services->NewReminder) (*services->NewReminder)(t, table, key, text, std::string());
    };
    d.ProjectitemNew = [t, context](const THLTimestampsProjectitemPresets& p) {
        const THLDesktopServices* services = HLContextServices(context);
        return services && services->NewBillingProjectItem && (*services->NewBillingProjectItem)(t, p);
    };
    d.ListActive = [t] { return t->hasFocus() || t->isAncestorOf(QApplication::focusWidget()); };
}

} // namespace hl
