/*
 * Describes the Model component, adds it to the RenderSystem and ties the nodes of its file to
 * scene objects. OnCreate picks the starting nodes; BuildNodes and ChildFor then work down the
 * tree together, filling nodes_.
 */
#include "engine/render/model.h"

#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(Model, Component) {
  r.Field("mesh", &Model::mesh);
  r.Field("file", &Model::file);
  r.Field("node", &Model::node);
  r.Field("color", &Model::color);
  r.Field("emission", &Model::emission);
  r.Field("texture", &Model::texture);
  r.Field("tiling", &Model::tiling);
  r.Field("castShadows", &Model::castShadows);
}

void Model::OnCreate() {
  world().Get<RenderSystem>().AddRenderer(*this);
  const ModelFile* f = file.file.get();
  if (!f) return;
  // Models sharing a file would each repeat its note, so it is logged only if the log lacks it.
  if (!f->note.empty() && !world().log().Contains(f->note)) world().log().Line(f->note);
  // Sized before the walk, because BuildNodes writes entries by file index.
  nodes_.assign(f->nodes.size(), {});
  if (node.empty()) {
    for (int root : f->roots) BuildNodes(root, ChildFor(object(), root));
    return;
  }
  top_ = f->FindNode(node);
  if (top_ < 0) {
    world().log().Warning(object().Path() + ": Model: no node named " + Quoted(node) + " in " + file.path);
    return;
  }
  // Bound here rather than through BuildNodes, which would overwrite this object's own transform
  // with the node's.
  nodes_[static_cast<std::size_t>(top_)] = Ref<SceneObject>(&object());
  for (int c : f->nodes[static_cast<std::size_t>(top_)].children) BuildNodes(c, ChildFor(object(), c));
}

SceneObject& Model::ChildFor(SceneObject& parent, int index) {
  const std::string& name = file.file->nodes[static_cast<std::size_t>(index)].name;
  for (SceneObject* child : parent.Children())
    if (child->Name() == name) return *child;
  return world().CreateObject(name, &parent);
}

void Model::BuildNodes(int index, SceneObject& o) {
  const ModelNode& n = file.file->nodes[static_cast<std::size_t>(index)];
  nodes_[static_cast<std::size_t>(index)] = Ref<SceneObject>(&o);
  // Local values suffice, since `o` hangs below the object of the node's parent.
  o.transform().SetLocalPosition(n.translation);
  o.transform().SetLocalRotation(n.rotation);
  o.transform().SetLocalScale(n.scale);
  for (int c : n.children) BuildNodes(c, ChildFor(o, c));
}

}  // namespace gloam
