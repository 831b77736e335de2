#pragma once
// A pool of fixed-size records in one contiguous buffer, so the export can
// hand the first record and the count to the generator as an array. Starts
// with room for 40 records and grows by 20; one mask bit per slot marks the
// slots in use. Records are copied in bytewise, so they must be trivially
// copyable; the buffer moves when it grows, so nothing may keep a pointer
// to a record across an add.

#include "foundation/debug_assert.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

template <class Record>
class fixed_record_pool {
    static_assert(std::is_trivially_copyable_v<Record>, "pool records are copied bytewise");

public:
    static constexpr unsigned kInitialRecords = 40;
    static constexpr unsigned kGrowRecords = 20;

    struct Stats {
        unsigned inUse;
        unsigned capacity;
        unsigned highWater;
        unsigned initial;
        unsigned grow;
    };

    fixed_record_pool() : m_buffer(kInitialRecords * sizeof(Record)), m_allocMsk(2, 0u) {}

    // Copies the record into a free slot and marks it; the slot's number.
    unsigned add(const Record& record)
    {
        if (m_allocMsk.size() * 32 != m_numAlloc) {
            QV_ASSERT(m_allocMsk.size() * 32 > m_numAlloc);
            for (std::size_t word = 0; word < m_allocMsk.size(); ++word) {
                if (m_allocMsk[word] == 0xFFFFFFFFu)
                    continue;
                unsigned bit = 0;
                while ((m_allocMsk[word] >> bit) & 1u)
                    ++bit;
                const unsigned slot = static_cast<unsigned>(word * 32 + bit);
                if (slot < capacity())
                    return place(slot, record);
                break;
            }
        }
        m_buffer.resize(m_buffer.size() + kGrowRecords * sizeof(Record));
        if (m_allocMsk.size() * 32 < capacity())
            m_allocMsk.resize((capacity() - 1) / 32 + 1, 0u);
        return place(m_highWater, record);
    }

    // The record in the slot; null at or past the high-water mark or for a free slot.
    Record* get(unsigned slot)
    {
        if (slot >= m_highWater || ((m_allocMsk[slot / 32] >> (slot % 32)) & 1u) == 0)
            return nullptr;
        return reinterpret_cast<Record*>(m_buffer.data() + static_cast<std::size_t>(slot) * sizeof(Record));
    }

    Stats stats() const { return {m_numAlloc, capacity(), m_highWater, kInitialRecords, kGrowRecords}; }
    unsigned size() const { return m_numAlloc; }

private:
    unsigned capacity() const { return static_cast<unsigned>(m_buffer.size() / sizeof(Record)); }

    unsigned place(unsigned slot, const Record& record)
    {
        std::memcpy(m_buffer.data() + static_cast<std::size_t>(slot) * sizeof(Record), &record, sizeof(Record));
        m_allocMsk[slot / 32] |= 1u << (slot % 32);
        if (m_highWater < slot + 1)
            m_highWater = slot + 1;
        ++m_numAlloc;
        return slot;
    }

    // Held in an array of the record type's alignment.
    struct alignas(Record) Cell {
        unsigned char bytes[sizeof(Record)];
    };
    class Bytes {
    public:
        explicit Bytes(std::size_t n) : m_cells(n / sizeof(Record)) {}
        std::size_t size() const { return m_cells.size() * sizeof(Record); }
        unsigned char* data() { return reinterpret_cast<unsigned char*>(m_cells.data()); }
        void resize(std::size_t n) { m_cells.resize(n / sizeof(Record)); }

    private:
        std::vector<Cell> m_cells;
    };

    Bytes m_buffer;
    unsigned m_numAlloc = 0;
    std::vector<std::uint32_t> m_allocMsk;
    unsigned m_highWater = 0;
};
