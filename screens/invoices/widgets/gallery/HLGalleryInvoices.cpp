// The gallery pages of the invoices area on a fixture database at the program's level: two clients with invoices
// that are open, due, paid, paid in part and cancelled, with notes and a reminder, and quotes in every state.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "screens/invoices/widgets/FormDateRangeEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

namespace hl {

namespace {

// Key of the fixture's only user. FillDemo inserts the row, Demo() sets the key on the connection
// and logs in with it, and the time entries in DateRangeDialog belong to it.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
const std::string kClientA = "{00000000-0000-4000-8000-000000000005}",
                  kClientB = "{00000000-0000-4000-8000-000000000006}";

// State shared by the builders that need data. Demo() makes the one instance, sets Ok as the last
// step of its set-up and then adds a context at each call. Context(), Anna() and Sys() read the
// newest context and need at least one, so a builder tests Ok before it uses them.
struct TInvoiceDemo {
    // Holds the SQLite file and the reports folder with the templates. QTemporaryDir removes the
    // directory when it is destroyed, so it has to live as long as the connection and ReportPath
    // are in use.
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    bool Ok = false;
    // A later call to Demo() can make the vector move its shared pointers, so a reference from
    // here must not be kept across such a call. Copy the pointer instead; the context it points to
    // stays where it is.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return Contexts.back(); }
    const THLUserContext& Anna() const { return Context()->User.Context(); }
    // the system settings her login read
    const TSysConfiguration& Sys() const { return *Context()->Settings.System; }
};

// Runs one statement of the fixture. A failure is only printed with its SQL text and the caller
// goes on, so a bad insert shows as a missing row on the drawn page and does not change Ok.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// The last group of the key has 12 digits, 11 of them fixed here, so n must be from 0 to 9:
// InvoiceNr(3) ends in 103.
std::string InvoiceNr(int n) {
    return "{00000000-0000-4000-8000-00000000010" + std::to_string(n) + "}";
}

// Any value other than kClientA gets the contact of kClientB, so a third client would need a case
// of its own.
std::string ContactOf(const std::string& client) {
    return client == kClientA ? "{00000000-0000-4000-8000-000000000015}" : "{00000000-0000-4000-8000-000000000016}";
}

// Inserts rows before the rows that name them: Anna, then each client with its contact, then the
// invoices, which carry the keys of both.
void FillDemo(THLADConnection& c) {
    Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:nr, 'anna', 'Anna', 'Berger')",
         THLDBParams::Texts({{"nr", kAnna}}));
    // Both tuples must deduce to the same type for the braced list to compile. The colours are
    // therefore plain int literals; one from 0x80000000 upwards would become unsigned and break
    // the deduction.
    for (const auto& [nr, name, id, color] : {std::tuple{kClientA, "Familie Lindner", 1042, 0x99CCFF},
                                              std::tuple{kClientB, "Schreinerei Holz & Co.", 1043, 0x1FFFFFFF}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"name", name}});
        p.Add("id", Variant(static_cast<std::int64_t>(id)));
        p.Add("color", Variant(static_cast<std::int64_t>(color)));
        Exec(c, "insert into clients (client_nr, clientname, clientid, color) values (:nr, :name, :id, :color)", p);
        // The contact repeats the client's name. Its key comes from ContactOf, which the invoices
        // and quotes use as well, so their contact_nr finds this row.
        Exec(c,
             "insert into contacts (contact_nr, client_nr, name, email1) values (:contact, :nr, :name, "
             "'buchhaltung@example.org')",
             THLDBParams::Texts({{"contact", ContactOf(nr)}, {"nr", nr}, {"name", name}}));
    }
    // Total is without VAT, Received is what came in with VAT. Invoice 1 is paid in full: 480 plus
    // 19 % gives 571.20. Invoice 4 has a payment date but received 3000 of 3808, which leaves 808.
    // Invoice 5 is cancelled and has neither a due nor a printing date. A date of 0 means there is
    // none.
    const struct {
        int Nr;
        const std::string* Client;
        const char* Number;
        const char* Name;
        TDateTime Date, Due, Printed, Paid, Canceled;
        double Total, Received, Skonto;
        const char* Comment;
    } invoices[] = {
        {1, &kClientA, "RE-2024-101", "Wartung Heizungsanlage", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 15),
         EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 12), 0, 480, 571.2, 2, ""},
        {2, &kClientA, "RE-2024-102", "Beratung Februar", EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 20),
         EncodeDate(2024, 2, 28), 0, 0, 1345, 0, 0, "Kunde zahlt immer pünktlich"},
        {3, &kClientA, "RE-2024-103", "Schulung", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 15),
         EncodeDate(2024, 3, 1), 0, 0, 900, 0, 0, ""},
        {4, &kClientB, "RE-2024-104", "Einbau Küche", EncodeDate(2024, 1, 10), EncodeDate(2024, 1, 24),
         EncodeDate(2024, 1, 10), EncodeDate(2024, 2, 2), 0, 3200, 3000, 0, "Teilzahlung"},
        {5, &kClientB, "RE-2024-105", "Material", EncodeDate(2024, 3, 5), 0, 0, 0, EncodeDate(2024, 3, 6), 150, 0, 0,
         ""},
    };
    for (const auto& i : invoices) {
        // Turns the 0 of the table into an empty value, so the column gets null and not the day
        // that the number 0 would stand for. The calls below name ftDateTime because an empty
        // value does not tell its own type.
        const auto day = [](TDateTime d) { return d == 0 ? Variant() : Variant::FromDateTime(d); };
        THLDBParams p;
        p.Add("nr", Variant(InvoiceNr(i.Nr)));
        p.Add("client", Variant(*i.Client));
        p.Add("contact", Variant(ContactOf(*i.Client)));
        p.Add("number", Variant(std::string(i.Number)));
        p.Add("name", Variant(std::string(i.Name)));
        // Skips the test for 0, as each row of the table has an invoice date.
        p.Add("invoiceday", Variant::FromDateTime(i.Date), TFieldType::ftDateTime);
        p.Add("due", day(i.Due), TFieldType::ftDateTime);
        p.Add("printed", day(i.Printed), TFieldType::ftDateTime);
        p.Add("paid", day(i.Paid), TFieldType::ftDateTime);
        p.Add("canceled", day(i.Canceled), TFieldType::ftDateTime);
        p.Add("total", Variant(Currency::FromDouble(i.Total)));
        // VAT is worked out from the net total at the same 19 % that FillLines writes on the lines
        // and Demo() stores as the default, so a new rate has to be changed in all these places.
        // For invoice 1 it is 480 * 0.19 = 91.20.
        p.Add("vat", Variant(Currency::FromDouble(i.Total * 0.19)));
        p.Add("received", Variant(Currency::FromDouble(i.Received)));
        p.Add("skonto", Variant(i.Skonto));
        p.Add("comment", Variant(std::string(i.Comment)));
        // The parameter total is added once and named twice in the statement, so the total and the
        // total before discount are equal on each invoice.
        Exec(c,
             "insert into invoices (invoice_nr, client_nr, contact_nr, invoicenumber, invoicename, invoicedate, "
             "date_due, "
             "date_printed, date_payed, date_canceled, total, totalbeforediscount, hasvat, vat, payment_received, "
             "skontopercentage, comment, "
             "currency_lcid) values (:nr, :client, :contact, :number, :name, :invoiceday, :due, :printed, :paid, "
             ":canceled, "
             ":total, :total, 1, "
             ":vat, :received, :skonto, :comment, 1031)",
             p);
    }
}

