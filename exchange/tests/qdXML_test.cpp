// The XML data file helpers: header lines, plain and zipped files, new identifiers and the four-to-three decoder.
#include "exchange/UEncode64.h"
#include "exchange/qdXML.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

namespace hl {
namespace {

TEST(XmlHelpers, Header) {
    const std::vector<std::string> two = XMLCreateHeader("", true);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    EXPECT_EQ(two[1], "<?settings decimalpoint=\".\" date=\"YYYYMMDD\" time=\"HHMMSS\" base64encoded=\"true\"?>");
    const std::vector<std::string> three = XMLCreateHeader("root", false, TXMLFileEncoding::Latin1);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>");
    EXPECT_EQ(three[2], "<root>");
}

TEST(XmlHelpers, PlainFileInItsDeclaredEncoding) {
    hl::test::TempDir dir("hlxml");
    std::vector<std::string> lines = XMLCreateHeader("", false, TXMLFileEncoding::Latin1);
    lines.push_back("<t><records><NAME>Köln €</NAME></records></t>");
    ASSERT_TRUE(XMLSaveToFile(lines, dir / "a.xml", false, nullptr, "t", false, TXMLFileEncoding::Latin1));
    const std::string bytes = hl::test::ReadFile(dir / "a.xml");
    EXPECT_NE(bytes.find("<NAME>K\xF6ln &#8364;</NAME></records></t>\r\n"), std::string::npos);
}

TEST(XmlHelpers, ZipHoldsOneDeflatedEntryAndNothingElseIsLeft) {
    hl::test::TempDir dir("hlxml");
    std::vector<std::string> lines = XMLCreateHeader("", false);
    lines.push_back("<t/>");
    ASSERT_TRUE(XMLSaveToFile(lines, dir / "data.zip", true, nullptr, "t", false));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>({"data.zip"}));
    int error = 0;
    zip_t* archive = zip_open((dir / "data.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "data.xml");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    std::string content(st.size, '\0');
    zip_file_t* f = zip_fopen_index(archive, 0, 0);
    ASSERT_EQ(zip_fread(f, content.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_fclose(f);
    zip_close(archive);
    EXPECT_EQ(content, lines[0] + "\r\n" + lines[1] + "\r\n<t/>\r\n");
}

TEST(XmlHelpers, NewIdentifiersFollowIntoReferences) {
    const std::string client = "{0A000000-0000-0000-0000-000000000001}";
    const std::string other = "{0B000000-0000-0000-0000-000000000002}";
    for (const char* layout : {"root", "child"}) {
        std::string body = "<clients><records><CLIENT_NR>" + client + "</CLIENT_NR><REF>" + other +
                           "</REF></records><records><CLIENT_NR>" + other + "</CLIENT_NR><REF>" +
                           "{0a000000-0000-0000-0000-000000000001}</REF></records></clients>";
        if (std::string(layout) == "child") body = "<data>" + body + "</data>";
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + body;
        XMLRegenerateGUIDsInText(text, "\"clients\";projects");
        EXPECT_EQ(text.find(client), std::string::npos) << layout;
        EXPECT_EQ(text.find(other), std::string::npos) << layout;
        // The first record's new key is the second record's reference (case ignored).
        const auto k1 = text.find("<CLIENT_NR>") + 11;
        const std::string newKey = text.substr(k1, 38);
        EXPECT_TRUE(HLIsStrictGUID(newKey)) << text;
        EXPECT_NE(text.rfind("<REF>" + newKey + "</REF>"), std::string::npos) << text;
    }
}

TEST(XmlHelpers, DecodeOwnBase64) {
    EXPECT_EQ(DecodeOwnBase64("abcdefgh", DecodeTable(1)).size(), 6u);
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 250, 251, 252};
    EXPECT_EQ(DecodeOwnBase64(EncodeBytes64(bytes), DecodeTable(0)), bytes);
    const std::vector<std::uint8_t> standard = {'M', 'a', 'n'};
    EXPECT_EQ(DecodeOwnBase64("TWFu", DecodeTable(1)), standard);
    EXPECT_EQ(DecodeTable(2)['-'], 62);
    EXPECT_EQ(DecodeTable(0)['*'], 255);
}

} // namespace
} // namespace hl
