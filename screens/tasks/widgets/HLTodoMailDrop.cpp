#include "screens/tasks/widgets/HLTodoMailDrop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace hl {

namespace {

constexpr const char* kMessageFormat = "message/rfc822";

class TTodoMailDropFilter : public QObject {
public:
    TTodoMailDropFilter(QWidget* target, std::function<void(const THLTodoDropData&, QPoint)> onDrop)
        : QObject(target), fOnDrop(std::move(onDrop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!HLTodoDropAccepts(drag->mimeData())) return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!HLTodoDropAccepts(drop->mimeData())) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            const THLTodoDropData data = HLTodoDropDataOf(drop->mimeData());
            if (fOnDrop && !data.Empty()) fOnDrop(data, drop->position().toPoint());
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const THLTodoDropData&, QPoint)> fOnDrop;
};

} // namespace

bool HLTodoDropAccepts(const QMimeData* data) {
    if (!data) return false;
    if (data->hasFormat(kMessageFormat)) return true;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return true;
    return false;
}

THLTodoDropData HLTodoDropDataOf(const QMimeData* data) {
    THLTodoDropData out;
    if (!data) return out;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) out.Files.push_back(url.toLocalFile().toStdString());
    if (data->hasFormat(kMessageFormat)) {
        const QByteArray bytes = data->data(kMessageFormat);
        if (!bytes.isEmpty()) out.Messages.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return out;
}

void ConnectTodoMailDrop(QWidget* target, std::function<void(const THLTodoDropData& data, QPoint point)> onDrop) {
    target->setAcceptDrops(true);
    target->installEventFilter(new TTodoMailDropFilter(target, std::move(onDrop)));
}

} // namespace hl
