/*
 * Turns the JSON of an asset into maps, actions and resolved sources, stopping at the first
 * problem with an ActionAssetError. For each map a MapReader runs three steps in a fixed order:
 * ReadActions collects pending actions, ReadBindings attaches sources to them and settles whether
 * they are 2-D, and Build makes the final actions. Control schemes are read after the maps. A
 * `where` text grows more precise on the way down and starts the message of whichever check fails.
 */
#include "engine/input/action_asset_reader.h"

#include "engine/input/action_asset.h"
#include "engine/input/call_list.h"
#include "engine/reflect/field_traits.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace gloam {

namespace {

// Being noreturn lets functions such as ExpectsVector, Path and Part end in a call to Fail without
// a return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ActionAssetError(where + ": " + what);
}

void OnlyKeys(const Json& j, const std::string& where,
              std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) Fail(where, "expected an object, got " + DescribeJson(j));
  // An unknown key is an error and not skipped, so a misspelling such as "isOr" for "isOR" cannot
  // quietly leave the default in place.
  for (const auto& [key, value] : j.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      Fail(where, "unknown field " + Quoted(key));
}

// An absent key gives an empty text unless it is required. A key that is present with another
// type, null included, is an error either way, and a required text may still be empty.
std::string Text(const Json& j, const char* key, const std::string& where, bool required = false) {
  if (!j.contains(key)) {
    if (required) Fail(where, std::string("needs ") + Quoted(key));
    return {};
  }
  if (!j[key].is_string())
    Fail(where, Quoted(key) + " must be a text, got " + DescribeJson(j[key]));
  return j[key].get<std::string>();
}

bool Flag(const Json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return false;
  if (!j[key].is_boolean())
    Fail(where, Quoted(key) + " must be true or false, got " + DescribeJson(j[key]));
  return j[key].get<bool>();
}

const Json& List(const Json& j, const char* key, const std::string& where) {
  static const Json empty = Json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) Fail(where, Quoted(key) + " must be a list, got " + DescribeJson(j[key]));
  return j[key];
}

// Whether values of an expected control type are 2-D; nothing for "" (the bindings decide).
std::optional<bool> ExpectsVector(const std::string& type, const std::string& where) {
  if (type.empty()) return std::nullopt;
  for (const char* vector : {"Vector2", "Stick", "Dpad"})
    if (type == vector) return true;
  for (const char* scalar : {"Button", "Axis", "Key", "Analog", "Digital"})
    if (type == scalar) return false;
  Fail(where, "unknown expectedControlType " + Quoted(type));
}

std::string Dimensions(bool vector) { return vector ? "a 2-D value" : "one number"; }

// Parses a processor list and checks that each entry works on the same kind of value, 2-D or
// single, as the thing it is attached to. Parse errors are raised again through Fail so that they
// name the place.
std::vector<InputProcessor> Processors(const std::string& text, bool vector,
                                       const std::string& where) {
  std::vector<InputProcessor> processors;
  try {
    processors = InputProcessor::ParseList(text);
  } catch (const ValueError& e) {
    Fail(where, e.what());
  }
  for (const InputProcessor& processor : processors)
    if (processor.ForVectors() != vector)
      Fail(where, "the processor " + processor.name() + " takes " +
                      Dimensions(processor.ForVectors()) + ", but the value is " +
                      Dimensions(vector));
  return processors;
}

void NoInteractions(const std::string& interactions, const std::string& where) {
  if (!interactions.empty())
    Fail(where, "interactions are not supported (" + Quoted(interactions) + ")");
}

// An action as read so far. It cannot become an InputAction at once, because with an empty
// expectedControlType `vector` stays unset until a binding decides it, and the processors can only
// be checked after that.
struct PendingAction {
  std::string where;
  std::string name, id, expectedControlType, processors;
  ActionType type = ActionType::Value;
  bool initialStateCheck = false;
  std::optional<bool> vector;
  std::vector<BindingSource> sources;
};

// Reads one map. It fills the map's own binding list through a reference but hands the actions
// back from Build, and ActionAssetReader, the friend of ActionMap, does the access to the private
// members.
class MapReader {
 public:
  MapReader(ActionMap& map, std::vector<InputBinding>& bindings, const std::string& where)
      : map_(map), bindings_(bindings), where_(where) {}

