#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <cstdint>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

// One byte of the data that a test changes, saves and reads back, and the boxes the file commands
// showed meanwhile.
namespace files_test {

inline constexpr std::size_t kSomeMainByte = 0x2DB0;

inline void EditSomething() {
    CMemory::Instance().Edit().main[kSomeMainByte] ^= 0x01;
}

inline std::uint8_t EditedByte() {
    return CMemory::Instance().Edit().main[kSomeMainByte];
}

// The byte EditSomething changes, as the data file at the path holds it.
inline std::uint8_t SavedByte(const QString& path) {
    CMemory::Instance().AsRead().main[kSomeMainByte] = 0;
    CDataFile::ProductField header{};
    EXPECT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
    return CMemory::Instance().AsRead().main[kSomeMainByte];
}

inline QString LastBoxText() {
    const auto& shown = test_objects::Modal().Shown();
    return shown.empty() ? QString() : shown.back().text;
}

inline QString Text(int number) {
    return CLanguage::Instance().GetUiText(number);
}

}  // namespace files_test
