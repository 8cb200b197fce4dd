#pragma once
// The file and folder dialogs of the desktop, the file manager's properties of a file and the index of a file
// type's icon. Filters are written as Qt writes them ("Logdatei (*.log);;Alle Dateien (*)"). The owner of a dialog
// is the given form, else the active form when it is visible, else the main form when it is visible. Main thread.
#include <QIcon>

#include <string>
#include <vector>

class QWidget;

namespace hl {

// The owner of a file dialog by the rule above; null when none is visible.
QWidget* HLFileDialogOwner(QWidget* owner);

// The open or save dialog: a file name that is an existing folder is the start folder, otherwise its folder is the
// start folder and the name is preset. True and the chosen name when confirmed.
bool ShowFileDialog(const std::string& title, const std::string& filter, std::string& fileName, QWidget* owner,
                    bool save);
// The open dialog for a picture, with a preview of the current file; defaultExtension without a dot.
bool ShowPictureFileDialog(QWidget* owner, const std::string& title, const std::string& filter,
                           const std::string& startFolder, std::string& fileName,
                           const std::string& defaultExtension = std::string());
// The open dialog with multiple selection; the list's first entry is the preset name. When confirmed the list
// holds the chosen files.
bool ShowMultiFileDialog(const std::string& title, const std::string& filter, const std::string& startFolder,
                         QWidget* owner, std::vector<std::string>& files);
// The folder dialog (folders only) showing the given folder; true and the folder when one was chosen.
bool SelectFolder(const std::string& title, std::string& folder, QWidget* owner);

// The file manager's properties window of the file (the desktop's file-manager service); where no file manager
// offers it, an information with the file's name, folder, type, size and last change.
void ShowFileProperties(const std::string& file);
// The text of that information.
std::string HLFilePropertiesText(const std::string& file);

// The index of the file type's icon (by the name's type; the file need not exist) in the system's file icons
// (GetSystemFileImages); folder: the folder icon. HLSysIcon gives the icon of an index (a null icon for an unknown
// one).
int GetSysIconIndex(const std::string& file, bool folder = false);
QIcon HLSysIcon(int index);

} // namespace hl
