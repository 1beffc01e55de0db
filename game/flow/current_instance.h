#pragma once

namespace rr {

// The place of a manager as the one instance the rest of the game reaches through its static
// (`T::_instance` or `T::instance`). The manager holds one, made with that static and itself, and takes the
// place when it wakes; it gives the place up when it is destroyed, or at the latest when the holder goes.
// Giving up never clears the place once another instance has taken it.
template <typename T>
class CurrentInstance {
  public:
    CurrentInstance(T*& slot, T& self) : slot_(slot), self_(self) {}
    ~CurrentInstance() { Release(); }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    // Becomes the current instance, in place of any other.
    void Take() { slot_ = &self_; }
    // Becomes the current instance unless another one is; false then, and nothing changes.
    bool TakeIfFree() {
        if (slot_ && slot_ != &self_) {
            return false;
        }
        Take();
        return true;
    }
    // Gives the place up if it is still this one's; true when it was.
    bool Release() {
        if (slot_ != &self_) {
            return false;
        }
        slot_ = nullptr;
        return true;
    }

  private:
    T*& slot_;
    T& self_;
};

}  // namespace rr
