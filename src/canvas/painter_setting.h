#pragma once
// A setting of our own that a painter carries beside Qt's: a value kept for a
// painter object while it paints on one device. A painter that begins on
// another device no longer has it; a painting that uses one removes it when it
// ends, since the next painter may get the same address.

#include <QPainter>

#include <mutex>
#include <optional>
#include <unordered_map>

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

} // namespace qv
