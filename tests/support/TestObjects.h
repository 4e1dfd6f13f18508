#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

class RecordingSoundOutput;
class ScriptedFileDialogPresenter;
class ScriptedModalPresenter;
class VirtualClock;

// Every test starts with a fresh set of the program's process-wide objects (made by the test
// main), with scripted presenters, a virtual clock, empty settings in a temporary folder and the
// build's program folder (which holds the shipped language file). This is how a test reaches them.
namespace test_objects {

ScriptedModalPresenter& Modal();
ScriptedFileDialogPresenter& FileDialogs();
VirtualClock& Clock();
RecordingSoundOutput& Sound();

// Throws away the current set and builds a fresh one with this command line.
void Restart(const QStringList& arguments);

// Loads the language file shipped beside the program and selects English.
void LoadShippedLanguage();

// A language file's bytes: the header, one English record for every required text number, then
// the extra records.
std::string LanguageFileWith(std::string_view extraRecords,
                             std::string_view header = "*Language,English\r\n*Font,Arial\r\n");

// Writes bytes to a file of that name in a folder that lives as long as the test.
QString WriteTemporaryFile(const QString& name, std::string_view content);
// The folder of this test's temporary files.
QString TemporaryFolder();
// The name of the English user's guide.
QString UserGuideName();
// Makes the temporary folder the program's folder and puts a guide of that name there, so that
// Help has a guide to open (the language file is loaded already); answers its path.
QString PutUserGuideBesideProgram();

// Creates the fresh set for a test and destroys it afterwards; used by the test main.
void BeginTest();
void EndTest();

}  // namespace test_objects