  void ReadActions(const Json& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      const std::string at = where_ + ", action " + std::to_string(i);
      OnlyKeys(j, at,
               {"name", "id", "type", "expectedControlType", "processors", "interactions",
                "initialStateCheck"});
      PendingAction action;
      action.name = Text(j, "name", at, true);
      action.where = where_ + ", action " + Quoted(action.name);
      // Find also compares ids, so a name that equals the id of an earlier action is refused here
      // too.
      if (Find(action.name)) Fail(action.where, "a second action of that name");
      action.id = Text(j, "id", action.where);
      const std::string type = j.contains("type") ? Text(j, "type", action.where) : "Value";
      if (type == "Value")
        action.type = ActionType::Value;
      else if (type == "Button")
        action.type = ActionType::Button;
      else if (type == "PassThrough")
        action.type = ActionType::PassThrough;
      else
        Fail(action.where,
             "unknown action type " + Quoted(type) + " (Value, Button or PassThrough)");
      action.expectedControlType = Text(j, "expectedControlType", action.where);
      action.vector = ExpectsVector(action.expectedControlType, action.where);
      action.processors = Text(j, "processors", action.where);
      NoInteractions(Text(j, "interactions", action.where), action.where);
      action.initialStateCheck = Flag(j, "initialStateCheck", action.where);
      actions_.push_back(std::move(action));
    }
  }

  // Records every binding in the map and resolves it into a source of its action. `composite` and
  // `compositeAction` remember the composite still open for parts. The pointers into actions_ stay
  // valid because ReadActions has finished and the vector no longer grows.
  void ReadBindings(const Json& list) {
    PendingAction* compositeAction = nullptr;
    CompositeBinding* composite = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      const std::string at = where_ + ", binding " + std::to_string(i);
      OnlyKeys(j, at,
               {"name", "id", "path", "interactions", "processors", "groups", "action",
                "isComposite", "isPartOfComposite"});
      InputBinding b;
      b.path = Text(j, "path", at, true);
      const std::string where = at + " (" + Quoted(b.path) + ")";
      b.name = Text(j, "name", where);
      b.id = Text(j, "id", where);
      b.interactions = Text(j, "interactions", where);
      b.processors = Text(j, "processors", where);
      b.groups = Text(j, "groups", where);
      b.action = Text(j, "action", where, true);
      b.isComposite = Flag(j, "isComposite", where);
      b.isPartOfComposite = Flag(j, "isPartOfComposite", where);
      // Taken before the push, so it is the position this binding gets in the map's list; the
      // sources keep it to ask ActionMap::Uses about the mask later.
      const int index = static_cast<int>(bindings_.size());
      bindings_.push_back(b);

      PendingAction* action = Find(b.action);
      if (!action) Fail(where, "bound to " + Quoted(b.action) + ", which is no action of the map");
      const std::string in =
          action->where + ", binding " + std::to_string(i) + " (" + Quoted(b.path) + ")";
      NoInteractions(b.interactions, in);
      if (b.isComposite && b.isPartOfComposite)
        Fail(in, "a binding cannot be a composite and a part at once");

      // Parts go into the open composite and not into the action's sources. CheckKind is not
      // applied to them: the composite has already fixed the action as 2-D, while a part may be a
      // single button.
      if (b.isPartOfComposite) {
        if (!composite) Fail(in, "a composite part without its composite before it");
        if (action != compositeAction)
          Fail(in, "a part of a composite of the action " + Quoted(compositeAction->name));
        composite->parts[Part(b.name, in)].push_back(Control(index, b, Path(b.path, in), in));
        continue;
      }
      // Any binding that is not a part closes the composite. This also keeps the pointer from
      // dangling, since the next push to the same action's sources may move the composite it
      // points to.
      composite = nullptr;
      if (b.isComposite) {
        CheckKind(*action, true, in);
        action->sources.push_back(Composite(index, b, in));
        // Points at the stored element and not at a local copy, so that the parts that follow are
        // added to the source the action will receive.
        composite = &std::get<CompositeBinding>(action->sources.back());
        compositeAction = action;
      } else {
        const ControlPath path = Path(b.path, in);
        CheckKind(*action, path.IsVector(), in);
        action->sources.push_back(Control(index, b, path, in));
      }
    }
  }

  // Call once, after ReadBindings: it moves the sources out of the pending actions.
  std::vector<std::unique_ptr<InputAction>> Build() {
    std::vector<std::unique_ptr<InputAction>> actions;
    for (PendingAction& pending : actions_) {
      // An action with no expected type and no bindings has nothing to decide its kind and is
      // built as one number.
      const bool vector = pending.vector.value_or(false);
      auto action = std::make_unique<InputAction>(
          map_, pending.name, pending.id, pending.type, pending.expectedControlType,
          pending.initialStateCheck, vector, Processors(pending.processors, vector, pending.where));
      for (BindingSource& source : pending.sources) action->AddSource(std::move(source));
      actions.push_back(std::move(action));
    }
    return actions;
  }

 private:
  PendingAction* Find(const std::string& nameOrId) {
    for (PendingAction& action : actions_)
      if (action.name == nameOrId || SameId(action.id, nameOrId)) return &action;
    return nullptr;
  }

  static ControlPath Path(const std::string& path, const std::string& where) {
    try {
      return ControlPath::Parse(path);
    } catch (const ValueError& e) {
      Fail(where, e.what());
    }
  }

  // The first binding of an untyped action sets its kind and later ones must agree. For example,
  // after a stick has made the action 2-D, a binding to a single key fails.
  static void CheckKind(PendingAction& action, bool vector, const std::string& where) {
    if (!action.vector) {
      action.vector = vector;
    } else if (*action.vector != vector) {
      Fail(where, "gives " + Dimensions(vector) + ", but the action " + Quoted(action.name) +
                      " takes " + Dimensions(*action.vector));
    }
  }

  static int Part(const std::string& name, const std::string& where) {
    // The order must match CompositeBinding::Part, as the index found here selects the slot in
    // `parts`: "left" gives 2, which is kPartLeft.
    static const char* const kParts[] = {"up", "down", "left", "right"};
    for (int i = 0; i < CompositeBinding::kPartCount; ++i)
      if (SameControlName(name, kParts[i])) return i;
    Fail(where, "a 2DVector has no part " + Quoted(name) + " (up, down, left, right)");
  }

  // Processors work on the control's own value (a part's too, before its composite adds up).
  static ControlBinding Control(int index, const InputBinding& b, const ControlPath& path,
                                const std::string& where) {
    return {index, path, Processors(b.processors, path.IsVector(), where)};
  }

  static CompositeBinding Composite(int index, const InputBinding& b, const std::string& where) {
    std::vector<CallText> calls;
    try {
      calls = ParseCallList(b.path);
    } catch (const ValueError& e) {
      Fail(where, e.what());
    }
    // The path is parsed as a call list so that parameters can follow the name. An empty path
    // gives no calls and two calls give two, so both are refused along with other names.
    if (calls.size() != 1 || calls[0].name != "2DVector")
      Fail(where, "unknown composite " + Quoted(b.path) + " (2DVector)");
    CompositeBinding composite;
    composite.binding = index;
    try {
      // With "mode" as the one known parameter the result has one entry: "2DVector" gives 0 and
      // "2DVector(mode=2)" gives 2. The range is checked before the cast to CompositeMode, and the
      // throw is caught just below so that the message gains its place.
      const int mode = static_cast<int>(TakeParameters(calls[0], {{"mode", 0.0f}})[0]);
      if (mode < 0 || mode > 2) throw ValueError("2DVector mode is 0, 1 or 2");
      composite.mode = static_cast<CompositeMode>(mode);
    } catch (const ValueError& e) {
      Fail(where, e.what());
    }
    // These run on the combined vector, so they must be 2-D processors even when the parts are
    // single buttons.
    composite.processors = Processors(b.processors, true, where);
    return composite;
  }

  ActionMap& map_;
  std::vector<InputBinding>& bindings_;
  std::string where_;
  std::vector<PendingAction> actions_;
};

