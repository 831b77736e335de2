#pragma once
// The base of every property item: whether the owning object uses the item, and how.

#include <cstdint>

class BASEITEM {
public:
    int valid = 0; // 1 when the owning object uses the item; unused items write no record
    int mode = 0;  // how the owner uses it; item pages hide controls by it

    virtual ~BASEITEM() = default;

    // The item's class name ("COLORITEM", "MEMITEM", ...).
    virtual const char* GetTypeName() const = 0;

    bool IsValid() const { return valid != 0; }
    // True when the text equals the type name exactly (case matters).
    bool IsNamed(const char* text) const;

    // Marks the item used with the given mode byte.
    void Enable(std::uint8_t mode_byte)
    {
        valid = 1;
        mode = mode_byte;
    }
    void SetUsed() { valid = 1; }

protected:
    BASEITEM() = default;
    BASEITEM(const BASEITEM&) = default;
    BASEITEM& operator=(const BASEITEM&) = default;
};
