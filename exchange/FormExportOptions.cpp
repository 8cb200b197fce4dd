/*
 * Loads, edits and stores the options of an export: title, file name, folder, template and the
 * layout of each column. ShowExportOptions drives the sequence: the presenter reads the user's
 * stored settings into the caller's THLExportOptions, copies them to Controls, lets the installed
 * dialog change them and writes them back. Everything is kept in user parameter sections named
 * after a settings GUID, with slot 0 for the last used settings and numbered slots for named
 * configurations. The dialog itself and the test for the shift key are plugged in from outside, so
 * this code needs no user interface.
 */
#include "exchange/FormExportOptions.h"

#include "exchange/HLFuncsExport.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigUser.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace hl {

namespace {

// A static inside the function is created at first use, so a dialog can be installed even while
// other static objects are still being initialised. Returning a reference lets the setter replace
// it.
TExportOptionsDialog& Dialog() {
    static TExportOptionsDialog dialog;
    return dialog;
}

// Empty until a test is installed; the shift key then counts as not pressed.
std::function<bool()>& ShiftTest() {
    static std::function<bool()> test;
    return test;
}

std::string ReadText(const std::string& section, const std::string& key, const std::string& fallback) {
    return HLReadUserParam(section, key, Variant(fallback)).AsString();
}

bool ReadBool(const std::string& section, const std::string& key, bool fallback) {
    return HLReadUserParam(section, key, Variant(fallback)).AsBoolean();
}

std::int64_t ReadInt(const std::string& section, const std::string& key, std::int64_t fallback) {
    return HLReadUserParam(section, key, Variant(fallback)).AsInteger();
}

} // namespace

// The options are held by reference and changed directly, so they must outlive the presenter. The
// fallback GUID applies only when the options bring none, and the section name is fixed here:
// setting another GUID later does not move it.
TfrmExportOptionsPresenter::TfrmExportOptionsPresenter(THLExportOptions& options, const std::string& fallbackGuid,
                                                       const std::string& templateFolder)
    : fOptions(options) {
    if (fOptions.SettingsGUID.empty()) fOptions.SettingsGUID = fallbackGuid;
    fSection = "Exportoptions_" + fOptions.SettingsGUID;
    CollectFiles(templateFolder.empty() ? HLExportProgramFolder() : templateFolder, "*.xlt*", "", fTemplates);
    // Controls.TemplateIndex is a position in this list, so its order must stay the same between
    // filling the controls and writing them back.
    std::sort(fTemplates.begin(), fTemplates.end());
}

// With the GUID "X", slot 0 is "Exportoptions_X" and slot 3 is "Exportoptions_X_3".
std::string TfrmExportOptionsPresenter::SlotSection(int n) const {
    return n == 0 ? fSection : fSection + "_" + std::to_string(n);
}

bool TfrmExportOptionsPresenter::DontShowStored() const {
    return HasSettingsGuid() && ReadBool(fSection, "dontshow", false);
}

// Each stored value falls back to what the options already hold, so a missing entry changes
// nothing; the header, footer and row colour switches fall back to true instead. Without a
// settings GUID nothing is read at all.
void TfrmExportOptionsPresenter::ReadExportSettings(int n) {
    if (!HasSettingsGuid()) return;
    const std::string s = SlotSection(n);
    // The title from the ini file is the default for this GUID. It is remembered because
    // WriteExportSettings stores a title only when it differs from it, so an unchanged title keeps
    // following the ini file.
    fTitleOrg = HLReadIniValue("Exportoptions", "ExportTitle_" + fOptions.SettingsGUID, Variant(fOptions.exporttitle))
                    .AsString();
    fOptions.exporttitle = ReadText(s, "Exporttitle", fTitleOrg);
    if (n > 0) fCurrentSlotname = ReadText(s, "Slotname", "");
    fOptions.exportpath = ReadText(s, "exportpath", fOptions.exportpath);
    fOptions.exportfilename = ReadText(s, "FileName", fOptions.exportfilename);
    fTemplateName = ReadText(s, "templatename", fTemplateName);
    fOptions.showheader = ReadBool(s, "showheader", true);
    fOptions.showfooter = ReadBool(s, "showfooter", true);
    fOptions.showalternaterowcolors = ReadBool(s, "showalternaterowcolors", true);
    fOptions.exportguids = true;
    if (fTemplateName.empty()) fTemplateName = "hltemplate.xltm";
    // Set by the first read only: loading another slot later does not change the name that
    // WriteExportSettings compares with.
    if (fTemplateNameOrg.empty()) fTemplateNameOrg = fTemplateName;
    if (fOptions.exportpath.empty()) fOptions.exportpath = AddTrailingBackslashNonEmpty(GetDesktopDir());
    // For a numbered slot s already ends in the number, so the columns of slot 3 are in
    // "Exportoptions_X_3_3". WriteExportSettings builds the same name; changing one side alone
    // would lose the stored columns.
    ReadColumnSettings(n == 0 ? s : s + "_" + std::to_string(n));
}

