// User creation, deactivation, card numbers and photos.
#include "model/HLFuncsUsers.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsClients.h"

namespace hl {

using namespace rowcopy;
using timedetail::IsKey;
using timedetail::Params;

namespace {

// Every statement of a transaction in this group goes through here. The callers ignore the row
// count, so a statement that matches no row does not count as a failure.
std::int64_t Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::int64_t rows = 0;
    HLDBExecuteParams(sql, rows, &c, params);
    return rows;
}

// Table and column names cannot be bound as parameters, so they are joined into the SQL text;
// callers must pass fixed names here and never input. The three values are bound, and each link
// row gets a new key of its own.
void AddLink(THLADConnection& c, const std::string& table, const std::string& keyColumn, const std::string& column,
             const std::string& userNr, const std::string& nr) {
    Exec(c,
         "insert into " + table + " (" + keyColumn + ", " + column +
             ", user_nr, lastchange) values (:k, :v, :u, "
             ":utcnow)",
         Params({{"k", CreateGUIDString()}, {"v", nr}, {"u", userNr}}));
}

} // namespace

bool CreateUser(const THLOpsContext& ctx, std::string& userNr, const std::string& login, const std::string& firstname,
                const std::string& lastname, const std::string& workgroupNr, const std::string& usergroupNr,
                int persnr) {
    THLADConnection& c = ctx.Connection;
    // An empty workgroup or user group is allowed and means no membership; a filled one has to
    // pass the key test before anything is written.
    if ((!workgroupNr.empty() && !IsKey(workgroupNr)) || (!usergroupNr.empty() && !IsKey(usergroupNr))) return false;
    // The key is made up front because both the user row and the membership rows need it.
    std::string nr = CreateGUIDString();
    THLUserRequest request(ctx.User, c, &ctx.Sys);
    const bool ok = InTransaction(c, [&] {
        THLObjectUserDB user(request);
        user.fields.user_nr = nr;
        user.fields.loginname = UpperCase(login);
        user.fields.firstname = firstname;
        user.fields.lastname = lastname;
        if (persnr > 0) user.fields.persnr = persnr;
        // An empty result of AddToDB or a non-zero code of WriteToDB ends the transaction body
        // with false, before any membership row is written.
        if (user.AddToDB().empty() || user.WriteToDB(true) != 0) return false;
        if (!workgroupNr.empty()) AddLink(c, "workgroupusers", "workgroupuser_nr", "workgroup_nr", nr, workgroupNr);
        if (!usergroupNr.empty()) AddLink(c, "userusergroups", "userusergroup_nr", "usergroup_nr", nr, usergroupNr);
        return true;
    });
    if (!ok) return false;
    // The output is set only after success, so on failure the caller's variable keeps its old
    // value. The change notice also waits until the transaction is over, so that receivers who
    // read the user find the stored row.
    userNr = nr;
    HLItemChanged(hlitUser, hlicsNew, nr);
    return true;
}

bool SetUserMainWorkgroup(const THLOpsContext& ctx, const std::string& userNr, const std::string& workgroupNr) {
    if (!IsKey(userNr) || !IsKey(workgroupNr)) return false;
    // A failing update ends the method before the membership step.
    if (!HLDBExecSql(&ctx.Connection, "update users set mainworkgroup_nr = :w, lastchange = :utcnow where user_nr = :u",
                     Params({{"u", userNr}, {"w", workgroupNr}}), true))
        return false;
    return !AssignUserToWorkgroup(userNr, workgroupNr, false, &ctx.Sys, ctx.Connection, false).empty();
}

// A single statement, so it needs no transaction. The row is found by its key alone, without a
// test of `storniert`.
bool SetUserPricegroup(const THLOpsContext& ctx, const std::string& userNr, const std::string& pricegroupNr) {
    if (!IsKey(userNr) || !HLIsStrictGUID(pricegroupNr)) return false;
    return HLDBExecSql(&ctx.Connection, "update users set pricegroup_nr = :p, lastchange = :utcnow where user_nr = :u",
                       Params({{"u", userNr}, {"p", pricegroupNr}}), true);
}

