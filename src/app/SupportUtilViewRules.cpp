// The item rules of the support utility screen: its rows read the application's flags only.
#include "app/QPXApp.h"
#include "app/SupportUtilView.h"

int CSupportUtilView::GetItemText(int row, std::string& text) {
    const CQPXApp& app = CQPXApp::Instance();
    switch (row) {
        case kEncryptModeRow:
            return app.EncryptMode() == 1 ? 1 : 0;
        case kFileInformationRow:
            return app.FileInformation() == 1 ? 1 : 0;
        case kWaitTimeRow:
            // The wait time is kept nowhere: the row always reads 0.
            text = std::to_string(0);
            return 0;
        default:
            return 0;
    }
}
