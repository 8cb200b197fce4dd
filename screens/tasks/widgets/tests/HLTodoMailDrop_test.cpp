// The task list's drop target through the widget: which drags it accepts, the data of a drop (local files in order,
// the bytes of a dropped message) and the drop point handed on.
#include "screens/tasks/widgets/HLTodoMailDrop.h"

#include "tests/support/HLTestQt.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace hl;
using hl::test::HLTestApplication;

namespace {

// The caller owns the returned object. An empty argument leaves its format out altogether, so the
// data then has no such format rather than an empty one.
QMimeData* Mime(const QList<QUrl>& urls, const QByteArray& message = QByteArray()) {
    auto* data = new QMimeData;
    if (!urls.isEmpty()) data->setUrls(urls);
    if (!message.isEmpty()) data->setData("message/rfc822", message);
    return data;
}

TEST(TodoMailDrop, WhatADragOffers) {
    HLTestApplication();
    const struct {
        const char* Name;
        QList<QUrl> Urls;
        QByteArray Message;
        bool Accepted;
        std::vector<std::string> Files;
        // Only the number of messages is compared, not their bytes.
        std::size_t Messages;
    } cases[] = {
        {"mail files",
         {QUrl::fromLocalFile("/tmp/a.eml"), QUrl::fromLocalFile("/tmp/b c.msg")},
         {},
         true,
         {"/tmp/a.eml", "/tmp/b c.msg"},
         0},
        {"a message of a mail program", {}, "Subject: x\r\n\r\nText", true, {}, 1},
        {"a web address only", {QUrl("https://example.org/a.eml")}, {}, false, {}, 0},
        {"nothing", {}, {}, false, {}, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMimeData> data(Mime(c.Urls, c.Message));
        EXPECT_EQ(HLTodoDropAccepts(data.get()), c.Accepted) << c.Name;
        // The data is read for the refused drags too: a web address must yield no file even when
        // nobody asked HLTodoDropAccepts first.
        const THLTodoDropData read = HLTodoDropDataOf(data.get());
        EXPECT_EQ(read.Files, c.Files) << c.Name;
        EXPECT_EQ(read.Messages.size(), c.Messages) << c.Name;
    }
    EXPECT_FALSE(HLTodoDropAccepts(nullptr));
}

TEST(TodoMailDrop, TheWidgetTakesTheDropAsACopy) {
    HLTestApplication();
    QWidget list;
    list.resize(200, 100);
    std::vector<std::string> dropped;
    QPoint where;
    // The callback keeps references to dropped and where, so events may be sent to list only while
    // both are alive.
    ConnectTodoMailDrop(&list, [&](const THLTodoDropData& data, QPoint point) {
        dropped = data.Files;
        where = point;
    });
    // A QWidget refuses drops by default, so connecting must have switched them on.
    EXPECT_TRUE(list.acceptDrops());
    std::unique_ptr<QMimeData> mails(Mime({QUrl::fromLocalFile("/tmp/a.eml")}));
    // The source offers copy and move. The target has to settle on copy, because a move would tell
    // the source that it may remove its original.
    QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction | Qt::MoveAction, mails.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    // The point differs from the enter event's (10, 20), so where can only match if it comes from
    // the drop itself.
    QDropEvent drop(QPointF(30, 40), Qt::CopyAction | Qt::MoveAction, mails.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &drop);
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/a.eml"});
    EXPECT_EQ(where, QPoint(30, 40));

    // Emptied because it still holds a.eml from the first drop, which would hide whether the web
    // address delivers anything.
    dropped.clear();
    std::unique_ptr<QMimeData> web(Mime({QUrl("https://example.org/")}));
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, web.get(), Qt::LeftButton, Qt::NoModifier);
    // Starts as ignored, so that isAccepted() can only turn true through an accept during
    // delivery.
    refused.ignore();
    QApplication::sendEvent(&list, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDropEvent none(QPointF(1, 1), Qt::CopyAction, web.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &none);
    EXPECT_TRUE(dropped.empty());
}

} // namespace
