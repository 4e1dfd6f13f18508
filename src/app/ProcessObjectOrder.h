#pragma once

class ProcessObjects;

// Creates the program's process-wide objects into the owner, in the order the program has always
// built them (the owner destroys them in reverse).
void CreateProcessObjects(ProcessObjects& objects);
