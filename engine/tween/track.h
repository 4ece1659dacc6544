#pragma once
// What a tween moves: a value read through a getter when the tween begins to run and written
// through a setter on every update. Track hides the value's type from the tween list.

#include <functional>
#include <utility>

namespace gloam {

class Track {
 public:
  virtual ~Track() = default;
  // Reads the start value (and settles the end value, for ends that depend on the start pose).
  virtual void Begin() = 0;
  // Writes the value a share `eased` of the way from the start to the end.
  virtual void Apply(float eased) = 0;
  // Writes the end value itself, free of rounding on the way.
  virtual void Finish() = 0;
};

template <class T>
class ValueTrack final : public Track {
 public:
  using Mix = T (*)(const T& from, const T& to, float share);

  ValueTrack(std::function<T()> get, std::function<void(T)> set, std::function<T()> end, Mix mix)
      : get_(std::move(get)), set_(std::move(set)), resolveEnd_(std::move(end)), mix_(mix) {}

  void Begin() override {
    start_ = get_();
    end_ = resolveEnd_();
  }
  void Apply(float eased) override { set_(mix_(start_, end_, eased)); }
  void Finish() override { set_(end_); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  std::function<T()> resolveEnd_;
  Mix mix_;
  T start_{};
  T end_{};
};

}  // namespace gloam
