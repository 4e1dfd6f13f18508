#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// The drive (the file system, by the device number the system gives it) that the data folder lay
// on when a file was last opened from it or saved into it. A stick taken out leaves the folder it
// was mounted on behind as an empty folder of the same name on the machine's own disk, and another
// drive may be mounted there instead: the name alone cannot tell, the device number can.
//
// Only the folder's name is followed, never the folder itself: a folder renamed away is not
// looked for under its new name, and one made anew under the old name on the same drive lies on
// that drive as before.
class CFolderDrive {
public:
    // Notes the drive the folder lies on now; a folder that cannot be looked at notes nothing.
    void Note(const QString& folder);
    // True when the folder is the one noted and now lies on another drive. A folder that is not
    // there at all lies on no drive: a save into it fails with the system's own reason.
    bool IsOnAnotherDrive(const QString& folder) const;

private:
    QString folder_;
    std::optional<dev_t> device_;
};
