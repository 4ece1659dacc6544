/*
 * Binds end actions from JSON while data loads, runs them later and writes them back as JSON.
 * FromJson resolves each target and checks its operation and argument up front, throwing
 * ValueError on the first bad entry. Invoke can therefore skip quietly whatever no longer exists.
 * Remap adapts copied actions to the copies of their targets.
 */
#include "engine/core/end_action.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/value_traits.h"
#include "engine/core/world.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/old_names.h"

namespace gloam {

namespace {
constexpr const char* kActivate = "Activate";

const OperationInfo* FindOnAny(const SceneObject& object, std::string_view operation) {
  for (const auto& c : object.Components())
    if (const OperationInfo* op = c->Class().FindOperation(operation)) return op;
  return nullptr;
}

// Wraps the one argument as an argument list: null gives [], 5 gives [5], and [1,2] gives [[1,2]],
// so an array still counts as a single argument.
Json AsArguments(const Json& argument) {
  return argument.is_null() ? Json::array() : Json::array({argument});
}

const Json& ArgumentOf(const EndAction& action) {
  static const Json none;
  return action.argument ? *action.argument : none;
}

// End actions carry at most one argument, checked against the operation when the level loads.
void CheckArgument(const OperationInfo& op, const Json& argument) {
  if (op.Arity() > 1)
    throw ValueError("\"" + op.Signature() + "\" takes more than the one argument an end action has");
  if (op.Arity() == 0 && !argument.is_null())
    throw ValueError("the operation \"" + op.name + "\" takes no argument");
  if (op.Arity() == 1 && argument.is_null())
    throw ValueError("the operation \"" + op.name + "\" needs an argument (" + op.parameterTypes[0]() + ")");
  try {
    op.check(AsArguments(argument), NoObjects());
  } catch (const ValueError& e) {
    throw ValueError("argument of \"" + op.name + "\": " + e.what());
  }
}
}  // namespace

bool IsObjectOperation(std::string_view name) { return name == kActivate; }

void Invoke(const EndActions& actions) {
  for (const EndAction& action : actions) {
    // A nonzero generation marks an action bound to one component. If that component is gone, the
    // action ends here and never falls through to the path lookup or to the object's other
    // components.
    if (action.component.Id().generation != 0) {
      if (Component* c = action.component.get())
        if (const OperationInfo* op = c->Class().FindOperation(action.operation))
          op->Invoke(c, AsArguments(ArgumentOf(action)), NoObjects());
      continue;
    }
    SceneObject* target = action.target.get();
    if (!target && !action.path.empty())
      if (World* world = World::CurrentOrNull()) target = world->Find(action.path);
    if (!target) continue;
    if (action.operation == kActivate) {
      // A missing or non-boolean argument counts as false; FromJson admits only booleans, so this
      // matters only for actions built elsewhere.
      target->Activate(ArgumentOf(action).is_boolean() && ArgumentOf(action).get<bool>());
      continue;
    }
    // An operation may add or remove components, which would upset a loop over the live list. The
    // handles are collected first and each is tested again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& c : receivers)
      if (c)
        if (const OperationInfo* op = c->Class().FindOperation(action.operation))
          op->Invoke(c.get(), AsArguments(ArgumentOf(action)), NoObjects());
  }
}

Json FieldTraits<EndActions>::ToJson(const EndActions& actions) {
  Json out = Json::array();
  for (const EndAction& a : actions) {
    Json entry;
    // The component is described when the action names one, else the object; a target that is gone
    // is written as null.
    const Object* target = a.component.Id().generation ? static_cast<const Object*>(a.component.get())
                                                       : a.target.get();
    entry["target"] = target ? Json(DescribeTarget(target)) : Json();
    entry["call"] = a.operation;
    if (!ArgumentOf(a).is_null()) entry["arg"] = ArgumentOf(a);
    out.push_back(entry);
  }
  return out;
}

EndActions FieldTraits<EndActions>::FromJson(const Json& j, const ValueContext& ctx) {
  if (!j.is_array()) throw ValueError("expected a list of end actions, got " + DescribeJson(j));
  EndActions out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& entry = j[i];
    const std::string where = "end action " + std::to_string(i) + ": ";
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("call") ||
        !entry["target"].is_string() || !entry["call"].is_string())
      throw ValueError(where + "expected {\"target\": path, \"call\": operation, \"arg\": value}");
    for (const auto& [key, value] : entry.items())
      if (key != "target" && key != "call" && key != "arg")
        throw ValueError(where + UnknownKey(key));
    const std::string path = entry["target"].get<std::string>();
    const std::string operation = entry["call"].get<std::string>();
    // A missing "arg" and an explicit null both end up as null here and are stored as an empty
    // pointer, so ToJson writes no "arg" for either.
    const Json argument = entry.value("arg", Json());
    const ObjectOrComponent found = ResolveObjectOrComponent(ctx, path);
    if (!found.object) throw ValueError(where + "no object or component at the path \"" + path + "\"");
    // The path kept is the object's own, even when the entry named a component, because Invoke
    // uses it to find an object again.
    EndAction action{Ref<SceneObject>(found.object), Ref<Component>(found.component), operation,
                     argument.is_null() ? nullptr : std::make_shared<const Json>(argument),
                     found.object->Path()};
    try {
      // A path to a component searches that class alone, so "Activate" there must be an operation
      // of the class. A path to an object tries "Activate" first, then the operations of its
      // components.
      if (found.component) {
        const OperationInfo* op = found.component->Class().FindOperation(operation);
        if (!op)
          throw ValueError(found.component->Class().Name() + " has no operation \"" + operation +
                           "\"" + RenameHint(operation));
        CheckArgument(*op, argument);
      } else if (operation == kActivate) {
        if (!argument.is_boolean()) throw ValueError("Activate needs an argument true or false");
      } else if (const OperationInfo* op = FindOnAny(*found.object, operation)) {
        CheckArgument(*op, argument);
      } else {
        throw ValueError("no component of \"" + path + "\" has an operation \"" + operation + "\"" +
                         RenameHint(operation));
      }
    } catch (const ValueError& e) {
      // Prefixes the zero-based index, so a bad argument in the second entry reads: end action 1:
      // argument of "Name": reason.
      throw ValueError(where + e.what());
    }
    out.push_back(std::move(action));
  }
  return out;
}

void FieldTraits<EndActions>::Remap(EndActions& actions, const ObjectRemap& remap) {
  for (EndAction& a : actions) {
    RemapValue(a.target, remap);
    RemapValue(a.component, remap);
    // The path leads to the original's object. If it were kept, a copy whose own target is gone
    // would run its action on the original's target.
    a.path.clear();
  }
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::EndActions)
