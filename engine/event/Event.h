// Multicast event: subscribers in order, raised synchronously on the main thread.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler h) {
        handlers_.push_back({++next_, std::move(h)});
        return next_;
    }
    void Unsubscribe(Token t) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == t) {
                handlers_.erase(it);
                return;
            }
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    // A copy is walked so that a handler may subscribe or unsubscribe while it runs.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        auto copy = handlers_;
        for (auto& [token, h] : copy) h(args...);
    }

  private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 0;
};

}  // namespace engine