// The lines of two invoices: a heading, billed hours with a comment, material and a subtotal.
std::string QuoteNr(int n) {
    // Same scheme as InvoiceNr with another fixed part, so quote 3 and invoice 3 have different
    // keys. Here too n must be a single digit.
    return "{00000000-0000-4000-8000-00000000030" + std::to_string(n) + "}";
}

// Writes the lines of invoices and quotes from one table. Nothing here adds them up, so they have
// to be kept in step by hand with the totals in FillDemo and FillQuotes: invoice 2 has 10 * 95 + 3
// * 95 + 2 * 55 = 1345, quote 3 has 5200 + 15 * 95 + 825 = 7450.
void FillLines(THLADConnection& c) {
    // Nr runs on through all rows, as it becomes part of the item's key, while Pos starts again at
    // 1 for each document. Rows that leave out the last value belong to an invoice.
    const struct {
        int Invoice, Nr, Type, Pos;
        const char* Text;
        double Quantity, Price;
        const char* Unit;
        const char* Comment;
        bool Quote = false; // a line of quote Invoice
    } lines[] = {
        {2, 1, hliiElementTitle, 1, "Beratung im Februar", 0, 0, kHLItemUnitPieceNr, ""},
        {2, 2, hliiElementInvoiceitem, 2, "Konzeption Heizungssteuerung", 10, 95, kHLItemUnitHoursNr,
         "Termine am 12. und 19.02."},
        {2, 3, hliiElementInvoiceitem, 3, "Vor-Ort-Termin", 3, 95, kHLItemUnitHoursNr, ""},
        {2, 4, hliiElementInvoiceitem, 4, "Anfahrtspauschale", 2, 55, kHLItemUnitPieceNr, ""},
        {2, 5, hliiElementSubTotal, 5, "Zwischensumme", 0, 0, kHLItemUnitPieceNr, ""},
        {1, 6, hliiElementInvoiceitem, 1, "Wartung Heizungsanlage", 4, 95, kHLItemUnitHoursNr, ""},
        {1, 7, hliiElementInvoiceitem, 2, "Dichtungssatz", 1, 100, kHLItemUnitPieceNr, ""},
        {3, 8, hliiElementTitle, 1, "Solarthermie Einfamilienhaus", 0, 0, kHLItemUnitPieceNr, "", true},
        {3, 9, hliiElementInvoiceitem, 2, "Kollektorfeld 8 m²", 1, 5200, kHLItemUnitPieceNr, "inkl. Montagegestell",
         true},
        {3, 10, hliiElementInvoiceitem, 3, "Montage und Inbetriebnahme", 15, 95, kHLItemUnitHoursNr, "", true},
        {3, 11, hliiElementInvoiceitem, 4, "Speicher 300 l", 1, 825, kHLItemUnitPieceNr, "", true},
        {2, 12, hliiElementInvoiceitem, 1, "Wartungsvertrag Heizung, jährlich", 1, 960, kHLItemUnitPieceNr, "", true},
    };
    for (const auto& l : lines) {
        THLDBParams p =
            THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000002" + std::to_string(10 + l.Nr) + "}"},
                                {"invoice", l.Quote ? QuoteNr(l.Invoice) : InvoiceNr(l.Invoice)},
                                {"text", l.Text},
                                {"unit", l.Unit},
                                {"category", kHLItemCategoryTimesNr},
                                {"comment", l.Comment}});
        p.Add("type", Variant(static_cast<std::int64_t>(l.Type)));
        p.Add("pos", Variant(static_cast<std::int64_t>(l.Pos)));
        p.Add("quantity", Variant(l.Quantity));
        p.Add("price", Variant(Currency::FromDouble(l.Price)));
        // Headings and subtotals have quantity and price 0, so 0 is stored for them; the subtotal
        // row carries no sum of the lines above it.
        p.Add("total", Variant(Currency::FromDouble(l.Price * l.Quantity)));
        p.Add("itemday", Variant::FromDateTime(EncodeDate(2024, 2, 20)), TFieldType::ftDateTime);
        // The part that both item tables share. The beginning chosen below supplies the table, its
        // key and the column of its parent, and these two columns take the first two parameters.
        // The parameter invoice therefore holds a quote's key when Quote is set.
        const char* const columns = "itemtext, itemtype, orderpos, quantity, price, total, vatpercentage, itemunit_nr, "
                                    "itemcategory_nr, itemdate, comment) values (:nr, :invoice, :text, :type, :pos, "
                                    ":quantity, :price, :total, 19, :unit, :category, :itemday, :comment)";
        Exec(c,
             std::string(l.Quote ? "insert into quoteitems (quoteitem_nr, quote_nr, "
                                 : "insert into invoiceitems (invoiceitem_nr, invoice_nr, ") +
                 columns,
             p);
    }
    // Marks invoice 1 as read-only once its lines are in. The entry dialog_invoiceedit_locked
    // opens this one, while invoice 2 stays open for the editable pages.
    Exec(c, "update invoices set isreadonly = 1 where invoice_nr = :nr", THLDBParams::Texts({{"nr", InvoiceNr(1)}}));
}

