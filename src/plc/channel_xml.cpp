/*
 * Reads a PLC's channel XML into a tree of viz2channel_type nodes linked by next (sibling) and
 * child pointers, and walks and frees such trees without recursion. Load parses the buffer with
 * pugixml and first collects the file elements into name and number maps keyed by file number. It
 * then reads each channel element with ReadChannel, which resolves the file reference and fills
 * the item from its attributes before ReadTypedef builds the nested type nodes below it. All
 * channels hang in one chain through next.
 */
#include "plc/channel_xml.h"

#include <cstring>
#include <string>

namespace visual {

namespace {

// A file number keeps its sign in one of the two top bits; the remaining 30 bits hold the value.
constexpr uint32_t sign_plus = 0x80000000u;
constexpr uint32_t sign_minus = 0x40000000u;
constexpr uint32_t number_bits = 0x3FFFFFFFu;

// Name returns a reference to this string for an item without attributes, so the reference
// outlives the call.
const std::string empty_text;

// Splits a file ident "name[ignored][+12-]" into its name and its number with sign bits.
void split_file_ident(const std::string& ident, std::string& name, uint32_t& value)
{
    // The text in the first brackets is skipped and the number comes from the second pair.
    // Example: "ab[x][+12]" gives name "ab" and sign_plus | 12, "ab[x][12-]" gives sign_minus |
    // 12, and "ab" alone gives value 0.
    value = 0;
    const std::size_t open = ident.find('[');
    name = ident.substr(0, open);
    if (open == std::string::npos)
        return;
    std::size_t at = ident.find('[', open + 1);
    if (at == std::string::npos)
        return;
    ++at;
    if (at < ident.size() && ident[at] == '+') {
        value |= sign_plus;
        ++at;
    } else if (at < ident.size() && ident[at] == '-') {
        value |= sign_minus;
        ++at;
    }
    uint32_t number = 0;
    while (at < ident.size() && ident[at] >= '0' && ident[at] <= '9') {
        // Digits beyond the 30 value bits are masked off as they accumulate, so the number never
        // reaches the sign bits.
        number = (number * 10 + static_cast<uint32_t>(ident[at] - '0')) & number_bits;
        ++at;
    }
    value |= number;
    // A sign after the digits replaces one given before them.
    if (at < ident.size() && (ident[at] == '+' || ident[at] == '-')) {
        value &= ~(sign_plus | sign_minus);
        value |= ident[at] == '+' ? sign_plus : sign_minus;
    }
}

} // namespace

int channel_mask_to_bit(uint32_t mask)
{
    // The result is the highest set bit: 0x28 gives 5. Returning -1 for a zero mask also keeps the
    // loop from running below bit 0.
    if (mask == 0)
        return -1;
    int bit = 31;
    while ((mask & (1u << bit)) == 0)
        --bit;
    return bit;
}

viz2channel_type::~viz2channel_type()
{
    // Unlink every node before it is deleted, so no destructor below recurses.
    std::vector<viz2channel_type*> work;
    if (next)
        work.push_back(next);
    if (child)
        work.push_back(child);
    // Deleting a node thus frees every node reachable from it through next and child, so a single
    // delete on a chain's head frees the whole chain.
    next = child = nullptr;
    while (!work.empty()) {
        viz2channel_type* node = work.back();
        work.pop_back();
        if (node->next)
            work.push_back(node->next);
        if (node->child)
            work.push_back(node->child);
        node->next = node->child = nullptr;
        delete node;
    }
}

void viz2channel_type::Number(int& counter)
{
    // Pre-order: the node, then its sibling chain, then its first child.
    std::vector<viz2channel_type*> work{this};
    while (!work.empty()) {
        viz2channel_type* node = work.back();
        work.pop_back();
        // Only items get numbers, pre-incremented: with counter 0 the first item visited gets 1,
        // and counter ends at the number of items.
        if (node->IsItem())
            static_cast<viz2channel_item*>(node)->item_number = ++counter;
        if (node->child)
            work.push_back(node->child);
        if (node->next)
            work.push_back(node->next);
    }
}

viz2channel_type* viz2channel_type::FindByNumber(int number)
{
    // Walks in the same order as Number and returns the first item with that number, or null.
    std::vector<viz2channel_type*> work{this};
    while (!work.empty()) {
        viz2channel_type* node = work.back();
        work.pop_back();
        if (node->IsItem() && static_cast<viz2channel_item*>(node)->item_number == number)
            return node;
        if (node->child)
            work.push_back(node->child);
        if (node->next)
            work.push_back(node->next);
    }
    return nullptr;
}

int viz2channel_type::Contains(const viz2channel_type* node) const
{
    if (!node)
        return 0;
    // The search covers this node, the siblings after it and all their descendants; a null node
    // gives 0.
    std::vector<const viz2channel_type*> work{this};
    while (!work.empty()) {
        const viz2channel_type* at = work.back();
        work.pop_back();
        if (at == node)
            return 1;
        if (at->child)
            work.push_back(at->child);
        if (at->next)
            work.push_back(at->next);
    }
    return 0;
}

void viz2channel_type::AppendSibling(viz2channel_type* node)
{
    if (!node)
        return;
    // Walks to the end of the sibling chain, so each append costs one step per sibling already
    // there.
    viz2channel_type* last = this;
    while (last->next)
        last = last->next;
    last->next = node;
}

void viz2channel_type::AppendChild(viz2channel_type* node)
{
    if (!node)
        return;
    // A second child joins the first child's sibling chain.
    if (!child)
        child = node;
    else
        child->AppendSibling(node);
}

const std::string& viz2channel_item::Name() const
{
    return attributes.empty() ? empty_text : attributes[0];
}

viz2channel_doc::viz2channel_doc() = default;

void viz2channel_doc::Reset()
{
    document_.reset();
    plc_ = 31;
}

pugi::xml_node viz2channel_doc::GetOrCreateChild(const char* name)
{
    // A null or empty name gives a null node instead of a nameless element; an existing top-level
    // element of that name is reused.
    if (!name || !*name)
        return {};
    pugi::xml_node node = document_.child(name);
    if (!node)
        node = document_.append_child(name);
    return node;
}

viz2channel_item* viz2channel_doc::Load(const void* buffer, std::size_t length)
{
    if (!buffer || length == 0)
        return nullptr;
    // Reset runs before parsing, so a buffer that fails to parse still drops the earlier document.
    Reset();
    if (!document_.load_buffer(buffer, length))
        return nullptr;
    const pugi::xml_node plc = document_.child("plc");
    if (!plc)
        return nullptr;

    for (pugi::xml_node file = plc.child("file"); file; file = file.next_sibling("file")) {
        // A missing or -1 number skips the file. The number is cut to 16 bits for the key, and the
        // first file with a given key wins over later ones.
        const int number = file.attribute("number").as_int(-1);
        if (number == -1)
            continue;
        const auto key = static_cast<uint16_t>(number);
        if (file_names_.count(key))
            continue;
        const std::string ident = file.attribute("ident").as_string();
        if (ident.empty())
            continue;
        std::string name;
        uint32_t value = 0;
        split_file_ident(ident, name, value);
        file_values_[key] = value;
        file_names_[key] = name;
    }

    channel_chain first;
    viz2channel_type* tail = nullptr;
    // Each channel is appended to the chain; first owns the head until release hands the chain to
    // the caller, and with no channel element the result is null.
    for (pugi::xml_node element = plc.child("channel"); element; element = element.next_sibling("channel")) {
        viz2channel_item* item = ReadChannel(element);
        if (!first) {
            first.reset(item);
            tail = item;
        } else {
            tail->next = item;
        }
        // A stray typedef of the channel hangs after it in the chain: go to the end.
        while (tail->next)
            tail = tail->next;
    }
    // Clearing the names keeps the next Load from skipping its files as duplicates of this
    // buffer's.
    file_names_.clear();
    return first.release();
}

viz2channel_item* viz2channel_doc::ReadChannel(const pugi::xml_node& c)
{
    auto* item = new viz2channel_item;
    const pugi::xml_node t = c.child("typedef");

    // The file reference counts only when the id is not -1 and names a file with a non-empty name;
    // its value loses the sign bits, and the sign becomes '+', '-' or 0.
    if (const pugi::xml_attribute a = c.attribute("file_id")) {
        const int id = a.as_int(-1);
        const auto key = static_cast<uint16_t>(id);
        const auto name = file_names_.find(key);
        if (id != -1 && name != file_names_.end() && !name->second.empty()) {
            item->file_name = name->second;
            item->file_id = id;
            const auto value = file_values_.find(key);
            if (value != file_values_.end()) {
                item->file_value = value->second & number_bits;
                item->file_sign = (value->second & sign_plus) ? '+' : (value->second & sign_minus) ? '-' : 0;
            }
        }
    }
    // Positions of -1 are treated as absent and keep their defaults.
    if (const pugi::xml_attribute a = c.attribute("pos_x"); a && a.as_int(-1) != -1)
        item->pos_x = a.as_int();
    if (const pugi::xml_attribute a = c.attribute("pos_y"); a && a.as_int(-1) != -1)
        item->pos_y = a.as_int();
    if (const pugi::xml_attribute a = c.attribute("symbol"))
        item->item_symbol = a.as_string();
    // A channel without a symbol of its own takes the typedef's, and one without an ident takes
    // the symbol.
    if (item->item_symbol.empty() && t)
        item->item_symbol = t.attribute("symbol").as_string();
    if (const pugi::xml_attribute a = c.attribute("ident"))
        item->ident = a.as_string();
    else
        item->ident = item->item_symbol;
    // fix is read only when fix_available is present.
    if (const pugi::xml_attribute a = c.attribute("fix_available")) {
        item->fix_available = a.as_int() != 0 ? 1 : 0;
        if (const pugi::xml_attribute f = c.attribute("fix"))
            item->fix = f.as_int() != 0 ? 1 : 0;
    }
    // attrib_0, attrib_1 and so on are read until the first missing number, so a gap ends the
    // list.
    for (int i = 0;; ++i) {
        const std::string name = "attrib_" + std::to_string(i);
        const pugi::xml_attribute a = c.attribute(name.c_str());
        if (!a)
            break;
        item->attributes.emplace_back(a.as_string());
    }
    if (const pugi::xml_attribute a = c.attribute("symbol_format"))
        item->symbol_format = a.as_string();
    if (t) {
        if (const pugi::xml_attribute a = t.attribute("mem"))
            item->mem = a.as_string();
    }
    // The channel item is itself the root type node: ReadTypedef fills it from the typedef with
    // base 0 and hangs nested typedefs below it; without a typedef the item stays as read above.
    ReadTypedef(t, item, 0);
    return item;
}

viz2channel_type* viz2channel_doc::ReadTypedef(const pugi::xml_node& element, viz2channel_type* node,
                                               uint32_t base)
{
    // With no element nothing is built and null is returned; with no node a new root is created.
    if (!element)
        return nullptr;
    if (!node)
        node = new viz2channel_type;

    // Depth-first without recursion: each entry is an element, its new node and the
    // address its "offset" counts from. Links are made when a node is created, so
    // the order of the work list does not change the tree.
    struct pending {
        pugi::xml_node element;
        viz2channel_type* node;
        uint32_t base;
    };
    std::vector<pending> work{{element, node, base}};
    while (!work.empty()) {
        // The entry is copied out because pop_back destroys it.
        const pending p = work.back();
        work.pop_back();
        viz2channel_type* x = p.node;
        const pugi::xml_node e = p.element;

        if (const pugi::xml_attribute a = e.attribute("symbol"))
            x->symbol = a.as_string();
        // An absolute address wins over an offset. A child's offset counts from its parent's
        // address: offset 4 under a parent at 0x100 gives 0x104.
        if (const pugi::xml_attribute a = e.attribute("address"))
            x->address = a.as_uint();
        else if (const pugi::xml_attribute o = e.attribute("offset"))
            x->address = o.as_uint() + p.base;
        if (const pugi::xml_attribute a = e.attribute("range"))
            x->size = a.as_uint();
        if (const pugi::xml_attribute a = e.attribute("type"))
            x->type_name = a.as_string();
        if (const pugi::xml_attribute a = e.attribute("count"))
            x->count = a.as_uint();
        // A non-zero mask sets bit to the mask's highest bit (0x10 gives 4); a zero mask sets
        // nothing, and bitn is then not read.
        if (const pugi::xml_attribute a = e.attribute("mask")) {
            const uint32_t mask = a.as_uint();
            if (mask != 0)
                x->bit = channel_mask_to_bit(mask);
        } else if (const pugi::xml_attribute b = e.attribute("bitn")) {
            x->bit = b.as_int();
        }
        if (const pugi::xml_attribute a = e.attribute("flags"))
            x->flags = a.as_int();

        // Each element creates at most two nodes, one for its first typedef child and one for its
        // next typedef sibling; the sibling's own entry then links the one after it, so a whole
        // chain is built one step at a time.
        if (const pugi::xml_node c = e.child("typedef")) {
            auto* y = new viz2channel_type;
            x->AppendChild(y);
            work.push_back({c, y, x->address});
        }
        if (const pugi::xml_node s = e.next_sibling("typedef")) {
            auto* z = new viz2channel_type;
            x->AppendSibling(z);
            work.push_back({s, z, x->address});
        }
    }
    return node;
}

} // namespace visual