bool DeactivateUser(const THLOpsContext& ctx, const std::string& userNr) {
    if (!IsKey(userNr)) return false;
    THLADConnection& c = ctx.Connection;
    const bool ok = InTransaction(c, [&] {
        const THLDBParams p = Params({{"u", userNr}});
        // Unlike the next statement, this one leaves a deleted user's row alone, which is why the
        // two updates of `users` are not merged.
        Exec(c, "update users set active = 0, lastchange = :utcnow where user_nr = :u and storniert is null", p);
        Exec(c,
             "update users set hascti = 0, hasreporting = 0, hasoutlook = 0, lastchange = :utcnow where user_nr = :u",
             p);
        // The `isactive <> 0` condition keeps sync clients that are already inactive from being
        // rewritten.
        Exec(c, "update syncclients set isactive = 0 where user_nr = :u and storniert is null and isactive <> 0", p);
        return true;
    });
    // Sent after the transaction, so that a list reloading the user sees the final state.
    if (ok) HLItemChanged(hlitUser, hlicsUpdateAndKeepSelection, userNr);
    return ok;
}

std::string GetCardNumberOwners(THLADConnection& c, const THLUserContext& acting, const std::string& userNr,
                                const std::string& cardnumber) {
    // Users without a card share the empty number, so it is never treated as a conflict.
    if (cardnumber.empty()) return std::string();
    std::string names;
    // The user itself is excluded, so that storing a number again that the user already holds
    // finds no owner. The names come in the order of last and first name; two holders A and B give
    // "A, B".
    for (const std::string& other : Keys(c,
                                         "select user_nr from users where storniert is null and user_nr <> :u and "
                                         "cardnumber <> '' and cardnumber = :n order by lastname, firstname",
                                         Params({{"u", userNr}, {"n", cardnumber}}))) {
        if (!names.empty()) names += ", ";
        names += HLGetUsername(acting, other, false, false, true, &c);
    }
    return names;
}

// First looks for other holders of the number, then stores it together with its card and link rows
// in one transaction. The number in `users` and the rows in `stampcards` and `stampcardusers` have
// to be kept in step here.
bool SetUserCardNumber(const THLOpsContext& ctx, const std::string& userNr, const std::string& cardnumber, bool show) {
    if (!IsKey(userNr)) return false;
    THLADConnection& c = ctx.Connection;
    if (!cardnumber.empty()) {
        const std::string owners = GetCardNumberOwners(c, ctx.User, userNr, cardnumber);
        if (!owners.empty()) {
            if (show)
                HLShowErrorMessage(
                    Format("Die Kartennummer '%s' wurde bereits an folgende Mitarbeiter vergeben:", cardnumber) +
                        "\r\n\r\n" + owners,
                    "Doppelte Nummernvergabe", std::string(), ctx.Owner);
            // This runs with or without the message: `show` decides only whether the holders are
            // named, not whether the user's old number is emptied.
            HLDBExecSql(&c,
                        "update users set cardnumber = '', lastchange = :utcnow where user_nr = :u and storniert is "
                        "null",
                        Params({{"u", userNr}}), true);
            return false;
        }
    }
    return InTransaction(c, [&] {
        const THLDBParams p = Params({{"u", userNr}, {"n", cardnumber}, {"w", ctx.User.UserNr}});
        Exec(c, "update users set cardnumber = :n, lastchange = :utcnow where user_nr = :u and storniert is null", p);
        // Clearing the number ends here; existing card and link rows are not touched.
        if (cardnumber.empty()) return true;
        // An active card row with this number is reused, so a number that was in use before does
        // not get a second card.
        std::string card = HLDBOpenSQLFieldValue(&c,
                                                 "select stampcard_nr from stampcards where cardnumber = :n and "
                                                 "storniert is null",
                                                 p, std::string(), std::string());
        if (card.empty()) {
            card = CreateGUIDString();
            // A copy, because `p` is the base of the link parameters below, where `:k` must be a
            // different new key.
            THLDBParams ins = p;
            ins.Add("k", Variant(card));
            Exec(c,
                 "insert into stampcards (stampcard_nr, cardnumber, lastchange, date_created, creator_nr) values (:k, "
                 ":n, :utcnow, :now, :w)",
                 ins);
        }
        THLDBParams link = p;
        link.Add("s", Variant(card));
        // The count covers links of the card to any user. A link is added only when the card has
        // no active one, so storing the same number twice leaves one link.
        if (HLDBOpenSQLFieldValue(&c,
                                  "select count(*) from stampcardusers where stampcard_nr = :s and storniert is null",
                                  link, std::string(), 0) == 0) {
            link.Add("k", Variant(CreateGUIDString()));
            Exec(c,
                 "insert into stampcardusers (stampcarduser_nr, stampcard_nr, user_nr, lastchange, date_created, "
                 "creator_nr) values (:k, :s, :u, :utcnow, :now, :w)",
                 link);
        }
        return true;
    });
}

