#include "bundlery/app/qt_packer_messages.h"

namespace qv::packer {

QtPackerMessages::QtPackerMessages()
{
    set_confirm_overwrite(false);
}

} // namespace qv::packer
