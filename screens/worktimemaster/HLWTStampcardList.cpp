/*
 * Lists the stamp cards, lets their cells be edited, imports them from semicolon-separated lines
 * and prints them. THLWTStampcardsList builds the query and turns each row into a TStampcardRec
 * held by its node; cell texts, comparison, hints and the printout work from that record without
 * asking the database again. THLWTStampcardsKit carries the commands: import and filter change
 * read the list again, while a cell edit writes one field and then hands the changed record back
 * to the node. Import and delete also update the card number stored with the users.
 */
#include "screens/worktimemaster/HLWTStampcardList.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLClientsImportCSV.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace hl {

namespace {

const char* const kCreate = hlrights::NewStampcard;
const char* const kEdit = hlrights::EditStampcard;
const char* const kDelete = hlrights::DeleteStampcard;

// Builds the parameters of one statement from name and value pairs, so that a call can state them
// inline.
THLDBParams Params(std::initializer_list<std::pair<const char*, Variant>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, value);
    return p;
}

} // namespace

const TStampcardRec* HLStampcardRecOf(const THLTreeNode* node) {
    return HLWTRecOf<TStampcardRec>(node);
}

THLWTListDescriptor HLWTStampcardsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitStatus; // the list neither answers nor sends a change broadcast
    d.ObjectName = "Stempelkarte";
    d.Article = "die";
    d.ObjectNamePlural = "Stempelkarten";
    d.NewMenuCaption = "Neue Stempelkarte";
    d.RightCreate = kCreate;
    d.RightEdit = kEdit;
    d.RightDelete = kDelete;
    d.Ids.New = pmcscNew;
    d.Ids.Edit = pmcscEdit;
    d.Ids.Delete = pmcscDelete;
    d.Ids.Print = pmcscPrint;
    d.EditInMenu = false; // the toolbar and the double click edit a card
    d.PrintCaption = "Drucken";
    d.RecordKinds = {ntscStampcard};
    d.ExpandAllBelow = 0;
    d.ShowGroupBy = false;
    return d;
}

THLWTStampcardsList::THLWTStampcardsList(TqdHLListCore& core) : fCore(core) {
    fCore.Objectname = "Stempelkarten";
    fCore.ClassName = "TqdWTTreeStampcards";
    fCore.KeyField = "stampcard_nr";
    fCore.SetTreeGUID("{597FCCDC-4B3B-468C-8399-3E1F68DE1B52}");
    fCore.Options.Exclude(hlopCheckboxSupport);
    // Hands the core this object's address, so the list must stay at its place for as long as the
    // core uses it.
    fCore.SetDefinition(this);
}

// The case numbers are the positions from DeclareColumns. ID, number and description all fall to
// the default and are read in card number order; CompareNodes has its own comparison for each of
// them.
std::string THLWTStampcardsList::GetSQLSortOrder() const {
    std::string field;
    switch (fCore.Header().SortColumn) {
    case 2:
        field = "sc.stampcardname";
        break;
    case 4:
        field = "sc.active";
        break;
    case 5:
        field = "sc.date_created";
        break;
    default:
        field = "sc.Cardnumber";
        break;
    }
    return AddOrderByField("", field, fCore.Header().SortDirection);
}

THLListSQL THLWTStampcardsList::BuildSQL(const std::string& stampcard_nr) const {
    THLListSQL sql;
    // The order is set first and the conditions are added afterwards, so the helpers below receive
    // a statement that already ends in an order clause.
    sql.SQL = SQLSetOrderBy("SELECT sc.*  FROM stampcards sc  WHERE sc.storniert is null and sc.stampcard_nr <> "
                            ":emptyguid",
                            GetSQLSortOrder());
    HLWTAddContains(sql, "sc.stampcardname", "scname", FilterText);
    // Treats each value other than 0 as active, just as FillNode does, so filter and "Aktiv" cell
    // agree. With any other filter status neither condition is added and both sorts of card are
    // listed.
    if (FilterStatus == hlfsscActiveOnly) HLSQLAddCondition(sql, "sc.active <> 0");
    if (FilterStatus == hlfsscInactiveOnly) HLSQLAddCondition(sql, "sc.active = 0");
    // Meant for reading a single card: the condition compares the key with the bound stampcard_nr.
    HLWTAddBoundCondition(sql, "sc.stampcard_nr = :scone ", "scone", stampcard_nr);
    return sql;
}

void THLWTStampcardsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // These positions are repeated as plain numbers in GetSQLSortOrder, CompareNodes, SetCellText,
    // CellEditable, CellStyle, Hint and the report. A column put in the middle means changing all
    // of them; 3, the description, is the one that the corner mark and hint depend on.
    HLWTDeclareColumns(core, columns,
                       {{"ID", 50, 30, 100},
                        {"Nummer", 150, 50, -1},
                        {"Kartenname", 150, 50, -1},
                        {"Beschreibung", 200, 50, -1},
                        {"Aktiv", 60, 30, 100},
                        {"Erstellt", 80, 40, 120, false}});
}

void THLWTStampcardsList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TStampcardRec rec;
    // Read only when the result has this column; otherwise the record keeps its default ID.
    if (columns.Has("cardid")) rec.cardid = static_cast<int>(columns.Integer(row, "cardid"));
    rec.stampcard_nr = columns.Text(row, "stampcard_nr");
    rec.stampcardname = columns.Text(row, "stampcardname");
    rec.cardnumber = columns.Text(row, "cardnumber");
    rec.active = columns.Integer(row, "active") != 0;
    rec.nodecomment = columns.Text(row, "comment");
    rec.date_created = columns.Field(row, "date_created").AsDateTime();
    node.Key = rec.stampcard_nr;
    node.Kind = ntscStampcard;
    node.Record = rec;
    // Must follow the assignment of node.Record, because SetTexts builds the cells from the stored
    // record and returns at once without one.
    SetTexts(node);
}

// Rebuilds all six cells from the record. It serves both a freshly read row and an edited one, so
// both look the same. Empty texts go through HLWTBlank, and a date of 0 or less shows a blank.
void THLWTStampcardsList::SetTexts(THLTreeNode& node) {
    const TStampcardRec* r = HLStampcardRecOf(&node);
    if (!r) return;
    node.Values = {std::to_string(r->cardid),   HLWTBlank(r->cardnumber),
                   HLWTBlank(r->stampcardname), HLWTBlank(r->nodecomment),
                   r->active ? "J" : "N",       r->date_created > 0 ? DateToStr(r->date_created) : " "};
}

// Works on the record's values instead of the cell texts, so the ID sorts as a number: 9 comes
// before 10, where a text comparison would turn them round.
int THLWTStampcardsList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TStampcardRec* ra = HLStampcardRecOf(&a);
    const TStampcardRec* rb = HLStampcardRecOf(&b);
    if (!ra || !rb) return 0;
    switch (column) {
    case 0:
        return ra->cardid < rb->cardid ? -1 : ra->cardid > rb->cardid ? 1 : 0;
    case 1:
        return HLCompareTextUserLocale(ra->cardnumber, rb->cardnumber);
    case 2:
        return HLCompareTextUserLocale(ra->stampcardname, rb->stampcardname);
    case 3:
        return HLCompareTextUserLocale(ra->nodecomment, rb->nodecomment);
    case 4:
        // An inactive card ranks below an active one.
        return ra->active == rb->active ? 0 : ra->active ? 1 : -1;
    case 5:
        return HLWTCompareDays(ra->date_created, rb->date_created);
    default:
        return 0;
    }
}

std::optional<THLCellStyle> THLWTStampcardsList::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                           int column) const {
    const TStampcardRec* r = HLStampcardRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    const THLTreeColumns& columns = core.Columns();
    // Marks the ID cell when a card has a description whose own column is hidden, which tells the
    // user that a hint is waiting. The size test protects the access to column 3.
    if (column == 0 && !r->nodecomment.empty() && columns.size() > 3 && !columns[3].Visible) style.CornerMark = true;
    return style;
}

