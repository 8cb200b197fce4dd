/*
 * Checks the user operations by calling them and then reading the tables back with plain SQL, so a
 * result counts only once it has reached the database. The TEST_P cases run once for each database
 * kind that an including source file instantiates, and they work on the fixture's users kAnna and
 * kBen. The picture test at the end is a plain TEST that opens no database and runs the thumbnail,
 * resize and JPEG functions on pictures held in memory.
 */
#pragma once
// User creation, deactivation, card numbers and photos on a database at the program's level.
#include "model/HLFuncsUsers.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"
#include "tests/support/HLTestDataBuilder.h"

namespace hl::test::timemeasure {

class Users : public ProjectOps {
protected:
    // The column is pasted into the SQL and only the user number is bound, so pass fixed text
    // here. This also lets a test pass an expression such as a sum of several columns.
    int UserInt(const std::string& column, const std::string& nr) {
        return Count("select " + column + " from users where user_nr = :u", P({{"u", Variant(nr)}}));
    }
    std::string UserText(const std::string& column, const std::string& nr) {
        return Text("select " + column + " from users where user_nr = :u", P({{"u", Variant(nr)}}));
    }
    // Fills the picture row by row with three bytes per pixel: red follows x, green follows y, and
    // blue stays at 128. Values above 255 would wrap in the cast; 200 x 150 stays below that.
    static THLPicture Gradient(int width, int height) {
        THLPicture p;
        p.Width = width;
        p.Height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                p.Rgb.push_back(static_cast<std::uint8_t>(x));
                p.Rgb.push_back(static_cast<std::uint8_t>(y));
                p.Rgb.push_back(128);
            }
        return p;
    }
};

TEST_P(Users, ANewUserGetsAnUpperCaseLoginAndItsGroups) {
    std::string nr;
    ASSERT_TRUE(CreateUser(Ops(), nr, "mmeier", "Maria", "Meier", Id(600), Id(601), 17));
    ASSERT_TRUE(HLIsStrictGUID(nr));
    EXPECT_EQ(UserText("shortcut", nr), "MMEIER");
    EXPECT_EQ(UserInt("persnr", nr), 17);
    EXPECT_EQ(UserInt("active", nr), 1);
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :w",
                    P({{"u", Variant(nr)}, {"w", Variant(Id(600))}})),
              1);
    EXPECT_EQ(Count("select count(*) from userusergroups where user_nr = :u and usergroup_nr = :g",
                    P({{"u", Variant(nr)}, {"g", Variant(Id(601))}})),
              1);
    std::string refused;
    // A group key that is no GUID and holds a quote must make the call fail and leave the number
    // empty.
    EXPECT_FALSE(CreateUser(Ops(), refused, "x", "", "", "kein'schlüssel", "", 0));
    EXPECT_TRUE(refused.empty());
}

TEST_P(Users, ACardNumberBelongsToOneUser) {
    ASSERT_TRUE(SetUserCardNumber(Ops(), kAnna, "4711", true));
    EXPECT_EQ(Count("select count(*) from stampcards where cardnumber = '4711'"), 1);
    EXPECT_EQ(Count("select count(*) from stampcardusers where user_nr = :u", P({{"u", Variant(kAnna)}})), 1);
    ASSERT_TRUE(SetUserCardNumber(Ops(), kAnna, "4711", true)) << "the same number again";
    EXPECT_EQ(Count("select count(*) from stampcards"), 1);
    EXPECT_EQ(Count("select count(*) from stampcardusers"), 1);

    // Ben gets a number by direct SQL so that the refused call below has something to clear: his
    // field must end up empty, not back at 0815.
    Exec("update users set cardnumber = '0815' where user_nr = :u", P({{"u", Variant(kBen)}}));
    // Emptied so that only a dialog from the next call can satisfy the check.
    fDialogs->Captions.clear();
    EXPECT_FALSE(SetUserCardNumber(Ops(), kBen, "4711", true));
    ASSERT_TRUE(fDialogs->Showed("Doppelte Nummernvergabe"));
    EXPECT_NE(fDialogs->Texts.back().find("Anna"), std::string::npos) << fDialogs->Texts.back();
    EXPECT_EQ(UserText("cardnumber", kBen), "");
    EXPECT_EQ(UserText("cardnumber", kAnna), "4711");
    // The user passed in is left out of the owners: asking for Ben finds Anna at the start of the
    // text, asking for Anna herself finds nobody.
    EXPECT_EQ(GetCardNumberOwners(*C(), fMe, kBen, "4711").find("Anna"), 0u);
    EXPECT_EQ(GetCardNumberOwners(*C(), fMe, kAnna, "4711"), "");

    ASSERT_TRUE(SetUserCardNumber(Ops(), kAnna, "", true));
    EXPECT_EQ(UserText("cardnumber", kAnna), "");
    EXPECT_EQ(Count("select count(*) from stampcards"), 1) << "clearing touches no card table";
}

