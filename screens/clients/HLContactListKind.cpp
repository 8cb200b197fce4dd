/*
 * Turns a table of command numbers and captions into the buttons, menu entries, enabled rules and
 * work of one contact list. The numbers in that table link the parts: a button or entry carries
 * one, and the enabled rule and the run function compare against the same one. Commands outside
 * the reach group are handed back to the caller, as an empty optional from the enabled rule and as
 * false from the run function. No state is kept here; each call works on the contact texts and
 * edges passed in.
 */
#include "screens/clients/HLContactListKind.h"

#include "core/HLURLCodec.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hl {

namespace {

// Starts with a blank so that it can follow a caption directly: "Anrufen" and 0301234 give Anrufen
// "0301234". An empty text gives nothing, so the caption stays bare instead of ending in empty
// quotes.
std::string Quoted(const std::string& text) {
    return text.empty() ? std::string() : " \"" + text + "\"";
}

} // namespace

void HLCopyTextToClipboard(const std::string& text) {
    // A test program or a server has no clipboard to put the text on.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::vector<THLListCommand> HLContactReachButtons(const THLContactListKind& kind) {
    return {HLListCommand({}, kind.ShowInMap, "Auf Karte anzeigen", "Auf Karte anzeigen", 46, hlcpMainToolbar),
            HLListCommand({}, kind.OpenWebsite, "Webseite öffnen", "Webseite öffnen", 27, hlcpMainToolbar),
            HLListCommand({}, kind.SendEmail, "E-Mail schreiben", "E-Mail schreiben", 26, hlcpMainToolbar),
            HLListCommand({}, kind.CallPhone, "Anrufen", "Anrufen", 25, hlcpMainToolbar)};
}

std::vector<THLListCommand> HLContactRecordButtons(const THLContactListKind& kind,
                                                   const std::function<bool(const char* right)>& right) {
    // Captures right by value, since the predicates made here are stored in the commands and run
    // after this function has returned.
    const auto shownWith = [right](const char* r, TqdHLTreeOption off) {
        return
            [right, r, off](const TqdHLListCore& core) { return !core.ReadOnly && !core.HasOption(off) && right(r); };
    };
    THLListCommand edit = HLListCommand({}, kind.Edit, kind.EditText, "Kontakt bearbeiten", 2, hlcpMainToolbar);
    edit.Visible = shownWith(hlrights::EditContact, hlopActionDisabledEdit);
    THLListCommand del = HLListCommand({}, kind.Delete, kind.DeleteText, "Kontakt löschen", 1, hlcpMainToolbar);
    del.Shortcut = "Del";
    del.Visible = shownWith(hlrights::DeleteContact, hlopActionDisabledDelete);
    THLListCommand create = HLListCommand({}, kind.New, kind.NewText, "Neuen Kontakt anlegen", 0, hlcpMainToolbar);
    create.Shortcut = "Ins";
    create.Visible = shownWith(hlrights::NewContact, hlopActionDisabledNew);
    return {edit, del, create};
}

std::optional<bool> HLContactReachEnabled(const THLContactListKind& kind, int command,
                                          const std::optional<THLContactReach>& reach,
                                          const THLContactReachEdges& edges) {
    if (command == kind.CallPhone) return reach && !reach->Phone.empty() && edges.Dial.has_value();
    if (command == kind.SendEmail) return reach && !reach->Email.empty();
    if (command == kind.OpenWebsite) return reach && !reach->Website.empty();
    if (command == kind.ShowInMap) return reach && !reach->MapAddress.empty();
    if (command == kind.AddressToClipboard) return reach && !reach->Address.empty();
    // Empty is not the same as false: it tells the caller to apply its own rule for the command.
    return std::nullopt;
}

bool HLContactReachRun(const THLContactListKind& kind, int command, const std::optional<THLContactReach>& reach,
                       const THLContactReachEdges& edges) {
    const auto open = [&edges](const std::string& target) {
        if (!target.empty()) edges.Open(target);
    };
    if (command == kind.CallPhone) {
        if (reach && edges.Dial) (*edges.Dial)(reach->Client, reach->Contact, reach->Phone);
    } else if (command == kind.SendEmail) {
        if (reach) open("mailto:" + reach->Email);
    } else if (command == kind.OpenWebsite) {
        if (reach) open(reach->Website);
    } else if (command == kind.ShowInMap) {
        // The address is tested here because the built target is never empty, so the check inside
        // open would let a search without a term through.
        if (reach && !reach->MapAddress.empty()) open(edges.MapSearchUrl + "?q=" + URLEncode(reach->MapAddress));
    } else if (command == kind.AddressToClipboard) {
        if (reach) edges.CopyToClipboard(reach->Address);
    } else {
        return false;
    }
    // True means that the command belongs to this group, even when no contact was given and
    // nothing was done.
    return true;
}

void HLContactReachMenu(THLMenuItems& items, const THLContactListKind& kind,
                        const std::optional<THLContactReach>& reach,
                        const std::function<THLMenuItem(const std::string& caption, int command, int image)>& item) {
    items.push_back(item("Anrufen" + Quoted(reach ? reach->Phone : ""), kind.CallPhone, 25));
    items.push_back(item("E-Mail schreiben" + Quoted(reach ? reach->Email : ""), kind.SendEmail, 26));
    // Without a web site this entry is left out, while the other entries stay and rely on the rule
    // that item attaches.
    if (reach && !reach->Website.empty())
        items.push_back(item("Webseite öffnen" + Quoted(reach->Website), kind.OpenWebsite, 27));
    // The limit of 40 is for the caption only; the command searches with the full MapAddress.
    items.push_back(
        item("Auf Karte anzeigen" + Quoted(reach ? TruncateText(reach->MapAddress, 40) : ""), kind.ShowInMap, 46));
    items.push_back(HLMenuSeparator());
    THLMenuItem clip = item("Adresse in die Zwischenablage kopieren", kind.AddressToClipboard, 43);
    clip.Shortcut = "Ctrl+C";
    items.push_back(clip);
}

} // namespace hl