// Quotes of both clients, one in each state, one with a note.
void FillQuotes(THLADConnection& c) {
    // State runs through 0 to 4, each value once, so the list grouped by state gets one quote for
    // each. Only quotes 1 and 5, in states 1 and 3, have a date of acceptance; quote 3 was not
    // printed.
    const struct {
        int Nr;
        const std::string* Client;
        const char* Number;
        const char* Name;
        TDateTime Date, Printed, Accepted;
        int State;
        double Total, Discount;
        const char* Comment;
    } quotes[] = {
        {1, &kClientA, "AN-2024-011", "Neue Heizungsanlage", EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 8),
         EncodeDate(2024, 1, 20), 1, 12800, 3, ""},
        {2, &kClientA, "AN-2024-012", "Wartungsvertrag", EncodeDate(2024, 2, 14), EncodeDate(2024, 2, 14), 0, 0, 960, 0,
         "Nachfassen im März"},
        {3, &kClientA, "AN-2024-013", "Solarthermie", EncodeDate(2024, 3, 4), 0, 0, 4, 7450, 0, ""},
        {4, &kClientB, "AN-2024-014", "Küchenzeile", EncodeDate(2023, 11, 20), EncodeDate(2023, 11, 20), 0, 2, 5400, 0,
         ""},
        {5, &kClientB, "AN-2024-015", "Einbauschrank", EncodeDate(2023, 10, 2), EncodeDate(2023, 10, 2),
         EncodeDate(2023, 10, 9), 3, 2300, 0, ""},
    };
    for (const auto& q : quotes) {
        const auto day = [](TDateTime d) { return d == 0 ? Variant() : Variant::FromDateTime(d); };
        THLDBParams p;
        p.Add("nr", Variant(QuoteNr(q.Nr)));
        p.Add("client", Variant(*q.Client));
        p.Add("contact", Variant(ContactOf(*q.Client)));
        p.Add("number", Variant(std::string(q.Number)));
        p.Add("name", Variant(std::string(q.Name)));
        p.Add("quoteday", Variant::FromDateTime(q.Date), TFieldType::ftDateTime);
        p.Add("printed", day(q.Printed), TFieldType::ftDateTime);
        p.Add("accepted", day(q.Accepted), TFieldType::ftDateTime);
        p.Add("state", Variant(static_cast<std::int64_t>(q.State)));
        p.Add("total", Variant(Currency::FromDouble(q.Total)));
        p.Add("vat", Variant(Currency::FromDouble(q.Total * 0.19)));
        p.Add("discount", Variant(q.Discount));
        p.Add("comment", Variant(std::string(q.Comment)));
        Exec(c,
             "insert into quotes (quote_nr, client_nr, contact_nr, quotenumber, quotename, quotedate, date_printed, "
             "date_accepted, state, total, totalbeforediscount, vat, hasvat, discountpercentage, quotecomment, "
             "currency_lcid) values (:nr, "
             ":client, :contact, :number, :name, :quoteday, :printed, :accepted, :state, :total, :total, :vat, 1, "
             ":discount, "
             ":comment, 1031)",
             p);
    }
    // Quote 2 is the one dialog_quoteedit_locked opens; quote 3, with four lines, is shown as
    // editable.
    Exec(c, "update quotes set isreadonly = 1 where quote_nr = :nr", THLDBParams::Texts({{"nr", QuoteNr(2)}}));
}