std::optional<std::string> THLWTStampcardsList::Hint(const TqdHLListCore& core, const THLTreeNode& node, int) const {
    const TStampcardRec* r = HLStampcardRecOf(&node);
    const THLTreeColumns& columns = core.Columns();
    // The counterpart of the corner mark: the description becomes the hint only while its column
    // is hidden, as it can be read in the list otherwise. The hint answers for the whole row,
    // whichever column is pointed at.
    if (!r || columns.size() <= 3 || columns[3].Visible) return std::nullopt;
    return TruncateText(r->nodecomment, 1000);
}

// --- import ------------------------------------------------------------------------------------------------------

std::vector<std::string> HLWTSplitStampcardLine(const std::string& line) {
    // Starts with one field, so an empty line gives one empty field and a line ending in a
    // semicolon gives an empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one character, and the extra step skips its
            // second half. The line "A;""B""";7 splits into A;"B" and 7.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                // A single quote only switches the state and is not kept. While it is open,
                // semicolons are ordinary text; if it is never closed, the rest of the line ends
                // up in the current field.
                quoted = !quoted;
            }
        } else if (c == ';' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Takes the fields as ID, card number, name and personnel number. Each line stands alone: a
// failure adds a message and the loop goes on, and what earlier lines wrote stays in the database.
THLStampcardImportResult HLWTImportStampcards(THLADConnection& connection, const std::vector<std::string>& lines) {
    THLStampcardImportResult result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Counted from 1 over all lines passed in, including the blank and heading lines that are
        // skipped, so the number in a message points to the right line.
        const std::string line = "Zeile " + std::to_string(i + 1) + ": ";
        if (Trim(lines[i]).empty()) continue;
        std::vector<std::string> f = HLWTSplitStampcardLine(lines[i]);
        // Short lines are padded to four fields so that f[1] to f[3] can be read; the maximum
        // keeps longer lines from being cut.
        f.resize(std::max<std::size_t>(f.size(), 4));
        // Recognises a heading by its first field, in any case and on any line, not just the
        // first.
        if (UpperCase(Trim(f[0])) == "ID") continue;
        // Text that is no number becomes 0. For the ID this 0 is stored; for the personnel number
        // it means that no user is assigned.
        const int cardid = StrToIntDef(Trim(f[0]), 0);
        const int persnr = StrToIntDef(Trim(f[3]), 0);
        const std::string number = f[1];
        // The trimmed copy serves only this check; lookup, insert and user update all use the
        // number as it was split.
        if (Trim(number).empty()) {
            result.Errors.push_back(line + "keine Kartennummer");
            continue;
        }
        try {
            THLDBParams p = Params({{"number", Variant(number)}});
            // A number that a live card already has is not inserted again, and that card is left
            // as it is. The line still goes on to the assignment, so importing the same list twice
            // inserts nothing the second time but assigns the users again.
            if (HLDBOpenSQLFieldValue<int>(&connection,
                                           "select count(*) from stampcards where storniert is null and cardnumber = "
                                           ":number",
                                           p, std::string(), 0, false) == 0) {
                THLDBParams insert = Params({{"nr", Variant(CreateGUIDString())},
                                             {"number", Variant(number)},
                                             {"name", Variant(f[2])},
                                             {"cardid", Variant(static_cast<std::int64_t>(cardid))}});
                if (!HLDBExecSql(&connection,
                                 "insert into stampcards (stampcard_nr, cardnumber, stampcardname, cardid, active, "
                                 "lastchange) values (:nr, :number, :name, :cardid, 1, :utcnow)",
                                 insert, false)) {
                    result.Errors.push_back(line + "die Karte konnte nicht angelegt werden");
                    // Leaves the line before the assignment, so no user gets a number whose card
                    // could not be created.
                    continue;
                }
                ++result.Inserted;
            }
            if (persnr > 0) {
                THLDBParams users =
                    Params({{"number", Variant(number)}, {"persnr", Variant(static_cast<std::int64_t>(persnr))}});
                // Counted with the same condition as the update, because the update itself reports
                // only success or failure. Two active users with personnel number 17 add 2 to
                // Assigned, and none adds 0 without a message.
                const int matching = HLDBOpenSQLFieldValue<int>(
                    &connection,
                    "select count(*) from users where persnr = :persnr and storniert is null and active = 1", users,
                    std::string(), 0, false);
                if (!HLDBExecSql(&connection,
                                 "update users set cardnumber = :number, lastchange = :utcnow where persnr = :persnr "
                                 "and storniert is null and active = 1",
                                 users, false)) {
                    result.Errors.push_back(line + "die Kartennummer konnte nicht zugeordnet werden");
                    continue;
                }
                // Added only after the update went through, so failed lines do not raise the
                // count.
                result.Assigned += matching;
            }
        } catch (const std::exception& e) {
            // An exception costs only the rest of this line. A card inserted before it was thrown
            // stays counted in Inserted.
            result.Errors.push_back(line + e.what());
        }
    }
    return result;
}

