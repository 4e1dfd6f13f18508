/*
 * Runs a form with two edits that map to two stored message lines. The constructor builds the
 * controls, OnInitialUpdate gives them their texts and contents, and OnCommand hands an edit that
 * loses the focus to emb_form for storing. Both directions go through the same pair of rule
 * functions, so showing and storing stay matched. A kRefreshView message reads both lines again.
 */
#include "views/features/EmbView.h"

#include <QKeyEvent>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "platform/AppMessages.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "views/features/EmbMessageForm.h"

namespace {

constexpr std::array<SettingItemDesc, 2> kEditRows{{
    {0, CEmbView::kLine1Edit, 0, 0, ItemKind::Edit},
    {0, CEmbView::kLine2Edit, 0, 0, ItemKind::Edit},
}};
constexpr std::array<SettingItemDesc, 2> kButtonRows{{
    {CEmbView::kHelpButton, 0, 0, text_number::kHelp, ItemKind::PushButton},
    {CEmbView::kCloseButton, 0, 0, text_number::kClose, ItemKind::PushButton},
}};

const emb_form::MessageRules& Rules() {
    // Built on the first call and kept from then on, so handing out a reference is sound.
    static const emb_form::MessageRules rules{&CEmbViewRules::MessageLineText,
                                              &CEmbViewRules::StoreMessageLine};
    return rules;
}

}  // namespace

CEmbView::CEmbView() {
    setObjectName(QStringLiteral("CEmbView"));
    emb_form::BuildForm(*this, kEditRows, kButtonRows);
    // Key presses go to the focused child and not to the form, so the filter has to sit on each
    // control for eventFilter to see them.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CEmbView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    emb_form::InitLineEdits(*this, kEdits);
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    ShowLines();
    emb_form::FitFrame(*this);
}

void CEmbView::ShowLines() {
    emb_form::ShowLines(*this, kEdits, Rules());
}

bool CEmbView::OnCommand(int id, int notification) {
    // A focus loss that StoreLineOf does not take falls through to the base class, since it is not
    // a click either.
    if (notification == ctlnotify::kEditKillFocus && emb_form::StoreLineOf(*this, id, kEdits, Rules())) {
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

std::intptr_t CEmbView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                     std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        ShowLines();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CEmbView::eventFilter(QObject* watched, QEvent* event) {
    // Close and Help are left out, so Enter on them goes to the base filter instead of moving the
    // focus.
    if (emb_form::IsEnterOn(*this, watched, *event, [](int id) { return id != kCloseButton && id != kHelpButton; })) {
        focusNextChild();
        return true;
    }
    return FormView::eventFilter(watched, event);
}
