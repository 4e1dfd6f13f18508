#include "files/DataFileNames.h"

#include "files/DataFile.h"

CDataFileNames& CDataFileNames::Instance() {
    return CDataFile::Instance().Names();
}

void CDataFileNames::ResetDataFileNames() {
    dataFileName_ = kDefaultDataFileName;
    sourceFileName_ = kDefaultSourceFileName;
    exportFileName_ = kDefaultExportFileName;
    dataFilePassword_ = kNoFilePassword;
}
