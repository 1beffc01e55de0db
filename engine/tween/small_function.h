/*
 * Type-erases a callable into a fixed buffer. The converting constructor builds the callable in
 * storage_ and points ops_ at a static table of functions for its concrete type; calls, moves and
 * destruction all go through that table. A null ops_ means empty, and storage_ holds a live object
 * exactly when ops_ is set.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <typename Signature, std::size_t Capacity = 32>
class SmallFunction;

// A move-only callable kept inline, never on the heap: tweens are reused from a pool, and their
// getters, setters and callbacks must not allocate. A callable bigger than Capacity does not compile;
// capture a pointer or two instead of whole objects.
template <typename R, typename... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
  public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}

    // Excluding SmallFunction itself keeps this template from competing with the move constructor
    // and wrapping one SmallFunction inside another.
    template <typename F, typename Fn = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<Fn, SmallFunction> &&
                                          std::is_invocable_r_v<R, Fn&, Args...>>>
    SmallFunction(F&& callable) {
        static_assert(sizeof(Fn) <= Capacity, "callable too large for SmallFunction: capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<Fn>);
        new (storage_) Fn(std::forward<F>(callable));
        ops_ = &kOps<Fn>;
    }

    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Must not be called while empty, since ops_ is dereferenced without a check; test with
    // operator bool first.
    R operator()(Args... args) const { return ops_->invoke(storage_, std::forward<Args>(args)...); }

    void Reset() {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

  private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to);
        void (*destroy)(void*);
    };
    template <typename Fn>
    static constexpr Ops kOps = {
        [](void* self, Args&&... args) -> R {
            return (*static_cast<Fn*>(self))(std::forward<Args>(args)...);
        },
        [](void* from, void* to) {
            // Ends the source object's life as well, so the caller must clear the source's ops_ or
            // it would be destroyed twice.
            new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* self) { static_cast<Fn*>(self)->~Fn(); },
    };

    // Expects this object to be empty: anything still in storage_ would be overwritten without its
    // destructor running, which is why assignment calls Reset first.
    void TakeFrom(SmallFunction& other) {
        if (other.ops_) {
            other.ops_->move(other.storage_, storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
    }

    // Mutable so that the const call operator can run callables that modify their own captured
    // state.
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
