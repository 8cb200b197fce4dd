#pragma once
// The project and task pickers of the time-entry dialogs: the search edit of the picker base for projects (shown
// with client and main project) and for the tasks of a project.
#include "ui/lists/widgets/qdHLPicker.h"

#include <string>

namespace hl {

class TqdTimestampProjectPicker : public THLCustomPicker {
    Q_OBJECT
public:
    explicit TqdTimestampProjectPicker(QWidget* parent = nullptr);
    std::string UserNr, ClientNr; // the projects of that user and client
    std::string project_nr() const { return Guid(); }
    void Setproject_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;
};

class TqdTimestampTodoPicker : public THLCustomPicker {
    Q_OBJECT
public:
    explicit TqdTimestampTodoPicker(QWidget* parent = nullptr);
    std::string ProjectNr, UserNr;
    std::string todo_nr() const { return Guid(); }
    void Settodo_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
};

} // namespace hl
