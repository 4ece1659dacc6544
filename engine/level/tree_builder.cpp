/*
 * Builds object trees from JSON entries in two phases. Build creates, copies or finds the object
 * for an entry, and Apply puts the entry's keys on it, going back to Build for children and to
 * AddComponent for components. Component fields are only looked up and queued in pending_ at this
 * point. SetFields, called after the building is done, converts and stores them, because a value
 * may refer to an object that comes later in the file.
 */
#include "engine/level/tree_builder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/level/level_loader.h"

namespace gloam {

namespace {

// Build rejects every key that is not listed here, so a key that Apply learns to read must be
// added too.
constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name",     "tag",   "layer",      "active",   "position",
    "rotation", "scale", "components", "children", "template"};

std::string Label(const SceneObject& object) { return "object " + Quoted(object.Path()); }

// The type is tested first, as get_ref throws for a value that is not a string.
bool IsValidName(const Json& name) {
  return name.is_string() && SceneObject::IsValidName(name.get_ref<const std::string&>());
}

// How messages name an entry whose object does not exist yet.
std::string EntryLabel(const SceneObject* parent, const Json& entry) {
  // An entry named Door under a parent with the path Room is shown as Room/Door.
  if (entry.is_object())
    if (const auto name = entry.find("name"); name != entry.end() && IsValidName(*name))
      return "object " + Quoted((parent ? parent->Path() + "/" : "") + name->get<std::string>());
  return parent ? "an object under " + Quoted(parent->Path()) : "a root object";
}

}  // namespace

SceneObject& TreeBuilder::Build(const Json& entry, const JsonPointer& at, SceneObject* parent,
                                Scene& scene) {
  return Build(entry, at, parent, scene, {});
}

// The children in `existing` came with a template copy and can be overridden; for other parents it
// is empty. The checks up to the name come before anything is created, so an entry that fails them
// leaves no object behind.
SceneObject& TreeBuilder::Build(const Json& entry, const JsonPointer& at, SceneObject* parent,
                                Scene& scene, std::span<SceneObject* const> existing) {
  const std::string what = EntryLabel(parent, entry);
  if (!entry.is_object())
    Fail(at, what + ": expected an object definition {\"name\": ...}, got " + DescribeJson(entry));
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
      Fail(at / it.key(), what + ": " + UnknownKey(it.key()));
  const auto name = entry.find("name");
  if (name != entry.end() && !IsValidName(*name))
    Fail(at / "name",
         what + ": a name is a text, not empty, without '/'; got " + DescribeJson(*name));

  // Such an entry adds a copy even when a child in `existing` has its name. It needs no "name":
  // without one the copy keeps its own.
  if (entry.contains("template")) {
    SceneObject& copy = Spawn(entry, at, parent, scene, what);
    // Noted before Apply, which can throw: a failed template load discards what Roots lists.
    if (!parent) roots_.emplace_back(&copy);
    Apply(copy, entry, at, true);
    return copy;
  }
  if (name == entry.end()) Fail(at, what + " has no \"name\"");
  // An entry that names a child a template copy brought along overrides that child.
  for (SceneObject* child : existing)
    if (child->Name() == name->get_ref<const std::string&>()) {
      // Passing true lets the entry override this child's own components and children in turn, at
      // any depth.
      Apply(*child, entry, at, true);
      return *child;
    }
  SceneObject& object = parent ? world_.CreateObject(name->get<std::string>(), parent)
                               : world_.CreateObject(name->get<std::string>(), scene);
  if (!parent) roots_.emplace_back(&object);
  Apply(object, entry, at, false);
  return object;
}

SceneObject& TreeBuilder::Spawn(const Json& entry, const JsonPointer& at, SceneObject* parent,
                                Scene& scene, const std::string& what) {
  // Build has checked that the key is there, which the const operator[] requires.
  const Json& name = entry["template"];
  if (!name.is_string())
    Fail(at / "template", what + ": expected a template name, got " + DescribeJson(name));
  SceneObject* original = nullptr;
  try {
    // This may load another file. A LevelError from there passes through with that file's own
    // place; only a ValueError is given the place of this entry.
    original = templates_.FindTemplate(world_, name.get<std::string>());
  } catch (const ValueError& e) {
    Fail(at / "template", what + ": " + e.what());
  }
  if (!original) Fail(at / "template", what + ": no template named " + name.dump());
  // The entry's keys go on the copy, so the original stays as its file describes it.
  return parent ? world_.Copy(*original, parent) : world_.Copy(*original, scene);
}