// Builds the database at the first call and returns the same instance afterwards. The login
// further down stands outside the static initializer, so each call adds a fresh context. If the
// database could not be created, Ok stays false for the rest of the run, with no second try and no
// login.
TInvoiceDemo& Demo() {
    static TInvoiceDemo* demo = [] {
        auto* d = new TInvoiceDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("invoices.sqlite").toStdString();
        // Returning here leaves Ok false, and each builder that needs data then shows the label
        // from Missing.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // Concerns what happens on connecting, so it has to be set before Open.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        d->Connection.HLUserNr = kAnna;
        // FillLines must follow FillDemo because it ends with an update of invoice 1; with the row
        // not there yet, the update would change nothing and report no error.
        FillDemo(d->Connection);
        FillLines(d->Connection);
        FillQuotes(d->Connection);
        // The templates the invoice and reminder dialogs offer (their names only).
        const QString reports = QDir(d->Dir.path()).filePath("reports");
        QDir().mkpath(reports);
        for (const char* name : {"HL_REMINDER.json", "MAHNUNG_STRENG.json", "HL_INVOICE.json"}) {
            QFile f(QDir(reports).filePath(name));
            // An empty JSON object is enough, as only the file names are offered. A file that
            // cannot be opened is passed over, and its template is then absent from the choice.
            if (f.open(QIODevice::WriteOnly)) f.write("{}");
        }
        // the clients and reminders, the VAT, the report folder and the second reminder level, as the system
        // settings dialog stores them
        TSysConfiguration settings;
        // Reads the stored settings first and changes single fields, so that WriteConfig puts the
        // rest back as it was read. All this comes before the login, because Sys() returns the
        // settings which that login read.
        settings.ReadConfig(true, &d->Connection);
        settings.ModuleActiveClients = true;
        settings.ModuleActiveReminders = true;
        settings.invoice_default_vat = 19;
        settings.ReportPath = reports.toStdString();
        // Given without the extension; it matches HL_REMINDER.json written to the reports folder
        // above.
        settings.invoicereminder_template = "HL_REMINDER";
        settings.invoicereminder_days_level2 = 10;
        settings.invoicereminder_fee_level2 = Currency::FromDouble(5);
        // A failure here is only reported. Ok still becomes true, and the pages are drawn with the
        // settings the login finds.
        if (!settings.WriteConfig(true, &d->Connection))
            std::fprintf(stderr, "hl_gallery: the invoice settings were not stored\n");
        // Commits the fixture rows and settings if a transaction is still open, before the login
        // reads them.
        if (d->Connection.InTransaction()) d->Connection.Commit();
        d->Ok = true;
        return d;
    }();
    // Anna's rights group: the invoices, quotes and reminders made, changed, deleted, printed and exported, with
    // their prices, the clients and the text phrases
    if (demo->Ok)
        demo->Contexts.push_back(HLGalleryLogIn(
            demo->Connection, kAnna,
            {hlrights::NewInvoice, hlrights::EditInvoice, hlrights::ViewInvoices, hlrights::DeleteInvoice,
             hlrights::PricesVisible, hlrights::ViewClients, hlrights::PrintInvoice, hlrights::OpenInvoicePDF,
             hlrights::ExportData, hlrights::NewQuote, hlrights::EditQuote, hlrights::ViewQuotes, hlrights::DeleteQuote,
             hlrights::NewReminder, hlrights::NewTextphrase, hlrights::ViewTextphrases}));
    return *demo;
}

