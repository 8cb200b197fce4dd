// The remote panel of the route "status": a banner, a menu of links to a few routes and a content cell.
#include "server/HLRESTServer.h"

namespace hl {

namespace {

// Leaves the table and its second row open. The menu and content cells belong in that row and
// StatusPageFoot closes it, so the four pieces only form a valid page in that order.
std::string StatusPageHead(const std::string& title) {
    return "<html><head>"
           "<meta http-equiv=\"Content-Language\" content=\"de\">"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
           "<title>" +
           HLHTMLEscape(title) +
           "</title></head>"
           "<body topmargin=\"0\" leftmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\" marginwidth=\"0\" "
           "marginheight=\"0\" bgcolor=\"#000000\" link=\"#C0C0C0\" vlink=\"#C0C0C0\" alink=\"#C0C0C0\" "
           "text=\"#000000\">"
           "<font face=\"Arial\">"
           "<table border=\"0\" width=\"1000\" id=\"table1\" style=\"border-collapse: collapse\" height=\"332\">"
           "<tr><td height=\"70\" colspan=\"2\" bgcolor=\"#800000\">"
           "<p align=\"center\"><font color=\"#C0C0C0\" size=\"6\">HLZodaZuravi Remote Panel</font></p></td></tr>"
           "<tr>";
}

// Paths and captions go into the markup unescaped, which holds as long as they are constants of
// this table without special characters.
std::string StatusPageMenu() {
    static const char* const links[][2] = {{"/", "Home"},        {"/client/*", "Clients"}, {"/project/*", "Projects"},
                                           {"/user/*", "Users"}, {"/ping", "Ping"},        {"/info", "Info"}};
    std::string cell = "<td width=\"10%\" align=\"center\" valign=\"top\" bgcolor=\"#800000\">"
                       "<font color=\"#C0C0C0\">";
    for (const auto& link : links)
        cell += std::string("<a rel=\"nofollow\" href=\"") + link[0] + "\">" + link[1] + "</a><br>";
    return cell + "</font></td>";
}

// The content is escaped, so markup passed in shows up as plain text; a caller cannot format the
// cell this way.
std::string StatusPageContent(const std::string& content) {
    return "<td align=\"left\" width=\"85%\" valign=\"top\" style=\"word-spacing: 1; margin: 1\" "
           "bgcolor=\"#C0C0C0\"><font face=\"Arial\" color=\"#000000\">" +
           HLHTMLEscape(content) + "</font></td>";
}

// Closes first the row left open by StatusPageHead, then adds the footer row and closes table,
// font, body and html.
std::string StatusPageFoot() {
    return "</tr>"
           "<tr><td height=\"70\" bgcolor=\"#800000\"></td>"
           "<td height=\"70\" bgcolor=\"#800000\"><p align=\"center\">Kelvane Software</p></td></tr>"
           "</table></font></body></html>";
}

} // namespace

// Goes over the input once and never looks at its own output, so the & of an inserted entity is
// not escaped again: a<b & c becomes a&lt;b &amp; c. Both kinds of quotes are replaced, which
// makes the result usable inside attribute values too. UTF-8 characters of several bytes pass
// unchanged, as none of their bytes equals one of the five characters.
std::string HLHTMLEscape(const std::string& text) {
    std::string escaped;
    // Only a lower bound: each replaced character makes the result longer, and the string then
    // grows by itself.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Takes plain text for both arguments; the escaping happens in the pieces, and escaping beforehand
// would show the entities to the reader.
std::string BuildStatusPage(const std::string& title, const std::string& content) {
    return StatusPageHead(title) + StatusPageMenu() + StatusPageContent(content) + StatusPageFoot();
}

// Request and last argument are ignored, so each call answers with the same page. The charset
// given here has to agree with the meta tag in StatusPageHead.
void THLRestServer::ProcessStatusPage(const THLHTTPRequest&, THLRestResponseInfo& AResponseInfo, const std::string&) {
    AResponseInfo.ContentType = "text/html; charset=utf-8";
    AResponseInfo.ContentText = BuildStatusPage("HLZodaZuravi Status Page", "Info");
}

} // namespace hl
