/*
 * Gives the bit array's texts page its tab title, the language text of the title id it inherits.
 */
#include "widgets/qt/uml_entity_bit_array_property_dialog.h"

#include "foundation/widgets/dialog_text.h"

QString CUMLEntityBitArrayTextsPage::Title()
{
    return lang_qtext(kTitleId);
}
