// The picker kinds on a small database: the contact search also takes the contact's client and the automatic
// choice picks the first contact with an e-mail address; the project picker clears its project on a new client
// and takes client, user and project from its dialog; the task dialog sets the project first; rows dropped from
// lists are taken only where the drop table allows; Backspace on the last character brings the placeholder back.
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {

namespace {

// A picker that a record is dragged over and dropped on, as the window system hands the events to it.
template <class TPicker> struct Droppable : TPicker {
    // True when the picker took the record.
    bool Drop(const THLListDragRecord& record) {
        // The record travels encoded under the list's own mime type, so the picker has to
        // recognise and decode it just as it would for a real drag.
        QMimeData mime;
        mime.setData(HLListRecordMimeType, QByteArray::fromStdString(HLEncodeListDragRecord(record)));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Both events start out ignored, so an accepted flag can only come from the picker's own
        // handler.
        enter.ignore();
        // The handler is protected in QWidget and the base class is a template parameter, hence
        // the derived struct and the explicit this.
        this->dragEnterEvent(&enter);
        // A target that refuses the enter event gets no drop event from the window system, so the
        // drop handler must not run here either.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        this->dropEvent(&drop);
        return drop.isAccepted();
    }
};

class PickerKinds : public ::testing::Test {
protected:
    // The application object has to exist before a test constructs its first widget. The rows are
    // chosen so that the rules give different answers: Adler comes first by name but has no e-mail
    // address, Zeller has one, and they belong to different clients. Project ...01 is its own
    // parent, which makes it the main project of ...02.
    void SetUp() override {
        test::HLTestApplication();
        for (const char* sql : {
                 "create table clients (client_nr varchar(38), clientname varchar(80), clientid integer, "
                 "clientreference varchar(20), securitylevel integer, active integer, storniert timestamp)",
                 "insert into clients values ('{C1}', 'Anker GmbH', 7, null, 0, 1, null), ('{C2}', 'Zander AG', 12, "
                 "null, 0, 1, null)",
                 "create table contacts (contact_nr varchar(38), client_nr varchar(38), firstname varchar(40), name "
                 "varchar(40), title varchar(20), salutation integer, contacttype integer, description varchar(40), "
                 "comment varchar(40), email1 varchar(40), email2 varchar(40), address1 varchar(40), address2 "
                 "varchar(40), phone1 varchar(20), phone2 varchar(20), mobile varchar(20), active integer, "
                 "storniert timestamp)",
                 "insert into contacts (contact_nr, client_nr, firstname, name, contacttype, email1, active) values "
                 "('{K1}', '{C2}', 'Bert', 'Adler', 0, null, 1), ('{K2}', '{C1}', 'Zora', 'Zeller', 0, "
                 "'z@example.org', 1)",
                 "create table projects (project_nr varchar(38), parent_project_nr varchar(38), client_nr "
                 "varchar(38), projectname varchar(40), projectnumber varchar(20), storniert timestamp)",
                 "insert into projects values ('{B0000000-0000-0000-0000-000000000001}', "
                 "'{B0000000-0000-0000-0000-000000000001}', '{C1}', 'Neubau', 'P-1', null), "
                 "('{B0000000-0000-0000-0000-000000000002}', '{B0000000-0000-0000-0000-000000000001}', "
                 "'{C1}', 'Elektrik', '', null)",
                 "create table todo (todo_nr varchar(38), text varchar(80), todonumber integer, istemplate integer)",
                 "insert into todo values ('{A0000000-0000-0000-0000-000000000001}', 'Kabel ziehen', 5, 0)",
             })
            fConnection.ExecuteDirect(sql);
    }

    test::TSQLiteTestDB fDB;
    // Declared after fDB because members are initialised in order and this reference binds into
    // it.
    THLADConnection& fConnection = fDB.Connection;
};

TEST_F(PickerKinds, ContactSearchTakesTheClientAndAutoSelectPrefersEmail) {
    THLPickContact picker;
    picker.Connection = &fConnection;
    QTest::keyClicks(&picker, "adl");
    // "adl" matches Adler alone, so Enter takes the contact without a dialog; its client {C2}
    // comes from the contact's row, as none was set before.
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.contact_nr(), "{K1}");
    EXPECT_EQ(picker.client_nr, "{C2}");

    THLPickContact automatic;
    automatic.Connection = &fConnection;
    automatic.AutoSelectMode = THLPickerContactAutoSelectMode::asmFirstWithEmail;
    automatic.Reread();
    // By name {K1} would be first, but its email1 is null, so the choice falls on {K2}.
    EXPECT_EQ(automatic.contact_nr(), "{K2}");
    EXPECT_EQ(automatic.client_nr, "{C1}");
    automatic.AutoSelectMode = THLPickerContactAutoSelectMode::asmFirst;
    // Emptied first, so that {K1} below has to come from the new mode and not from a contact still
    // held.
    automatic.Setcontact_nr("");
    automatic.Reread();
    EXPECT_EQ(automatic.contact_nr(), "{K1}"); // Adler before Zeller
}

TEST_F(PickerKinds, ProjectClientUserAndDialog) {
    THLPickProject picker;
    picker.Connection = &fConnection;
    picker.Setproject_nr("{B0000000-0000-0000-0000-000000000002}");
    // The path runs from client over main project to the project itself; the main project's number
    // P-1 is not part of it.
    EXPECT_EQ(picker.text().toStdString(), "Anker GmbH » Neubau » Elektrik");
    EXPECT_EQ(picker.parent_project_nr(), "{B0000000-0000-0000-0000-000000000001}");
    picker.Setproject_nr("{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(picker.project_nr(), ""); // the empty GUID holds no project

    // Chosen again because the empty GUID has just cleared it; otherwise the check after the
    // client change would prove nothing.
    picker.Setproject_nr("{B0000000-0000-0000-0000-000000000002}");
    picker.Setclient_nr("{C2}");
    EXPECT_EQ(picker.project_nr(), "");

    std::vector<std::string> texts;
    picker.ProjectDialog = [&](const THLPickProjectChoice& held, const std::string& text) {
        texts.push_back(held.ClientNr + text);
        return std::optional<THLPickProjectChoice>(
            THLPickProjectChoice{"{B0000000-0000-0000-0000-000000000001}", "{U1}", "{C1}"});
    };
    // The spy has to be connected before the click, since the dialog callback and its follow-up
    // run inside the emit.
    QSignalSpy after(&picker, &THLCustomPicker::AfterSelectionDialog);
    emit picker.ButtonClicked();
    // One entry holding only "{C2}" shows three things: the dialog was asked once, it received the
    // client set above, and the search text was empty.
    EXPECT_EQ(texts, std::vector<std::string>{"{C2}"});
    // The client changes from {C2} to {C1} here as well, and a client change alone empties the
    // project, so taking over the choice must not lose the project that came with it.
    EXPECT_EQ(picker.project_nr(), "{B0000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(picker.client_nr(), "{C1}");
    EXPECT_EQ(picker.user_nr(), "{U1}");
    EXPECT_EQ(after.count(), 1);
}

TEST_F(PickerKinds, TaskDialogSetsTheProjectFirst) {
    THLPickTodo picker;
    picker.Connection = &fConnection;
    std::string projectWhenSet;
    picker.TodoDialog = [](const THLPickTodoChoice&, const std::string&) {
        return std::optional<THLPickTodoChoice>(
            THLPickTodoChoice{"{A0000000-0000-0000-0000-000000000001}", "{B0000000-0000-0000-0000-000000000002}"});
    };
    // Reads the project at the moment the signal arrives. If the task were set before its project,
    // this would record an empty string.
    QObject::connect(&picker, &THLCustomPicker::SelectionChanged, [&] { projectWhenSet = picker.project_nr; });
    emit picker.ButtonClicked();
    EXPECT_EQ(picker.todo_nr(), "{A0000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(projectWhenSet, "{B0000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(picker.text().toStdString(), "[5] Kabel ziehen");
}

TEST_F(PickerKinds, DropsFromLists) {
    // All three GUID fields are filled, so the user picker's refusal below cannot come from a
    // blank field.
    const THLListDragRecord taskRow{"TqdHLTreeTodo", 11, "{C2}", "{B0000000-0000-0000-0000-000000000002}", "{U1}"};
    Droppable<THLPickClient> client;
    client.Connection = &fConnection;
    EXPECT_TRUE(client.Drop(taskRow));
    EXPECT_EQ(client.client_nr(), "{C2}");

    Droppable<THLPickUser> user;
    user.Connection = &fConnection;
    EXPECT_FALSE(user.Drop(taskRow));
    EXPECT_EQ(user.user_nr(), "");

    Droppable<THLPickProject> project;
    project.Connection = &fConnection;
    // Added to the present options with an or, so the others stay in force.
    project.SetDisplayOptions(project.DisplayOptions() | dopMainprojectsOnly);
    // The record names the sub-project ...02; with main projects only, the picker goes up to its
    // parent ...01.
    EXPECT_TRUE(project.Drop({"TqdHLTreeTodo", 3, "", "{B0000000-0000-0000-0000-000000000002}", ""}));
    EXPECT_EQ(project.project_nr(), "{B0000000-0000-0000-0000-000000000001}"); // the main project

    Droppable<THLPickContact> contact; // takes no drops
    EXPECT_FALSE(contact.Drop({"TqdHLTreeTodo", 0, "{C1}", "", ""}));
}

// No connection is set, so typing and deleting have to work without a database.
TEST_F(PickerKinds, BackspaceBringsThePlaceholderBack) {
    THLPickClient picker;
    picker.SetEmptyText("< kein Kunde gewählt >");
    QTest::keyClicks(&picker, "ab");
    QTest::keyClick(&picker, Qt::Key_Backspace);
    EXPECT_EQ(picker.text().toStdString(), "a");
    QTest::keyClick(&picker, Qt::Key_Backspace);
    // The placeholder is a property separate from the text, so the text must be truly empty and
    // not hold the caption.
    EXPECT_EQ(picker.text().toStdString(), "");
    EXPECT_EQ(picker.placeholderText().toStdString(), "< kein Kunde gewählt >");
}

} // namespace

} // namespace hl
