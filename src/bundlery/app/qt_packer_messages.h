#pragma once
// The packer's messages, questions and file choices as Qt dialogs (see
// QtDialogMessages); its save dialog leaves the overwrite question to the
// packer, which asks its own.

#include "foundation/widgets/qt_dialog_messages.h"

namespace qv::packer {

class QtPackerMessages : public qv::QtDialogMessages {
public:
    QtPackerMessages();
};

} // namespace qv::packer