void TreeBuilder::Apply(SceneObject& object, const Json& entry, const JsonPointer& at,
                        bool fromTemplate) {
  // Renamed first, so that the label used in the messages below shows the new name.
  if (const auto name = entry.find("name"); name != entry.end()) object.SetName(*name);
  const std::string label = Label(object);
  if (const auto tag = entry.find("tag"); tag != entry.end()) {
    if (!tag->is_string())
      Fail(at / "tag", label + ": expected a tag text, got " + DescribeJson(*tag));
    if (*tag == kOldMainCameraTag)
      Fail(at / "tag", label + ": the tag " + Quoted(kOldMainCameraTag) +
                           " no longer marks the main camera, the Camera's field \"main\" "
                           "does: run gloam upgrade on the file");
    object.SetTag(*tag);
  }
  if (const auto layer = entry.find("layer"); layer != entry.end()) {
    // A layer that is not a text becomes -1 and shares the message for an unknown name; dump shows
    // it as JSON, for example 3.
    const int index = layer->is_string() ? layers::Index(layer->get<std::string>()) : -1;
    if (index < 0) Fail(at / "layer", label + ": no layer named " + layer->dump());
    object.SetLayer(index);
  }
  if (const auto active = entry.find("active"); active != entry.end()) {
    if (!active->is_boolean())
      Fail(at / "active", label + ": \"active\" is true or false, got " + DescribeJson(*active));
    object.Activate(active->get<bool>());
  }
  ApplyTransform(object, entry, at);

  if (const auto list = entry.find("components"); list != entry.end()) {
    if (!list->is_array())
      Fail(at / "components",
           label + ": expected a list of components, got " + DescribeJson(*list));
    // Only the components a template brought along can be overridden, not those added here.
    const std::size_t overridable = fromTemplate ? object.Components().size() : 0;
    for (std::size_t i = 0; i < list->size(); ++i)
      Attempt([&] { AddComponent(object, (*list)[i], at / "components" / i, overridable); });
  }
  if (const auto list = entry.find("children"); list != entry.end()) {
    if (!list->is_array())
      Fail(at / "children", label + ": expected a list of objects, got " + DescribeJson(*list));
    // A snapshot taken before the loop, so that an entry cannot override a child that an earlier
    // entry of this list added.
    std::vector<SceneObject*> existing;
    if (fromTemplate) existing = object.Children();
    for (std::size_t i = 0; i < list->size(); ++i)
      Attempt([&] { Build((*list)[i], at / "children" / i, &object, object.GetScene(), existing); });
  }
}

void TreeBuilder::ApplyTransform(SceneObject& object, const Json& entry, const JsonPointer& at) {
  // T follows from the setter's parameter and selects the FieldTraits that read the JSON. A
  // missing key leaves the value the object already has, which on a copy comes from the template.
  const auto read = [&]<class T>(const char* key, void (Transform::*set)(const T&)) {
    const auto value = entry.find(key);
    if (value == entry.end()) return;
    try {
      (object.transform().*set)(FieldTraits<T>::FromJson(*value, NoObjects()));
    } catch (const ValueError& e) {
      Fail(at / key, Label(object) + ", " + key + ": " + e.what());
    }
  };
  read("position", &Transform::SetLocalPosition);
  read("rotation", &Transform::SetLocalRotation);  // Euler degrees in level data
  read("scale", &Transform::SetLocalScale);
}

void TreeBuilder::AddComponent(SceneObject& object, const Json& entry, const JsonPointer& at,
                               std::size_t overridable) {
  const std::string label = Label(object);
  if (!entry.is_object())
    Fail(at, label + ": expected a component {\"type\": ...}, got " + DescribeJson(entry));
  const auto type = entry.find("type");
  if (type == entry.end() || !type->is_string())
    Fail(type == entry.end() ? at : at / "type", label + ": a component needs a \"type\" text");
  const ClassInfo* info = ClassRegistry::Get().Find(type->get<std::string>());
  if (!info)
    Fail(at / "type", label + ": no component type named " + type->dump() +
                          RenameHint(type->get<std::string>()));
  if (!info->IsA(Component::StaticClass()) || !info->CanCreate())
    Fail(at / "type", label + ": the component type " + type->dump() + " cannot be created");

  // The class must match exactly; a derived one does not count. With `overridable` at 2 only
  // components 0 and 1 are searched, and the first match wins, so two entries of one type both
  // land on the same component.
  Component* component = nullptr;
  for (std::size_t i = 0; i < overridable && !component; ++i)
    if (&object.Components()[i]->Class() == info) component = object.Components()[i].get();
  if (!component) component = object.AddComponent(*info);

  const std::string where = label + ", component " + info->Name();
  // Apart from "type" each key must be a field of the class, and that includes "enabled".
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() == "type") continue;
    const FieldInfo* field = info->FindField(it.key());
    if (!field)
      Fail(at / it.key(), where + ": no field " + Quoted(it.key()) + RenameHint(it.key()));
    if (field->classWide)
      Fail(at / it.key(), where + ", field " + Quoted(it.key()) +
                              ": a class-wide field is not set from level data");
    // The queue points into the parsed JSON, so the document must stay alive and unchanged until
    // SetFields has run.
    pending_.push_back({Ref<Component>(component), field, &*it, at / it.key()});
  }
}

void TreeBuilder::SetFields(const ValueContext& context) {
  // The queue is not emptied, so a second call would set every field again.
  for (const PendingField& pending : pending_) {
    Component* component = pending.component.get();
    const auto fail = [&](const char* why) {
      Fail(pending.at, Label(component->object()) + ", component " + component->Class().Name() +
                           ", field " + Quoted(pending.field->name) + ": " + why);
    };
    Attempt([&] {
      try {
        // The context decides where object paths start: at the scene root or at the template's
        // root.
        pending.field->Set(component, *pending.value, context);
      } catch (const ValueError& e) {
        // An exception thrown inside a handler skips the handlers next to it, so the LevelError
        // goes straight out to Attempt.
        fail(e.what());
      } catch (const Json::exception& e) {
        fail(e.what());  // a field type whose reader skipped its own checks
      }
    });
  }
}

// Lists only objects built without a parent, and leaves out those whose Ref has become empty.
std::vector<SceneObject*> TreeBuilder::Roots() const {
  std::vector<SceneObject*> out;
  for (const Ref<SceneObject>& root : roots_)
    if (root) out.push_back(root.get());
  return out;
}

// Never returns. Callers rely on this, as the code after a failed check goes on to use the value
// that was checked.
void TreeBuilder::Fail(const JsonPointer& at, const std::string& what) const {
  throw file_.Error(at, what);
}

}  // namespace gloam
