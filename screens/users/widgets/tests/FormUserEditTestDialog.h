#pragma once
// The user dialog of the widget tests: a stored user's record in the dialog with the given pages, shown.
#include "screens/users/HLUserEditPages.h"
#include "screens/users/widgets/FormUserEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::users {

struct TUserEditTestDialog {
    std::unique_ptr<THLUserEditPresenter> Presenter;
    std::unique_ptr<TFrmUserEdit> Form;
};

inline TUserEditTestDialog OpenUserEditTestDialog(THLADConnection& connection, const THLUserEditEnvironment& env,
                                                  const std::string& user_nr, std::shared_ptr<THLUserEditPages> pages) {
    TUserEditTestDialog d;
    d.Presenter = std::make_unique<THLUserEditPresenter>(connection, env);
    EXPECT_TRUE(d.Presenter->LoadUser(user_nr));
    d.Form = std::make_unique<TFrmUserEdit>(*d.Presenter, std::vector<std::pair<std::string, std::string>>{});
    d.Form->ShowForm(d.Presenter->DisplayData());
    d.Form->AddPages(std::move(pages), connection);
    d.Form->show();
    return d;
}

} // namespace hl::test::users