// --- the kit -------------------------------------------------------------------------------------------------------

THLWTStampcardsKit::THLWTStampcardsKit(TqdHLListCore& core, THLWTStampcardsList& list, const THLUserContext& user)
    : THLWTCellGridKit(core, HLWTStampcardsDescriptor(), user, 1), fList(list) {
    // Replaced by a function that does nothing, in keeping with the descriptor: changes to stamp
    // cards are not announced to other lists.
    Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
    // Without the edit right the whole list becomes read-only, which also turns off the import,
    // even for a user who may create cards. It is only ever set here, so a core that was read-only
    // before stays so.
    if (!Right(kEdit)) core.ReadOnly = true;
    OpenNew = [this](std::string& key) { return NewCard(key); };
    DeleteInDB = [this](const std::string& nr) {
        THLADConnection* c = fCore.Connection;
        const THLTreeNode* node = fCore.Nodes().Find(nr);
        // The record is needed for its card number, which the second statement uses to clear the
        // number from the users. That statement is skipped for a card without a number, such as
        // one fresh from NewCard, since it would otherwise match users by an empty number.
        const TStampcardRec* r = HLStampcardRecOf(node);
        if (!c || !r) return false;
        if (!HLDBExecSql(c,
                         "update stampcards set storniert = :now , LastChange = :utcnow where stampcard_nr = :nr and "
                         "storniert is null",
                         Params({{"nr", Variant(nr)}}), true))
            return false;
        // Every user carrying the number loses it.
        if (!r->cardnumber.empty())
            HLDBExecSql(c, "update users set cardnumber = :empty, lastchange = :utcnow where cardnumber = :number",
                        Params({{"empty", Variant(std::string())}, {"number", Variant(r->cardnumber)}}), true);
        // The card counts as deleted once its own row is marked; the clearing of the users follows
        // as a second statement.
        return true;
    };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TStampcardRec* r = HLStampcardRecOf(&node);
        return r ? r->cardnumber : std::string();
    };
}

void THLWTStampcardsKit::AddCommands(THLListCommands& table) {
    AddCommand(table, pmcscImportCSV, "Import", "Kartenliste importieren", 44, hlcpMainToolbar);
    // The filter commands are registered without caption, image or place; CheckEnabled and Execute
    // below deal with them by number.
    for (int c : {pmcscFilterStatusShowAll, pmcscFilterStatusActiveOnly, pmcscFilterStatusInactiveOnly})
        AddCommand(table, c, std::string(), std::string(), -1, hlcpNone);
}

// Import needs the right to create and a writable list, printing needs at least one node, and the
// filters are always available. The other commands follow the kit's common rules.
bool THLWTStampcardsKit::CheckEnabled(int command) const {
    switch (command) {
    case pmcscImportCSV:
        return Right(kCreate) && !fCore.ReadOnly;
    case pmcscPrint:
        return !fCore.Nodes().Empty();
    case pmcscFilterStatusShowAll:
    case pmcscFilterStatusActiveOnly:
    case pmcscFilterStatusInactiveOnly:
        return true;
    default:
        return THLWTListKit::CheckEnabled(command);
    }
}

