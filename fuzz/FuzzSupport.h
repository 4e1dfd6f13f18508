#pragma once

#include <QString>

#include <cstdint>
#include <span>

// What every fuzz target runs on, built once per process before the first input: an application
// without a screen, settings and files in a temporary folder, the program's process-wide objects
// with the English texts and a new data set, and a presenter that answers every message box with
// its first button and cancels every dialog, so that nothing waits for a user.
namespace fuzz_support {

// Builds it all. The fuzz targets get it from LLVMFuzzerInitialize; the seed generator calls it.
void Start(int& argc, char** argv);

// Takes it all down, newest first. Start has it run at exit, before Qt's own statics go (a
// QApplication left to the static destructors would outlive them); the generator calls it itself
// before its main returns, as a program's main ends its application.
void Stop();

// Makes a new data set as the program does at start: the image cleared, then the defaults. The
// defaults rewrite only what a new radio holds, so without the clearing an input would see what
// the one before it left in the image, and a finding would not replay on its own.
void NewDataSet();

// NewDataSet for the targets that do not read the power-on picture: the image areas of the first
// new data set are kept and copied back, so each input starts from the same bytes without making
// the preset zone's channels again through the zone manager.
void ReturnToNewDataSet();

// Delivers the notices the input posted to the screens, as the program's event loop does after a
// command. Left queued they would pile up from input to input, and every input would look like a
// leak to the fuzzer, which then runs it twice more and searches the whole heap.
void DeliverPostedEvents();

// The folder the targets and the generator write their files into; it lives as long as the
// process.
QString Folder();

// Writes the bytes to the file of that name in the folder; answers its path.
QString WriteFile(const QString& name, std::span<const std::uint8_t> bytes);

}  // namespace fuzz_support
