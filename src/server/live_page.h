#pragma once
// The live page, for people rather than programs: "/" searches a place by
// name (the gazetteer asked as the name is typed, through a little script,
// or a plain form that needs none), "/calendar?city=NAME&month=YYYY-MM"
// shows the place's month as the export's HTML writer draws it, with the
// months before and after, links to subscribe to its calendar feed
// (webcal:// and the feed's own address, both from --public-url) and to
// download the month as CSV, JSON and iCalendar. Everything typed is
// escaped where the page shows it; the page runs no inline script.
#include <optional>
#include <string_view>

#include "server/query_text.h"
#include "server/service.h"

namespace quorvale::server {

// The answer for path when it is one of the page's: "/", "/calendar",
// "/app.js", "/manifest.webmanifest", "/icon.svg", "/icon-256.png"; none for
// any other path. query: the request's parameters, none when they are not
// well-formed. Refusals are pages too (status 400), saying what is wrong.
std::optional<Answer> livePageAnswer(Service& service, std::string_view path,
                                     const std::optional<Query>& query);

}  // namespace quorvale::server
