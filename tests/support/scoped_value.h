#pragma once
// Putting back what a test case replaces: the old value is saved when the
// scope begins and put back when it ends, so a case that stops early (a
// failed ASSERT, an exception) leaves nothing to the next case.
//
// ScopedValue is for a variable (a global, a static member, a field of a
// global settings object); ScopedSetting for a setting read and written
// through functions (an installed hook, the C locale, an environment
// variable).

#include <functional>
#include <type_traits>
#include <utility>

namespace qv_test {

template <class T>
class ScopedValue {
public:
    explicit ScopedValue(T& variable) : m_variable(variable), m_saved(variable) {}
    ScopedValue(T& variable, T value) : ScopedValue(variable) { m_variable = std::move(value); }
    ~ScopedValue() { m_variable = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    // The value the variable had when the scope began.
    const T& Saved() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};

template <class T>
class ScopedSetting {
public:
    using Setter = std::function<void(T)>;

    // Saves get() for set() to put back at the end of the scope.
    template <class Get>
    ScopedSetting(Get get, Setter set) : m_set(std::move(set)), m_saved(get())
    {
    }
    // The same, and sets value for the scope.
    template <class Get>
    ScopedSetting(Get get, Setter set, T value) : ScopedSetting(std::move(get), std::move(set))
    {
        m_set(std::move(value));
    }
    ~ScopedSetting() { m_set(std::move(m_saved)); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

    const T& Saved() const { return m_saved; }

private:
    Setter m_set;
    T m_saved;
};

// The type is the getter's: ScopedSetting opener(desktop_opener, set_desktop_opener, recorder).
template <class Get, class Set>
ScopedSetting(Get, Set) -> ScopedSetting<std::decay_t<std::invoke_result_t<Get>>>;
template <class Get, class Set, class V>
ScopedSetting(Get, Set, V) -> ScopedSetting<std::decay_t<std::invoke_result_t<Get>>>;

} // namespace qv_test