bool THLWTStampcardsKit::CheckVisible(int command) const {
    // Hides the import under the same conditions that disable it, and also where the list's
    // options rule out new entries, since an import creates cards too.
    if (command == pmcscImportCSV) return Right(kCreate) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly;
    if (command == pmcscPrint) return !fCore.HasOption(hlopActionDisabledPrint);
    return THLWTListKit::CheckVisible(command);
}

bool THLWTStampcardsKit::Execute(int command, const std::string&) {
    switch (command) {
    case pmcscImportCSV: {
        // Returns true although nothing happened: the result says that the command belongs here,
        // not that it succeeded. False is left for commands this kit does not handle.
        if (!CheckEnabled(command)) return true;
        const std::string file = ChooseImportFile();
        if (!file.empty()) ImportCSV(file);
        return true;
    }
    case pmcscFilterStatusShowAll:
    case pmcscFilterStatusActiveOnly:
    case pmcscFilterStatusInactiveOnly:
        // The distance from the first filter command is used directly as the status value. This
        // holds only while the three commands are consecutive and in the same order as the enum's
        // values, so neither may be rearranged alone.
        fList.FilterStatus = static_cast<TqdWTTreeStampcardsFilterStatus>(command - pmcscFilterStatusShowAll);
        // The filter is part of the SQL, so the rows have to be read anew for it to take effect.
        fCore.Read(KeyOr(std::string()));
        return true;
    default:
        return false;
    }
}

// Returns false when there is no connection, the file cannot be opened, no lines come out of it or
// the user declines. Once the import has run it returns true, even if some lines were refused.
bool THLWTStampcardsKit::ImportCSV(const std::string& file) {
    THLADConnection* c = fCore.Connection;
    // Opened in binary mode so that the decoder gets the bytes unchanged, without any translation
    // of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!c || !in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::vector<std::string> lines = HLCSVImportDecodeLines(bytes.str());
    if (lines.empty()) return false;
    if (!HLShowQuestionOnForm(Owner,
                              "Wollen Sie wirklich " + std::to_string(lines.size()) + " Stempelkarten importieren?",
                              "Stempelkartenimport", "{9F1720C4-BAF0-487F-8C08-4C45DC86E468}"))
        return false;
    // Runs only after the question has been confirmed; nothing is written to the database before
    // this point.
    const THLStampcardImportResult result = HLWTImportStampcards(*c, lines);
    if (!result.Errors.empty()) {
        std::string text = "Diese Zeilen wurden nicht importiert:";
        for (const std::string& e : result.Errors) text += "\r\n" + e;
        HLShowInfoMessageOnForm(Owner, text, "Stempelkartenimport");
    }
    // Read again even after errors, because the other lines may have added cards.
    fCore.Read(KeyOr(std::string()));
    return true;
}

// Puts the row into the database before the user has typed anything: ID 1, name "Neu", no card
// number, active. Editing then starts on this stored card, so leaving the editor does not take it
// back.
bool THLWTStampcardsKit::NewCard(std::string& key) {
    if (!CheckEnabled(pmcscNew)) return false;
    // The caller's key is set before the insert, so it holds a new value even if the insert fails;
    // only the return value tells whether the card exists.
    key = CreateGUIDString();
    if (!HLDBExecSql(
            fCore.Connection,
            "INSERT INTO stampcards (stampcard_nr,cardid,stampcardname,cardnumber,active,lastchange) "
            "values(:nr,1, :name, :number, 1, :utcnow)",
            Params({{"nr", Variant(key)}, {"name", Variant(std::string("Neu"))}, {"number", Variant(std::string())}}),
            true))
        return false;
    EditAfterRead(key);
    return true;
}

