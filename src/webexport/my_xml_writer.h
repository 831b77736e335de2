#pragma once
// The writer the HTML export prints its element tree through: collects at
// most 65,536 bytes (and a terminating zero) and counts every byte offered,
// so a total above the limit tells that output was lost.

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

class my_xml_writer : public pugi::xml_writer {
public:
    static constexpr std::size_t kLimit = 65536;

    my_xml_writer();
    void write(const void* data, std::size_t size) override;

    // Bytes offered so far (also past the limit).
    std::size_t total() const { return m_total; }
    // Whether everything offered was kept.
    bool complete() const { return m_total <= kLimit; }
    // The kept text (the first total() bytes, at most kLimit).
    std::string_view text() const { return {m_buffer, m_total <= kLimit ? m_total : kLimit}; }
    char* buffer() { return m_buffer; }
    // Sets the kept length after the text was rewritten in place (at most kLimit).
    void set_length(std::size_t length);
    // The indent text of one level.
    const char* indent() const { return "\t"; }

private:
    std::size_t m_total = 0;
    char m_buffer[kLimit + 1];
};
