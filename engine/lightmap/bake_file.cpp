/*
 * Carries baked light between the bake folder, memory and the running scene. Reading goes through
 * ManifestReader, which turns a malformed field into a BakeFileError, and loads the pages before
 * the models because a model's page number is checked against the pages already read. Writing puts
 * the page images and the probe bytes down before the manifest that names them. Applying collects
 * the static scene, lets Check read the bake and compare it with that scene, and touches Models
 * and Lights only when a bake came back. Models pair with bake entries by position in the list,
 * lights by object path.
 */
#include "engine/lightmap/bake_file.h"

#include <cmath>
#include <cstring>

#include "engine/core/file_write.h"
#include "engine/core/json_text.h"

namespace gloam {

namespace {

constexpr const char* kManifest = "light.json";
constexpr int kMaxPageSide = 8192;
// At 13 floats of 4 bytes, this many probes take 208,000,000 bytes, which bounds what a manifest
// can make ReadProbes allocate.
constexpr long long kMaxProbes = 4'000'000;
// The offsets v[3] to v[12] in ReadProbes and the push order in ProbeBytes are written out against
// this count, so a change of layout has to touch all of them.
constexpr std::size_t kProbeFloats = 13;

// Reads the fields of light.json, each fault an error naming the file and the field.
class ManifestReader {
 public:
  explicit ManifestReader(std::filesystem::path file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw BakeFileError(file_.string() + ": " + what);
  }
  // Returns a reference into `j`, which must outlive it. `where` names the enclosing object for
  // the error, not the key looked up.
  const Json& Field(const Json& j, const char* key, const std::string& where) const {
    if (!j.is_object()) Fail(where + ": expected an object, got " + DescribeJson(j));
    const auto it = j.find(key);
    if (it == j.end()) Fail(where + ": no \"" + key + "\"");
    return *it;
  }
  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number() || !std::isfinite(j.get<double>())) Fail(where + ": expected a number, got " + DescribeJson(j));
    return j.get<float>();
  }
  // Both bounds are inclusive and must fit in an int, since the value is narrowed after the check.
  // A number written as 2.0 is refused, because JSON parsing stores it as floating point.
  int Whole(const Json& j, const std::string& where, long long low, long long high) const {
    if (!j.is_number_integer() || j.get<long long>() < low || j.get<long long>() > high)
      Fail(where + ": expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", got " + DescribeJson(j));
    return j.get<int>();
  }
  std::string Text(const Json& j, const std::string& where) const {
    if (!j.is_string()) Fail(where + ": expected a text, got " + DescribeJson(j));
    return j.get<std::string>();
  }
  // A `size` of 0 accepts a list of any length, so it cannot be used to demand an empty one.
  const Json& List(const Json& j, const std::string& where, std::size_t size = 0) const {
    if (!j.is_array() || (size && j.size() != size))
      Fail(where + ": expected a list" + (size ? " of " + std::to_string(size) : std::string()) + ", got " +
           DescribeJson(j));
    return j;
  }
  // A file name inside the bake folder, never a path out of it.
  std::filesystem::path Beside(const Json& j, const std::string& where) const {
    // Both kinds of slash are refused on every platform, so a bake folder that loads on one system
    // is not rejected on another for its separators.
    const std::string name = Text(j, where);
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..")
      Fail(where + ": \"" + name + "\" is not a file name of the bake folder");
    return file_.parent_path() / name;
  }

 private:
  std::filesystem::path file_;
};

// Fills the grid from the manifest's probe section and the binary file it names. The counts are
// validated and capped before the file is read, and the file's size must match them exactly before
// its bytes are copied. Faults in the manifest name light.json, faults in the binary name that
// file.
void ReadProbes(const ManifestReader& in, const Json& j, LightProbeGrid& grid) {
  const std::filesystem::path file = in.Beside(in.Field(j, "file", "probes"), "probes.file");
  const Json& origin = in.List(in.Field(j, "origin", "probes"), "probes.origin", 3);
  for (int i = 0; i < 3; ++i) grid.origin[i] = in.Number(origin[static_cast<std::size_t>(i)], "probes.origin");
  grid.spacing = in.Number(in.Field(j, "spacing", "probes"), "probes.spacing");
  if (grid.spacing <= 0) in.Fail("probes.spacing: must be above 0");
  const Json& counts = in.List(in.Field(j, "counts", "probes"), "probes.counts", 3);
  // Three counts of 4096 multiply to 68,719,476,736, which a 32-bit int cannot hold, so the
  // product is kept in a long long until it has passed the cap.
  long long total = 1;
  for (int i = 0; i < 3; ++i) {
    grid.counts[i] = in.Whole(counts[static_cast<std::size_t>(i)], "probes.counts", 1, 4096);
    total *= grid.counts[i];
  }
  if (total > kMaxProbes) in.Fail("probes.counts: more than " + std::to_string(kMaxProbes) + " probes");
  std::string why;
  const auto bytes = content::ReadText(file, &why);
  if (!bytes) throw BakeFileError(file.string() + ": " + why);
  // A grid of 2 x 2 x 2 has 8 probes, so the file must hold 8 * 13 * 4 = 416 bytes. The memcpy
  // below relies on this equality.
  const std::size_t expected = static_cast<std::size_t>(total) * kProbeFloats * 4;
  if (bytes->size() != expected)
    throw BakeFileError(file.string() + ": " + std::to_string(bytes->size()) + " bytes where " +
                        std::to_string(total) + " probes take " + std::to_string(expected));
  grid.probes.resize(static_cast<std::size_t>(total));
  std::vector<float> values(static_cast<std::size_t>(total) * kProbeFloats);
  std::memcpy(values.data(), bytes->data(), expected);  // little-endian, as every target is
  for (std::size_t p = 0; p < grid.probes.size(); ++p) {
    const float* v = &values[p * kProbeFloats];
    // The validity flag is tested along with the light values, so a NaN there is an error and not
    // a probe quietly read as invalid.
    for (int i = 0; i < 13; ++i)
      if (!std::isfinite(v[i])) throw BakeFileError(file.string() + ": probe " + std::to_string(p) + " is not a number");
    LightProbe& probe = grid.probes[p];
    probe.constant = {v[0], v[1], v[2]};
    // Column c starts at 3 + c * 3, so column 1 is v[6], v[7] and v[8], and column 2 ends at
    // v[11], just before the flag.
    for (int c = 0; c < 3; ++c) probe.slope[c] = {v[3 + c * 3], v[4 + c * 3], v[5 + c * 3]};
    probe.valid = v[12] > 0.5f;
  }
}

// The inverse of ReadProbes: the same 13 floats a probe, in the same order, as raw bytes of the
// host. Changing one without the other makes existing probe files unreadable or, worse, readable
// with wrong values.
std::string ProbeBytes(const LightProbeGrid& grid) {
  std::vector<float> values;
  values.reserve(grid.probes.size() * kProbeFloats);
  for (const LightProbe& p : grid.probes) {
    values.insert(values.end(), {p.constant.x, p.constant.y, p.constant.z});
    for (int c = 0; c < 3; ++c) values.insert(values.end(), {p.slope[c].x, p.slope[c].y, p.slope[c].z});
    values.push_back(p.valid ? 1.0f : 0.0f);
  }
  return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

}  // namespace

std::filesystem::path BakeFolder(const std::filesystem::path& sceneFile) {
  // Only the last extension is replaced: hall.json gives hall.light, and hall.v2.json gives
  // hall.v2.light.
  std::filesystem::path folder = sceneFile;
  return folder.replace_extension(".light");
}

// Returns a complete bake or throws; a half-read one never reaches the caller. Page images are
// decoded here too, so even a caller that only wants the problems pays for loading them.
LightBakeFile ReadLightBake(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kManifest;
  const ManifestReader in(file);
  std::string why;
  const auto text = content::ReadText(file, &why);
  if (!text) in.Fail(why);
  Json j;
  // Parser errors are rethrown as BakeFileError, the one type Check catches.
  try {
    j = ParseJsonText(*text).data;
  } catch (const JsonTextError& e) {
    in.Fail(e.what());
  }
  LightBakeFile bake;
  bake.hash = in.Text(in.Field(j, "hash", "the bake"), "hash");
  const Json& pages = in.List(in.Field(j, "pages", "the bake"), "pages");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string where = "pages[" + std::to_string(i) + "]";
    const std::filesystem::path png = in.Beside(in.Field(pages[i], "file", where), where + ".file");
    const Json& size = in.List(in.Field(pages[i], "size", where), where + ".size", 2);
    const int w = in.Whole(size[0], where + ".size", 1, kMaxPageSide);
    const int h = in.Whole(size[1], where + ".size", 1, kMaxPageSide);
    std::string error;
    auto image = Image::Load(png, error);
    if (!image) throw BakeFileError(png.string() + ": " + error);
    // The manifest's size is compared with the decoded picture, so a page replaced by one of
    // another size is caught here and not drawn with charts meant for the old one.
    if (image->width != w || image->height != h)
      throw BakeFileError(png.string() + ": " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                          " pixels where " + file.string() + " says " + std::to_string(w) + " x " + std::to_string(h));
    bake.pages.push_back(std::move(*image));
  }
  const Json& models = in.List(in.Field(j, "models", "the bake"), "models");
  for (std::size_t i = 0; i < models.size(); ++i) {
    const std::string where = "models[" + std::to_string(i) + "]";
    LightBakeFile::ModelEntry entry;
    entry.key = in.Text(in.Field(models[i], "object", where), where + ".object");
    // The cast comes before the subtraction, so a bake without pages gives an upper bound of -1
    // and refuses each model's page number. With three pages the range is 0 to 2.
    entry.page = in.Whole(in.Field(models[i], "page", where), where + ".page", 0,
                          static_cast<long long>(bake.pages.size()) - 1);
    for (const Json& chart : in.List(in.Field(models[i], "charts", where), where + ".charts")) {
      const Json& c = in.List(chart, where + ".charts", 4);
      Vec4 r;
      for (int k = 0; k < 4; ++k) r[k] = in.Number(c[static_cast<std::size_t>(k)], where + ".charts");
      // A rectangle flush with the page edge can add up to slightly more than 1 after rounding,
      // hence 1.0001: x 0.75 with width 0.25 passes, with width 0.26 it fails. Zero-sized
      // rectangles pass, as nodes without a chart need them.
      if (r.x < 0 || r.y < 0 || r.z < 0 || r.w < 0 || r.x + r.z > 1.0001f || r.y + r.w > 1.0001f)
        in.Fail(where + ".charts: a rectangle outside its page");
      entry.charts.push_back(r);
    }
    bake.models.push_back(std::move(entry));
  }
  const Json& lights = in.List(in.Field(j, "lights", "the bake"), "lights");
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const std::string where = "lights[" + std::to_string(i) + "]";
    bake.lights.push_back({in.Text(in.Field(lights[i], "object", where), where + ".object"),
                           in.Number(in.Field(lights[i], "intensity", where), where + ".intensity")});
  }
  ReadProbes(in, in.Field(j, "probes", "the bake"), bake.probes);
  // Settings are optional; without them the entry keeps the empty object LightBakeFile starts
  // with.
  if (const auto settings = j.find("settings"); settings != j.end()) bake.settings = *settings;
  return bake;
}

