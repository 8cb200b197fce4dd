/*
 * Builds the SELECT for the text phrases, turns its rows into tree nodes, styles them, writes
 * in-place edits and carries out new and delete. FillNode puts a TTextphraseRec into the node's
 * Record; styling, hint, edit and delete read the phrase back from there through RecordOf, not
 * from the displayed cells. An edit goes to the database first and to the node afterwards, so a
 * failed write leaves the row as it was. SetCellText and ExecuteAction need the core given by
 * SetCore and return false without it. The picker rules at the end hold no state and do not use
 * the list.
 */
#include "screens/history/HLTreeTextphrases.h"

#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/history/HLTreeHistory.h"

#include <algorithm>
#include <cctype>

namespace hl {

namespace {

constexpr int kTextphraseRow = nttpTextphrase;

// A column absent from the result and a NULL both give an empty string, so FillNode does not have
// to tell them apart.
std::string Text(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Absent and NULL count as false; a nonzero number is true, so -1 works like 1.
bool Flag(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() && f->AsInteger() != 0;
}

// For "abc \r\n" the last character to keep is at index 2, so the text is cut from index 3. A text
// of blanks and line breaks alone finds no such character and becomes empty. Tabs are kept.
std::string TrimTrailing(std::string text) {
    const std::size_t end = text.find_last_not_of(" \r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

const char* YesNo(bool value) {
    return value ? "J" : "N";
}

bool IsYes(const std::string& value) {
    return value == "J" || value == "j";
}

// The cells of a phrase row in column order; an empty shortcut or text shows a single blank.
std::vector<std::string> Cells(const TTextphraseRec& rec) {
    // The single blanks exist in the cells alone: the record keeps the empty string, and
    // SetCellText trims a blank that comes back from the editor to empty again.
    return {rec.Groupname, rec.shortcut.empty() ? " " : rec.shortcut, rec.text.empty() ? " " : rec.text,
            YesNo(rec.IsGlobal), YesNo(rec.Active)};
}

} // namespace

THLListSQL HLBuildTextphrasesSQL(const THLTextphraseFilter& f, const THLUserContext& user,
                                 const std::string& textphrase_nr) {
    THLListSQL sql;
    sql.SQL = "select * from textphrases where storniert is null and (active <> 0)";
    // The default filter has FilterByGroupId on and so narrows the list to hltpGeneral; the
    // condition is dropped when the switch is off or the group is kHLTextphraseAllGroups.
    if (f.FilterByGroupId && f.FilterGroupId != kHLTextphraseAllGroups) {
        sql.SQL += " and (groupid = :groupid)";
        sql.Params.Add("groupid", Variant(f.FilterGroupId));
    }
    if (f.FilterGlobalOnly) {
        sql.SQL += " and (isglobal = 1)";
    } else {
        // A user named in the filter goes before the logged-in one. The condition lets through
        // phrases without a creator, the user's own and the global ones.
        const std::string userNr = f.FilterUser_nr.empty() ? user.UserNr : f.FilterUser_nr;
        if (!userNr.empty()) {
            sql.SQL += " and ((creator_nr is null) or (creator_nr = :user_nr) or (isglobal = 1))";
            sql.Params.Add("user_nr", Variant(userNr));
        }
    }
    // Both sides are compared in upper case, so "mfg" is bound as "%mfg%" and also finds "MfG" in
    // the middle of a text. The one parameter serves both the text and the shortcut.
    if (!f.FilterText.empty()) {
        sql.SQL += " and ({ucase({fn CONVERT(textphrase, CHAR)})} like {ucase(:filtertext)} or {ucase(shortcut)} like "
                   "{ucase(:filtertext)})";
        sql.Params.Add("filtertext", Variant("%" + f.FilterText + "%"));
    }
    // This is added to the conditions above and does not replace them: a phrase outside the group
    // filter is not found by its number either.
    if (!textphrase_nr.empty()) {
        sql.SQL += " and (textphrase_nr = :textphrase_nr)";
        sql.Params.Add("textphrase_nr", Variant(textphrase_nr));
    }
    sql.SQL += " order by {fn SUBSTRING({fn CONVERT(textphrase, CHAR)}, 1, 80)}";
    return sql;
}

// The length is counted in characters, not bytes: "Grüße" has 5 characters in 7 bytes and is
// accepted as a shortcut. Columns other than shortcut and text have no check here.
std::string HLTextphraseEditMessage(int column, const std::string& value) {
    const std::string v = TrimTrailing(value);
    if (column == hlctpShortcut && Utf8Length(v) > 5) return "Das Kürzel darf maximal 5 Zeichen lang sein.";
    if (column == hlctpText && Trim(v).empty()) return "Bitte geben Sie eine Bezeichnung ein.";
    return std::string();
}

void THLTextphrasesListDefinition::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLAddColumn(columns, "Gruppe", 100, 80, -1, true, hlcaLeft, 0, std::string(), core.Dpi);
    HLAddColumn(columns, "Kürzel", 80, 50, -1, true, hlcaLeft, 0, std::string(), core.Dpi);
    HLAddColumn(columns, "Text", 400, 150, -1, true, hlcaLeft, 0, std::string(), core.Dpi);
    HLAddColumn(columns, "Öffentlich", 60, 40, -1, false, hlcaLeft, 0, std::string(), core.Dpi);
    HLAddColumn(columns, "Aktiv", 60, 40, -1, false, hlcaLeft, 0, std::string(), core.Dpi);
}

THLListSQL THLTextphrasesListDefinition::BuildSQL(const TqdHLListCore&) {
    return HLBuildTextphrasesSQL(Filter, fUser);
}

void THLTextphrasesListDefinition::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TTextphraseRec rec;
    rec.nodetype = nttpTextphrase;
    rec.textphrase_nr = Text(row, "textphrase_nr");
    rec.IsGlobal = Flag(row, "isglobal");
    rec.Active = Flag(row, "active");
    THLDBField* group = row.FindField("groupid");
    // A NULL group becomes group 0, the same value a new phrase is inserted with.
    rec.groupid = static_cast<HLTextphraseGroupID>(group && !group->IsNull() ? group->AsInteger() : 0);
    rec.Groupname = HLGetTextphraseGroupText(rec.groupid);
    rec.shortcut = Text(row, "shortcut");
    rec.text = Text(row, "textphrase");
    node.Key = rec.textphrase_nr;
    node.Kind = kTextphraseRow;
    node.Values = Cells(rec);
    // The record is moved away last, because the key and the cells above are still taken from it.
    node.Record = std::move(rec);
}

// An active private phrase keeps the default look; a global or an inactive one is bold in each
// column, and an inactive one is greyed as well. The query selects active phrases, so an inactive
// row appears here after its Active cell was changed to N in place.
std::optional<THLCellStyle> THLTextphrasesListDefinition::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                    int) const {
    const TTextphraseRec* rec = RecordOf(node);
    if (!rec || (rec->Active && !rec->IsGlobal)) return std::nullopt;
    THLCellStyle style;
    style.FontStyle = THLFontStyles{fsBold};
    if (!rec->Active) style.FontColor = node.Selected ? clGray : clSilver;
    return style;
}

std::optional<std::string> THLTextphrasesListDefinition::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                              int) const {
    const TTextphraseRec* rec = RecordOf(node);
    return rec ? HLHistoryHint(rec->text) : std::string();
}