// The keys are built from FieldName, not from the map's key, so renaming a field drops its stored
// layout. Columns without stored values keep theirs.
void TfrmExportOptionsPresenter::ReadColumnSettings(const std::string& section) {
    for (auto& [name, column] : fOptions.Columns) {
        const std::string k = "column_" + column->FieldName + "_";
        // A weekday header comes from the export itself, so a stored name must not replace it.
        if (!column->HeaderIsWeekDay) column->DisplayName = ReadText(section, k + "DisplayName", column->DisplayName);
        const std::int64_t type = ReadInt(section, k + "FieldType", column->FieldType);
        // The number comes from storage and is converted to the enum only when it lies in the
        // known range; otherwise the column keeps its type.
        if (type >= hlftAuto && type <= hlftHours) column->FieldType = static_cast<THLEXFieldtype>(type);
        column->Visible = ReadBool(section, k + "Visible", column->Visible);
        column->FontStyle = static_cast<std::int32_t>(ReadInt(section, k + "FontStyle", column->FontStyle));
        column->FontColor = static_cast<std::uint32_t>(ReadInt(section, k + "FontColor", column->FontColor));
        column->ColorBackground =
            static_cast<std::uint32_t>(ReadInt(section, k + "ColorBackground", column->ColorBackground));
        column->SumUpInFooter = ReadBool(section, k + "SumUpInFooter", column->SumUpInFooter);
        column->CustomFormat = ReadText(section, k + "CustomFormat", column->CustomFormat);
        column->ColumnPos = static_cast<std::int32_t>(ReadInt(section, k + "ColumnPos", column->ColumnPos));
        column->HideZeroes = ReadBool(section, k + "HideZeroes", column->HideZeroes);
    }
    RepairPositions();
}

// Stored positions can collide, for instance when a column without a stored position meets one
// that was moved there. Every later column sharing a position gets the next number counted down
// from the end: three columns all at 0 become 0, 2 and 1.
void TfrmExportOptionsPresenter::RepairPositions() {
    int counter = static_cast<int>(fOptions.Columns.size()) - 1;
    for (auto& [nameA, a] : fOptions.Columns)
        for (auto& [nameB, b] : fOptions.Columns)
            if (nameA != nameB && a->ColumnPos == b->ColumnPos) b->ColumnPos = counter--;
}

void TfrmExportOptionsPresenter::ApplySettingsToControls() {
    Controls.FileName = fOptions.exportfilename;
    Controls.Title = fOptions.exporttitle;
    Controls.Folder = fOptions.exportpath;
    Controls.ShowHeader = fOptions.showheader;
    Controls.ShowFooter = fOptions.showfooter;
    Controls.AlternateRowColors = fOptions.showalternaterowcolors;
    Controls.DontShow = DontShowStored();
    Controls.TemplateIndex = 0;
    // The stored template may be a full path or a bare file name, so both forms are compared.
    // Without a match the index stays 0, the default entry.
    for (std::size_t i = 0; i < fTemplates.size(); ++i)
        if (AnsiSameText(fTemplates[i], fTemplateName) || AnsiSameText(ExtractFileName(fTemplates[i]), fTemplateName))
            Controls.TemplateIndex = static_cast<int>(i);
}

