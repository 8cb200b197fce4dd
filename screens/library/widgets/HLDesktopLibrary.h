#pragma once
// The desktop library wired as one: given the desktop context, HLInstallDesktopLibrary installs every screen area's
// services for the others, so that every command a window shows does its work in the window itself:
// - the openers of the records by type (edit and new) and the other areas' windows of the project list;
// - the project selection dialog behind every project picker, the phrase picker of the text fields;
// - the dialogs of the time measurement, the start of a task from its dialog and the task lists of the windows, the
//   stop and the running entry's corrections from those lists;
// - the file dialog of every export and import (never replacing a file without the user's word) and the export
//   options;
// - the reminders, printouts, new contacts and categories of the note dialog, the reminders of the user and
//   work-time lists;
// - the telephony core over the line layer (dialling through the desktop's "tel:" handler when no line is open);
// - the spell checker with the user's own dictionary, kept across runs;
// - the domain layer's questions: the done dialog and the running task's stop when a task is completed, the
//   price-group dialog of a new project member, the start requests of the lists (quick start among them).
// The programs call it at their start and keep what it gives back as long as their windows live; tests call it
// too and replace only the edges (message boxes, file dialogs, printers, the phone line, the mail server, the
// clock).
#include <memory>
#include <string>
#include <vector>

namespace hl {

class IHLSpellChecker;
class IHLTelephonyProvider;
class THLCTI;
class THLTimeSession;
struct THLDesktopContext;

// The edges a test or a program may give in place of the desktop's own.
struct THLDesktopLibraryEdges {
    // The telephony provider of the line layer; null: the desktop's (no line device, "tel:" links).
    IHLTelephonyProvider* Telephony = nullptr;
    // The dictionary of the language; null: the hunspell dictionary of the user's language (SpellCheckerDictionary)
    // from the folder "Dictionaries" beside the program or the system's.
    std::shared_ptr<IHLSpellChecker> Dictionary;
    // The folder of the user's own words ("CustomDictionary.txt", "CustomDictionaryIgnore.txt"); empty: the user's
    // documents folder of the program.
    std::string UserDictionaryFolder;
};

// What the library installed; the services stay installed while it lives and are taken back when it goes.
class THLDesktopLibrary {
public:
    ~THLDesktopLibrary();
    THLDesktopLibrary(const THLDesktopLibrary&) = delete;
    THLDesktopLibrary& operator=(const THLDesktopLibrary&) = delete;

    const std::shared_ptr<const THLDesktopContext>& Context() const;
    // The telephony core; null without a connection and settings to work on.
    THLCTI* Telephony() const;
    // The desktop's time session of its user.
    THLTimeSession& Session() const;
    // The services of the list above that are not installed now, by name; empty when all are.
    std::vector<std::string> MissingServices() const;

    struct TState;

private:
    friend std::unique_ptr<THLDesktopLibrary> HLInstallDesktopLibrary(std::shared_ptr<const THLDesktopContext>,
                                                                      THLDesktopLibraryEdges);
    explicit THLDesktopLibrary(std::unique_ptr<TState> state);
    std::unique_ptr<TState> fState;
};

// Installs the library over the context; a second call replaces what the first installed.
std::unique_ptr<THLDesktopLibrary> HLInstallDesktopLibrary(std::shared_ptr<const THLDesktopContext> context,
                                                           THLDesktopLibraryEdges edges = {});

} // namespace hl
