#pragma once
// The packer's language and its message table belong to the whole process: a
// case that chooses a language puts back the one it found, with its table.

#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "support/scoped_value.h"

#include <memory>

namespace qv_test {

// Chooses the language and publishes its message table for the life of the
// scope: const auto english = qv_test::use_packer_language(packer_language::english);
inline ScopedSetting<qv::packer::packer_language> use_packer_language(qv::packer::packer_language language)
{
    const auto choose = [](qv::packer::packer_language chosen) {
        qv::packer::set_current_language(chosen);
        qv::packer::publish_msg_table(std::make_unique<_msg_table>());
    };
    return ScopedSetting<qv::packer::packer_language>(qv::packer::current_language, choose, language);
}

} // namespace qv_test
