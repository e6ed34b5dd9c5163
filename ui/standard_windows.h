// The windows of the programs and of their support library, as data.
#pragma once

#include <string_view>
#include <vector>

#include "ui/window.h"

namespace vrk::ui {

// The converter's main window: the Ok button (?BOK, the default one), the
// total and table times (?T8, ?T4), the progress bar (?PR1) and the log (?SS).
WindowSpec Vrkcv002Window();

// The windows of the step converters: the log, the progress bar, the time
// and the Ok button (?BOK), hidden until the steps are done. stepcvt15 also
// shows the step in hand (?SS) above its log (?S1); stepcvt16 and stepcvt172
// show the log in ?SS and the time in ?T4.
WindowSpec Stepcvt15Window();
WindowSpec Stepcvt16Window();
WindowSpec Stepcvt172Window();

// The progress window of a table rebuild: records written (?IND2), records
// read (?IND1), each labelled, and progress (?PR1). The caller sets the
// caption.
WindowSpec Std4013Window();

// The progress window of convert, PROGRESS: the records done (?COUNT, eight
// digits) after the prompt "Converting Record #:".
WindowSpec ConvertProgressWindow();

// The warning window: a sheet with two tabs holding the three lines (?M1 and,
// made last, the explanation ?INFO on the first; ?M2, ?M3 and the code ?SID on
// the second) and the buttons ?B1, ?B2, ?B3 below.
WindowSpec Stdf001Window();

// Fills an open STDF001 window with a warning: caption, lines, code, and the
// warning's buttons on their places (one button in the middle, two at the
// sides, three on all); the places left over are hidden. Returns the place of
// each of the warning's buttons, in order; at most three are shown.
std::vector<std::string_view> ShowWarning(Window& window, const Warning& warning);

}  // namespace vrk::ui
