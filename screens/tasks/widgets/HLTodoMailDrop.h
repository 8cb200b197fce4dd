#pragma once
// The task list as a drop target for mails and files: the drop's data as the headless drop reads it
// (screens/tasks/HLTodoMailDrop.h). A drag is accepted, as a copy, when it offers local files ("text/uri-list") or a
// message of a mail program ("message/rfc822").
#include "screens/tasks/HLTodoMailDrop.h"

#include <QPoint>

#include <functional>

class QMimeData;
class QWidget;

namespace hl {

bool HLTodoDropAccepts(const QMimeData* data);
// The local files in the order given and the dropped messages' bytes.
THLTodoDropData HLTodoDropDataOf(const QMimeData* data);

// Makes the widget (the list's viewport) accept such drags and hands each drop with its point (in the widget's
// coordinates) to onDrop. The filter lives as long as the widget.
void ConnectTodoMailDrop(QWidget* target, std::function<void(const THLTodoDropData& data, QPoint point)> onDrop);

} // namespace hl
