#pragma once

// The program: a window with a greeting, a button that changes it and an
// Exit button. main runs it through tarvo::RunMain, the test headlessly.
void HelloMain();