TEST_P(Users, APhotoKeepsOneRowAndAThumbnailOfItsAspect) {
    const THLPicture photo = Gradient(200, 150);
    ASSERT_TRUE(SaveUserPhoto(Ops(), kAnna, photo));
    const std::string first = Text("select userphoto_nr from userphotos where user_nr = :u and storniert is null",
                                   P({{"u", Variant(kAnna)}}));
    // Saving the same picture again must still leave one live row, but under a new key.
    ASSERT_TRUE(SaveUserPhoto(Ops(), kAnna, photo));
    EXPECT_EQ(
        Count("select count(*) from userphotos where user_nr = :u and storniert is null", P({{"u", Variant(kAnna)}})),
        1);
    EXPECT_NE(Text("select userphoto_nr from userphotos where user_nr = :u and storniert is null",
                   P({{"u", Variant(kAnna)}})),
              first);
    THLDBQueryPtr q = HLDBOpenSql(C(), "select thumbnail from userphotos where user_nr = :u and storniert is null",
                                  P({{"u", Variant(kAnna)}}), true);
    q->First();
    THLPicture thumb;
    ASSERT_TRUE(HLJpegDecode(q->Fields(0).AsBytes(), thumb));
    // 200 x 150 scaled to width 50 gives a height of 37.5, which is cut to 37.
    EXPECT_EQ(thumb.Width, 50);
    EXPECT_EQ(thumb.Height, 37);
    THLPicture loaded;
    ASSERT_TRUE(LoadUserPhoto(*C(), kAnna, loaded));
    EXPECT_EQ(loaded.Width, 200);
    EXPECT_EQ(loaded.Height, 150);
    ASSERT_TRUE(DeleteUserPhoto(*C(), kAnna));
    EXPECT_FALSE(LoadUserPhoto(*C(), kAnna, loaded));
}

TEST_P(Users, DeactivatingAUserSwitchesOffItsDevices) {
    // Ben is marked as cancelled before the call, while Anna further down is not; only her active
    // flag is expected to drop to 0.
    Exec("update users set hascti = 1, hasreporting = 1, hasoutlook = 1, storniert = :now where user_nr = :u",
         P({{"u", Variant(kBen)}}));
    TDataBuilder(C())
        .Row("syncclients", "syncclient_nr")
        .Key(Id(610))
        .Set({{"user_nr", kBen}, {"isactive", 1}})
        .Insert();
    ASSERT_TRUE(DeactivateUser(Ops(), kBen));
    EXPECT_EQ(UserInt("active", kBen), 1) << "a cancelled user's row keeps its flag";
    EXPECT_EQ(UserInt("hascti + hasreporting + hasoutlook", kBen), 0);
    EXPECT_EQ(Count("select isactive from syncclients where syncclient_nr = :k", P({{"k", Variant(Id(610))}})), 0);
    ASSERT_TRUE(DeactivateUser(Ops(), kAnna));
    EXPECT_EQ(UserInt("active", kAnna), 0);
}

TEST(JpegImage, ThumbnailsKeepTheAspectAndBadBytesAreRefused) {
    // The target width is 50. 1000 x 10 would give a height of 0.5, which is raised to 1. 1 x 2000
    // would need a height of 100000, so the height stops at 65500 and the width becomes 65500 /
    // 2000 = 32.75, cut to 32.
    const struct {
        int Width, Height, ThumbWidth, ThumbHeight;
    } cases[] = {{200, 150, 50, 37}, {100, 100, 50, 50},   {50, 200, 50, 200},
                 {1000, 10, 50, 1},  {1, 2000, 32, 65500}, {2, 65500, 2, 65500}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        HLThumbnailSize(c.Width, c.Height, 50, w, h);
        EXPECT_EQ(w, c.ThumbWidth) << c.Width << "x" << c.Height;
        EXPECT_EQ(h, c.ThumbHeight) << c.Width << "x" << c.Height;
    }
    THLPicture p;
    EXPECT_FALSE(HLJpegDecode("not a picture at all", p));
    EXPECT_TRUE(p.Empty());
    // The bytes start like a JPEG, so the failure has to come from what follows the start marker.
    // The length of 12 includes the closing zero byte.
    EXPECT_FALSE(HLJpegDecode(std::string("\xFF\xD8\xFF\xE0 broken", 12), p));
    EXPECT_TRUE(HLJpegEncode(THLPicture()).empty());
    THLPicture red;
    red.Width = 4;
    red.Height = 2;
    for (int i = 0; i < 8; ++i) red.Rgb.insert(red.Rgb.end(), {255, 0, 0});
    // Every source pixel is the same red, so the expected colour doesn't depend on how pixels are
    // merged. Two pixels of three bytes make 6.
    const THLPicture half = HLResizePicture(red, 2, 1);
    ASSERT_EQ(half.Rgb.size(), 6u);
    EXPECT_EQ(half.Rgb[0], 255);
    EXPECT_EQ(half.Rgb[1], 0);

    // a picture whose header announces 60000 x 60000 pixels (10 GB) is refused before any of it is read
    std::string huge = HLJpegEncode(red);
    const std::size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Decoding the intact bytes first shows that the later refusal comes from the changed size
    // alone. It also fills p, so the last check proves that a failed decode empties it.
    ASSERT_TRUE(HLJpegDecode(huge, p));
    // In a baseline frame header the height sits 5 bytes after the marker's start and the width 7
    // bytes after it, both big-endian; EA 60 is 60000. Two bytes replace two, so the second offset
    // stays valid.
    for (const std::size_t at : {frame + 5, frame + 7}) huge.replace(at, 2, "\xEA\x60");
    EXPECT_FALSE(HLJpegDecode(huge, p));
    EXPECT_TRUE(p.Empty());
}

} // namespace hl::test::timemeasure
