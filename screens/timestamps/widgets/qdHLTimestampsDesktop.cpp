/*
 * Joins the commands of a time-entry list to the widget that shows it, by filling the service
 * functions that the commands call with Qt dialogs, the clipboard, the status display and the
 * opening of documents. The closures keep a pointer to the widget, and some a reference to the
 * commands, and use them only when a command runs. The connection is looked up on each call, but
 * the time measurement takes the context and the user's number once, so both must be set in the
 * list before this is called.
 */
#include "screens/timestamps/widgets/qdHLTimestampsDesktop.h"

#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "ui/dialogs/FormQDHLProgress.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"
#include "ui/qdFuncsQt.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace hl {

void HLTimestampsConnectWidget(TqdHLTreeTimestampsCommands& commands, TqdHLCustomTree& tree) {
    THLScreenServices& s = commands.Services;
    TqdHLCustomTree* t = &tree;
    // The split dialog over the program's active window, as the list's user on the list's connection.
    const auto env = [t, &commands] {
        // Built anew for each split, so the dialog gets the context and connection the list has at
        // that moment.
        return HLTimestampDialogEnvOf(commands.Context().List.Env.Context, t->List().Connection);
    };
    commands.Area.SplitTimestamp = [env](const std::string& times_nr, std::string& newTimes_nr) {
        return HLSplitTimestamp(QApplication::activeWindow(), times_nr, newTimes_nr, env());
    };
    s.Input.InputDateRange = [t](const std::string& caption, const std::string& from, const std::string& till,
                                 TDateTime& dateFrom, TDateTime& dateTill) {
        return InputDateRange(t, caption, from, till, dateFrom, dateTill);
    };
    s.Input.InputText = [t](const std::string& caption, const std::string& prompt, int, std::string& text) {
        return InputText(t, caption, prompt, text);
    };
    s.Input.InputDate = [t](const std::string& caption, const std::string& prompt, TDateTime& date) {
        return InputDate(t, caption, prompt, date);
    };
    s.Input.InputMemo = [t, &commands](const std::string& caption, const std::string& label, const std::string& key,
                                       std::string& text) {
        THLInputMemoOptions options;
        options.PositionKey = key;
        options.Connection = t->List().Connection; // the phrases of the list's user on the list's connection
        options.Context = commands.Context().List.Env.Context;
        return InputMemo(t, caption, label, text, options);
    };
    // "Textbausteine > Suchen" of the comment menu: the picker of the comments' phrases
    s.Input.PickTextphrase = [t](std::string& text) { return HLPickTextphrase(t, 3, text); };
    // start, stop and the running entry through the desktop's time measurement for the list's user
    THLTimestampsCommandContext& list = commands.Context();
    // Fills only what is still empty in the time measurement. Of the four corrections three have a
    // command here; Split has none.
    HLConnectTimeMeasurement(
        s.TimeMeasurement, t, list.List.Env.Context,
        {{pmctsCancelTimestamp, THLRunningCorrection::Discard},
         {pmctsMoveTimestamp, THLRunningCorrection::Rebook},
         {pmctsShortenTimestamp, THLRunningCorrection::Shorten}},
        [&list, t] {
            // The connection of the command context goes first, and the widget's list gives its
            // own when that one is null.
            return HLContextConnection(list.List.Env.Context, list.Connection ? list.Connection : t->List().Connection);
        },
        list.List.User().UserNr);
    s.Clipboard.ClipboardText = [] {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        // Without a clipboard the commands get an empty text.
        return clipboard ? clipboard->text().toStdString() : std::string();
    };
    s.Clipboard.SetClipboardText = [](const std::string& text) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(HLQ(text));
    };
    // Passed on to the list core, as the status is, so whoever listens there opens the menu.
    s.Window.DropDown = [t](int command) { t->List().DropDownRequested(command); };
    s.Window.DisplayStatus = [t] { t->List().DisplayStatus(); };
    s.Window.ControlEnabled = [t] { return t->isEnabled(); };
    // moving or copying more than ten entries: a progress window with "Abbruch"
    s.Outputs.Progress = HLProgressWindowSteps().Step;
    s.Outputs.OpenDocument = [](const std::string& target) {
        const QString text = HLQ(target);
        // A target with "://" in it is opened as an address, anything else as a local file:
        // "/tmp/plan.pdf" becomes a file URL.
        QDesktopServices::openUrl(text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text));
    };
    // Comes last, when the services that the commands use are in place.
    commands.RegisterCommands();
}

} // namespace hl
