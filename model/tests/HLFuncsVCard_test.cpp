// The vCard reader: versions 2.1, 3.0 and 4.0, folded lines, quoted-printable, several numbers and addresses.
#include "model/HLFuncsVCard.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::vcard {

namespace {

// The leading space before "mehrere" marks a folded line and belongs to the format, so it must
// stay. The doubled backslash in the street puts a single backslash before the comma into the
// card. The UID has colons of its own, so its value has to run from the first colon to the end of
// the line.
const char* kCard30 = "BEGIN:VCARD\r\n"
                      "VERSION:3.0\r\n"
                      "N:Schäfer;Jürgen;;Herr;\r\n"
                      "FN:Jürgen Schäfer\r\n"
                      "ORG:Müller & Söhne GmbH;Einkauf\r\n"
                      "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
                      "BDAY:1970-01-31\r\n"
                      "TEL;TYPE=WORK,VOICE:030 1234567\r\n"
                      "TEL;TYPE=CELL:0171 7654321\r\n"
                      "EMAIL;TYPE=INTERNET:j.schaefer@example.org\r\n"
                      "EMAIL;TYPE=HOME:js@example.net\r\n"
                      "ADR;TYPE=WORK:;;Hauptstraße 1\\, Hinterhaus;Köln;NRW;50667;Deutschland\r\n"
                      "ADR;TYPE=HOME:;;Nebenweg 2;Bonn;;53111;Deutschland\r\n"
                      "NOTE:eine sehr lange Notiz, die über\r\n"
                      " mehrere Zeilen gefaltet ist\r\n"
                      "END:VCARD\r\n";

const char* kCard40 = "BEGIN:VCARD\n"
                      "VERSION:4.0\n"
                      "FN:Dr. Anna Beispiel\n"
                      "N:Beispiel;Anna;;Dr.;\n"
                      "UID:urn:uuid:a1\n"
                      "BDAY:19851224\n"
                      "item1.TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+49-221-555\n"
                      "TEL;VALUE=uri;TYPE=home:tel:+49-228-777\n"
                      "EMAIL;PREF=1:anna@exa\n"
                      "\tmple.com\n"
                      "ADR;LABEL=\"Ring 5\\nKöln: Zentrum\";TYPE=work:;;Ring 5;Köln;;50672;DE\n"
                      "END:VCARD\n";

// Version 2.1 with quoted-printable values, a soft line break and Latin-1 text.
const std::string kCard21 = "BEGIN:VCARD\r\n"
                            "VERSION:2.1\r\n"
                            "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg\r\n"
                            "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:;;Gro=C3=9Fe Stra=C3=9Fe 7=\r\n"
                            "=0D=0AHinterhof;M=C3=BCnchen;;80331;\r\n"
                            "TEL;WORK;VOICE:089 11\r\n"
                            "END:VCARD\r\n";

} // namespace

TEST(VCardReader, Version30FoldedAndSeveralValues) {
    const THLVCard card = HLParseVCardText(kCard30);
    EXPECT_EQ(card.Version, "3.0");
    EXPECT_EQ(card.Surname, "Schäfer");
    EXPECT_EQ(card.FirstName, "Jürgen");
    // ORG carries a second component, "Einkauf"; the organisation's name is the first component
    // alone.
    EXPECT_EQ(card.OrganisationName, "Müller & Söhne GmbH");
    EXPECT_EQ(card.UID, "urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1");
    EXPECT_EQ(card.Birthday, EncodeDate(1970, 1, 31));
    ASSERT_EQ(card.Phones.size(), 2u);
    EXPECT_EQ(card.Phones[0], "030 1234567");
    EXPECT_EQ(card.Phones[1], "0171 7654321");
    ASSERT_EQ(card.Emails.size(), 2u);
    EXPECT_EQ(card.Emails[0], "j.schaefer@example.org");
    ASSERT_EQ(card.Addresses.size(), 2u);
    EXPECT_EQ(card.Addresses[0].Street, "Hauptstraße 1, Hinterhaus") << "an escaped comma";
    EXPECT_EQ(card.Addresses[0].Locality, "Köln");
    EXPECT_EQ(card.Addresses[0].Region, "NRW");
    EXPECT_EQ(card.Addresses[0].PostalCode, "50667");
    EXPECT_EQ(card.Addresses[0].Country, "Deutschland");
    EXPECT_EQ(card.Addresses[1].Locality, "Bonn");
    EXPECT_EQ(HLVCardClientName(card), "Müller & Söhne GmbH");
    // The contact name comes from FN as it stands, so the prefix "Herr" from N does not appear in
    // it.
    EXPECT_EQ(HLVCardContactName(card), "Jürgen Schäfer");
    EXPECT_EQ(card.NamePrefix, "Herr");
    // VoicePhone and Mobile are chosen by the TYPE parameters, while Phones keeps the numbers in
    // card order. No number here has a fax type, so Fax stays empty.
    EXPECT_EQ(card.VoicePhone, "030 1234567");
    EXPECT_EQ(card.Mobile, "0171 7654321");
    EXPECT_EQ(card.Fax, "");
}

