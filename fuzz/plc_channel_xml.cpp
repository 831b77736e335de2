// Fuzzes the channel description reader and what the program does with a chain:
// numbering, look-up by number, containment and flattening for the picker.
#include <cstddef>
#include <cstdint>

#include "plc/channel_elements.h"
#include "plc/channel_xml.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    visual::viz2channel_doc doc;
    visual::channel_chain chain(doc.Load(data, size));
    require(doc.GetOrCreateChild("plc"));
    if (!chain)
        return 0;
    int counter = 0;
    chain->Number(counter);
    if (counter > 0)
        require(chain->FindByNumber(counter) != nullptr);
    require(chain->FindByNumber(counter + 1) == nullptr);
    CHANNELELEMLIST elements;
    const int visited = FlattenChannelTree(elements, chain.get(), 5);
    if (visited > 0) {
        for (const CHANNELELEM& e : elements) {
            require(e.kind >= 1 && e.kind < channel_kind_count);
            require(chain->Contains(e.node) == 1);
            require(e.head ? e.level == 0 : (e.parent == nullptr) == (e.level == 1));
        }
    }
    return 0;
}
