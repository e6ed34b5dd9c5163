// The Qt 6 Widgets backend. Only its source includes Qt headers.
//
// Each window is a widget named after its WindowSpec (objectName), its
// controls child widgets named after theirs, made in creation order. A modal
// window (the warning and progress windows), a message box and the file
// dialog are dialogs of the window open before them, centred over it. A
// default button takes the focus whenever it is enabled, and Enter presses
// it. The log (kText) is shown without the blanks that pad its lines.
// Dialog units become pixels through the dialog font: x and widths in
// quarters of its average character width (that of the 52 Latin letters),
// y and heights in eighths of its height. A Windows font family that is not
// installed falls back to the nearest installed kind ("MS Sans Serif" to
// sans-serif, "Courier New" to monospace); a font asked for with the Cyrillic
// character set is one whose family covers Cyrillic.
#pragma once

#include <memory>
#include <string_view>

#include "ui/window.h"

namespace vrk::ui {

// Makes the application object when there is none yet. Qt's warnings about
// the session's runtime folder (see the source) are dropped.
std::unique_ptr<Backend> MakeQtBackend();

// Whether Qt has the platform plugin of that name ("xcb", "wayland"), without
// making the application object.
bool QtPlatformInstalled(std::string_view platform);

}  // namespace vrk::ui
