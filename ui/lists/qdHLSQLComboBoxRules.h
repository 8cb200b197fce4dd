#pragma once
// The SQL combo box without widgets: the entries of a statement (display text, key, image), an optional leading
// empty entry, the selected key and the index it selects, kept across a re-read.
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLADQuery;

struct TGUIDRec {
    std::string Text;
    std::string GUID_NR;
    int ImageIndex = -1;
};

class TqdHLSQLComboCore {
public:
    std::string DisplayFieldname;
    std::string Keyfieldname;
    std::string SQL;
    THLDBParams Params;                    // bound values of the statement
    THLADConnection* Connection = nullptr; // null: the context's connection
    // The owner's context: the acting user (the kinds' user, workgroups and rights) and the connection when none
    // is given; empty: nobody, and no connection.
    std::shared_ptr<const THLDesktopContext> Context;
    bool RenumberImageindex = false;
    int IconNumberOffset = -1;
    int EmptyIconIndex = -1;
    std::string EmptyText; // text of a leading empty entry; none when empty
    std::string EmptyGUID;
    bool EmptyUseMinusOneWhenEmpty = false;
    // May rewrite an entry's text; the query stands on the entry's row.
    std::function<void(THLADQuery& row, std::string& text)> OnGetDisplaytext = [](THLADQuery&, std::string&) {};

    bool Active() const { return fActive; }
    const std::vector<TGUIDRec>& Items() const { return fItems; }
    int ItemIndex() const { return fItemIndex; }
    const std::string& GUID_Nr() const { return fGuid; }
    const THLUserContext& User() const { return HLContextUser(Context); }
    // The connection given, else the context's.
    THLADConnection* UsedConnection() const { return HLContextConnection(Context, Connection); }
    // One right (or several separated by semicolons) of the acting user: the context's rights test where a
    // context is given, else the rules on the program's user.
    bool HasRight(const std::string& right) const;

    // Fills the entries from the statement (a non-empty text replaces it); nothing without a connected
    // connection. The entry of the held key is selected.
    void Open(const std::string& sql = std::string());
    // Forgets entries and selection.
    void Close();
    // Reads again and selects the held key again.
    void Reread();
    // Selects the entry of the key: an unknown key (or the empty one while there is an empty entry) selects the
    // first entry, or none with EmptyUseMinusOneWhenEmpty; the key is held either way.
    void SetGUID_Nr(const std::string& guid);
    // The user chose an entry (-1: none).
    void Choose(int index);
    bool ContainsGUID(const std::string& guid) const;

private:
    int IndexOf(const std::string& guid) const;
    void SelectFallback();

    std::vector<TGUIDRec> fItems;
    std::string fGuid;
    int fItemIndex = -1;
    bool fActive = false;
    bool fOpening = false;
};

} // namespace hl

#include "ui/lists/HLFuncsTreeTypes.h"

namespace hl {

struct THLListSQL;

// The statement of the workgroup list: every workgroup not deleted (image 4); while workgroups are active,
// limited by the visibility mode to the workgroups of the user of the number (the acting user's without one)
// (hlvmWorkgroup), those of the projects the user is assigned to (hlvmOwn), those the user leads
// (hlvmInChargeOfWorkgroup) or those of the projects the user leads (hlvmInChargeOfProject).
THLListSQL HLWorkgroupComboSQL(const THLUserContext& acting, TqdHLVisibilityMode mode, const std::string& userNr,
                               bool workgroupsActive);
// The statement of the activity list: the active activities and the held one (so that a chosen activity made
// inactive stays listed).
THLListSQL HLActivityComboSQL(const std::string& heldActivityNr);
// "< Ohne >" for no key or no name, else "shortcut (name)".
std::string HLActivityComboText(const std::string& activityNr, const std::string& shortcut, const std::string& name);

// The statement of the contact list: the active contacts of the client not deleted, the contact type as the
// picture, by name, first name and type.
THLListSQL HLContactComboSQL(const std::string& clientNr);
// The text of a contact-list entry: the name built from contact type, first name, salutation, title, name and
// description.
std::string HLContactComboText(THLADQuery& row);
// The hint of a chosen contact: the address (lines joined by CR LF, every "; " a line break), "Telefon: " with the
// phone text and "E-Mail: " with the e-mail text, each followed by an empty line and only when not empty; no line
// breaks or blanks at the end.
std::string HLContactComboHint(const std::string& contactNr, THLADConnection* connection = nullptr);

} // namespace hl
