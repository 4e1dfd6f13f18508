#include "files/DataFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ProcessObjects.h"

CDataFile& CDataFile::Instance() {
    return ProcessObjects::Current().Get<CDataFile>();
}

void CDataFile::ClearImage() {
    CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    edit.main.fill(CMemory::kEmptyByte);
    edit.common.fill(CMemory::kEmptyByte);
    edit.radioReadOnly.fill(CMemory::kEmptyByte);
    edit.optionSummary.fill(CMemory::kEmptyByte);
    edit.channelSide.fill(CMemory::kEmptyByte);
    edit.extra.fill(CMemory::kEmptyByte);
    edit.extraTail.fill(CMemory::kEmptyByte);
    CopyEditToRead();
}

void CDataFile::CopyEditToRead() {
    CMemory& memory = CMemory::Instance();
    memory.AsRead() = memory.Edit();
}

void CDataFile::CopyReadToEdit() {
    CMemory& memory = CMemory::Instance();
    memory.Edit() = memory.AsRead();
}

void CDataFile::TakeSnapshot() {
    CMemory& memory = CMemory::Instance();
    const CMemory::ImageAreas& edit = memory.Edit();
    CMemory::ImageAreas& snapshot = memory.Snapshot();
    // The option summary is rebuilt before every write and never taken from a file, so the
    // question about unsaved changes leaves it out.
    snapshot.main = edit.main;
    snapshot.common = edit.common;
    snapshot.radioReadOnly = edit.radioReadOnly;
    snapshot.channelSide = edit.channelSide;
    snapshot.extra = edit.extra;
    snapshot.extraTail = edit.extraTail;
}

void CDataFile::InitNewData() {
    CMemory& memory = CMemory::Instance();
    std::array<std::uint8_t, CMemory::kModelInfoSize> modelInfo{};
    std::ranges::copy(memory.ModelInfoBytes(), modelInfo.begin());
    ClearImage();
    std::ranges::copy(modelInfo, memory.ModelInfoBytes().begin());

    CRadioModel& model = CRadioModel::Instance();
    model.SetReadPasswordFlag(false);
    model.SetWritePasswordFlag(false);
    memory.InitDefaults(false);
    TakeSnapshot();
}
