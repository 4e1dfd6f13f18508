#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/ProcessObjects.h"

namespace files_test {

// While it lives, the system reports a birth time of 0 for every file, as some file systems do
// for a file made without one and some FUSE file systems for every file: a time that is none.
class BirthReportedAsZero {
public:
    BirthReportedAsZero() {
        ProcessObjects::Current().SetReportedFileStatus([](struct statx& status) {
            status.stx_mask |= STATX_BTIME;
            status.stx_btime = {};
        });
    }
    ~BirthReportedAsZero() {
        if (ProcessObjects::Exists()) {
            ProcessObjects::Current().SetReportedFileStatus({});
        }
    }
    BirthReportedAsZero(const BirthReportedAsZero&) = delete;
    BirthReportedAsZero& operator=(const BirthReportedAsZero&) = delete;
};

}  // namespace files_test
