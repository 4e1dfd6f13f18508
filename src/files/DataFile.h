#pragma once

// The data files of the program and the operations on the image buffers that the file commands
// use: clearing the edit image, copying between the edit image and the as-read copies, and the
// snapshot that the question about unsaved changes compares against.
class CDataFile {
public:
    static CDataFile& Instance();

    CDataFile() = default;
    virtual ~CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // Empties every edit area, then copies the edit image into the as-read copies.
    void ClearImage();
    void CopyEditToRead();
    void CopyReadToEdit();
    // Copies the edit areas, except the option summary, into the snapshot.
    void TakeSnapshot();
    // Makes a new data set, keeping the model information of the data that was there, with both
    // radio passwords off.
    void InitNewData();
};
