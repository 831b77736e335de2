#pragma once
// A setting of our own that a painter carries beside Qt's: a value kept for a
// painter object while it paints on one device. A painter that begins on
// another device no longer has it; a painting that uses one removes it when it
// ends, since the next painter may get the same address.

#include <QPainter>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace qv {

template <class T>
class PainterSetting {
public:
    void Set(const QPainter& painter, T value)
    {
        const std::lock_guard lock(m_mutex);
        m_values[&painter] = Entry{painter.device(), std::move(value)};
    }

    void Remove(const QPainter& painter)
    {
        const std::lock_guard lock(m_mutex);
        m_values.erase(&painter);
    }

    std::optional<T> Get(const QPainter& painter) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_values.find(&painter);
        if (found == m_values.end() || found->second.device != painter.device())
            return std::nullopt;
        return found->second.value;
    }

private:
    struct Entry {
        const QPaintDevice* device = nullptr;
        T value{};
    };
    mutable std::mutex m_mutex;
    std::unordered_map<const QPainter*, Entry> m_values;
};

// Gives a painter a setting's value for the life of the scope; afterwards
// the painter has the value it had before, or none, so scopes nest.
template <class T>
class PainterSettingScope {
public:
    PainterSettingScope(PainterSetting<T>& setting, const QPainter& painter, T value)
        : m_setting(setting)
        , m_painter(painter)
        , m_previous(setting.Get(painter))
    {
        setting.Set(painter, std::move(value));
    }
    ~PainterSettingScope()
    {
        if (m_previous.has_value())
            m_setting.Set(m_painter, std::move(*m_previous));
        else
            m_setting.Remove(m_painter);
    }
    PainterSettingScope(const PainterSettingScope&) = delete;
    PainterSettingScope& operator=(const PainterSettingScope&) = delete;

private:
    PainterSetting<T>& m_setting;
    const QPainter& m_painter;
    std::optional<T> m_previous;
};

} // namespace qv
