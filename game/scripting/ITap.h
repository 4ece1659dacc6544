#pragma once
// Something the player can tap: the tap ray calls Tap() on the first component of the hit object
// that implements this.

namespace gloam::game {

class ITap {
 public:
  virtual void Tap() = 0;

 protected:
  ~ITap() = default;
};

}  // namespace gloam::game
