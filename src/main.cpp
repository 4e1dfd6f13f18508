/*
 * Creates the QApplication that Qt widgets need, then runs RunProgram.
 */
#include <QApplication>

#include "app/Program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return RunProgram(application);
}