// The range test also refuses a column of -1, the value EditColumn gives for no column.
bool THLTextphrasesListDefinition::CanEditCell(const TqdHLListCore& core, int column) const {
    return !core.ReadOnly && column >= hlctpGroupname && column <= hlctpActive &&
           HLUserHasRight(fUser, std::string(kHLRightEditTextphrase));
}

int THLTextphrasesListDefinition::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    return RecordOf(node) && CanEditCell(core, hlctpShortcut) ? hlctpShortcut : -1;
}

// Returns true after a write and false otherwise. Message tells the cases of false apart: it is
// filled for a value that breaks a column rule and stays empty for a missing right, an unchanged
// value, an unknown group or a failed write.
bool THLTextphrasesListDefinition::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    Message.clear();
    const TTextphraseRec* rec = RecordOf(node);
    if (!rec || !fCore || !CanEditCell(*fCore, column)) return false;
    const std::string value = TrimTrailing(text);
    Message = HLTextphraseEditMessage(column, value);
    if (!Message.empty()) return false;
    // The edit is made on a copy, so the node keeps its old record until the write has succeeded.
    TTextphraseRec changed = *rec;
    switch (column) {
    case hlctpGroupname: {
        const std::vector<std::string> groups = HLTextphraseGroupsToList();
        const auto found = std::find(groups.begin(), groups.end(), value);
        if (found == groups.end()) return false;
        // The position in the list of group names is taken as the group's number, so
        // HLTextphraseGroupsToList must keep the order of HLTextphraseGroupID, starting at 0.
        changed.groupid = static_cast<HLTextphraseGroupID>(found - groups.begin());
        if (changed.groupid == rec->groupid) return false;
        changed.Groupname = value;
        if (!Write(rec->textphrase_nr, "groupid", Variant(static_cast<int>(changed.groupid)))) return false;
        break;
    }
    case hlctpShortcut:
        // The comparison is with the record, not the cell: an empty shortcut is displayed as " ",
        // comes back trimmed to "" and counts as unchanged.
        if (value == rec->shortcut) return false;
        changed.shortcut = value;
        if (!Write(rec->textphrase_nr, "shortcut", Variant(value))) return false;
        break;
    case hlctpText:
        if (value == rec->text) return false;
        changed.text = value;
        if (!Write(rec->textphrase_nr, "textphrase", Variant(value))) return false;
        break;
    case hlctpIsGlobal:
    case hlctpActive: {
        // J and j mean yes and other input means no. The flags are written without a comparison
        // with the old value.
        const bool flag = IsYes(value);
        (column == hlctpIsGlobal ? changed.IsGlobal : changed.Active) = flag;
        if (!Write(rec->textphrase_nr, column == hlctpIsGlobal ? "isglobal" : "active", Variant(flag ? 1 : 0)))
            return false;
        break;
    }
    default:
        return false;
    }
    if (fCore)
        fCore->ChangeNode(node, [&changed](THLTreeNode& n) {
            // Replacing Record destroys the object that rec points to, so the new values come from
            // the copy and rec must not be used after this.
            n.Values = Cells(changed);
            n.Record = changed;
        });
    return true;
}