bool LoadUserPhoto(THLADConnection& c, const std::string& userNr, THLPicture& picture) {
    if (!IsKey(userNr)) return false;
    THLDBQueryPtr q = HLDBOpenSql(&c, "select photo from userphotos where user_nr = :u and storniert is null",
                                  Params({{"u", userNr}}), true);
    q->First();
    // Eof is tested first because the field can be read only when there is a row. A row with a
    // null photo counts as no photo.
    if (q->Eof() || q->Fields(0).IsNull()) return false;
    return HLJpegDecode(q->Fields(0).AsBytes(), picture);
}

bool SaveUserPhoto(const THLOpsContext& ctx, const std::string& userNr, const THLPicture& picture) {
    if (!IsKey(userNr) || picture.Empty()) return false;
    int width = 0, height = 0;
    HLThumbnailSize(picture.Width, picture.Height, HLUserThumbnailWidth, width, height);
    // Both pictures are encoded before the transaction starts, so a picture that cannot be encoded
    // leaves the stored photo unchanged.
    const std::string photo = HLJpegEncode(picture);
    const std::string thumbnail = HLJpegEncode(HLResizePicture(picture, width, height));
    if (photo.empty() || thumbnail.empty()) {
        HLShowErrorMessage("Das Bild kann nicht gespeichert werden.", "Mitarbeiterfoto", std::string(), ctx.Owner);
        return false;
    }
    THLADConnection& c = ctx.Connection;
    return InTransaction(c, [&] {
        const std::string existing = HLDBOpenSQLFieldValue(&c,
                                                           "select userphoto_nr from userphotos where user_nr = :u and "
                                                           "storniert is null",
                                                           Params({{"u", userNr}}), std::string(), std::string());
        // The one parameter set serves both statements below: `:k` is the new key in either case,
        // `:old` is used only by the update.
        THLDBParams p = Params({{"k", CreateGUIDString()}, {"u", userNr}, {"old", existing}});
        p.SetBytes("photo", photo);
        p.SetBytes("thumb", thumbnail);
        p.SetDateTime("day", Date());
        p.SetDateTime("utc", NowUTC());
        // Without an active row a new one is inserted. Otherwise the row found by its old key is
        // overwritten and receives the new key, so a key read earlier no longer finds the photo
        // after a save.
        if (existing.empty())
            Exec(c,
                 "insert into userphotos (userphoto_nr, user_nr, photo, thumbnail, date_created, lastchange) values "
                 "(:k, :u, :photo, :thumb, :day, :utc)",
                 p);
        else
            Exec(c,
                 "update userphotos set userphoto_nr = :k, photo = :photo, thumbnail = :thumb, date_created = :day, "
                 "lastchange = :utc where userphoto_nr = :old",
                 p);
        return true;
    });
}

// The row is only marked with `storniert`. Loading and saving look for rows where it is null, so
// after a deletion no photo is found and the next save inserts a new row.
bool DeleteUserPhoto(THLADConnection& c, const std::string& userNr) {
    if (!IsKey(userNr)) return false;
    return HLDBExecSql(&c,
                       "update userphotos set storniert = :now, lastchange = :utcnow where user_nr = :u and storniert "
                       "is null",
                       Params({{"u", userNr}}), true);
}

} // namespace hl
