#pragma once
// Field and operation tables per component class. Each class describes itself once, next to its
// definition; the level loader, delayed calls, messages, end actions and playtests read the tables.

#include "engine/reflect/value_codec.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

namespace gloam {

class Component;

// Reads and writes one field of a component (or, for a class-wide field, the one variable).
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  Json Get(const Component* owner) const;
  virtual void Set(Component* owner, const Json& value, const ValueContext& ctx) const = 0;
  // Copies the value between two components of the class, mapping references into a copied tree.
  virtual void Copy(const Component* from, Component* to, const ObjectRemap& remap) const = 0;
  // The object a reference field leads to, or nullptr for other fields and empty references.
  virtual Object* Target(const Component* owner) const = 0;

 private:
  virtual void Write(const Component* owner, Json& out) const = 0;
};

// The values a number field can meaningfully hold; a bound may be left out of the range.
struct FieldRange {
  enum class Ends { Closed, OpenBelow, OpenAbove, Open };
  static constexpr double kNoMax = std::numeric_limits<double>::infinity();
  double min;
  double max;
  Ends ends = Ends::Closed;
  bool Holds(double value) const;
  std::string Describe() const;  // "above 0 and below 180", "at least 0"
};

struct FieldInfo {
  std::string name;
  // The type's name for messages; a function, as a reference to the class being described
  // cannot name that class while its table is being built.
  std::string (*typeName)() = nullptr;
  bool classWide = false;
  bool readOnly = false;  // computed values: readable, never written or reset
  std::shared_ptr<const FieldAccess> access;
  // Class-wide fields: the value at program start, restored by ResetClassWide.
  std::shared_ptr<const Json> startValue;
  // False for class-wide values that live elsewhere and start afresh with their holder.
  bool restoredOnReset = true;
  std::optional<FieldRange> range;  // numbers, and every number of a vector or list

  // Writes a value from level data or a playtest; a number outside the range is a ValueError.
  void Set(Component* owner, const Json& value, const ValueContext& ctx) const;
};

struct OperationInfo {
  std::string name;
  // The parameters' type names, for messages (functions: see FieldInfo::typeName).
  std::vector<std::string (*)()> parameterTypes;
  bool classWide = false;
  // Converts a list of arguments and runs the operation, putting what it returned in `result`
  // (left alone for nothing, or a type level data cannot show); see Invoke.
  std::function<void(Component* self, const Json& args, const ValueContext& ctx, Json& result)>
      run;
  // Converts the arguments without running anything; throws ValueError when they do not fit.
  std::function<void(const Json& args, const ValueContext& ctx)> check;

  // Runs the operation with a list of arguments; `self` is ignored by class-wide operations.
  // Throws ValueError, before running anything, when the arguments do not fit. Returns what the
  // operation returned, null for nothing (or a type level data cannot show).
  Json Invoke(Component* self, const Json& args, const ValueContext& ctx) const;
  std::size_t Arity() const { return parameterTypes.size(); }
  // "Add(int)", "Kill(bool)", "Open()"
  std::string Signature() const;
};

template <class C>
class ClassBuilder;
class ClassInfo;
template <class C, class B>
ClassInfo MakeClassInfo(const char* name, void (*describe)(ClassBuilder<C>&));

