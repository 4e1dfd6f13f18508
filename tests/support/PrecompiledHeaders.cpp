// The source of the library that makes the test programs' precompiled headers: the headers come in
// through the build, so the file itself holds nothing.
