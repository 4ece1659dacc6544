// The house's rooms, as the loopback mix hears them: an impulse rings longer in the stone cellar
// than in the wooden bedroom (with the rooms the level gives those zones), and a new room comes
// in smoothly rather than at once.
#include <cstdio>
#include <fstream>

#include "engine/audio/loopback_device.h"
#include "engine/reflect/field_traits.h"
#include "game/audio/AmbientZoneClips.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/sound_measure.h"

namespace gloam::game {
namespace {

// The zones' rooms in the shipped house, by zone id.
std::vector<AmbientZoneClips> HouseZones() {
  std::ifstream in(std::string(GLOAM_SOURCE_DIR) + "/content/scenes/gameScene.json");
  const Json scene = Json::parse(in);
  for (const Json& object : scene["objects"])
    for (const Json& component : object.value("components", Json::array()))
      if (component.value("type", "") == "AmbientManager") {
        std::vector<AmbientZoneClips> zones;
        for (const Json& zone : component["zones"])
          zones.push_back(FieldTraits<AmbientZoneClips>::FromJson(zone, NoObjects()));
        return zones;
      }
  return {};
}

class RoomTest : public testing::AudioSceneTest {
 protected:
  RoomTest() : AudioSceneTest(AudioBackend::Loopback) {}
  LoopbackDevice& Device() { return *world.Get<AudioSystem>().Loopback(); }

  // RT60 of a click 2 m ahead in `room`, from what follows the direct sound.
  double Rt60In(const RoomSound& room) {
    world.Get<AudioSystem>().SetRoom(room, 0);
    world.PublishListener({0, 0, 0}, QuatFromEuler({0, 0, 0}));
    SceneObject& speaker = world.CreateObject("Click");
    speaker.transform().SetPosition({0, 0, 2});
    AudioSource& source = *speaker.AddComponent<AudioSource>();
    PcmData click;
    click.samples.assign(4410, 0);
    click.samples[0] = 0.9f;
    source.clip = std::make_shared<const SoundClip>("click", Json(), std::move(click));
    source.spatial = true;
    Step();
    Device().ClearMix();
    source.Play();
    Seconds(room.decay + 1.5f);
    world.Remove(speaker);
    const auto& mix = Device().Mix();
    std::vector<float> left;
    for (std::size_t i = 0; i < mix.size(); i += LoopbackDevice::kChannels) left.push_back(mix[i]);
    const auto direct = std::max_element(left.begin(), left.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    const std::vector<float> tail(direct + Device().SampleRate() / 400, left.end());  // 2.5 ms on
    return gloam::testing::Rt60(tail, Device().SampleRate());
  }
};

TEST_F(RoomTest, TheCellarRingsLongerThanTheBedroom) {
  const std::vector<AmbientZoneClips> zones = HouseZones();
  ASSERT_GE(zones.size(), 2u);
  ASSERT_TRUE(zones[0].room && zones[1].room) << "the bedroom's floor (0) and the cellar (1) set rooms";
  const double bedroom = Rt60In(*zones[0].room), cellar = Rt60In(*zones[1].room);
  std::printf("RT60: bedroom %.2f s, cellar %.2f s\n", bedroom, cellar);
  EXPECT_GT(bedroom, 0.2);
  EXPECT_LT(bedroom, 1.2);
  EXPECT_GT(cellar, 2 * bedroom);
}

TEST_F(RoomTest, ANewRoomIsBlendedInOverASecondAndAHalf) {
  AudioSystem& audio = world.Get<AudioSystem>();
  RoomSound small, large;
  small.decay = 0.5f;
  large.decay = 3.5f;
  audio.SetRoom(small, 0);
  EXPECT_EQ(audio.Room(), small);
  audio.SetRoom(large);
  Seconds(0.75f);
  EXPECT_NEAR(audio.Room().decay, 2.0f, 0.1f) << "half way";
  Seconds(0.8f);
  EXPECT_EQ(audio.Room(), large);
}

}  // namespace
}  // namespace gloam::game