// Gives the gallery a widget to draw in place of a null pointer. The reason goes to stderr only,
// while the label has the same text for each reason. The label has no parent, so it belongs to the
// caller.
QWidget* Missing(const char* why) {
    std::fprintf(stderr, "hl_gallery: invoices: %s\n", why);
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

// Takes the tree through the order it needs: context, Connect, Read, then expanding. The grouping
// is the only difference between the two invoice list entries.
QWidget* InvoiceList(int groupBy) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    // Fixes the time so that the states by date do not change from day to day: on 15 March 2024
    // invoice 2 has five days left until 20 March, and invoice 3 is due that very day.
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    auto* tree = new TqdHLInvoiceTree;
    // Must be set before Connect, which takes the output context and the user's settings from it.
    tree->Core().Context = d.Context();
    tree->Connect(d.Anna(), d.Connection, d.Sys());
    THLInvoiceListFilter f;
    // The filter names no client or project; this asks for the rows of both clients all the same.
    f.DisplayDataWithoutMaster = true;
    f.GroupBy = groupBy;
    if (!tree->Read(d.Connection, f)) return Missing("no invoice list");
    // Comes after Read, since only rows already in the tree can be expanded.
    tree->Tree().View()->expandAll();
    return tree;
}

// Follows the same order as InvoiceList with the quote tree: context first, then Connect, then
// Read, and the groups opened last.
QWidget* QuoteList(int groupBy) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* tree = new TqdHLQuoteTree;
    tree->Core().Context = d.Context();
    tree->Connect(d.Anna(), d.Connection, d.Sys());
    THLQuoteListFilter f;
    f.DisplayDataWithoutMaster = true;
    f.GroupBy = groupBy;
    if (!tree->Read(d.Connection, f)) return Missing("no quote list");
    tree->Tree().View()->expandAll();
    return tree;
}

