#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <string>

// A test that needs a platform the offscreen one lacks runs again, whole, in a child process of its
// own test program, on a display or compositor started for it.
namespace child_test_run {

// What the child starts from: this process's environment, less the test runner's sharding and
// output file (the child runs the one test), and less the sanitizer's strict string checks (the
// keyboard library copies a string with strndup from a buffer without its end, which they take
// for an overflow).
QProcessEnvironment ChildEnvironment();

// The sanitizers' option that reads the leak suppressions from the file. The sanitizers split
// their options at blanks, colons and commas and take a value whole only between quotes of one
// kind, with no escapes inside: the path goes between the quotes it does not hold (the test
// command refuses a folder whose path holds both).
QString SuppressionsOption(const QString& file);

// Runs the test now running again in a child process with that environment; answers "" when it
// passed there, else what went wrong with the child's output, saying it happened `where` ("on
// X11").
std::string RunCurrentTest(const QProcessEnvironment& environment, const std::string& where);

}  // namespace child_test_run
