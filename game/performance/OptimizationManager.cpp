/*
 * Chooses shadows, post-processing, frame rate and shadow map size from the graphics device's
 * name. A startup hook creates one object that is kept alive, and its OnCreate sends the name to
 * the Mali table, the Adreno table or the default rule. A table row or the default ends in Apply,
 * which writes the shared switches in GameOptimizationSettings. An unlisted Mali or Adreno model
 * is only logged, and the settings stay as they were.
 */
#include "game/performance/OptimizationManager.h"

#include "engine/platform.h"
#include "engine/render.h"
#include "game/performance/GameOptimizationSettings.h"

#include <array>
#include <optional>

namespace gloam::game {

GLOAM_DESCRIBE(OptimizationManager, Component) {}

namespace {

// What a model gets: shadows and post-processing together, and a frame rate; or the default rule.
struct Outcome {
  bool on;
  int frameRate;
  // Read by OptimizeForMali alone, which then ignores the other two fields.
  bool useDefault = false;
};
constexpr Outcome kOff30{false, 30}, kOn60{true, 60}, kOn30{true, 30}, kOff60{false, 60};
constexpr Outcome kDefault{false, 0, true};
constexpr int kShadowMap = 1024, kSmallShadowMap = 512;

struct GpuModel {
  const char* name;  // the member's name; its match text drops the leading underscores
  Outcome outcome;
};

// Order matters, since FindModel takes the first row whose text occurs anywhere in the name.
// "G710" is found as "G71", "G510" as "G51" and "G78AE" as "G78"; each pair has equal outcomes. To
// give the longer name an outcome of its own, put it before the shorter one.
constexpr std::array<GpuModel, 27> kMali = {{
    {"_400", kOff30}, {"_450", kOff30},  {"_470", kOff30}, {"T604", kOff30}, {"T624", kOff30},
    {"T628", kOff30}, {"T658", kOff30},  {"T678", kOff30}, {"T720", kOff30}, {"T760", kOff30},
    {"T820", kOff30}, {"T830", kOff30},  {"T860", kOff30}, {"T880", kOff30}, {"G71", kOff30},
    {"G72", kOn60},   {"G51", kOff30},   {"G52", kOn60},   {"G76", kOn30},   {"G77", kOn60},
    {"G78", kOn60},   {"G68", kDefault}, {"G710", kOff30}, {"G610", kOff30}, {"G510", kOff30},
    {"G310", kOff30}, {"G78AE", kOn60},
}};

// The same order rule holds here: a name with "642L" stops at "_642", which has the same outcome.
// Rows must not use kDefault, because OptimizeForAdreno does not look at useDefault and would
// apply a frame rate of 0.
constexpr std::array<GpuModel, 42> kAdreno = {{
    {"_200", kOff30}, {"_203", kOff30}, {"_205", kOff30}, {"_220", kOff30}, {"_225", kOff30},
    {"_302", kOff30}, {"_304", kOff30}, {"_305", kOff30}, {"_306", kOff30}, {"_320", kOff30},
    {"_330", kOff30}, {"_405", kOff30}, {"_418", kOff30}, {"_420", kOff30}, {"_430", kOff30},
    {"_505", kOff30}, {"_506", kOff30}, {"_508", kOff30}, {"_509", kOff30}, {"_510", kOff30},
    {"_512", kOff30}, {"_530", kOn60},  {"_540", kOn60},  {"_610", kOff60}, {"_612", kOff60},
    {"_615", kOff60}, {"_616", kOff60}, {"_618", kOff60}, {"_619", kOff60}, {"_620", kOff60},
    {"_630", kOn60},  {"_640", kOn60},  {"_642", kOn60},  {"_642L", kOn60}, {"_650", kOn60},
    {"_660", kOn60},  {"_662", kOn60},  {"_670", kOn60},  {"_710", kOff60}, {"_730", kOn60},
    {"_740", kOn60},  {"_750", kOn60},
}};

// Turns "_640" into "640"; with the underscore kept, a device name would have to contain it too.
// The view points into the string literal of the table, so it stays valid.
std::string_view MatchText(const char* name) {
  std::string_view text(name);
  while (!text.empty() && text.front() == '_') text.remove_prefix(1);
  return text;
}

// The first model, in declaration order, whose match text occurs in the name.
template <std::size_t N>
const GpuModel* FindModel(const std::array<GpuModel, N>& models, std::string_view gpuName) {
  for (const GpuModel& m : models)
    if (gpuName.find(MatchText(m.name)) != std::string_view::npos) return &m;
  return nullptr;
}

// Constructed with the program's other statics, so no other code has to call
// CreateOptimizationManager by name.
const StartupHook createManager(StartupStage::AfterFirstScene,
                                &OptimizationManager::CreateOptimizationManager);

}  // namespace

void OptimizationManager::CreateOptimizationManager(World& world) {
  SceneObject& object = world.CreateObject("Optimization Manager");
  world.KeepAlive(object);
  object.AddComponent<OptimizationManager>();
}

void OptimizationManager::OnCreate() {
  const std::string gpuName = Platform::GraphicsDeviceName();
  world().log().Line("Detected GPU: " + gpuName);
  // The search minds upper and lower case. A name with neither word takes the default rule,
  // whatever the platform.
  if (gpuName.find("Mali") != std::string::npos)
    OptimizeForMali(gpuName);
  else if (gpuName.find("Adreno") != std::string::npos)
    OptimizeForAdreno(gpuName);
  else
    DefaultOptimization();
}

void OptimizationManager::OptimizeForMali(std::string_view gpuName) {
  const GpuModel* model = FindModel(kMali, gpuName);
  // Does not fall back to DefaultOptimization; that is kept for rows marked kDefault, such as
  // "G68".
  if (!model) {
    world().log().Line("No specific optimization found for Mali GPU");
    return;
  }
  world().log().Line(std::string("Optimizing for Mali GPU: ") + model->name);
  if (model->outcome.useDefault)
    DefaultOptimization();
  else
    Apply(model->outcome.on, model->outcome.frameRate);
}

void OptimizationManager::OptimizeForAdreno(std::string_view gpuName) {
  const GpuModel* model = FindModel(kAdreno, gpuName);
  if (!model) {
    world().log().Line("No specific optimization found for Adreno GPU");
    return;
  }
  world().log().Line(std::string("Optimizing for Adreno GPU: ") + model->name);
  Apply(model->outcome.on, model->outcome.frameRate);
}

// Aims at 60 frames everywhere, with shadows and post-processing on except on Android.
void OptimizationManager::DefaultOptimization() {
  world().log().Line("Applying default optimization settings");
  Apply(!Platform::IsAndroid(), 60);
}

// Sets both switches from one value, so they cannot differ after a call. The small shadow map
// needs both conditions: {true, 30}, as for "G76", gets 512, while {false, 30} and {true, 60} get
// 1024.
void OptimizationManager::Apply(bool on, int frameRate) {
  GameOptimizationSettings::enableShadows = on;
  GameOptimizationSettings::enablePostProcessing = on;
  Platform::SetTargetFrameRate(frameRate);
  // A model that gets shadows but only 30 frames a second has little to spare: a quarter of the
  // shadow map's texels (its soft edges widen a little) costs a quarter of drawing it.
  world().Get<RenderSystem>().SetShadowMapSize(on && frameRate < 60 ? kSmallShadowMap : kShadowMap);
}

}  // namespace gloam::game
