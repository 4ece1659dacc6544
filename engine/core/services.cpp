/*
 * Draws random numbers from one seeded engine, keeps a bounded log and maps layer names to bits.
 * In the log, Line feeds the echo, a set of distinct texts capped by total size, and a list of
 * recent lines; Contains searches the last two.
 */
#include "engine/core/services.h"

#include <algorithm>
#include <array>

namespace gloam {

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

void Log::Line(std::string line) {
  if (echo_) echo_(line);
  ++count_;
  // insert reports false for a text already held, so a repeat adds no bytes. This must come before
  // the line is moved into recent_.
  if (knownBytes_ + line.size() <= kKnownTextBytes && known_.insert(line).second)
    knownBytes_ += line.size();
  // At 4000 lines the oldest 2000 go in one erase, leaving 2001 after the push, so the list is not
  // shifted on each call.
  if (recent_.size() == 2 * kRecentLines)
    recent_.erase(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(kRecentLines));
  recent_.push_back(std::move(line));
}

void Log::SetEcho(std::function<void(const std::string&)> echo) {
  echo_ = std::move(echo);
  if (echo_)
    for (const auto& line : recent_) echo_(line);
}

bool Log::Contains(std::string_view text) const {
  const auto has = [text](const std::string& line) { return line.find(text) != std::string::npos; };
  return std::any_of(recent_.begin(), recent_.end(), has) ||
         std::any_of(known_.begin(), known_.end(), has);
}

void Log::Clear() {
  recent_.clear();
  known_.clear();
  knownBytes_ = 0;
  count_ = 0;
}

namespace layers {
namespace {
constexpr std::array<const char*, kCount> kNames = [] {
  std::array<const char*, kCount> names{};
  for (auto& n : names) n = "";
  names[kDefault] = "Default";
  names[1] = "TransparentFX";
  names[kIgnoreRaycast] = "Ignore Raycast";
  names[4] = "Water";
  names[kUI] = "UI";
  names[kHaunting] = "Haunting";
  return names;
}();
}  // namespace

int Index(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

const char* Name(int index) { return index >= 0 && index < kCount ? kNames[index] : ""; }

std::uint32_t Mask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // Default and UI give 1 | 32 = 33; a name without a layer adds no bit.
  for (auto n : names)
    if (int i = Index(n); i >= 0) mask |= 1u << i;
  return mask;
}
}  // namespace layers

}  // namespace gloam
