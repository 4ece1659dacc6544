/*
 * Assembles a glTF document from a JSON tree and one growing byte buffer. Floats, Indices and
 * Joints append their data to the buffer, describe it with a buffer view and an accessor, and
 * return the accessor's index for use in a mesh or skin. Text brings the two halves together by
 * embedding the buffer in a copy of the tree.
 */
#include "gltf_builder.h"

#include <cstring>

namespace gloam::testing {

namespace {

// Packs three bytes into a 24-bit number and cuts it into four 6-bit digits. Bytes missing at the
// end count as zero and '=' replaces the digits they would have filled: the single byte 0x4D
// becomes "TQ==".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                            (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                            (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

}  // namespace

// The lists start as empty arrays, so the index of a new entry is the size after appending, less
// one.
GltfBuilder::GltfBuilder() {
  json_ = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", nlohmann::json::array()}}}},
           {"nodes", nlohmann::json::array()}, {"meshes", nlohmann::json::array()},
           {"accessors", nlohmann::json::array()}, {"bufferViews", nlohmann::json::array()}};
}

int GltfBuilder::View(std::size_t offset, std::size_t length) {
  json_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
  return static_cast<int>(json_["bufferViews"].size()) - 1;
}

int GltfBuilder::Floats(const std::vector<float>& values, const std::string& type) {
  // The offset is a multiple of four, as floats need, because Indices and Joints pad the buffer
  // after their own data.
  const std::size_t offset = bytes_.size();
  bytes_.resize(offset + values.size() * 4);
  std::memcpy(bytes_.data() + offset, values.data(), values.size() * 4);
  // Numbers per element, with 16 for "MAT4" and any type not named here: 32 floats of "MAT4" make
  // a count of 2.
  const std::size_t per = type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
  json_["accessors"].push_back({{"bufferView", View(offset, values.size() * 4)}, {"componentType", 5126},
                                {"count", values.size() / per}, {"type", type}});
  return static_cast<int>(json_["accessors"].size()) - 1;
}

int GltfBuilder::Indices(const std::vector<std::uint16_t>& values) {
  const std::size_t offset = bytes_.size();
  bytes_.resize(offset + values.size() * 2);
  std::memcpy(bytes_.data() + offset, values.data(), values.size() * 2);
  while (bytes_.size() % 4) bytes_.push_back(0);
  // The view covers the values without the padding: three indices take 6 bytes in the view and 8
  // in the buffer.
  json_["accessors"].push_back({{"bufferView", View(offset, values.size() * 2)}, {"componentType", 5123},
                                {"count", values.size()}, {"type", "SCALAR"}});
  return static_cast<int>(json_["accessors"].size()) - 1;
}

int GltfBuilder::Joints(const std::vector<std::uint8_t>& values) {
  const std::size_t offset = bytes_.size();
  bytes_.insert(bytes_.end(), values.begin(), values.end());
  while (bytes_.size() % 4) bytes_.push_back(0);
  json_["accessors"].push_back({{"bufferView", View(offset, values.size())}, {"componentType", 5121},
                                {"count", values.size() / 4}, {"type", "VEC4"}});
  return static_cast<int>(json_["accessors"].size()) - 1;
}

int GltfBuilder::Mesh(const nlohmann::json& attributes, int indices, int material) {
  nlohmann::json primitive = {{"attributes", attributes}};
  // A negative index leaves the property out of the primitive altogether.
  if (indices >= 0) primitive["indices"] = indices;
  if (material >= 0) primitive["material"] = material;
  json_["meshes"].push_back({{"primitives", {primitive}}});
  return static_cast<int>(json_["meshes"].size()) - 1;
}

int GltfBuilder::Node(nlohmann::json node) {
  json_["nodes"].push_back(std::move(node));
  return static_cast<int>(json_["nodes"].size()) - 1;
}

// Node only adds to the node list; a node enters the scene through this call or as the child of
// one that did.
void GltfBuilder::Root(int node) { json_["scenes"][0]["nodes"].push_back(node); }

std::string GltfBuilder::Text() const {
  // Working on a copy keeps "buffers" out of json_, so more data can be added and Text called
  // again.
  nlohmann::json out = json_;
  if (!bytes_.empty())
    out["buffers"] = {{{"byteLength", bytes_.size()},
                       {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}};
  return out.dump();
}

GltfBuilder GltfBuilder::TwoJointSkin() {
  GltfBuilder b;
  const int positions = b.Floats({0, 2, 0, 0, 1, 0, 0.5f, 0, 0}, "VEC3");
  // Four joint slots per vertex, numbered by position in the skin's "joints" list: 0 is Root, 1 is
  // Tip. The second vertex names 0 and 1, and the weights below give each 0.5.
  const int joints = b.Joints({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  const int weights = b.Floats({1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0}, "VEC4");
  const int indices = b.Indices({0, 1, 2});
  b.Mesh({{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}, indices);
  // Inverse bind matrices: Root at the origin, Tip at y = 1 (column-major).
  const int inverseBind = b.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}, "MAT4");
  // Names its child as node 1 before that node exists, so Tip must be the very next node added.
  const int root = b.Node({{"name", "Root"}, {"children", {1}}});
  b.Node({{"name", "Tip"}, {"translation", {0, 1, 0}}});
  // Mesh 0 is the one added above; skin 0 is filled in below, straight into the JSON, as no method
  // adds skins.
  const int body = b.Node({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
  b.Root(root);
  b.Root(body);
  b.json_["skins"] = {{{"joints", {0, 1}}, {"inverseBindMatrices", inverseBind}}};
  return b;
}

}  // namespace gloam::testing
