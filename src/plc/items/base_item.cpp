/*
 * Compares a text with the item's type name; a null text never matches.
 */
#include "plc/items/base_item.h"

#include <cstring>

bool BASEITEM::IsNamed(const char* text) const
{
    return text && std::strcmp(text, GetTypeName()) == 0;
}