class ClassInfo {
 public:
  ClassInfo(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Base() const { return base_; }
  bool IsA(const ClassInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(create_); }
  Component* Create() const { return create_ ? create_() : nullptr; }

  // Own and inherited entries; a subclass entry hides a base entry of the same name.
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  std::vector<const FieldInfo*> Fields() const;
  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  const std::vector<OperationInfo>& OwnOperations() const { return operations_; }

 private:
  template <class C>
  friend class ClassBuilder;
  template <class C, class B>
  friend ClassInfo MakeClassInfo(const char* name, void (*describe)(ClassBuilder<C>&));
  std::string name_;
  const ClassInfo* base_;
  std::function<Component*()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
};

// Every described class, by name.
class ClassRegistry {
 public:
  static ClassRegistry& Get();
  void Add(const ClassInfo& info);
  const ClassInfo* Find(std::string_view name) const;
  std::vector<const ClassInfo*> All() const;
  // Restores every class-wide field to its program-start value, as for a fresh run.
  void ResetClassWide() const;

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

namespace detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T>
void WriteValue(const T& value, Json& out) {
  Codec<T>::Get().write(&value, out);
}

template <class T>
Object* TargetOf(const T& value) {
  const auto target = Codec<T>::Get().target;
  return target ? target(&value) : nullptr;
}

// Converts `in` to a fresh T.
template <class T>
T ReadValue(const Json& in, const ValueContext& ctx) {
  T value{};
  Codec<T>::Get().read(in, ctx, &value);
  return value;
}

template <class C, class T>
class MemberField final : public FieldAccess {
 public:
  explicit MemberField(T C::*member) : member_(member) {}
  void Set(Component* owner, const Json& value, const ValueContext& ctx) const override {
    Codec<T>::Get().read(value, ctx, &(static_cast<C*>(owner)->*member_));
  }
  void Copy(const Component* from, Component* to, const ObjectRemap& remap) const override {
    T& target = static_cast<C*>(to)->*member_;
    target = static_cast<const C*>(from)->*member_;
    RemapValue(target, remap);
  }
  Object* Target(const Component* owner) const override {
    return TargetOf(static_cast<const C*>(owner)->*member_);
  }

 private:
  void Write(const Component* owner, Json& out) const override {
    WriteValue(static_cast<const C*>(owner)->*member_, out);
  }
  T C::*member_;
};

template <class C, class T>
class PropertyField final : public FieldAccess {
 public:
  PropertyField(T (C::*get)() const, void (C::*set)(T)) : get_(get), set_(set) {}
  void Set(Component* owner, const Json& value, const ValueContext& ctx) const override {
    if (!set_) throw ValueError("a read-only value cannot be written");
    (static_cast<C*>(owner)->*set_)(ReadValue<Plain<T>>(value, ctx));
  }
  void Copy(const Component* from, Component* to, const ObjectRemap&) const override {
    if (set_) (static_cast<C*>(to)->*set_)((static_cast<const C*>(from)->*get_)());
  }
  Object* Target(const Component*) const override { return nullptr; }

 private:
  void Write(const Component* owner, Json& out) const override {
    WriteValue<Plain<T>>((static_cast<const C*>(owner)->*get_)(), out);
  }
  T (C::*get_)() const;
  void (C::*set_)(T);
};

template <class T>
class ClassWideProperty final : public FieldAccess {
 public:
  explicit ClassWideProperty(T (*get)(), void (*set)(T) = nullptr) : get_(get), set_(set) {}
  void Set(Component*, const Json& value, const ValueContext& ctx) const override {
    if (!set_) throw ValueError("a computed value cannot be written");
    set_(ReadValue<Plain<T>>(value, ctx));
  }
  void Copy(const Component*, Component*, const ObjectRemap&) const override {}
  Object* Target(const Component*) const override { return nullptr; }

 private:
  void Write(const Component*, Json& out) const override { WriteValue<Plain<T>>(get_(), out); }
  T (*get_)();
  void (*set_)(T);
};

template <class T>
class ClassWideField final : public FieldAccess {
 public:
  explicit ClassWideField(T* variable) : variable_(variable) {}
  void Set(Component*, const Json& value, const ValueContext& ctx) const override {
    Codec<T>::Get().read(value, ctx, variable_);
  }
  void Copy(const Component*, Component*, const ObjectRemap&) const override {}
  Object* Target(const Component*) const override { return TargetOf(*variable_); }

