#pragma once
// The label's property dialog: its own text page first, then the item pages;
// Cancel gives the focus back to the canvas.

#include "widgets/qt/own_page_dialog.h"
#include "widgets/qt/uml_entity_label_page.h"

using CUMLEntityLabelPropertyDialog = OwnPagePropertyDialog<CUMLEntityLabelPage>;
