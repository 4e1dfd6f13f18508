/*
 * Supplies the fixed descriptors of the model information items, their display texts and the
 * yes/no answers on how an item may be used. The item number ties these together: it indexes the
 * descriptor table and selects the case in each switch. Nothing is cached here; texts and
 * availability are read from the radio model singleton on every call, so they follow a change of
 * model.
 */
#include "model/ModelInfoItems.h"

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/RadioModel.h"

namespace {

// Row order is part of the contract: the item number is used directly as the index, so a row moves
// only together with its item constant.
constexpr std::array<SettingItemDesc, CModelInfoItems::kItemCount> kItemRows{{
    {1020, 1016, 0, 10013003, ItemKind::Combo},     // model type
    {1021, 1017, 0, 10013004, ItemKind::Combo},     // frequency
    {1023, 2271, 0, 10013004, ItemKind::Edit},      // frequency, typed
    {2270, 2269, 0, 10013014, ItemKind::Combo},     // channel mode
    {1022, 1018, 0, 10013005, ItemKind::Combo},     // firmware type
    {1465, 1465, 0, 10013013, ItemKind::CheckBox},  // built-in GPS receiver
    {1463, 1463, 0, 10013011, ItemKind::CheckBox},  // OTAP
    {1464, 1464, 0, 10013012, ItemKind::CheckBox},  // secure cryptographic module
}};

constexpr int kOptionPresentText = text_number::kOn;
constexpr int kOptionAbsentText = text_number::kOff;

bool HasOption(const CRadioModel& model, int item) {
    switch (item) {
        case CModelInfoItems::kGpsReceiverItem:
            return model.HasBuiltInGpsReceiver();
        case CModelInfoItems::kOtapItem:
            return model.HasOtap();
        // The caller passes only the three option items, so what is left here is the secure
        // module; any other number would get that answer too.
        default:
            return model.HasSecureCryptoModule();
    }
}

}  // namespace

std::optional<SettingItemDesc> CModelInfoItems::GetModelInfoItemRow(int item) {
    if (item < 0 || item >= kItemCount) {
        return std::nullopt;
    }
    return kItemRows[static_cast<std::size_t>(item)];
}

bool CModelInfoItems::FormatModelInfoItemValue(int item, std::string& text) {
    const CRadioModel& model = CRadioModel::Instance();
    // Cleared first so that an unknown item, or a firmware type the model lacks, gives an empty
    // text while still returning true.
    text.clear();
    switch (item) {
        case kModelTypeItem:
            text = model.FormatModelNameWithBand();
            return true;
        case kFrequencyItem:
        case kFrequencyEditItem:
            model.FormatCurrentFrequencyText(text);
            return true;
        case kChannelModeItem:
            return CRadioModel::FormatChannelModeText(text, model.GetChannelModeValue());
        case kFirmwareTypeItem:
            if (model.HasFirmwareTypeItem()) {
                model.GetFirmwareVersionPlaceholder(text);
            }
            return true;
        case kGpsReceiverItem:
        case kOtapItem:
        case kSecureModuleItem:
            text = CLanguage::Instance().GetText(HasOption(model, item) ? kOptionPresentText
                                                                       : kOptionAbsentText);
            return true;
        default:
            return true;
    }
}

bool CModelInfoItems::IsModelInfoItemAvailable(int item, bool /*forReport*/) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (item) {
        case kModelTypeItem:
        case kFrequencyItem:
        case kSecureModuleItem:
            return true;
        case kFirmwareTypeItem:
            return model.HasFirmwareTypeItem();
        case kGpsReceiverItem:
            // A receiver that is standard on the model is no option, so the item is withheld then.
            return model.HasGpsOption() && !model.HasGpsStandard();
        case kOtapItem:
            return model.GetOtapQuery() != 1;
        // Channel mode and the typed frequency end here as well, although both can be formatted.
        default:
            return false;
    }
}

bool CModelInfoItems::IsModelInfoTextItem(int item) {
    // Numbers outside the table, negative ones included, also count as text items.
    return item < kFrequencyEditItem || item >= kItemCount;
}

bool CModelInfoItems::IsModelInfoItemListed(int item) {
    return item == kModelTypeItem || item == kFrequencyItem;
}
