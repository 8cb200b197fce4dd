/*
 * Builds the toolbar and menu commands from a kind's numbers and texts, and asks the user before a
 * group is deleted, made the default or given a new description. A command's visibility is a
 * function over the list core, so it follows the rows, options and rights at the time it is
 * called. The delete and default questions only return the answer and leave the action to the
 * caller, while a new description is written at once. PutBack keeps fStates in step with the box
 * it resets.
 */
#include "screens/users/HLGroupListCommands.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "ui/lists/HLFuncsTreeNodes.h"

namespace hl {

// Visible is set after HLListCommand has filled the rest, because that call takes no condition.
THLListCommand THLGroupListCommands::Command(int id, const char* text, int image, const char* hint,
                                             std::function<bool(const TqdHLListCore&)> visible) const {
    THLListCommand c = HLListCommand(fRules, id, text, hint, image, hlcpMainToolbar);
    c.Visible = std::move(visible);
    return c;
}

THLListCommand THLGroupListCommands::MenuOnly(int id) const {
    return HLListCommand(fRules, id, "", "", -1, hlcpContextMenu);
}

void THLGroupListCommands::AddSharedButtons(THLListCommands& t,
                                            const std::function<bool(const TqdHLListCore&)>& members) const {
    // A separator gets the same condition as the buttons before it, so it does not stay behind
    // alone when they are hidden.
    const auto shownWith = [&t](std::function<bool(const TqdHLListCore&)> visible) {
        THLListCommand separator = HLCommandSeparator();
        separator.Visible = std::move(visible);
        t.push_back(std::move(separator));
    };
    // The returned function holds this and the pointer r, and tests the right, the option and
    // ReadOnly at each call. A change in them therefore needs no new table, but this object must
    // live as long as a core that keeps the table.
    const auto right = [this](const char* r, TqdHLTreeOption off) {
        return [this, r, off](const TqdHLListCore& core) { return Has(r) && !core.HasOption(off) && !core.ReadOnly; };
    };
    const auto expandable = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    t.push_back(Command(fKind.RemoveUser, "Mitarb. aus Gruppe entf.", 54, fKind.RemoveUserHint, members));
    t.push_back(Command(fKind.AddUser, "Mitarb. zu Gruppe hinzuf.", 53, fKind.AddUserHint, members));
    shownWith(members);
    t.push_back(Command(fKind.CollapseAll, "Zu", 66, "Alles zuklappen", expandable));
    t.push_back(Command(fKind.ExpandAll, "Auf", 67, "Alles aufklappen", expandable));
    shownWith(expandable);
    t.push_back(Command(fKind.Edit, fKind.EditText, 2, fKind.EditText, right(fKind.EditRight, hlopActionDisabledEdit)));
    t.push_back(Command(fKind.Delete, "Löschen", 1, "Löschen", right(fKind.DeleteRight, hlopActionDisabledDelete)));
    t.push_back(Command(fKind.New, fKind.NewText, 0, fKind.NewHint, right(fKind.NewRight, hlopActionDisabledNew)));
}

// With ask false the first question is left out, yet remaining members still bring up the second
// one. Without a connection the answer is false before anything is asked.
bool THLGroupListCommands::AskDelete(THLADConnection* connection, const std::string& nr, const std::string& name,
                                     bool ask) const {
    const std::string noun = fKind.Noun;
    if (!connection ||
        (ask && !HLShowQuestionEx(Format("Wollen Sie die %s\r\n\r\n\"%s\"\r\n\r\nwirklich löschen?", noun, name),
                                  noun + " löschen", "", 0, "icoDelete")))
        return false;
    std::string lines;
    try {
        THLADQuery q(connection);
        // Table and key names come from the kind and are joined into the text, since a parameter
        // can only stand for a value; the group's number is bound as :g. Rows with storniert set
        // count as cancelled, so neither cancelled users nor cancelled memberships hold up the
        // deletion.
        q.SQL = std::string("SELECT firstname, lastname FROM users where storniert is null and user_nr in (select "
                            "user_nr from ") +
                fKind.MembersTable + " where " + fKind.Key +
                " = :g and storniert is null) order by lastname, firstname";
        q.Params.Add("g", Variant(nr));
        q.Open();
        for (int n = 1; !q.Eof(); q.Next(), ++n)
            lines += Format("%d. ", n) + q.FieldByName("firstname").AsString() + " " +
                     q.FieldByName("lastname").AsString() + "\r\n";
    } catch (const std::exception& e) {
        // A failed read answers No, so that a group is not deleted while its members are unknown.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    // No lines means no members, and the group may go without a second question.
    return lines.empty() ||
           HLShowQuestionEx(Format("Es sind noch folgende Mitarbeiter mit dieser %s verbunden:\r\n\r\n%s\r\nWollen Sie "
                                   "die %s trotzdem löschen?",
                                   noun, lines, noun),
                            "Mitarbeiter in " + noun);
}

bool THLGroupListCommands::AskDefault(const std::string& groupname) const {
    return HLShowQuestionEx(Format("Wollen Sie wirklich die %s\r\n\r\n\"%s\"\r\n\r\nals Standardgruppe für alle "
                                   "zukünftig erfassten Mitarbeiter festlegen?",
                                   fKind.Noun, groupname),
                            fKind.DefaultTitle);
}

// The dialog gets the current description in text and leaves the new one there. Trim serves only
// the test for blank input; what is stored is the text as entered.
bool THLGroupListCommands::ChangeDescription(THLADConnection* connection, const std::string& nr,
                                             const std::string& description) const {
    if (!connection) return false;
    std::string text = description;
    if (!HLShowInputDialog("Beschreibung ändern", "Beschreibung", text, false, 250) || Trim(text).empty()) return false;
    THLDBParams p;
    p.Add("d", Variant(text));
    p.Add("g", Variant(nr));
    return HLDBExecSql(connection,
                       std::string("update ") + fKind.Table + " set description = :d, lastchange = :utcnow where " +
                           fKind.Key + " = :g",
                       p, true);
}

// The old NoEvents value is saved and put back rather than set to false, so a call made while
// events are already off does not switch them on. Recording the state under the node's key makes
// the box put back the known one for later comparisons.
void THLGroupListCommands::PutBack(const THLTreeNode& node, TqdHLCheckState state) {
    const bool noEvents = fCore.NoEvents;
    fCore.NoEvents = true;
    fCore.SetChecked(node, state);
    fCore.NodeChanged(node);
    fCore.NoEvents = noEvents;
    fStates[node.Key] = state;
}

} // namespace hl
