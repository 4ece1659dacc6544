/*
 * Turns a text address into a Place, through which a caller reads, writes or calls what the
 * address names. Resolve settles on a target (a field, an operation, a clock or screen value, or
 * an object property) and leaves the segments after it as parts. Read descends into the target's
 * JSON by those parts; Write reads the whole value, changes the one part and writes everything
 * back, so the target's own checks see a complete value. Resolve explains an address it cannot
 * follow in its why argument, while refused values throw ValueError.
 */
#include "engine/playtest/address.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/reflect/field_traits.h"

namespace gloam::playtest {

namespace {

// Names an address may use on an object. Each needs a branch in ObjectProperty, whose fall-through
// is localScale, and one in WriteObjectProperty if it can be written.
constexpr std::array<std::string_view, 10> kObjectProperties = {
    "active",   "live",          "name",     "tag",           "layer",
    "position", "localPosition", "rotation", "localRotation", "localScale"};

constexpr std::array<std::string_view, 7> kClockValues = {
    "scale", "frameTime", "realFrameTime", "time", "realTime", "sceneTime", "frameCount"};

// The name must already be checked against kClockValues, as Resolve does: whatever matches no
// branch reads as frameCount, and so would a new name listed without a branch.
Json ClockValue(const Clock& t, std::string_view name) {
  if (name == "scale") return t.scale;
  if (name == "frameTime") return t.frameTime;
  if (name == "realFrameTime") return t.realFrameTime;
  if (name == "time") return t.time;
  if (name == "realTime") return t.realTime;
  if (name == "sceneTime") return t.sceneTime;
  return t.frameCount;
}

void WriteClockValue(Clock& t, std::string_view name, const Json& v) {
  if (name != "scale") throw ValueError("Clock::" + std::string(name) + " cannot be written");
  // Checked before it is stored, so a refused value leaves the clock as it was. Zero is accepted.
  const float scale = FiniteFloat(v);
  if (scale < 0) throw ValueError("the time scale is at least 0, got " + DescribeJson(v));
  t.scale = scale;
}

constexpr std::array<std::string_view, 3> kScreenValues = {"width", "height", "safeArea"};

Json ScreenValue(const Screen& screen, std::string_view name) {
  if (name == "width") return screen.width;
  if (name == "height") return screen.height;
  // The remaining name is safeArea. It is given as an object keyed by edge, so an address can go
  // on to one edge, as in Screen::safeArea.top.
  const ScreenInsets& in = screen.safeArea;
  return {{"left", in.left}, {"top", in.top}, {"right", in.right}, {"bottom", in.bottom}};
}

void WriteScreenValue(Screen& screen, std::string_view name, const Json& v) {
  if (name != "safeArea") throw ValueError("Screen::" + std::string(name) + " cannot be written");
  if (!v.is_object()) throw ValueError("the safe area is {\"left\", \"top\", \"right\", \"bottom\"}, got " + DescribeJson(v));
  // Filled aside and stored at the end, so an error in any edge leaves the old insets in place. An
  // edge missing from the value takes what a fresh ScreenInsets holds, not its current inset;
  // writing Screen::safeArea.top still keeps the other three, because Place::Write passes in the
  // whole object.
  ScreenInsets in;
  const std::pair<std::string_view, float*> edges[] = {
      {"left", &in.left}, {"top", &in.top}, {"right", &in.right}, {"bottom", &in.bottom}};
  for (const auto& [key, slot] : edges) {
    const auto value = v.find(key);
    if (value == v.end()) continue;
    *slot = FiniteFloat(*value);
    if (*slot < 0) throw ValueError("a safe-area inset is at least 0, got " + DescribeJson(*value));
  }
  // A misspelt edge is an error, since the loop above would simply pass it by.
  for (const auto& item : v.items())
    if (std::none_of(std::begin(edges), std::end(edges), [&](const auto& e) { return e.first == item.key(); }))
      throw ValueError(UnknownKey(item.key(), " in the safe area"));
  screen.safeArea = in;
}

bool IsObjectProperty(std::string_view name) {
  for (auto p : kObjectProperties)
    if (p == name) return true;
  return false;
}

// Keeps empty pieces, so "a..b" gives "a", "" and "b", and even an empty text gives one piece.
// Resolve relies on that when it calls front() without a check. For the last piece the length is
// huge, and substr cuts it to the end of the text.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Joins the first count parts, which must not exceed the size of the list: a, b, c with count 2
// and '.' gives "a.b".
std::string Join(const std::vector<std::string>& parts, std::size_t count, char separator) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// Maps a vector or colour letter, or a plain decimal number, to an array index: "z" and "b" give
// 2, "12" gives 12. The number must use up the whole text and fit, so "1x", "-1" and an empty part
// give nullopt.
std::optional<std::size_t> PartIndex(const std::string& part) {
  if (part == "x" || part == "r") return 0;
  if (part == "y" || part == "g") return 1;
  if (part == "z" || part == "b") return 2;
  if (part == "w" || part == "a") return 3;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
  if (error == std::errc() && end == part.data() + part.size()) return index;
  return std::nullopt;
}

Json ObjectProperty(const SceneObject& o, std::string_view name) {
  const Transform& t = o.transform();
  if (name == "active") return o.Active();
  if (name == "live") return o.Live();
  if (name == "name") return o.Name();
  if (name == "tag") return o.Tag();
  if (name == "layer") return layers::Name(o.Layer());
  if (name == "position") return FieldTraits<Vec3>::ToJson(t.Position());
  if (name == "localPosition") return FieldTraits<Vec3>::ToJson(t.LocalPosition());
  if (name == "rotation") return FieldTraits<Vec3>::ToJson(t.EulerAngles());
  if (name == "localRotation") return FieldTraits<Vec3>::ToJson(t.LocalEulerAngles());
  return FieldTraits<Vec3>::ToJson(t.LocalScale());
}

// Takes what ObjectProperty gives: a layer by its name, rotations as Euler angles. Each branch
// returns, so the throw at the end catches names without a setter, which among kObjectProperties
// is "live".
void WriteObjectProperty(SceneObject& o, std::string_view name, const Json& v,
                         const ValueContext& ctx) {
  Transform& t = o.transform();
  if (name == "active") return o.Activate(FieldTraits<bool>::FromJson(v, ctx));
  if (name == "name") {
    std::string text = FieldTraits<std::string>::FromJson(v, ctx);
    if (!SceneObject::IsValidName(text))
      throw ValueError("a name is a text, not empty, without '/'; got " + DescribeJson(v));
    return o.SetName(std::move(text));
  }
  if (name == "tag") return o.SetTag(FieldTraits<std::string>::FromJson(v, ctx));
  if (name == "layer") {
    const int layer = layers::Index(FieldTraits<std::string>::FromJson(v, ctx));
    if (layer < 0) throw ValueError("no layer named " + v.dump());
    return o.SetLayer(layer);
  }
  if (name == "position") return t.SetPosition(FieldTraits<Vec3>::FromJson(v, ctx));
  if (name == "localPosition") return t.SetLocalPosition(FieldTraits<Vec3>::FromJson(v, ctx));
  if (name == "rotation") return t.SetEulerAngles(FieldTraits<Vec3>::FromJson(v, ctx));
  if (name == "localRotation") return t.SetLocalEulerAngles(FieldTraits<Vec3>::FromJson(v, ctx));
  if (name == "localScale") return t.SetLocalScale(FieldTraits<Vec3>::FromJson(v, ctx));
  throw ValueError("\"" + std::string(name) + "\" cannot be written");
}

}  // namespace

SceneObject* WorldContext::FindTemplate(std::string_view name) const {
  SceneSource* source = world_.GetSceneSource();
  if (!source) return nullptr;
  // A template that cannot be had, for whatever reason, counts as not found, so looking up an
  // address does not fail with the scene source's own error.
  try {
    return &source->Template(world_, name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A field comes first, then the clock, then the screen; with none of these set, the place must
// have an object.
Json Place::Read() const {
  Json value = field_    ? field_->access->Get(component_)
               : clock_  ? ClockValue(*clock_, objectProperty_)
               : screen_ ? ScreenValue(*screen_, objectProperty_)
                         : ObjectProperty(*object_, objectProperty_);
  for (const std::string& part : parts_) {
    // An object's key is tried before an index, so a key that happens to be called "x" is found by
    // name.
    if (value.is_object() && value.contains(part)) {
      // The element lives inside value, so it is copied out before value is replaced.
      value = Json(value[part]);
      continue;
    }
    const auto index = PartIndex(part);
    if (!value.is_array() || !index || *index >= value.size())
      throw ValueError("the value " + value.dump() + " has no part \"" + part + "\"");
    value = Json(value[*index]);
  }
  return value;
}

void Place::Write(const Json& value, const ValueContext& ctx) const {
  if (operation_) throw ValueError("an operation cannot be written");
  Json whole = value;
  if (!parts_.empty()) {
    // Parts are written by changing one element of the whole value and writing that back.
    Place outer = *this;
    // Without its parts the copy reads the full value. If that is [1, 2, 3], writing 5 to part y
    // moves slot to index 1 and sends [1, 5, 3] to the setter below. A part must already exist, so
    // a write cannot add a key or lengthen a list.
    outer.parts_.clear();
    whole = outer.Read();
    Json* slot = &whole;
    for (const std::string& part : parts_) {
      const auto index = PartIndex(part);
      if (slot->is_object() && slot->contains(part))
        slot = &(*slot)[part];
      else if (slot->is_array() && index && *index < slot->size())
        slot = &(*slot)[*index];
      else
        throw ValueError("the value has no part \"" + part + "\"");
    }
    *slot = value;
  }
  if (field_)
    field_->Set(component_, whole, ctx);
  else if (clock_)
    WriteClockValue(*clock_, objectProperty_, whole);
  else if (screen_)
    WriteScreenValue(*screen_, objectProperty_, whole);
  else
    WriteObjectProperty(*object_, objectProperty_, whole, ctx);
}

Json Place::Call(const Json& args, const ValueContext& ctx) const {
  if (!operation_) throw ValueError("not an operation");
  try {
    return operation_->Invoke(component_, args, ctx);
  } catch (const ValueError& e) {
    // Puts the operation's signature before the message, so the caller sees which arguments were
    // expected. Other kinds of exception pass through unchanged.
    throw ValueError("\"" + operation_->Signature() + "\" " + e.what());
  }
}

// The "::" selects the form of the address: a class-wide member with it, a path to an object or
// component without it. Clock and Screen are matched before the class registry is asked, so they
// take precedence over registered classes of those names.
std::optional<Place> Resolve(World& world, std::string_view address, std::string& why) {
  Place place;
  std::vector<std::string> members;
  const std::size_t colons = address.find("::");
  if (colons != std::string_view::npos) {
    // Class::member.more
    const std::string className(address.substr(0, colons));
    members = Split(address.substr(colons + 2), '.');
    if (className == "Clock") {
      if (std::find(kClockValues.begin(), kClockValues.end(), members.front()) ==
          kClockValues.end()) {
        why = "the clock has no value \"" + members.front() + "\"";
        return std::nullopt;
      }
      place.clock_ = &world.clock();
      place.objectProperty_ = members.front();
      place.parts_.assign(members.begin() + 1, members.end());
      return place;
    }
    if (className == "Screen") {
      if (std::find(kScreenValues.begin(), kScreenValues.end(), members.front()) == kScreenValues.end()) {
        why = "the screen has no value \"" + members.front() + "\"";
        return std::nullopt;
      }
      place.screen_ = &world.screen();
      place.objectProperty_ = members.front();
      place.parts_.assign(members.begin() + 1, members.end());
      return place;
    }
    const ClassInfo* info = ClassRegistry::Get().Find(className);
    if (!info) {
      why = "no class named \"" + className + "\"" + RenameHint(className, "::");
      return std::nullopt;
    }
    const std::string& first = members.front();
    // An operation that is not class-wide falls through to the field lookup and ends in its error,
    // since there is no component here to call it on.
    if (const OperationInfo* op = info->FindOperation(first); op && op->classWide) {
      if (members.size() > 1) {
        why = "an operation has no members";
        return std::nullopt;
      }
      place.operation_ = op;
      return place;
    }
    const FieldInfo* field = info->FindField(first);
    if (!field || !field->classWide) {
      why = className + " has no class-wide member \"" + first + "\"";
      return std::nullopt;
    }
    place.field_ = field;
    // The loop below must start with what follows the field's name. If nothing follows, the place
    // is already complete.
    members.erase(members.begin());
  } else {
    // The longest run of dot-separated segments that names an object or a component.
    const std::vector<std::string> segments = Split(address, '.');
    const WorldContext ctx(world);
    // Trying the longest run first lets a dot inside a name count as part of that name. For
    // "Hall/Lamp.Light.color" the whole text is tried, then "Hall/Lamp.Light"; if that names a
    // component, used is 2 and "color" is left as a member.
    std::size_t used = segments.size();
    ObjectOrComponent found;
    for (; used > 0; --used) {
      found = ResolveObjectOrComponent(ctx, Join(segments, used, '.'));
      if (found.object) break;
    }
    if (!found.object) {
      why = "nothing at the path \"" + segments.front() + "\"";
      return std::nullopt;
    }
    place.object_ = found.object;
    place.component_ = found.component;
    members.assign(segments.begin() + static_cast<std::ptrdiff_t>(used), segments.end());
  }

  // Each pass takes one name, first leaving the field the previous pass stopped at. With members
  // "spotLight" and "active", the first pass sets field_; the second follows that reference to its
  // component and, if the component has no member called "active", settles on the object's
  // property.
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::string& name = members[i];
    if (place.field_) {
      // Step through a reference to its target, or into the parts of a value.
      Object* target = place.field_->access->Target(place.component_);
      // No target means either a plain value or an empty reference, and a null JSON value tells
      // them apart. For a plain value the remaining names become parts.
      if (!target) {
        if (place.field_->access->Get(place.component_).is_null()) {
          why = "the field \"" + place.field_->name + "\" refers to nothing";
          return std::nullopt;
        }
        place.parts_.assign(members.begin() + static_cast<std::ptrdiff_t>(i), members.end());
        return place;
      }
      // The place now stands for the target, not the reference. A reference in last position is
      // not followed, since the loop ends first, so such an address reads or writes the reference
      // itself.
      place.field_ = nullptr;
      place.component_ = dynamic_cast<Component*>(target);
      place.object_ = place.component_ ? &place.component_->object() : dynamic_cast<SceneObject*>(target);
    } else if (!place.objectProperty_.empty() || place.operation_) {
      place.parts_.assign(members.begin() + static_cast<std::ptrdiff_t>(i), members.end());
      return place;
    }
    if (place.component_) {
      const ClassInfo& type = place.component_->Class();
      // A component's own field wins over an operation, and both win over an object property of
      // the same name.
      if (const FieldInfo* field = type.FindField(name)) {
        place.field_ = field;
      } else if (const OperationInfo* op = type.FindOperation(name)) {
        place.operation_ = op;
      } else if (IsObjectProperty(name)) {
        // A reference to a component also answers for its object: ...spotLight.active
        place.objectProperty_ = name;
        place.component_ = nullptr;
      } else {
        why = type.Name() + " has no field or operation \"" + name + "\"" + RenameHint(name);
        return std::nullopt;
      }
    } else {
      // On an object the built-in properties win over component classes. A class that is unknown
      // and a component the object lacks end in the same error.
      if (IsObjectProperty(name)) {
        place.objectProperty_ = name;
      } else if (const ClassInfo* info = ClassRegistry::Get().Find(name);
                 info && place.object_->Get(*info)) {
        place.component_ = place.object_->Get(*info);
      } else {
        why = "the object \"" + place.object_->Path() + "\" has no property or component \"" +
              name + "\"" + RenameHint(name);
        return std::nullopt;
      }
    }
  }
  // Reached when the path used up the address, or its last name chose a component: there is a
  // target, but nothing to read, write or call.
  if (!place.field_ && !place.operation_ && place.objectProperty_.empty()) {
    why = "the address names an object or component, not a value";
    return std::nullopt;
  }
  return place;
}

}  // namespace gloam::playtest
