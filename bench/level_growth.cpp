// How a level's costs grow with its size: a grid of furnished rooms (floor, ceiling, four walls
// and three props, each drawn and solid, a lamp in each) of 10, 100 and 1,000 rooms, with the
// player's camera and flashlight in the first. For each size: loading, a headless frame, a drawn
// 1280 x 720 frame (draw calls; skipped without an OpenGL context) and clearing the scene, with
// the exponent of growth between sizes (log of the ratio over log 10; 1 is linear).
// For a profiler, `--rooms N --frames F` measures one size with F headless frames and no drawn ones.

#include "engine/audio.h"
#include "engine/level.h"
#include "engine/render.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gloam {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;
constexpr float kRoom = 6;  // metres between room centres

// One box drawn and solid, its size given by the object's scale. The double braces around a lone
// {"type", ...} pair make it a JSON object; single ones would make an array of two strings.
Json Solid(const std::string& name, const Vec3& at, const Vec3& size, const char* texture) {
  return {
      {"name", name},
      {"position", {at.x, at.y, at.z}},
      {"scale", {size.x, size.y, size.z}},
      {"components",
       {{{"type", "Model"}, {"mesh", "box"}, {"texture", texture}}, {{"type", "BoxCollider"}}}}};
}

std::filesystem::path WriteRooms(int rooms) {
  Json objects = Json::array();
  // A nearly square grid: 10 rooms get 4 columns, in rows of 4, 4 and 2, and room 5 is centred at
  // x 6, z 6.
  const int columns = static_cast<int>(std::ceil(std::sqrt(rooms)));
  for (int i = 0; i < rooms; ++i) {
    const Vec3 c{kRoom * static_cast<float>(i % columns), 0, kRoom * static_cast<float>(i / columns)};
    // Half is 2.9, so a wall 0.2 thick spans 2.8 to 3.0 and neighbouring rooms' walls touch
    // without overlapping.
    const float h = 3, half = kRoom / 2 - 0.1f;
    // The room itself has no position; its parts carry the grid offset c themselves.
    Json room = {{"name", "Room " + std::to_string(i)}, {"children", Json::array()}};
    Json& parts = room["children"];
    // Centred at -0.1 and 0.2 thick, the floor has its top at y = 0; likewise the ceiling's
    // underside is at y = 3.
    parts.push_back(Solid("Floor", c + Vec3{0, -0.1f, 0}, {kRoom, 0.2f, kRoom}, "wood"));
    parts.push_back(Solid("Ceiling", c + Vec3{0, h + 0.1f, 0}, {kRoom, 0.2f, kRoom}, "concrete"));
    parts.push_back(Solid("North", c + Vec3{0, h / 2, half}, {kRoom, h, 0.2f}, "wallpaper"));
    parts.push_back(Solid("South", c + Vec3{0, h / 2, -half}, {kRoom, h, 0.2f}, "wallpaper"));
    parts.push_back(Solid("East", c + Vec3{half, h / 2, 0}, {0.2f, h, kRoom}, "wallpaper"));
    parts.push_back(Solid("West", c + Vec3{-half, h / 2, 0}, {0.2f, h, kRoom}, "wallpaper"));
    // Crates at x -1.5, 0 and 1.5 from the centre; the height 0.4 is half their size, so they rest
    // on the floor.
    for (int k = 0; k < 3; ++k)
      parts.push_back(Solid("Crate " + std::to_string(k), c + Vec3{-1.5f + 1.5f * static_cast<float>(k), 0.4f, 1.5f},
                            {0.8f, 0.8f, 0.8f}, "wood"));
    parts.push_back({{"name", "Lamp"},
                     {"position", {c.x, h - 0.3f, c.z}},
                     {"components", {{{"type", "Light"}, {"lightType", "point"}, {"range", 5}, {"intensity", 0.8}}}}});
    objects.push_back(std::move(room));
  }
  // Room 0 is centred on the origin and reaches 3 m each way, so this stands inside it. Camera and
  // spot light share one object and thus one direction.
  objects.push_back({{"name", "Camera"},
                     {"position", {0, 1.6, -1.5}},
                     {"rotation", {10, 30, 0}},
                     {"components",
                      {{{"type", "Camera"}, {"main", true}, {"near", 0.05}, {"far", 60}},
                       {{"type", "Light"},
                        {"lightType", "spot"},
                        {"range", 20},
                        {"coneAngle", 45},
                        {"intensity", 4},
                        {"shadows", "soft"}}}}});
  const Json scene = {{"name", "rooms"},
                      {"render", {{"ambient", {0.03, 0.03, 0.04}}, {"fog", {{"color", {0, 0, 0}}, {"start", 4}, {"end", 25}}}}},
                      {"objects", objects}};
  const auto path = std::filesystem::temp_directory_path() / ("gloam_rooms_" + std::to_string(rooms) + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << scene.dump();
  return path;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// load, drawn and clear are in milliseconds, frame in microseconds. drawn and drawCalls stay 0
// when drawing is skipped.
struct Figures {
  double load = 0, frame = 0, drawn = 0, clear = 0;
  int drawCalls = 0;
};

// Measures one size in a World of its own, so that no size inherits objects from the one before.
// `frames` must be at least 1, since the frame time is divided by it.
Figures Measure(int rooms, bool draw, int frames) {
  const auto file = WriteRooms(rooms);
  Figures f;
  {
    World world;
    world.screen() = {1280, 720};
    LevelLoader source;
    world.SetSceneSource(&source);
    RenderSystem& render = world.Get<RenderSystem>();
    if (draw) {
      render.StartDrawing(RenderSystem::Output::Offscreen);
      // Drawing on demand keeps the load and headless timings below free of drawing, though the
      // renderer has already started.
      render.SetDrawOnDemand(true);
    }
    auto start = Clock::now();
    world.LoadScene(file.string());
    world.Frame(kDt);
    // The first frame counts as loading, which also keeps it out of the average that follows.
    f.load = Ms(Clock::now() - start);
    start = Clock::now();
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
    f.frame = Ms(Clock::now() - start) / frames * 1000;  // microseconds
    if (draw) {
      render.SetDrawOnDemand(false);
      world.Frame(kDt);  // compiles what it needs
      constexpr int kDrawn = 20;
      start = Clock::now();
      for (int i = 0; i < kDrawn; ++i) {
        world.Frame(kDt);
        // GL may queue its work; waiting for it makes the clock cover the drawing itself and not
        // just the handing over.
        glFinish();
      }
      f.drawn = Ms(Clock::now() - start) / kDrawn;
      f.drawCalls = render.LastFrameStats().drawCalls;
      // Stopped before the next clock starts, so the clearing figure does not include it.
      render.StopDrawing();
    }
    start = Clock::now();
    world.ResetScene("empty");
    f.clear = Ms(Clock::now() - start);
  }
  std::filesystem::remove(file);
  return f;
}

}  // namespace
}  // namespace gloam

