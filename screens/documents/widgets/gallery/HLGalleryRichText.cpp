// The gallery pages of the rich-text editor (a formatted text with a list and a link, its context menu shown beside
// it) and of the print preview of a two-page text.
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/documents/widgets/FormPrintPreview.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "ui/qdHLConnect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace hl {

namespace {

const char* const kText = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red192\\green0\\blue0;}"
                          "\\pard\\f0\\fs20 Besprechung mit \\b Firma M\\'fcller\\b0  am Montag\\par"
                          "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}\\fi-360\\li720 Angebot \\i pr\\'fcfen\\i0\\par"
                          "{\\pntext\\'b7\\tab}\\cf1 Termin best\\'e4tigen\\cf0\\par"
                          "\\pard Unterlagen unter www.example.de\\par}";

TqdHLRichViewEdit* Editor(QWidget* parent) {
    auto* edit = new TqdHLRichViewEdit(parent);
    edit->UseDetectUrls = true;
    edit->TextphrasesActive = false; // the phrase submenu would read the database
    edit->TextphraseVariables = true;
    edit->FromStringAnsi(kText);
    return edit;
}

QWidget* RichTextEditor() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    TqdHLRichViewEdit* edit = Editor(page);
    layout->addWidget(edit, 1);
    QMenu* menu = edit->BuildContextMenu();
    menu->setParent(page, Qt::Widget);
    layout->addWidget(menu);
    return page;
}

QWidget* PrintPreview() {
    auto* holder = new QWidget; // the editor of the preview, as long as the preview
    TqdHLRichViewEdit* edit = Editor(holder);
    for (int i = 0; i < 8; ++i) edit->FromStringAnsi(kText, true, false);
    auto* preview = new TfrmPrintPreview(nullptr, edit);
    HLConnect(preview, &QObject::destroyed, [holder] { delete holder; });
    return preview;
}

// Two dates with their bells: one off, one on an hour before.
QWidget* ReminderButtons() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(new QLabel("Aufgabe beginnt", page));
    const THLUserContext* user = &HLGalleryDesktopContext()->User.Context();
    auto* off = new TqdHLButtonReminder(page, nullptr, user);
    off->Core().ShowCaption = true;
    off->UpdateAppearance();
    layout->addWidget(off);
    layout->addWidget(new QLabel("Aufgabe fällig", page));
    auto* on = new TqdHLButtonReminder(page, nullptr, user);
    on->Core().ShowCaption = true;
    on->Core().Choose("60");
    on->UpdateAppearance();
    layout->addWidget(on);
    layout->addStretch();
    return page;
}

// A new reminder of a task chosen for tomorrow at nine with its comment.
QWidget* ReminderDialog() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // Anna logged in with her rights group: reminders and text phrases
    const std::shared_ptr<const THLDesktopContext> context =
        HLGalleryLogIn(*database, kHLGalleryAnna, {hlrights::NewReminder, hlrights::NewTextphrase});
    auto* rules = new THLReminderEdit(context->User.Context(), database); // lives as long as the dialog
    std::string nr;
    rules->Open(nr, "Dachplanung prüfen", "todo", "{D0000000-0000-0000-0000-000000000031}", "", 0,
                "Bitte Statiker anrufen");
    rules->Date = EncodeDate(2026, 12, 30);
    rules->Time = EncodeTime(9, 0, 0);
    rules->LeadMinutes = 15;
    auto* form = new TFrmReminderEdit(nullptr, *rules, context);
    form->setModal(true);                                                     // the buttons of a modal dialog
    HLConnect(form, &QObject::destroyed, [rules, context] { delete rules; }); // Anna is the rules' user till then
    return form;
}

std::vector<THLGalleryEntry> RichTextEntries() {
    return {{"editor_richtext", QSize(640, 300), [] { return RichTextEditor(); }},
            {"dialog_print_preview", QSize(760, 620), [] { return PrintPreview(); }},
            {"button_reminder", QSize(320, 40), [] { return ReminderButtons(); }},
            {"dialog_reminder", QSize(620, 580), [] { return ReminderDialog(); }}};
}

const THLGalleryPages pages(&RichTextEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
