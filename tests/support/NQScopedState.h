#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// The guards that tests use for process-wide state: a change made for one
// test is undone when the guard goes, also when a failed assertion ends the
// test early (a reset at the end of a test body would then be skipped).

// Runs the undo when the scope ends.
class NQScopedState {
public:
    explicit NQScopedState(std::function<void()> undo) : _undo(std::move(undo)) {}
    ~NQScopedState() { _undo(); }
    NQScopedState(const NQScopedState&) = delete;
    NQScopedState& operator=(const NQScopedState&) = delete;

private:
    std::function<void()> _undo;
};

// State with defaults and a reset to them: the defaults at the start of the
// scope, whatever the test changes in it, and the defaults again at its end.
template <void (*Reset)()> class NQScopedDefaults : public NQScopedState {
public:
    NQScopedDefaults() : NQScopedState(Reset) { Reset(); }
};

// A value set for the scope; at its end the setter gets back what the getter
// read before.
template <auto Get, auto Set> class NQScopedSetting : public NQScopedState {
public:
    using Value = std::remove_cvref_t<decltype(Get())>;

    explicit NQScopedSetting(Value value = Value()) : NQScopedState([previous = Get()] { Set(previous); }) {
        Set(std::move(value));
    }
};

// The getter of state that cannot be read back: the empty value, which the
// setter takes for "the default again".
template <typename T> T NQEmptyValue() {
    return T();
}