// Pages go first, then the probes, then the manifest. A failure throws at once, so the manifest is
// never replaced unless the files it names were written.
void WriteLightBake(const std::filesystem::path& folder, const LightBakeFile& bake) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw BakeFileError(folder.string() + ": " + error.message());
  const auto write = [&](const std::filesystem::path& file, std::string_view bytes) {
    std::string why;
    if (!files::WriteWholeFile(file, bytes, why)) throw BakeFileError(why);
  };
  Json j = {{"hash", bake.hash}, {"settings", bake.settings}};
  Json pages = Json::array();
  for (std::size_t i = 0; i < bake.pages.size(); ++i) {
    const std::string name = "page" + std::to_string(i) + ".png";
    std::string why;
    if (!bake.pages[i].SavePng(folder / name, why)) throw BakeFileError(why);
    // The outer braces become a JSON object because each inner pair begins with a string. The size
    // pair begins with a number and so becomes a list.
    pages.push_back({{"file", name}, {"size", {bake.pages[i].width, bake.pages[i].height}}});
  }
  j["pages"] = pages;
  Json models = Json::array();
  for (const auto& m : bake.models) {
    Json charts = Json::array();
    for (const Vec4& c : m.charts) charts.push_back({c.x, c.y, c.z, c.w});
    models.push_back({{"object", m.key}, {"page", m.page}, {"charts", charts}});
  }
  j["models"] = models;
  Json lights = Json::array();
  for (const auto& l : bake.lights) lights.push_back({{"object", l.key}, {"intensity", l.intensity}});
  j["lights"] = lights;
  j["probes"] = {{"file", "probes.bin"},
                 {"origin", FieldTraits<Vec3>::ToJson(bake.probes.origin)},
                 {"spacing", bake.probes.spacing},
                 {"counts", {bake.probes.counts.x, bake.probes.counts.y, bake.probes.counts.z}}};
  write(folder / "probes.bin", ProbeBytes(bake.probes));
  // One model a line: small, and a rebake's diff shows what moved.
  std::string text = "{\"hash\": " + Json(bake.hash).dump() + ",\n\"settings\": " + bake.settings.dump() +
                     ",\n\"pages\": " + j["pages"].dump() + ",\n\"probes\": " + j["probes"].dump() +
                     ",\n\"lights\": " + j["lights"].dump() + ",\n\"models\": [";
  // The first model is preceded by a line break alone and later ones by a comma as well. Without
  // models the brackets close at once, which is still valid JSON.
  for (std::size_t i = 0; i < models.size(); ++i) text += (i ? ",\n " : "\n ") + models[i].dump();
  write(folder / kManifest, text + "]}\n");
}

