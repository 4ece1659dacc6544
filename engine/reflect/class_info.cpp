#include "engine/reflect/class_info.h"

#include <algorithm>
#include <set>

namespace gloam {

namespace {
class NoObjectContext final : public ValueContext {
 public:
  SceneObject* FindObject(std::string_view) const override { return nullptr; }
  SceneObject* FindTemplate(std::string_view) const override { return nullptr; }
};
}  // namespace

const ValueContext& NoObjects() {
  static const NoObjectContext context;
  return context;
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the text " + value.dump();
    case Json::value_t::array: return "a list of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "the number " + value.dump();
  }
}

std::string OperationInfo::Signature() const {
  std::string out = name + "(";
  for (std::size_t i = 0; i < parameterTypes.size(); ++i) out += (i ? ", " : "") + parameterTypes[i]();
  return out + ")";
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const FieldInfo& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const OperationInfo& op : c->operations_)
      if (op.name == name) return &op;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::Fields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base_) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  std::set<std::string_view> seen;
  // Base fields first, as a reader of the class expects; a subclass field of the same name wins.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields_) {
      const FieldInfo* winner = FindField(f.name);
      if (seen.insert(winner->name).second) out.push_back(winner);
    }
  return out;
}

Json ClassInfo::DefaultValue(const FieldInfo& field) const {
  if (field.classWide || !defaultOf_) return nullptr;
  return defaultOf_(field);
}

ClassRegistry& ClassRegistry::Get() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(const ClassInfo& info) { classes_.emplace(info.Name(), &info); }

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

void ClassRegistry::ResetClassWide() const {
  for (const auto& [name, info] : classes_)
    for (const FieldInfo& f : info->OwnFields())
      if (f.classWide && f.restoredOnReset) f.access->Set(nullptr, f.startValue, NoObjects());
}

}  // namespace gloam