// Takes the controls into the options first, so the export uses them even when there is no GUID to
// store them under. The name matters only for numbered slots.
void TfrmExportOptionsPresenter::WriteExportSettings(int n, const std::string& name) {
    fOptions.exporttitle = Controls.Title;
    fOptions.exportfilename = Controls.FileName;
    fOptions.exportpath = Controls.Folder;
    fOptions.showheader = Controls.ShowHeader;
    fOptions.showfooter = Controls.ShowFooter;
    fOptions.showalternaterowcolors = Controls.AlternateRowColors;
    fOptions.exportguids = true;
    // Index 0, no selection and an index past the end all mean the default. No template name is
    // stored then, and the next read falls back to "hltemplate.xltm".
    const bool firstEntry =
        Controls.TemplateIndex <= 0 || Controls.TemplateIndex >= static_cast<int>(fTemplates.size());
    fTemplateName = firstEntry ? std::string() : fTemplates[static_cast<std::size_t>(Controls.TemplateIndex)];
    if (!HasSettingsGuid()) return;
    const std::string s = SlotSection(n);
    // Some values below are written only when they differ from the default. Without clearing
    // first, an older title or template would survive and come back with the next read.
    HLClearUserParamSection(s);
    if (n > 0) {
        HLWriteUserParam(s, "Slotname", Variant(name));
        fCurrentSlotname = name;
    }
    if (!fTemplateName.empty() && !AnsiSameText(fTemplateName, fTemplateNameOrg))
        HLWriteUserParam(s, "templatename", Variant(fTemplateName));
    if (!fOptions.exporttitle.empty() && !AnsiSameText(fOptions.exporttitle, fTitleOrg))
        HLWriteUserParam(s, "exporttitle", Variant(fOptions.exporttitle));
    HLWriteUserParam(s, "showheader", Variant(fOptions.showheader));
    HLWriteUserParam(s, "exportpath", Variant(fOptions.exportpath));
    HLWriteUserParam(s, "showfooter", Variant(fOptions.showfooter));
    HLWriteUserParam(s, "showalternaterowcolors", Variant(fOptions.showalternaterowcolors));
    HLWriteUserParam(s, "exportguids", Variant(true));
    HLWriteUserParam(s, "dontshow", Variant(Controls.DontShow));
    WriteColumnSettings(n == 0 ? s : s + "_" + std::to_string(n));
}

// Colours and the other numbers are widened to 64 bits before storing, so a colour such as
// 4294967295 stays positive and ReadColumnSettings gets the same value back.
void TfrmExportOptionsPresenter::WriteColumnSettings(const std::string& section) const {
    for (const auto& [name, column] : fOptions.Columns) {
        const std::string k = "column_" + column->FieldName + "_";
        HLWriteUserParam(section, k + "DisplayName", Variant(column->DisplayName));
        HLWriteUserParam(section, k + "FieldType", Variant(static_cast<std::int64_t>(column->FieldType)));
        HLWriteUserParam(section, k + "Visible", Variant(column->Visible));
        HLWriteUserParam(section, k + "FontStyle", Variant(static_cast<std::int64_t>(column->FontStyle)));
        HLWriteUserParam(section, k + "FontColor", Variant(static_cast<std::int64_t>(column->FontColor)));
        HLWriteUserParam(section, k + "ColorBackground", Variant(static_cast<std::int64_t>(column->ColorBackground)));
        HLWriteUserParam(section, k + "SumUpInFooter", Variant(column->SumUpInFooter));
        HLWriteUserParam(section, k + "CustomFormat", Variant(column->CustomFormat));
        HLWriteUserParam(section, k + "ColumnPos", Variant(static_cast<std::int64_t>(column->ColumnPos)));
        HLWriteUserParam(section, k + "HideZeroes", Variant(column->HideZeroes));
    }
}