QWidget* InvoiceDialog(int invoice) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    // The release hands the form over from its unique_ptr to the caller, as the gallery's builders
    // return plain widget pointers.
    auto* form = HLMakeInvoiceEdit(d.Context(), d.Connection, d.Anna(), d.Sys()).release();
    if (!form->OpenInvoice(InvoiceNr(invoice))) return Missing("no invoice");
    return form;
}

// The invoice on one of its text pages ("Text nach dem Rechnungsblock" with the phrase box, or "Interne Notizen").
QWidget* InvoiceTextPage(bool notes) {
    // Builds on the editable invoice 2, which InvoiceDialog has already opened, so the sample text
    // below is set last and stands in place of what the page held.
    QWidget* made = InvoiceDialog(2);
    auto* form = dynamic_cast<TfrmInvoiceEdit*>(made);
    // InvoiceDialog returns a label when the database or the invoice is not available. The cast
    // then gives null, and the label is passed on as it is.
    if (!form) return made;
    TqdDocTextPage* page = notes ? form->edComment : form->edTextAfter;
    page->Show(notes ? "Kunde wünscht Rechnung per Post.\r\nAnsprechpartner: Herr Krämer"
                     : "Bitte überweisen Sie den Betrag innerhalb von 14 Tagen.\r\n\r\nMit freundlichen Grüßen");
    form->pcItems->setCurrentWidget(page);
    return form;
}

// The dialogs of the lines: an item's "Bezeichnung" and a free text (several lines), a heading and a subtotal.
QWidget* LineDialog(int kind) {
    // Needs no database, so these four pages can be drawn even if Demo() fails. Kinds 0 and 1 use
    // the memo for several lines, kind 2 the single-line input, and any other number gives the
    // subtotal.
    switch (kind) {
    case 0:
        return HLBuildInputMemo(nullptr, "Bezeichnung eingeben", "Bezeichnung", "Dachrinne\nmit Montage");
    case 1:
        return HLBuildInputMemo(nullptr, "Freitext", "Text eingeben",
                                "Die Arbeiten wurden wie besprochen ausgeführt.\nVielen Dank für Ihren Auftrag.");
    case 2:
        return HLBuildInputText(nullptr, "Text eingeben", "Überschrift", "Material");
    default:
        return HLBuildInputText(nullptr, "Text eingeben", "Zwischensumme", "Zwischensumme Material");
    }
}

// The invoice with the block of its client's open time entries (two sums) shown above the lines.
QWidget* InvoiceOpenTimesDialog(int invoice) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    auto* form = HLMakeInvoiceEdit(d.Context(), d.Connection, d.Anna(), d.Sys()).release();
    // Supplies fixed sums in place of the form's own source, so no time entries are needed in the
    // database. The request is ignored: the same two rows come back for any invoice. It is set
    // before OpenInvoice and SetShowOpenTimes so that it is in place when the block is shown.
    form->OpenTimesSource = [](const THLOpenTimesRequest&) {
        THLOpenTimesSums sums;
        sums.Read = true;
        // Written by hand and has to match the rows: 240 + 90 = 330 minutes.
        sums.TotalMinutes = 330;
        for (const auto& [name, minutes, amount] :
             {std::tuple{"Website Relaunch", 240, 380}, std::tuple{"Support", 90, 142}}) {
            TReportItemRec r;
            r.Nodetype = ntrpReportItem;
            r.reportitemname = name;
            r.TotalMinutesNeeded = minutes;
            r.TotalPriceExtern = Currency::FromInt(amount);
            r.daterange_min = EncodeDate(2024, 3, 1);
            r.daterange_max = EncodeDate(2024, 3, 14);
            sums.Rows.push_back(r);
        }
        return sums;
    };
    if (!form->OpenInvoice(InvoiceNr(invoice))) return Missing("no invoice");
    form->SetShowOpenTimes(true);
    return form;
}

