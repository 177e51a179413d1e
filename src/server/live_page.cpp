/*
 * Turns a request for the page's routes into a whole answer: HTML for the search form and the
 * calendar, or one of the built-in assets. livePageAnswer chooses by path; calendarPage checks the
 * query, settles the month, has daysDocument draw the days and puts the form and links into that
 * document with withControls. A refusal on the way ends in searchPage, which sets the same form
 * into a writer's page without places. Typed text stays raw until it is joined to markup, where
 * htmlText or linkTo escapes it once. No state is kept here between requests.
 */
#include "server/live_page.h"

#include <sstream>
#include <string>
#include <vector>

#include "export/formats.h"
#include "export/html_text.h"
#include "export/writers.h"
#include "places/fold_name.h"
#include "places/shipped_gazetteer.h"
#include "server/page_assets.h"

namespace quorvale::server {

namespace {

using exporting::Format;
using exporting::htmlText;

// Text for HTML, in an element or a quoted attribute.
// A link's target with its query encoded, ready for an attribute.
std::string linkTo(std::string_view path, const Query& query) {
    // Escaping comes after the query is encoded and covers the whole target, because the
    // ampersands that join parameters must be written as entities inside an attribute.
    return htmlText(std::string(path) + "?" + canonicalQuery(query));
}

// ---- months -----------------------------------------------------------------

struct Month {
    int year = 0;
    int month = 0;  // 1 .. 12
};

constexpr const char* monthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};

// Leap years follow the Gregorian rule: 2028 and 2000 give February 29 days, 2100 gives 28. The
// month must be 1 to 12, since it indexes the table directly.
int daysIn(const Month& m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (m.year % 4 == 0 && m.year % 100 != 0) || m.year % 400 == 0;
    return m.month == 2 && leap ? 29 : days[m.month - 1];
}

// Works on a count of months so that year ends need no special case. January 2027 moved by -1 is
// 2027 * 12 + 0 - 1 = 24323, which divides into year 2026 with remainder 11, so December.
Month shifted(Month m, int by) {
    const int index = m.year * 12 + (m.month - 1) + by;
    return {index / 12, index % 12 + 1};
}

std::string monthText(const Month& m) {  // "2027-05"
    std::string text = std::to_string(m.year) + "-";
    // The zero keeps the month at two digits, which monthOf demands and which lets callers append
    // "-01" to get a date.
    if (m.month < 10) text += '0';
    return text + std::to_string(m.month);
}

std::string monthTitle(const Month& m) {  // "May 2027"
    return std::string(monthNames[m.month - 1]) + " " + std::to_string(m.year);
}

// "2027-05" (four digits, a month 01 .. 12); the first seven characters of a
// date "2027-05-01".
std::optional<Month> monthOf(std::string_view text) {
    // The length is tested first, so the fixed positions read below all exist. Digits are compared
    // by hand, so a sign or a space is refused, which a number parser might let through.
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    int year = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        year = year * 10 + (text[i] - '0');
    }
    // This only limits the tens digit to 0 or 1, so "00" and "13" to "19" still pass here; the
    // range test on the finished number turns them away.
    if (text[5] < '0' || text[5] > '1' || text[6] < '0' || text[6] > '9') return std::nullopt;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    if (month < 1 || month > 12) return std::nullopt;
    return Month{year, month};
}

// ---- the page's parts -------------------------------------------------------

// The search form: the place field (with the script's list under it) and
// the month, sent as GET to /calendar.
std::string searchForm(std::string_view city, std::string_view month) {
    // The ids city, month and found are the ones pageScript looks up, so a change here needs the
    // same change there. The relative action leads to /calendar from both "/" and "/calendar".
    std::string html =
        "<form class=\"lv\" action=\"calendar\" method=\"get\" role=\"search\">"
        "<label for=\"city\">Place</label><input id=\"city\" name=\"city\" type=\"search\" "
        "required maxlength=\"200\" placeholder=\"Key West\" value=\"" +
        htmlText(city) +
        "\"><input id=\"month\" name=\"month\" type=\"month\" aria-label=\"Month\" "
        "placeholder=\"2027-05\" pattern=\"[0-9]{4}-[0-9]{2}\"";
    // With no month the field is left blank; the browser then sends an empty month, which
    // calendarPage treats as not given.
    if (!month.empty()) html += " value=\"" + htmlText(month) + "\"";
    html +=
        "><button type=\"submit\">Show</button></form>\n"
        "<ul id=\"found\" class=\"fd\" aria-live=\"polite\"></ul>\n";
    return html;
}

