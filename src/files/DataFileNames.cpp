#include "files/DataFileNames.h"

#include "core/ViewNotifier.h"
#include "files/DataFile.h"

CDataFileNames& CDataFileNames::Instance() {
    return CDataFile::Instance().Names();
}

void CDataFileNames::ResetDataFileNames() {
    SetDataFileName(kDefaultDataFileName);
    SetSourceFileName(kDefaultSourceFileName);
    exportFileName_ = kDefaultExportFileName;
    dataFilePassword_ = kNoFilePassword;
}

void CDataFileNames::SetName(QString& name, const QString& value) {
    if (name == value) {
        return;
    }
    name = value;
    // Whatever changed the name (a save asked for by another command's question, an open, New,
    // a radio read), the window's caption names the file that Save writes.
    emit CViewNotifier::Instance().DataFileNamesChanged();
}