// Columns 0 to 4 can be edited; 5, the creation date, cannot. SetCellText asks again before it
// writes, so the rule does not depend on the grid alone.
bool THLWTStampcardsKit::CellEditable(const TqdHLListCore& core, const THLTreeNode& node, int column) const {
    return HLStampcardRecOf(&node) && !core.ReadOnly && column >= 0 && column <= 4;
}

bool THLWTStampcardsKit::SetCellText(const THLTreeNode& node, int column, const std::string& typed) {
    const TStampcardRec* current = HLStampcardRecOf(&node);
    if (!current || !CellEditable(fCore, node, column)) return false;
    if (!fCore.Connection) return false;
    // Line breaks at the end are cut before the comparisons below, so a stray one does not count
    // as a change.
    const std::string text = TrimTrailingLineBreaks(typed);
    // Clears the message of an earlier attempt, so that a refusal without a text of its own does
    // not show the old one.
    SetMessage(std::string());
    // All changes are made to a copy. The node keeps its old record until the write has succeeded,
    // so a failed write leaves the list as it was.
    TStampcardRec rec = *current;
    // Binds the card's key as nr and the new value under the given name, which has to match the
    // placeholder in the statement.
    const auto write = [&](const char* sql, const char* name, const Variant& value) {
        return WriteField(sql, "nr", rec.stampcard_nr, name, value);
    };
    bool ok = true;
    switch (column) {
    case 0: {
        int cardid = 0;
        if (!ReadWholeNumber(text, cardid)) return false;
        // Zero is refused along with negative numbers, so the smallest ID that can be typed is 1.
        if (cardid <= 0) {
            SetMessage("Sie können hier keine negative Zahl eingeben.");
            return false;
        }
        rec.cardid = cardid;
        ok = write("update stampcards set cardid = :cardid,LastChange = :utcnow where stampcard_nr = :nr ", "cardid",
                   Variant(static_cast<std::int64_t>(rec.cardid)));
        break;
    }
    case 1:
        if (!CheckFilled(text, "Bitte geben Sie eine Kartennummer ein.")) return false;
        // An unchanged text is not written, which leaves lastchange alone. ok stays true, so the
        // edit still counts as accepted.
        if (text != rec.cardnumber) {
            rec.cardnumber = text;
            ok = write("update stampcards set cardnumber = :cardnumber,LastChange = :utcnow where stampcard_nr = :nr ",
                       "cardnumber", Variant(text));
        }
        break;
    case 2:
        if (!CheckFilled(text, "Bitte geben Sie eine Bezeichnung ein.")) return false;
        if (text != rec.stampcardname) {
            rec.stampcardname = text;
            ok = write("update stampcards set stampcardname = :cardname,LastChange = :utcnow where stampcard_nr = :nr ",
                       "cardname", Variant(text));
        }
        break;
    case 3:
        // Unlike number and name, the description has no check for empty text and may be cleared.
        if (text != rec.nodecomment) {
            rec.nodecomment = text;
            ok = write("update stampcards set comment = :comment,LastChange = :utcnow where stampcard_nr = :nr ",
                       "comment", Variant(text));
        }
        break;
    case 4:
        // Reads the answer straight into the copy; text that is not understood ends the edit
        // before anything is written.
        if (!ReadYesNo(text, rec.active)) return false;
        ok = write("update stampcards set active = :v,LastChange = :utcnow where stampcard_nr = :nr ", "v",
                   Variant(static_cast<std::int64_t>(rec.active ? 1 : 0)));
        break;
    default:
        return false;
    }
    if (!ok) return false;
    // Reached only after a successful write or an unchanged text: the node takes over the copy,
    // and SetTexts renews its cells.
    Accept(node, rec, &THLWTStampcardsList::SetTexts);
    return true;
}

