// The native Win32 backend of the Windows edition. Only its sources include
// windows.h, besides the tests that look at its windows.
//
// Each window is a top-level window of the class "VrkForm" with its controls
// as child windows of the standard classes (BUTTON, STATIC, EDIT for the log,
// msctls_progress32, SysTabControl32), made in creation order; Win32Handle
// finds them by name. A modal window (the warning and progress windows), a
// message box and the file dialog are owned by the window open before them,
// which is disabled meanwhile. A default button takes the focus whenever it
// is enabled; Enter presses it wherever the focus is, and Escape, once it can
// be pressed (the run is over), closes the window as its frame does. No
// window can be resized or maximised. The log wraps its long lines and is
// shown without the blanks that pad them. Dialog units become pixels through
// the dialog font's metrics, as the dialog manager's own MapDialogRect does.
// Texts cross the window layer in UTF-8 and reach Windows in UTF-16.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "ui/window.h"

namespace vrk::ui {

std::unique_ptr<Backend> MakeWin32Backend();

// The window shown for an open Window (an empty name), or one of its controls
// by name; the backend's own are "?VERDICT" (the run's verdict under the log),
// "run-progress" and "NAME:label" (the label of a time field under it). Null
// when there is none.
HWND Win32Handle(const Window& window, std::string_view control = {});

}  // namespace vrk::ui
