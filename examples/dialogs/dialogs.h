#pragma once

// The program: a row of buttons, one for each standard dialog, and a line
// that shows what the last one returned.
void DialogsMain();
