#pragma once
// Installs the fifteen widget classes into the object factory, each
// CreateFromString at its slot (monitor, input box, label, multi-text label,
// push button, link button, bit array, spin, multi-state image, radio button,
// progress bar, slider, calendar, dynamic string, clock). Call it once at
// start-up, before any page is read; calling it again changes nothing.

void register_widget_factories();
