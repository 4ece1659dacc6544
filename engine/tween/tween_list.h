#pragma once
// The tweens the library owns, held by value. Handles hold the list weakly and look their tween up
// by serial, so a handle kept past its tween's end, or past the World, reads as inactive instead of
// dangling.
//
// A tween made joins `joining` and moves into `running` when the next tween step begins, so the
// step can walk `running` by reference while update and completion actions make new tweens.
// Ended tweens let go of their track and actions at the end of the step that saw them end (the
// joining ones leave); places in `running` are reclaimed once ended ones make up half of it.

#include "engine/tween/tween.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gloam {

struct TweenList {
  // Both in creation order, every serial in `joining` above those in `running`.
  std::vector<Tween> running;
  std::vector<Tween> joining;
  // Places in `running` of the tweens that ended since the last step ended.
  std::vector<std::size_t> ended;
  std::size_t endedEarlier = 0;  // ended places in `running` whose contents are already released
  std::uint64_t nextSerial = 1;

  // The tween with this serial while it is running or waiting out its delay.
  Tween* FindLive(std::uint64_t serial);
  // Ends the live tween at this place in `running`.
  void EndRunning(std::size_t place);
  // At the start of a step: the joining tweens move to the end of `running`.
  void Admit();
  // At the end of a step: the tweens that ended let go of what they hold.
  void Release();
};

}  // namespace gloam
