#pragma once
// The windows of the other areas that the project list and the project dialog open: the task, history entry, note,
// document, invoice, client, user and price table dialogs, each on the connection and user of the desktop context
// given. The desktop library binds them to its context for the list and the dialog. Each area's opener lives in a
// file of its own (the areas' headers are not meant to be read together).
#include <memory>
#include <string>

class QWidget;

namespace hl {

struct THLDesktopContext;

bool HLProjectsOpenNewTodo(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                           const std::string& project_nr, const std::string& client_nr, const std::string& user_nr);
bool HLProjectsOpenNewHistory(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& project_nr, const std::string& client_nr, const std::string& user_nr);
// objectKind 2: a note on the project, else on the client.
bool HLProjectsOpenNewNote(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, int objectKind,
                           const std::string& project_nr, const std::string& client_nr);
// A new document through the document dialog; a file dropped on a project or client row stored as its document.
bool HLProjectsOpenNewDocument(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                               const std::string& project_nr, const std::string& client_nr, const std::string& user_nr);
bool HLProjectsAddDocument(const std::shared_ptr<const THLDesktopContext>& context, const std::string& file,
                           const std::string& project_nr, const std::string& client_nr);
// A new invoice of the client and project: a window of its own on the context unless dialogs are modal.
bool HLProjectsOpenNewInvoice(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& client_nr, const std::string& project_nr);
// A new invoice shown modally, the new invoice's number given back when it was saved.
bool HLProjectsOpenNewInvoiceNr(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                std::string& invoice_nr, const std::string& client_nr, const std::string& project_nr,
                                bool modal = true);
// The project of new items from the catalogue when the list names none: the project picker, with the user and
// client chosen beside it; true with a project.
bool HLProjectsPickProjectForItem(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                  std::string& project, std::string& user, std::string& client);
// An empty number: a new client, whose number is given back.
bool HLProjectsOpenClient(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                          std::string& client_nr);
bool HLProjectsOpenUser(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                        const std::string& user_nr);
bool HLProjectsOpenPricetable(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& pricetable_nr);

} // namespace hl
