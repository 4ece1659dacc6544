/*
 * Bakes a scene's static light into files and looks for problems in a bake that already exists.
 * Each function builds its own world and level loader and loads the scene there, so neither needs
 * a running game. A build without GLOAM_HAS_BAKER can still check a bake, but asking it to make
 * one gives an error and exit code 1.
 */
#include "app/bake_command.h"

#include <chrono>
#include <filesystem>

#include "engine/level.h"
#include "engine/lightmap.h"
#ifdef GLOAM_HAS_BAKER
#include "engine/bake/baker.h"
#endif

namespace gloam::app {

int BakeScene(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef GLOAM_HAS_BAKER
  World world;
  LevelLoader loader;
  world.SetSceneSource(&loader);
  try {
    world.LoadScene(*options.bakeScene);
  } catch (const std::exception& e) {
    err << "gloam: bake: " << e.what() << "\n";
    return 1;
  }
  bake::BakeSettings settings;
  settings.threads = options.bakeThreads;
  if (options.bakeTexels) settings.texelsPerMetre = *options.bakeTexels;
  // Started after the scene has loaded, so the printed time covers only the bake and the writing
  // of its files.
  const auto start = std::chrono::steady_clock::now();
  try {
    bake::BakeFigures figures;
    const LightBakeFile baked = bake::Bake(world, settings, &figures);
    const std::filesystem::path folder = BakeFolder(world.ActiveScene().File());
    WriteLightBake(folder, baked);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << folder.string() << ": " << figures.pages << " page(s), " << figures.texels << " texels, "
        << figures.probes << " probes, " << figures.rays << " rays in " << seconds << " s on "
        << settings.threads << " thread(s)\n";
  } catch (const std::exception& e) {
    err << "gloam: bake: " << e.what() << "\n";
    return 1;
  }
  return 0;
#else
  (void)options;
  (void)out;
  err << "gloam: this build has no baker (it needs Embree: scripts/install-deps.sh)\n";
  return 1;
#endif
}

std::vector<std::string> BakeProblems(const std::string& sceneFile) {
  std::error_code error;
  // Tested before the load, so a scene without a bake costs nothing more. The error_code overload
  // makes a folder that cannot be examined count as absent instead of throwing.
  if (!sceneFile.ends_with(".json") || !std::filesystem::is_directory(BakeFolder(sceneFile), error)) return {};
  World world;
  LevelLoader loader;
  world.SetSceneSource(&loader);
  try {
    world.LoadScene(sceneFile);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  return LightBakeProblems(world);
}

}  // namespace gloam::app