// The month's links: before and after, subscribe, download.
std::string monthLinks(const Service& service, const std::string& place, const Month& month) {
    // The place is the name daysDocument settled on, not the typed text, so every link built here
    // carries that same name. Going through shifted lets the links cross a year's end.
    const Month before = shifted(month, -1);
    const Month after = shifted(month, 1);
    std::string html =
        "<nav class=\"lv\" aria-label=\"Months\"><a id=\"prev\" rel=\"prev\" href=\"" +
        linkTo("calendar", {{"city", place}, {"month", monthText(before)}}) + "\">&#8592; " +
        monthTitle(before) + "</a><span class=\"sp\"></span>" +
        "<a id=\"next\" rel=\"next\" href=\"" +
        linkTo("calendar", {{"city", place}, {"month", monthText(after)}}) + "\">" +
        monthTitle(after) + " &#8594;</a></nav>\n";
    // The feed is the rolling window of the place's days; its address is
    // the one /v1/cities gives.
    const std::string feed =
        service.setting.publicUrl + "/v1/calendar.ics?" + canonicalQuery({{"city", place}});
    const std::size_t scheme = feed.find("://");
    const std::string webcal = scheme == std::string::npos ? feed : "webcal" + feed.substr(scheme);
    html += "<p class=\"lv\"><a id=\"subscribe\" href=\"" + htmlText(webcal) +
            "\">Subscribe in a calendar app</a><a id=\"feed\" href=\"" + htmlText(feed) +
            "\">Feed address</a></p>\n";
    // The downloads cover exactly the month on show: May 2027 asks from 2027-05-01 for 31 days.
    // The feed above carries the city alone, so it is not tied to this month.
    const std::string from = monthText(month) + "-01";
    const Query days{{"city", place}, {"from", from}, {"days", std::to_string(daysIn(month))}};
    html += "<p class=\"lv\">Download " + monthTitle(month) + ": <a id=\"csv\" download href=\"" +
            linkTo("v1/days.csv", days) + "\">CSV</a><a id=\"json\" download href=\"" +
            linkTo("v1/days", days) + "\">JSON</a><a id=\"ics\" download href=\"" +
            linkTo("v1/calendar.ics", days) + "\">iCalendar</a></p>\n";
    return html;
}

// Other places the typed name fits, as links, for a browser without script.
std::string otherPlaces(const Service& service, const std::string& typed,
                        const std::string& taken) {
    // The list is an extra, so a name that folds to nothing, a service without a gazetteer or one
    // that fails to load just yields no list. The reason in whyNot is dropped and the page is
    // still answered.
    if (places::foldName(typed).empty() || !service.setting.gazetteer) return {};
    std::string whyNot;
    const places::Gazetteer* gazetteer = service.setting.gazetteer(whyNot);
    if (!gazetteer) return {};
    places::Found found = places::findPlaces(*gazetteer, typed, 8);
    // Places that merely begin with the text are offered only when none fits it. The reference
    // points into found, which must therefore outlive the loop.
    std::vector<places::WorldPlace>& list = found.fits.empty() ? found.beginning : found.fits;
    std::string items;
    for (const places::WorldPlace& place : list) {
        const std::string title = places::placeTitle(*gazetteer, place);
        // Leaves out the place already on show, by exact comparison of titles. searchPage passes
        // an empty taken, which also switches the heading to "Places of that name:".
        if (title == taken) continue;
        items += "<li><a href=\"" + linkTo("calendar", {{"city", title}}) + "\">" +
                 htmlText(title) + "</a></li>";
    }
    if (items.empty()) return {};
    return "<p>" + std::string(taken.empty() ? "Places of that name:" : "Other places:") +
           "</p><ul class=\"fd\">" + items + "</ul>\n";
}

