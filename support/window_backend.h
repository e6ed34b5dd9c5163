// The window backend of the library's own windows: the warnings of a guarded
// open, the progress window of a table rebuild, the message box and the wait
// cursor.
//
// The program sets its backend at start; tests set the scripted one. Per
// thread, like the rest of the library.
#pragma once

namespace vrk::ui {
class Backend;
}

namespace vrk::support {

// Puts `backend` in force for the calling thread (nullptr: none) and returns
// the one it replaces. The backend must outlive its use.
ui::Backend* SetBackend(ui::Backend* backend);

// The backend in force; without one, a console backend on the standard
// streams, which prints the windows and takes the safe answers when nobody
// can be asked.
ui::Backend& WindowBackend();

}  // namespace vrk::support
