/*
 * Loads and stores the options of a report per report name and supplies the template settings for
 * each kind of dialog. Loading lays the values in layers: those of the caller, then a title from
 * the ini file, then the user's saved parameters. It returns the title and template that held
 * before the user's own, and storing needs these to save only what differs from them. A report
 * without a name is neither loaded nor stored.
 */
#include "reporting/HLFRReportOptions.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"

namespace hl {

void InitReportOptions(THLReportOptions& options) {
    options = THLReportOptions{};
}

namespace {
// The setting of the system settings, read under their lock; empty without any.
std::string SystemText(const TSysConfiguration* s, std::string TSysConfiguration::*field) {
    // The member pointer lets one function read any text setting. The returned copy is made before
    // the lock is released, so the caller never holds a reference into the shared settings.
    if (!s) return std::string();
    std::shared_lock lock(s->Guard());
    return s->*field;
}
} // namespace

// Returns the configured template, the include masks for the choice list and the German words for
// the dialog text. Order confirmations have a template setting of their own but share the masks of
// the quotes.
THLFRTemplateChoice HLFRTemplateChoice(THLFRDialogType type, const TSysConfiguration* s) {
    switch (type) {
    case dtInvoice:
        return {SystemText(s, &TSysConfiguration::invoice_template), "*INVOICE*;*RECHNUNG*", "der Rechnung"};
    case dtQuote:
        return {SystemText(s, &TSysConfiguration::quote_template), "*QUOTE*;*ANGEBOT*", "des Angebots"};
    case dtReminder:
        return {SystemText(s, &TSysConfiguration::invoicereminder_template), "*REMINDER*;*MAHNUNG*;*ERINNERUNG*",
                "der Erinnerung"};
    case dtOrderConfirmation:
        return {SystemText(s, &TSysConfiguration::OrderConfirmation_Template), "*QUOTE*;*ANGEBOT*",
                "der Auftragsbestätigung"};
    // Leaves the switch for the general return below, which also serves a type without a case.
    case dtReport:
        break;
    }
    return {SystemText(s, &TSysConfiguration::Printtemplate), "HLBASE*.json", "des Reports"};
}

std::string HLFRReportOptionsSection(const std::string& reportName) {
    return "Reportoptions_" + reportName;
}

namespace {

// The present value is passed as the default, so a parameter that was never saved leaves the
// option as the caller set it.
bool ReadBool(const std::string& section, const char* key, bool value) {
    return HLReadUserParam(section, key, Variant(value)).AsBoolean();
}
int ReadInt(const std::string& section, const char* key, int value) {
    return static_cast<int>(HLReadUserParam(section, key, Variant(value)).AsInteger());
}

} // namespace

// If the program's title is "Zeiten", the ini file says "Stunden" and the user saved "Meine
// Stunden", the option ends as "Meine Stunden" while the returned default is "Stunden". The
// default template is the one the caller passed in.
THLFRReportOptionDefaults HLFRLoadReportOptions(THLReportOptions& o, bool& dontShow) {
    dontShow = false;
    THLFRReportOptionDefaults defaults{o.reporttitle, o.templatename};
    if (o.reportname.empty()) return defaults;
    o.reporttitle = HLReadIniValue("Reportoptions", "ReportTitle_" + o.reportname, Variant(o.reporttitle)).AsString();
    // Must stay between the two reads of the title: earlier it would miss the ini title, later it
    // would take the user's title for the default.
    defaults.Title = o.reporttitle;
    const std::string section = HLFRReportOptionsSection(o.reportname);
    o.reporttitle = HLReadUserParam(section, "Reporttitle", Variant(o.reporttitle)).AsString();
    o.templatename = HLReadUserParam(section, "templatename", Variant(o.templatename)).AsString();
    o.orientation = ReadInt(section, "orientation", o.orientation);
    o.daterangedisplaymode = ReadInt(section, "daterangedisplaymode", o.daterangedisplaymode);
    if (o.canchangefontsize) o.fontsize = static_cast<THLFRReportFontsize>(ReadInt(section, "fontsize", o.fontsize));
    o.showsignaturefield = ReadBool(section, "showsignaturefield", o.showsignaturefield);
    o.showheader = ReadBool(section, "showheader", o.showheader);
    o.showheaderusername = ReadBool(section, "showheaderusername", o.showheaderusername);
    o.showheaderclientname = ReadBool(section, "showheaderclientname", o.showheaderclientname);
    o.showheaderprojectname = ReadBool(section, "showheaderprojectname", o.showheaderprojectname);
    o.showheaderdaterange = ReadBool(section, "showheaderdaterange", o.showheaderdaterange);
    // Applied after the saved value is read, so an orientation saved earlier cannot override a
    // report that allows only one.
    if (o.orientationmode == pomPortraitOnly) o.orientation = 0;
    if (o.orientationmode == pomLandscapeOnly) o.orientation = 1;
    // Slots without a name are unused and keep their value. A null value becomes false as the
    // default, so an unset option reads as switched off.
    for (std::size_t i = 0; i < 7; ++i)
        if (!o.arrOptionalParameter[i].empty())
            o.arrOptionalParameterValue[i] = HLReadUserParam(
                section, "optionalparametervalue" + IntToStr(static_cast<int>(i)),
                o.arrOptionalParameterValue[i].IsNull() ? Variant(false) : o.arrOptionalParameterValue[i]);
    dontShow = ReadBool(section, "dontshow", false);
    return defaults;
}

void HLFRStoreReportOptions(const THLReportOptions& o, const THLFRReportOptionDefaults& defaults, bool dontShow) {
    if (o.reportname.empty()) return;
    const std::string section = HLFRReportOptionsSection(o.reportname);
    // Clearing first is what removes old entries: a title or template set back to its default is
    // simply not written again, and later changes of the default reach the user.
    HLClearUserParamSection(section);
    if (!SameText(o.templatename, defaults.TemplateName))
        HLWriteUserParam(section, "templatename", Variant(o.templatename));
    // An emptied title is not saved either, so the default comes back at the next load.
    if (!o.reporttitle.empty() && !AnsiSameText(o.reporttitle, defaults.Title))
        HLWriteUserParam(section, "Reporttitle", Variant(o.reporttitle));
    HLWriteUserParam(section, "orientation", Variant(o.orientation));
    HLWriteUserParam(section, "showheader", Variant(o.showheader));
    HLWriteUserParam(section, "showheaderusername", Variant(o.showheaderusername));
    HLWriteUserParam(section, "showheaderclientname", Variant(o.showheaderclientname));
    HLWriteUserParam(section, "showheaderprojectname", Variant(o.showheaderprojectname));
    HLWriteUserParam(section, "showheaderdaterange", Variant(o.showheaderdaterange));
    HLWriteUserParam(section, "showsignaturefield", Variant(o.showsignaturefield));
    HLWriteUserParam(section, "dontshow", Variant(dontShow));
    // As the section was cleared, a font size or date mode that cannot be changed is no longer
    // stored after this, and loading keeps the caller's value.
    if (o.canchangefontsize) HLWriteUserParam(section, "fontsize", Variant(static_cast<int>(o.fontsize)));
    if (o.daterangedisplaymodecanchange)
        HLWriteUserParam(section, "daterangedisplaymode", Variant(o.daterangedisplaymode));
    // The key holds the slot's index and not its name, so moving a parameter to another slot would
    // give it the value saved for the former one there.
    for (std::size_t i = 0; i < 7; ++i)
        if (!o.arrOptionalParameter[i].empty())
            HLWriteUserParam(section, "optionalparametervalue" + IntToStr(static_cast<int>(i)),
                             o.arrOptionalParameterValue[i]);
}

} // namespace hl