// A slot counts as used when its name differs from the name for free slots, which is also the
// fallback for slots never written. The slot number is returned with the name, because free slots
// leave gaps.
std::vector<std::pair<int, std::string>> TfrmExportOptionsPresenter::NamedConfigurations() const {
    std::vector<std::pair<int, std::string>> slots;
    for (int n = 1; n <= ExportConfigurationSlots; ++n) {
        const std::string name = ReadText(SlotSection(n), "Slotname", ExportFreeSlotName);
        if (name != ExportFreeSlotName) slots.emplace_back(n, name);
    }
    return slots;
}

// A configuration of the same name, compared without regard to case, is overwritten; otherwise the
// first free slot is taken. With slots 1 and 3 in use, a new name goes to slot 2. Returns the
// slot, or 0 when nothing was saved.
int TfrmExportOptionsPresenter::SaveConfiguration(const std::string& name) {
    int slot = 0;
    for (const auto& [n, slotName] : NamedConfigurations())
        if (AnsiSameText(slotName, name)) slot = n;
    for (int n = 1; slot == 0 && n <= ExportConfigurationSlots; ++n)
        if (ReadText(SlotSection(n), "Slotname", ExportFreeSlotName) == ExportFreeSlotName) slot = n;
    if (slot == 0) return 0; // all slots hold other names: no slot beyond the menu's ten
    WriteExportSettings(slot, name);
    return slot;
}

// Only the name is reset, which makes the slot free. The other values stay stored until the next
// save into this slot clears them. Slot 0 is refused, since it holds the last used settings.
void TfrmExportOptionsPresenter::DeleteConfiguration(int n) {
    if (n >= 1 && n <= ExportConfigurationSlots)
        HLWriteUserParam(SlotSection(n), "Slotname", Variant(std::string(ExportFreeSlotName)));
}

// The columns in display order. A position that no column holds is skipped, so an index into this
// list can differ from ColumnPos.
std::vector<THLExportField*> TfrmExportOptionsPresenter::ColumnList() const {
    std::vector<THLExportField*> list;
    for (int i = 0; i < static_cast<int>(fOptions.Columns.size()); ++i)
        if (THLExportField* f = fOptions.GetColumnByOrder(i)) list.push_back(f);
    return list;
}

// The index refers to ColumnList, while the neighbour is looked up by position: a column at
// position 2 moved by -1 trades places with the one at position 1. Returns false at either end,
// where there is no neighbour.
bool TfrmExportOptionsPresenter::MoveColumn(int index, int delta) {
    const std::vector<THLExportField*> list = ColumnList();
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    THLExportField* other = fOptions.GetColumnByOrder(list[static_cast<std::size_t>(index)]->ColumnPos + delta);
    if (!other) return false;
    std::swap(list[static_cast<std::size_t>(index)]->ColumnPos, other->ColumnPos);
    return true;
}

bool TfrmExportOptionsPresenter::CanSumUp(THLEXFieldtype type) {
    return type == hlftInteger || type == hlftFloat || type == hlftCurrency || type == hlftHoursDecimal ||
           type == hlftPercentage;
}

// Hours cannot be summed up here, but their zeroes can be hidden.
bool TfrmExportOptionsPresenter::CanHideZeroes(THLEXFieldtype type) {
    return CanSumUp(type) || type == hlftHours;
}

// The position of a label is the value of its THLEXFieldtype, so the order of
// HLExportFieldtypeNames must match the enum.
std::vector<std::string> TfrmExportOptionsPresenter::FormatLabels() const {
    const TConfiguration* settings = fOptions.UserSettings;
    std::vector<std::string> labels = HLExportFieldtypeNames();
    const auto format = [settings](THLEXFieldtype type) -> std::string {
        // This format is fixed, so it is shown even without user settings; the others need them.
        if (type == hlftHours) return "h:mm";
        if (!settings) return std::string();
        switch (type) {
        case hlftFloat:
            return settings->ExportExcelNumberFormatFloat;
        case hlftCurrency:
            return settings->ExportExcelNumberFormatCurrency;
        case hlftDate:
            return settings->ExportExcelNumberFormatDate;
        case hlftDatetime:
            return settings->ExportExcelNumberFormatDatetime;
        case hlftTime:
            return settings->ExportExcelNumberFormatTime;
        case hlftHoursDecimal:
            return settings->ExportExcelNumberFormatHours;
        default:
            return std::string();
        }
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // An example format already in the name is cut off before the user's own is added: "Name
        // (a)" becomes "Name (b)", or just "Name" when there is no format for the type. A name
        // without " (" is kept whole.
        const std::string name = Trim(labels[i].substr(0, labels[i].find(" (")));
        const std::string f = format(static_cast<THLEXFieldtype>(i));
        labels[i] = f.empty() ? name : name + " (" + f + ")";
    }
    return labels;
}

