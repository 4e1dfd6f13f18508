#pragma once

class QApplication;

// Builds the process-wide objects, starts the program and runs it until it ends; answers the
// process exit code.
int RunProgram(QApplication& application);
