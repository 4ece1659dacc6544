/*
 * Turns the bytes of a glTF model, text or binary, into the engine's own ModelFile. ParseModelFile
 * checks the size and the binary header, lets tinygltf parse with its file access routed to the
 * caller's reader, and hands the library's model to Reader. Reader converts images, materials,
 * meshes, skins, nodes and clips in that order, mirroring X as it goes and throwing ModelError at
 * the first fault it finds. Primitives and channels of kinds it does not convert are counted, and
 * the counts end up in the model's note.
 */
#include "engine/model/model_file.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <set>
#include <tiny_gltf.h>

namespace gloam {

// Returns the first match in file order, or -1. Names are unique among siblings only, so when two
// parents each have a "hand", the one with the lower index is found.
int ModelFile::FindNode(std::string_view wanted) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == wanted) return static_cast<int>(i);
  return -1;
}

// Clip names are kept as the file gives them, so of two clips with the same name only the first
// can be found this way.
int ModelFile::FindClip(std::string_view wanted) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == wanted) return static_cast<int>(i);
  return -1;
}

namespace {

namespace tg = tinygltf;

// The file is right-handed, the engine left-handed: mirroring X keeps a model's front at +Z and
// its right at +X. Reflections of points, directions, rotations and matrices.
Vec3 Mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring X reverses turns about Y and Z and keeps turns about X. A quarter turn about Y, with w
// and y both 0.707, comes out with y at -0.707.
Quat Mirror(const Quat& q) { return {q.w, q.x, -q.y, -q.z}; }
Mat4 Mirror(const Mat4& m) {
  // `s` is its own inverse, so s * m * s is the same transform expressed in mirrored space: a
  // translation of (5, 0, 0) becomes (-5, 0, 0), while a plain scale stays as it is.
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

// The file's other files come only through the reader, by their path relative to the model: the
// library's own file access (which expands `~` and variables) is never used.
struct FileAccess {
  const ModelFileReader* read;
};

// Claims that any file exists, so a missing one is reported by ReadWhole, which knows the reader's
// reason.
bool Exists(const std::string&, void*) { return true; }
std::string Expand(const std::string& path, void*) { return path; }
// `user` is the FileAccess passed to SetFsCallbacks. An empty reader function fails like a missing
// file, so a model that needs no other files can be parsed without one.
bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const auto& access = *static_cast<FileAccess*>(user);
  std::string bytes, why;
  if (!*access.read || !(*access.read)(path, bytes, why)) {
    if (err) *err += "cannot read " + path + " (" + (why.empty() ? "no such file" : why) + ")\n";
    return false;
  }
  out->assign(bytes.begin(), bytes.end());
  return true;
}
bool WriteWhole(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "model files are never written\n";
  return false;
}

// Converts one parsed model into one ModelFile and is meant to run once. Images, materials,
// meshes, skins and nodes keep their positions from the file, so an index read from it can be
// stored unchanged. Both references must outlive the Reader.
class Reader {
 public:
  Reader(const tg::Model& m, ModelFile& out) : m_(m), out_(out) {}

  // Nodes come after meshes and skins because ReadNodes ends by checking the joints of converted
  // meshes against converted skins.
  void Read() {
    for (const tg::Image& image : m_.images) ReadImage(image, out_.images.size());
    for (std::size_t i = 0; i < m_.materials.size(); ++i) ReadMaterial(m_.materials[i], i);
    for (std::size_t i = 0; i < m_.meshes.size(); ++i) ReadMesh(m_.meshes[i], i);
    for (std::size_t i = 0; i < m_.skins.size(); ++i) ReadSkin(m_.skins[i], i);
    ReadNodes();
    for (std::size_t i = 0; i < m_.animations.size(); ++i) ReadClip(m_.animations[i], i);
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw ModelError(what); }

  static std::string At(const char* kind, std::size_t index) {
    return std::string(kind) + " " + std::to_string(index);
  }

  // Also refuses negative indices, so callers for which -1 means "none" must test for that first.
  template <class List>
  static void CheckIndex(int index, const List& list, const std::string& what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
      Fail(what + ": index " + std::to_string(index) + " out of range (the file has " +
           std::to_string(list.size()) + ")");
  }

