#pragma once

#include <memory>

#include "files/Merge.h"

// The copy buffer of the Zone Merge screen's rows: whole zones with their settings outside the
// zone heap, copied from the image or from the merge store and pasted into either. It lives for
// the whole run; the main frame empties it after every load.
class CZnMergeCopy {
public:
    static CZnMergeCopy& Instance();

    CZnMergeCopy();

    // Image zones first to last (1-based) into the buffer; 1.
    int CopyZones(int first, int last);
    // The buffered zones in place of the image zones from destFirst on; zones past 128 are
    // dropped. 1 done, 0 no heap room, -2 the record total would be exceeded; the zones before
    // the one that did not fit stay replaced.
    int PasteZones(int destFirst);
    // Removes the image zones first to last, without a question.
    static void ResetZones(int first, int last);
    // True when a buffered zone is conventional or trunking.
    bool HasConvOrTrunkZones() const;

    // Store slots first to last into the buffer, and the buffer into the slots from destFirst
    // on; 1, 0 out of memory.
    int CopyStoreZones(int first, int last);
    int PasteStoreZones(int destFirst);

    void Clear();
    bool IsValid() const { return valid_; }

private:
    // The copied rows: last - first + 1 elements, at most the buffer's.
    int Count() const;

    std::unique_ptr<CMerge::ZoneCopyBuffer> buffer_;
    int first_ = 0;
    int last_ = 0;
    bool valid_ = false;
};