// Opens one of the fixture quotes under the fixed clock. Only quotes 2 and 3 have lines from
// FillLines; another number would open with an empty list of lines.
QWidget* QuoteDialog(int quote) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    auto* form = HLMakeQuoteEdit(d.Context(), d.Connection, d.Anna(), d.Sys()).release();
    if (!form->OpenQuote(QuoteNr(quote))) return Missing("no quote");
    return form;
}

// The entry uses invoice 4, due on 24 January with 808 still open. Its earlier reminder was sent
// on 2 February and set 16 February as the new date, 28 days before the fixed clock. The reminder
// is deleted and inserted again at each call, because a second insert with the same key would
// fail.
QWidget* ReminderDialog(int invoice) {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    // the earlier reminder, as often as the entry is made
    Exec(d.Connection,
         "delete from invoicereminders where invoicereminder_nr = '{00000000-0000-4000-8000-000000000401}'",
         THLDBParams());
    Exec(d.Connection,
         "insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, date_due, date_sent) values "
         "('{00000000-0000-4000-8000-000000000401}', :nr, 0, :due, :sent)",
         [&] {
             // The parameters are built in a lambda called on the spot, as Texts takes only
             // strings and the two dates have to be added afterwards.
             THLDBParams p = THLDBParams::Texts({{"nr", InvoiceNr(invoice)}});
             p.SetDateTime("due", EncodeDate(2024, 2, 16));
             p.SetDateTime("sent", EncodeDate(2024, 2, 2));
             return p;
         }());
    auto* form = new TfrmInvoiceReminderEdit(d.Connection, d.Anna(), d.Sys(), d.Context());
    // Comes after the insert, so the earlier reminder is already stored when the new one is made.
    form->NewReminder(InvoiceNr(invoice));
    // Set after NewReminder, so the sample text stands whatever that call puts into the field.
    form->edComment->setPlainText("Leider konnten wir bisher keinen vollständigen Zahlungseingang feststellen.");
    return form;
}

// A billing period of the first client's project in February with its time entries.
QWidget* DateRangeDialog() {
    TInvoiceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 10, 0, 0));
    // Makes the project and its entries go in once per run. The keys are fixed, so inserting them
    // again at a second drawing would fail.
    static bool filled = false;
    const std::string project = "{00000000-0000-4000-8000-000000000501}";
    // Key that the project uses as its type and the time entries as their task, so that the joins
    // find a row.
    const std::string empty = "{11111111-1111-1111-1111-111111111111}";
    if (!filled) {
        filled = true;
        // The list joins the entries' project type and task: the empty ones of the new database stand in.
        for (const auto& [table, key] : {std::pair{"projecttypes", "projecttype_nr"}, std::pair{"todo", "todo_nr"}}) {
            THLDBQueryPtr q =
                HLDBOpenSql(&d.Connection, std::string("select count(*) from ") + table + " where " + key + " = :nr",
                            THLDBParams::Texts({{"nr", empty}}), false);
            // Inserts the row only if the count was read and is 0. If the query fails, nothing is
            // inserted; if the row is already there, a second one with the same key is avoided.
            if (q && !q->Eof() && q->Fields(0).AsInteger() == 0)
                Exec(d.Connection, std::string("insert into ") + table + " (" + key + ") values (:nr)",
                     THLDBParams::Texts({{"nr", empty}}));
        }
        // The project names itself as its parent, which is why nr is used for both columns.
        Exec(d.Connection,
             "insert into projects (project_nr, parent_project_nr, projectname, client_nr, projecttype_nr, "
             "accountmode) values (:nr, :nr, 'Wartungsvertrag', :client, :type, 2)",
             THLDBParams::Texts({{"nr", project}, {"client", kClientA}, {"type", empty}}));
        const struct {
            int Nr, Day, Hour, Minutes;
            const char* Comment;
        } entries[] = {
            {1, 5, 8, 90, "Heizung entlüftet"}, {2, 12, 13, 45, "Brenner gereinigt"}, {3, 26, 9, 120, "Jahreswartung"}};
        for (const auto& e : entries) {
            THLDBParams p =
                THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-00000000060" + std::to_string(e.Nr) + "}"},
                                    {"user", kAnna},
                                    {"project", project},
                                    {"todo", empty},
                                    {"comment", e.Comment}});
            const TDateTime from = EncodeDateTime(2024, 2, e.Day, e.Hour, 0, 0);
            p.SetDateTime("from", from);
            // Times count in days, so minutes are divided by 1440: the first entry starts on 5
            // February at 8:00, and 90 / 1440 = 0.0625 of a day later it is 9:30. The divisor has
            // to be a floating-point number, as whole-number division would give 0 for each entry.
            p.SetDateTime("till", from + e.Minutes / 1440.0);
            p.Add("minutes", Variant(e.Minutes));
            Exec(d.Connection,
                 "insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, minutesneeded, "
                 "comment, state) values (:nr, :user, :project, :todo, :from, :till, :minutes, :comment, 0)",
                 p);
        }
    }
    // Static, so that the record outlives this function while the form is still shown. The
    // assignment below clears what an earlier call left in it.
    static TInvoiceItemRec row;
    row = TInvoiceItemRec();
    row.invoice_nr = InvoiceNr(3);
    row.client_nr = kClientA;
    row.project_nr = project;
    row.daterange_project_nr = project;
    // The whole of February 2024, a leap year, so it ends on the 29th. The entries of the 5th,
    // 12th and 26th all lie inside.
    row.daterange_from = EncodeDate(2024, 2, 1);
    row.daterange_till = EncodeDate(2024, 2, 29);
    // opened from the invoice dialog, in its context and with its sums' settings (from the settings Anna's login read)
    const THLItemTotalsSettings totals = THLInvoiceEdit(d.Connection, d.Anna(), d.Sys()).TotalsSettings;
    auto* form = new TFrmDateRangeEdit(d.Connection, d.Anna(), d.Sys(), totals, row, nullptr, d.Context());
    // The form asks this function for the current day; it gives the same date as the gallery's
    // clock.
    form->Today = [] { return EncodeDate(2024, 3, 15); };
    form->edTotal->setText("356,25");
    // Called last, after the day and the total are in place, so the state shown takes both into
    // account.
    form->UpdateDateRangeState();
    return form;
}

