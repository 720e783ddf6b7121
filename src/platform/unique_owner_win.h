#pragma once
// The one owner of a value that a release call frees: a memory block, a GDI
// object, a device context. Never copied (a copy would free it twice),
// movable, freed when the owner goes or is reset.
//
// Traits give the value type, the value that means "nothing" and the call
// that frees it:
//   struct Traits { using Value = ...; static Value none() noexcept; static void dispose(Value) noexcept; };
// Where more than one value means "nothing" (a kernel handle: null, or
// INVALID_HANDLE_VALUE from CreateFileW), the traits also say which values
// are held:
//   static bool held(Value) noexcept;
#include <utility>

template <class Traits>
class UniqueOwner {
public:
    using Value = typename Traits::Value;

    UniqueOwner() noexcept = default;
    // Takes over a value the caller already owns.
    explicit UniqueOwner(Value value) noexcept : value_(value) {}
    ~UniqueOwner() { reset(); }
    UniqueOwner(const UniqueOwner&) = delete;
    UniqueOwner& operator=(const UniqueOwner&) = delete;
    UniqueOwner(UniqueOwner&& other) noexcept : value_(other.release()) {}
    UniqueOwner& operator=(UniqueOwner&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Value get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return held(value_); }

    // Hands the value to the caller, who frees it from now on.
    [[nodiscard]] Value release() noexcept { return std::exchange(value_, Traits::none()); }
    void reset(Value value = Traits::none()) noexcept {
        const Value old = std::exchange(value_, value);
        if (held(old)) Traits::dispose(old);
    }
    // For the out parameter of a call that makes the value: frees what was held first.
    Value* put() noexcept {
        reset();
        return &value_;
    }

private:
    static bool held(Value value) noexcept {
        if constexpr (requires { Traits::held(value); }) {
            return Traits::held(value);
        } else {
            return value != Traits::none();
        }
    }

    Value value_ = Traits::none();
};
