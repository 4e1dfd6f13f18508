#pragma once

#include <QPixmap>

#include <array>

#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// The Simple Operation screen: seven large picture buttons for the most used commands, a heading
// that explains the button under the mouse, and the choice whether the screen opens at start-up.
// A button only hands its command to the main window.
class CMenuLaunchView : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kButtonCount = 7;
    static constexpr int kFirstPushButton = 2305;
    static constexpr int kStartupCheck = 2296;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;

    static constexpr int kButtonWidth = 268;
    static constexpr int kButtonHeight = 68;
    static constexpr int kHitHeight = 66;
    static constexpr int kIconSize = 54;
    static constexpr int kNone = -1;

    static constexpr int kTitleTextNumber = 10027044;
    static constexpr int kGeneralHeadingTextNumber = 10151100;
    static constexpr int kStartupTextNumber = 10151200;

    struct Button {
        int command;
        int titleText;
        int descriptionText;
        int x;
        int y;
    };
    static const std::array<Button, kButtonCount> kButtons;

    CMenuLaunchView();

    // The button at the point of the form; kNone when there is none.
    static int HitTest(QPoint point);
    int HoveredButton() const { return hovered_; }
    int FocusedButton() const { return focused_; }
    // The text of the heading line now.
    QString HeadingText() const;

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    // The hidden push buttons carry the keyboard focus: their focus changes move the frame.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QRect ButtonRect(int index);
    // The focus frame's line, and all it covers with its pen's width.
    static QRect FocusFrameRect(int index);
    static QRect FocusFrameArea(int index);
    static QRect HeadingRect();
    void SetHovered(int index);
    void SetFocused(int index);
    void PostButtonCommand(int index) const;
    void PaintButton(QPainter& painter, int index) const;
    static QPixmap DrawBackground(bool hovered);
    static QPixmap DrawIcon(int index, bool hovered);

    std::array<QPixmap, 2> backgrounds_;
    std::array<std::array<QPixmap, 2>, kButtonCount> icons_;
    int hovered_ = kNone;
    int focused_ = kNone;
    int pressed_ = kNone;
};
