#pragma once
// The packer's messages, questions and file choices as Qt dialogs (see
// QtDialogMessages); its save dialog leaves the overwrite question to the
// packer, which asks its own, and its file dialogs speak the packer's words
// in the packer's language (it loads no language bundle).

#include "foundation/widgets/qt_dialog_messages.h"

namespace qv::packer {

class QtPackerMessages : public qv::QtDialogMessages {
public:
    QtPackerMessages();

protected:
    FileDialogTexts file_dialog_texts() const override;
    QString message_text_name() const override;
};

} // namespace qv::packer