// The writer's page with the live page's head and controls put in: the
// manifest, the icon, the script and the style in the head, the controls
// under the page's title (or at the body's start), and the header's words
// on the method and the rating, long on a phone, folded away before the
// footer.
std::string withControls(std::string page, const std::string& controls) {
    const std::string head =
        "<link rel=\"manifest\" href=\"manifest.webmanifest\"><link rel=\"icon\" "
        "href=\"icon.svg\" type=\"image/svg+xml\"><link rel=\"apple-touch-icon\" "
        "href=\"icon-256.png\"><meta name=\"theme-color\" content=\"#0000aa\">"
        "<script src=\"app.js\" defer></script><style>" +
        std::string(pageStyle) + "</style>";
    // This insertion moves everything behind it, so the positions below are searched for only
    // afterwards.
    if (const std::size_t at = page.find("</head>"); at != std::string::npos) page.insert(at, head);
    const std::size_t title = page.find("</h1>");
    const std::size_t headerEnd = page.find("</header>");
    const std::size_t footer = page.rfind("<footer");
    // The header is rebuilt only when title, header end and last footer are all found in that
    // order; otherwise the lengths computed below would make no sense, and the controls go in at
    // the body's start.
    if (title != std::string::npos && headerEnd != std::string::npos && title < headerEnd &&
        footer != std::string::npos && headerEnd < footer) {
        // 5 is the length of "</h1>", so from is the first character after the title.
        const std::size_t from = title + 5;
        const std::string words = page.substr(from, headerEnd - from);
        // The later position is changed first: text put in at the footer leaves from and headerEnd
        // valid, while replacing the header's words first would shift the footer. The words were
        // copied out beforehand.
        page.insert(footer,
                    "<details class=\"ab\"><summary>How the times are found and rated"
                    "</summary>" +
                        words + "</details>\n");
        page.replace(from, headerEnd - from, "\n" + controls);
        return page;
    }
    std::size_t at = page.find("<body");
    // Looks for the end of the opening tag, so that attributes on body do not matter. A page with
    // no body tag is returned without controls.
    if (at != std::string::npos) at = page.find('>', at);
    if (at != std::string::npos) page.insert(at + 1, "\n" + controls);
    return page;
}

// The writer's page with no place: its head, header and footer.
std::string emptyPage(const Service& service) {
    exporting::DocumentInfo info;
    info.programVersion = service.setting.programVersion;
    info.tzdataVersion = service.setting.tzdataVersion;
    const exporting::Writer& writer = exporting::formatEntry(Format::html).writer;
    std::ostringstream out;
    // Begin followed directly by end, with no place between them, makes the writer produce just
    // its frame, which withControls then fills like any calendar page.
    writer.begin(out, info);
    writer.end(out, info);
    return std::move(out).str();
}

// The policy ties in with the rest of the page: script-src 'self' admits app.js but no inline
// script, connect-src 'self' its calls to v1/cities, and 'unsafe-inline' the style that
// withControls puts in the head. A new kind of resource needs its own entry, as default-src is
// 'none'.
Answer pageAnswer(int status, std::string body, std::string_view route) {
    Answer a;
    a.status = status;
    a.route = route;
    a.contentType = "text/html; charset=utf-8";
    a.body = std::move(body);
    // The page's own script only; the writer's styles are inline.
    a.headers.emplace_back("Content-Security-Policy",
                           "default-src 'none'; script-src 'self'; connect-src 'self'; "
                           "style-src 'unsafe-inline'; img-src 'self' data:; "
                           "manifest-src 'self'; form-action 'self'; base-uri 'none'; "
                           "frame-ancestors 'none'");
    a.headers.emplace_back("X-Content-Type-Options", "nosniff");
    a.headers.emplace_back("Cache-Control", "no-cache");
    return a;
}

// Serves both the plain start page and the refusals: an empty line means nothing is wrong and no
// message is drawn. Places matching the city are listed either way, so a refused name can still
// lead somewhere.
Answer searchPage(const Service& service, int status, const std::string& city,
                  const std::string& month, const std::string& line, std::string_view route) {
    std::string controls = searchForm(city, month);
    if (!line.empty()) controls += "<p class=\"er\" id=\"refusal\">" + htmlText(line) + "</p>\n";
    controls += otherPlaces(service, city, {});
    return pageAnswer(status, withControls(emptyPage(service), controls), route);
}

