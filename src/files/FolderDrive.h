#pragma once

#include <QString>

#include <optional>

#include "files/DriveIdentity.h"

// The drive (the file system) that the data folder lay on when a file was last opened from it or
// saved into it. A stick taken out leaves the folder it was mounted on behind as an empty folder
// of the same name on the machine's own disk, and another drive may be mounted there instead,
// another stick in the same slot among them: the name alone cannot tell, the drive's identity
// can (see CDriveIdentity).
//
// Only the folder's name is followed, never the folder itself: a folder renamed away is not
// looked for under its new name. The record outlives the run in the settings, beside the data
// folder the next run starts in, so that the first save of a run is asked about as any other.
class CFolderDrive {
public:
    // Notes the drive the folder lies on now, the file of that name in it (the one just opened or
    // saved) its witness; a folder that cannot be looked at leaves the record as it was.
    void Note(const QString& folder, const QString& fileName);
    // True when the folder is the one noted and now lies on another drive. A folder that is not
    // there at all lies on no drive: a save into it fails with the system's own reason.
    bool IsOnAnotherDrive(const QString& folder) const;

    // The record as one line of text, empty when nothing is noted.
    QString ToText() const;
    // Takes a record back from its text; text of another form, an empty one among them, leaves
    // nothing noted.
    void FromText(const QString& text);

private:
    QString folder_;
    std::optional<CDriveIdentity> drive_;
};