namespace {

// Both members empty means the scene has no bake. A bake together with a problem means it is stale
// but usable; a problem alone means it must not be used.
struct Checked {
  std::optional<LightBakeFile> bake;  // set when it fits the scene
  std::vector<std::string> problems;
};

// Takes the collected scene as an argument so that ApplyLightBake can index the same list that was
// compared here.
Checked Check(World& world, const StaticScene& scene) {
  Checked out;
  const std::string& sceneFile = world.ActiveScene().File();
  if (sceneFile.empty()) return out;
  const std::filesystem::path folder = BakeFolder(sceneFile);
  std::error_code error;
  // With an error code, exists does not throw; a folder that cannot be examined counts as no bake.
  if (!std::filesystem::exists(folder, error)) return out;
  const std::string manifest = (folder / kManifest).string();
  try {
    LightBakeFile bake = ReadLightBake(folder);
    const auto charted = scene.Charted();
    // Comparing the lengths first keeps bake.models[i] in range, and `fits` in the loop condition
    // stops at the first mismatch. Order matters: the same Models listed in another order do not
    // fit.
    bool fits = charted.size() == bake.models.size();
    for (std::size_t i = 0; fits && i < charted.size(); ++i)
      fits = charted[i]->key == bake.models[i].key &&
             static_cast<int>(bake.models[i].charts.size()) == charted[i]->charts;
    if (!fits) {
      out.problems.push_back(manifest + ": the bake does not fit the scene's static Models (run gloam bake " +
                             world.ActiveScene().Name() + "); the scene is drawn unbaked");
      return out;
    }
    // A hash mismatch only warns, because keys and chart counts still agree. A box that was moved
    // keeps its key and its 6 charts, so its placement remains usable though its light is out of
    // date.
    if (bake.hash != HashText(scene.hash))
      out.problems.push_back(manifest + ": the bake is stale: the scene's static geometry, materials or lights " +
                             "changed since it was baked (run gloam bake " + world.ActiveScene().Name() + ")");
    out.bake = std::move(bake);
  } catch (const BakeFileError& e) {
    out.problems.push_back(std::string(e.what()) + "; the scene is drawn unbaked");
  }
  return out;
}

}  // namespace

