/*
 * Lays the widgets out in a margin-free horizontal row; the trailing stretch packs them at the
 * left.
 */
#include "uml/qt/widget_row.h"

#include <QHBoxLayout>

QWidget* widget_row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}
