/*
 * Carries a document from its template to its outputs: one group of functions loads a template and
 * adapts it in memory, another turns the prepared pages into a PDF or hands that PDF to the
 * document store. Changes to variables, memos and bands act on the THLReport, while export and
 * storing take finished THLRPPrepared pages, so the adaptations have to come before the pages are
 * prepared. Helpers look memos and bands up by name and leave the report as it is when a template
 * lacks them. Dialogs and printing go through the outputs object of the desktop context, with a
 * headless set as the fallback.
 */
#include "reporting/HLFRDocumentPrint.h"

#include "core/HLIncludesEnums.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/documents/HLFuncsDMS.h"
#include "platform/HLFileContent.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPTemplate.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace hl {

// The base outputs answer false or nullopt, which tells a caller that nothing was designed, shown,
// printed, chosen or sent. ReportOptions is the exception, because a print without a dialog still
// needs its options.
bool THLDocumentPrintOutputs::Design(THLReport&, const std::string&) {
    return false;
}
bool THLDocumentPrintOutputs::Preview(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
bool THLDocumentPrintOutputs::DirectPrint(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
bool THLDocumentPrintOutputs::PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
std::optional<std::string> THLDocumentPrintOutputs::ChoosePDFFile(const std::string&) {
    return std::nullopt;
}
// Fills the options from the stored ones and accepts them at once. The stored "don't show" flag is
// read because the loader returns it, but it has no effect here as no dialog appears.
bool THLDocumentPrintOutputs::ReportOptions(THLReportOptions& options, const THLDesktopContext*) {
    bool dontShow = false;
    HLFRLoadReportOptions(options, dontShow);
    return true;
}
bool THLDocumentPrintOutputs::Email(const THLDesktopContext*, const std::vector<std::string>&, const std::string&,
                                    const std::string&, bool, const std::string&, const std::string&) {
    return false;
}

THLDocumentPrintOutputs& HLDocumentPrintOutputsOf(const THLDesktopContext* context) {
    // the headless set keeps no state
    static THLDocumentPrintOutputs headless;
    // Both a null context and a context without outputs lead to the shared headless object, so
    // callers can use the reference without a check.
    return context && context->Outputs ? *context->Outputs : headless;
}

std::string HLFRCleanFileName(const std::string& name) {
    // Control characters are replaced after the general clean-up, one for one, so the length stays
    // the same. The search for a character other than a dot also fails on an empty name, which
    // therefore becomes "_", just as ".." becomes "_..".
    std::string result = MakeValidFileName(name, false, false);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 32) c = '_';
    // A name of dots alone would name a folder.
    if (result.find_first_not_of('.') == std::string::npos) result = "_" + result;
    return result;
}

// Writes the plain PDF first, converts it to the second file and renames that onto the target. An
// existing target stays untouched until the rename, so a failed export doesn't destroy it. On
// false, the error text is set and both temporary files have been removed.
bool HLFRExportDocumentPDF(const THLRPPrepared& pages, const std::string& fileName,
                           const THLFRPDFExportSettings& settings, const std::optional<THLFRPDFAttachment>& attachment,
                           std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    // A bare file name has no parent path, so the current folder is used. The temporary files must
    // share the target's folder, since a rename can't cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Two private files beside the target: the plain export and the PDF/A-3 that replaces the target whole.
    std::string plain = (folder / ".hlpdfXXXXXX").string(), final = (folder / ".hlpdfaXXXXXX").string();
    // Appends the system's reason when errno holds one. That is why errno is cleared before the
    // steps that report through this lambda: an old value would name an unrelated cause.
    const auto failed = [&] {
        error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden" +
                (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string("."));
    };
    errno = 0;
    const int fdPlain = ::mkstemp(plain.data());
    if (fdPlain < 0) {
        failed();
        return false;
    }
    ::close(fdPlain);
    const int fdFinal = ::mkstemp(final.data());
    if (fdFinal < 0) {
        failed();
        std::remove(plain.c_str());
        return false;
    }
    ::close(fdFinal);
    THLRPPDFOptions options;
    options.Title = settings.Title;
    errno = 0;
    bool ok = HLRPExportPDF(pages, plain, options);
    if (!ok) failed();
    // The conversion receives the error string and reports its own failures there, so failed() is
    // called for the plain export alone.
    ok = ok && HLFRMakePDFA3(plain, final, settings, attachment, error);
    std::remove(plain.c_str());
    std::error_code ec;
    if (ok) {
        fs::rename(final, target, ec);
        if (ec) {
            error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden: " + ec.message();
            ok = false;
        }
    }
    // After a successful rename the temporary name no longer exists, so there is something to
    // remove only on failure.
    if (!ok) std::remove(final.c_str());
    return ok;
}

// Reads one column of the row with the given key. A missing row and a null value both give the
// default, while a stored empty text comes back as it is. Only the id is a bound parameter; table
// and column names become part of the SQL text, so they must be identifiers fixed in the code.
std::string HLFRReadDocumentValue(THLADConnection& connection, const std::string& table, const std::string& keyColumn,
                                  const std::string& id, const std::string& column, const std::string& def) {
    THLADQuery q(&connection);
    q.SQL = "select " + column + " from " + table + " where " + keyColumn + " = :id";
    q.Params.Add("id", Variant(id));
    q.Open();
    if (q.Eof() || q.Fields(0).IsNull()) return def;
    return q.Fields(0).AsString();
}

THLFRCreateSettings HLFRDocumentSettings(const TSysConfiguration* system, const std::string& folder) {
    THLFRCreateSettings settings = HLFRSettingsOf(system);
    // An empty folder keeps the report folder from the system settings; another one replaces it
    // for this document only, since the settings are a local copy.
    if (!folder.empty()) settings.ReportFolder = AddTrailingBackslash(folder);
    return settings;
}

// Unlike the memo helpers, this throws when the file can't be read, so the returned report is
// never null. The sender's address line and block are set here as plain values, ready for the
// template's expressions.
std::unique_ptr<THLReport> HLFRLoadDocumentTemplate(const std::string& file, const THLFRCreateSettings& settings) {
    HLFRRegisterFunctions();
    std::string text;
    if (!HLReadFileContent(file, text)) throw Exception("Die Vorlage \"" + file + "\" kann nicht gelesen werden.");
    auto report = std::make_unique<THLReport>(HLRPLoadTemplate(text));
    report->SetReportFolder(settings.ReportFolder);
    report->SetVariable("addressline", Variant(HLFRAddressLine(settings)));
    report->SetVariable("addressblock", Variant(settings.AddressBlock));
    return report;
}

bool HLFRIsSimpleTemplate(const std::string& name) {
    return SameText(name, "einfach") || SameText(name, "simple");
}

// Each line has the form name=expression and is split at its first equals sign, so "x=a=b" sets x
// to the expression a=b. Lines without a sign or without a name are skipped. The right side is
// evaluated, so literal text needs the quotes of the expression language.
void HLFRSetReportParameters(THLReport& report, const std::vector<std::string>* lines) {
    if (!lines) return;
    for (const std::string& line : *lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        report.SetVariableExpression(line.substr(0, eq), line.substr(eq + 1));
    }
}

std::string HLFRContactAddressText(const std::string& contactNr, THLADConnection* connection) {
    std::string address =
        contactNr.empty() ? std::string() : HLGetContactAddress(contactNr, "\r\n", false, true, connection);
    // The sample address stands in both for a missing contact number and for a contact whose
    // address comes back empty, so the address field is never blank.
    if (address.empty()) address = "Firma\r\nMax Mustermann\r\nMusterstraße 1\r\n12345 Musterstadt";
    return address;
}

void HLFRSetQuantityExpressions(THLReport& report, const std::string& items, int hoursDecimals) {
    const auto& vars = report.Template().Variables;
    // A template that defines hidequantity itself keeps its own presentation: the return also
    // skips the price, the rates and the memo texts below.
    for (std::size_t i = 1; i < vars.size(); ++i)
        if (SameText(vars[i].Name, "hidequantity")) return;
    // An opened field reference that each use completes with a field name and the closing quote
    // and bracket, giving for example <Items."price"> when items is "Items".
    const std::string f = "<" + items + ".\"";
    report.SetVariableExpression(
        "hidequantity", "IIF( (" + f + "catalogitem_nr\"> = '{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}') ,true, false)");
    // The quantity and the unit price with the decimals they were stored with (two to four), so that the printed
    // line adds up; like the amounts in the number format of the document's currency. A billing period shows its
    // hours as they are billed: rounded once (half to even) to the user's decimals of hours, with those decimals.
    const int decimals = std::clamp(hoursDecimals, 0, 4);
    // Ten to the power of the decimals, so 2 gives 100. With it, 100 minutes become round(100 *
    // 100 / 60) / 100 = 167 / 100 = 1.67 hours.
    const std::string factor = std::to_string(static_cast<int>(std::lround(std::pow(10.0, decimals))));
    const std::string minutes = f + "daterange_minutesneeded\">";
    const std::string billed = "round(" + minutes + " * " + factor + " / 60) / " + factor;
    const std::string twoDecimals = "HLFormatCurrencyNumber(" + billed + ", <currency_lcid>, 2)";
    // No decimals need a whole number, so 100 minutes give "2". One decimal is cut from the
    // two-decimal text: 100 minutes are rounded to 1.7, formatted as "1.70" and shortened to
    // "1.7". The value is already rounded at that point, so the cut drops only a zero.
    const std::string hours =
        decimals == 0   ? "inttostr(round(" + minutes + " / 60))"
        : decimals == 1 ? "copy(" + twoDecimals + ", 1, length(" + twoDecimals + ") - 1)"
                        : "HLFormatCurrencyNumber(" + billed + ", <currency_lcid>, " + std::to_string(decimals) + ")";
    report.SetVariableExpression("quantity", "iif(<hidequantity>, iif(" + f + "daterange_hidehours\"> = 1,'-', " +
                                                 hours + " + ' '+" + f + "itemunit\">),HLFormatCurrencyNumber(" + f +
                                                 "quantity\">, <currency_lcid>, 4) + ' '+" + f + "itemunit\">)");
    // The price in the number format of the document's currency, as its amounts.
    report.SetVariableExpression("price", "iif(<hidequantity>, '-', HLFormatCurrencyNumber(" + f +
                                              "price\">, <currency_lcid>, 4))");
    // The line's VAT and discount rates with the currency's decimal separator too, with the decimals they have
    // ("8.1", "19", "12,5", "33,333"); a line without discount shows none.
    const auto rate = [&f](const std::string& field) {
        // Tests from the shortest form to the longest, with a tolerance for floating-point values.
        // 19 equals its rounded value and prints whole; 12.5 fails that test, but 125 passes the
        // second, so "12,50" loses its last character; 12.25 fails both and keeps all its digits.
        const std::string x = f + field + "\">";
        const std::string digits = "HLFormatCurrencyNumber(" + x + ", <currency_lcid>, 4)";
        return "iif(abs(" + x + " - round(" + x + ")) < 0.0001, inttostr(round(" + x + ")), iif(abs(" + x +
               " * 10 - round(" + x + " * 10)) < 0.0001, copy(" + digits + ", 1, length(" + digits + ") - 1), " +
               digits + "))";
    };
    const std::string discount = f + "discountpercentage\">";
    // The texts are formatted already: the memos' number formats would round them again.
    for (const auto& [memo, text] :
         {std::pair<const char*, std::string>{"memQuantity", "[quantity]"},
          {"memPrice", "[price]"},
          {"memVATPercentage", "[" + rate("vatpercentage") + "]%"},
          {"memDiscount", "[iif(" + discount + " = 0, '', " + rate("discountpercentage") + " + '%')]"}})
        if (SetReportMemoText(report, memo, text)) {
            // The lookup can't fail here, because SetReportMemoText has just found the same memo.
            THLRPObject* o = report.Template().FindObject(memo);
            o->DisplayFormat.clear();
            o->FormatKind = 0;
        }
}

// Copies the column headings below the carried-over sum and adds a line with the document number,
// so that a continued page can be read on its own. Nothing changes when a band is missing, the
// second isn't a carry-over band or the number is empty. Each call appends again, so call it once
// per report.
void HLFRRepeatColumnHeadings(THLReport& report, const std::string& headingsBand, const std::string& carryBand,
                              const std::string& numberCaption, const std::string& number) {
    THLRPTemplate& t = report.Template();
    THLRPBand* headings = t.FindBand(headingsBand);
    THLRPBand* carry = t.FindBand(carryBand);
    if (!headings || !carry || !carry->CarryOver || number.empty()) return;
    // The band's height before it grows: with a carry band of 20 and headings of 15, a heading at
    // top 3 lands at 23 and the band ends up 35 high.
    const auto shift = carry->Height;
    for (THLRPObject o : headings->Objects) {
        // The copies get names of their own, because objects are looked up by name and the
        // originals stay in their band.
        o.Name += "Continued";
        o.Top += shift;
        carry->Objects.push_back(std::move(o));
    }
    carry->Height += headings->Height;
    THLRPObject label;
    label.Name = "memContinuedNumber";
    label.Text = numberCaption + " " + number;
    // The number is data, so brackets in it must print as they are and not be evaluated.
    label.AllowExpressions = false;
    label.Left = 0;
    label.Top = 0;
    label.Width = HLRPcm(10);
    label.Height = HLRPcm(0.5);
    label.WordWrap = false;
    carry->Objects.push_back(std::move(label));
}

// For a document whose discount percentage is negative: abs turns -5 into "Zuschlag 5%". A
// template without one of these memos is left as it is, since the results aren't checked.
void HLFRSetSurchargeLabels(THLReport& report, const std::string& document) {
    SetReportMemoText(report, "memTotalDiscountLabel", "Zuschlag [abs(<" + document + ".\"discountpercentage\">)]%");
    SetReportMemoText(report, "memTotalWithoutDiscountLabel", "Nettobetrag mit Zuschlag");
}

// Tells whether the VAT amounts of the lines, each rounded to two decimals, give the document's
// VAT. Three lines of 0.333 add up to 0.99, which doesn't match a total of 1.00. Rows with
// storniert set don't count, and a document that isn't found gives true.
bool HLFRLinesAddUpToTheVat(THLADConnection& connection, bool invoice, const std::string& documentNr) {
    THLADQuery q(&connection);
    // a quote bills no partial payments
    q.SQL = invoice
                ? "select vat from invoiceitems where invoice_nr = :nr and storniert is null and itemtype in (:item, "
                  ":partial)"
                : "select vat from quoteitems where quote_nr = :nr and storniert is null and itemtype = :item";
    q.Params.Add("nr", Variant(documentNr));
    q.Params.Add("item", Variant(static_cast<int>(hliiElementInvoiceitem)));
    // The parameter exists only in the invoice's statement, so it is bound only there.
    if (invoice) q.Params.Add("partial", Variant(static_cast<int>(hliiElementPartialPayment)));
    q.Open();
    Currency lines;
    for (q.First(); !q.Eof(); q.Next()) lines += RoundCurrency(2, q.Fields(0).AsCurrency());
    THLADQuery head(&connection);
    head.SQL =
        invoice ? "select vat from invoices where invoice_nr = :nr" : "select vat from quotes where quote_nr = :nr";
    head.Params.Add("nr", Variant(documentNr));
    head.Open();
    return head.Eof() || lines == RoundCurrency(2, head.Fields(0).AsCurrency());
}

// The result tells whether the template has the memo, which lets callers adjust further properties
// only when it is there.
bool SetReportMemoText(THLReport& report, const std::string& memoName, const std::string& text) {
    THLRPObject* o = report.Template().FindObject(memoName);
    if (!o) return false;
    o->Text = text;
    return true;
}

bool ReportMemoContains(THLReport& report, const std::string& memoName, const std::string& text) {
    const THLRPObject* o = report.Template().FindObject(memoName);
    // Both sides are put in upper case, so the search ignores case; a missing memo counts as not
    // containing the text.
    return o && AnsiUpperCase(o->Text).find(AnsiUpperCase(text)) != std::string::npos;
}

TConfiguration* HLFRUserSettingsKeepingChoices(const THLDesktopContext& context) {
    // This is the context's own object and not a copy, so changes made through the pointer reach
    // everything else that uses these settings.
    return context.Settings.User;
}

// The result records how far the offer got: not offered without system settings or with the module
// switched off, offered but not accepted when the user declines, and accepted without a document
// number when the export fails. That failure is shown to the user here, whereas an exception from
// the store passes on to the caller.
THLFROfferResult HLFROfferDocumentStore(const THLDesktopContext& context, const THLRPPrepared& pages,
                                        const THLFRPDFExportSettings& settings,
                                        const std::optional<THLFRPDFAttachment>& attachment, const std::string& pdfName,
                                        const std::string& question, const std::string& caption,
                                        const std::string& dontAskKey, const std::string& title,
                                        const std::string& clientNr, const std::string& projectNr,
                                        const std::string& folderNr) {
    THLFROfferResult result;
    // the document store's switch of the context the document is printed in
    const TSysConfiguration* sys = context.Settings.System;
    if (!sys) return result;
    {
        // The shared lock covers just the reading of the switch and ends with this block, so the
        // settings aren't locked while the question waits for an answer.
        std::shared_lock lock(sys->Guard());
        if (!sys->ModuleActiveDMS) return result;
    }
    result.Offered = true;
    if (!HLShowQuestionEx(StringReplaceAll(question, "%s", title), caption, dontAskKey, 0, "icoQuestion"))
        return result;
    result.Accepted = true;
    // the PDF to store is made in a folder of its own that only the user can read
    const std::string file = CreatePrivateTempFile(HLFRCleanFileName(pdfName));
    std::string error;
    THLFRPDFExportSettings copy = settings;
    // The file is temporary and is removed after storing, so it must not be opened in a viewer;
    // the caller's settings stay unchanged.
    copy.OpenAfterExport = false;
    if (!HLFRExportDocumentPDF(pages, file, copy, attachment, error)) {
        HLShowErrorMessage(error, "PDF-Export");
        return result;
    }
    try {
        result.DocumentNr = AddDocumentFromFile(file, title, clientNr, projectNr, "", folderNr, context.User.UserNr(),
                                                dtDatabaseReadOnly, sys, "", "", &context.Connection());
    } catch (...) {
        std::remove(file.c_str()); // the store wrote nothing; the copy must not stay behind either
        throw;
    }
    std::remove(file.c_str());
    return result;
}

} // namespace hl