std::vector<std::string> LightBakeProblems(World& world) { return Check(world, CollectStaticScene(world)).problems; }

std::vector<std::string> ApplyLightBake(World& world) {
  const StaticScene scene = CollectStaticScene(world);
  Checked checked = Check(world, scene);
  for (const std::string& problem : checked.problems) world.log().Warning(problem);
  RenderSystem& render = world.Get<RenderSystem>();
  if (!checked.bake) {
    // Passing null replaces the bake handed over for an earlier scene.
    render.SetBakedLight(nullptr);
    return checked.problems;
  }
  LightBakeFile& bake = *checked.bake;
  // Check has shown that this list and bake.models have equal length and order, so one index
  // serves both.
  const auto charted = scene.Charted();
  for (std::size_t i = 0; i < charted.size(); ++i)
    charted[i]->model->lightmap = {bake.models[i].page, bake.models[i].charts};
  // A light the bake does not list keeps the bakedIntensity it had. If two entries name the same
  // path, the later one wins.
  for (Light* light : scene.lights)
    for (const auto& entry : bake.lights)
      if (entry.key == light->object().Path()) light->bakedIntensity = entry.intensity;
  auto baked = std::make_shared<BakedLight>();
  // Pages and probes are moved out, not copied, so nothing after this may read them from `bake`.
  // The problems live outside it and can still be returned.
  baked->pages = std::move(bake.pages);
  baked->probes = std::move(bake.probes);
  render.SetBakedLight(std::move(baked));
  return checked.problems;
}

}  // namespace gloam
