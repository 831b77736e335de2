#pragma once
// An ordered list that owns its elements: the common part of the member
// containers of a class (attributes, operations, parameters, properties).
// Removing an element deletes it; a copy of the list holds copies of the
// elements (T's copy constructor is a deep copy), sharing nothing.

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class OwnedList {
public:
    OwnedList() = default;
    virtual ~OwnedList() = default;
    OwnedList(const OwnedList& other) { CopyFrom(other); }
    OwnedList& operator=(const OwnedList& other)
    {
        CopyFrom(other);
        return *this;
    }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Element i; null for an index outside the list.
    T* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
    }
    // Deletes element i and closes the gap; an index outside the list does nothing.
    void RemoveAt(int index)
    {
        if (index >= 0 && index < GetSize())
            m_items.erase(m_items.begin() + index);
    }
    // Deletes every element, front first.
    void RemoveAll()
    {
        for (auto& item : m_items)
            item.reset();
        m_items.clear();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    void Append(std::unique_ptr<T> item)
    {
        if (item)
            m_items.push_back(std::move(item));
    }
    // RemoveAll, then a deep copy of each source element in order.
    void CopyFrom(const OwnedList& source)
    {
        if (&source == this)
            return;
        RemoveAll();
        for (const auto& item : source.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }
    std::vector<std::unique_ptr<T>>& Items() { return m_items; }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
