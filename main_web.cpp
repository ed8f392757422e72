// Sweatly in a web page: the page (host/web/page.js) starts the program
// with sweatly_run and has the key presses it gets mapped by sweatly_key.
#include <emscripten.h>

#include <string>

#include "calculator/activity_table.h"
#include "calculator/calculation_loop.h"
#include "console/console.h"
#include "console/run_program.h"
#include "host/pixels/font/cp437_font.h"
#include "host/web/browser_keys.h"
#include "host/web/page_calls.h"
#include "host/web/web_host.h"

extern "C" {

// Runs the program until it ends and tells the page how it ended. The page
// calls it asynchronously: it yields to the browser in every wait.
EMSCRIPTEN_KEEPALIVE void sweatly_run() {
  using namespace sweatly;
  WebHost host(BuiltInFont());
  Console console(host.Ports());
  const ProgramResult result = RunProgram(console, RunCalculator);
  page::Ended(result.exit_status, result.report.c_str());
}

// The activities' names in the list's order, one per line, for the page
// to say where the list's highlight stands.
EMSCRIPTEN_KEEPALIVE const char* sweatly_activities() {
  static const std::string names = [] {
    std::string joined;
    for (const sweatly::Activity& activity : sweatly::kActivities)
      joined += (joined.empty() ? "" : "\n") + std::string(activity.name);
    return joined;
  }();
  return names.c_str();
}

// The key of a key press (KeyboardEvent key and code, the modifier bits of
// browser_keys.h) as its Key::Number(); 0 for a press the program does not
// take.
EMSCRIPTEN_KEEPALIVE int sweatly_key(const char* key, const char* code, int modifiers) {
  return int(sweatly::KeyOfBrowserKey({key, code, modifiers}).Number());
}
}