 private:
  void Write(const Component*, Json& out) const override { WriteValue(*variable_, out); }
  T* variable_;
};

// The JSON halves of converting arguments (class_info.cpp).
void CheckArgumentCount(const Json& args, std::size_t count);  // throws ValueError
const Json& Argument(const Json& args, std::size_t index);
[[noreturn]] void ThrowArgumentError(std::size_t index, const ValueError& error);
// The JSON of a class-wide variable, kept as its program-start value.
std::shared_ptr<const Json> StartValue(const ValueCodec& codec, const void* value);

template <class... A, std::size_t... I>
std::tuple<Plain<A>...> ConvertArguments(const Json& args, const ValueContext& ctx,
                                         std::index_sequence<I...>) {
  CheckArgumentCount(args, sizeof...(A));
  [[maybe_unused]] auto one = [&](auto tag, std::size_t index) {
    using T = typename decltype(tag)::type;
    try {
      return ReadValue<T>(Argument(args, index), ctx);
    } catch (const ValueError& e) {
      if constexpr (sizeof...(A) == 1) throw;
      ThrowArgumentError(index, e);
    }
  };
  return std::tuple<Plain<A>...>{one(std::type_identity<Plain<A>>{}, I)...};
}

template <class... A>
std::tuple<Plain<A>...> ConvertArguments(const Json& args, const ValueContext& ctx) {
  return ConvertArguments<A...>(args, ctx, std::index_sequence_for<A...>{});
}

// Runs `call` and puts what it returns in `result`, for the types level data can show.
template <class R, class F>
void RunReturning(F&& call, Json& result) {
  if constexpr (!std::is_void_v<R> && requires { Codec<Plain<R>>::Get(); })
    WriteValue<Plain<R>>(call(), result);
  else
    call();
}

}  // namespace detail

// Fills a ClassInfo; used inside GLOAM_DESCRIBE blocks.
template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // The meaningful values of the field described last, for numbers that are plainly nonsense
  // outside them (a negative range, a field of view of 180 degrees).
  ClassBuilder& Range(double min, double max, FieldRange::Ends ends = FieldRange::Ends::Closed) {
    info_.fields_.back().range = FieldRange{min, max, ends};
    return *this;
  }

  template <class T>
  ClassBuilder& Field(std::string name, T C::*member) {
    info_.fields_.push_back({std::move(name), Codec<T>::Get().name, false, false,
                             std::make_shared<detail::MemberField<C, T>>(member)});
    return *this;
  }

  // A field read and written through accessors, for state whose change must run code.
  template <class T>
  ClassBuilder& Property(std::string name, T (C::*get)() const, void (C::*set)(T)) {
    info_.fields_.push_back({std::move(name), Codec<detail::Plain<T>>::Get().name, false, false,
                             std::make_shared<detail::PropertyField<C, T>>(get, set)});
    return *this;
  }

  // A field read through an accessor that level data and playtests cannot write.
  template <class T>
  ClassBuilder& ReadOnlyProperty(std::string name, T (C::*get)() const) {
    info_.fields_.push_back({std::move(name), Codec<detail::Plain<T>>::Get().name, false, true,
                             std::make_shared<detail::PropertyField<C, T>>(get, nullptr)});
    return *this;
  }

  // A class-wide field; its current value is recorded as its program-start value.
  template <class T>
  ClassBuilder& ClassWide(std::string name, T* variable) {
    info_.fields_.push_back({std::move(name), Codec<T>::Get().name, true, false,
                             std::make_shared<detail::ClassWideField<T>>(variable),
                             detail::StartValue(Codec<T>::Get(), variable)});
    return *this;
  }

  // A class-wide value computed on each read (read-only).
  template <class T>
  ClassBuilder& ClassWideProperty(std::string name, T (*get)()) {
    info_.fields_.push_back({std::move(name), Codec<detail::Plain<T>>::Get().name, true, true,
                             std::make_shared<detail::ClassWideProperty<T>>(get), nullptr,
                             false});
    return *this;
  }

  // A class-wide value kept elsewhere (such as in the running World), read and written through
  // accessors. It starts afresh with its holder, so ResetClassWide leaves it alone.
  template <class T>
  ClassBuilder& ClassWideProperty(std::string name, T (*get)(), void (*set)(T)) {
    info_.fields_.push_back({std::move(name), Codec<detail::Plain<T>>::Get().name, true, false,
                             std::make_shared<detail::ClassWideProperty<T>>(get, set), nullptr,
                             false});
    return *this;
  }