int main(int argc, char** argv) {
  using namespace gloam;
  std::vector<int> sizes{10, 100, 1000};
  int frames = 120;
  // Options come in pairs; a last one without a value is ignored, and a value that is no number
  // becomes 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--rooms") sizes = {value};
    if (option == "--frames") frames = value;
  }
  content::SetRoot(GLOAM_SOURCE_DIR "/content");
  AudioSystem::SetBackend(AudioBackend::Silent);
  std::string why;
  // Made before the first World and kept until main returns, so each Measure draws with the same
  // context.
  const auto context = OffscreenContext::Create(why);
  if (!context) std::printf("no OpenGL context (%s): drawn frames skipped\n", why.c_str());
  Figures last;
  for (int rooms : sizes) {
    // A single size, as --rooms gives, is measured without drawn frames.
    const Figures f = Measure(rooms, context != nullptr && sizes.size() > 1, frames);
    std::printf("%5d rooms: load %.1f ms, frame %.1f us, drawn frame %.2f ms (%d draw calls), clear %.1f ms", rooms,
                f.load, f.frame, f.drawn, f.drawCalls, f.clear);
    // last.load is still 0 in the first round, when there is nothing to compare with.
    if (last.load > 0) {
      // Holds for sizes ten times apart: 20 ms growing to 200 ms gives 1, and to 2000 ms gives 2.
      auto exponent = [](double a, double b) { return std::log10(b / a); };
      std::printf("; growth exponents: load %.2f, frame %.2f, clear %.2f", exponent(last.load, f.load),
                  exponent(last.frame, f.frame), exponent(last.clear, f.clear));
    }
    std::printf("\n");
    last = f;
  }
  return 0;
}
