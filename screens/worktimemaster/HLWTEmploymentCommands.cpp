/*
 * Offers the users an employment may be copied to and makes the copies once the question is
 * answered with Yes; the copy loop relies on keys chosen from that query, as it doesn't check for
 * live employments itself.
 */
#include "screens/worktimemaster/HLWTEmploymentCommands.h"

#include "core/qdHLDialogsExt.h"
#include "screens/worktime/HLWTDialog.h"
#include "worktime/WTEmployments.h"

namespace hl {

THLListSQL WTUsersWithoutEmploymentSQL(const std::string& employmentUser_nr) {
    THLListSQL sql;
    // The own user needs its own condition: with no live employment left, the subquery alone would
    // let it through.
    sql.SQL = "select user_nr, lastname, firstname from users where storniert is null and (user_nr <> :own) and "
              "(user_nr not in (select user_nr from employments where storniert is null)) order by lastname";
    sql.Params.Add("own", Variant(employmentUser_nr));
    return sql;
}

int WTCopyEmploymentToUsers(THLADConnection& connection, const THLUserContext& acting, THLDialogOwner owner,
                            const std::string& employment_nr, const std::vector<std::string>& users) {
    if (users.empty() ||
        !HLShowQuestionOnForm(owner,
                              WTFormat("Wollen Sie die Beschäftigung zu den gewählten %d Mitarbeitern kopieren?",
                                       static_cast<int>(users.size())),
                              "Beschäftigung kopieren"))
        return 0;
    int copies = 0;
    for (const std::string& user : users) {
        std::string copy;
        CopyEmployment(connection, acting, employment_nr, user, copy, 0, 0);
        // An empty key means no copy was made; the loop goes on, so three users with one failure
        // give 2.
        copies += copy.empty() ? 0 : 1;
    }
    return copies;
}

} // namespace hl
