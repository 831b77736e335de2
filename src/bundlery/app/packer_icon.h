#pragma once
// The packer's icon (the program's and the dialog's), drawn at run time.

#include <QIcon>

QIcon packer_icon();
