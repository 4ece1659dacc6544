#pragma once
// A list of handlers an action calls when its phase changes. Subscriptions carry their owner, so
// that an owner can take back what it added.

#include <functional>
#include <utility>
#include <vector>

namespace gloam {

class InputAction;

enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct ActionCallback {
  InputAction& action;
  ActionPhase phase;
};

class ActionNotification {
 public:
  using Handler = std::function<void(const ActionCallback&)>;

  void Add(const void* owner, Handler handler) {
    handlers_.emplace_back(owner, std::move(handler));
  }
  // Drops the owner's most recent subscription, if it has one.
  void Remove(const void* owner) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (it->first == owner) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  std::size_t size() const { return handlers_.size(); }

  // Handlers added or removed by a handler take effect from the next call.
  void Call(const ActionCallback& callback) const {
    const auto handlers = handlers_;
    for (const auto& [owner, handler] : handlers) handler(callback);
  }

 private:
  std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace gloam
