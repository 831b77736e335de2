#pragma once
// A row of controls side by side, left-aligned, without margins, for one row
// of a dialog's form.

#include <QWidget>

#include <initializer_list>

QWidget* widget_row(QWidget* parent, std::initializer_list<QWidget*> widgets);