bool THLTextphrasesListDefinition::Write(const std::string& nr, const std::string& field, const Variant& value) {
    // The field's name is one of the list's own columns, never an outside value.
    THLDBParams p;
    p.Add("value", value);
    p.Add("nr", Variant(nr));
    p.Add("lastchange", Variant::FromDateTime(NowUTC()), TFieldType::ftDateTime);
    return HLDBExecSql(
        &fConnection,
        "update textphrases set " + field + " = :value, lastchange = :lastchange where textphrase_nr = :nr", p, true);
}

// The pointer form of any_cast gives null for a node with another kind of record instead of
// throwing. The result points into the node and lives as long as its Record is not replaced.
const TTextphraseRec* THLTextphrasesListDefinition::RecordOf(const THLTreeNode& node) const {
    return std::any_cast<TTextphraseRec>(&node.Record);
}

bool THLTextphrasesListDefinition::HasAction(THLListAction action) const {
    if (fCore && fCore->ReadOnly) return false;
    if (action == THLListAction::New) return HLUserHasRight(fUser, std::string(hlrights::NewTextphrase));
    if (action == THLListAction::Delete) return HLUserHasRight(fUser, std::string(kHLRightDeleteTextphrase));
    return false;
}

// HasAction lets through New and Delete alone, so the code after the New branch is the deletion.
bool THLTextphrasesListDefinition::ExecuteAction(THLListAction action, const std::string& guid) {
    if (!fCore || !HasAction(action)) return false;
    if (action == THLListAction::New) {
        // The key is made here and not by the database, so the new row can be focused and read by
        // it right after the insert.
        const std::string nr = CreateGUIDString();
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("creator_nr", Variant(fUser.UserNr));
        p.Add("lastchange", Variant::FromDateTime(NowUTC()), TFieldType::ftDateTime);
        if (!HLDBExecSql(&fConnection,
                         "insert into textphrases (textphrase_nr, textphrase, active, isglobal, groupid, lastchange, "
                         "date_created, creator_nr) values (:nr, '', 1, 0, 0, :lastchange, :now, :creator_nr)",
                         p, true))
            return false;
        fCore->SetFocusedKey(nr);
        return fCore->Read(nr);
    }
    // Without a key from the caller the focused row is meant. A key that is not in the list ends
    // the deletion before the question is asked.
    const std::string nr = guid.empty() ? fCore->FocusedKey() : guid;
    const THLTreeNode* node = fCore->Nodes().Find(nr);
    const TTextphraseRec* rec = node ? RecordOf(*node) : nullptr;
    if (!rec) return false;
    const std::string question =
        "Wollen Sie den Textbaustein\r\n\r\n\"" + Utf8Copy(rec->text, 1, 20) + "\"\r\n\r\nwirklich löschen?";
    if (HLShowConfirmation(nullptr, question, "Textbaustein löschen", std::string(), 0, "icoDelete") != mrYes)
        return false;
    // The row stays in the table and is marked by storniert, which the list's query excludes. The
    // condition on storniert keeps the time of an earlier deletion from being overwritten.
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("lastchange", Variant::FromDateTime(NowUTC()), TFieldType::ftDateTime);
    if (!HLDBExecSql(&fConnection,
                     "update textphrases set storniert = :now, lastchange = :lastchange where textphrase_nr = :nr "
                     "and storniert is null",
                     p, true))
        return false;
    // This comes last, since rec points into the node that is removed here.
    fCore->RemoveNode(*node);
    return true;
}

// The program is recognised by its bare file name: "/opt/x/Tool.EXE" becomes "tool". Without a
// slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is taken.
bool THLTextphrasePickerRules::NewVisible(const THLUserContext& user, const std::string& programFile, bool allowNew) {
    std::string name = programFile.substr(programFile.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return allowNew && name == "horalog" && HLUserHasRight(user, std::string(hlrights::NewTextphrase));
}

// Three hits give "Gefundene Textbausteine: 3".
std::string THLTextphrasePickerRules::CountText(int count) {
    return count == 0 ? std::string() : "Gefundene Textbausteine: " + std::to_string(count);
}

} // namespace hl