  template <class R, class... A>
  ClassBuilder& Operation(std::string name, R (C::*fn)(A...)) {
    return Add<A...>(std::move(name), false,
                     [fn](Component* self, const Json& args, const ValueContext& ctx, Json& result) {
                       auto values = detail::ConvertArguments<A...>(args, ctx);
                       detail::RunReturning<R>([&]() -> R {
                         return std::apply([&](auto&&... v) -> R { return (static_cast<C*>(self)->*fn)(v...); }, values);
                       }, result);
                     });
  }

  template <class R, class... A>
  ClassBuilder& Operation(std::string name, R (C::*fn)(A...) const) {
    return Add<A...>(std::move(name), false,
                     [fn](Component* self, const Json& args, const ValueContext& ctx, Json& result) {
                       auto values = detail::ConvertArguments<A...>(args, ctx);
                       detail::RunReturning<R>([&]() -> R {
                         return std::apply([&](auto&&... v) -> R { return (static_cast<const C*>(self)->*fn)(v...); }, values);
                       }, result);
                     });
  }

  template <class R, class... A>
  ClassBuilder& ClassOperation(std::string name, R (*fn)(A...)) {
    return Add<A...>(std::move(name), true,
                     [fn](Component*, const Json& args, const ValueContext& ctx, Json& result) {
                       auto values = detail::ConvertArguments<A...>(args, ctx);
                       detail::RunReturning<R>([&]() -> R {
                         return std::apply([&](auto&&... v) -> R { return fn(v...); }, values);
                       }, result);
                     });
  }

 private:
  template <class... A>
  ClassBuilder& Add(std::string name, bool classWide,
                    std::function<void(Component*, const Json&, const ValueContext&, Json&)> run) {
    info_.operations_.push_back(
        {std::move(name), {Codec<detail::Plain<A>>::Get().name...}, classWide, std::move(run),
         [](const Json& args, const ValueContext& ctx) {
           (void)detail::ConvertArguments<A...>(args, ctx);
         }});
    return *this;
  }

  ClassInfo& info_;
};

template <class C, class Base>
ClassInfo MakeClassInfo(const char* name, void (*describe)(ClassBuilder<C>&)) {
  const ClassInfo* base = nullptr;
  if constexpr (!std::is_void_v<Base>) base = &Base::StaticClass();
  ClassInfo info(name, base);
  if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C>)
    info.create_ = [] { return static_cast<Component*>(new C()); };
  ClassBuilder<C> builder(info);
  describe(builder);
  return info;
}

struct ClassRegistrar {
  explicit ClassRegistrar(const ClassInfo& info) { ClassRegistry::Get().Add(info); }
};

}  // namespace gloam

// In a class body: declares the class's reflection table.
#define GLOAM_CLASS(Type)                                           \
 public:                                                            \
  static const ::gloam::ClassInfo& StaticClass();                   \
  const ::gloam::ClassInfo& Class() const override { return StaticClass(); } \
                                                                    \
 private:

// In the body of a class that has class-wide members only (no instances, not a component).
#define GLOAM_STATIC_CLASS(Type)                  \
 public:                                          \
  static const ::gloam::ClassInfo& StaticClass(); \
                                                  \
 private:

// In the class's .cpp, inside its namespace: defines the table. The block receives `r`, a
// ClassBuilder<Type>, and lists the class's fields and operations:
//   GLOAM_DESCRIBE(PlayerController, Component) { r.Field("moveSpeed", &PlayerController::moveSpeed); }
#define GLOAM_DESCRIBE(Type, BaseType) GLOAM_DESCRIBE_AS(Type, BaseType, #Type)

// The same for a class that level data knows by another name than its C++ one, where that C++
// name is taken by a type of another module.
#define GLOAM_DESCRIBE_AS(Type, BaseType, Name)                                           \
  static void Describe_##Type(::gloam::ClassBuilder<Type>& r);                           \
  const ::gloam::ClassInfo& Type::StaticClass() {                                        \
    static const ::gloam::ClassInfo info =                                               \
        ::gloam::MakeClassInfo<Type, BaseType>(Name, &Describe_##Type);                  \
    return info;                                                                          \
  }                                                                                       \
  static const ::gloam::ClassRegistrar registrar_##Type{Type::StaticClass()};            \
  static void Describe_##Type([[maybe_unused]] ::gloam::ClassBuilder<Type>& r)
