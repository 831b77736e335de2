#pragma once
// The roles and kind names the page's element kinds show to a screen reader
// (see canvas/widgets/element_faces.h): each widget as the control it stands
// for, a link line as a line named by the elements it joins, the
// class-diagram shapes as graphics named by their kind; the placeholder of
// other packages' elements is not shown.

namespace qv {

// Registers the faces of every element kind of the page; start-up calls it.
void install_page_element_faces();
// Whether every kind of the page has its face.
bool page_element_faces_installed();

} // namespace qv
