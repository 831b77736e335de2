#include "foundation/dynamic_buffer.h"

// The element types the program uses, compiled once here.
template class dynamic_buffer<unsigned char>;
template class dynamic_buffer<char>;
template class dynamic_buffer<wchar_t>;
template class dynamic_buffer<unsigned short>;
