#pragma once
// What the tests of the invoice and the quote dialog share: the user and the client with the contact a new document
// goes to, a report folder with templates, and the checks of the head's template combo and the user-field page that
// both dialogs build alike.
#include "screens/invoices/widgets/FormDocEdit.h"

#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>

namespace hl::test::docedit {

// User 1 ("Anna") and client 5 ("Kunde", number 7) with its contact 6 ("Kontakt", of contact type 1).
inline void InsertUserAndRecipient(THLADConnection* c, const std::string& userNr, const std::string& clientNr,
                                   const std::string& contactNr) {
    TDataBuilder(c).User().Key(userNr).FirstName("Anna").Insert();
    TDataBuilder(c).Client().Key(clientNr).Name("Kunde").Number(7).Insert();
    TDataBuilder(c).Contact(clientNr).Key(contactNr).Name("Kontakt").Set("contacttype", 1).Insert();
}

// The report folder holding an (empty) template of each name.
inline void WriteTemplates(const QTemporaryDir& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        f.write("{}");
    }
}

// The shown dialog offers the two templates of its kind (kindOnly: the message), the chosen one first; its page
// "Benutzerdefinierte Felder" holds the ten fields, the first captioned by the definitions' first name.
inline void ExpectTemplatesAndUserFieldPage(const TfrmDocEdit& form, const char* kindOnly, const char* chosen,
                                            const char* firstCaption) {
    ASSERT_EQ(form.cbTemplates->count(), 2) << kindOnly;
    EXPECT_EQ(form.cbTemplates->currentText(), chosen);
    EXPECT_EQ(form.pcItems->tabText(form.pcItems->indexOf(form.tsUserDefs)), "Benutzerdefinierte Felder");
    ASSERT_EQ(form.edUserdefined.size(), 10u);
    const QLabel* caption = nullptr;
    for (const QLabel* l : form.tsUserDefs->findChildren<QLabel*>())
        if (l->buddy() == form.edUserdefined[0]) caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), firstCaption);
}

} // namespace hl::test::docedit
