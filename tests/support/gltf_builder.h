#pragma once
// Tiny model files written by code for tests: a glTF JSON document whose one buffer is embedded
// as base64, grown accessor by accessor. The JSON stays open for tests to add nodes, skins,
// clips, or to break on purpose.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gloam::testing {

class GltfBuilder {
 public:
  GltfBuilder();
  // Appends the floats to the buffer and adds an accessor of `type` ("VEC3", "SCALAR", ...).
  int Floats(const std::vector<float>& values, const std::string& type);
  int Indices(const std::vector<std::uint16_t>& values);
  // Four unsigned bytes per vertex.
  int Joints(const std::vector<std::uint8_t>& values);
  // A mesh of one triangle list; attributes by name -> accessor.
  int Mesh(const nlohmann::json& attributes, int indices = -1, int material = -1);
  int Node(nlohmann::json node);  // appends to "nodes" (and to the scene when `root`)
  void Root(int node);
  nlohmann::json& Json() { return json_; }
  std::string Text() const;  // the document with its buffer embedded

  // Two joints in a line up Y ("Root" at the origin, "Tip" at y = 1 below it) skinning a mesh
  // node "Body" of three vertices: (0, 2, 0) on Tip alone, (0, 1, 0) half and half, (0.5, 0, 0) on
  // Root alone.
  static GltfBuilder TwoJointSkin();

 private:
  int View(std::size_t offset, std::size_t length);
  nlohmann::json json_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace gloam::testing