  // An accessor's elements, checked against its buffer: `components` per element, read as
  // floats (normalised integers map to [0, 1] or [-1, 1], other integers keep their value).
  std::vector<float> Floats(int index, std::initializer_list<int> types, const std::string& what) {
    CheckIndex(index, m_.accessors, what + ", accessor");
    const tg::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
    const std::string where = what + " (accessor " + std::to_string(index) + ")";
    // Any of the listed types is accepted, but the error names only the first, so the preferred
    // type should lead the list.
    if (std::find(types.begin(), types.end(), a.type) == types.end())
      Fail(where + ": wrong accessor type " + TypeName(a.type) + ", expected " + TypeName(*types.begin()));
    if (a.sparse.isSparse) Fail(where + ": sparse accessors are not supported");
    const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int components = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // A size of 8 is a double, which Component has no case for.
    if (size <= 0 || size == 8) Fail(where + ": unknown component type " + std::to_string(a.componentType));
    // Tested before the allocation below, so a tiny file cannot ask for an enormous array just by
    // stating a count.
    if (a.count > (64u << 20)) Fail(where + ": too many elements (" + std::to_string(a.count) + ")");
    std::vector<float> out(a.count * static_cast<std::size_t>(components), 0.0f);
    if (a.count == 0) return out;
    if (a.bufferView < 0) return out;  // all zeros, as the format has it
    CheckIndex(a.bufferView, m_.bufferViews, where + ", buffer view");
    const tg::BufferView& view = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    CheckIndex(view.buffer, m_.buffers, where + ", buffer");
    const std::vector<unsigned char>& data = m_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
    // A stride of 0 means the elements are packed without gaps.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) Fail(where + ": byte stride " + std::to_string(stride) + " is smaller than an element");
    // The last element needs only its own bytes, not a whole stride. Three VEC3 floats at stride
    // 32 and offset 0 span 32 * 2 + 12 = 76 bytes, so a view of 76 is enough though 3 * 32 is 96.
    const std::size_t span = a.byteOffset + stride * (a.count - 1) + element;
    // The length is compared with what remains after the offset, since adding the two first could
    // wrap around. The first condition keeps that subtraction from going below zero.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      Fail(where + ": buffer view " + std::to_string(a.bufferView) + " runs past the end of its buffer (" +
           std::to_string(data.size()) + " bytes; missing buffer?)");
    if (span > view.byteLength)
      Fail(where + ": " + std::to_string(a.count) + " elements run past the end of buffer view " +
           std::to_string(a.bufferView));
    const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < components; ++c)
        out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
            Component(base + i * stride + static_cast<std::size_t>(c * size), a.componentType, a.normalized);
    return out;
  }

  static float Component(const unsigned char* p, int type, bool normalized) {
    // The first argument only selects the type to read. The bytes are copied out because an
    // element may start at an unaligned address. A normalised signed byte of -128 gives -128 /
    // 127, just under -1, which the clamp brings back to -1.
    auto read = [&]<class T>(T, float scale) {
      T v;
      std::memcpy(&v, p, sizeof v);
      const float f = static_cast<float>(v);
      return normalized ? std::max(f / scale, -1.0f) : f;
    };
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        // Infinity and NaN become 0, so later range checks and sums work on finite input.
        return std::isfinite(v) ? v : 0.0f;
      }
      case TINYGLTF_COMPONENT_TYPE_BYTE: return read(std::int8_t{}, 127.0f);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return read(std::uint8_t{}, 255.0f);
      case TINYGLTF_COMPONENT_TYPE_SHORT: return read(std::int16_t{}, 32767.0f);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return read(std::uint16_t{}, 65535.0f);
      // Unsigned 32-bit values land here. As floats they are exact up to 2^24 and rounded above
      // that.
      default: return read(std::uint32_t{}, 4294967295.0f);
    }
  }

  static std::string TypeName(int type) {
    switch (type) {
      case TINYGLTF_TYPE_SCALAR: return "SCALAR";
      case TINYGLTF_TYPE_VEC2: return "VEC2";
      case TINYGLTF_TYPE_VEC3: return "VEC3";
      case TINYGLTF_TYPE_VEC4: return "VEC4";
      case TINYGLTF_TYPE_MAT2: return "MAT2";
      case TINYGLTF_TYPE_MAT3: return "MAT3";
      case TINYGLTF_TYPE_MAT4: return "MAT4";
    }
    return std::to_string(type);
  }

  void ReadImage(const tg::Image& image, std::size_t index) {
    ModelImage out;
    const std::string where = At("image", index);
    if (image.bits != 8 || image.width <= 0 || image.height <= 0 || image.component < 1 || image.component > 4)
      Fail(where + ": not an 8-bit picture that could be decoded");
    const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const auto channels = static_cast<std::size_t>(image.component);
    // The loop below indexes by the stated size, so the decoded data must be at least that long.
    if (image.image.size() < pixels * channels) Fail(where + ": fewer pixels than its size");
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
      const unsigned char* p = &image.image[i * channels];
      // One or two channels are grey, the second being alpha; three or four are colour. A
      // two-channel pixel (200, 50) becomes (200, 200, 200, 50), and pixels without alpha get 255.
      const unsigned char grey = p[0];
      out.rgba[i * 4 + 0] = grey;
      out.rgba[i * 4 + 1] = channels >= 3 ? p[1] : grey;
      out.rgba[i * 4 + 2] = channels >= 3 ? p[2] : grey;
      out.rgba[i * 4 + 3] = channels == 4 ? p[3] : channels == 2 ? p[1] : 255;
    }
    out_.images.push_back(std::move(out));
  }

  // Follows a texture to its image and keeps only the image index and the coordinate set. A
  // negative index means the material has no such texture and gives a default reference, while a
  // texture whose image is missing is an error.
  ModelTextureRef Texture(int texture, int uvSet, const std::string& what) {
    if (texture < 0) return {};
    CheckIndex(texture, m_.textures, what + ", texture");
    const int source = m_.textures[static_cast<std::size_t>(texture)].source;
    CheckIndex(source, m_.images, what + ", texture " + std::to_string(texture) + " image");
    if (uvSet < 0 || uvSet > 1) Fail(what + ": texture coordinates " + std::to_string(uvSet) + " (only 0 and 1 exist)");
    return {source, uvSet};
  }

  void ReadMaterial(const tg::Material& m, std::size_t index) {
    const std::string where = At("material", index);
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    // Both limits are needed: a longer list is cut at four values, and a shorter one leaves the
    // remaining components at their defaults.
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
      out.baseColor[static_cast<int>(i)] = static_cast<float>(pbr.baseColorFactor[i]);
    out.baseColorTexture = Texture(pbr.baseColorTexture.index, pbr.baseColorTexture.texCoord, where + " base colour");
    out.normalTexture = Texture(m.normalTexture.index, m.normalTexture.texCoord, where + " normal map");
    out.normalScale = static_cast<float>(m.normalTexture.scale);
    out.roughness = std::clamp(static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
    for (std::size_t i = 0; i < 3 && i < m.emissiveFactor.size(); ++i)
      out.emission[static_cast<int>(i)] = static_cast<float>(m.emissiveFactor[i]);
    out.emissionTexture = Texture(m.emissiveTexture.index, m.emissiveTexture.texCoord, where + " emission");
    out.doubleSided = m.doubleSided;
    out.blend = m.alphaMode == "BLEND";
    out_.materials.push_back(std::move(out));
  }

  // The accessor of an attribute, or -1 when the primitive has none.
  static int Attribute(const tg::Primitive& p, const char* name) {
    const auto found = p.attributes.find(name);
    return found == p.attributes.end() ? -1 : found->second;
  }

  // A mesh left with no triangle primitives is still added, since nodes refer to meshes by index.
  // Errors number primitives as the file does, which can differ from their place in the result
  // once one has been skipped.
  void ReadMesh(const tg::Mesh& mesh, std::size_t index) {
    ModelMesh out;
    out.name = mesh.name;
    for (std::size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
      const tg::Primitive& p = mesh.primitives[pi];
      const std::string where = At("mesh", index) + " primitive " + std::to_string(pi);
      if (p.mode != TINYGLTF_MODE_TRIANGLES) {
        ++skippedPrimitives_;
        continue;
      }
      out.primitives.push_back(ReadPrimitive(p, where));
    }
    out_.meshes.push_back(std::move(out));
  }

  // The positions fix the vertex count that the other attributes must match. Triangle winding is
  // corrected before normals are computed, because computed normals follow the winding.
  ModelPrimitive ReadPrimitive(const tg::Primitive& p, const std::string& where) {
    ModelPrimitive out;
    const int position = Attribute(p, "POSITION");
    if (position < 0) Fail(where + ": no POSITION attribute");
    const std::vector<float> positions = Floats(position, {TINYGLTF_TYPE_VEC3}, where + " POSITION");
    const std::size_t n = positions.size() / 3;
    out.vertices.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.vertices[i].position = Mirror(glm::make_vec3(&positions[i * 3]));

    // Every other attribute has one element per vertex.
    const auto attribute = [&](const char* name, std::initializer_list<int> types) -> std::vector<float> {
      const int accessor = Attribute(p, name);
      if (accessor < 0) return {};
      std::vector<float> values = Floats(accessor, types, where + " " + name);
      const auto count = m_.accessors[static_cast<std::size_t>(accessor)].count;
      // Without this check the per-vertex loop below could read past the end of a shorter
      // attribute.
      if (count != n)
        Fail(where + " " + name + ": " + std::to_string(count) + " elements for " + std::to_string(n) + " vertices");
      return values;
    };
    const auto normals = attribute("NORMAL", {TINYGLTF_TYPE_VEC3});
    const auto uv0 = attribute("TEXCOORD_0", {TINYGLTF_TYPE_VEC2});
    const auto uv1 = attribute("TEXCOORD_1", {TINYGLTF_TYPE_VEC2});
    out.lightmapUvs = !uv1.empty();
    const auto colors = attribute("COLOR_0", {TINYGLTF_TYPE_VEC4, TINYGLTF_TYPE_VEC3});
    const auto joints = attribute("JOINTS_0", {TINYGLTF_TYPE_VEC4});
    const auto weights = attribute("WEIGHTS_0", {TINYGLTF_TYPE_VEC4});
    if (joints.empty() != weights.empty()) Fail(where + ": JOINTS_0 and WEIGHTS_0 come together");
    // Colours may have three or four parts, told apart by length: 40 floats for 10 vertices means
    // 4 with alpha, 30 means 3 and an alpha of 1. The test of `n` avoids dividing by zero.
    const std::size_t colorSize = n ? colors.size() / n : 0;
    for (std::size_t i = 0; i < n; ++i) {
      ModelVertex& v = out.vertices[i];
      if (!normals.empty()) v.normal = Mirror(glm::make_vec3(&normals[i * 3]));
      if (!uv0.empty()) v.uv0 = glm::make_vec2(&uv0[i * 2]);
      if (!uv1.empty()) v.uv1 = glm::make_vec2(&uv1[i * 2]);
      if (!colors.empty())
        v.color = colorSize == 4 ? glm::make_vec4(&colors[i * 4]) : Vec4(glm::make_vec3(&colors[i * 3]), 1);
      if (!joints.empty()) {
        for (int k = 0; k < 4; ++k) {
          const float j = joints[i * 4 + static_cast<std::size_t>(k)];
          // The general limit is tested before the narrowing to 16 bits. Whether the skin in use
          // really has the joint is known only once a node pairs mesh with skin, so
          // CheckSkinnedMesh tests that later.
          if (j < 0 || j >= kMaxJoints)
            Fail(where + " JOINTS_0: joint " + std::to_string(static_cast<long long>(j)) + " of vertex " +
                 std::to_string(i) + " is out of range (at most " + std::to_string(kMaxJoints) + " joints)");
          v.joints[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(j);
        }
        // Negative weights are cut to 0 and the rest scaled to add up to 1: (2, 1, 1, 0) becomes
        // (0.5, 0.25, 0.25, 0). If nothing is left, the vertex follows its first joint entirely.
        Vec4 w = glm::max(glm::make_vec4(&weights[i * 4]), Vec4(0));
        const float sum = w.x + w.y + w.z + w.w;
        v.weights = sum > 0 ? w / sum : Vec4(1, 0, 0, 0);
      }
    }
    out.skinned = !joints.empty();

    if (p.indices >= 0) {
      const std::vector<float> indices = Floats(p.indices, {TINYGLTF_TYPE_SCALAR}, where + " indices");
      // Floats accepts signed and floating-point components too, so the type is checked separately
      // for indices.
      const int type = m_.accessors[static_cast<std::size_t>(p.indices)].componentType;
      if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
          type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Fail(where + " indices: wrong component type " + std::to_string(type) + " (unsigned integers only)");
      out.indices.reserve(indices.size());
      for (float f : indices) {
        // Floats hold every index below 2^24 exactly; larger ones are out of range anyway.
        if (f < 0 || f >= static_cast<float>(n))
          Fail(where + " indices: index " + std::to_string(static_cast<long long>(f)) +
               " out of range (" + std::to_string(n) + " vertices)");
        out.indices.push_back(static_cast<std::uint32_t>(f));
      }
    } else {
      // Without an index list the vertices are taken in order, each three making a triangle.
      for (std::size_t i = 0; i < n; ++i) out.indices.push_back(static_cast<std::uint32_t>(i));
    }
    if (out.indices.size() % 3 != 0)
      Fail(where + ": " + std::to_string(out.indices.size()) + " indices do not make whole triangles");
    // Mirroring X turns each triangle inside out; swapping its last two corners, 0 1 2 to 0 2 1,
    // turns it back. Dropping either the mirroring or this swap would make front faces look like
    // back faces.
    for (std::size_t i = 0; i < out.indices.size(); i += 3) std::swap(out.indices[i + 1], out.indices[i + 2]);
    if (p.material >= 0) CheckIndex(p.material, m_.materials, where + ", material");
    out.material = p.material;
    // Has to follow the swap above: on the uncorrected order the computed normals would point
    // inwards.
    if (normals.empty()) SmoothNormals(out);
    // A primitive without vertices keeps its default bounds, as there is no first position to
    // start from.
    if (n) {
      out.min = out.max = out.vertices[0].position;
      for (const ModelVertex& v : out.vertices) {
        out.min = glm::min(out.min, v.position);
        out.max = glm::max(out.max, v.position);
      }
    }
    return out;
  }

  // Without normals in the file: the area-weighted average of the faces around each vertex.
  static void SmoothNormals(ModelPrimitive& p) {
    std::vector<Vec3> sum(p.vertices.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      const std::uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
      // The cross product's length is twice the triangle's area, so adding it without normalising
      // is what gives larger faces more weight. A face with no area adds nothing.
      const Vec3 face = glm::cross(p.vertices[b].position - p.vertices[a].position,
                                   p.vertices[c].position - p.vertices[a].position);
      for (std::uint32_t k : {a, b, c}) sum[k] += face;
    }
    // A vertex that no face uses, or whose faces cancel out, has a zero sum that cannot be
    // normalised, so it gets a normal pointing up.
    for (std::size_t i = 0; i < sum.size(); ++i)
      p.vertices[i].normal = glm::length(sum[i]) > 0 ? glm::normalize(sum[i]) : Vec3(0, 1, 0);
  }

  void ReadSkin(const tg::Skin& skin, std::size_t index) {
    const std::string where = At("skin", index);
    ModelSkin out;
    if (skin.joints.empty()) Fail(where + ": no joints");
    if (skin.joints.size() > static_cast<std::size_t>(kMaxJoints))
      Fail(where + ": too many joints (" + std::to_string(skin.joints.size()) + ", at most " +
           std::to_string(kMaxJoints) + ")");
    for (int joint : skin.joints) {
      CheckIndex(joint, m_.nodes, where + ", joint");
      out.joints.push_back(joint);
    }
    // Identity stands in when the file gives no matrices.
    out.inverseBind.assign(out.joints.size(), Mat4(1));
    if (skin.inverseBindMatrices >= 0) {
      const auto m = Floats(skin.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, where + " inverse bind matrices");
      // Too few matrices is an error; surplus ones are ignored.
      if (m.size() / 16 < out.joints.size())
        Fail(where + " inverse bind matrices: " + std::to_string(m.size() / 16) + " for " +
             std::to_string(out.joints.size()) + " joints");
      // Mirrored like the nodes' transforms, because the two are combined when a mesh is skinned
      // and must be in the same space.
      for (std::size_t j = 0; j < out.joints.size(); ++j) out.inverseBind[j] = Mirror(glm::make_mat4(&m[j * 16]));
    }
    out_.skins.push_back(std::move(out));
  }

  // Links parents and children, picks the roots, checks skinned meshes and finally makes names
  // unique. Naming comes last because it goes through the finished root and child lists.
  void ReadNodes() {
    // All nodes exist before the first is read, since a node writes itself as parent into children
    // that may come later in the list.
    out_.nodes.resize(m_.nodes.size());
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      const tg::Node& n = m_.nodes[i];
      ModelNode& out = out_.nodes[i];
      const std::string where = At("node", i);
      out.name = n.name;
      if (n.mesh >= 0) CheckIndex(n.mesh, m_.meshes, where + ", mesh");
      if (n.skin >= 0) CheckIndex(n.skin, m_.skins, where + ", skin");
      out.mesh = n.mesh;
      // A skin on a node without a mesh has nothing to deform, so it is dropped after its index
      // has been checked.
      out.skin = n.mesh >= 0 ? n.skin : -1;
      // A full matrix takes precedence over separate translation, rotation and scale.
      if (n.matrix.size() == 16) {
        Mat4 m;
        // The file and glm both store matrices column by column, so the values copy straight
        // across.
        for (int k = 0; k < 16; ++k) glm::value_ptr(m)[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
        Vec3 skew;
        Vec4 perspective;
        // The matrix is mirrored first, so its parts need no further mirroring. Skew and
        // perspective are discarded, as a node stores only translation, rotation and scale.
        glm::decompose(Mirror(m), out.scale, out.rotation, out.translation, skew, perspective);
      } else {
        if (n.translation.size() == 3)
          out.translation = Mirror(Vec3(n.translation[0], n.translation[1], n.translation[2]));
        if (n.rotation.size() == 4) {
          // The file stores x, y, z, w while this constructor takes w first, hence index 3 at the
          // front.
          const Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                       static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
          // A quaternion of length zero cannot be normalised and is read as no rotation.
          out.rotation = glm::length(q) > 0 ? Mirror(glm::normalize(q)) : Quat(1, 0, 0, 0);
        }
        // Scale is not mirrored: stretching along X is the same on either side of the mirror.
        if (n.scale.size() == 3) out.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
      }
      for (int child : n.children) {
        CheckIndex(child, m_.nodes, where + ", child");
        ModelNode& c = out_.nodes[static_cast<std::size_t>(child)];
        // A node can be claimed once and never by itself. The parent field doubles as the record
        // of having been claimed, so a child listed twice by the same node is refused as well.
        if (c.parent >= 0 || child == static_cast<int>(i))
          Fail(At("node", static_cast<std::size_t>(child)) + " has more than one parent");
        c.parent = static_cast<int>(i);
        out.children.push_back(child);
      }
    }
    if (!m_.scenes.empty()) {
      // Without a default scene the first one is used. Only that scene supplies roots; nodes
      // belonging to other scenes stay in the list so that indices hold.
      const int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
      CheckIndex(scene, m_.scenes, "the default scene");
      for (int root : m_.scenes[static_cast<std::size_t>(scene)].nodes) {
        CheckIndex(root, m_.nodes, "scene " + std::to_string(scene) + ", node");
        if (out_.nodes[static_cast<std::size_t>(root)].parent >= 0)
          Fail("scene " + std::to_string(scene) + ": node " + std::to_string(root) + " is a child of another node");
        out_.roots.push_back(root);
      }
    } else {
      // A file without scenes makes each parentless node a root.
      for (std::size_t i = 0; i < out_.nodes.size(); ++i)
        if (out_.nodes[i].parent < 0) out_.roots.push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < out_.nodes.size(); ++i) CheckSkinnedMesh(i);
    NameNodes();
  }

  // Every vertex of a skinned mesh names a joint its skin has.
  void CheckSkinnedMesh(std::size_t index) {
    // Checked per node and not per mesh, because nodes may share a mesh yet use different skins.
    // Joints with zero weight are tested too, so any joint number stored in a vertex is valid for
    // the skin.
    const ModelNode& node = out_.nodes[index];
    if (node.mesh < 0 || node.skin < 0) return;
    const std::size_t joints = out_.skins[static_cast<std::size_t>(node.skin)].joints.size();
    for (const ModelPrimitive& p : out_.meshes[static_cast<std::size_t>(node.mesh)].primitives)
      for (const ModelVertex& v : p.vertices)
        for (std::uint16_t j : v.joints)
          if (j >= joints)
            Fail(At("node", index) + ": mesh " + std::to_string(node.mesh) + " names joint " +
                 std::to_string(j) + ", out of range for skin " + std::to_string(node.skin) + " (" +
                 std::to_string(joints) + " joints)");
  }

  // Nodes become objects named after them: a name is made unique among its siblings and free of
  // the path separator, and a nameless node is called after its index.
  void NameNodes() {
    const auto name = [&](const std::vector<int>& siblings) {
      // A fresh set for each group of siblings, so equal names under different parents are left
      // alone.
      std::set<std::string> taken;
      for (int i : siblings) {
        std::string& n = out_.nodes[static_cast<std::size_t>(i)].name;
        std::replace(n.begin(), n.end(), '/', '_');
        if (n.empty()) n = "node" + std::to_string(i);
        const std::string base = n;
        // Counts up until a name is free: arm, arm, arm become arm, arm.2, arm.3. If the file
        // already has a sibling arm.2 earlier in the list, the next duplicate of arm skips to
        // arm.3.
        for (int k = 2; !taken.insert(n).second; ++k) n = base + "." + std::to_string(k);
      }
    };
    name(out_.roots);
    for (const ModelNode& n : out_.nodes) name(n.children);
  }

  // Converts one animation channel by channel. Channels of an unsupported kind or without a target
  // node are left out, while a fault in a supported one rejects the model.
  void ReadClip(const tg::Animation& a, std::size_t index) {
    ModelClip out;
    out.name = a.name.empty() ? "clip" + std::to_string(index) : a.name;
    const std::string where = "animation " + std::to_string(index) + " (" + out.name + ")";
    for (std::size_t ci = 0; ci < a.channels.size(); ++ci) {
      const tg::AnimationChannel& c = a.channels[ci];
      const std::string at = where + " channel " + std::to_string(ci);
      ModelChannel ch;
      if (c.target_path == "translation") ch.path = ChannelPath::Translation;
      else if (c.target_path == "rotation") ch.path = ChannelPath::Rotation;
      else if (c.target_path == "scale") ch.path = ChannelPath::Scale;
      else {
        // Counted so that the model's note can mention it.
        ++skippedChannels_;
        continue;
      }
      if (c.target_node < 0) continue;  // targets something an extension names
      CheckIndex(c.target_node, m_.nodes, at + ", node");
      ch.node = c.target_node;
      CheckIndex(c.sampler, a.samplers, at + ", sampler");
      const tg::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
      if (s.interpolation == "STEP") ch.interpolation = Interpolation::Step;
      else if (s.interpolation == "CUBICSPLINE") ch.interpolation = Interpolation::CubicSpline;
      else if (s.interpolation.empty() || s.interpolation == "LINEAR") ch.interpolation = Interpolation::Linear;
      else Fail(at + ": unknown interpolation " + s.interpolation);
      // Times and values are separate accessors, so their lengths have to be compared below before
      // they can be paired.
      ch.times = Floats(s.input, {TINYGLTF_TYPE_SCALAR}, at + " times");
      if (ch.times.empty()) Fail(at + ": no keyframes");
      // Written as a negated "greater than", so equal times are refused along with falling ones
      // and no two keys share a moment.
      for (std::size_t k = 1; k < ch.times.size(); ++k)
        if (!(ch.times[k] > ch.times[k - 1])) Fail(at + " times: not increasing at key " + std::to_string(k));
      // Testing the first time is enough, as the loop above has shown that the others are larger.
      if (ch.times.front() < 0) Fail(at + " times: negative");
      const bool rotation = ch.path == ChannelPath::Rotation;
      const int components = rotation ? 4 : 3;
      const auto values = Floats(s.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, at + " values");
      // A cubic spline stores three entries for each key: incoming tangent, value and outgoing
      // tangent. Four keys therefore need 12 entries, where the other modes need 4.
      const std::size_t perKey = ch.interpolation == Interpolation::CubicSpline ? 3 : 1;
      const std::size_t count = values.size() / static_cast<std::size_t>(components);
      if (count != ch.times.size() * perKey)
        Fail(at + ": " + std::to_string(count) + " values for " + std::to_string(ch.times.size()) + " keys");
      for (std::size_t k = 0; k < count; ++k) {
        // Rotations stay in the file's x, y, z, w order here, unlike Quat's constructor. They are
        // not normalised, since for a cubic spline some of these entries are tangents, which need
        // not have unit length.
        const float* v = &values[k * static_cast<std::size_t>(components)];
        // Translations (and their tangents) mirror as points, rotations as rotations.
        if (rotation) ch.values.push_back(Vec4(v[0], -v[1], -v[2], v[3]));
        else if (ch.path == ChannelPath::Translation) ch.values.push_back(Vec4(-v[0], v[1], v[2], 0));
        else ch.values.push_back(Vec4(v[0], v[1], v[2], 0));
      }
      // The clip lasts until the latest key of any channel that was kept; a skipped channel does
      // not lengthen it.
      out.length = std::max(out.length, ch.times.back());
      out.channels.push_back(std::move(ch));
    }
    out_.clips.push_back(std::move(out));
  }

 public:
  // ParseModelFile reads these after Read to write the note.
  int skippedPrimitives_ = 0, skippedChannels_ = 0;

 private:
  const tg::Model& m_;
  ModelFile& out_;
};

// The header and chunk table of a binary file, checked before the library reads them.
void CheckBinaryHeader(std::string_view bytes, const std::string& name) {
  // Copies four bytes from any offset without needing alignment. It does no bounds check, so
  // callers must first make sure that at + 4 lies within the file.
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  // Twelve bytes of file header and eight of the first chunk's header; the fixed offsets read
  // below, up to 16, need them all.
  if (bytes.size() < 20) throw ModelError(name + ": a binary model shorter than its header");
  if (u32(4) != 2) throw ModelError(name + ": binary model version " + std::to_string(u32(4)) + ", expected 2");
  // A file longer than its header says is accepted, but from here on the stated length is the
  // limit for the chunks.
  if (u32(8) > bytes.size())
    throw ModelError(name + ": the header says " + std::to_string(u32(8)) + " bytes, the file has " +
                     std::to_string(bytes.size()));
  // Summed in 64 bits, so a chunk length near the 32-bit maximum cannot wrap around and pass as
  // small.
  const std::uint64_t jsonEnd = 20ull + u32(12);
  if (jsonEnd > u32(8) || u32(16) != 0x4E4F534A)
    throw ModelError(name + ": the first chunk is not JSON within the file");
  // The second chunk is optional and is checked only when its 8-byte header fits. With the JSON
  // ending at 120 and a stated length of 400, that chunk may hold at most 400 - 128 = 272 bytes.
  if (jsonEnd + 8 <= u32(8) && jsonEnd + 8 + u32(static_cast<std::size_t>(jsonEnd)) > u32(8))
    throw ModelError(name + ": the binary chunk runs past the end of the file");
}

}  // namespace

