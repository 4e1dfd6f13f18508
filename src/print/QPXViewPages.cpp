// The page-type dispatch: which routine draws the body of a page of each type. A type without
// an entry prints its page header only.
#include "model/RadioModel.h"
#include "print/QPXView.h"

CQPXView::PageRoutine CQPXView::FindPageRoutine(int type) const {
    switch (type) {
        case kPageRadioInformation:
            return &CQPXView::PrintRadioInformationPage;
        default:
            return nullptr;
    }
}