// Collects the printed data from the nodes, so the report shows the cards as last read or edited
// and runs no query. An empty list gives null.
std::shared_ptr<THLRPDataset> HLWTStampcardsPrintDataset(const TqdHLListCore& core) {
    if (core.Nodes().Empty()) return nullptr;
    // The name "sqlquery" is repeated by the report's data band and its expressions, so it has to
    // be changed in all places together.
    auto d = std::make_shared<THLRPDataset>("sqlquery",
                                            std::vector<std::string>{"stampcard_nr", "stampcardname", "cardnumber",
                                                                     "active", "cardid", "comment", "date_created"});
    // The values must follow the order of the field names above. A missing date is passed as an
    // empty value, so that no date is printed for it.
    for (const THLTreeNode* node : core.Nodes().All())
        if (const TStampcardRec* r = HLStampcardRecOf(node))
            d->AddRow({Variant(r->stampcard_nr), Variant(r->stampcardname), Variant(r->cardnumber), Variant(r->active),
                       Variant(static_cast<std::int64_t>(r->cardid)), Variant(r->nodecomment),
                       r->date_created > 0 ? Variant::FromDateTime(r->date_created) : Variant()});
    return d;
}

std::unique_ptr<THLReport> HLWTStampcardsBuildReport(const TqdHLListCore& core, const std::string& title,
                                                     const std::string& templateName,
                                                     const THLFRCreateSettings& settings) {
    std::shared_ptr<THLRPDataset> dataset = HLWTStampcardsPrintDataset(core);
    // The row count is tested as well, because nodes without a stamp card record add no row, and a
    // list of such nodes would give an empty report.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs args;
    args.ReportTitle = title;
    args.TemplateName = templateName;
    args.ShowHeader = false;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), 0);
    THLRPBand* header = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // Writes a field in the report's notation: "active" becomes sqlquery."active", which the memos
    // below wrap in square brackets or use inside an expression.
    const auto field = [](const char* name) { return std::string("sqlquery.\"") + name + "\""; };
    // Each entry joins a list column, by its position in DeclareColumns, to its expression, width
    // and format. The ID, column 0, has no entry and is therefore not printed.
    const struct {
        int Column;
        std::string Text;
        double Width;
        int HAlign; // 0 left, 2 centred
        const char* Format;
    } printed[] = {{1, "[" + field("cardnumber") + "]", 3, 0, ""},
                   {2, "[" + field("stampcardname") + "]", 3, 0, ""},
                   {4, "[iif(<" + field("active") + ">,'J','N')]", 2, 2, ""},
                   {5, "[" + field("date_created") + "]", 2.4, 0, "dd.mm.yyyy"},
                   {3, "[" + field("comment") + "]", 3, 0, ""}};
    // By the list's column order: the header's positions of the visible columns.
    std::vector<std::pair<int, int>> order;
    const THLTreeColumns& columns = core.Columns();
    // Keeps only visible columns, with their position in the header first in the pair; the index
    // is checked before the column is looked up.
    for (const auto& p : printed)
        if (p.Column < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(p.Column)].Visible)
            order.emplace_back(columns[static_cast<std::size_t>(p.Column)].Position, p.Column);
    // Pairs sort by position first. If the user has moved the name (2) to position 1 and the
    // number (1) to position 2, the pairs are (1,2) and (2,1), and the name is printed first.
    std::sort(order.begin(), order.end());
    double left = 0;
    for (const auto& [position, column] : order)
        for (const auto& p : printed)
            if (p.Column == column) {
                // Heading and data memo are placed from the same left value, which keeps them in
                // line; the heading's is converted with HLRPcm here. The last argument is true
                // only for the first printed column.
                AddReportColumnHeaderMemo(*header, columns[static_cast<std::size_t>(column)].Caption, p.HAlign, p.Width,
                                          HLRPcm(left), 0, 0, left == 0);
                AddReportDataMemo(*master, p.Text, p.HAlign, p.Width, left, 0, 0, p.Format, 0, false,
                                  sizes.DataFontSize);
                // Moves on by the printed width, so hidden columns leave no gap. In declared
                // order, number and name take 0 and 3, the description 6, active 9 and the date
                // 11; with the description hidden, active moves to 6 and the date to 8.
                left += p.Width;
            }
    return report;
}

} // namespace hl