// Returns a finished model or throws a ModelError that begins with `name`; nothing partly read
// gets out.
std::shared_ptr<const ModelFile> ParseModelFile(std::string_view bytes, const std::string& name,
                                                const ModelFileReader& read) {
  // The limit also means that the size fits the unsigned int the library takes.
  if (bytes.size() > (64u << 20)) throw ModelError(name + ": larger than 64 MiB");
  const bool binary = bytes.starts_with("glTF");
  if (binary) CheckBinaryHeader(bytes, name);
  tg::TinyGLTF loader;
  // Holds only a pointer to `read`, which is enough because the library calls back during the load
  // below and `access` lives until this function returns.
  FileAccess access{&read};
  loader.SetFsCallbacks({&Exists, &Expand, &ReadWhole, &WriteWhole, &access});
  tg::Model model;
  std::string err, warn;
  const auto size = static_cast<unsigned int>(bytes.size());
  bool ok = false;
  // An exception from the library is turned into its error text, so it takes the same path as an
  // ordinary failure.
  try {
    ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn,
                                              reinterpret_cast<const unsigned char*>(bytes.data()), size, "")
                : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, "");
  } catch (const std::exception& e) {
    err = e.what();
  }
  // The library may report several lines. Trailing breaks are dropped and inner ones become
  // semicolons, so the error stays on one line.
  if (!ok) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    std::replace(err.begin(), err.end(), '\n', ';');
    throw ModelError(name + ": " + (err.empty() ? "not a model file" : err));
  }
  auto out = std::make_shared<ModelFile>();
  out->name = name;
  Reader reader(model, *out);
  try {
    reader.Read();
  } catch (const ModelError& e) {
    throw ModelError(name + ": " + e.what());
  }
  std::vector<std::string> left;
  // A count of zero adds nothing. With two cameras and one light the note ends in "left out 2
  // cameras, 1 light".
  const auto count = [&](std::size_t n, const char* one, const char* many) {
    if (n) left.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
  };
  count(model.cameras.size(), "camera", "cameras");
  count(model.lights.size(), "light", "lights");
  count(static_cast<std::size_t>(reader.skippedPrimitives_), "primitive that is not triangles",
        "primitives that are not triangles");
  count(static_cast<std::size_t>(reader.skippedChannels_), "morph-weight channel", "morph-weight channels");
  if (!left.empty()) {
    out->note = "model " + name + ": left out ";
    for (std::size_t i = 0; i < left.size(); ++i) out->note += (i ? ", " : "") + left[i];
  }
  return out;
}

}  // namespace gloam
