#pragma once
// Domain rows for the tests of a real database: one small builder per record kind over a connection, e.g.
//   test::TDataBuilder data(C());
//   const std::string client = data.Client().Name("Muster GmbH").Insert();
//   const std::string project = data.Project(client).Name("P1").Insert();
// A builder fills the key (a new identifier unless Key gives one: the schema's only NOT NULL column) and the
// references it is made with (a project's client, a task's project, a time entry's user and project ...); every
// other column keeps the schema's default unless the test sets it, by field name (Set) or by a typed setter, so
// that a row is exactly what the test wrote. Insert writes the row with every value bound, the column
// names through the identifier escape, and returns the key. A failed insert, as of a column the table does not have,
// raises hl::Exception with the statement and the database's message.
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/HLVariant.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hl::test {

// One row of one table: its columns and values in the order set; a later value of a column replaces the earlier.
class TRowBuilder {
public:
    TRowBuilder(THLADConnection* connection, std::string table, std::string keyColumn)
        : fConnection(connection), fTable(std::move(table)), fKeyColumn(std::move(keyColumn)) {}

    const std::string& Table() const { return fTable; }
    // The key the row gets: the one set, else a new identifier made now and kept.
    std::string KeyValue() {
        if (const TColumn* key = Find(fKeyColumn); key && !key->Value.IsNull()) return key->Value.AsString();
        const std::string key = CreateGUIDString();
        Put(fKeyColumn, Variant(key), TColumnKind::Value);
        return key;
    }

    // Writes the row; its key.
    std::string Insert();

protected:
    enum class TColumnKind { Value, DateTime, Null, Now };
    struct TColumn {
        std::string Name;
        Variant Value;
        TColumnKind Kind = TColumnKind::Value;
    };

    void Put(const std::string& column, Variant value, TColumnKind kind) {
        for (TColumn& c : fColumns)
            if (SameText(c.Name, column)) {
                c.Value = std::move(value);
                c.Kind = kind;
                return;
            }
        fColumns.push_back({column, std::move(value), kind});
    }
    const TColumn* Find(const std::string& column) const {
        for (const TColumn& c : fColumns)
            if (SameText(c.Name, column)) return &c;
        return nullptr;
    }
    bool Has(const std::string& column) const { return Find(column) != nullptr; }

    THLADConnection* fConnection;
    std::string fTable, fKeyColumn;
    std::vector<TColumn> fColumns;
};

// The setters every kind has, returning the kind's own builder so that calls chain.
template <class TSelf> class TRowBuilderOf : public TRowBuilder {
public:
    using TRowBuilder::TRowBuilder;

    // The key of the row (a fixed identifier of the test).
    TSelf& Key(const std::string& key) { return Set(fKeyColumn, Variant(key)); }
    // A column's value by field name: a text, a number, a Boolean, a Currency or Variant::FromDateTime (one
    // overload only, so that a literal 0 is the number and no null text).
    TSelf& Set(const std::string& column, const Variant& value) {
        if (value.IsNull()) return Null(column);
        Put(column, value, value.Kind() == VariantKind::DateTime ? TColumnKind::DateTime : TColumnKind::Value);
        return Self();
    }
    // Several columns by field name, in the order given.
    TSelf& Set(std::initializer_list<std::pair<const char*, Variant>> values) {
        for (const auto& [column, value] : values) Set(column, value);
        return Self();
    }
    // A date-time column (a TDateTime is a double: Set would bind a number).
    TSelf& Date(const std::string& column, TDateTime value) { return Set(column, Variant::FromDateTime(value)); }
    // A column written as NULL.
    TSelf& Null(const std::string& column) {
        Put(column, Variant(), TColumnKind::Null);
        return Self();
    }
    // A column written as the database's current time (the macro ":now").
    TSelf& Now(const std::string& column) {
        Put(column, Variant(), TColumnKind::Now);
        return Self();
    }
    // Cancelled (soft-deleted) now.
    TSelf& Cancelled() { return Now("storniert"); }
    // Cancelled now when `cancelled`, else left as it is.
    TSelf& CancelledIf(bool cancelled) { return cancelled ? Cancelled() : Self(); }
    // Cancelled at that time; a zero time leaves the row as it is.
    TSelf& Cancelled(TDateTime when) { return when == 0 ? Self() : Date("storniert", when); }
    TSelf& LastChange(TDateTime when) { return Date("lastchange", when); }

protected:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

// Any table by name and key column, for the rows that have no builder of their own.
class TAnyRow : public TRowBuilderOf<TAnyRow> {
public:
    using TRowBuilderOf::TRowBuilderOf;
};

class TUserRow : public TRowBuilderOf<TUserRow> {
public:
    explicit TUserRow(THLADConnection* connection) : TRowBuilderOf(connection, "users", "user_nr") {}
    TUserRow& Shortcut(const std::string& s) { return Set("shortcut", s); }
    TUserRow& FirstName(const std::string& s) { return Set("firstname", s); }
    TUserRow& LastName(const std::string& s) { return Set("lastname", s); }
    TUserRow& Email(const std::string& s) { return Set("email", s); }
};

class TClientRow : public TRowBuilderOf<TClientRow> {
public:
    explicit TClientRow(THLADConnection* connection) : TRowBuilderOf(connection, "clients", "client_nr") {}
    TClientRow& Name(const std::string& s) { return Set("clientname", s); }
    // The client number (clientid).
    TClientRow& Number(int n) { return Set("clientid", n); }
};

class TContactRow : public TRowBuilderOf<TContactRow> {
public:
    TContactRow(THLADConnection* connection, const std::string& client)
        : TRowBuilderOf(connection, "contacts", "contact_nr") {
        if (!client.empty()) Set("client_nr", client);
    }
    TContactRow& Name(const std::string& s) { return Set("name", s); }
    TContactRow& Email(const std::string& s) { return Set("email1", s); }
};

// A project of a client (none: without a client); its parent is the schema's default (no parent) unless Parent
// or Main (its own parent, as the program stores a main project) is set.
class TProjectRow : public TRowBuilderOf<TProjectRow> {
public:
    TProjectRow(THLADConnection* connection, const std::string& client)
        : TRowBuilderOf(connection, "projects", "project_nr") {
        if (!client.empty()) Set("client_nr", client);
    }
    TProjectRow& Name(const std::string& s) { return Set("projectname", s); }
    TProjectRow& Number(const std::string& s) { return Set("projectnumber", s); }
    TProjectRow& Parent(const std::string& project) { return Set("parent_project_nr", project); }
    // Its own parent (the key it gets, also when Key comes later).
    TProjectRow& Main() {
        fMain = true;
        return *this;
    }
    TProjectRow& Type(const std::string& projecttype) { return Set("projecttype_nr", projecttype); }
    std::string Insert() {
        if (fMain) Parent(KeyValue());
        return TRowBuilder::Insert();
    }

private:
    bool fMain = false;
};

// A task (table todo) on a project (none: without one).
class TTaskRow : public TRowBuilderOf<TTaskRow> {
public:
    TTaskRow(THLADConnection* connection, const std::string& project) : TRowBuilderOf(connection, "todo", "todo_nr") {
        if (!project.empty()) Set("project_nr", project);
    }
    TTaskRow& Text(const std::string& s) { return Set("text", s); }
    TTaskRow& User(const std::string& user) { return Set("user_nr", user); }
};

// A time entry (table times) of a user on a project.
class TTimeEntryRow : public TRowBuilderOf<TTimeEntryRow> {
public:
    TTimeEntryRow(THLADConnection* connection, const std::string& user, const std::string& project)
        : TRowBuilderOf(connection, "times", "times_nr") {
        if (!user.empty()) Set("user_nr", user);
        if (!project.empty()) Set("project_nr", project);
    }
    TTimeEntryRow& Task(const std::string& task) { return Set("todo_nr", task); }
    TTimeEntryRow& Day(TDateTime day) { return Date("itemdate", day); }
    TTimeEntryRow& From(TDateTime when) { return Date("fromtime", when); }
    TTimeEntryRow& Till(TDateTime when) { return Date("tilltime", when); }
    TTimeEntryRow& Minutes(int minutes) { return Set("minutesneeded", minutes); }
};

// A user's assignment to a project (table userprojects).
class TUserProjectRow : public TRowBuilderOf<TUserProjectRow> {
public:
    TUserProjectRow(THLADConnection* connection, const std::string& user, const std::string& project)
        : TRowBuilderOf(connection, "userprojects", "userproject_nr") {
        Set("user_nr", user);
        Set("project_nr", project);
    }
};

class TWorkgroupRow : public TRowBuilderOf<TWorkgroupRow> {
public:
    explicit TWorkgroupRow(THLADConnection* connection) : TRowBuilderOf(connection, "workgroups", "workgroup_nr") {}
    TWorkgroupRow& Name(const std::string& s) { return Set("groupname", s); }
};

// A user's membership of a workgroup (table workgroupusers).
class TWorkgroupUserRow : public TRowBuilderOf<TWorkgroupUserRow> {
public:
    TWorkgroupUserRow(THLADConnection* connection, const std::string& workgroup, const std::string& user)
        : TRowBuilderOf(connection, "workgroupusers", "workgroupuser_nr") {
        Set("workgroup_nr", workgroup);
        Set("user_nr", user);
    }
};

class TProjectTypeRow : public TRowBuilderOf<TProjectTypeRow> {
public:
    explicit TProjectTypeRow(THLADConnection* connection)
        : TRowBuilderOf(connection, "projecttypes", "projecttype_nr") {}
    TProjectTypeRow& Name(const std::string& s) { return Set("typename", s); }
};

// A note of a client (none: without one).
class TNoteRow : public TRowBuilderOf<TNoteRow> {
public:
    TNoteRow(THLADConnection* connection, const std::string& client) : TRowBuilderOf(connection, "notes", "note_nr") {
        if (!client.empty()) Set("client_nr", client);
    }
    TNoteRow& Subject(const std::string& s) { return Set("subject", s); }
};

// A reminder of any object.
class TReminderRow : public TRowBuilderOf<TReminderRow> {
public:
    TReminderRow(THLADConnection* connection, const std::string& object)
        : TRowBuilderOf(connection, "reminders", "reminder_nr") {
        Set("object_nr", object);
    }
};

// An invoice of a client (none: without one).
class TInvoiceRow : public TRowBuilderOf<TInvoiceRow> {
public:
    TInvoiceRow(THLADConnection* connection, const std::string& client)
        : TRowBuilderOf(connection, "invoices", "invoice_nr") {
        if (!client.empty()) Set("client_nr", client);
    }
    TInvoiceRow& Number(const std::string& s) { return Set("invoicenumber", s); }
    TInvoiceRow& Name(const std::string& s) { return Set("invoicename", s); }
};

// A quote of a client (none: without one).
class TQuoteRow : public TRowBuilderOf<TQuoteRow> {
public:
    TQuoteRow(THLADConnection* connection, const std::string& client)
        : TRowBuilderOf(connection, "quotes", "quote_nr") {
        if (!client.empty()) Set("client_nr", client);
    }
    TQuoteRow& Name(const std::string& s) { return Set("quotename", s); }
};

class TCatalogItemRow : public TRowBuilderOf<TCatalogItemRow> {
public:
    explicit TCatalogItemRow(THLADConnection* connection)
        : TRowBuilderOf(connection, "catalogitems", "catalogitem_nr") {}
    TCatalogItemRow& Name(const std::string& s) { return Set("itemname", s); }
};

// A document, and its link to a project, task or client (table documentprojects).
class TDocumentRow : public TRowBuilderOf<TDocumentRow> {
public:
    explicit TDocumentRow(THLADConnection* connection) : TRowBuilderOf(connection, "documents", "document_nr") {}
};
class TDocumentLinkRow : public TRowBuilderOf<TDocumentLinkRow> {
public:
    TDocumentLinkRow(THLADConnection* connection, const std::string& document)
        : TRowBuilderOf(connection, "documentprojects", "documentproject_nr") {
        if (!document.empty()) Set("document_nr", document);
    }
};

// The rows of one connection.
class TDataBuilder {
public:
    explicit TDataBuilder(THLADConnection* connection) : fConnection(connection) {}

    TUserRow User() { return TUserRow(fConnection); }
    TClientRow Client() { return TClientRow(fConnection); }
    TContactRow Contact(const std::string& client) { return TContactRow(fConnection, client); }
    TProjectRow Project(const std::string& client = "") { return TProjectRow(fConnection, client); }
    TTaskRow Task(const std::string& project = "") { return TTaskRow(fConnection, project); }
    TTimeEntryRow TimeEntry(const std::string& user, const std::string& project) {
        return TTimeEntryRow(fConnection, user, project);
    }
    TUserProjectRow UserProject(const std::string& user, const std::string& project) {
        return TUserProjectRow(fConnection, user, project);
    }
    TWorkgroupRow Workgroup() { return TWorkgroupRow(fConnection); }
    TWorkgroupUserRow WorkgroupUser(const std::string& workgroup, const std::string& user) {
        return TWorkgroupUserRow(fConnection, workgroup, user);
    }
    TProjectTypeRow ProjectType() { return TProjectTypeRow(fConnection); }
    TNoteRow Note(const std::string& client = "") { return TNoteRow(fConnection, client); }
    TReminderRow Reminder(const std::string& object) { return TReminderRow(fConnection, object); }
    TInvoiceRow Invoice(const std::string& client = "") { return TInvoiceRow(fConnection, client); }
    TQuoteRow Quote(const std::string& client = "") { return TQuoteRow(fConnection, client); }
    TCatalogItemRow CatalogItem() { return TCatalogItemRow(fConnection); }
    TDocumentRow Document() { return TDocumentRow(fConnection); }
    TDocumentLinkRow DocumentLink(const std::string& document) { return TDocumentLinkRow(fConnection, document); }
    // Any other table: its name and its key column.
    TAnyRow Row(const std::string& table, const std::string& keyColumn) {
        return TAnyRow(fConnection, table, keyColumn);
    }
    // An active user with the login name and the administrator flag given, and a rights group of his own that
    // gives him the rights; returns his key.
    std::string UserWithRights(const std::string& key, const std::string& login,
                               std::initializer_list<const char*> rights, bool adminFlag = false) {
        User().Key(key).Shortcut(login).LastName(login).Set("active", 1).Set("admin", adminFlag ? 1 : 0).Insert();
        const std::string group = Row("usergroups", "usergroup_nr").Set("groupname", login).Insert();
        Row("userusergroups", "userusergroup_nr").Set("usergroup_nr", group).Set("user_nr", key).Insert();
        for (const char* right : rights)
            Row("usergrouprights", "usergroupright_nr").Set("usergroup_nr", group).Set("right_nr", right).Insert();
        return key;
    }

    THLADConnection* Connection() const { return fConnection; }

private:
    THLADConnection* fConnection;
};

inline std::string TRowBuilder::Insert() {
    const std::string key = KeyValue();
    std::string columns, values;
    THLDBParams params;
    for (std::size_t i = 0; i < fColumns.size(); ++i) {
        const TColumn& c = fColumns[i];
        columns += (i ? ", {id " : "{id ") + c.Name + "}";
        values += i ? ", " : "";
        switch (c.Kind) {
        case TColumnKind::Null:
            values += "null";
            break;
        case TColumnKind::Now:
            values += ":now";
            break;
        default: {
            const std::string name = "v" + std::to_string(i);
            values += ":" + name;
            params.Add(name, c.Value, c.Kind == TColumnKind::DateTime ? TFieldType::ftDateTime : TFieldType::ftUnknown);
        }
        }
    }
    const std::string sql = "insert into {id " + fTable + "} (" + columns + ") values (" + values + ")";
    try {
        THLADQuery q(fConnection);
        q.SQL = sql;
        q.Params = params;
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw Exception("test data: " + sql + ": " + e.what());
    }
    return key;
}

} // namespace hl::test