// Copies the editors' values into the column at this place of ColumnList; an index outside the
// list changes nothing. A weekday column keeps its header.
void TfrmExportOptionsPresenter::TakeColumnEditors(int index, const THLExportField& editors) {
    const std::vector<THLExportField*> list = ColumnList();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    THLExportField& column = *list[static_cast<std::size_t>(index)];
    if (!column.HeaderIsWeekDay) column.DisplayName = editors.DisplayName;
    column.ColumnPos = index;
    column.ColumnWidth = editors.ColumnWidth;
    column.FieldType = editors.FieldType;
    column.FontStyle = editors.FontStyle;
    column.FontColor = editors.FontColor;
    column.ColorBackground = editors.ColorBackground;
    column.HideZeroes = editors.HideZeroes;
    // The type may have just changed, so the sum is kept only if the new type can be summed up:
    // switching from a number to a text type drops it.
    column.SumUpInFooter = CanSumUp(editors.FieldType) && editors.SumUpInFooter;
}

void HLSetExportOptionsDialog(TExportOptionsDialog dialog) {
    Dialog() = std::move(dialog);
}

bool HLExportOptionsDialogInstalled() {
    return static_cast<bool>(Dialog());
}

void HLSetExportOptionsShiftTest(std::function<bool()> shiftPressed) {
    ShiftTest() = std::move(shiftPressed);
}

// Returns true when the export may go on and false when the dialog was cancelled. After a cancel
// nothing has been stored, but the options already hold the values that were read. They also keep
// the pointer to userSettings, which must therefore stay valid as long as they are used.
bool ShowExportOptions(THLDialogOwner owner, THLExportOptions& options, const std::string& guid,
                       const TConfiguration* userSettings) {
    options.UserSettings = userSettings;
    TfrmExportOptionsPresenter presenter(options, guid);
    presenter.ReadExportSettings(0);
    const bool shift = ShiftTest() && ShiftTest()();
    // With "don't show again" stored, the export runs at once with the settings just read. Holding
    // shift brings the dialog back, which is the way to undo that choice.
    if (presenter.HasSettingsGuid() && presenter.DontShowStored() && !shift) return true;
    presenter.ApplySettingsToControls();
    // Without an installed dialog the settings that were read count as confirmed and are written
    // back.
    if (Dialog() && !Dialog()(owner, presenter)) return false;
    presenter.WriteExportSettings(0, std::string());
    return true;
}

// Adds to ShowExportOptions what a workbook needs: a folder that exists and a usable file name.
// Both are set after the settings were stored, so these replacements are not remembered.
bool HLExportAskWorkbook(THLDialogOwner owner, THLExportOptions& options, const std::string& guid,
                         const TConfiguration* userSettings) {
    if (!ShowExportOptions(owner, options, guid, userSettings)) return false;
    // A stored folder may be gone by now. The home folder takes its place, or an empty path when
    // HOME is unset or is no folder.
    if (!IsDirectory(options.exportpath)) {
        const char* home = std::getenv("HOME");
        options.exportpath = home && IsDirectory(home) ? AddTrailingBackslashNonEmpty(home) : std::string();
    }
    // Without a file name the title serves as the name.
    options.exportfilename =
        HLExcelExportFileName(options.exportfilename.empty() ? options.exporttitle : options.exportfilename);
    return true;
}

} // namespace hl
