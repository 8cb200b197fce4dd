// labels: unit
// The texts of a contact card: the head's title and the name line by grouping, the detail rows (a free letter
// address replacing the composed one, a null postcode hiding the postcode line, an empty one starting it with a
// blank), the address for the map and the clipboard, the first phone number and e-mail address.
#include "screens/clients/HLContactCards.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A complete contact for the tests to change. The null flags for postcode and country are cleared
// because the card's rows look at them as well as at the texts. The flag of the free letter
// address is left alone, so the address is composed from its parts.
THLContactCard Card() {
    THLContactCard c;
    TContactRec& r = c.Rec;
    r.iSalutation = 2;
    r.firstname = "Jonas";
    r.lastname = "Lindner";
    r.description = "Geschäftsführung";
    r.contacttype = 0;
    r.clientname = "Lindner & Partner";
    r.address1 = "Hafenweg 12";
    r.zip = "20457";
    r.city = "Hamburg";
    r.country = "Deutschland";
    c.ZipNull = c.CountryNull = false;
    return c;
}

TEST(ContactCards, TitlesByGrouping) {
    const TContactRec r = Card().Rec;
    // Whatever the grouping already shows is left out of both texts: the description when grouped
    // by it, the address type in brackets when grouped by type. Where the description stays, it
    // follows the name in the title and leads in the name line.
    const struct {
        TqdHLTreeContactDetailsGroupBy GroupBy;
        const char *Title, *Name;
    } cases[] = {
        {hlgbcdNone, "Herr Jonas Lindner / Geschäftsführung (Firmenanschrift)",
         "Geschäftsführung / Herr Jonas Lindner (Firmenanschrift)"},
        {hlgbcdDescription, "Herr Jonas Lindner (Firmenanschrift)", "Herr Jonas Lindner (Firmenanschrift)"},
        {hlgbcdContactType, "Herr Jonas Lindner / Geschäftsführung", "Geschäftsführung / Herr Jonas Lindner"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLContactCardTitle(r, c.GroupBy), c.Title) << c.GroupBy;
        EXPECT_EQ(HLContactCardName(r, c.GroupBy), c.Name) << c.GroupBy;
    }
    // With no name or description, the type is used as the title even under its own grouping, so
    // the head is not left blank.
    TContactRec typeOnly;
    typeOnly.contacttype = 1;
    EXPECT_EQ(HLContactCardTitle(typeOnly, hlgbcdContactType), "Rechnungsadresse");
}

TEST(ContactCards, AddressRowsAndTexts) {
    // Only the card's row tells a null postcode from an empty one. The null case leaves an empty
    // line there, while the joined address gives "Hamburg" for both, since it receives just the
    // record without the flags.
    const struct {
        const char* Name;
        void (*Change)(THLContactCard&);
        const char *Row, *Map, *Clipboard;
    } cases[] = {
        {"composed", nullptr, "Hafenweg 12\n20457 Hamburg\nDeutschland", "Hafenweg 12,20457 Hamburg,Deutschland",
         "Lindner & Partner\r\nHerr Jonas Lindner\r\nHafenweg 12\r\n20457 Hamburg\r\nDeutschland"},
        {"free letter address",
         [](THLContactCard& c) {
             // The line break at the end of the text is kept for the clipboard, becomes a trailing
             // comma in the map address and is dropped in the card's row.
             c.Rec.textualaddress = "Postfach 9\r\n20001 Hamburg\r\n";
             c.TextualNull = false;
         },
         "Postfach 9\n20001 Hamburg", "Postfach 9,20001 Hamburg,", "Postfach 9\r\n20001 Hamburg\r\n"},
        {"null postcode hides the line",
         [](THLContactCard& c) {
             c.Rec.zip.clear();
             c.ZipNull = true;
         },
         "Hafenweg 12\n\nDeutschland", "Hafenweg 12,Hamburg,Deutschland",
         "Lindner & Partner\r\nHerr Jonas Lindner\r\nHafenweg 12\r\nHamburg\r\nDeutschland"},
        {"empty postcode starts with a blank", [](THLContactCard& c) { c.Rec.zip.clear(); },
         "Hafenweg 12\n Hamburg\nDeutschland", "Hafenweg 12,Hamburg,Deutschland",
         "Lindner & Partner\r\nHerr Jonas Lindner\r\nHafenweg 12\r\nHamburg\r\nDeutschland"},
    };
    for (const auto& c : cases) {
        THLContactCard card = Card();
        if (c.Change) c.Change(card);
        std::string row;
        for (const THLContactCardRow& r : HLContactCardRows(card))
            if (r.Type == ntcAddress) row = r.Value;
        EXPECT_EQ(row, c.Row) << c.Name;
        EXPECT_EQ(HLContactCardAddress(card.Rec, false, false, ","), c.Map) << c.Name;
        EXPECT_EQ(HLContactCardAddress(card.Rec, true, true, "\r\n"), c.Clipboard) << c.Name;
    }
    // An empty number is passed over and the one found is trimmed, so " 0171 " gives "0171". The
    // first e-mail address wins as soon as it is filled.
    TContactRec r = Card().Rec;
    EXPECT_EQ(HLContactCardPhone(r), "");
    r.mobile = " 0171 ";
    r.phone2 = "";
    EXPECT_EQ(HLContactCardPhone(r), "0171");
    r.email2 = "b@x.de";
    EXPECT_EQ(HLContactCardEmail(r), "b@x.de");
    r.email1 = "a@x.de";
    EXPECT_EQ(HLContactCardEmail(r), "a@x.de");
}

} // namespace
} // namespace hl
