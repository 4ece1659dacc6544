#pragma once
// A scene's bake on disk, beside the scene: content/scenes/NAME.light/ holds
//   light.json   {"hash": HEX, "pages": [{"file": "page0.png", "size": [W, H]}, ...],
//                 "models": [{"object": PATH, "page": 0, "charts": [[x, y, w, h], ...]}, ...],
//                 "lights": [{"object": PATH, "intensity": I}, ...],
//                 "probes": {"file": "probes.bin", "origin": [x, y, z], "spacing": S,
//                            "counts": [NX, NY, NZ]},
//                 "settings": {...}}    (how it was baked, for the record)
//   pageN.png    the lightmap pages, RGBM (see engine/render/baked_light.h)
//   probes.bin   per probe 13 little-endian 32-bit floats: the constant (rgb), the slope's three
//                columns (rgb each) and 1 or 0 for valid
// `models` lists the charted static Models in the order CollectStaticScene finds them; a chart
// is a rectangle of its page in fractions of it (0 for a node without one).
//
// Every fault of the files (broken JSON, a missing page, sizes that do not agree) is a
// BakeFileError naming the file; a bake that does not fit the scene (other Models) is refused
// when it is applied, and the scene then draws unbaked.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/json_text.h"
#include "engine/lightmap/static_scene.h"
#include "engine/render/baked_light.h"

namespace gloam {

struct BakeFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LightBakeFile {
  struct ModelEntry {
    std::string key;
    int page = 0;
    std::vector<Vec4> charts;
  };
  struct LightEntry {
    std::string key;
    float intensity = 0;
  };
  std::string hash;
  std::vector<Image> pages;
  std::vector<ModelEntry> models;
  std::vector<LightEntry> lights;
  LightProbeGrid probes;
  Json settings = Json::object();
};

// NAME.light/ beside NAME.json.
std::filesystem::path BakeFolder(const std::filesystem::path& sceneFile);
// Throws BakeFileError.
LightBakeFile ReadLightBake(const std::filesystem::path& folder);
// Writes the folder's files (each whole or not at all); throws BakeFileError.
void WriteLightBake(const std::filesystem::path& folder, const LightBakeFile& bake);

// Gives the active scene the bake beside its file: sets the Models' LightmapPlacement, the
// baked Lights' bakedIntensity and the RenderSystem's BakedLight. Returns the problems, each
// one line naming the file (also logged as warnings): a stale bake (still used), or one that is
// broken or does not fit the scene (then not used). A scene without a bake folder has none.
std::vector<std::string> ApplyLightBake(World& world);
// The same problems without applying anything, for `gloam validate`.
std::vector<std::string> LightBakeProblems(World& world);

}  // namespace gloam