Answer calendarPage(Service& service, const std::optional<Query>& query) {
    constexpr std::string_view route = "/calendar";
    if (!query) return searchPage(service, 400, {}, {}, "the address is not well-formed", route);
    for (const QueryParameter& p : *query)
        if (p.name != "city" && p.name != "month")
            return searchPage(
                service, 400, {}, {},
                "unknown parameter '" + p.name + "'; the parameters are city and month", route);
    // A null pointer means the parameter is absent, which the checks below keep apart from one
    // given but empty.
    const std::string* city = parameterOf(*query, "city");
    const std::string* monthGiven = parameterOf(*query, "month");
    const std::string typed = city ? *city : std::string();
    const std::string monthTyped = monthGiven ? *monthGiven : std::string();
    // The limit counts bytes, so letters outside ASCII use up more than one each. The overlong
    // text is not put back into the form.
    if (typed.size() > 200)
        return searchPage(service, 400, {}, monthTyped, "a place's name is 200 bytes at most",
                          route);
    // No city at all is an ordinary visit and gets the form with 200; a city given but blank once
    // folded is a mistake and gets 400 with a hint.
    if (places::foldName(typed).empty())
        return searchPage(service, city ? 400 : 200, typed, monthTyped,
                          city ? "type a place's name, such as Key West" : "", route);
    std::optional<Month> month;
    if (monthGiven && !monthGiven->empty()) {
        month = monthOf(*monthGiven);
        if (!month)
            return searchPage(service, 400, typed, {},
                              "the month must be year-month, such as 2027-05", route);
    } else {
        // The place's own this month: the day the plan of one day starts on.
        const Document today =
            daysDocument(service, {{"city", typed}, {"days", "1"}}, Format::json);
        if (!today.refusal.empty())
            return searchPage(service, 400, typed, {}, today.refusal, route);
        // "2027-05-01" is cut to "2027-05". A shorter or malformed day makes monthOf return none,
        // answered with 500 because the visitor's input is not the cause.
        month = monthOf(std::string_view(today.firstDay).substr(0, 7));
        if (!month) return searchPage(service, 500, typed, {}, "no month for today", route);
    }
    const Query days{{"city", typed},
                     {"from", monthText(*month) + "-01"},
                     {"days", std::to_string(daysIn(*month))}};
    // The tide curve under each day where a station serves the place; a
    // place without one is drawn without, and so is every place when the
    // stations cannot be read.
    Query withTides = days;
    withTides.emplace_back("tides", "1");
    Document page = daysDocument(service, withTides, Format::html);
    // Any refusal of the first try leads to the second, whatever its reason; only the second one's
    // text reaches the visitor.
    if (!page.refusal.empty()) page = daysDocument(service, days, Format::html);
    if (!page.refusal.empty())
        return searchPage(service, 400, typed, monthText(*month), page.refusal, route);
    std::string controls = searchForm(page.placeName, monthText(*month));
    controls += monthLinks(service, page.placeName, *month);
    // The typed text is searched again, not the settled name, so that the other places it could
    // have meant are offered.
    controls += otherPlaces(service, typed, page.placeName);
    Answer a = pageAnswer(200, withControls(std::move(page.body), controls), route);
    a.where = std::move(page.where);
    return a;
}

// The status is left at the default of Answer. Browsers may reuse an asset for 86400 seconds, one
// day, so a changed script or icon can take that long to reach a returning visitor.
Answer asset(std::string_view contentType, std::string_view body, std::string_view route) {
    Answer a;
    a.route = route;
    a.contentType = std::string(contentType);
    a.body = std::string(body);
    a.headers.emplace_back("Cache-Control", "public, max-age=86400");
    a.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return a;
}

}  // namespace

std::optional<Answer> livePageAnswer(Service& service, std::string_view path,
                                     const std::optional<Query>& query) {
    if (path == "/" || path == "/calendar") {
        // Only a bare "/" gives the start page. With parameters, or with a query that is not
        // well-formed, "/" is handled as /calendar and carries that route in its answer.
        if (path == "/" && query && query->empty())
            return searchPage(service, 200, {}, {}, {}, "/");
        return calendarPage(service, query);
    }
    // The routes are named by literals: the counts keep them.
    if (path == "/app.js") return asset("text/javascript; charset=utf-8", pageScript, "/app.js");
    if (path == "/manifest.webmanifest")
        return asset("application/manifest+json", pageManifest, "/manifest.webmanifest");
    if (path == "/icon.svg") return asset("image/svg+xml", iconSvg, "/icon.svg");
    if (path == "/icon-256.png") return asset("image/png", iconPng, "/icon-256.png");
    return std::nullopt;
}

}  // namespace quorvale::server
