/*
 * Supplies the Qt dialog layer with the packer's file-dialog words and its message-area name. Both
 * are looked up in the language current at the moment of each call, not fixed when the object is
 * built.
 */
#include "bundlery/app/qt_packer_messages.h"

#include "bundlery/dialog_texts.h"
#include "bundlery/packer_language.h"

namespace qv::packer {

QtPackerMessages::QtPackerMessages()
{
    // The dialog's own overwrite question stays off because export_zip asks message 415 itself
    // before writing.
    set_confirm_overwrite(false);
}

FileDialogTexts QtPackerMessages::file_dialog_texts() const
{
    const file_dialog_words& words = file_dialog_text(current_language());
    return {QString::fromUtf8(words.look_in), QString::fromUtf8(words.file_name), QString::fromUtf8(words.file_type),
            QString::fromUtf8(words.cancel),  QString::fromUtf8(words.places),    QString::fromUtf8(words.listing)};
}

QString QtPackerMessages::message_text_name() const
{
    return QString::fromUtf8(message_area_name(current_language()));
}

} // namespace qv::packer
