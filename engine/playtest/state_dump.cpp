/*
 * Builds one JSON value from the current state of a World without advancing it. DumpState walks
 * the world's objects through DumpObject, then the class registry for class-wide fields, and adds
 * the clock's values and the active scene's name. Field values come from the reflection tables, so
 * a newly described field appears without a change here.
 */
#include "engine/playtest/state_dump.h"

#include "engine/reflect/field_traits.h"

namespace gloam::playtest {

namespace {

Json DumpObject(const SceneObject& o) {
  const Transform& t = o.transform();
  Json components = Json::array();
  for (const auto& c : o.Components()) {
    Json fields = Json::object();
    // Class-wide fields are skipped because DumpState writes them once per class instead of
    // repeating them in each component.
    for (const FieldInfo* field : c->Class().Fields())
      if (!field->classWide) fields[field->name] = field->access->Get(c.get());
    components.push_back({{"type", c->Class().Name()}, {"fields", fields}});
  }
  return {{"path", o.Path()},
          {"tag", o.Tag()},
          {"layer", layers::Name(o.Layer())},
          {"active", o.Active()},
          {"live", o.Live()},
          {"localPosition", FieldTraits<Vec3>::ToJson(t.LocalPosition())},
          {"localRotation", FieldTraits<Vec3>::ToJson(t.LocalEulerAngles())},
          {"localScale", FieldTraits<Vec3>::ToJson(t.LocalScale())},
          {"position", FieldTraits<Vec3>::ToJson(t.Position())},
          {"rotation", FieldTraits<Vec3>::ToJson(t.EulerAngles())},
          {"components", components}};
}

}  // namespace

Json DumpState(World& world) {
  const Clock& time = world.clock();
  Json objects = Json::array();
  for (const SceneObject* o : world.AllObjects()) objects.push_back(DumpObject(*o));
  Json classWide = Json::object();
  // OwnFields keeps an inherited class-wide field under the class that declares it. A class gets
  // its entry on the first write, so one without such fields is absent.
  for (const ClassInfo* info : ClassRegistry::Get().All())
    for (const FieldInfo& field : info->OwnFields())
      // Computed class-wide values are left out: reading them may act (input polls).
      if (field.classWide && !field.readOnly)
        classWide[info->Name()][field.name] = field.access->Get(nullptr);
  return {{"scene", world.ActiveScene().Name()},
          {"frameCount", time.frameCount},
          {"time", time.time},
          {"scale", time.scale},
          {"sceneTime", time.sceneTime},
          {"objects", objects},
          {"classWide", classWide}};
}

}  // namespace gloam::playtest
