#pragma once

#include <gtest/gtest.h>

#include <QTabBar>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/OfferedScreens.h"
#include "platform/FormView.h"

namespace app_test {

// Opens every screen this model offers, as its menu does, and shows each page of its tabs in
// turn; the visitor sees the screen with the page in front, and a name of that place for its
// messages.
template <class Visit>
void ForEachOfferedPage(CMainFrame& frame, const Visit& visit) {
    for (const OfferedScreen& offered : kOfferedScreens) {
        const std::string screen(offered.viewClass);
        FormView* view = frame.OpenView(offered.viewClass);
        Pump();
        ASSERT_NE(view, nullptr) << screen;
        std::vector<QTabBar*> tabs;
        for (QTabBar* bar : view->findChildren<QTabBar*>()) {
            if (bar->isVisible()) {
                tabs.push_back(bar);
            }
        }
        const int pages = tabs.empty() ? 1 : tabs.front()->count();
        for (int page = 0; page < pages; ++page) {
            if (!tabs.empty()) {
                tabs.front()->setCurrentIndex(page);
                Pump();
            }
            visit(*view, offered, screen + " page " + std::to_string(page));
        }
    }
}

}  // namespace app_test
