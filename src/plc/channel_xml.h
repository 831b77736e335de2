#pragma once
// The channel description of a device: XML with the root "plc" that lists the
// channels (named variables, structures and arrays) a PLC program publishes for
// visualisation. The reader turns it into a chain of channel items whose members
// hang below them as type nodes. Reading and deleting never recurse, so a deep or
// wide description cannot exhaust the stack.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace visual {

// A member or type node of a channel tree. Owns its next sibling and its first
// child: deleting the first node of a chain deletes the whole chain.
class viz2channel_type {
public:
    viz2channel_type() = default;
    virtual ~viz2channel_type();
    viz2channel_type(const viz2channel_type&) = delete;
    viz2channel_type& operator=(const viz2channel_type&) = delete;

    // 0 for a type node, 1 for a channel item.
    virtual int IsItem() const { return 0; }
    // Numbers the channel items of this chain and subtree: next sibling first, then
    // the first child.
    virtual void Number(int& counter);
    // The item with this number in the chain and subtree, or null.
    virtual viz2channel_type* FindByNumber(int number);
    // 1 when the node is this one or lies in its sibling chain or child subtree.
    virtual int Contains(const viz2channel_type* node) const;

    // Appends at the end of this node's sibling chain (nothing for null).
    void AppendSibling(viz2channel_type* node);
    // Makes the node the first child, or appends it to the first child's chain.
    void AppendChild(viz2channel_type* node);

    int32_t flags = 0;
    std::string symbol;
    uint32_t address = 0;
    uint32_t size = 0;          // "range"
    std::string type_name;
    uint32_t count = 0;
    int32_t bit = -1;           // bit number, -1 for none
    viz2channel_type* next = nullptr;   // owned
    viz2channel_type* child = nullptr;  // owned
};

// A channel: the base fields hold its own typedef, its members are the children.
class viz2channel_item : public viz2channel_type {
public:
    int IsItem() const override { return 1; }

    // The channel's name (attribute 0), or "" without one.
    const std::string& Name() const;

    uint32_t file_value = 0;    // number from the file's ident
    int32_t file_id = -1;
    char file_sign = 0;         // '+', '-' or 0
    std::string file_name;
    int32_t pos_x = -1;
    int32_t pos_y = -1;
    std::string ident;
    std::string item_symbol;    // the channel element's own "symbol" (its typedef's as default)
    int32_t fix_available = 0;
    int32_t fix = 0;
    std::vector<std::string> attributes; // "attrib_0", "attrib_1", ...; entry 0 is the name
    std::string mem;
    std::string symbol_format;
    int32_t item_number = 0;
};

// Deletes a chain (null is fine).
struct channel_chain_deleter {
    void operator()(viz2channel_type* node) const { delete node; }
};
using channel_chain = std::unique_ptr<viz2channel_item, channel_chain_deleter>;

// The reader of one channel description.
class viz2channel_doc {
public:
    viz2channel_doc();

    // Parses the XML in the buffer and builds the chain of channels; the first
    // channel (owned by the caller) or null for a buffer that is no XML, lacks "plc"
    // or holds no channel.
    viz2channel_item* Load(const void* buffer, std::size_t length);
    // The document's child element of that name, appended when missing; an empty
    // node for an empty name.
    pugi::xml_node GetOrCreateChild(const char* name);
    void Reset();

    int GetPlc() const { return plc_; }
    const pugi::xml_document& GetDocument() const { return document_; }

private:
    viz2channel_item* ReadChannel(const pugi::xml_node& channel);
    viz2channel_type* ReadTypedef(const pugi::xml_node& element, viz2channel_type* node, uint32_t base);

    int plc_ = 31;
    std::unordered_map<uint16_t, std::string> file_names_;
    std::unordered_map<uint16_t, uint32_t> file_values_; // number in bits 0-29, bit 31 "+", bit 30 "-"
    pugi::xml_document document_;
};

// Index of the highest set bit of a mask; -1 for 0.
int channel_mask_to_bit(uint32_t mask);

} // namespace visual
