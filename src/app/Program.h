#pragma once

class QApplication;

// Builds the process-wide objects, starts the program and runs it until it ends; answers the
// process exit code. On Wayland it ends the process itself, with that code, once everything is
// written.
int RunProgram(QApplication& application);
