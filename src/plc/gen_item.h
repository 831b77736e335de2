#pragma once
// A binding resolved to the four numbers the generators and the property dialog
// need: PLC, absolute address, size and bit mask, checked against the address
// space of the PLC and the binding's element layout.

#include <cstdint>
#include <string>

class MEMITEM;

class CGenItem {
public:
    CGenItem() = default;

    // 1 on success, 0 on failure (PLC 31, address 0xFFFFFFFF, size 2, mask 0 and the
    // reason in GetError). shortAddresses asks for 16-bit addresses.
    int Resolve(const MEMITEM* item, int shortAddresses);

    uint16_t GetPlc() const { return plc_; }
    // The address; with shortAddresses an address above 0xFFFF in its short form
    // when it has one.
    uint32_t GetAddress(int shortAddresses) const;
    // Bytes (1, 2, 4, element size times count), 255 for a bit.
    int GetSize() const { return size_; }
    uint8_t GetMask() const { return mask_; }
    const std::string& GetError() const { return error_; }

private:
    uint16_t plc_ = 31;
    uint32_t address_ = 0xFFFFFFFFu;
    int size_ = 2;
    uint8_t mask_ = 0;
    std::string error_;
};

// "plc:%02d;memaddr:0x%X;" of a resolved binding; resolves the binding here (short
// addresses off) when resolved is null. 0 with out empty when it does not resolve.
int FormatPlcMemAddr(MEMITEM item, std::string* out, const CGenItem* resolved);

// The number of the lowest set bit of the mask's low byte; 0 when none is set.
uint8_t mask_to_bit_number(int mask);
