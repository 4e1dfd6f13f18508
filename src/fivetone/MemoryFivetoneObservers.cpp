// The 5-tone memory observers of the memory image: made only for a model with 5-tone data and
// freed with the image. They live here, beside the settings they hold, because the memory image
// below them knows the observers only by name.
#include "fivetone/MemoryDecodeConfiguration.h"
#include "fivetone/MemoryEncodeDecode.h"
#include "fivetone/MemoryFormat.h"
#include "fivetone/MemorySystemParameter.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"

using Transceiver::Fivetone::CMemoryDecodeConfiguration;
using Transceiver::Fivetone::CMemoryEncodeDecode;
using Transceiver::Fivetone::CMemoryFormat;
using Transceiver::Fivetone::CMemorySystemParameter;

void CMemory::FivetoneObserverDeleter::operator()(CMemorySystemParameter* observer) const {
    delete observer;
}
void CMemory::FivetoneObserverDeleter::operator()(CMemoryEncodeDecode* observer) const {
    delete observer;
}
void CMemory::FivetoneObserverDeleter::operator()(CMemoryDecodeConfiguration* observer) const {
    delete observer;
}
void CMemory::FivetoneObserverDeleter::operator()(CMemoryFormat* observer) const { delete observer; }

namespace {

template <class T, class Pointer>
void MakeObserver(Pointer& pointer) {
    if (pointer == nullptr) {
        pointer.reset(new T());
        pointer->BuildAndRefresh();
    }
}

}  // namespace

void CMemory::CreateFivetoneObservers() {
    if (!CRadioModel::Instance().HasFivetoneData()) {
        return;
    }
    MakeObserver<CMemorySystemParameter>(systemParameterObserver_);
    MakeObserver<CMemoryEncodeDecode>(encodeDecodeObserver_);
    MakeObserver<CMemoryDecodeConfiguration>(decodeConfigurationObserver_);
    MakeObserver<CMemoryFormat>(formatObserver_);
    systemParameterObserver_->RegisterProperties();
    encodeDecodeObserver_->RegisterProperties();
    decodeConfigurationObserver_->RegisterProperties();
    formatObserver_->RegisterProperties();
    formatObserver_->SelectFormat(formatObserver_->GetFirstFormat(fivetone_layout::kEncodeList),
                                  fivetone_layout::kEncodeList, 0);
    formatObserver_->ResetPasswordGiven();
}
