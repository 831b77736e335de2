#pragma once
// The packer's messages, questions and file choices as Qt dialogs. Under the
// offscreen platform, where no one can answer a dialog, messages go to the
// error output and every question gets the cautious answer instead.

#include <QPointer>
#include <QWidget>

#include "foundation/user_messages.h"

namespace qv::packer {

class QtPackerMessages : public qv::UserMessages {
public:
    // Dialogs open over the given window (may be null).
    void set_parent(QWidget* parent) { parent_ = parent; }

    qv::MessageAnswer show(const std::string& text, const std::string& caption, qv::MessageButtons buttons,
                           qv::MessageIcon icon) override;
    std::optional<std::string> choose_file(const qv::FileChoice& choice) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace qv::packer
