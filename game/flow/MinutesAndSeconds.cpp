#include "game/flow/MinutesAndSeconds.h"

#include <cmath>
#include <cstdio>

namespace gloam::game {

std::string MinutesAndSeconds(double seconds) {
  const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char span[32];
  std::snprintf(span, sizeof span, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                whole % 60);
  // The characters after "hh:"; hours of any width keep their own digits in front.
  const std::string text(span);
  return text.substr(text.size() - 5);
}

}  // namespace gloam::game
