#pragma once
// The packer's icon (the program's and the dialog's), drawn at run time.

#include <QIcon>

namespace qv::packer {

QIcon packer_icon();

} // namespace qv::packer
