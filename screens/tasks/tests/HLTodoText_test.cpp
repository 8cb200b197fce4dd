// The task text between the record and the plain editor: RTF for the formatted formats, the text itself for "Text".
#include "screens/tasks/HLTodoText.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

TEST(TodoText, RoundTripsThroughTheRecord) {
    // The samples hold what RTF has to escape: braces, the backslash, line breaks, tabs and
    // characters outside ASCII, among them a smiley beyond the 16-bit range.
    const std::string texts[] = {"",
                                 "eine Zeile",
                                 "Zeile 1\nZeile 2\n\nZeile 4",
                                 "Grüße an {Frau} Müller \\ Büro",
                                 "Spalte\tSpalte",
                                 "Smiley \xF0\x9F\x98\x80 und \xE2\x82\xAC"};
    for (const std::string& text : texts)
        for (int format : {0, 1}) {
            // Formats 0 and 1 both have to store RTF, even for the empty text. HLTodoTextForEditor
            // gets no format, so it has to tell RTF from plain text by the stored text alone.
            const std::string stored = HLTodoTextForRecord(text, format);
            EXPECT_EQ(stored.rfind("{\\rtf1", 0), 0U) << text;
            EXPECT_EQ(HLTodoTextForEditor(stored), text) << format << " " << stored;
        }
    EXPECT_EQ(HLTodoTextForRecord("a\nb {c}", 2), "a\nb {c}");
    // a broken sequence still gives balanced RTF
    EXPECT_EQ(HLTodoTextForRecord("kaputt \xC3", 1).back(), '}');
}

// The editor gets \n for both \r\n and \par. An RTF start without its closing brace is shown as it
// stands.
TEST(TodoText, StoredTextsShown) {
    const struct {
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"plain\r\ntext", "plain\ntext"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b fett\\b0\\par weiter}", "fett\nweiter"},
        {"{\\rtf1 not closed", "{\\rtf1 not closed"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLTodoTextForEditor(c.Stored), c.Shown) << c.Stored;
}

// Every path ends with \n, the last one too, and spaces become %20.
TEST(TodoText, DroppedFileLinks) {
    const struct {
        std::vector<std::string> Paths;
        std::string Expected;
    } cases[] = {
        {{}, ""},
        {{"/home/anna/Angebot.pdf"}, "file:///home/anna/Angebot.pdf\n"},
        {{"/tmp/Mein Plan.odt", "/tmp/b c d.txt"}, "file:///tmp/Mein%20Plan.odt\nfile:///tmp/b%20c%20d.txt\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLTodoFileLinks(c.Paths), c.Expected) << c.Expected;
}

} // namespace
} // namespace hl
