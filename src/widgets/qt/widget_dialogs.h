#pragma once
// Installs the property dialogs of the fifteen widget kinds (the program calls
// it once at start-up, before widgets are made or read): each kind's dialog
// with its own page first where it has one; the other kinds, until they get
// pages of their own, the item pages alone.

void install_widget_dialogs();
