#include "app/web_page.h"

#include "engine/platform.h"
#include "engine/playtest.h"

#include <emscripten.h>

#include <string>

namespace gloam::app {

namespace {
World* pageWorld = nullptr;
}  // namespace

void ExposeToPage(World& world) { pageWorld = &world; }

}  // namespace gloam::app

extern "C" EMSCRIPTEN_KEEPALIVE const char* gloam_read(const char* address) {
  using gloam::Json;
  static std::string answer;  // lives until the next call; ccall copies it out at once
  std::string why = "no game is running";
  if (gloam::app::pageWorld) {
    if (const auto place = gloam::playtest::Resolve(*gloam::app::pageWorld, address, why)) {
      answer = Json{{"value", place->Read()}}.dump();
      return answer.c_str();
    }
  }
  answer = Json{{"error", why}}.dump();
  return answer.c_str();
}

// The page's answer to a phone's back gesture (web/shell.html): the game opens its pause menu,
// or goes back in it, instead of the browser leaving the page.
extern "C" EMSCRIPTEN_KEEPALIVE void gloam_back() { gloam::Platform::backRequested = true; }

// The screen's safe area from the page (CSS env(safe-area-inset-*), in canvas pixels), sent at
// the start and whenever the page's size or orientation changes.
extern "C" EMSCRIPTEN_KEEPALIVE void gloam_safe_area(double left, double top, double right, double bottom) {
  if (!gloam::app::pageWorld) return;
  const auto inset = [](double pixels) { return static_cast<float>(pixels > 0 ? pixels : 0); };
  gloam::app::pageWorld->screen().safeArea = {inset(left), inset(top), inset(right), inset(bottom)};
}
