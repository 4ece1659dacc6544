#pragma once
// What killed the player, and what the death screen tells of it: a line naming it and a tip for
// the next run. Whatever kills the player names itself first (Player::Blame); a death nothing
// named (a scripted kill without a cause) shows neither.

#include <utility>

#include "engine/reflect/value_codec.h"

namespace gloam::game {

enum class DeathCause { Unknown, Dark, Ghost, Gas, Well, Monster };

struct DeathNote {
  const char* what;  // "A ghost caught you."
  const char* tip;
};

// Empty texts for Unknown.
DeathNote Describe(DeathCause cause);

}  // namespace gloam::game

namespace gloam {
template <>
struct EnumNames<game::DeathCause> {
  static constexpr std::pair<game::DeathCause, const char*> values[] = {
      {game::DeathCause::Unknown, "unknown"}, {game::DeathCause::Dark, "dark"},
      {game::DeathCause::Ghost, "ghost"},     {game::DeathCause::Gas, "gas"},
      {game::DeathCause::Well, "well"},       {game::DeathCause::Monster, "monster"},
  };
};
}  // namespace gloam
