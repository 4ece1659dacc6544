#pragma once
// A model file (glTF 2.0, .glb or .gltf) read into plain data: meshes of one or more primitives,
// materials, the node tree, skins and animation clips. The file is parsed by tinygltf; this
// reader checks everything the engine relies on (accessor types, index ranges, joint counts)
// so that a broken file is a ModelError naming the file and what is wrong, never a crash.
// Cameras and lights in a file are left out, with one log line.
//
// Coordinates: the file's are right-handed with Y up and a model's front facing +Z; the engine's
// are left-handed (X right, Y up, Z forward). The reader mirrors X in everything it reads
// (positions, normals, node transforms, inverse bind matrices, animated values) and turns each
// triangle's winding with it, so a model faces +Z here as in its file, with its right side at +X.

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Skinning takes four joints a vertex; a skin has at most this many joints.
inline constexpr int kMaxJoints = 128;

struct ModelVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv0{0};
  Vec2 uv1{0};
  Vec4 color{1};
  std::array<std::uint16_t, 4> joints{0, 0, 0, 0};
  Vec4 weights{0};
};

struct ModelPrimitive {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  int material = -1;                   // -1: the default material (white, rough)
  bool skinned = false;                // has joints and weights
  bool lightmapUvs = false;            // has a second UV set (TEXCOORD_1), for baked light
  Vec3 min{0}, max{0};                 // bounds of the positions
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // first row at the top
};

// A material's use of an image: which one (-1 for none) through which texture coordinates.
struct ModelTextureRef {
  int image = -1;
  int uvSet = 0;  // 0 or 1
};

struct ModelMaterial {
  std::string name;
  Vec4 baseColor{1};
  ModelTextureRef baseColorTexture;
  ModelTextureRef normalTexture;
  float normalScale = 1;
  float roughness = 1;
  Vec3 emission{0};
  ModelTextureRef emissionTexture;
  bool doubleSided = false;
  bool blend = false;  // alpha mode BLEND
};

struct ModelNode {
  std::string name;  // unique among its siblings (the reader numbers repeats and fills blanks)
  int parent = -1;
  std::vector<int> children;
  Vec3 translation{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  int mesh = -1;
  int skin = -1;
};

struct ModelSkin {
  std::vector<int> joints;        // node indices
  std::vector<Mat4> inverseBind;  // one per joint
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Step, Linear, CubicSpline };

struct ModelChannel {
  int node = 0;
  ChannelPath path = ChannelPath::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // ascending
  // Per key: the value (xyz, or a rotation's xyzw); for cubic splines three per key: in-tangent,
  // value, out-tangent.
  std::vector<Vec4> values;
};

struct ModelClip {
  std::string name;
  float length = 0;  // the last key's time
  std::vector<ModelChannel> channels;
};

struct ModelFile {
  std::string name;  // as level data named it, for messages
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the nodes of the file's scene, in order
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;
  // One line on what the file holds that the engine leaves out (cameras, lights, ...), or "".
  std::string note;

  int FindNode(std::string_view wanted) const;  // -1 when none has it
  int FindClip(std::string_view wanted) const;
};

// Reads the other files a .gltf names (buffers, images), relative to the model's folder; returns
// false with `why` set when it cannot.
using ModelFileReader =
    std::function<bool(const std::string& relative, std::string& bytes, std::string& why)>;

// Parses a model from its bytes (binary .glb when they start with "glTF", else JSON). `name`
// leads every error. Throws ModelError.
std::shared_ptr<const ModelFile> ParseModelFile(std::string_view bytes, const std::string& name,
                                                const ModelFileReader& read);

}  // namespace gloam