// Pairs each page's name and size with a function that builds it. Nothing is built here: the
// database is made when the first builder that needs it runs. An empty QSize is invalid in Qt and
// so sets no size for the small input dialogs.
std::vector<THLGalleryEntry> InvoiceEntries() {
    return {
        {"list_invoices", QSize(1200, 300), [] { return InvoiceList(hlgbivNone); }},
        {"list_invoices_byclient", QSize(1200, 340), [] { return InvoiceList(hlgbivClient); }},
        {"dialog_invoiceedit", QSize(1240, 700), [] { return InvoiceDialog(2); }},
        {"dialog_invoiceedit_locked", QSize(1240, 700), [] { return InvoiceDialog(1); }},
        {"dialog_invoiceedit_opentimes", QSize(1240, 700), [] { return InvoiceOpenTimesDialog(2); }},
        {"dialog_invoiceedit_textafter", QSize(1240, 700), [] { return InvoiceTextPage(false); }},
        {"dialog_invoiceedit_notes", QSize(1240, 700), [] { return InvoiceTextPage(true); }},
        {"input_invoice_itemname", QSize(), [] { return LineDialog(0); }},
        {"input_invoice_freetext", QSize(), [] { return LineDialog(1); }},
        {"input_invoice_heading", QSize(), [] { return LineDialog(2); }},
        {"input_invoice_subtotal", QSize(), [] { return LineDialog(3); }},
        {"list_quotes", QSize(1200, 300), [] { return QuoteList(hlgbqNone); }},
        {"list_quotes_bystate", QSize(1200, 380), [] { return QuoteList(hlgbqState); }},
        {"dialog_quoteedit", QSize(1240, 700), [] { return QuoteDialog(3); }},
        {"dialog_quoteedit_locked", QSize(1240, 700), [] { return QuoteDialog(2); }},
        {"dialog_invoicereminder", QSize(820, 560), [] { return ReminderDialog(4); }},
        {"dialog_daterange", QSize(1000, 620), [] { return DateRangeDialog(); }},
    };
}

// Hands the list function to the gallery while the program's static objects are set up. Only the
// pointer is passed here, so no widget is made before the application exists.
const THLGalleryPages pages(&InvoiceEntries);

} // namespace

} // namespace hl
