// The Qt 6 Widgets backend. Only its source includes Qt headers.
//
// Each window is a top-level widget named after its WindowSpec (objectName),
// its controls child widgets named after theirs, made in creation order.
// Dialog units become pixels through the dialog font: x and widths in
// quarters of its average character width (that of the 52 Latin letters),
// y and heights in eighths of its height. A Windows font family that is not
// installed falls back to the nearest installed kind ("MS Sans Serif" to
// sans-serif, "Courier New" to monospace); a font asked for with the Cyrillic
// character set is one whose family covers Cyrillic.
#pragma once

#include <memory>

#include "ui/window.h"

namespace vrk::ui {

// Makes the application object when there is none yet.
std::unique_ptr<Backend> MakeQtBackend();

}  // namespace vrk::ui
