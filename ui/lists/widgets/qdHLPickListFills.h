#pragma once
// The combo boxes of states and types and the check list of client categories, filled from their item lists:
// each combo entry has its caption, the picture of its image index from the given image list and the state or type
// number as its data (Qt::UserRole); each check-list row the category's name, its identifier as data and its check.
// A missing box or list is left alone.
#include "funcs/HLFuncsPickLists.h"

#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace hl {

class THLADConnection;
class TqdImageList;

// Refills the box with the items (no picture without images or for the index -1).
void HLFillCombobox(QComboBox* combo, const std::vector<THLPickItem>& items, const TqdImageList* images = nullptr);
void HLTaskstateReadToCombobox(QComboBox* combo, const TqdImageList* images = nullptr);
void HLQuotestateReadToCombobox(QComboBox* combo, const TqdImageList* images = nullptr);
void HLDocumenttypeReadToCombobox(QComboBox* combo, unsigned mask);
// With the project-state pictures of the current look, keeping the selected position.
void HLProjectStatusFilterReadToCombobox(QComboBox* combo);

// Refills the list with the client categories (checkable; the client's assignments checked).
void HLClientCategoriesReadToListView(THLADConnection& c, QListWidget* list, const std::string& clientNr,
                                      bool onlyChecked);
// Stores the list's checks as the client's assignments.
void HLSaveClientCategories(THLADConnection& c, const QListWidget* list, const std::string& clientNr);

} // namespace hl
