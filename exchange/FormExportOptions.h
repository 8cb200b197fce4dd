#pragma once
// The settings logic of the export options dialog, without widgets: the stored settings of a list (its current
// settings and up to ten named configurations in the user parameters), the state of the dialog's general
// controls, the column editing rules (positions, sums, zero suppression) and ShowExportOptions, which skips the
// dialog when the user switched it off. The desktop installs the dialog that shows this state.
#include "core/qdHLDialogsExtInteraction.h"
#include "exchange/HLFuncsExport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hl {

// The number of named configurations per list.
inline constexpr int ExportConfigurationSlots = 10;
// The slot name of a free slot.
inline constexpr const char* ExportFreeSlotName = "-";

// The general controls of the dialog.
struct TExportOptionsControls {
    std::string FileName;
    std::string Title;
    std::string Folder;
    bool ShowHeader = true;
    bool ShowFooter = true;
    bool AlternateRowColors = true;
    bool DontShow = false;
    int TemplateIndex = 0; // in Templates; 0 is the first entry (the default template)
};

class TfrmExportOptionsPresenter {
public:
    // The options are the caller's; fallbackGuid stands in for an empty SettingsGUID.
    TfrmExportOptionsPresenter(THLExportOptions& options, const std::string& fallbackGuid,
                               const std::string& templateFolder = std::string());

    THLExportOptions& Options() { return fOptions; }
    // "Exportoptions_" followed by the SettingsGUID.
    const std::string& SectionName() const { return fSection; }
    bool HasSettingsGuid() const { return !fOptions.SettingsGUID.empty(); }
    // The full paths of the template files ("*.xlt*") of the template folder.
    const std::vector<std::string>& Templates() const { return fTemplates; }

    // Configuration n: 0 the list's current settings, 1 .. 10 a named configuration.
    void ReadExportSettings(int n);
    void ApplySettingsToControls();
    // Takes the general settings from the controls and stores them (nothing without a SettingsGUID).
    void WriteExportSettings(int n, const std::string& name);
    // The "dontshow" flag stored in the list's section.
    bool DontShowStored() const;

    // The named configurations: slot and name of every slot that is not free.
    std::vector<std::pair<int, std::string>> NamedConfigurations() const;
    // Stores the configuration under the name: the slot holding that name (case ignored), else the first free
    // one. 0 (nothing stored) when all slots hold other names; else the slot.
    int SaveConfiguration(const std::string& name);
    // Marks the slot free; its other keys stay.
    void DeleteConfiguration(int n);
    // The name of the configuration last loaded or saved.
    const std::string& CurrentSlotname() const { return fCurrentSlotname; }

    // --- columns -------------------------------------------------------------------------------------
    // The columns in list order (by position; positions without a column are skipped).
    std::vector<THLExportField*> ColumnList() const;
    // Swaps the positions of the column at the list index and its neighbour; false when there is none.
    bool MoveColumn(int index, int delta);
    bool CanMoveUp(int index) const { return index > 0; }
    bool CanMoveDown(int index) const { return index >= 0 && index + 1 < static_cast<int>(ColumnList().size()); }
    // The types whose columns can be summed in the footer, and those whose zeros can be suppressed.
    static bool CanSumUp(THLEXFieldtype type);
    // The type names, those with a number format followed by " (%s)" with the configured format (that of the
    // options' user settings; bare names without them).
    std::vector<std::string> FormatLabels() const;
    static bool CanHideZeroes(THLEXFieldtype type);
    // The column editors' values taken into the column at the list index (the sum only for summable types).
    void TakeColumnEditors(int index, const THLExportField& editors);

    TExportOptionsControls Controls;

private:
    std::string SlotSection(int n) const;
    void ReadColumnSettings(const std::string& section);
    void WriteColumnSettings(const std::string& section) const;
    void RepairPositions();

    THLExportOptions& fOptions;
    std::string fSection;
    std::string fCurrentSlotname;
    std::string fTitleOrg;
    std::string fTemplateName;
    std::string fTemplateNameOrg;
    std::vector<std::string> fTemplates;
};

// Shows the dialog for the state; true on OK. The desktop installs it; without one the dialog counts as
// confirmed with the values shown.
using TExportOptionsDialog = std::function<bool(THLDialogOwner owner, TfrmExportOptionsPresenter& presenter)>;
void HLSetExportOptionsDialog(TExportOptionsDialog dialog);
bool HLExportOptionsDialogInstalled();
// Whether Shift is held (the desktop installs the test; none: not held).
void HLSetExportOptionsShiftTest(std::function<bool()> shiftPressed);

// Loads the list's settings into the options, shows the dialog (unless switched off and Shift not held) and
// stores the settings on OK. True when the export shall run. userSettings are those of the list window's user (his
// context's): the options carry them to the dialog's format names and to the workbook's formats.
bool ShowExportOptions(THLDialogOwner owner, THLExportOptions& options, const std::string& guid,
                       const TConfiguration* userSettings);
// The options of a workbook before its place: the options dialog (as ShowExportOptions) and, when it is
// confirmed, the place the workbook writer's file dialog proposes: the folder and the file name of the options
// (".xlsx"; the export's title when it names no file; a folder that is not there, as a missing desktop, gives the
// user's home folder). The writer asks for the file (and before an existing one is replaced). False when the
// options are cancelled.
bool HLExportAskWorkbook(THLDialogOwner owner, THLExportOptions& options, const std::string& guid,
                         const TConfiguration* userSettings);

} // namespace hl
