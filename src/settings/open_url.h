// Opening a page of the authorization flow in the user's browser.
#pragma once

#include <string_view>

#include "core/console.h"

namespace vell {

// With `display_only`, writes "Open: {url}" to `out` and starts nothing.
// Otherwise runs `xdg-open` (found through PATH) with the URL as its only
// argument, no shell, the standard streams and the environment inherited,
// and waits for it; when it cannot start or does not exit with status 0,
// writes "Open: {url}" to `err`. Never fails; write failures are ignored.
void open_url(std::string_view url, bool display_only, OutputStream& out, OutputStream& err);

}  // namespace vell