TEST(VCardReader, Version40UrisGroupsQuotedParameters) {
    const THLVCard card = HLParseVCardText(kCard40);
    EXPECT_EQ(card.Version, "4.0");
    // The date is written without hyphens here, 19851224, and has to give the same kind of value
    // as 1970-01-31 in the 3.0 card.
    EXPECT_EQ(card.Birthday, EncodeDate(1985, 12, 24));
    ASSERT_EQ(card.Phones.size(), 2u);
    EXPECT_EQ(card.Phones[0], "+49-221-555") << "grouped, with the tel: scheme removed";
    EXPECT_EQ(card.Phones[1], "+49-228-777");
    ASSERT_EQ(card.Emails.size(), 1u);
    EXPECT_EQ(card.Emails[0], "anna@example.com") << "folded with a tab";
    ASSERT_EQ(card.Addresses.size(), 1u);
    EXPECT_EQ(card.Addresses[0].Street, "Ring 5") << "a colon inside a quoted parameter";
    EXPECT_EQ(card.Addresses[0].Country, "DE");
    // Without ORG the client name is built from N as surname, comma, first name; the contact name
    // still prefers FN, with its title.
    EXPECT_EQ(HLVCardClientName(card), "Beispiel, Anna");
    EXPECT_EQ(HLVCardContactName(card), "Dr. Anna Beispiel");
    EXPECT_EQ(card.VoicePhone, "+49-221-555") << "the work number before the home number; quoted lower-case types";
    EXPECT_EQ(card.Mobile, "");
}

// The name is Latin-1, where =FC is the single byte for ü, and the address is UTF-8, where ü is
// =C3=BC; both must come out as UTF-8. The "=" at the end of the ADR line is a soft break that
// joins the next line without adding a character, whereas the encoded =0D=0A after it is a real
// line break inside the street.
TEST(VCardReader, QuotedPrintableWithSoftBreaksAndLatin1) {
    const THLVCard card = HLParseVCardText(kCard21);
    EXPECT_EQ(card.Surname, "Müller");
    EXPECT_EQ(card.FirstName, "Jörg");
    ASSERT_EQ(card.Addresses.size(), 1u);
    EXPECT_EQ(card.Addresses[0].Street, "Große Straße 7\r\nHinterhof");
    EXPECT_EQ(card.Addresses[0].Locality, "München");
    EXPECT_EQ(card.Addresses[0].PostalCode, "80331");
    EXPECT_EQ(card.Phones, std::vector<std::string>{"089 11"});
    // A card without BDAY reports 0 as its birthday.
    EXPECT_EQ(card.Birthday, 0);
    EXPECT_EQ(HLVCardContactName(card), "Jörg Müller") << "no formatted name";
}

TEST(VCardReader, NamesAndDates) {
    struct Case {
        const char* Lines;
        const char* Client;
        const char* Contact;
        TDateTime Birthday;
    };
    // A birthday without a year (--0131) and an impossible one (30 February) both give 0 instead
    // of an error, and a time after the date is dropped. An empty first name leaves no comma in
    // the client name, but an empty surname does: ", Eva". The blanks around FN are trimmed, and a
    // card with neither name nor organisation gives two empty names.
    const Case cases[] = {
        {"N:Meier;;;;\nBDAY:--0131\n", "Meier", "Meier", 0},
        {"N:;Eva;;;\nBDAY:2001-02-30\n", ", Eva", "Eva", 0},
        {"FN:  Firma  \nORG:ACME\nBDAY:1999-12-31T10:00:00Z\n", "ACME", "Firma", EncodeDate(1999, 12, 31)},
        {"VERSION:3.0\n", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        // Each case's Lines must end with a line feed, or END:VCARD would run into the last
        // property and the card would stay open.
        const THLVCard card = HLParseVCardText(std::string("BEGIN:VCARD\n") + c.Lines + "END:VCARD\n");
        EXPECT_EQ(HLVCardClientName(card), c.Client);
        EXPECT_EQ(HLVCardContactName(card), c.Contact);
        EXPECT_EQ(card.Birthday, c.Birthday);
    }
}

TEST(VCardReader, TextsWithoutACardAreRefused) {
    // In order: no text at all, no BEGIN, a BEGIN without END, another kind of object, and a
    // complete card with a line that has no colon. That last one shows that a single malformed
    // line refuses the whole text.
    for (const char* text : {"", "Hallo Welt\n", "BEGIN:VCARD\nFN:offen\n", "BEGIN:VCALENDAR\nEND:VCALENDAR\n",
                             "BEGIN:VCARD\nkeine Eigenschaft\nEND:VCARD\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(HLParseVCardText(text), EHLVCardError);
    }
}

// The UID written back into a card: right after the first BEGIN line, in the text's own line ends, and read back
// by the reader; a text without a card stays as it is.
TEST(VCardReader, TheUIDWrittenBackIntoACard) {
    // The rows cover CRLF, LF without a final line end, and bare CR with an empty line in front
    // and a lower-case begin. The inserted line has to copy the line end found in the text: in the
    // second row "\nUID:12" goes between BEGIN:VCARD and "\nVERSION:3.0".
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Nord\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nUID:12\r\nVERSION:3.0\r\nORG:Nord\r\nEND:VCARD\r\n"},
        {"BEGIN:VCARD\nVERSION:3.0\nORG:Nord\nEND:VCARD", "BEGIN:VCARD\nUID:12\nVERSION:3.0\nORG:Nord\nEND:VCARD"},
        {"\rbegin:vcard\rVERSION:2.1\rORG:Nord\rEND:VCARD\r",
         "\rbegin:vcard\rUID:12\rVERSION:2.1\rORG:Nord\rEND:VCARD\r"},
        {"Kein Kontakt\r\n", "Kein Kontakt\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string written = HLVCardTextWithUID(c.Text, "12");
        EXPECT_EQ(written, c.Expected);
        // The text without a card comes back unchanged and must not be read again, since the
        // reader throws EHLVCardError for it.
        if (written != c.Text) {
            EXPECT_EQ(HLParseVCardText(written).UID, "12");
        }
    }
}

} // namespace hl::test::vcard
