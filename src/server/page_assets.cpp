/*
 * Holds the live page's script, manifest and style as constant text built into the program. The
 * script starts only if it finds the ids that searchForm in live_page.cpp writes and the browser
 * has fetch. Typing restarts a 150 ms timer, so a request goes out only after a pause; unchanged
 * text is not asked again, and under two characters the list is cleared without asking. An answer
 * is shown only while its text is still the last one asked, so a slow reply cannot replace a newer
 * list.
 */
#include "server/page_assets.h"

namespace quorvale::server {

// Every text is set with textContent and every link built with
// encodeURIComponent, so that nothing a place is called becomes markup.
const std::string_view pageScript = R"js("use strict";
(function () {
  var input = document.getElementById("city");
  var list = document.getElementById("found");
  if (!input || !list || !window.fetch) return;
  input.setAttribute("autocomplete", "off");
  var timer = 0;
  var asked = "";
  function monthPart() {
    var month = document.getElementById("month");
    return month && month.value ? "&month=" + encodeURIComponent(month.value) : "";
  }
  function show(places) {
    while (list.firstChild) list.removeChild(list.firstChild);
    places.slice(0, 8).forEach(function (place) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = "calendar?city=" + encodeURIComponent(place.name) + monthPart();
      link.textContent = place.name;
      item.appendChild(link);
      list.appendChild(item);
    });
  }
  function look() {
    var text = input.value.trim();
    if (text === asked) return;
    asked = text;
    if (text.length < 2) {
      show([]);
      return;
    }
    fetch("v1/cities?q=" + encodeURIComponent(text))
      .then(function (answer) { return answer.ok ? answer.json() : { places: [] }; })
      .then(function (body) { if (text === asked) show(body.places || []); })
      .catch(function () {});
  }
  input.addEventListener("input", function () {
    clearTimeout(timer);
    timer = setTimeout(look, 150);
  });
})();
)js";

// The adjacent pieces join into one line of JSON. Its addresses are relative to the manifest's
// own, and the icon names must match the routes in livePageAnswer. The final newline is an
// ordinary literal because a raw string would keep the backslash.
const std::string_view pageManifest = R"({"name":"quorvale fishing calendar",)"
                                      R"("short_name":"Fishing times","start_url":".",)"
                                      R"("scope":".","display":"standalone",)"
                                      R"("background_color":"#ffffff","theme_color":"#0000aa",)"
                                      R"("icons":[{"src":"icon.svg","sizes":"any",)"
                                      R"("type":"image/svg+xml"},{"src":"icon-256.png",)"
                                      R"("sizes":"256x256","type":"image/png"}]})"
                                      "\n";

// Classes such as lv, fd and er are set in the markup of live_page.cpp, so a renamed one must
// change in both. withControls places this text unescaped in a style element, so it must not
// contain a closing style tag.
const std::string_view pageStyle =
    R"(.lv{display:flex;flex-wrap:wrap;gap:.5rem;align-items:center;margin:.6rem 0}
.lv input,.lv button,.lv a{min-height:44px;min-width:44px;font:inherit;font-size:1rem;padding:.35rem .7rem;border:1px solid #666;border-radius:4px}
.lv input[type=search]{flex:1 1 11rem;min-width:0;width:100%}.lv input[type=month]{flex:0 1 10rem;min-width:0}
.lv button{background:#0000aa;color:#fff;border-color:#0000aa}
.lv a,.fd a{display:inline-flex;align-items:center;color:#0d2a6b;background:#f4f6fb;text-decoration:none}
.lv label{flex:0 0 100%;font-weight:600}.lv .sp{flex:1 1 auto;border:0;padding:0;min-width:0}
.fd{list-style:none;padding:0;margin:0 0 .6rem}.fd a{min-height:44px;width:100%;padding:.35rem .7rem;border-bottom:1px solid #ccc}
.er{padding:.5rem .7rem;border-left:4px solid #b71c1c;background:#fdecea}
.ab summary{min-height:44px;padding:.6rem 0;font-weight:600;cursor:pointer}
.wk>.c{min-height:44px}.ix a{display:inline-flex;align-items:center;min-height:44px;min-width:44px}
)";

}  // namespace quorvale::server
