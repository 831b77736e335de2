/*
 * write copies a chunk only when all of it fits, but counts it either way; a chunk that does not
 * fit leaves the earlier text terminated.
 */
#include "webexport/my_xml_writer.h"

#include <cstring>

my_xml_writer::my_xml_writer()
{
    m_buffer[0] = '\0';
}

void my_xml_writer::write(const void* data, std::size_t size)
{
    if (m_total + size <= kLimit) {
        std::memcpy(m_buffer + m_total, data, size);
        m_buffer[m_total + size] = '\0';
    }
    m_total += size;
}

void my_xml_writer::set_length(std::size_t length)
{
    m_total = length <= kLimit ? length : kLimit;
    m_buffer[m_total] = '\0';
}
