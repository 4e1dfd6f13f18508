#pragma once

#include <string>
#include <vector>

namespace test_objects {

// Answers the next data-file password question: types the entries in turn, pressing OK after
// each, until the dialog closes (still open after the last entry: it is cancelled).
void AnswerFilePassword(std::vector<std::string> entries);

// How many times the wrong-password message was shown so far.
int WrongFilePasswordBoxes();

}  // namespace test_objects
