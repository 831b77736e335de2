/*
 * Resolves a MEMITEM binding to a PLC, an address, a size and a bit mask through one of three
 * routes. A direct binding maps a register area or looks up a common symbol. A memory text is
 * parsed by CMemItemParser. A channel is resolved through the binding's symbols. The address must
 * then lie inside a CPU address-space region, and the binding's element layout must fit there. Any
 * failure stores the default values together with a localized error text. FormatPlcMemAddr formats
 * a resolved binding, or resolves a copy of one itself.
 */
#include "plc/gen_item.h"

#include <cstdio>

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "plc/addr_space.h"
#include "plc/items/mem_item.h"
#include "plc/mem_item_parser.h"
#include "plc/project_symbols.h"
#include "plc/register_names.h"

uint32_t CGenItem::GetAddress(int shortAddresses) const
{
    // The short form is tried only when short addresses are requested and the address exceeds
    // 0xFFFF. If the conversion fails, the long address is returned unchanged.
    if (shortAddresses && address_ > 0xFFFF) {
        uint16_t shortAddress = 0;
        if (long_to_short_address(&shortAddress, address_, addr_space_plc_type_default))
            return shortAddress;
    }
    return address_;
}

int CGenItem::Resolve(const MEMITEM* item, int shortAddresses)
{
    std::string error;
    uint16_t plc = 31;
    uint32_t address = 0;
    int size = 2;
    uint8_t mask = 0;

    // Once an error is set, the layout check below, which reads item, is skipped.
    if (!item) {
        QV_ASSERT(item != nullptr);
        error = lang_text(22001);
    } else if (item->kind == MEMITEM::KIND_DIRECT) {
        plc = static_cast<uint16_t>(item->plc);
        size = item->size;
        const uint32_t a = static_cast<uint32_t>(item->address);
        switch (item->area) {
        case 0: // fixed registers
        case 1: { // stack
            if (item->area == 0) {
                // These are assertions only. For the stack, the byte limit 0x5BFF equals 2 ×
                // 0x2DFF + 1.
                QV_ASSERT(size != 255 || a <= 319);
            } else {
                QV_ASSERT(size == 1 || size == 2);
                QV_ASSERT(!(size == 2 && a > 0x2DFF) && !(size == 1 && a > 0x5BFF));
            }
            const register_place place = register_binding_place({item->area, size, item->address});
            address = place.address;
            mask = place.mask;
            break;
        }
        case 2: { // named common symbol
            SYMBINFO info;
            if (!LookupCommonSymbol(&info, item->symbol_name, item->byte_order == 0, shortAddresses)) {
                error = info.error;
            } else {
                address = info.address;
                // Symbol type 0 is taken as a bit and reported with size 255.
                size = info.type == 0 ? 255 : static_cast<int>(info.size);
                mask = info.mask;
            }
            break;
        }
        default:
            QV_ASSERT(!"unknown area of a direct binding");
            error = lang_text(22001);
            break;
        }
    } else if (item->kind == MEMITEM::KIND_MEMTEXT) {
        CMemItemParser parser;
        parser.SetBigEndian(item->byte_order == 0);
        // The "mem;read;" prefix turns the stored text into a complete read specification for the
        // parser. A bit type must have a count of 1.
        const std::string text = "mem;read;" + item->mem_text;
        if (parser.Parse(1, text.c_str()) != 0 ||
            (parser.GetType() == memitem_type_bit && parser.GetCount() != 1)) {
            error = lang_text(22002);
        } else {
            plc = static_cast<uint16_t>(parser.GetNode());
            address = parser.GetAddress();
            // An element size of 2 with a count of 4 gives 8; bit 3 gives the mask 0x08.
            size = parser.GetType() == memitem_type_bit ? 255 : parser.GetElementSize() * parser.GetCount();
            mask = static_cast<uint8_t>(1u << parser.GetBit());
            const mem_area_row* area = parser.GetArea();
            // Addresses in the kvcom and abs areas stay long. For other areas a failed conversion
            // is an error (22044), unlike GetAddress, which falls back to the long address.
            if (shortAddresses && address > 0xFFFF && area && area->index != mem_area_kvcom &&
                area->index != mem_area_abs) {
                uint16_t shortAddress = 0;
                if (long_to_short_address(&shortAddress, address, addr_space_plc_type_default))
                    address = shortAddress;
                else
                    error = lang_text(22044);
            }
        }
    } else if (item->kind == MEMITEM::KIND_CHANNEL) {
        if (!item->symbols) {
            error = lang_text(22003);
        } else {
            SYMBINFO info;
            CHANNELREF reference = item->channel;
            if (!item->symbols->ResolveChannel(&info, &reference, shortAddresses, 0)) {
                error = info.error;
            } else {
                plc = static_cast<uint16_t>(info.plc);
                address = info.address;
                size = info.type == 0 ? 255 : static_cast<int>(info.size);
                mask = info.mask;
            }
        }
    } else {
        QV_ASSERT(!"unknown binding kind");
        error = lang_text(22001);
    }

    if (error.empty()) {
        addr_space_region region;
        if (!addr_space_find_region(address, &region, addr_space_cpu_bd, -1, nullptr)) {
            error = lang_text(22020);
        } else {
            // A bit occupies one byte of the region; the size reported stays 255.
            const int64_t bytes = size == 255 ? 1 : size;
            int64_t count = item->element_count;
            int64_t elementSize = item->element_size;
            if (count == 0) {
                QV_ASSERT(elementSize == 0);
                count = 1;
                elementSize = bytes > 255 ? 254 : bytes;
            } else {
                QV_ASSERT(elementSize * count != 0);
            }
            // In 64 bits, and a negative count or size never passes by wrapping round.
            const int64_t span = elementSize * count;
            const int64_t end = static_cast<int64_t>(region.base) + static_cast<int64_t>(region.size);
            // With a region base of 0x1000 and size 0x100 (end 0x1100), address 0x10F0 with 8
            // elements of 4 bytes ends at 0x1110 and fails. A channel's whole span must fit in its
            // bytes, and a memory text's single element must.
            if (count < 0 || elementSize < 0 || static_cast<int64_t>(address) + span > end ||
                (item->kind == MEMITEM::KIND_CHANNEL && bytes < span) ||
                (item->kind == MEMITEM::KIND_MEMTEXT && bytes < elementSize))
                error = lang_text(22020);
        }
    }

    if (!error.empty()) {
        // These are the same values the constructor sets, so a failed binding is indistinguishable
        // from an unresolved one.
        plc_ = 31;
        address_ = 0xFFFFFFFFu;
        size_ = 2;
        mask_ = 0;
        error_ = error;
        return 0;
    }
    plc_ = plc;
    address_ = address;
    size_ = size;
    mask_ = mask;
    return 1;
}

int FormatPlcMemAddr(MEMITEM item, std::string* out, const CGenItem* resolved)
{
    // out is cleared first, so a failed resolution leaves it empty.
    out->clear();
    CGenItem local;
    if (!resolved) {
        if (!local.Resolve(&item, 0))
            return 0;
        resolved = &local;
    }
    char text[48];
    // The address is always the long one; PLC 3 with address 0x1A2B gives
    // "plc:03;memaddr:0x1A2B;".
    std::snprintf(text, sizeof text, "plc:%02d;memaddr:0x%X;", static_cast<int>(resolved->GetPlc()),
                  resolved->GetAddress(0));
    *out = text;
    return 1;
}

uint8_t mask_to_bit_number(int mask)
{
    // Only bits 0 to 7 are tested. 0x24 gives 2, while 0x100 gives 0, the same result as a mask of
    // 1.
    for (uint8_t b = 0; b < 8; ++b)
        if (mask & (1 << b))
            return b;
    return 0;
}