ControlScheme ReadScheme(const Json& j, const std::string& asset, std::size_t index) {
  const std::string at = asset + ", control scheme " + std::to_string(index);
  OnlyKeys(j, at, {"name", "bindingGroup", "devices"});
  ControlScheme scheme;
  scheme.name = Text(j, "name", at, true);
  const std::string where = asset + ", control scheme " + Quoted(scheme.name);
  scheme.bindingGroup = Text(j, "bindingGroup", where);
  const Json& devices = List(j, "devices", where);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const std::string in = where + ", device " + std::to_string(i);
    OnlyKeys(devices[i], in, {"devicePath", "isOptional", "isOR"});
    ControlScheme::Device device;
    device.devicePath = Text(devices[i], "devicePath", in, true);
    const std::string& path = device.devicePath;
    // At least three characters leave room for a name between the brackets. For "<Gamepad>" the
    // length is 9, so substr(1, 7) passes "Gamepad" to FindLayout.
    if (path.size() < 3 || path.front() != '<' || path.back() != '>' ||
        !FindLayout(std::string_view(path).substr(1, path.size() - 2)))
      Fail(in, "unknown device " + Quoted(path));
    device.isOptional = Flag(devices[i], "isOptional", in);
    device.isOR = Flag(devices[i], "isOR", in);
    scheme.devices.push_back(std::move(device));
  }
  return scheme;
}

}  // namespace

void ActionAssetReader::Read(ActionAsset& asset, const Json& json) {
  OnlyKeys(json, "action asset", {"name", "maps", "controlSchemes"});
  asset.name_ = Text(json, "name", "action asset");
  const std::string where = "action asset " + Quoted(asset.name_);
  const Json& maps = List(json, "maps", where);
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const std::string at = where + ", map " + std::to_string(i);
    OnlyKeys(maps[i], at, {"name", "id", "actions", "bindings"});
    const std::string name = Text(maps[i], "name", at, true);
    const std::string in = where + ", map " + Quoted(name);
    // Each map joins the asset only once it is complete, so this search sees just the maps before
    // it.
    if (asset.FindMap(name)) Fail(in, "a second map of that name");
    auto map = std::make_unique<ActionMap>(asset, name, Text(maps[i], "id", in));
    // The reader keeps references to the map and its bindings, and the actions it builds refer to
    // the map as well. The map is therefore already on the heap, where its address stays the same
    // when the unique_ptr moves into maps_.
    MapReader reader(*map, map->bindings_, in);
    reader.ReadActions(List(maps[i], "actions", in));
    reader.ReadBindings(List(maps[i], "bindings", in));
    map->actions_ = reader.Build();
    asset.maps_.push_back(std::move(map));
  }
  // The number of schemes read so far is the index of the current one, used in messages until its
  // name is known.
  for (const Json& scheme : List(json, "controlSchemes", where))
    asset.controlSchemes_.push_back(ReadScheme(scheme, where, asset.controlSchemes_.size()));
}

}  // namespace gloam
