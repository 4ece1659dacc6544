#pragma once
// Picks shadows, post-processing and the target frame rate from the graphics processor's name,
// once per run after the first scene has loaded. Two families are known by model: Mali and
// Adreno; anything else takes the default.

#include "engine/core.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gloam::game {

class OptimizationManager : public Component {
  GLOAM_CLASS(OptimizationManager)
 public:
  enum class MaliGPUs : std::int32_t {
    _400, _450, _470, T604, T624, T628, T658, T678, T720, T760, T820, T830, T860, T880,
    G71, G72, G51, G52, G76, G77, G78, G68, G710, G610, G510, G310, G78AE,
  };
  enum class AdrenoGPUs : std::int32_t {
    _200, _203, _205, _220, _225, _302, _304, _305, _306, _320, _330, _405, _418, _420,
    _430, _505, _506, _508, _509, _510, _512, _530, _540, _610, _612, _615, _616, _618,
    _619, _620, _630, _640, _642, _642L, _650, _660, _662, _670, _710, _730, _740, _750,
  };

  // Creates the kept-alive "Optimization Manager" object with this component, which detects at once.
  static void CreateOptimizationManager(World& world);

  void OnCreate() override;

 private:
  void OptimizeForMali(std::string_view gpuName);
  void OptimizeForAdreno(std::string_view gpuName);
  void DefaultOptimization();
  void Apply(bool on, int frameRate);
};

}  // namespace gloam::game
