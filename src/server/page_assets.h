#pragma once
// What the live page fetches beside itself: its script (the place search as
// typed), its manifest (so that a phone can keep it on its home screen) and
// the program's icon, built in from data/icons.
#include <string_view>

namespace quorvale::server {

// The script: as the place field is typed, asks /v1/cities for the places
// its text fits and lists them as links to their calendars. The page works
// without it.
extern const std::string_view pageScript;

// The web app manifest (JSON): the name, the start page, the icons.
extern const std::string_view pageManifest;

// The page's own style, beside the calendar writer's: every control at
// least 44 px each way, nothing wider than a phone's screen.
extern const std::string_view pageStyle;

// The icon as SVG and as a 256 x 256 PNG, the bytes of data/icons.
extern const std::string_view iconSvg;
extern const std::string_view iconPng;

}  // namespace quorvale::server
