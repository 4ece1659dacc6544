// Skinning and sampling eight creatures a frame, the CPU side: each animator samples and mixes
// its model's clips (a walk/run blend by speed, with a cross-fade now and then) into the node
// objects, and each skinned mesh gets its joint matrices and posed bounds, as the renderer asks
// for them. Budget: under 0.3 ms a frame for all eight.

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/model/model_pose.h"
#include "engine/render/model.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {

using namespace gloam;

constexpr int kJoints = 48;
constexpr int kCreatures = 8;

// A creature's skeleton under an armature: a spine of 8 joints, a neck and head of 4, two long
// arms of 10 (shoulder to finger tips) from the top of the spine and two legs of 6 from its base,
// 48 joints in all; a mesh of 3,000 vertices on it, and three looping clips that turn every joint
// through 30 keys.
std::shared_ptr<const ModelFile> Creature() {
  auto file = std::make_shared<ModelFile>();
  file->name = "bench.glb";
  file->nodes.push_back({"Armature", -1, {}, Vec3(0), Quat(1, 0, 0, 0), Vec3(1), -1, -1});
  ModelSkin skin;
  std::vector<Vec3> rest(1, Vec3(0));  // each node's position in the bind pose
  const auto chain = [&](int from, int length, const Vec3& step) {
    int parent = from;
    for (int k = 0; k < length; ++k) {
      const int index = static_cast<int>(file->nodes.size());
      file->nodes.push_back({"Joint" + std::to_string(index), parent, {}, step, Quat(1, 0, 0, 0), Vec3(1), -1, -1});
      file->nodes[static_cast<std::size_t>(parent)].children.push_back(index);
      rest.push_back(rest[static_cast<std::size_t>(parent)] + step);
      skin.joints.push_back(index);
      skin.inverseBind.push_back(glm::translate(Mat4(1), -rest.back()));
      parent = index;
    }
    return parent;
  };
  const int spineBase = chain(0, 1, Vec3(0, 1, 0));
  const int spineTop = chain(spineBase, 7, Vec3(0, 0.1f, 0));
  chain(spineTop, 4, Vec3(0, 0.08f, 0));
  chain(spineTop, 10, Vec3(0.1f, 0, 0));
  chain(spineTop, 10, Vec3(-0.1f, 0, 0));
  chain(spineBase, 6, Vec3(0.05f, -0.15f, 0));
  chain(spineBase, 6, Vec3(-0.05f, -0.15f, 0));
  file->nodes.push_back({"Body", -1, {}, Vec3(0), Quat(1, 0, 0, 0), Vec3(1), 0, 0});
  file->roots = {0, static_cast<int>(file->nodes.size()) - 1};
  file->skins.push_back(skin);
  ModelPrimitive p;
  for (int v = 0; v < 3000; ++v) {
    ModelVertex vertex;
    const int j = v % kJoints;
    vertex.position = rest[static_cast<std::size_t>(skin.joints[static_cast<std::size_t>(j)])] + Vec3(0, 0, 0.05f);
    vertex.joints = {static_cast<std::uint16_t>(j), static_cast<std::uint16_t>((j + 1) % kJoints), 0, 0};
    vertex.weights = Vec4(0.7f, 0.3f, 0, 0);
    p.vertices.push_back(vertex);
  }
  p.skinned = true;
  file->meshes.push_back({"Body", {p}});
  for (const char* name : {"idle", "walk", "run"}) {
    ModelClip clip{name, 1, {}};
    for (int j = 0; j < kJoints; ++j) {
      ModelChannel c;
      c.node = skin.joints[static_cast<std::size_t>(j)];
      c.path = ChannelPath::Rotation;
      for (int k = 0; k < 30; ++k) {
        c.times.push_back(static_cast<float>(k) / 29);
        const Quat q = glm::angleAxis(0.3f * std::sin(static_cast<float>(k + j)), Vec3(1, 0, 0));
        c.values.push_back({q.x, q.y, q.z, q.w});
      }
      clip.channels.push_back(std::move(c));
    }
    file->clips.push_back(std::move(clip));
  }
  return file;
}

const char* const kController = R"({
  "parameters": {"speed": 0.0, "stop": false},
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Move", "loop": true, "blend": {"parameter": "speed", "clips": [[0, "idle"], [1.5, "walk"], [4, "run"]]},
     "transitions": [{"to": "Still", "conditions": ["stop"], "fade": 0.3}]},
    {"name": "Still", "modelClip": "idle", "loop": true,
     "transitions": [{"to": "Move", "conditions": ["!stop"], "fade": 0.3}]}]}]
})";

void BM_SkinAndSampleEightCreatures(benchmark::State& state) {
  World world;
  world.ResetScene("bench");
  const auto file = Creature();
  const auto controller = AnimatorControllerRef::Inline(Json::parse(kController));
  std::vector<Animator*> animators;
  std::vector<Model*> models;
  for (int i = 0; i < kCreatures; ++i) {
    SceneObject& o = world.CreateObject("Creature" + std::to_string(i));
    o.Activate(false);
    Model* model = o.AddComponent<Model>();
    model->file = {"bench.glb", file};
    Animator* animator = o.AddComponent<Animator>();
    animator->SetController(controller);
    o.Activate(true);
    animators.push_back(animator);
    models.push_back(model);
  }
  const std::vector<JointBox> boxes = JointBoxes(file->meshes[0], kJoints);
  const ModelSkin& skin = file->skins[0];
  const int bodyNode = static_cast<int>(file->nodes.size()) - 1;
  int frame = 0;
  std::vector<Mat4> worlds(kJoints);
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kCreatures; ++i) {
      animators[static_cast<std::size_t>(i)]->SetFloat("speed", 2 + 1.5f * std::sin(0.01f * static_cast<float>(frame + i)));
      animators[static_cast<std::size_t>(i)]->SetBool("stop", (frame / 90 + i) % 4 == 0);
      animators[static_cast<std::size_t>(i)]->Advance(1.0f / 60);
      const auto& objects = models[static_cast<std::size_t>(i)]->NodeObjects();
      for (int j = 0; j < kJoints; ++j)
        worlds[static_cast<std::size_t>(j)] =
            objects[static_cast<std::size_t>(skin.joints[static_cast<std::size_t>(j)])]->transform().LocalToWorld();
      const Mat4 meshWorld = objects[static_cast<std::size_t>(bodyNode)]->transform().LocalToWorld();
      const std::vector<Mat4> matrices = JointMatrices(skin, worlds, meshWorld);
      benchmark::DoNotOptimize(PosedBox(boxes, matrices, meshWorld));
    }
  }
  state.counters["creatures"] = kCreatures;
  state.counters["joints"] = kJoints;
}
BENCHMARK(BM_SkinAndSampleEightCreatures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
