#pragma once
// The channel picker standing in for the user: the first channel element
// whose symbol matches, with the variable path typed for it.

#include "plc/channel_elements.h"
#include "plc/channel_xml.h"
#include "plc/project_symbols.h"

#include <string>

namespace qv_test {

class ScriptedChannelPicker : public ChannelPicker {
public:
    std::string symbol;
    std::string path;
    bool Pick(const CHANNELELEMLIST& elements, const CHANNELELEM*& picked, SYMBINFO& result) override
    {
        for (const CHANNELELEM& e : elements) {
            if (!e.head && e.level == 1 && e.node != nullptr && e.node->symbol == symbol) {
                picked = &e;
                result.name = path;
                result.plc = e.plc;
                return true;
            }
        }
        return false;
    }
};

} // namespace qv_test
